/*
 * This file contains the connection-id list of an older-kind unit file
 * (see unit_older.h). The older kind ties the two ends of a map entry or an
 * X.25 pass-through entry together only by a shared CID value on their CU
 * lines; the list gathers, per id, what sorts of CU carry it and whether
 * they hold SRA, XID and RMA values, and classifies each id from that.
 */
#include <stdio.h>

#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

#include "text/fieldtext.h"
#include "text/linetok.h"
#include "text/unitlines.h"
#include "names/names.h"
#include "read/unit_older.h"

namespace {

constexpr size_t kCidLineMax = 511;

/* The list being built, with an index from each id (cut to its field,
 * any case) to its first node, so that a file of many ids is read in one
 * walk. */
struct CidList {
  Cidinfo *head = nullptr;
  Cidinfo *tail = nullptr;
  std::unordered_map<std::string, Cidinfo *> first;

  /* A new node at the end; null when memory runs out (the list ends there). */
  Cidinfo *append(std::string_view cid) {
    Cidinfo *n = new (std::nothrow) Cidinfo{};
    if (!n) return nullptr;
    CopyText(n->cid, cid);
    (tail ? tail->link : head) = n;
    tail = n;
    try {
      first.emplace(LowerAscii(n->cid), n);  // an earlier node keeps the id
    } catch (const std::bad_alloc &) {
      return nullptr;  // out of memory: the list ends with this node
    }
    return n;
  }

  /* The first node of the id, compared as stored (cut to its field). */
  Cidinfo *find(std::string_view cid) const {
    char key[sizeof(Cidinfo::cid)];
    CopyText(key, cid);
    auto it = first.find(LowerAscii(key));
    return it == first.end() ? nullptr : it->second;
  }
};

/* The port of a "CFG POR" line, read as GetPortInfo reads it. */
uint8_t portOf(std::string_view text) {
  uint8_t port = static_cast<uint8_t>(Atoi16(text));
  if (port != 0) return port;
  return PortNumber(text.substr(0, kPortTextChars), 9);
}

template <size_t N>
void setCu(char (&cu)[N], uint8_t &cuport, std::string_view value,
           uint8_t port) {
  CopyText(cu, value);
  cuport = port;
}

/* Adds what one "CFG POR" line carrying the id says about it. */
void countLine(Cidinfo &n, std::string_view afterCfg) {
  char protocol[sizeof(porttype::protocol)];
  LineTokens tok(afterCfg);
  std::string_view key, value;
  uint8_t port = 0;
  bool marked = false;  // the line has a frame-relay, dial-backup or LAN CU
  if (tok.NextKey(key) && tok.NextValue(value))
    port = portOf(value);  // POR and the port
  getRawPortProtocol(port, protocol);
  std::string_view proto(protocol);
  bool xfr = EqualsNoCase(proto, "XFR");
  while (tok.NextKey(key)) {
    bool hasValue;
    if (EqualsNoCase(key, "CU")) {
      ++n.cucount;
      if ((hasValue = tok.NextValue(value)))
        setCu(n.cu, n.cuportnum, value, port);
    } else if (EqualsNoCase(key, "FCU")) {
      ++n.fcucount;
      marked = true;
      if ((hasValue = tok.NextValue(value))) {
        if (xfr) {
          setCu(n.fcu, n.fcuportnum, value, port);
        } else {
          setCu(n.dbufcu, n.dbufcuportnum, value, port);
        }
      }
    } else if (EqualsNoCase(key, "XCU")) {
      ++n.xcucount;
      if ((hasValue = tok.NextValue(value)))
        setCu(n.xcu, n.xcuportnum, value, port);
    } else if (EqualsNoCase(key, "LCU")) {
      if (!(hasValue = tok.NextValue(value))) break;
      if (xfr) {
        ++n.fcucount;
        setCu(n.fcu, n.fcuportnum, value, port);
        marked = true;
      } else if (EqualsNoCase(proto, "DBU")) {
        ++n.fcucount;
        setCu(n.dbufcu, n.dbufcuportnum, value, port);
        marked = true;
      } else if (EqualsNoCase(proto, "XDCE") || EqualsNoCase(proto, "XDTE")) {
        ++n.xcucount;
        setCu(n.xcu, n.xcuportnum, value, port);
      } else {
        ++n.lcucount;
        setCu(n.lcu, n.lcuportnum, value, port);
        marked = true;
      }
    } else {
      if (!(hasValue = tok.NextValue(value))) break;
      if (EqualsNoCase(key, "SRA") && value != "0") ++n.sracount;
      if (EqualsNoCase(key, "XID") && value != "0") ++n.xidcount;
      if (EqualsNoCase(key, "RMA") && value != "0" && marked) ++n.rmacount;
    }
    if (!hasValue) break;
  }
}

int16_t classify(const Cidinfo &n) {
  if (n.cucount > 0) return kCidPU;
  if (n.fcucount > 0 && n.lcucount > 0) return kCidMap;
  if (n.sracount > 0) return kCidX25Pass;
  if (n.xidcount > 0) return kCidQllc;
  /* the id's first two characters name the raw port of its X.25 side */
  std::string_view cid(n.cid);
  char protocol[sizeof(porttype::protocol)];
  if (getRawPortProtocol(static_cast<uint8_t>(Htoi16(cid.substr(0, 2))),
                         protocol)) {
    std::string_view proto(protocol);
    return (EqualsNoCase(proto, "XDCE") || EqualsNoCase(proto, "XDTE"))
               ? kCidX25Pass
               : kCidQllc;
  }
  return n.rmacount > 0 ? kCidX25Pass : kCidQllc;
}

}  // namespace

Cidinfo *GetCIDInfo(const UnitText &text) {
  CidList list;
  UnitFile::Lines lines = text.Walk(kCidLineMax);
  std::string_view line;
  bool full = false;
  while (!full && lines.Next(line)) {
    LineTokens tok(line);
    std::string_view cfg, second;
    if (!tok.NextKey(cfg) || !EqualsNoCase(cfg, "CFG")) continue;
    std::string_view afterCfg = tok.Rest();
    if (!tok.NextKey(second)) continue;
    std::string_view key, value;
    if (!EqualsNoCase(second, "POR")) {
      LineTokens pairs(afterCfg);
      while (pairs.NextKey(key) && pairs.NextValue(value)) {
        if (EqualsNoCase(key, "NC1") || EqualsNoCase(key, "NC2")) {
          Cidinfo *n = list.append(value);
          if (!n) {
            full = true;
            break;
          }
          n->cidtype = kCidNetView;
        }
      }
      continue;
    }
    if (!tok.NextKey(value)) continue;  // the port
    bool hasCid = false;
    while (tok.NextKey(key) && tok.NextValue(value)) {
      if (EqualsNoCase(key, "CID")) {
        hasCid = true;
        break;
      }
    }
    if (!hasCid) continue;
    Cidinfo *n = list.find(value);
    if (!n && !(n = list.append(value))) break;
    countLine(*n, afterCfg);
  }
  for (Cidinfo *n = list.head; n; n = n->link) {
    if (n->cidtype != kCidNetView) n->cidtype = classify(*n);
  }
  return list.head;
}

namespace {

/* Runs read over the rest of the stream, then rewinds it. A read error
 * ends the text where it happened, as it ends a line-by-line read. */
template <typename Read>
auto OverStream(FILE *fh, Read read) {
  std::string buf;
  size_t len = 0;
  ReadStreamText(fh, buf, len);
  std::string_view text(buf.data(), len);
  auto result = read(UnitText(text, text.find('\0') != text.npos));
  rewind(fh);
  return result;
}

}  // namespace

Cidinfo *GetCIDInfo(FILE *fh) {
  if (!fh) return nullptr;
  return OverStream(fh, [](const UnitText &t) { return GetCIDInfo(t); });
}

int GetCIDCount(FILE *fh, int sort) {
  if (!fh) return 0;
  return OverStream(fh,
                    [sort](const UnitText &t) { return GetCIDCount(t, sort); });
}

int GetCIDCount(const UnitText &text, int sort) {
  Cidinfo *head = GetCIDInfo(text);
  int count = 0;
  for (Cidinfo *n = head; n; n = n->link) {
    if ((sort == 0 && (n->cidtype == kCidMap || n->cidtype == kCidQllc)) ||
        (sort == 1 && n->cidtype == kCidX25Pass)) {
      ++count;
    }
  }
  DeleteCIDInfo(&head);
  return count;
}

void DeleteCIDInfo(Cidinfo **head) {
  if (!head) return;
  Cidinfo *n = *head;
  while (n) {
    Cidinfo *next = n->link;
    delete n;
    n = next;
  }
  *head = nullptr;
}
