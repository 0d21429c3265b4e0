/*
 * This header defines the fixture shared by the platform tests: a fresh
 * product root in $KOLVMAN_HOME for each test, removed afterwards, with
 * helpers to write and read host files.
 */
#ifndef PLATFORM_TESTHOME_H
#define PLATFORM_TESTHOME_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/testhome.h"
#include "unix/syscalls.h"

class TempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testhome::MakeHome("kolvtest.");
    ASSERT_FALSE(root.empty());
    driveC = root + "/drive_c";
    std::filesystem::create_directories(driveC);
  }
  void TearDown() override {
    KolvSyscallsReset();
    testhome::RemoveHome(root);
  }
  static void WriteHost(const std::string &path, const std::string &data) {
    std::filesystem::create_directories(
        std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << data;
  }
  static std::string ReadHost(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static bool HostExists(const std::string &path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
  }
  /* Names in a host folder other than the given ones (left-over temporary files). */
  static int CountEntries(const std::string &dir) {
    int n = 0;
    for (auto &e : std::filesystem::directory_iterator(dir)) {
      (void)e;
      ++n;
    }
    return n;
  }
  std::string root, driveC;
};

#endif /* PLATFORM_TESTHOME_H */
