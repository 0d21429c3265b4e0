// Helpers of the installer's tests that make a small distribution: plain
// files, and files compressed with Debian's mscompress. mscompress keeps no
// replaced character in its header; the old compress tool's "-r" did, so
// the byte at offset 9 is set to it, as in the product's distributions
// ("PEMRIN.EX_" expands to "PEMRIN.EXE").
#ifndef TESTS_INSTALLER_DIST_H
#define TESTS_INSTALLER_DIST_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace insttest {

/* Writes data compressed as path (a host path ending in '_'), keeping
 * lastChar as the character the '_' stands for. False when mscompress
 * fails. */
inline bool WriteCompressed(const std::string &path, const std::string &data,
                            char lastChar) {
  namespace fs = std::filesystem;
  std::string plain = path + ".plain";
  std::ofstream(plain, std::ios::binary) << data;
  std::string cmd = std::string(MSCOMPRESS_EXE) + " '" + plain + "'";
  if (std::system(cmd.c_str()) != 0) return false;
  std::error_code ec;
  fs::remove(plain, ec);
  fs::rename(plain + "_", path, ec);
  if (ec) return false;
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(9);
  f.put(lastChar);
  return f.good();
}

}  // namespace insttest

#endif  // TESTS_INSTALLER_DIST_H
