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
 * Divisions: keyword tables; the counting rule; CU and device lines; PU
 * remark lines; older-kind linked lines; exports.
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
#include "fields/valtables.h"

const char *const dvaddr[PELLAM_MAX_DEVICES] = {
    "40", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "4A",
    "4B", "4C", "4D", "4E", "4F", "50", "D1", "D2", "D3", "D4", "D5",
    "D6", "D7", "D8", "D9", "5A", "5B", "5C", "5D", "5E", "5F",
};

namespace {

constexpr size_t kLineChars = 255;  // lines are read into 256-byte buffers

/* ---- Keyword tables ---------------------------------------------------- */

enum class CuRule : uint8_t {
  PuId,
  TextZeroEmpty,
  Text,
  Contype,
  Max,
  Hex8,
  ZerosStripped,
  Css,
  Ada,
  Duplex
};

struct CuKeyword {
  const char *keyword;
  CuRule rule;
  uint16_t off;
  uint16_t width;
  bool
      valueToBlank;  // the value ends at a blank, CR or LF only (not at a colon)
};

#define TPU(field) offsetof(tpu, field), sizeof(((tpu *)nullptr)->field)

const CuKeyword kCuKeywords[] = {
    {"CU", CuRule::PuId, TPU(puid), false},
    {"CUN", CuRule::TextZeroEmpty, TPU(cun), false},
    {"NAU", CuRule::TextZeroEmpty, TPU(cun), false},
    {"SPC", CuRule::Contype, TPU(contype), false},
    {"MAX", CuRule::Max, TPU(max), true},
    {"XID", CuRule::TextZeroEmpty, TPU(xid), false},
    {"MXD", CuRule::Text, TPU(maxdata), false},
    {"CUT", CuRule::Text, TPU(cut), false},
    {"SSA", CuRule::Hex8, TPU(ssa), false},
    {"RSA", CuRule::Hex8, TPU(rsa), false},
    {"DSA", CuRule::Hex8, TPU(rsa), false},
    {"RMA", CuRule::Text, TPU(rma), false},
    {"DMA", CuRule::Text, TPU(rma), false},
    {"GPA", CuRule::ZerosStripped, TPU(gpa), false},
    {"CSS", CuRule::Css, TPU(css), true},
    {"ADA", CuRule::Ada, TPU(ada), true},
    {"DMD", CuRule::Duplex, TPU(dat), false},
    {"DLO", CuRule::Hex8, TPU(dlo), false},
    {"DHI", CuRule::Hex8, TPU(dhi), false},
    {"CID", CuRule::Text, TPU(cid), false},
};

/* What a PU remark line without a value token gives. */
enum class NoToken : uint8_t { Unchanged, None, Zero };
enum class RemRule : uint8_t { Text, Bad, Hex8 };

struct PuRemark {
  const char *key;
  RemRule rule;
  uint16_t off;
  uint16_t width;
  NoToken noToken;
};

const PuRemark kPuRemarks[] = {
    {"PUMACName", RemRule::Text, TPU(destname), NoToken::None},
    {"PUALTDEST", RemRule::Text, TPU(altdestname), NoToken::None},
    {"PUMAP", RemRule::Text, TPU(mapport), NoToken::Unchanged},
    {"PUDLCI", RemRule::Text, TPU(dlci), NoToken::Unchanged},
    {"PUPVR", RemRule::Text, TPU(prd), NoToken::Unchanged},
    {"PUAVR", RemRule::Text, TPU(asd), NoToken::Unchanged},
    {"PUTPR", RemRule::Text, TPU(tpr), NoToken::Unchanged},
    {"PUBAD", RemRule::Bad, TPU(bad), NoToken::Zero},
    {"DEVADDR", RemRule::Hex8, TPU(ada), NoToken::Unchanged},
    {"PUMAPSAP", RemRule::Text, TPU(ssapstr), NoToken::Unchanged},
    {"PUTPA", RemRule::Text, TPU(hsdlctpa), NoToken::Unchanged},
    {"PUTGPA", RemRule::Text, TPU(hsdlctgpa), NoToken::Unchanged},
    {"PUDBUPORT", RemRule::Text, TPU(dbuport), NoToken::Unchanged},
    {"PUDBUDEST", RemRule::Text, TPU(dbudestname), NoToken::None},
    {"PUALTDBUDEST", RemRule::Text, TPU(altdbudestname), NoToken::None},
    {"PUICA", RemRule::Text, TPU(ica), NoToken::None},
};

/* Fields of an older-kind linked line (FCU, XCU, LCU sharing a CU's id). */
enum class LinkRule : uint8_t {
  Name,
  ZerosStripped,
  Priority,
  Flag,
  Text,
  Ica
};
enum LinkLine : uint8_t { kLinkDbu = 1, kLinkXcu = 2, kLinkFcuLcu = 4 };

struct LinkKeyword {
  const char *keyword;  // null: the PU's SAP keyword (RSA or SSA)
  uint8_t lines;        // LinkLine bits the keyword applies to
  LinkRule rule;
  uint16_t off;
  uint16_t width;
};

const LinkKeyword kLinkKeywords[] = {
    {"RMA", kLinkDbu, LinkRule::Name, TPU(dbudestname)},
    {"AMA", kLinkDbu, LinkRule::Name, TPU(altdbudestname)},
    {"RMA", kLinkXcu | kLinkFcuLcu, LinkRule::Name, TPU(destname)},
    {"AMA", kLinkFcuLcu, LinkRule::Name, TPU(altdestname)},
    {"SDL", kLinkFcuLcu, LinkRule::ZerosStripped, TPU(dlci)},
    {"PSD", kLinkFcuLcu, LinkRule::ZerosStripped, TPU(dlci)},
    {"PRD", kLinkFcuLcu, LinkRule::ZerosStripped, TPU(prd)},
    {"ASD", kLinkFcuLcu, LinkRule::ZerosStripped, TPU(asd)},
    {"TPR", kLinkFcuLcu, LinkRule::Priority, TPU(tpr)},
    {"BAD", kLinkFcuLcu, LinkRule::Flag, TPU(bad)},
    {nullptr, kLinkFcuLcu, LinkRule::Text, TPU(ssapstr)},
    {"ICA", kLinkFcuLcu, LinkRule::Ica, TPU(ica)},
};

#undef TPU

/* ---- Helpers -------------------------------------------------------------- */

char *Field(tpu &pu, uint16_t off) {
  return reinterpret_cast<char *>(&pu) + off;
}

void SetText(tpu &pu, uint16_t off, uint16_t width, std::string_view v) {
  CopyText(Field(pu, off), width, v);
}

void SetWord(tpu &pu, uint16_t off, int16_t v) {
  memcpy(Field(pu, off), &v, sizeof v);
}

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

void InitPu(tpu &pu, uint8_t id) {
  memset(&pu, 0, sizeof pu);
  pu.puid = id;
  pu.rsa = 4;
  pu.max = 7;
  CopyText(pu.contype, "Answer");
  CopyText(pu.mapport, "1");
  CopyText(pu.destname, "None");
  CopyText(pu.altdestname, "None");
  CopyText(pu.tpr, "Default");
  CopyText(pu.dat, "Half");
  CopyText(pu.dbuport, "None");
  CopyText(pu.dbudestname, "None");
  CopyText(pu.altdbudestname, "None");
  CopyText(pu.ica, "None");
  for (auto &d : pu.devices) CopyText(d, "None");
}

}  // namespace

/* ---- The counting rule ----------------------------------------------------- */

void PuCounter::PorLine(std::string_view line) {
  Words tok(line);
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

void ApplyCuKeyword(tpu &pu, const CuKeyword &k, std::string_view v) {
  switch (k.rule) {
    case CuRule::PuId:
      pu.puid = uint8_t(Htoi16(v));
      break;
    case CuRule::TextZeroEmpty:
      SetText(pu, k.off, k.width, v == "0" ? std::string_view() : v);
      break;
    case CuRule::Text:
      SetText(pu, k.off, k.width, v);
      break;
    case CuRule::Contype:
      getTranslatedString(Cstr(v).buf, contypeTable, Field(pu, k.off), k.width);
      break;
    case CuRule::Max: {
      uint8_t m = uint8_t(Atoi16(v));
      pu.max = m ? m : 7;
      break;
    }
    case CuRule::Hex8:
      *Field(pu, k.off) = char(uint8_t(Htoi16(v)));
      break;
    case CuRule::ZerosStripped:
      SetText(pu, k.off, k.width, NoLeadingZeros(v));
      break;
    case CuRule::Css:
      SetText(pu, k.off, k.width,
              StartsWithNoCase(v, "I") ? "Enabled" : "Disabled");
      break;
    case CuRule::Ada: {
      pu.ada = uint8_t(Htoi16(v));
      int slot = DeviceSlot(v);
      if (slot >= 0) CopyText(pu.devices[slot], "CRT");
      break;
    }
    case CuRule::Duplex:
      getTranslatedString(Cstr(v).buf, duplexTable, Field(pu, k.off), k.width);
      break;
  }
}

const CuKeyword *FindCuKeyword(std::string_view token) {
  for (const CuKeyword &k : kCuKeywords) {
    bool whole = k.rule == CuRule::PuId;
    if (whole ? EqualsNoCase(token, k.keyword)
              : StartsWithNoCase(token, k.keyword))
      return &k;
  }
  return nullptr;
}

/* The keyword scan of a CU line, from the token after the address. */
void ScanCuLine(tpu &pu, Words &tok, std::string_view first) {
  std::string_view key = first, value;
  for (;;) {
    const CuKeyword *k = FindCuKeyword(key);
    if (k) {
      if (!tok.Next(k->valueToBlank ? kBlanks : kValueEnds, value)) return;
      ApplyCuKeyword(pu, *k, value);
    }
    if (!tok.Next(key)) return;
  }
}

void ReadDeviceLine(PuWalk &w, Words &tok) {
  std::string_view addr, mod, model;
  if (!w.current || !tok.Next(addr)) return;
  int slot = DeviceSlot(addr);
  if (slot < 0 || !tok.Next(mod) || !tok.Next(model)) return;
  getTranslatedString(Cstr(model).buf, deviceTable, w.current->devices[slot]);
}

/* Handles a "CFG POR" line: the line port, then CU and device lines of the port. */
void ReadPorLine(PuWalk &w, std::string_view line, uint8_t portid) {
  Words tok(line);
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
    if (w.current) InitPu(*w.current, id);
  }
  if (w.current) ScanCuLine(*w.current, tok, next);
}

/* ---- PU remark lines ------------------------------------------------------ */

void ReadPuRemark(tpu &pu, std::string_view line) {
  if (!StartsWithNoCase(line, "REM ")) return;
  std::string_view rest = line.substr(4);
  for (const PuRemark &r : kPuRemarks) {
    size_t klen = strlen(r.key);
    if (rest.size() <= klen || !StartsWithNoCase(rest, r.key) ||
        rest[klen] != ':')
      continue;
    // The value text begins one character after the colon.
    bool hasText = rest.size() > klen + 2;
    std::string_view value;
    bool hasToken = hasText && Words(rest.substr(klen + 2)).Next(value);
    if (!hasText) {
      if (r.rule == RemRule::Text)
        SetText(pu, r.off, r.width, "");
      else if (r.rule == RemRule::Hex8)
        pu.ada = 0;
    } else if (!hasToken) {
      if (r.noToken == NoToken::None)
        SetText(pu, r.off, r.width, "None");
      else if (r.noToken == NoToken::Zero)
        SetWord(pu, r.off, 0);
    } else if (r.rule == RemRule::Text) {
      SetText(pu, r.off, r.width, value);
    } else if (r.rule == RemRule::Bad) {
      SetWord(pu, r.off, StartsWithNoCase(value, "1") ? 1 : 0);
    } else {
      pu.ada = uint8_t(Htoi16(value));
    }
    return;
  }
}

/* ---- Older-kind linked lines --------------------------------------------- */

void ApplyLink(tpu &pu, const LinkKeyword &k, std::string_view v,
               const char *protocol) {
  switch (k.rule) {
    case LinkRule::Name:
      AddrToName(Cstr(v).buf, protocol, Field(pu, k.off), k.width);
      break;
    case LinkRule::ZerosStripped:
      SetText(pu, k.off, k.width, NoLeadingZeros(v));
      break;
    case LinkRule::Priority:
      getTranslatedString(Cstr(v).buf, priorityTable, Field(pu, k.off),
                          k.width);
      break;
    case LinkRule::Flag:
      SetWord(pu, k.off, YesFlag(v));
      break;
    case LinkRule::Text:
      SetText(pu, k.off, k.width, v);
      break;
    case LinkRule::Ica:
      getLookupString(Cstr(v).buf, UndNoneTable, Field(pu, k.off), k.width);
      break;
  }
}

void ReadLinkedLine(tpu *records, unsigned used, std::string_view line) {
  Words tok(line);
  std::string_view t, port, kind, addr, key, value, cid;
  if (!tok.Next(t) || !tok.Next(t) || !tok.Next(port) || !tok.Next(kind))
    return;
  uint8_t lineKind;
  if (EqualsNoCase(kind, "XCU"))
    lineKind = kLinkXcu;
  else if (EqualsNoCase(kind, "FCU") || EqualsNoCase(kind, "LCU"))
    lineKind = kLinkFcuLcu;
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
  uint8_t lines = dbu ? uint8_t(kLinkDbu) : lineKind;
  const char *sapKeyword = StartsWithNoCase(pu->contype, "A") ? "RSA" : "SSA";

  Words pairs(line);
  pairs.Next(t);  // "CFG"
  while (pairs.Next(key)) {
    const LinkKeyword *hit = nullptr;
    for (const LinkKeyword &k : kLinkKeywords)
      if ((k.lines & lines) &&
          StartsWithNoCase(key, k.keyword ? k.keyword : sapKeyword)) {
        hit = &k;
        break;
      }
    if (!pairs.Next(kValueEnds, value)) return;
    if (hit) ApplyLink(*pu, *hit, value, protocol);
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
