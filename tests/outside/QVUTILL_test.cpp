/*
 * Tests of QVUTILL: the product table and its predicates, product
 * information, release paths and code versions, the profile wrappers, the
 * address checks, MAC conversion, zero fill, configuration ids and the
 * product directories.
 */
#include "QVUTILL.h"

#include <cstring>
#include <set>
#include <string>

#include "producthome.h"

namespace {

using QvUtill = ProductHome;

// Compares the library's answers with tables of expected results, then exercises the calls that
// depend on settings and folders. Tests of the product table, addresses and text use plain TEST
// because they need no product home; those touching files or KOLVMAN.INI run on the ProductHome
// fixture. Predicates are compared through "!= 0", so any nonzero result counts as true. Failure
// cases also check what is left in the output, since some calls clear it and others must leave it
// alone.
struct PredicateCase {
  int16_t type;
  int velt, velt2r1, tesk, tesk4, buro, term, com2, twoMeg, cpu;
  int release;  // 0: not in the table
};

// The last four types, 0, 11, -1 and 32767, are not in the table: every predicate must be false
// for them and QVCPU must give 0.
const PredicateCase kPredicateCases[] = {
    // type velt v2r1 tesk tesk4 buro term com2 2meg cpu rel
    {10, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1},    {20, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
    {26, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1},    {29, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2},
    {30, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1},    {31, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1},
    {41, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1},    {42, 0, 0, 1, 1, 0, 0, 0, 1, 2, 2},
    {44, 0, 0, 1, 0, 0, 0, 1, 0, 2, 4},    {45, 0, 0, 1, 1, 0, 0, 1, 0, 3, 5},
    {46, 0, 0, 1, 1, 0, 0, 1, 0, 3, 6},    {47, 0, 0, 1, 1, 0, 0, 0, 0, 2, 7},
    {56, 1, 0, 0, 0, 0, 0, 0, 0, 3, 6},    {64, 0, 0, 0, 0, 1, 0, 0, 0, 2, 4},
    {76, 0, 0, 0, 0, 0, 0, 1, 0, 3, 6},    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {32767, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

TEST(QvUtillTable, PredicatesFollowTheRow) {
  // Entry n - 1 holds QVISRn, which lets the loop below test the release calls by number.
  int (*const releaseCalls[])(int16_t) = {QVISR1, QVISR2, QVISR3,
                                          QVISR4, QVISR5, QVISR6};
  for (const PredicateCase &c : kPredicateCases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    EXPECT_EQ(QVISVELT(c.type) != 0, c.velt != 0);
    EXPECT_EQ(QVISVELT2R1(c.type) != 0, c.velt2r1 != 0);
    EXPECT_EQ(QVISTESK(c.type) != 0, c.tesk != 0);
    EXPECT_EQ(QVISTESK4(c.type) != 0, c.tesk4 != 0);
    EXPECT_EQ(QVISBURO(c.type) != 0, c.buro != 0);
    EXPECT_EQ(QVISTERMUNIT(c.type) != 0, c.term != 0);
    EXPECT_EQ(QVHASCOM2(c.type) != 0, c.com2 != 0);
    EXPECT_EQ(IS2MEGUNIT(c.type) != 0, c.twoMeg != 0);
    EXPECT_EQ(QVCPU(c.type), c.cpu);
    // QVISRn means "release n or earlier", not "exactly n". Type 44 has release 4, so 1 to 3 are
    // false and 4 to 6 true; type 47 has release 7 and fails all six, as does release 0.
    for (int n = 1; n <= 6; ++n)
      EXPECT_EQ(releaseCalls[n - 1](c.type) != 0,
                c.release >= 1 && c.release <= n)
          << "QVISR" << n;
  }
}

TEST(QvUtillTable, EnumeratesTwentyRowsWithDistinctMaskBits) {
  // Rows must come in exactly this order, because the mask check below ties each row's position to
  // its bit.
  const int16_t order[] = {10, 20, 21, 26, 29, 30, 31, 41, 42, 43,
                           44, 45, 46, 47, 56, 64, 73, 74, 75, 76};
  int16_t cursor = 0;
  qvTProdInfo *info = nullptr;
  uint32_t seen = 0;
  for (int16_t type : order) {
    ASSERT_TRUE(QVENUMPRODUCTTABLE(&cursor, &info));
    ASSERT_NE(info, nullptr);
    // The unary plus passes a temporary value, so the assertion's reference parameters do not bind
    // to the member itself.
    EXPECT_EQ(+info->ProdType, type);
    // The cursor has already moved past the row. Type 45 is the twelfth, so the cursor is 12 and
    // the mask 1 << 11, or 0x800.
    EXPECT_EQ(+info->ProdMask, uint32_t{1} << (cursor - 1));
    EXPECT_EQ(seen & info->ProdMask, 0u);
    seen |= info->ProdMask;
    EXPECT_EQ(std::string(info->ReleaseDir), "P0" + std::to_string(type));
    EXPECT_EQ(PRODTYPE2PRODMASK(type), +info->ProdMask);
  }
  // At the end the call fails and the cursor stays at 20, so asking again cannot run past the
  // table. A negative cursor is refused as well.
  EXPECT_FALSE(QVENUMPRODUCTTABLE(&cursor, &info));
  EXPECT_EQ(cursor, 20);
  int16_t negative = -1;
  EXPECT_FALSE(QVENUMPRODUCTTABLE(&negative, &info));
}

TEST(QvUtillTable, ProductInfoOfKnownAndUnknownTypes) {
  qvTProdInfo *info = nullptr;
  ASSERT_TRUE(QVGETPRODINFO(45, &info));
  EXPECT_STREQ(info->ProdDesc, "TESK4 release 5, WAN chassis");
  EXPECT_EQ(+info->Platform, 11);
  EXPECT_EQ(+info->ProdFamily, 3);
  EXPECT_EQ(+info->ProdEd, 4);
  EXPECT_EQ(info->TermHost, 2);
  EXPECT_EQ(info->ProdRelease, 5);
  EXPECT_EQ(info->FeatureSet, 0x01);
  EXPECT_STREQ(info->ReleaseDir, "P045");

  // Reset so that the next check proves the failing call set the pointer: an unknown type returns
  // false but still yields a readable, all-zero record.
  info = nullptr;
  EXPECT_FALSE(QVGETPRODINFO(99, &info));
  ASSERT_NE(info, nullptr);
  qvTProdInfo zero;
  std::memset(&zero, 0, sizeof zero);
  EXPECT_EQ(std::memcmp(info, &zero, sizeof zero), 0);
  EXPECT_EQ(PRODTYPE2PRODMASK(99), 0u);
}

TEST_F(QvUtill, ReleasePathOfAMask) {
  char buf[80];
  EXPECT_EQ(GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(45), buf), 24);
  EXPECT_STREQ(buf, "C:\\TARNMAN\\RELEASE\\P045\\");
  EXPECT_TRUE(IsHostDir(Host("C:\\TARNMAN\\RELEASE\\P045")));
  // No product, two products at once, and bit 31, which is unused because the twenty rows take
  // bits 0 to 19. A path exists only for exactly one known bit.
  const uint32_t bad[] = {0, PRODTYPE2PRODMASK(45) | PRODTYPE2PRODMASK(10),
                          0x80000000u};
  for (uint32_t mask : bad) {
    // Refilled on each pass, so the empty text must come from this call and not from the one
    // before.
    std::strcpy(buf, "junk");
    EXPECT_EQ(GETPRODUCTRELEASEPATH(mask, buf), 0) << mask;
    EXPECT_STREQ(buf, "");
  }
}

TEST_F(QvUtill, CodeVersionsAreSubfoldersHoldingImageIni) {
  EXPECT_EQ(QVGETCODEVERCNT(45), 0);
  std::string rel = Host("C:\\TARNMAN\\RELEASE\\P045");
  WriteHost(rel + "/V510/image.ini", "[Release]\r\n");
  // The capitals matter on a host whose file names are case-sensitive: the search itself has to
  // ignore case.
  WriteHost(rel + "/V520/IMAGE.INI", "[Release]\r\n");
  WriteHost(rel + "/V530/readme.txt", "no description\r\n");
  std::filesystem::create_directories(
      rel + "/V540/image.ini");                    // a folder, not a file
  WriteHost(rel + "/image.ini", "[Release]\r\n");  // not in a version folder
  // V510 and V520 count. V530 lacks the file, V540 has only a folder of that name, and the copy
  // directly under P045 belongs to no version.
  EXPECT_EQ(QVGETCODEVERCNT(45), 2);
  EXPECT_EQ(QVGETCODEVERCNT(46), 0);
  EXPECT_EQ(QVGETCODEVERCNT(99), 0);
}

TEST_F(QvUtill, TarnManDirSettingMovesEveryDirectory) {
  char buf[80];
  ASSERT_EQ(GETLOGFILEDIR(buf), 16);
  EXPECT_STREQ(buf, "C:\\TARNMAN\\LOGS\\");
  EXPECT_TRUE(IsHostDir(Host("C:\\TARNMAN\\LOGS")));

  // Changed after a first call has already used the default, so a directory remembered from then
  // must be dropped.
  SetSetting("QVUtilL", "TarnManDir", "C:\\PROD");  // no trailing backslash
  GETLOGFILEDIR(buf);
  EXPECT_STREQ(buf, "C:\\PROD\\LOGS\\");
  EXPECT_TRUE(IsHostDir(Host("C:\\PROD\\LOGS")));
  GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(10), buf);
  EXPECT_STREQ(buf, "C:\\PROD\\RELEASE\\P010\\");

  // A backslash already at the end must not be doubled.
  SetSetting("QVUtilL", "TarnManDir", "C:\\OTHER\\");
  GETLOGFILEDIR(buf);
  EXPECT_STREQ(buf, "C:\\OTHER\\LOGS\\");
}

TEST_F(QvUtill, OverlongProductDirectoryGivesAnEmptyText) {
  // The directory alone is 93 characters, too long for the 80-byte buffer. The call is given no
  // size, so it has to keep to a limit of its own and return an empty text.
  SetSetting("QVUtilL", "TarnManDir", ("C:\\" + std::string(90, 'A')).c_str());
  char buf[80] = "junk";
  EXPECT_EQ(GETLOGFILEDIR(buf), 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(QvUtill, ProfileWrappers) {
  EXPECT_EQ(QVGETPROFILEINT("Marsel", "RetainCHK", 1), 1);
  EXPECT_EQ(QVGETPROFILEINT("NostraL", "ConfigAllProducts", -1), -1);
  // A stored 0 must win over the default of 1, and the lookup below finds it with section and key
  // in another case.
  SetSetting("Marsel", "RetainCHK", "0");
  EXPECT_EQ(QVGETPROFILEINT("marsel", "retainchk", 1), 0);

  const char *file = "TEST.INI";  // in the Windows directory
  ASSERT_TRUE(QVWRITEPRIVATEPROFILESTRING("Sec", "Key", "value", file));
  ASSERT_TRUE(QVWRITEPRIVATEPROFILESTRING("Sec", "Num", "42", file));
  char buf[16];
  EXPECT_EQ(
      QVGETPRIVATEPROFILESTRING("SEC", "KEY", "def", buf, sizeof buf, file), 5);
  EXPECT_STREQ(buf, "value");
  EXPECT_EQ(QVGETPRIVATEPROFILEINT("Sec", "Num", 0, file), 42);
  // A null value deletes the key, so the next read returns the default and its length, 3.
  ASSERT_TRUE(QVWRITEPRIVATEPROFILESTRING("Sec", "Key", nullptr, file));
  EXPECT_EQ(
      QVGETPRIVATEPROFILESTRING("Sec", "Key", "def", buf, sizeof buf, file), 3);
  EXPECT_STREQ(buf, "def");
  // A null key deletes the whole section: Num, which read 42 above, now gives the default 7.
  ASSERT_TRUE(QVWRITEPRIVATEPROFILESTRING("Sec", nullptr, nullptr, file));
  EXPECT_EQ(QVGETPRIVATEPROFILEINT("Sec", "Num", 7, file), 7);
}

struct TextCase {
  const char *text;
  int valid;
};

TEST(QvUtillAddr, IpAddresses) {
  const TextCase cases[] = {
      {"1.2.3.4", 1},         {"0.0.0.0", 1},
      {"255.255.255.255", 1}, {"010.001.000.255", 1},
      {"08.09.1.1", 1},       {"256.1.1.1", 0},
      {"1.2.3", 0},           {"1.2.3.4.5", 0},
      {"1..3.4", 0},          {"", 0},
      {" 1.2.3.4", 0},        {"1.2.3.4 ", 0},
      {"0x1.2.3.4", 0},       {"1.2.3.-4", 0},
      {"0255.1.1.1", 0},      {"1.2.3.4.", 0},
      {"a.b.c.d", 0},         {"1.2.3.999", 0},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(VALIDIPADDR(c.text) != 0, c.valid != 0) << '"' << c.text << '"';
  EXPECT_FALSE(VALIDIPADDR(nullptr));
}

TEST(QvUtillAddr, DteAddresses) {
  // One to 15 digits and nothing else; the third case has 16.
  const TextCase cases[] = {
      {"1", 1},
      {"123456789012345", 1},
      {"1234567890123456", 0},
      {"", 0},
      {"12a", 0},
      {"-1", 0},
      {"1 2", 0},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(VALIDDTEADDR(c.text) != 0, c.valid != 0) << '"' << c.text << '"';
  EXPECT_FALSE(VALIDDTEADDR(nullptr));
}

TEST(QvUtillAddr, HexStrings) {
  // Digits and letters of either case only. An empty text is not a hex string, and a "0x" prefix
  // fails on the x.
  const TextCase cases[] = {
      {"0123456789abcdefABCDEF", 1},
      {"0", 1},
      {"", 0},
      {"12G", 0},
      {" 1", 0},
      {"0x12", 0},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(ISHEXSTRING(c.text) != 0, c.valid != 0) << '"' << c.text << '"';
  EXPECT_FALSE(ISHEXSTRING(nullptr));
}

struct MacCase {
  int format;
  const char *mac;
  int valid, local;
};

TEST(QvUtillAddr, MacAddressesAndTheLocalBit) {
  // The local bit sits in the first byte, at 0x02 in format 1 and at 0x40 in format 0. So
  // "020000000001" is local only in format 1 and "400000000001" only in format 0.
  const MacCase cases[] = {
      {1, "0123456789AB", 1, 0},   {0, "0123456789ab", 1, 0},
      {1, "020000000001", 1, 1},   {0, "020000000001", 1, 0},
      {0, "400000000001", 1, 1},   {1, "400000000001", 1, 0},
      {1, "0123456789A", 0, 0},    {1, "0123456789ABC", 0, 0},
      {1, "01:23:45:67:89", 0, 0}, {1, "0123456789AG", 0, 0},
      {2, "0123456789AB", 0, 0},   {-1, "0123456789AB", 0, 0},
  };
  for (const MacCase &c : cases) {
    SCOPED_TRACE(std::to_string(c.format) + " " + c.mac);
    EXPECT_EQ(VALIDMACADDR(c.format, c.mac) != 0, c.valid != 0);
    // For a valid address exactly one of the two predicates holds; for an invalid one both are
    // false, so neither is simply the opposite of the other.
    EXPECT_EQ(LOCALMACADDR(c.format, c.mac) != 0, c.valid && c.local);
    EXPECT_EQ(BURNEDINMACADDR(c.format, c.mac) != 0, c.valid && !c.local);
  }
  EXPECT_FALSE(VALIDMACADDR(1, nullptr));
}

TEST(QvUtillAddr, MacConversionReversesEachByte) {
  char out[13];
  // Bits are reversed within each byte while the bytes keep their order: 01 is 00000001 and
  // becomes 10000000, or 80; 23 is 00100011 and becomes 11000100, or C4.
  ASSERT_TRUE(QVCVTMACFMT(1, "0123456789AB", 0, out));
  EXPECT_STREQ(out, "80C4A2E691D5");
  ASSERT_TRUE(QVCVTMACFMT(0, "80c4a2e691d5", 1, out));
  EXPECT_STREQ(out, "0123456789AB");
  // With equal formats no bits move, but the letters still come out in capitals.
  ASSERT_TRUE(QVCVTMACFMT(1, "0123456789ab", 1, out));
  EXPECT_STREQ(out, "0123456789AB");

  const char *macs[] = {"000000000000", "FFFFFFFFFFFF", "020000000001",
                        "400000000001", "10005A123456", "a1b2c3d4e5f6"};
  for (const char *mac : macs) {
    for (int src = 0; src <= 1; ++src) {
      SCOPED_TRACE(std::string(mac) + " from " + std::to_string(src));
      char there[13], back[13];
      ASSERT_TRUE(QVCVTMACFMT(src, mac, 1 - src, there));
      ASSERT_TRUE(QVCVTMACFMT(1 - src, there, src, back));
      // Case is ignored because the output is in capitals while the last input is in small
      // letters.
      EXPECT_STRCASEEQ(back, mac);
      // Reversal turns 02 into 40, so the local bit moves to where the other format expects it and
      // both answers agree.
      EXPECT_EQ(LOCALMACADDR(src, mac) != 0, LOCALMACADDR(1 - src, there) != 0);
    }
  }
  // Both failing calls below must leave this text alone, so the input and the formats have to be
  // checked before anything is written.
  std::strcpy(out, "unchanged");
  EXPECT_FALSE(QVCVTMACFMT(1, "0123456789A", 0, out));
  EXPECT_FALSE(QVCVTMACFMT(1, "0123456789AB", 3, out));
  EXPECT_STREQ(out, "unchanged");
  EXPECT_FALSE(QVCVTMACFMT(1, "0123456789AB", 0, nullptr));
  char inPlace[13] = "0123456789AB";
  // Source and target are the same buffer: both digits of a byte must be read before either is
  // overwritten.
  ASSERT_TRUE(QVCVTMACFMT(1, inPlace, 0, inPlace));
  EXPECT_STREQ(inPlace, "80C4A2E691D5");
}

TEST(QvUtillText, ZeroFillLeft) {
  struct {
    const char *in;
    int width;
    const char *out;
  } cases[] = {
      {"12", 5, "00012"}, {"12345", 3, "12345"}, {"", 3, "000"},
      {"7", 1, "7"},      {"7", 0, "7"},         {"7", -2, "7"},
  };
  for (const auto &c : cases) {
    char buf[16];
    std::strcpy(buf, c.in);
    // The text grows in place and no size is passed, so the caller's buffer needs room for the
    // width plus a terminator.
    ZEROFILLLEFT(buf, c.width);
    EXPECT_STREQ(buf, c.out) << c.in << " " << c.width;
  }
  ZEROFILLLEFT(nullptr, 4);
}

TEST(QvUtillText, NewConfigIdsDifferFromTheOld) {
  char cid[9] = "";
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    // Copied first because QVGENCID reads the old id from the buffer it then overwrites. The first
    // pass starts from an empty id.
    std::string old = cid;
    QVGENCID(cid);
    ASSERT_EQ(std::strlen(cid), 8u);
    EXPECT_TRUE(ISHEXSTRING(cid)) << cid;
    EXPECT_STRCASENE(cid, old.c_str());
    seen.insert(cid);
  }
  // Only neighbouring ids must differ. Eight hex digits allow about 4.3 billion values, so chance
  // repeats among 200 are rare and the margin of nine is ample.
  EXPECT_GT(seen.size(), 190u);  // a weak random source would repeat
  char unterminated[9];
  // All nine bytes are 'Z' with no terminator, so reading the old id must stop within the buffer,
  // and the new one must bring its own terminator.
  std::memset(unterminated, 'Z', sizeof unterminated);
  QVGENCID(unterminated);
  EXPECT_EQ(std::strlen(unterminated), 8u);
  QVGENCID(nullptr);
}

}  // namespace
