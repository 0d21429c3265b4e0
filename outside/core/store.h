/*
 * This header defines the connection of the outside libraries to the
 * product store: one SQLite database file, "TARNMAN.DB", in the central
 * database directory, shared by NOSTRAL (configuration entries), MORVELL
 * (host destinations) and FENNORL (notices). Each library opens its own
 * connection; a busy timeout lets several processes share the file. Every
 * statement binds its values; no SQL text is ever built from data.
 * Internal to the outside libraries.
 */
#ifndef OUTSIDE_CORE_STORE_H
#define OUTSIDE_CORE_STORE_H

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace outside {

constexpr const char *kStoreFileName = "TARNMAN.DB";
/* How long a statement waits for another process's lock. */
constexpr int kBusyTimeoutMs = 5000;

/* The open connection for the current central database directory, opened
 * (and schemaSql run on it) on first use or when the directory changed;
 * nullptr when the file cannot be opened. *hostPath, when given, receives
 * the file's host path. */
sqlite3 *StoreDb(const char *schemaSql, std::string *hostPath = nullptr);

/* Runs SQL without results (BEGIN, COMMIT, ...). True on success. */
bool StoreExec(sqlite3 *db, const char *sql);

/* Copies text into a fixed-width field: cut to size-1, zero-filled. */
void CopyField(char *field, std::size_t size, const std::string &text);

/* A field's text: at most size characters, stopping at the terminator. */
std::string FieldText(const char *field, std::size_t size);

/* Asks Stmt for a statement of the connection's cache. */
enum class Cached { kYes };

/* One prepared statement. Made with Cached::kYes it is lent from the
 * connection's cache (compiled on the first use of its SQL text, kept while
 * the connection stays open) and goes back reset with its bindings cleared;
 * otherwise it is finalized with the object. A cached statement's SQL text
 * is looked up by its address, so it should be a literal or a text built
 * once; another text at the same address is compiled anew. */
class Stmt {
 public:
  Stmt(sqlite3 *db, const char *sql);
  Stmt(sqlite3 *db, const char *sql, Cached);
  ~Stmt();
  Stmt(const Stmt &) = delete;
  Stmt &operator=(const Stmt &) = delete;

  bool ok() const { return stmt_ != nullptr; }
  /* Parameters are numbered from 1, as SQLite counts them. */
  bool BindInt(int index, std::int64_t value);
  bool BindText(int index, const std::string &value);
  /* SQLITE_ROW, SQLITE_DONE or an error code. */
  int Step();
  bool Reset();
  std::int64_t ColInt(int column) const;
  std::string ColText(int column) const;

 private:
  sqlite3_stmt *stmt_ = nullptr;
  const char *cachedSql_ = nullptr;  // the cache's key when lent
  std::uint64_t generation_ = 0;     // the connection it was lent from
};

}  // namespace outside

#endif /* OUTSIDE_CORE_STORE_H */
