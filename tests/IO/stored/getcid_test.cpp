/*
 * Tests of GETCID: the id of a unit our writer saved, the record GETUNIT
 * leaves for the readers, and the names and files it refuses.
 */
#include <string.h>

#include "IO/stored/storedtest.h"
#include "lib/state.h"

namespace {

using namespace storedtest;

class GetCidTest : public StoredTest {};

TEST_F(GetCidTest, ReadsTheIdOfASavedUnit) {
  tunit u = SampleUnit(74, "4.1.00");
  ASSERT_EQ(StageAndSave(u), 1);
  char unit[] = "UNIT1", cid[9] = "";
  EXPECT_EQ(GETCID(kWorkDir, unit, cid), 1);
  EXPECT_STREQ(cid, "1A2B3C4D");
  EXPECT_STREQ(kolvval->codeversion, "4.1.00");
  EXPECT_EQ(ptype, 74);
  char lower[] = "unit1";
  memset(cid, 0, sizeof cid);
  EXPECT_EQ(GETCID(kWorkDir, lower, cid), 1);
  EXPECT_STREQ(cid, "1A2B3C4D");
}

TEST_F(GetCidTest, MissingUnitKeepsTheRecordAndRefusedNamesTouchNothing) {
  tunit u = SampleUnit(74, "4.1.00");
  ASSERT_EQ(StageAndSave(u), 1);
  char unit[] = "UNIT1", cid[9] = "";
  ASSERT_EQ(GETCID(kWorkDir, unit, cid), 1);
  char missing[] = "UNIT2";
  memset(cid, 0, sizeof cid);
  EXPECT_EQ(GETCID(kWorkDir, missing, cid), 0);
  EXPECT_STREQ(cid, "1A2B3C4D"); /* the id read last */
  for (const char *name : {"", "TOOLONGNM", "..\\UNIT1", "W/UNIT1", "C:UNIT1",
                           "UNIT 1", "UNIT\x01"}) {
    SCOPED_TRACE(name);
    char buf[9] = "keep";
    EXPECT_EQ(GETCID(kWorkDir, const_cast<char *>(name), buf), 0);
    EXPECT_STREQ(buf, "keep");
  }
  char buf[9] = "keep";
  EXPECT_EQ(GETCID(nullptr, unit, buf), 0);
  EXPECT_EQ(GETCID(kWorkDir, nullptr, buf), 0);
  EXPECT_EQ(GETCID(kWorkDir, unit, nullptr), 0);
  EXPECT_STREQ(buf, "keep");
}

}  // namespace
