/*
 * This header defines the fixture shared by the outside-library tests: a
 * fresh product root in $KOLVMAN_HOME for each test (set before the first
 * call into a library, removed afterwards), with helpers for the product's
 * settings file, host files and direct access to the product store.
 *
 * The libraries key their cached directories and store connection on
 * $KOLVMAN_HOME and on KOLVMAN.INI, so switching roots between tests needs
 * no reset.
 */
#ifndef TESTS_OUTSIDE_PRODUCTHOME_H
#define TESTS_OUTSIDE_PRODUCTHOME_H

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "win/dospath.h"
#include "win/profile.h"

class ProductHome : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kolvoutside.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    setenv("KOLVMAN_HOME", root.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  /* Sets a key of KOLVMAN.INI in the Windows directory. */
  static void SetSetting(const char *section, const char *key,
                         const char *value) {
    ASSERT_TRUE(WritePrivateProfileString(section, key, value, "KOLVMAN.INI"));
  }

  static std::string Host(const std::string &dosPath) {
    char host[4096] = "";
    EXPECT_NE(DosToHostPath(dosPath.c_str(), host, sizeof host), 0u) << dosPath;
    return host;
  }
  static void WriteHost(const std::string &path, const std::string &data) {
    std::filesystem::create_directories(
        std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
  }
  static bool IsHostDir(const std::string &path) {
    return std::filesystem::is_directory(path);
  }

  std::string root;
};

/* A connection of the test's own to the product store file. */
class StoreFile {
 public:
  explicit StoreFile(const std::string &hostPath) {
    if (sqlite3_open(hostPath.c_str(), &db_) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << hostPath;
      sqlite3_close(db_);
      db_ = nullptr;
    } else {
      sqlite3_busy_timeout(db_, 5000);
    }
  }
  ~StoreFile() { sqlite3_close(db_); }
  StoreFile(const StoreFile &) = delete;
  StoreFile &operator=(const StoreFile &) = delete;

  /* Runs SQL written by the test itself; fails the test on error. */
  void Exec(const std::string &sql) {
    char *err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
      ADD_FAILURE() << sql << ": " << (err ? err : "?");
    sqlite3_free(err);
  }
  /* The first column of the first row as text ("" when there is none). */
  std::string Text(const std::string &sql) {
    sqlite3_stmt *st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
      out = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    else if (!st)
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    return out;
  }
  long long Int(const std::string &sql) {
    std::string t = Text(sql);
    return t.empty() ? 0 : std::stoll(t);
  }

 private:
  sqlite3 *db_ = nullptr;
};

#endif /* TESTS_OUTSIDE_PRODUCTHOME_H */
