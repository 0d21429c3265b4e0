/*
 * This header defines what the PELLAML tests share: fixture paths, and
 * the test base with a fresh product root ($KOLVMAN_HOME) and unit files
 * composed with CR LF line ends (tests/common/producthome.h).
 */
#ifndef TESTS_IO_IOTEST_H
#define TESTS_IO_IOTEST_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/producthome.h"

namespace iotest {

inline std::string Fixture(const std::string &name) {
  return std::string(FIXTURE_DIR) + "/" + name;
}

/* Each test runs with a product root of its own, removed afterwards. */
using ProductHomeTest = testcommon::ProductHomeTest;

}  // namespace iotest

#endif /* TESTS_IO_IOTEST_H */
