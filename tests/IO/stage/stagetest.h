/*
 * This header defines what the staging tests share: a test base with a
 * fresh product root that ends any staging before and after each test,
 * and builders of the records a caller puts.
 */
#ifndef TESTS_IO_STAGE_STAGETEST_H
#define TESTS_IO_STAGE_STAGETEST_H

#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>

#include "IO/iotest.h"
#include "PELLAML.h"
#include "PELLAMREC.h"
#include "stage/maptable.h"
#include "stage/staging.h"

namespace stagetest {

/* Product types of the product table used by the tests. */
constexpr int16_t kR1 = 10;     /* base terminal unit, release 1 */
constexpr int16_t kR3 = 73;     /* base unit, release 3 */
constexpr int16_t kR4 = 74;     /* base unit, release 4 */
constexpr int16_t kR6 = 76;     /* base unit, release 6 */
constexpr int16_t kBuroR1 = 31; /* BURO release 1 */
constexpr int16_t kBuroR4 = 64; /* BURO release 4 */
constexpr int16_t kVeltR6 = 56; /* VELT2 release 6 */

inline char kPath[] = "C:\\TARNMAN\\WORK\\UNIT1.CFG";

template <size_t N>
void Set(char (&field)[N], const char *text) {
  memset(field, 0, N);
  size_t n = strlen(text);
  memcpy(field, text, n < N - 1 ? n : N - 1);
}

/* A unit record of that product type with nothing else set. */
inline tunit Unit(int16_t producttype) {
  tunit u;
  memset(&u, 0, sizeof u);
  u.producttype = producttype;
  return u;
}

/* A port of that number and type. */
inline tport Port(uint8_t portid, const char *type) {
  tport p;
  memset(&p, 0, sizeof p);
  p.portid = portid;
  Set(p.porttype, type);
  return p;
}

/* A PU with its CU address and XID. */
inline tpu Pu(uint8_t puid, const char *xid = "") {
  tpu p;
  memset(&p, 0, sizeof p);
  p.puid = puid;
  Set(p.xid, xid);
  return p;
}

inline MapEntry Map(const char *srcport, const char *destport) {
  MapEntry e;
  memset(&e, 0, sizeof e);
  Set(e.srcport, srcport);
  Set(e.destport, destport);
  return e;
}

/* Each test starts and ends with nothing staged. */
class StageTest : public iotest::ProductHomeTest {
 protected:
  void SetUp() override {
    iotest::ProductHomeTest::SetUp();
    DELBUFS();
    ports_ = std::make_unique<portarray>();
    pus_ = std::make_unique<puarray>();
    maps_ = std::make_unique<maparray>();
    memset(ports_.get(), 0, sizeof *ports_);
    memset(pus_.get(), 0, sizeof *pus_);
    memset(maps_.get(), 0, sizeof *maps_);
  }
  void TearDown() override {
    DELBUFS();
    iotest::ProductHomeTest::TearDown();
  }

  /* Stages a unit of that product type under kPath. */
  void StageUnit(int16_t producttype) {
    tunit u = Unit(producttype);
    ASSERT_EQ(PUTUNIT(kPath, &u), 1);
  }

  /* The staged unit entry (fails the test when there is none). */
  TKolvField &Staged() {
    TKolvField *u = Staging().Unit();
    EXPECT_NE(u, nullptr);
    static TKolvField none;
    return u ? *u : none;
  }

  std::unique_ptr<portarray> ports_;
  std::unique_ptr<puarray> pus_;
  std::unique_ptr<maparray> maps_;
};

}  // namespace stagetest

#endif /* TESTS_IO_STAGE_STAGETEST_H */
