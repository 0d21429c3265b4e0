/*
 * Fuzz target: a unit configuration file of either kind, read through the
 * library's exports as a caller reads it (GETUNIT, then every count and
 * get of ports, PUs, map entries and X.25 pass-through entries), every
 * record between guard bytes. A reader may make anything of the input, but
 * must not write outside the caller's records, fill more records than its
 * count call gave, or leave a text field unterminated.
 */
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "../guarded.h"
#include "../textfields.h"
#include "PELLAML.h"
#include "target.h"

namespace {

using fuzz::Check;
using fuzz::Guarded;

/* The first text field of rec that does not end within its width, or "". */
template <size_t N>
std::string Unterminated(const void *rec, const fuzz::TextField (&fields)[N]) {
  const char *base = static_cast<const char *>(rec);
  for (const fuzz::TextField &f : fields)
    if (memchr(base + f.offset, '\0', f.width) == nullptr) return f.name;
  return "";
}

void ReadUnit(char *path) {
  Guarded<tunit> unit;
  int read = GETUNIT(path, unit.get());
  Check(unit.GuardsIntact(), "GETUNIT wrote outside its record");
  if (read) {
    std::string f = Unterminated(unit.get(), fuzz::kTunitText);
    Check(f.empty(), "GETUNIT left a field unterminated:", f);
  }
}

void ReadPorts(char *path) {
  uint8_t ports = GETPORTCOUNT(path);
  Check(ports <= PELLAM_MAX_PORTS, "GETPORTCOUNT above the slots");
  Guarded<tport> slots(PELLAM_MAX_PORTS);
  GETPORT(path, reinterpret_cast<portarray *>(slots.get()));
  Check(slots.GuardsIntact(), "GETPORT wrote outside its slots");
  Check(slots.FirstWrittenFrom(ports) >= PELLAM_MAX_PORTS,
        "GETPORT past its count");
  for (size_t i = 0; i < ports; ++i) {
    if (slots.Untouched(i)) continue;
    std::string f = Unterminated(slots.get() + i, fuzz::kTportText);
    Check(f.empty(), "GETPORT left a field unterminated:", f);
  }
}

void ReadPus(char *path) {
  uint8_t counts[PELLAM_MAX_PORTS];
  for (uint8_t p = 0; p < PELLAM_MAX_PORTS; ++p)
    counts[p] = GETPUCOUNT(path, p);
  // The LAN port is 9 for GETPU and 0 for GETPUCOUNT; 12 and 255 no unit has.
  for (unsigned p = 0; p < PELLAM_MAX_PORTS + 2; ++p) {
    uint8_t port = p < PELLAM_MAX_PORTS ? uint8_t(p) : p == 12 ? 12 : 255;
    size_t cap = port < PELLAM_MAX_PORTS ? counts[port == 9 ? 0 : port]
                                         : GETPUCOUNT(path, port);
    cap = std::min<size_t>(cap, PELLAM_MAX_PUS);
    Guarded<tpu> rec(PELLAM_MAX_PUS);
    GETPU(path, port, reinterpret_cast<puarray *>(rec.get()));
    std::string at = "port " + std::to_string(port);
    Check(rec.GuardsIntact(), "GETPU wrote outside its records,", at);
    Check(rec.FirstWrittenFrom(cap) >= PELLAM_MAX_PUS, "GETPU past its count,",
          at);
    for (size_t i = 0; i < cap; ++i) {
      if (rec.Untouched(i)) continue;
      std::string f = Unterminated(rec.get() + i, fuzz::kTpuText);
      Check(f.empty(), "GETPU left a field unterminated:", f + ", " + at);
    }
  }
}

void ReadMaps(char *path) {
  size_t cap = std::min<size_t>(GETMAPCOUNT(path), PELLAM_MAX_MAPS);
  Guarded<MapEntry> map(PELLAM_MAX_MAPS);
  GETMAPENTRY(path, reinterpret_cast<maparray *>(map.get()));
  Check(map.GuardsIntact(), "GETMAPENTRY wrote outside its records");
  Check(map.FirstWrittenFrom(cap) >= PELLAM_MAX_MAPS,
        "GETMAPENTRY past its count");
  for (size_t i = 0; i < cap; ++i) {
    if (map.Untouched(i)) continue;
    std::string f = Unterminated(map.get() + i, fuzz::kMapEntryText);
    Check(f.empty(), "GETMAPENTRY left a field unterminated:", f);
  }
}

void ReadX25Pass(char *path) {
  size_t cap = std::min<size_t>(GETX25PASSCOUNT(path), PELLAM_MAX_X25PASS);
  Guarded<TX25PassEntry> pass(PELLAM_MAX_X25PASS);
  GETX25PASS(path, pass.get());
  Check(pass.GuardsIntact(), "GETX25PASS wrote outside its records");
  Check(pass.FirstWrittenFrom(cap) >= PELLAM_MAX_X25PASS,
        "GETX25PASS past its count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string path = fuzz::Root::Get().Write("UNIT.CFG", data, size);
  char *p = path.data();
  ReadUnit(p);
  ReadPorts(p);
  ReadPus(p);
  ReadMaps(p);
  ReadX25Pass(p);
  return 0;
}
