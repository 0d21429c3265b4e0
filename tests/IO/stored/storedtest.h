/*
 * This header defines what the tests of the stored-file services share: a
 * test base with a fresh product root and nothing staged, units saved by
 * our own writer into the central database directory, hand-composed unit
 * files with a valid checksum line, the settings of KOLVMAN.INI, and
 * queries of the product store.
 */
#ifndef TESTS_IO_STORED_STOREDTEST_H
#define TESTS_IO_STORED_STOREDTEST_H

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "IO/iotest.h"
#include "PELLAML.h"
#include "QVUTILL.h"
#include "unix/syscalls.h"
#include "win/dosfile.h"
#include "win/dospath.h"
#include "win/profile.h"

namespace storedtest {

/* The central database directory, which is the entries directory too. */
inline char kWorkDir[] = "C:\\TARNMAN\\WORK\\";
inline char kPath[] = "C:\\TARNMAN\\WORK\\UNIT1.CFG";
inline char kSysPath[] = "C:\\TARNMAN\\WORK\\UNIT1.sys";
inline char kCheckPath[] = "C:\\TARNMAN\\WORK\\UNIT1.chk";
inline char kCheckSysPath[] = "C:\\TARNMAN\\WORK\\chk_.sys";
inline char kTempSysPath[] = "C:\\TARNMAN\\WORK\\temp_.sys";

template <size_t N>
void Set(char (&field)[N], const char *text) {
  memset(field, 0, N);
  snprintf(field, N, "%s", text);
}

/* A unit of that product type and code version with an id, a patch id
 * and a few unit-wide values. */
inline tunit SampleUnit(int16_t producttype, const char *codeversion) {
  tunit u;
  memset(&u, 0, sizeof u);
  u.producttype = producttype;
  Set(u.codeversion, codeversion);
  Set(u.description, "Branch unit");
  Set(u.cid, "1A2B3C4D");
  Set(u.patchid, "P001");
  Set(u.ssp, "9600");
  u.spl = 15;
  Set(u.slo, "Room 12");
  Set(u.sna, "unit1");
  return u;
}

/* The file's lines without their CR LF ends. */
inline std::vector<std::string> CrLfLines(const std::string &bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "unterminated last line";
      lines.push_back(bytes.substr(at));
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

/* The checksum line of these lines as the reader checks it. */
inline std::string ChecksumLine(const std::vector<std::string> &lines) {
  uint32_t sum = 0;
  for (const std::string &l : lines) {
    for (char c : l) sum += static_cast<uint32_t>(static_cast<signed char>(c));
    sum += 13;
  }
  char buf[32];
  snprintf(buf, sizeof buf, "REM CheckSum: %lx",
           static_cast<unsigned long>(sum));
  return buf;
}

/* The file's bytes for these lines: CR LF ends, checksum line last. */
inline std::string UnitBytes(const std::vector<std::string> &lines) {
  std::string bytes;
  for (const std::string &l : lines) bytes += l + "\r\n";
  return bytes + ChecksumLine(lines) + "\r\n";
}

/* Each test starts and ends with nothing staged, in a product root of
 * its own, with the system calls as they are. */
class StoredTest : public iotest::ProductHomeTest {
 protected:
  void SetUp() override {
    iotest::ProductHomeTest::SetUp();
    DELBUFS();
    ASSERT_EQ(DosMakeDirs(kWorkDir), 1);
  }
  void TearDown() override {
    KolvSyscallsReset();
    DELBUFS();
    iotest::ProductHomeTest::TearDown();
  }

  /* Stages the unit under path and saves it; the result of SAVEUNIT. */
  static int StageAndSave(tunit u, char *path = kPath) {
    EXPECT_EQ(PUTUNIT(path, &u), 1);
    return SAVEUNIT(path);
  }

  /* Installs a code version of the product type (its image.ini). */
  static void Install(int16_t producttype, const char *version) {
    char release[128] = "";
    ASSERT_GT(GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(producttype), release),
              0);
    std::string dir = std::string(release) + version + "\\";
    ASSERT_EQ(DosMakeDirs(dir.c_str()), 1);
    std::ofstream(Host((dir + "image.ini").c_str()))
        << "[Release]\r\nStepLevel=0\r\n";
  }

  /* Sets a key of KOLVMAN.INI in the Windows directory. */
  static void SetSetting(const char *section, const char *key,
                         const char *value) {
    ASSERT_TRUE(WritePrivateProfileString(section, key, value, "KOLVMAN.INI"));
  }

  /* The first column of the first row of a query of the product store
   * ("" when there is none). */
  static std::string StoreText(const std::string &sql) {
    sqlite3 *db = nullptr;
    std::string out;
    if (sqlite3_open(Host("C:\\TARNMAN\\WORK\\TARNMAN.DB").c_str(), &db) ==
        SQLITE_OK) {
      sqlite3_stmt *st = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
  }
  /* "unit/id" of each NMUNITCFGSAVED notice, in order, joined by ",". */
  static std::string Notices() {
    return StoreText(
        "SELECT group_concat(UnitName || '/' || ConfigId, ',') FROM (SELECT "
        "UnitName, ConfigId FROM Notices WHERE Call = 'NMUNITCFGSAVED' ORDER "
        "BY Id)");
  }
};

}  // namespace storedtest

#endif /* TESTS_IO_STORED_STOREDTEST_H */
