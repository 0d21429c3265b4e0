/*
 * Tests of IOENUMMIGRATETOPRODUCTS over the product table (docs/outside.md):
 * each qualifying product once, in table order, then 0; installed code
 * versions and ConfigAllProducts; a 2-megabyte unit with bridging or
 * routing.
 */
#include "stored/migrate.h"

#include <vector>

#include "IO/stored/storedtest.h"

namespace {

using namespace storedtest;

class MigrateTest : public StoredTest {
 protected:
  /* Every product the calls give for From, in order, until the 0. */
  static std::vector<int> Targets(int from, int bridging = 0, int routing = 0) {
    std::vector<int> out;
    uint16_t cursor = 0;
    qvTProdInfo *info = nullptr;
    for (int guard = 0; guard < 100; ++guard) {
      if (!IOENUMMIGRATETOPRODUCTS(from, bridging, routing, &cursor, &info))
        return out;
      out.push_back(info->ProdType);
    }
    ADD_FAILURE() << "no end";
    return out;
  }
  /* Installs a code version of the product type. */
  static void Install(int16_t type) { StoredTest::Install(type, "1.0.00"); }
};

TEST_F(MigrateTest, InstalledProductsOfTheFamilyInTableOrder) {
  EXPECT_EQ(Targets(74), std::vector<int>{});
  Install(76);
  Install(75);
  Install(73); /* release 3: below the unit's */
  Install(44); /* another family */
  EXPECT_EQ(Targets(74), (std::vector<int>{75, 76}));
  EXPECT_EQ(Targets(76), std::vector<int>{}); /* 75: CPU and release lower */
  EXPECT_EQ(Targets(10), (std::vector<int>{76})); /* TermHost 3 */
}

TEST_F(MigrateTest, ConfigAllProductsOffersWhatIsNotInstalled) {
  SetSetting("NostraL", "ConfigAllProducts", "1");
  EXPECT_EQ(Targets(74), (std::vector<int>{75, 76}));
  EXPECT_EQ(Targets(10), (std::vector<int>{29, 76}));
  EXPECT_EQ(Targets(42), (std::vector<int>{43, 44, 45, 46, 47}));
  EXPECT_EQ(Targets(99), std::vector<int>{}); /* not in the table */
  SetSetting("NostraL", "ConfigAllProducts", "2");
  EXPECT_EQ(Targets(74), std::vector<int>{});
}

TEST_F(MigrateTest, TwoMegabyteUnitWithBridgingOrRoutingGetsNothingAtOnce) {
  SetSetting("NostraL", "ConfigAllProducts", "1");
  for (int bridging : {0, 1}) {
    for (int routing : {0, 1}) {
      if (!bridging && !routing) continue;
      uint16_t cursor = 0;
      qvTProdInfo *info = nullptr;
      EXPECT_EQ(IOENUMMIGRATETOPRODUCTS(42, bridging, routing, &cursor, &info),
                0);
      EXPECT_EQ(cursor, 0);
      EXPECT_EQ(info, nullptr);
    }
  }
  // Bridging and routing do not matter for other units.
  EXPECT_EQ(Targets(74, 1, 1), (std::vector<int>{75, 76}));
}

TEST_F(MigrateTest, NullArgumentsGiveZero) {
  uint16_t cursor = 0;
  qvTProdInfo *info = nullptr;
  EXPECT_EQ(IOENUMMIGRATETOPRODUCTS(74, 0, 0, nullptr, &info), 0);
  EXPECT_EQ(IOENUMMIGRATETOPRODUCTS(74, 0, 0, &cursor, nullptr), 0);
}

}  // namespace
