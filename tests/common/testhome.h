/*
 * This header defines the product root each test that touches product
 * storage runs with: a fresh folder under /tmp set as $KOLVMAN_HOME before
 * the test's first call, and removed with all it holds afterwards.
 */
#ifndef TESTS_COMMON_TESTHOME_H
#define TESTS_COMMON_TESTHOME_H

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testhome {

/* Makes the folder "/tmp/<prefix>XXXXXX" and sets $KOLVMAN_HOME to it;
 * returns its path, or "" when it cannot be made. */
inline std::string MakeHome(const char *prefix) {
  std::string tmpl = std::string("/tmp/") + prefix + "XXXXXX";
  if (!mkdtemp(tmpl.data())) return std::string();
  setenv("KOLVMAN_HOME", tmpl.c_str(), 1);
  return tmpl;
}

/* Removes a root made by MakeHome; nothing when there is none. */
inline void RemoveHome(const std::string &root) {
  std::error_code ec;
  if (!root.empty()) std::filesystem::remove_all(root, ec);
}

}  // namespace testhome

#endif /* TESTS_COMMON_TESTHOME_H */
