/*
 * This header defines what the PELLAML tests share: a test base that gives
 * each test a fresh product root ($KOLVMAN_HOME), fixture paths, and unit
 * files composed with CR LF line ends.
 */
#ifndef TESTS_IO_IOTEST_H
#define TESTS_IO_IOTEST_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testhome.h"

namespace iotest {

inline std::string Fixture(const std::string &name) {
  return std::string(FIXTURE_DIR) + "/" + name;
}

/* Each test runs with a product root of its own, removed afterwards. */
class ProductHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = testhome::MakeHome("pellaml_test_");
    ASSERT_FALSE(home_.empty());
  }
  void TearDown() override { testhome::RemoveHome(home_); }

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

  std::string home_;
};

}  // namespace iotest

#endif /* TESTS_IO_IOTEST_H */
