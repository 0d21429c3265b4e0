/*
 * This header defines the test base that gives each test a product root
 * of its own ($KOLVMAN_HOME, made by testhome.h and removed afterwards,
 * the system-call table reset) with the files a test composes in it: unit
 * files of CR LF lines, and host files read back whole.
 */
#ifndef TESTS_COMMON_PRODUCTHOME_H
#define TESTS_COMMON_PRODUCTHOME_H

#include <gtest/gtest.h>
#include <stdio.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>

#include "common/testhome.h"
#include "unix/syscalls.h"
#include "win/dospath.h"

namespace testcommon {

class ProductHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = testhome::MakeHome("pellaml_test_");
    ASSERT_FALSE(home_.empty());
  }
  void TearDown() override {
    KolvSyscallsReset();
    testhome::RemoveHome(home_);
  }

  /* Writes lines with CR LF ends under the product root; returns the
   * native path. */
  std::string WriteLines(const std::string &name,
                         const std::vector<std::string> &lines) {
    std::string path = home_ + "/" + name;
    FILE *f = fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (!f) return path;
    for (const std::string &l : lines) fprintf(f, "%s\r\n", l.c_str());
    fclose(f);
    return path;
  }

  /* The bytes of a host file; "" when it cannot be read. */
  static std::string ReadHost(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  /* DOS paths of the product root: the host path ("" when it maps to
   * none), whether the file exists, its bytes, and a file written whole. */
  static std::string Host(const char *dospath) {
    char host[1024];
    return DosToHostPath(dospath, host, sizeof host) ? host : "";
  }
  static bool Exists(const char *dospath) {
    return std::filesystem::exists(Host(dospath));
  }
  static std::string Bytes(const char *dospath) {
    return ReadHost(Host(dospath));
  }
  static void Store(const char *dospath, const std::string &bytes) {
    std::ofstream(Host(dospath), std::ios::binary) << bytes;
  }

  std::string home_;
};

}  // namespace testcommon

#endif /* TESTS_COMMON_PRODUCTHOME_H */
