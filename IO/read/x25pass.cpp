/*
 * This file contains the X.25 pass-through reader: GETX25PASSCOUNT and
 * GETX25PASS. The current kind reads the "REM X25PMAP:" line of each entry
 * and the "REM X25PHUNT:" lines of its hunt-group members; the older kind
 * rebuilds each entry from the port lines of a pass-through connection id
 * (kind 4). GETX25PASS never opens more entries than GETX25PASSCOUNT gives
 * for the same file, nor more than 120, and never more than the nine hunt
 * members of an entry.
 *
 * The fields, reads and written forms of both kinds' values are the X.25
 * family's rows of the field catalogue (fields/x25_fields.h); the named
 * rules those rows give are defined here.
 */
#include <stddef.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "PELLAML.h"
#include "fields/x25_fields.h"
#include "read/family.h"
#include "read/familytext.h"
#include "text/linetok.h"
#include "text/unitlines.h"

/* ---- Named rules ----------------------------------------------------------- */

namespace fields {

void x25PortNameRule(const X25OlderRow &row, char *field, const X25Value &in) {
  CopyText(field, row.field.width, in.portname ? in.portname : "");
}

/* The far DTE is the first SRA's address, named as an X.25 DTE. */
void x25FarDteRule(const X25OlderRow &row, char *field, const X25Value &in) {
  if (field[0]) return;
  char addr[80];
  CopyText(addr, in.value);
  AddrToName(addr, "XDTE", field, row.field.width);
}

}  // namespace fields

namespace {

/* ---- Current kind ---------------------------------------------------------- */

void ReadPassLine(TX25PassEntry &e, std::string_view line) {
  // An entry opens with no far DTE and a first member without a DTE.
  CopyText(e.huntGroup[0].DTEName, "None");
  fields::ReadPositionalLine(fields::X25RemarkLine(fields::X25Line::Pass), &e,
                             line);
}

void GetX25PassCfg(const UnitFile &file, TX25PassEntry *entries,
                   unsigned limit) {
  unsigned opened = 0;
  TX25PassEntry *e = nullptr;
  unsigned member = 0;
  const fields::PosLine &pass = fields::X25RemarkLine(fields::X25Line::Pass);
  const fields::PosLine &hunt = fields::X25RemarkLine(fields::X25Line::Hunt);
  auto lines = file.Walk(kFamilyLineChars);
  for (std::string_view line; lines.Next(line);) {
    if (StartsWithNoCase(line, pass.mark)) {
      // An entry beyond the count is passed over with its hunt lines.
      e = opened < limit ? &entries[opened++] : nullptr;
      member = 0;
      if (e) ReadPassLine(*e, line);
    } else if (StartsWithNoCase(line, hunt.mark) && e) {
      if (member < PELLAM_MAX_HUNT)
        fields::ReadPositionalLine(hunt, &e->huntGroup[member], line);
      ++member;
    }
  }
}

/* ---- Older kind ------------------------------------------------------------- */

enum class Role : uint8_t { None, Fcu, Lcu, Xcu };

bool SameCu(std::string_view v, const char (&cu)[3], uint8_t cuport,
            uint8_t port) {
  return port == cuport && v == FieldView(cu);
}

/* Whether a port line belongs to the id, and in which role. */
Role PassLineRole(const std::vector<std::string_view> &w, uint8_t port,
                  const Cidinfo &id, bool &belongs) {
  belongs = false;
  for (size_t i = 3; i + 1 < w.size(); i += 2) {
    std::string_view k = w[i], v = w[i + 1];
    if (EqualsNoCase(k, "CID")) {
      if (!EqualsNoCase(v, FieldView(id.cid))) return Role::None;
      belongs = true;
    } else if (EqualsNoCase(k, "FCU") || EqualsNoCase(k, "LCU") ||
               EqualsNoCase(k, "XCU")) {
      if (SameCu(v, id.fcu, id.fcuportnum, port) ||
          SameCu(v, id.dbufcu, id.dbufcuportnum, port)) {
        belongs = true;
        return Role::Fcu;
      }
      if (SameCu(v, id.lcu, id.lcuportnum, port)) {
        belongs = true;
        return Role::Lcu;
      }
    } else if (EqualsNoCase(k, "SRA") && belongs) {
      return Role::Xcu;
    }
  }
  return Role::None;
}

/* The entry of the id among the counted ones, or the first free one. */
TX25PassEntry *EntryFor(TX25PassEntry *entries, unsigned limit,
                        std::string_view cid) {
  for (unsigned i = 0; i < limit; ++i) {
    TX25PassEntry &e = entries[i];
    if (!e.cid[0]) {
      memset(&e, 0, sizeof e);
      CopyText(e.cid, cid);
      return &e;
    }
    if (EqualsNoCase(FieldView(e.cid), cid)) return &e;
  }
  return nullptr;
}

uint8_t RoleBit(Role role) {
  switch (role) {
    case Role::Fcu:
      return fields::kX25Fcu;
    case Role::Lcu:
      return fields::kX25Lcu;
    case Role::Xcu:
      return fields::kX25Xcu;
    case Role::None:
      break;
  }
  return 0;
}

void StorePassPairs(TX25PassEntry &e, Role role,
                    const std::vector<std::string_view> &w, uint8_t port) {
  char protocol[8], portname[kPortNameSize];
  getRawPortProtocol(port, protocol);
  getRawPortPortname(port, portname);
  const auto &index = fields::X25OlderIndex(RoleBit(role));
  for (size_t i = 1; i + 1 < w.size(); i += 2) {
    int slot;
    const fields::X25OlderRow *row = index.Find(w[i], slot);
    if (!row) continue;
    std::string_view raw = w[i + 1];
    Cstr v(raw.substr(0, raw.find(':')));  // values end at a colon too
    fields::ApplyX25Older(*row,
                          fields::X25Value{&e, v.buf, protocol, portname});
  }
}

/* The port lines of the file, read once, with an index from what can tie
 * a line to an id (a CID value, any case; a CU value on its port) to the
 * lines that hold it, in file order. */
class PortLineIndex {
 public:
  explicit PortLineIndex(const UnitFile &file) {
    ForEachPortLine(
        file, [&](const std::vector<std::string_view> &w, uint8_t port) {
          size_t at = lines_.size();
          lines_.push_back(Line{w, port});
          for (size_t i = 3; i + 1 < w.size(); i += 2) {
            std::string_view k = w[i], v = w[i + 1];
            if (EqualsNoCase(k, "CID")) {
              add(byCid_, LowerAscii(v), at);
            } else if (EqualsNoCase(k, "FCU") || EqualsNoCase(k, "LCU") ||
                       EqualsNoCase(k, "XCU")) {
              add(byCu_, cuKey(port, v), at);
            }
          }
        });
  }

  /* The lines that may belong to the id, in file order, each once. */
  std::vector<size_t> CandidatesOf(const Cidinfo &id) const {
    std::vector<size_t> out;
    append(out, byCid_, LowerAscii(FieldView(id.cid)));
    if (id.fcu[0]) append(out, byCu_, cuKey(id.fcuportnum, FieldView(id.fcu)));
    if (id.dbufcu[0])
      append(out, byCu_, cuKey(id.dbufcuportnum, FieldView(id.dbufcu)));
    if (id.lcu[0]) append(out, byCu_, cuKey(id.lcuportnum, FieldView(id.lcu)));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  struct Line {
    std::vector<std::string_view> words;
    uint8_t port;
  };
  const Line &At(size_t i) const { return lines_[i]; }

 private:
  using Index = std::unordered_map<std::string, std::vector<size_t>>;

  static std::string cuKey(uint8_t port, std::string_view cu) {
    std::string key(1, static_cast<char>(port));
    key.append(cu);  // CU values compare exactly
    return key;
  }
  static void add(Index &index, std::string key, size_t line) {
    std::vector<size_t> &v = index[std::move(key)];
    if (v.empty() || v.back() != line) v.push_back(line);
  }
  static void append(std::vector<size_t> &out, const Index &index,
                     const std::string &key) {
    auto it = index.find(key);
    if (it != index.end())
      out.insert(out.end(), it->second.begin(), it->second.end());
  }

  std::vector<Line> lines_;
  Index byCid_, byCu_;
};

void GetX25PassCon(UnitFile &file, TX25PassEntry *entries, unsigned limit) {
  CidList ids{UnitText(file)};
  PortLineIndex index(file);
  for (const Cidinfo *id = ids.Head(); id; id = id->link) {
    // The ids are distinct: once every entry is taken no later id gets one.
    if (limit == 0 || entries[limit - 1].cid[0]) break;
    if (id->cidtype != kCidX25Pass) continue;
    Role last = Role::
        Fcu;  // a line that names the id but no CU takes the previous line's role
    for (size_t at : index.CandidatesOf(*id)) {
      const PortLineIndex::Line &line = index.At(at);
      bool belongs;
      Role role = PassLineRole(line.words, line.port, *id, belongs);
      if (!belongs) continue;
      if (role == Role::None) role = last;
      last = role;
      if (TX25PassEntry *e = EntryFor(entries, limit, FieldView(id->cid)))
        StorePassPairs(*e, role, line.words, line.port);
    }
  }
}

constexpr FamilyReader<TX25PassEntry> kPass = {
    "REM X25PMAP", 1, GetX25PassCfg, GetX25PassCon, PELLAM_MAX_X25PASS};

}  // namespace

/* ---- Exports ------------------------------------------------------------- */

PELLAM_API uint8_t GETX25PASSCOUNT(char *nameptr) {
  return FamilyCountCall(nameptr, kPass);
}

PELLAM_API int GETX25PASS(char *nameptr, TX25PassEntry *xptr) {
  return FamilyGetCall(nameptr, xptr, kPass);
}
