/*
 * This file contains NOSTRAL, the configuration database: one TCfgEntry per
 * node, kept in table ConfigEntries of the product store with one column
 * per record field (array fields one column per element: IMA0..IMA9,
 * DTEAddr0..DTEAddr11). Names are the key and compare ignoring case.
 * Key kind 0 finds a node by name; kind 1 by trunk type and network
 * address. The columns are described once, in kColumns, and the schema and
 * statements are built from that table. The statements stay prepared in
 * the store connection's cache; each call still reads the store as it
 * stands, so other processes' changes show at once.
 */
#include <cstring>
#include <string>
#include <vector>

#include "../core/guard.h"
#include "../core/proddirs.h"
#include "../core/store.h"
#include "NOSTRAL.h"

namespace {

enum class Kind { U8, I16, I32, Text };

struct ColumnSpec {
  const char *name;
  std::size_t offset;
  Kind kind;
  std::size_t size;  // bytes of one element
  int count;         // elements; columns are suffixed 0..count-1 when above 1
};

#define COL(field, kind)                                                      \
  {                                                                           \
#field, offsetof(TCfgEntry, field), Kind::kind, sizeof(TCfgEntry::field), \
        1                                                                     \
  }
#define TXT(field)                                                            \
  {                                                                           \
#field, offsetof(TCfgEntry, field), Kind::Text, sizeof(TCfgEntry::field), \
        1                                                                     \
  }
#define ARR(col, field)                                                       \
  {                                                                           \
    col, offsetof(TCfgEntry, field), Kind::Text, sizeof(TCfgEntry::field[0]), \
        static_cast<int>(sizeof(TCfgEntry::field) /                           \
                         sizeof(TCfgEntry::field[0]))                         \
  }

// Name first: it is the key. Then the record's order.
const ColumnSpec kColumns[] = {
    TXT(Name),
    COL(ProductType, I16),
    COL(ProdRelease, U8),
    TXT(NetAddr),
    COL(TrunkType, U8),
    COL(NetwProtocol, U8),
    COL(AllowAsDest, I16),
    COL(HasDestAddr, I16),
    TXT(BurnedInIMA),
    ARR("IMA", IMA),
    TXT(LANAddr),
    TXT(LANBIA),
    COL(LANType, U8),
    ARR("DTEAddr", DTEAddrs),
    TXT(Description),
    TXT(Location),
    TXT(Contact),
    TXT(ConfigId),
    TXT(CodeVer),
    TXT(PatchId),
    COL(Protocols, I32),
    COL(AnswerPUs, I16),
    COL(OriginatePUs, I16),
};
#undef COL
#undef TXT
#undef ARR

constexpr uint8_t kKeyByName = 0;
constexpr uint8_t kKeyByNetAddr = 1;

/* One column of the table: an element of a field. */
struct Column {
  std::string name;
  std::size_t offset;
  Kind kind;
  std::size_t size;
};

/* Key kind 1: the node of a trunk type and network address, the first by
 * name when several share them. */
constexpr const char *kWhereAddr =
    "WHERE TrunkType = ?1 AND NetAddr = ?2 COLLATE NOCASE "
    "ORDER BY Name LIMIT 1;";
constexpr const char *kNameByName =
    "SELECT Name FROM ConfigEntries WHERE Name = ?1;";

/* The columns, the schema and the statements, built once from kColumns. */
struct Sql {
  std::vector<Column> columns;
  std::string schema, selectList, upsert;
  std::string selectByName, selectByAddr, selectAll;

  Sql() {
    for (const ColumnSpec &s : kColumns)
      for (int i = 0; i < s.count; ++i)
        columns.push_back({s.count > 1 ? s.name + std::to_string(i) : s.name,
                           s.offset + i * s.size, s.kind, s.size});
    schema = "CREATE TABLE IF NOT EXISTS ConfigEntries (";
    std::string params, updates;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const Column &c = columns[i];
      const char *sep = i ? ", " : "";
      if (i == 0)
        schema += c.name + " TEXT NOT NULL PRIMARY KEY COLLATE NOCASE";
      else
        schema += sep + c.name +
                  (c.kind == Kind::Text ? " TEXT NOT NULL DEFAULT ''"
                                        : " INTEGER NOT NULL DEFAULT 0");
      selectList += sep + c.name;
      params += std::string(sep) + "?" + std::to_string(i + 1);
      if (i > 0)
        updates +=
            std::string(i > 1 ? ", " : "") + c.name + " = excluded." + c.name;
    }
    schema += ");";
    upsert = "INSERT INTO ConfigEntries (" + selectList + ") VALUES (" +
             params + ") ON CONFLICT(Name) DO UPDATE SET " + updates + ";";
    std::string select = "SELECT " + selectList + " FROM ConfigEntries ";
    selectByName = select + "WHERE Name = ?1;";
    selectByAddr = select + kWhereAddr;
    selectAll = select + "ORDER BY Name LIMIT ?1;";
  }
};

const Sql &sql() {
  static const Sql s;
  return s;
}

sqlite3 *Db() {
  return outside::StoreDb(sql().schema.c_str());
}

/* Fills entry from the current row of a statement selecting selectList. */
void FillEntry(const outside::Stmt &st, TCfgEntry *entry) {
  std::memset(entry, 0, sizeof *entry);
  char *base = reinterpret_cast<char *>(entry);
  const std::vector<Column> &cols = sql().columns;
  for (std::size_t i = 0; i < cols.size(); ++i) {
    const Column &c = cols[i];
    int col = static_cast<int>(i);
    switch (c.kind) {
      case Kind::U8: {
        uint8_t v = static_cast<uint8_t>(st.ColInt(col));
        std::memcpy(base + c.offset, &v, sizeof v);
        break;
      }
      case Kind::I16: {
        int16_t v = static_cast<int16_t>(st.ColInt(col));
        std::memcpy(base + c.offset, &v, sizeof v);
        break;
      }
      case Kind::I32: {
        int32_t v = static_cast<int32_t>(st.ColInt(col));
        std::memcpy(base + c.offset, &v, sizeof v);
        break;
      }
      case Kind::Text:
        outside::CopyField(base + c.offset, c.size, st.ColText(col));
        break;
    }
  }
}

/* Binds every column of entry, with name in place of its Name field. */
bool BindEntry(outside::Stmt &st, const TCfgEntry *entry,
               const std::string &name) {
  const char *base = reinterpret_cast<const char *>(entry);
  const std::vector<Column> &cols = sql().columns;
  bool ok = st.BindText(1, name);
  for (std::size_t i = 1; i < cols.size() && ok; ++i) {
    const Column &c = cols[i];
    int p = static_cast<int>(i + 1);
    switch (c.kind) {
      case Kind::U8: {
        uint8_t v;
        std::memcpy(&v, base + c.offset, sizeof v);
        ok = st.BindInt(p, v);
        break;
      }
      case Kind::I16: {
        int16_t v;
        std::memcpy(&v, base + c.offset, sizeof v);
        ok = st.BindInt(p, v);
        break;
      }
      case Kind::I32: {
        int32_t v;
        std::memcpy(&v, base + c.offset, sizeof v);
        ok = st.BindInt(p, v);
        break;
      }
      case Kind::Text:
        ok = st.BindText(p, outside::FieldText(base + c.offset, c.size));
        break;
    }
  }
  return ok;
}

/* The key's node name. Callers may copy names longer than Name's 9 bytes
 * into the union, so read up to the union's end. */
std::string KeyName(const TNostraKey *key) {
  return outside::FieldText(reinterpret_cast<const char *>(&key->u),
                            sizeof key->u);
}

std::string KeyAddress(const TNostraKey *key) {
  return outside::FieldText(key->u.NetAddr.Address,
                            sizeof key->u.NetAddr.Address);
}

/* Binds a key to a statement of its kind (kNameByName or the select by
 * name take kind 0, the ones with kWhereAddr kind 1). */
bool BindKey(outside::Stmt &st, const TNostraKey *key) {
  if (key->KeyType == kKeyByName) return st.BindText(1, KeyName(key));
  return st.BindInt(1, key->u.NetAddr.TrunkType) &&
         st.BindText(2, KeyAddress(key));
}

/* The stored name of the node a key designates, or "" when there is none. */
std::string FindName(sqlite3 *db, const TNostraKey *key) {
  static const std::string nameByAddr =
      std::string("SELECT Name FROM ConfigEntries ") + kWhereAddr;
  if (key->KeyType != kKeyByName && key->KeyType != kKeyByNetAddr) return {};
  outside::Stmt st(
      db, key->KeyType == kKeyByName ? kNameByName : nameByAddr.c_str(),
      outside::Cached::kYes);
  if (BindKey(st, key) && st.Step() == SQLITE_ROW) return st.ColText(0);
  return {};
}

}  // namespace

extern "C" {

void INITNOSTRA(void) {
  outside::Guarded(0, [] {
    Db();
    return 0;
  });
}

int GETENTRY(TNostraKey *key, TCfgEntry *entry) {
  return outside::Guarded(0, [&] {
    sqlite3 *db = key && entry ? Db() : nullptr;
    if (!db) return 0;
    if (key->KeyType != kKeyByName && key->KeyType != kKeyByNetAddr) return 0;
    // One statement finds the node and reads it.
    outside::Stmt st(db,
                     key->KeyType == kKeyByName ? sql().selectByName.c_str()
                                                : sql().selectByAddr.c_str(),
                     outside::Cached::kYes);
    if (!BindKey(st, key) || st.Step() != SQLITE_ROW) return 0;
    if (st.ColText(0).empty()) return 0;  // a row without a name is no node
    FillEntry(st, entry);
    return 1;
  });
}

int MODIFYENTRY(TNostraKey *key, TCfgEntry *entry) {
  return outside::Guarded(0, [&] {
    sqlite3 *db = key && entry ? Db() : nullptr;
    if (!db) return 0;
    std::string name;
    if (key->KeyType == kKeyByName) {
      name = KeyName(key);
      if (name.size() >= sizeof entry->Name)
        return 0;  // no entry can hold that name
    } else if (key->KeyType == kKeyByNetAddr) {
      name = FindName(db, key);
      if (name.empty())
        name = outside::FieldText(entry->Name, sizeof entry->Name);
    } else {
      return 0;
    }
    if (name.empty()) return 0;
    outside::Stmt st(db, sql().upsert.c_str(), outside::Cached::kYes);
    return BindEntry(st, entry, name) && st.Step() == SQLITE_DONE ? 1 : 0;
  });
}

int16_t GETNUMENTRIES(void) {
  return outside::Guarded<int16_t>(0, []() -> int16_t {
    outside::Stmt st(Db(), "SELECT COUNT(*) FROM ConfigEntries;",
                     outside::Cached::kYes);
    if (st.Step() != SQLITE_ROW) return 0;
    std::int64_t n = st.ColInt(0);
    return static_cast<int16_t>(n > INT16_MAX ? INT16_MAX : n);
  });
}

int DBGETENTRIES(int16_t count, TCfgEntry *entries) {
  return outside::Guarded(0, [&] {
    if (count <= 0 || !entries) return 0;
    std::memset(entries, 0,
                sizeof(TCfgEntry) * static_cast<std::size_t>(count));
    outside::Stmt st(Db(), sql().selectAll.c_str(), outside::Cached::kYes);
    if (!st.BindInt(1, count)) return 0;
    int filled = 0;
    while (filled < count && st.Step() == SQLITE_ROW)
      FillEntry(st, &entries[filled++]);
    return filled;
  });
}

int GETENTRIESDIR(char *buf, int size) {
  return outside::Guarded(0, [&] {
    if (!buf || size <= 0) return 0;
    return outside::HandOutDir(outside::CurrentDirs().centralDb, buf,
                               static_cast<std::size_t>(size));
  });
}

}  // extern "C"
