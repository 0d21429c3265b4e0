/*
 * This file contains MORVELL, the host destination list store. The list
 * lives in table Destinations of the product store, one row per
 * destination in list order (Position 0, 1, ...), one column per field.
 *
 * Each process works on its own copy of the list:
 *
 *   (not loaded) --first call--> loaded --DESTADDENTRY, DESTDELETEALLENTRIES--> changed
 *   changed --DESTSAVEENTRIES--> loaded (the store now holds the working list)
 *
 * The copy belongs to the store file it was read from; when the central
 * database directory changes, the next call reads the new store. When the
 * store cannot be read (or holds more than the list can), the copy is
 * marked unread and a save is refused unless DESTDELETEALLENTRIES replaced
 * the whole list, so a failed read never lets a save wipe the stored
 * destinations.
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

struct WorkingList {
  std::mutex lock;
  std::string storePath;  // the store the list was read from
  bool known = false;     // the list reflects the store, or replaces it whole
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

/* Reads the stored list into w. False when the store cannot be read, or
 * holds more than the list can (w then has the first ones): saving such a
 * list would drop the rest. */
bool Load(sqlite3 *db, WorkingList &w) {
  outside::Stmt st(db,
                   "SELECT DestinationName, LANType, MACAddress, SAP FROM "
                   "Destinations ORDER BY Position;");
  if (!st.ok()) return false;
  std::vector<THostDestRec> dests;
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW && dests.size() < MORVELL_MAX_DESTS)
    dests.push_back(RecordFrom(st));
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
  w.dests = std::move(dests);
  return rc == SQLITE_DONE;
}

/* The working list, read from the current store when not yet read from
 * it. A list that could not be read is read again on a later call, as long
 * as nothing was added to it meanwhile. Call with w.lock held. */
WorkingList &Current(sqlite3 **dbOut = nullptr) {
  WorkingList &w = working();
  std::string path;
  sqlite3 *db = outside::StoreDb(kSchema, &path);
  if (dbOut) *dbOut = db;
  if (path != w.storePath) {
    w.storePath = path;
    w.dests.clear();
    w.known = false;
  }
  if (!w.known && db && w.dests.empty()) w.known = Load(db, w);
  return w;
}

bool Save(sqlite3 *db, const std::vector<THostDestRec> &dests) {
  if (!outside::StoreExec(db, "BEGIN IMMEDIATE;")) return false;
  bool ok = outside::StoreExec(db, "DELETE FROM Destinations;");
  outside::Stmt st(db,
                   "INSERT INTO Destinations (Position, DestinationName, "
                   "LANType, MACAddress, SAP) "
                   "VALUES (?1, ?2, ?3, ?4, ?5);");
  for (std::size_t i = 0; ok && i < dests.size(); ++i) {
    const THostDestRec &r = dests[i];
    ok =
        st.Reset() && st.BindInt(1, static_cast<std::int64_t>(i)) &&
        st.BindText(2, outside::FieldText(r.DestinationName,
                                          sizeof r.DestinationName)) &&
        st.BindInt(3, r.LANType) &&
        st.BindText(4, outside::FieldText(r.MACAddress, sizeof r.MACAddress)) &&
        st.BindInt(5, r.SAP) && st.Step() == SQLITE_DONE;
  }
  if (ok && outside::StoreExec(db, "COMMIT;")) return true;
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
    return static_cast<uint8_t>(Current().dests.size());
  });
}

int DESTENUMENTRIES(int16_t *cursor, THostDestRec *rec) {
  return outside::Guarded(0, [&] {
    if (!cursor || !rec || *cursor < 0) return 0;
    std::lock_guard<std::mutex> g(working().lock);
    WorkingList &w = Current();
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
    WorkingList &w = Current();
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
    WorkingList &w = Current();
    if (w.dests.size() >= MORVELL_MAX_DESTS) return 0;
    w.dests.push_back(Terminated(rec));
    return 1;
  });
}

int DESTDELETEALLENTRIES(void) {
  return outside::Guarded(0, [] {
    std::lock_guard<std::mutex> g(working().lock);
    WorkingList &w = Current();
    w.dests.clear();
    w.known = true;  // the list now replaces the stored one whole
    return 1;
  });
}

int DESTSAVEENTRIES(void) {
  return outside::Guarded(0, [] {
    std::lock_guard<std::mutex> g(working().lock);
    sqlite3 *db = nullptr;
    WorkingList &w = Current(&db);
    if (!db || !w.known) return 0;
    return Save(db, w.dests) ? 1 : 0;
  });
}

}  // extern "C"
