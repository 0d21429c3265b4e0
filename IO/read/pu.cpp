/*
 * This file contains the PU reader: GETPUCOUNT counts the CUs of one port
 * of a unit configuration file, GETPU fills the caller's puarray with one
 * record per CU, its devices, the PU remark lines (current kind) and the
 * FCU, XCU and LCU lines that share a CU's connection id (older kind).
 *
 * The count and the records follow different rules for files the writer
 * did not produce, so GETPU fills at most as many records as the count
 * gives for the same file and port: a caller's array sized by the count is
 * never overrun.
 *
 * The keywords of each kind of line, their fields, rules and defaults are
 * the PU rows of the field catalogue (fields/pu_fields.h); the named rules
 * of the CU line are defined here.
 *
 * Divisions: helpers; the counting rule; CU and device lines; PU remark
 * lines; older-kind linked lines; exports.
 */
#include "read/pu.h"

#include <stddef.h>
#include <string.h>

#include <string_view>

#include "PELLAML.h"
#include "read/familytext.h"
#include "text/fieldtext.h"
#include "text/linetok.h"
#include "names/names.h"
#include "read/unit_older.h"
#include "text/unitlines.h"
#include "fields/pu_fields.h"
#include "fields/valtables.h"

const char *const dvaddr[PELLAM_MAX_DEVICES] = {
    "40", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "4A",
    "4B", "4C", "4D", "4E", "4F", "50", "D1", "D2", "D3", "D4", "D5",
    "D6", "D7", "D8", "D9", "5A", "5B", "5C", "5D", "5E", "5F",
};

namespace {

constexpr size_t kLineChars = 255;  // lines are read into 256-byte buffers

/* ---- Helpers -------------------------------------------------------------- */

bool IsCfgPor(std::string_view line) {
  return StartsWithNoCase(line, "CFG POR");
}

/* The first two characters of a and b are the same, in any case. */
bool SameAddr2(std::string_view a, std::string_view b) {
  return a.size() >= 2 && b.size() >= 2 &&
         EqualsNoCase(a.substr(0, 2), b.substr(0, 2));
}

int DeviceSlot(std::string_view addr) {
  for (int i = 0; i < PELLAM_MAX_DEVICES; ++i)
    if (SameAddr2(addr, dvaddr[i])) return i;
  return -1;
}

}  // namespace

/* ---- Named rules of the CU line ------------------------------------------ */

namespace fields {

void puZeroEmptyRule(const PuRow &row, const PuValue &in) {
  CopyText(PuField(row, in.pu), row.field.width,
           in.value == "0" ? std::string_view() : in.value);
}

void puMaxRule(const PuRow &, const PuValue &in) {
  uint8_t m = uint8_t(Atoi16(in.value));
  in.pu->max = m ? m : 7;
}

void puCssRule(const PuRow &row, const PuValue &in) {
  CopyText(PuField(row, in.pu), row.field.width,
           StartsWithNoCase(in.value, "I") ? "Enabled" : "Disabled");
}

void puAdaRule(const PuRow &, const PuValue &in) {
  in.pu->ada = uint8_t(Htoi16(in.value));
  int slot = DeviceSlot(in.value);
  if (slot >= 0) CopyText(in.pu->devices[slot], "CRT");
}

}  // namespace fields

/* ---- The counting rule ----------------------------------------------------- */

void PuCounter::PorLine(std::string_view line) {
  LineTokens tok(line);
  std::string_view t, port, cu, addr;
  if (!tok.Next(t) || !tok.Next(t) || !tok.Next(port) ||
      ports_.Get(port, 0) != portid_)
    return;
  if (!tok.Next(cu) || !StartsWithNoCase(cu, "CU") || !tok.Next(addr)) return;
  addr = addr.substr(0, 2);
  bool same = addr == std::string_view(prev_, prevLen_);
  prevLen_ = addr.copy(prev_, sizeof prev_);
  std::string_view key, value;
  if (same || !tok.Next(key)) return;
  bool device = false;
  do {
    device = StartsWithNoCase(key, "DV");
  } while (!device && tok.Next(value) && tok.Next(key));
  if (!device && count_ < 255) ++count_;
}

uint8_t CountPUs(const UnitFile &file, uint8_t portid) {
  PuCounter counter(portid);
  auto lines = file.Walk(kLineChars);
  for (std::string_view line; lines.Next(line);)
    if (StartsWithNoCase(line, "CFG POR")) counter.PorLine(line);
  return counter.Count();
}

namespace {

/* ---- CU and device lines ------------------------------------------------ */

/* The PU being read and where the next one goes. */
struct PuWalk {
  PuWalk(const UnitFile &f, uint8_t countPort) : file(f), counter(countPort) {}
  const UnitFile &file;
  PuCounter counter;     // the count so far, line by line with the records
  bool counted = false;  // the whole file's count is known
  unsigned limit = 0;    // records the caller's array holds by the count
  tpu *records = nullptr;
  unsigned used = 0;  // records filled
  tpu *current = nullptr;
  bool havePrev = false;
  uint8_t prevId = 0;
  uint8_t linePort = 0;
  bool haveLinePort = false;
  PortCache ports;
  int result = 0;
};

/* The keyword scan of a CU line, from the token after the address. */
void ScanCuLine(tpu &pu, LineTokens &tok, std::string_view first) {
  std::string_view key = first, value;
  for (;;) {
    int slot;
    const fields::PuRow *row = fields::PuCuIndex().Find(key, slot);
    if (row) {
      if (!tok.Next(row->cu.blankEnds ? kBlanks : kValueEnds, value)) return;
      fields::ApplyPuRead(*row, row->cu, fields::PuValue{&pu, value, nullptr});
    }
    if (!tok.Next(key)) return;
  }
}

void ReadDeviceLine(PuWalk &w, LineTokens &tok) {
  std::string_view addr, mod, model;
  if (!w.current || !tok.Next(addr)) return;
  int slot = DeviceSlot(addr);
  if (slot < 0 || !tok.Next(mod) || !tok.Next(model)) return;
  const fields::PuRow &row = fields::PuDeviceRow();
  char *field = fields::PuField(row, w.current, slot);
  getTranslatedString(Cstr(model).buf, row.cu.table, field, row.field.width);
}

/* Handles a "CFG POR" line: the line port, then CU and device lines of the port. */
void ReadPorLine(PuWalk &w, std::string_view line, uint8_t portid) {
  LineTokens tok(line);
  std::string_view t, port, cu, addr, next;
  if (!tok.Next(t) || !tok.Next(t) || !tok.Next(port)) return;
  w.linePort = w.ports.Get(port, 9);
  w.haveLinePort = true;
  if (!tok.Next(cu) || !EqualsNoCase(cu, "CU") || w.linePort != portid) return;
  if (!tok.Next(addr) || !tok.Next(next)) return;
  if (StartsWithNoCase(next, "DV")) {
    ReadDeviceLine(w, tok);
    return;
  }
  w.result = 1;
  uint8_t id = uint8_t(Htoi16(addr));
  if (!w.havePrev || id != w.prevId) {
    w.havePrev = true;
    w.prevId = id;
    // A CU beyond what was counted is passed over with all its lines. The
    // count so far suffices when it is ahead of the records (always so for
    // files as the writer lays them out); else the whole file is counted.
    if (!w.counted && w.used >= w.counter.Count()) {
      w.limit = CountPUs(w.file, w.counter.Port());
      w.counted = true;
    }
    unsigned limit = w.counted ? w.limit : w.counter.Count();
    w.current = w.used < limit && w.used < PELLAM_MAX_PUS ? &w.records[w.used++]
                                                          : nullptr;
    if (w.current) fields::InitPu(w.current, id);
  }
  if (w.current) ScanCuLine(*w.current, tok, next);
}

/* ---- PU remark lines ------------------------------------------------------ */

void ReadPuRemark(tpu &pu, std::string_view line) {
  if (!StartsWithNoCase(line, "REM ")) return;
  std::string_view rest = line.substr(4);
  const fields::KeywordIndex<fields::PuRow> &index = fields::PuRemarkIndex();
  if (rest.empty() || !index.HasFirstLetter(rest[0])) return;
  size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return;
  int slot;
  const fields::PuRow *row = index.Find(rest.substr(0, colon), slot);
  if (!row) return;
  const fields::PuRead &k = row->remark;
  // The value text begins one character after the colon.
  if (rest.size() <= colon + 2) {
    fields::ApplyPuMissing(*row, k, k.noText, &pu);
    return;
  }
  std::string_view value;
  if (!LineTokens(rest.substr(colon + 2)).Next(value)) {
    fields::ApplyPuMissing(*row, k, k.noToken, &pu);
    return;
  }
  fields::ApplyPuRead(*row, k, fields::PuValue{&pu, value, nullptr});
}

/* ---- Older-kind linked lines --------------------------------------------- */

void ReadLinkedLine(tpu *records, unsigned used, std::string_view line) {
  LineTokens tok(line);
  std::string_view t, port, kind, addr, key, value, cid;
  if (!tok.Next(t) || !tok.Next(t) || !tok.Next(port) || !tok.Next(kind))
    return;
  uint8_t lineKind;
  if (EqualsNoCase(kind, "XCU"))
    lineKind = fields::kLinkedXcu;
  else if (EqualsNoCase(kind, "FCU") || EqualsNoCase(kind, "LCU"))
    lineKind = fields::kLinkedFcuLcu;
  else
    return;
  if (!tok.Next(addr)) return;
  while (cid.empty() && tok.Next(key) && tok.Next(value))
    if (EqualsNoCase(key, "CID")) cid = value;
  if (cid.empty()) return;
  tpu *pu = nullptr;
  for (unsigned i = 0; i < used && !pu; ++i)
    if (cid == std::string_view(records[i].cid,
                                strnlen(records[i].cid, sizeof records[i].cid)))
      pu = &records[i];
  if (!pu) return;

  uint8_t portnum = PortNumber(port.substr(0, kCstrChars), 9);
  char protocol[8], name[kPortNameSize];
  getRawPortProtocol(portnum, protocol);
  port_num_to_str(portnum, name);
  bool dbu = EqualsNoCase(protocol, "DBU");
  CopyText(dbu ? pu->dbuport : pu->mapport, name);
  // An FCU or LCU line gives the SAP by the PU's side: RSA when it answers.
  uint8_t lines = dbu ? uint8_t(fields::kLinkedDbu) : lineKind;
  if (lines == fields::kLinkedFcuLcu)
    lines |= StartsWithNoCase(pu->contype, "A") ? fields::kLinkedAnswerSap
                                                : fields::kLinkedOriginateSap;
  const fields::KeywordIndex<fields::PuRow> &index =
      fields::PuLinkedIndex(lines);

  LineTokens pairs(line);
  pairs.Next(t);  // "CFG"
  while (pairs.Next(key)) {
    int slot;
    const fields::PuRow *hit = index.Find(key, slot);
    if (!pairs.Next(kValueEnds, value)) return;
    if (hit)
      fields::ApplyPuRead(*hit, hit->linked,
                          fields::PuValue{pu, value, protocol});
  }
}

}  // namespace

/* ---- Exports ------------------------------------------------------------- */

PELLAM_API uint8_t GETPUCOUNT(char *unitpath, uint8_t portid) {
  try {
    UnitFile file;
    if (!file.Open(unitpath) || file.Kind() == 0) return 0;
    return CountPUs(file, portid);
  } catch (...) {
    return 0;
  }
}

PELLAM_API int GETPU(char *unitpath, uint8_t portid, puarray *puarrayptr) {
  try {
    UnitFile file;
    if (!puarrayptr || !file.Open(unitpath) || file.Kind() == 0) return 0;
    // The caller sized its array by GETPUCOUNT, which takes 0 for the LAN port.
    PuWalk w(file, portid == 9 ? 0 : portid);
    w.records = puarrayptr->puarry;
    bool current = file.Kind() == 1;
    auto lines = file.Walk(kLineChars);
    for (std::string_view line; lines.Next(line);) {
      if (IsCfgPor(line)) {
        w.counter.PorLine(line);
        ReadPorLine(w, line, portid);
        continue;
      }
      if (current && w.current && w.haveLinePort && w.linePort == portid)
        ReadPuRemark(*w.current, line);
    }
    if (!current && w.used > 0) {
      auto again = file.Walk(kLineChars);
      for (std::string_view line; again.Next(line);)
        if (IsCfgPor(line)) ReadLinkedLine(w.records, w.used, line);
    }
    return w.result;
  } catch (...) {
    return 0;
  }
}
