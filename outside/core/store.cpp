/*
 * This file contains the product store's connection handling: locating
 * the database file from the current product directories, opening it with
 * a busy timeout, running the calling library's schema, the statement
 * wrapper the libraries use, and the connection's cache of prepared
 * statements (a lookup runs many times; compiling its SQL each time cost
 * more than running it). Every statement runs in its own transaction
 * unless the caller opened one, so a cached statement still reads what
 * other processes committed since its last use.
 */
#include "store.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "proddirs.h"
#include "win/dospath.h"

namespace outside {
namespace {

/* A prepared statement of the cache, by the address of its SQL text. */
struct CacheEntry {
  const char *sql;
  sqlite3_stmt *stmt;
  bool lent;
};

struct Connection {
  std::mutex lock;
  sqlite3 *db = nullptr;
  std::uint64_t generation = 0;  // counts the opens; tells a lent
                                 // statement whether its db is still open
  std::string hostPath;
  std::string openedFor;  // product root and central directory of db
  std::vector<CacheEntry> cache;

  ~Connection() { Close(); }
  void Close() {
    // Lent statements are finalized when they come back (their generation
    // is gone); sqlite3_close_v2 waits for them.
    for (const CacheEntry &e : cache)
      if (!e.lent) sqlite3_finalize(e.stmt);
    cache.clear();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    hostPath.clear();
    openedFor.clear();
  }
};

Connection &connection() {
  static Connection c;
  return c;
}

/* Host path of the store file; creates the central database directory. */
std::string StoreHostPath(const ProductDirs &dirs) {
  if (!EnsureDosDir(dirs.centralDb)) return {};
  std::string dos = dirs.centralDb + kStoreFileName;
  char host[4096] = "";
  if (DosToHostPath(dos.c_str(), host, sizeof host) == 0) return {};
  return host;
}

}  // namespace

sqlite3 *StoreDb(const char *schemaSql, std::string *hostPath) {
  Connection &c = connection();
  std::lock_guard<std::mutex> g(c.lock);
  ProductDirs dirs = CurrentDirs();
  std::string key = dirs.home + '\n' + dirs.centralDb;
  if (c.db && c.openedFor == key) {  // the common case: nothing moved
    if (hostPath) *hostPath = c.hostPath;
    return c.db;
  }
  std::string path = StoreHostPath(dirs);
  if (path.empty()) return nullptr;
  if (c.db && c.hostPath == path) {
    if (hostPath) *hostPath = path;
    return c.db;
  }
  c.Close();
  sqlite3 *db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (schemaSql && !StoreExec(db, schemaSql)) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  c.db = db;
  ++c.generation;
  c.hostPath = path;
  c.openedFor = key;
  if (hostPath) *hostPath = path;
  return db;
}

bool StoreExec(sqlite3 *db, const char *sql) {
  return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void CopyField(char *field, std::size_t size, const std::string &text) {
  if (!field || size == 0) return;
  std::memset(field, 0, size);
  std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
}

std::string FieldText(const char *field, std::size_t size) {
  if (!field) return {};
  return std::string(field, strnlen(field, size));
}

Stmt::Stmt(sqlite3 *db, const char *sql) {
  if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

Stmt::Stmt(sqlite3 *db, const char *sql, Cached) {
  if (!db || !sql) return;
  Connection &c = connection();
  std::lock_guard<std::mutex> g(c.lock);
  if (db != c.db) {  // not the cache's connection: a statement of its own
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
    return;
  }
  CacheEntry *slot = nullptr;
  for (CacheEntry &e : c.cache)
    if (e.sql == sql) slot = &e;
  if (slot && slot->lent) {
    // In use by another thread: this use gets a statement of its own.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
    return;
  }
  if (slot && std::strcmp(sqlite3_sql(slot->stmt), sql) != 0) {
    sqlite3_finalize(slot->stmt);  // another text now lies at that address
    slot->stmt = nullptr;
  }
  if (!slot || !slot->stmt) {
    sqlite3_stmt *made = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &made, nullptr) != SQLITE_OK) {
      sqlite3_finalize(made);
      if (slot) {  // drop the emptied entry
        *slot = c.cache.back();
        c.cache.pop_back();
      }
      return;
    }
    if (!slot) {
      c.cache.push_back({sql, made, false});
      slot = &c.cache.back();
    }
    slot->stmt = made;
  }
  slot->lent = true;
  stmt_ = slot->stmt;
  cachedSql_ = sql;
  generation_ = c.generation;
}

Stmt::~Stmt() {
  if (!cachedSql_) {
    sqlite3_finalize(stmt_);
    return;
  }
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  Connection &c = connection();
  std::lock_guard<std::mutex> g(c.lock);
  if (generation_ == c.generation)
    for (CacheEntry &e : c.cache)
      if (e.stmt == stmt_ && e.lent) {
        e.lent = false;
        return;
      }
  sqlite3_finalize(stmt_);  // its connection was closed meanwhile
}

bool Stmt::BindInt(int index, std::int64_t value) {
  return stmt_ && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
}

bool Stmt::BindText(int index, const std::string &value) {
  return stmt_ && sqlite3_bind_text(stmt_, index, value.data(),
                                    static_cast<int>(value.size()),
                                    SQLITE_TRANSIENT) == SQLITE_OK;
}

int Stmt::Step() {
  return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

bool Stmt::Reset() {
  return stmt_ && sqlite3_reset(stmt_) == SQLITE_OK &&
         sqlite3_clear_bindings(stmt_) == SQLITE_OK;
}

std::int64_t Stmt::ColInt(int column) const {
  return stmt_ ? sqlite3_column_int64(stmt_, column) : 0;
}

std::string Stmt::ColText(int column) const {
  if (!stmt_) return {};
  const unsigned char *t = sqlite3_column_text(stmt_, column);
  int n = sqlite3_column_bytes(stmt_, column);
  return t ? std::string(reinterpret_cast<const char *>(t),
                         static_cast<std::size_t>(n))
           : std::string();
}

}  // namespace outside
