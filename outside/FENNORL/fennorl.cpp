/*
 * This file contains FENNORL, the network-manager utilities. There is no
 * network manager here: each call is recorded with its time (UTC) and the
 * calling process in table Notices of the product store, so that what the
 * product reported can be seen.
 */
#include <unistd.h>

#include <cstdint>
#include <string>

#include "../core/guard.h"
#include "../core/store.h"
#include "FENNORL.h"

namespace {

// Each exported call fills a Notice and hands it to Record, which inserts it as one row and turns
// the outcome into the call's own result, 1 or 0. The calls share one wide table, so a column that
// a call has no value for holds 0 or ''.
constexpr const char *kSchema =
    "CREATE TABLE IF NOT EXISTS Notices ("
    " Id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " Time TEXT NOT NULL,"
    " Pid INTEGER NOT NULL,"
    " Call TEXT NOT NULL,"
    " Window INTEGER NOT NULL DEFAULT 0,"
    " ClientKind INTEGER NOT NULL DEFAULT 0,"
    " Arg1 INTEGER NOT NULL DEFAULT 0,"
    " Arg2 INTEGER NOT NULL DEFAULT 0,"
    " UnitName TEXT NOT NULL DEFAULT '',"
    " ConfigId TEXT NOT NULL DEFAULT '');";

// The defaults match the column defaults, so a call sets only the fields it has. For example,
// NMCLIENTEND(2, 0, 0) leaves window 0 and both texts empty.
struct Notice {
  const char *call = "";
  std::int64_t window = 0;
  std::int64_t clientKind = 0;
  std::int64_t arg1 = 0;
  std::int64_t arg2 = 0;
  std::string unitName;
  std::string configId;
};

int Record(const Notice &n) {
  outside::Stmt st(outside::StoreDb(kSchema),
                   "INSERT INTO Notices (Time, Pid, Call, Window, ClientKind, "
                   "Arg1, Arg2, UnitName, ConfigId) "
                   "VALUES (strftime('%Y-%m-%d %H:%M:%f', 'now'), ?1, ?2, ?3, "
                   "?4, ?5, ?6, ?7, ?8);");
  // Parameter ?1 is the process id, because SQLite fills Time itself. The first bind that fails
  // ends the chain, and the insert is then not run.
  bool ok = st.BindInt(1, getpid()) && st.BindText(2, n.call) &&
            st.BindInt(3, n.window) && st.BindInt(4, n.clientKind) &&
            st.BindInt(5, n.arg1) && st.BindInt(6, n.arg2) &&
            st.BindText(7, n.unitName) && st.BindText(8, n.configId);
  return ok && st.Step() == SQLITE_DONE ? 1 : 0;
}

}  // namespace

extern "C" {

int NMUNITCFGSAVED(int zero, const char *unitName, const char *newCid) {
  return outside::Guarded(0, [&] {
    Notice n;
    n.call = "NMUNITCFGSAVED";
    n.arg1 = zero;
    // A std::string must not be built from a null pointer, so null is stored as '' and reads the
    // same as an empty name.
    n.unitName = unitName ? unitName : "";
    n.configId = newCid ? newCid : "";
    return Record(n);
  });
}

int NMCLIENTREGISTER(HWND window, int clientKind, int zero1, int zero2) {
  return outside::Guarded(0, [&] {
    Notice n;
    n.call = "NMCLIENTREGISTER";
    // The handle is kept only as a number, widened to 64 bits to fit BindInt.
    n.window =
        static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(window));
    n.clientKind = clientKind;
    n.arg1 = zero1;
    n.arg2 = zero2;
    return Record(n);
  });
}

int NMCLIENTEND(int clientKind, int zero1, int zero2) {
  return outside::Guarded(0, [&] {
    Notice n;
    n.call = "NMCLIENTEND";
    n.clientKind = clientKind;
    n.arg1 = zero1;
    n.arg2 = zero2;
    return Record(n);
  });
}

}  // extern "C"
