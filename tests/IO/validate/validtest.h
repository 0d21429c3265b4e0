/*
 * This header defines what the validation tests share: a test base with a
 * fresh product root that ends any staging and resets the release flags
 * before and after each test, a way to stage a unit with ports of given
 * numbers and types, and destinations for the name checks.
 */
#ifndef TESTS_IO_VALIDATE_VALIDTEST_H
#define TESTS_IO_VALIDATE_VALIDTEST_H

#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "IO/iotest.h"
#include "MORVELL.h"
#include "PELLAML.h"
#include "PELLAMREC.h"
#include "stage/staging.h"
#include "validate/errmsgs.h"
#include "validate/release.h"

namespace validtest {

/* A base unit of release 6 in the product table. */
constexpr int16_t kR6 = 76;

inline char kPath[] = "C:\\TARNMAN\\WORK\\UNIT1.CFG";

template <size_t N>
void Set(char (&field)[N], const char *text) {
  memset(field, 0, N);
  size_t n = strlen(text);
  memcpy(field, text, n < N - 1 ? n : N - 1);
}

/* One port to stage. */
struct PortSpec {
  uint8_t portid;
  const char *type;
  const char *speed = "";
  const char *ipa = "";
  const char *nmk = "";
};

inline void SetReleaseFlags(int r5, int r6plus) {
  R5_or_later = r5;
  R6_or_later = r6plus;
  R7_or_later = 0;
  R6plus_or_later = r6plus;
}

/* Adds a destination to the destination list. */
inline void AddDest(const char *name, uint8_t type, const char *addr,
                    uint8_t sap) {
  THostDestRec d;
  memset(&d, 0, sizeof d);
  Set(d.DestinationName, name);
  d.LANType = type;
  Set(d.MACAddress, addr);
  d.SAP = sap;
  ASSERT_NE(DESTADDENTRY(d), 0);
}

/* Each test starts and ends with nothing staged and release 5 and 6 plus
 * set. */
class ValidTest : public iotest::ProductHomeTest {
 protected:
  void SetUp() override {
    iotest::ProductHomeTest::SetUp();
    DELBUFS();
    SetReleaseFlags(1, 1);
    memset(diag_, 0, sizeof diag_);
  }
  void TearDown() override {
    DELBUFS();
    SetReleaseFlags(0, 0);
    iotest::ProductHomeTest::TearDown();
  }

  /* Stages a unit with these ports. */
  void StagePorts(const std::vector<PortSpec> &specs) {
    tunit u;
    memset(&u, 0, sizeof u);
    u.producttype = kR6;
    ASSERT_EQ(PUTUNIT(kPath, &u), 1);
    auto ports = std::make_unique<portarray>();
    memset(ports.get(), 0, sizeof *ports);
    for (size_t i = 0; i < specs.size(); ++i) {
      tport &p = ports->parray[i];
      p.portid = specs[i].portid;
      Set(p.porttype, specs[i].type);
      Set(p.pss, "Enabled");
      Set(p.spe, specs[i].speed);
      Set(p.ipa, specs[i].ipa);
      Set(p.nmk, specs[i].nmk);
    }
    ASSERT_EQ(PUTPORT(kPath, static_cast<uint8_t>(specs.size()), ports.get()),
              1);
  }

  /* A unit with a LAN port, frame relay on 1 (64 kbps), dial backup on 2,
   * X.25 on 3 (with an IP address) and 4 (without one). */
  void StageMixedUnit() {
    StagePorts({{0, "TKR"},
                {1, "XFR", "64.0"},
                {2, "DBU", "9.6"},
                {3, "XDTE", "19.2", "10.1.1.1", "255.255.255.0"},
                {4, "XDCE", "9.6"}});
  }

  /* The message buffer, with a guard behind its kDiagStrSize bytes. */
  char diag_[kDiagStrSize + 16];
};

}  // namespace validtest

#endif /* TESTS_IO_VALIDATE_VALIDTEST_H */
