/*
 * This file contains MORVELL, the host destination list store. The list
 * lives in table Destinations of the product store, one row per
 * destination in list order (Position 0, 1, ...), one column per field.
 * Several programs share the store (the editor, and the unit library in
 * any program that adds generated destinations); each process works on a
 * copy of the list:
 *
 *   clean --DESTADDENTRY--> added --DESTADDENTRY--> added
 *   clean, added --DESTDELETEALLENTRIES--> replaced --DESTADDENTRY--> replaced
 *   added --DESTSAVEENTRIES--> clean  (the additions appended to the store
 *                                      as it stands, in one transaction)
 *   replaced --DESTSAVEENTRIES--> clean  (the stored list replaced whole)
 *
 * While clean, a read (DESTCOUNT, DESTGETENTRY, an enumeration from cursor
 * 0) takes up what another process saved since the copy was read; the
 * store's data_version tells when. With unsaved changes the copy stays as
 * it is, so an enumeration or an edit never sees the list move under it.
 *
 * The copy belongs to the store file it was read from; when the central
 * database directory changes, the next call reads the new store. When the
 * store cannot be read, or holds more than the list can, the copy is
 * marked partial: a clean save is refused, an append only goes in while
 * the stored list has room, and only DESTDELETEALLENTRIES lets a save
 * replace the whole list, so stored destinations are never wiped by
 * mistake.
 *
 * DESTGETENTRY matches the name exactly first, then ignoring case; the
 * first match in list order wins.
 */
#include <strings.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "../core/guard.h"
#include "../core/store.h"
#include "MORVELL.h"

namespace {

constexpr const char *kSchema =
    "CREATE TABLE IF NOT EXISTS Destinations ("
    " Position INTEGER PRIMARY KEY,"
    " DestinationName TEXT NOT NULL DEFAULT '',"
    " LANType INTEGER NOT NULL DEFAULT 0,"
    " MACAddress TEXT NOT NULL DEFAULT '',"
    " SAP INTEGER NOT NULL DEFAULT 0);";

enum class Changes { kNone, kAdded, kReplaced };

struct WorkingList {
  std::mutex lock;
  std::string storePath;           // the store the list was read from
  sqlite3 *db = nullptr;           // the connection storeVersion belongs to
  bool tried = false;              // a read of this store was attempted
  bool whole = false;              // the copy holds the whole stored list
  std::int64_t storeVersion = -1;  // data_version when the copy was read
  Changes changes = Changes::kNone;
  std::size_t added = 0;  // kAdded: the unsaved records at the copy's end
  std::vector<THostDestRec> dests;
};

WorkingList &working() {
  static WorkingList w;
  return w;
}

THostDestRec RecordFrom(const outside::Stmt &st) {
  THostDestRec r;
  std::memset(&r, 0, sizeof r);
  outside::CopyField(r.DestinationName, sizeof r.DestinationName,
                     st.ColText(0));
  r.LANType = static_cast<uint8_t>(st.ColInt(1));
  outside::CopyField(r.MACAddress, sizeof r.MACAddress, st.ColText(2));
  r.SAP = static_cast<uint8_t>(st.ColInt(3));
  return r;
}

/* The connection's data_version: it changes whenever another connection
 * (of this process or another) commits to the store. -1 on failure. */
std::int64_t StoreVersion(sqlite3 *db) {
  outside::Stmt st(db, "PRAGMA data_version;", outside::Cached::kYes);
  return st.ok() && st.Step() == SQLITE_ROW ? st.ColInt(0) : -1;
}

/* The stored list as one read found it. whole is false when the store
 * cannot be read, or holds more than the list can (dests then has the
 * first ones): saving such a list would drop the rest. */
struct Snapshot {
  std::vector<THostDestRec> dests;
  bool whole = false;
  std::int64_t version = -1;  // data_version before the rows were read
};

Snapshot ReadStore(sqlite3 *db) {
  Snapshot snap;
  // Taken before the rows, so a commit in between is noticed next time.
  snap.version = StoreVersion(db);
  outside::Stmt st(db,
                   "SELECT DestinationName, LANType, MACAddress, SAP FROM "
                   "Destinations ORDER BY Position;",
                   outside::Cached::kYes);
  if (!st.ok()) return snap;
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW &&
         snap.dests.size() < MORVELL_MAX_DESTS)
    snap.dests.push_back(RecordFrom(st));
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    snap.dests.clear();
    return snap;
  }
  snap.whole = rc == SQLITE_DONE && snap.version >= 0;
  return snap;
}

/* Makes snap the copy, with no changes of its own. */
void Take(WorkingList &w, Snapshot snap) {
  w.tried = true;
  w.changes = Changes::kNone;
  w.added = 0;
  w.whole = snap.whole;
  w.storeVersion = snap.version;
  w.dests = std::move(snap.dests);
}

enum class Use { kKeep, kFresh };

/* The working list of the current store. kFresh (a read from the start)
 * takes up another process's saved changes when the copy holds none of its
 * own. Call with w.lock held. */
WorkingList &Current(Use use, sqlite3 **dbOut = nullptr) {
  WorkingList &w = working();
  std::string path;
  sqlite3 *db = outside::StoreDb(kSchema, &path);
  if (dbOut) *dbOut = db;
  if (path != w.storePath || db != w.db) {
    w.storePath = path;
    w.db = db;
    w.dests.clear();
    w.tried = false;
    w.whole = false;
    w.changes = Changes::kNone;
    w.added = 0;
  }
  if (!db || w.changes != Changes::kNone) return w;
  bool stale = !w.tried || (use == Use::kFresh &&
                            (!w.whole || StoreVersion(db) != w.storeVersion));
  if (stale) Take(w, ReadStore(db));
  return w;
}

/* Binds one record to the insert statement and runs it. */
bool InsertRow(outside::Stmt &st, std::int64_t position,
               const THostDestRec &r) {
  return st.Reset() && st.BindInt(1, position) &&
         st.BindText(2, outside::FieldText(r.DestinationName,
                                           sizeof r.DestinationName)) &&
         st.BindInt(3, r.LANType) &&
         st.BindText(4,
                     outside::FieldText(r.MACAddress, sizeof r.MACAddress)) &&
         st.BindInt(5, r.SAP) && st.Step() == SQLITE_DONE;
}

constexpr const char *kInsert =
    "INSERT INTO Destinations (Position, DestinationName, LANType, "
    "MACAddress, SAP) VALUES (?1, ?2, ?3, ?4, ?5);";

/* Replaces the stored list with w's copy. Runs inside the save's
 * transaction. */
bool WriteWhole(sqlite3 *db, const WorkingList &w) {
  if (!outside::StoreExec(db, "DELETE FROM Destinations;")) return false;
  outside::Stmt st(db, kInsert);
  for (std::size_t i = 0; i < w.dests.size(); ++i)
    if (!InsertRow(st, static_cast<std::int64_t>(i), w.dests[i])) return false;
  return true;
}

/* Appends w's unsaved additions after the stored list as it stands, when
 * it has room for them. Runs inside the save's transaction. */
bool AppendAdded(sqlite3 *db, const WorkingList &w) {
  outside::Stmt q(db,
                  "SELECT COUNT(*), COALESCE(MAX(Position), -1) FROM "
                  "Destinations;");
  if (!q.ok() || q.Step() != SQLITE_ROW) return false;
  std::int64_t stored = q.ColInt(0), next = q.ColInt(1) + 1;
  if (stored + static_cast<std::int64_t>(w.added) > MORVELL_MAX_DESTS)
    return false;
  outside::Stmt st(db, kInsert);
  for (std::size_t i = w.dests.size() - w.added; i < w.dests.size(); ++i)
    if (!InsertRow(st, next++, w.dests[i])) return false;
  return true;
}

/* Makes w's changes permanent in one transaction; the copy then equals
 * the store. On failure the store and the copy stay as they were. */
bool Save(sqlite3 *db, WorkingList &w) {
  if (!outside::StoreExec(db, "BEGIN IMMEDIATE;")) return false;
  Snapshot after;
  bool ok;
  if (w.changes == Changes::kReplaced) {
    ok = WriteWhole(db, w);
    after.dests = w.dests;
    after.whole = true;
  } else {
    ok = AppendAdded(db, w);
    if (ok) after = ReadStore(db);  // the store as it now stands
    ok = ok && after.whole;
  }
  // Read under the write lock: nobody else can commit before ours.
  after.version = ok ? StoreVersion(db) : -1;
  if (ok && after.version >= 0 && outside::StoreExec(db, "COMMIT;")) {
    Take(w, std::move(after));
    return true;
  }
  outside::StoreExec(db, "ROLLBACK;");
  return false;
}

/* A record as kept: both texts terminated within their fields. */
THostDestRec Terminated(THostDestRec r) {
  r.DestinationName[sizeof r.DestinationName - 1] = '\0';
  r.MACAddress[sizeof r.MACAddress - 1] = '\0';
  return r;
}

}  // namespace

extern "C" {

uint8_t DESTCOUNT(void) {
  return outside::Guarded<uint8_t>(0, []() -> uint8_t {
    std::lock_guard<std::mutex> g(working().lock);
    return static_cast<uint8_t>(Current(Use::kFresh).dests.size());
  });
}

int DESTENUMENTRIES(int16_t *cursor, THostDestRec *rec) {
  return outside::Guarded(0, [&] {
    if (!cursor || !rec || *cursor < 0) return 0;
    std::lock_guard<std::mutex> g(working().lock);
    WorkingList &w = Current(*cursor == 0 ? Use::kFresh : Use::kKeep);
    std::size_t i = static_cast<std::size_t>(*cursor);
    if (i >= w.dests.size()) return 0;
    *rec = w.dests[i];
    ++*cursor;
    return 1;
  });
}

int DESTGETENTRY(const char *name, THostDestRec *rec) {
  return outside::Guarded(0, [&] {
    if (!name || !rec) return 0;
    std::lock_guard<std::mutex> g(working().lock);
    WorkingList &w = Current(Use::kFresh);
    for (int ignoreCase = 0; ignoreCase < 2; ++ignoreCase)
      for (const THostDestRec &r : w.dests) {
        std::string n =
            outside::FieldText(r.DestinationName, sizeof r.DestinationName);
        if (ignoreCase ? strcasecmp(n.c_str(), name) == 0 : n == name) {
          *rec = r;
          return 1;
        }
      }
    return 0;
  });
}

int DESTADDENTRY(THostDestRec rec) {
  return outside::Guarded(0, [&] {
    std::lock_guard<std::mutex> g(working().lock);
    WorkingList &w = Current(Use::kKeep);
    if (w.dests.size() >= MORVELL_MAX_DESTS) return 0;
    w.dests.push_back(Terminated(rec));
    if (w.changes == Changes::kReplaced) return 1;
    w.changes = Changes::kAdded;
    ++w.added;
    return 1;
  });
}

int DESTDELETEALLENTRIES(void) {
  return outside::Guarded(0, [] {
    std::lock_guard<std::mutex> g(working().lock);
    WorkingList &w = Current(Use::kKeep);
    w.dests.clear();
    w.changes = Changes::kReplaced;  // the list now replaces the stored one
    w.added = 0;
    return 1;
  });
}

int DESTSAVEENTRIES(void) {
  return outside::Guarded(0, [] {
    std::lock_guard<std::mutex> g(working().lock);
    sqlite3 *db = nullptr;
    WorkingList &w = Current(Use::kKeep, &db);
    if (!db) return 0;
    // Nothing to write; a partial copy is no list to stand for the store.
    if (w.changes == Changes::kNone) return w.whole ? 1 : 0;
    return Save(db, w) ? 1 : 0;
  });
}

}  // extern "C"
