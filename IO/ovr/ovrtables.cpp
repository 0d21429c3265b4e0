/*
 * This file contains the override tables: the description of each table's
 * value line (as data), the count, get and put functions of all twenty
 * tables, the save of the staged tables as the override file, and the
 * exports GET<NAME>COUNT, GET<NAME> and PUT<NAME>.
 *
 * Divisions: field descriptions; the table of tables; staged storage;
 * override file names; reading a value line; writing a value line; the
 * file save; exports.
 */
#include "ovr/ovrtables.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "PELLAML.h"
#include "QVUTILL.h"
#include "text/fieldtext.h"
#include "text/linetok.h"
#include "ovr/profsection.h"
#include "names/names.h"
#include "win/dosfile.h"
#include "win/dospath.h"

namespace {

/* ---- Field descriptions ---------------------------------------------- */

/* An entry's key is its number, "%04d". */
constexpr size_t kKeyDigits = 4;

enum class Fk : uint8_t {
  Port,      // text 5; written "%03d" when it reads as a non-zero number
  Dec,       // 16-bit number written "%04d"
  Text,      // text field, optionally zero-filled on the left when written
  Ip,        // text 16, written padded and read unpadded
  Hex8,      // 8-bit number written "%X"
  Char,      // one character
  Flag,      // 16-bit flag written as a letter
  Server15,  // IPX static SAP server name: the words before the last five fields
  Server16,  // IPX SAP control server name: every remaining word
};

struct OvrField {
  Fk kind;
  uint8_t off;
  uint8_t width;  // bytes of a text field
  uint8_t fill;   // Text: width to zero-fill to when written (0: none)
  char
      on;  // Flag: letter written when the flag is set (the other letter otherwise)
  char match;  // Flag: letter compared with the token when read
  bool
      matchSets;  // Flag: a matching token sets the flag (else clears it, anything else sets)
};

constexpr OvrField Port() {
  return {Fk::Port, 0, 5, 0, 0, 0, false};
}
constexpr OvrField Dec(size_t off) {
  return {Fk::Dec, uint8_t(off), 2, 0, 0, 0, false};
}
constexpr OvrField Text(size_t off, size_t width, uint8_t fill = 0) {
  return {Fk::Text, uint8_t(off), uint8_t(width), fill, 0, 0, false};
}
constexpr OvrField Ip(size_t off) {
  return {Fk::Ip, uint8_t(off), 16, 0, 0, 0, false};
}
constexpr OvrField Hex8(size_t off) {
  return {Fk::Hex8, uint8_t(off), 1, 0, 0, 0, false};
}
constexpr OvrField Chr(size_t off) {
  return {Fk::Char, uint8_t(off), 1, 0, 0, 0, false};
}
constexpr OvrField Flag(size_t off, char on, char match, bool matchSets) {
  return {Fk::Flag, uint8_t(off), 2, 0, on, match, matchSets};
}
constexpr OvrField Server(Fk kind, size_t off) {
  return {kind, uint8_t(off), 49, 0, 0, 0, false};
}

/* Flag senses of the file format: written letter, read rule. */
constexpr OvrField FlagYes(size_t off) {
  return Flag(off, 'Y', 'Y', true);
}  // "Y" set
constexpr OvrField FilterNoOnly(size_t off) {
  return Flag(off, 'N', 'N', true);
}  // only "N" set
constexpr OvrField FilterNotYes(size_t off) {
  return Flag(off, 'N', 'Y', false);
}  // all but "Y" set

/* ---- The table of tables --------------------------------------------- */

struct OvrDesc {
  const char *section;
  uint16_t limit;      // value buffer of the count and get functions
  uint16_t size;       // record size
  bool trailingBlank;  // the value line ends with a blank
  uint8_t nfields;
  OvrField fields[9];
};

#define F(rec, field) offsetof(rec, field)
#define W(rec, field) sizeof(((rec *)nullptr)->field)

const OvrDesc kTables[kOvrTableCount] = {
    {"ExcessBurstControl",
     100,
     sizeof(TExcessBurstControl),
     false,
     4,
     {Port(), Dec(F(TExcessBurstControl, Dlci)),
      Dec(F(TExcessBurstControl, cbs)), Dec(F(TExcessBurstControl, ebs))}},
    {"IpRipControl",
     100,
     sizeof(TIpRipControl),
     false,
     3,
     {Port(), Dec(F(TIpRipControl, Dlci)),
      Text(F(TIpRipControl, Value), W(TIpRipControl, Value))}},
    {"IpStaticRoutes",
     100,
     sizeof(TIpStaticRoute),
     false,
     6,
     {Ip(F(TIpStaticRoute, IpAddr)), Ip(F(TIpStaticRoute, NetMask)),
      Ip(F(TIpStaticRoute, NextHop)), Port(), Dec(F(TIpStaticRoute, Dlci)),
      FlagYes(F(TIpStaticRoute, Broadcast))}},
    {"IpBridgingControl",
     100,
     sizeof(TIpBridgingControl),
     false,
     3,
     {Port(), Dec(F(TIpBridgingControl, Dlci)),
      FilterNoOnly(F(TIpBridgingControl, Filter))}},
    {"IpxBridgingControl",
     100,
     sizeof(TIpxBridgingControl),
     false,
     3,
     {Port(), Dec(F(TIpxBridgingControl, Dlci)),
      FilterNotYes(F(TIpxBridgingControl, Filter))}},
    {"FilterIpxSap",
     100,
     sizeof(TFilterIpxSap),
     false,
     3,
     {Port(), Dec(F(TFilterIpxSap, Dlci)), FlagYes(F(TFilterIpxSap, Filter))}},
    {"FilterIpxRip",
     100,
     sizeof(TFilterIpxRip),
     false,
     3,
     {Port(), Dec(F(TFilterIpxRip, Dlci)), FlagYes(F(TFilterIpxRip, Filter))}},
    {"BridgedLlc2Priority",
     100,
     sizeof(TBridgedLlc2Priority),
     false,
     5,
     {Text(F(TBridgedLlc2Priority, Mac1), 13),
      Hex8(F(TBridgedLlc2Priority, Sap1)),
      Text(F(TBridgedLlc2Priority, Mac2), 13),
      Hex8(F(TBridgedLlc2Priority, Sap2)),
      Chr(F(TBridgedLlc2Priority, Priority))}},
    {"FilterMacAddress",
     100,
     sizeof(TFilterMacAddress),
     true,
     1,
     {Text(F(TFilterMacAddress, SrcMac), 13)}},
    {"BpduControl",
     100,
     sizeof(TBpduControl),
     false,
     3,
     {Port(), Dec(F(TBpduControl, Dlci)), FlagYes(F(TBpduControl, Transmit))}},
    {"Llc2BridgingControl",
     100,
     sizeof(TLlc2Bridging),
     false,
     3,
     {Port(), Dec(F(TLlc2Bridging, Dlci)),
      FilterNotYes(F(TLlc2Bridging, Filter))}},
    {"Llc2TarnManBridgingControl",
     100,
     sizeof(TLlc2TarnManBridging),
     false,
     3,
     {Port(), Dec(F(TLlc2TarnManBridging, Dlci)),
      FilterNotYes(F(TLlc2TarnManBridging, Filter))}},
    {"IpxNetworkNumber",
     21,
     sizeof(TIpxNetworkNumber),
     false,
     3,
     {Port(), Dec(F(TIpxNetworkNumber, Dlci)),
      Text(F(TIpxNetworkNumber, NwNumber), 9, 8)}},
    {"IpxStaticRoutes",
     43,
     sizeof(TIpxStaticRoutes),
     false,
     5,
     {Port(), Dec(F(TIpxStaticRoutes, Dlci)),
      Text(F(TIpxStaticRoutes, NwNumber), 9, 8),
      Text(F(TIpxStaticRoutes, FRNwNumber), 9, 8),
      Text(F(TIpxStaticRoutes, FRNwAddr), 13, 12)}},
    {"IpxStaticSaps",
     107,
     sizeof(TIpxStaticSaps),
     false,
     9,
     {Port(), Dec(F(TIpxStaticSaps, Dlci)),
      Text(F(TIpxStaticSaps, NwNumber), 9, 8),
      Server(Fk::Server15, F(TIpxStaticSaps, Server)),
      Text(F(TIpxStaticSaps, Service), 5, 4),
      Text(F(TIpxStaticSaps, FRNwNumber), 9, 8),
      Text(F(TIpxStaticSaps, FRNwAddr), 13, 12),
      Text(F(TIpxStaticSaps, Socket), 5, 4),
      Text(F(TIpxStaticSaps, Hops), 5, 4)}},
    {"IpxSapsControl",
     90,
     sizeof(TIpxSapsControl),
     false,
     7,
     {Port(), Dec(F(TIpxSapsControl, Dlci)),
      Text(F(TIpxSapsControl, SapControl), 2),
      Text(F(TIpxSapsControl, ServerNwNumber), 9, 8),
      Text(F(TIpxSapsControl, ServerNwAddr), 13, 12),
      Text(F(TIpxSapsControl, Service), 5, 4),
      Server(Fk::Server16, F(TIpxSapsControl, Server))}},
    {"IpSubnetMask",
     50,
     sizeof(TIpSubnetMask),
     true,
     3,
     {Ip(F(TIpSubnetMask, IpAddr1)), Ip(F(TIpSubnetMask, IpAddr2)),
      Ip(F(TIpSubnetMask, SubnetMask))}},
    {"ForwardMacAddress",
     15,
     sizeof(TForwardMacAddress),
     true,
     1,
     {Text(F(TForwardMacAddress, FwdMac), 13)}},
    {"IpX25ARP",
     39,
     sizeof(TIpX25ARP),
     true,
     3,
     {Port(), Text(F(TIpX25ARP, DTEAddr), 16), Ip(F(TIpX25ARP, IpAddr))}},
    {"FrPvcInitState",
     12,
     sizeof(TFrPvcInitState),
     true,
     2,
     {Port(), Dec(F(TFrPvcInitState, Dlci))}},
};

#undef F
#undef W

const OvrDesc &Desc(OvrTable t) {
  return kTables[static_cast<size_t>(t)];
}

/* ---- Staged storage --------------------------------------------------- */

struct Staged {
  unsigned char *data;
  uint16_t count;
};

Staged GetStaged(OvrTable t) {
  switch (t) {
#define OVR_GET(name, upper)                            \
  case OvrTable::name:                                  \
    return {reinterpret_cast<unsigned char *>(p##name), \
            static_cast<uint16_t>(count##name)};
    OVR_TABLES(OVR_GET)
#undef OVR_GET
  }
  return {nullptr, 0};
}

/* Replaces a table's array by block (malloc'd, count records), freeing the old one. */
void SetStaged(OvrTable t, void *block, uint16_t count) {
  switch (t) {
#define OVR_SET(name, upper)                                 \
  case OvrTable::name:                                       \
    free(p##name);                                           \
    p##name = static_cast<T##name *>(block);                 \
    count##name = static_cast<decltype(count##name)>(count); \
    return;
    OVR_TABLES(OVR_SET)
#undef OVR_SET
  }
}

/* Every text field of a record holds a terminator within its width. */
void TerminateTexts(const OvrDesc &d, unsigned char *rec) {
  for (size_t i = 0; i < d.nfields; ++i) {
    const OvrField &f = d.fields[i];
    if (f.kind == Fk::Port || f.kind == Fk::Text || f.kind == Fk::Ip ||
        f.kind == Fk::Server15 || f.kind == Fk::Server16)
      rec[f.off + f.width - 1] = '\0';
  }
}

/* ---- Reading a value line --------------------------------------------- */

std::string_view FieldText(const unsigned char *rec, const OvrField &f) {
  const char *s = reinterpret_cast<const char *>(rec + f.off);
  return std::string_view(s, strnlen(s, f.width));
}

void PutText(unsigned char *rec, const OvrField &f, std::string_view v) {
  CopyText(reinterpret_cast<char *>(rec + f.off), f.width, v);
}

uint16_t GetU16(const unsigned char *rec, size_t off) {
  return uint16_t(rec[off] | rec[off + 1] << 8);
}
void PutU16(unsigned char *rec, size_t off, uint16_t v) {
  rec[off] = uint8_t(v & 0xFF);
  rec[off + 1] = uint8_t(v >> 8);
}

bool EqualsNoCase(std::string_view a, char c) {
  return a.size() == 1 && (a[0] | 0x20) == (c | 0x20);
}

/* Port rule: a token that reads as a non-zero number is kept as that
 * number, else the token itself; either way within the 5-byte field. */
void ReadPort(unsigned char *rec, std::string_view tok) {
  int16_t n = Atoi16(tok);
  if (n != 0) {
    char num[8];
    snprintf(num, sizeof num, "%d", n);
    PutText(rec, Port(), num);
  } else {
    PutText(rec, Port(), tok);
  }
}

/* IPX static SAP server: the words in front of the last five fields, each
 * followed by a blank unless it is the last, while they fit in 48. */
std::string Server15Name(const std::vector<std::string_view> &words) {
  std::string name;
  for (size_t i = 0; i < words.size(); ++i) {
    size_t blank = i + 1 < words.size() ? 1 : 0;
    if (name.size() + words[i].size() + blank > 48) break;
    name.append(words[i]);
    if (blank) name.push_back(' ');
  }
  return name;
}

/* IPX SAP control server: the remaining words joined by single blanks while
 * the name and the next word stay below 48. */
std::string Server16Name(const std::vector<std::string_view> &words) {
  std::string name;
  for (size_t i = 0; i < words.size(); ++i) {
    if (name.size() + words[i].size() >= 48) break;
    if (i) name.push_back(' ');
    name.append(words[i]);
  }
  return name;
}

/* Fills one record from a value line; fields without a token keep their content. */
void ReadValue(const OvrDesc &d, std::string_view value, unsigned char *rec) {
  std::vector<std::string_view> toks;
  LineTokens cur(value);  // a value line's fields end at blanks, CR, LF
  for (std::string_view tok; cur.Next(tok);) toks.push_back(tok);
  const size_t n = toks.size();
  size_t ti = 0;
  for (size_t fi = 0; fi < d.nfields && ti < n; ++fi) {
    const OvrField &f = d.fields[fi];
    std::string_view tok = toks[ti];
    switch (f.kind) {
      case Fk::Port:
        ReadPort(rec, tok);
        break;
      case Fk::Dec:
        PutU16(rec, f.off, uint16_t(Atoi16(tok)));
        break;
      case Fk::Text:
        PutText(rec, f, tok);
        break;
      case Fk::Ip: {
        // Unpadded in a copy, so the field holds nothing after the text.
        char ip[16] = {};
        CopyText(ip, tok);
        UnpadIpAddr(ip);
        size_t len = strnlen(ip, sizeof ip);
        memset(ip + len, 0, sizeof ip - len);
        memcpy(rec + f.off, ip, sizeof ip);
        break;
      }
      case Fk::Hex8:
        rec[f.off] = uint8_t(Htoi16(tok) & 0xFF);
        break;
      case Fk::Char:
        rec[f.off] = uint8_t(tok[0]);
        break;
      case Fk::Flag: {
        bool matched = EqualsNoCase(tok, f.match);
        PutU16(rec, f.off, (matched == f.matchSets) ? 1 : 0);
        break;
      }
      case Fk::Server15: {
        // The words between this field and the last (nfields - fi - 1) fields.
        size_t after = d.nfields - fi - 1;
        size_t words = n >= d.nfields ? n - ti - after : 0;
        std::vector<std::string_view> w(toks.begin() + ti,
                                        toks.begin() + ti + words);
        PutText(rec, f, Server15Name(w));
        ti += words;
        continue;  // consumed its own tokens
      }
      case Fk::Server16: {
        std::vector<std::string_view> w(toks.begin() + ti, toks.end());
        PutText(rec, f, Server16Name(w));
        ti = n;
        continue;
      }
    }
    ++ti;
  }
}

/* ---- Writing a value line --------------------------------------------- */

/* Appends value as "%0<width>d" writes it (the sign counts in the width). */
void AppendZeroPadded(std::string &out, int value, size_t width) {
  char digits[16];
  char *end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  std::string_view text(digits, size_t(end - digits));
  if (value < 0) {
    out.push_back('-');
    text.remove_prefix(1);
    width = width ? width - 1 : 0;
  }
  if (text.size() < width) out.append(width - text.size(), '0');
  out.append(text);
}

/* Appends value as "%X" writes it. */
void AppendHex8(std::string &out, uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  if (value >= 16) out.push_back(kDigits[value >> 4]);
  out.push_back(kDigits[value & 15]);
}

void AppendPort(std::string &out, std::string_view port) {
  int16_t n = Atoi16(port);
  if (n != 0)
    AppendZeroPadded(out, n, 3);
  else
    out.append(port);
}

/* Pads the record's fields as the file keeps them and appends its value line. */
void WriteValue(const OvrDesc &d, unsigned char *rec, std::string &out) {
  for (size_t fi = 0; fi < d.nfields; ++fi) {
    const OvrField &f = d.fields[fi];
    if (fi) out.push_back(' ');
    switch (f.kind) {
      case Fk::Port:
        AppendPort(out, FieldText(rec, f));
        break;
      case Fk::Dec:
        AppendZeroPadded(out, int16_t(GetU16(rec, f.off)), 4);
        break;
      case Fk::Text:
        if (f.fill) ZEROFILLLEFT(reinterpret_cast<char *>(rec + f.off), f.fill);
        out.append(FieldText(rec, f));
        break;
      case Fk::Ip:
        PadIpAddr(reinterpret_cast<char *>(rec + f.off));
        out.append(FieldText(rec, f));
        break;
      case Fk::Hex8:
        AppendHex8(out, rec[f.off]);
        break;
      case Fk::Char:
        if (rec[f.off]) out.push_back(char(rec[f.off]));
        break;
      case Fk::Flag:
        out.push_back(GetU16(rec, f.off) ? f.on : (f.on == 'Y' ? 'N' : 'Y'));
        break;
      case Fk::Server15:
      case Fk::Server16:
        out.append(FieldText(rec, f));
        break;
    }
  }
  if (d.trailingBlank) out.push_back(' ');
  // A line break inside a value would start a line of its own in the file.
  size_t brk = out.find_first_of("\r\n");
  if (brk != std::string::npos) out.resize(brk);
}

/* Appends a table's section, from its staged records. */
void AppendSection(OvrTable t, std::string &file) {
  const OvrDesc &d = Desc(t);
  if (!file.empty()) file.append("\r\n");
  file.append("[").append(d.section).append("]\r\n");
  Staged s = GetStaged(t);
  std::string value;
  for (uint16_t i = 0; s.data && i < s.count; ++i) {
    AppendZeroPadded(file, i, kKeyDigits);
    value.clear();
    WriteValue(d, s.data + size_t(i) * d.size, value);
    file.append("=").append(value).append("\r\n");
  }
}

}  // namespace

/* ---- Staged tables and public helpers ---------------------------------- */

#define OVR_DEFINE(name, upper) \
  T##name *p##name = nullptr;   \
  uint16_t count##name = 0;
OVR_DEFINE(ExcessBurstControl, x)
OVR_DEFINE(IpRipControl, x)
OVR_DEFINE(IpStaticRoute, x)
OVR_DEFINE(IpBridgingControl, x)
OVR_DEFINE(IpxBridgingControl, x)
OVR_DEFINE(FilterIpxSap, x)
OVR_DEFINE(FilterIpxRip, x)
OVR_DEFINE(BridgedLlc2Priority, x)
OVR_DEFINE(FilterMacAddress, x)
OVR_DEFINE(BpduControl, x)
OVR_DEFINE(Llc2Bridging, x)
OVR_DEFINE(Llc2TarnManBridging, x)
OVR_DEFINE(IpxNetworkNumber, x)
OVR_DEFINE(IpxStaticRoutes, x)
OVR_DEFINE(IpxStaticSaps, x)
OVR_DEFINE(IpxSapsControl, x)
OVR_DEFINE(IpSubnetMask, x)
OVR_DEFINE(ForwardMacAddress, x)
OVR_DEFINE(FrPvcInitState, x)
#undef OVR_DEFINE

const char *OvrSectionName(OvrTable t) {
  return Desc(t).section;
}

uint16_t OvrStagedCount(OvrTable t) {
  return GetStaged(t).count;
}

bool makeSysFile(const char *path, char *dst, size_t dstSize) {
  if (!dst || dstSize == 0) return false;
  dst[0] = '\0';
  if (!path) return false;
  char drive[DOS_MAXDRIVE], dir[DOS_MAXDIR], name[DOS_MAXFILE], ext[DOS_MAXEXT];
  DosSplitPath(path, drive, dir, name, ext);
  int len = snprintf(dst, dstSize, "%s%s%s%s", drive, dir, name, ".sys");
  if (len < 0 || size_t(len) >= dstSize) {
    dst[0] = '\0';
    return false;
  }
  return true;
}

void padentry(int c, char *S) {
  std::string key;
  AppendZeroPadded(key, c, kKeyDigits);
  CopyText(S, 12, key);
}

uint16_t OvrCount(OvrTable t, const char *unitPath) {
  const OvrDesc &d = Desc(t);
  char sys[DOS_MAX_PATH], key[12];
  if (!makeSysFile(unitPath, sys, sizeof sys)) return 0;
  const ProfileSection section(
      sys, d.section);  // one parse of the file, not one a key
  std::vector<char> buf(d.limit);
  uint16_t count = 0;
  for (;;) {
    padentry(count, key);
    if (section.Get(key, buf.data(), d.limit) < 1) break;
    if (++count == UINT16_MAX) break;
  }
  return count;
}

void OvrGet(OvrTable t, const char *unitPath, void *entries) {
  const OvrDesc &d = Desc(t);
  char sys[DOS_MAX_PATH], key[12];
  if (!entries || !makeSysFile(unitPath, sys, sizeof sys)) return;
  const ProfileSection section(sys, d.section);
  std::vector<char> buf(d.limit);
  auto *out = static_cast<unsigned char *>(entries);
  for (uint16_t i = 0; i < UINT16_MAX; ++i) {
    padentry(i, key);
    int got = section.Get(key, buf.data(), d.limit);
    if (got < 1) break;
    ReadValue(d, std::string_view(buf.data(), strnlen(buf.data(), d.limit)),
              out + size_t(i) * d.size);
  }
}

void OvrPut(OvrTable t, uint16_t count, const void *entries) {
  const OvrDesc &d = Desc(t);
  unsigned char *block = nullptr;
  if (count && entries) {
    block = static_cast<unsigned char *>(malloc(size_t(count) * d.size));
    if (block) {
      memcpy(block, entries, size_t(count) * d.size);
      for (uint16_t i = 0; i < count; ++i)
        TerminateTexts(d, block + size_t(i) * d.size);
    }
  }
  SetStaged(t, block, block ? count : 0);
}

int SaveOverrideFile(const char *cfgPath, const OvrTable *order, size_t n) {
  char sys[DOS_MAX_PATH];
  if (!makeSysFile(cfgPath, sys, sizeof sys)) return 0;
  std::string file;
  for (size_t i = 0; order && i < n; ++i) AppendSection(order[i], file);
  DosAtomicFile *f = DosOpenAtomic(sys, "wb");
  if (!f) return 0;
  if (fwrite(file.data(), 1, file.size(), DosAtomicStream(f)) != file.size()) {
    DosAbortAtomic(f);
    return 0;
  }
  return DosCommitAtomic(f) ? 1 : 0;
}

int RemoveOverrideFile(const char *cfgPath) {
  char sys[DOS_MAX_PATH];
  if (!makeSysFile(cfgPath, sys, sizeof sys)) return 0;
  return DosRemove(sys);
}

void OvrTablesClear() {
  for (size_t i = 0; i < kOvrTableCount; ++i)
    SetStaged(static_cast<OvrTable>(i), nullptr, 0);
}

/* ---- Exports ----------------------------------------------------------- */

#define OVR_EXPORTS(name, upper)                                 \
  PELLAM_API uint16_t GET##upper##COUNT(char *UnitPath) {        \
    try {                                                        \
      return OvrCount(OvrTable::name, UnitPath);                 \
    } catch (...) {                                              \
      return 0;                                                  \
    }                                                            \
  }                                                              \
  PELLAM_API void GET##upper(char *UnitPath, T##name *Entries) { \
    try {                                                        \
      OvrGet(OvrTable::name, UnitPath, Entries);                 \
    } catch (...) {                                              \
    }                                                            \
  }                                                              \
  PELLAM_API void PUT##upper(uint16_t Count, T##name *Entries) { \
    OvrPut(OvrTable::name, Count, Entries);                      \
  }
OVR_TABLES(OVR_EXPORTS)
#undef OVR_EXPORTS
