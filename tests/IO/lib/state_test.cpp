/* Tests of the library state set up at load and released at unload. */
#include "lib/state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IO/iotest.h"
#include "PELLAML.h"
#include "read/unit_older.h"

namespace {

TEST(LibraryState, LoadedWhenTheProgramStarts) {
  EXPECT_TRUE(LibReady());
  EXPECT_NE(globalmap, nullptr);
  EXPECT_NE(kolvval, nullptr);
  EXPECT_EQ(X25PassCount, 0);
  EXPECT_EQ(countIpX25ARP, 0);
}

TEST(LibraryState, UnloadFreesEveryBlockAndLoadAgainRestores) {
  EXPECT_EQ(WEP(0), 1);
  EXPECT_FALSE(LibReady());
  EXPECT_EQ(globalmap, nullptr);
  EXPECT_EQ(diagbuf, nullptr);
  EXPECT_EQ(dbgbuf, nullptr);
  EXPECT_EQ(outbuf, nullptr);
  EXPECT_EQ(outbuf2, nullptr);
  EXPECT_EQ(kolvval, nullptr);
  EXPECT_EQ(X25PassArray, nullptr);
  EXPECT_EQ(pIpX25ARP, nullptr);
  EXPECT_EQ(WEP(0), 1);  // a second unload is harmless
  EXPECT_EQ(LIBMAIN(nullptr, 0, 0, nullptr), 1);
  EXPECT_TRUE(LibReady());
  EXPECT_EQ(LIBMAIN(nullptr, 0, 0, nullptr),
            1);  // loading again holds one set only
  EXPECT_TRUE(LibReady());
}

/* The unit context from one GETUNIT to the next: the names the readers use
 * are its fields, an older-kind read rebuilds the raw port list, a
 * current-kind read leaves it, a failed read leaves all of it. */
class UnitContextTest : public iotest::ProductHomeTest {
 protected:
  int read(const std::string &path) {
    std::vector<char> p(path.begin(), path.end());
    p.push_back('\0');
    tunit u;
    return GETUNIT(p.data(), &u);
  }
  static std::string nameOf(uint8_t port) {
    char name[5] = "junk";
    return getRawPortPortname(port, name) ? name : "(none)";
  }
};

TEST_F(UnitContextTest, ReadersNamesAreTheContextsFields) {
  EXPECT_EQ(&ptype, &unitContext.ptype);
  EXPECT_EQ(&tslt, &unitContext.tslt);
  EXPECT_EQ(&tbct[0], &unitContext.tbct[0]);
  EXPECT_EQ(&rawporttbl[0], &unitContext.rawporttbl[0]);
}

TEST_F(UnitContextTest, RawPortListLivesUntilTheNextOlderKindRead) {
  std::string first =
      WriteLines("first.cfg", {"ProductType 45", "CFG POR LAN TYP TKR",
                               "CFG POR 3 TYP XDTE IPA 10.0.0.3"});
  std::string second =
      WriteLines("second.cfg", {"ProductType 45", "CFG POR 4 TYP TSDLC"});
  std::string current =
      WriteLines("current.cfg", {"REM ConfigVer: 1.002", "CFG PID U IBN 3"});
  std::string neither = WriteLines("neither.cfg", {"just text"});

  ASSERT_EQ(read(first), 1);
  EXPECT_EQ(nameOf(9), "LAN");
  EXPECT_EQ(nameOf(3), "3");
  EXPECT_STREQ(rawporttbl[1].ipaddr, "10.0.0.3");
  EXPECT_EQ(ptype, 45);

  ASSERT_EQ(read(current), 1);  // no current-kind reader consults the list
  EXPECT_EQ(nameOf(3), "3");
  EXPECT_EQ(ptype, 0);

  ASSERT_EQ(read(first), 1);
  EXPECT_EQ(read(neither), 0);
  EXPECT_EQ(read(home_ + "/missing.cfg"), 0);
  EXPECT_EQ(nameOf(9), "LAN");
  EXPECT_EQ(nameOf(3), "3");
  EXPECT_EQ(ptype, 45);

  ASSERT_EQ(read(second), 1);
  EXPECT_EQ(nameOf(4), "4");
  EXPECT_EQ(nameOf(9), "(none)");
  EXPECT_EQ(nameOf(3), "(none)");
  EXPECT_EQ(rawporttbl[1].portid, 0);
}

}  // namespace
