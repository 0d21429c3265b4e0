/*
 * Tests of the override tables: counting and reading the sections of an
 * override file, the value lines each table is saved as, the flag senses
 * and server names of the format, cutting to field widths, and the save of
 * the whole file as one replace.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "PELLAML.h"
#include "common/testhome.h"
#include "ovr/ovrtables.h"
#include "common/failcalls.h"
#include "unix/syscalls.h"
#include "win/wintypes.h"

namespace {

// Callers pass the unit's configuration file. The tables are stored beside it as UNIT1.sys, the
// name that the fixture and SysText use.
const char kUnit[] = "C:\\UNITS\\UNIT1.CFG";

class OvrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testhome::MakeHome("ovrtest.");
    ASSERT_FALSE(root.empty());
    units = root + "/drive_c/UNITS";
    std::filesystem::create_directories(units);
  }
  void TearDown() override {
    // The system calls are restored first, so that a failure set up by a test cannot disturb the
    // cleanup. The staged tables are global and would otherwise reach the next test.
    KolvSyscallsReset();
    OvrTablesClear();
    testhome::RemoveHome(root);
  }
  void UseFixture(const char *name) {
    std::filesystem::copy_file(std::string(FIXTURE_DIR) + "/" + name,
                               units + "/UNIT1.sys");
  }
  std::string SysText() const {
    // Binary mode keeps the CR LF line ends, which the expected texts spell out.
    std::ifstream in(units + "/UNIT1.sys", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The saved file holds only the given table, because a save replaces the whole file.
  int Save(OvrTable t) { return SaveOverrideFile(kUnit, &t, 1); }
  std::string root, units;
};

char *Unit() {
  // The GET calls take a char pointer although the array is const, so they must not write through
  // it.
  return const_cast<char *>(kUnit);
}

TEST(OvrNames, SysFileReplacesOnlyTheExtension) {
  // Only a dot after the last backslash starts an extension: the one in A.B belongs to the
  // directory and stays. A name without an extension gets .sys appended.
  struct {
    const char *in, *out;
  } cases[] = {
      {"C:\\UNITS\\UNIT1.CFG", "C:\\UNITS\\UNIT1.sys"},
      {"C:\\UNITS\\UNIT1", "C:\\UNITS\\UNIT1.sys"},
      {"C:\\A.B\\UNIT1.CHK", "C:\\A.B\\UNIT1.sys"},
  };
  for (auto &c : cases) {
    char out[DOS_MAX_PATH];
    ASSERT_TRUE(makeSysFile(c.in, out, sizeof out));
    EXPECT_STREQ(out, c.out);
  }
  // Eight bytes cannot hold the name. The call then fails and leaves an empty string, not a cut
  // path that might name another file.
  char small[8];
  EXPECT_FALSE(makeSysFile("C:\\UNITS\\UNIT1.CFG", small, sizeof small));
  EXPECT_STREQ(small, "");
}

TEST(OvrNames, EntryKeys) {
  char k[12];
  padentry(0, k);
  EXPECT_STREQ(k, "0000");
  padentry(42, k);
  EXPECT_STREQ(k, "0042");
  padentry(10000, k);
  EXPECT_STREQ(k, "10000");
  // The sign takes one of the four places, so -7 has three digits. A number wider than four
  // places, such as 10000 above, is not cut.
  padentry(-7, k);
  EXPECT_STREQ(k, "-007");
}

TEST_F(OvrTest, MissingFileOrSectionCountsNothing) {
  EXPECT_EQ(GETFRPVCINITSTATECOUNT(Unit()), 0);
  UseFixture("ovr_unit.sys");
  EXPECT_EQ(GETIPRIPCONTROLCOUNT(Unit()), 0);
  EXPECT_EQ(GETFRPVCINITSTATECOUNT(nullptr), 0);
}

TEST_F(OvrTest, TableEndsAtFirstMissingOrEmptyKey) {
  UseFixture("ovr_unit.sys");
  ASSERT_EQ(GETFRPVCINITSTATECOUNT(Unit()),
            2);  // 0000, 0001; 0003 is past the gap
  // One record more than the count, filled with 0x55, so that a write past the last counted record
  // shows.
  TFrPvcInitState pvc[3];
  memset(pvc, 0x55, sizeof pvc);
  GETFRPVCINITSTATE(Unit(), pvc);
  EXPECT_STREQ(pvc[0].Port, "7");
  EXPECT_EQ(+pvc[0].Dlci, 16);
  EXPECT_STREQ(pvc[1].Port, "LAN");
  EXPECT_EQ(+pvc[1].Dlci, 20);
  EXPECT_EQ(static_cast<unsigned char>(pvc[2].Port[0]), 0x55);  // not written
  EXPECT_EQ(GETEXCESSBURSTCONTROLCOUNT(Unit()), 0);             // 0000 empty
}

TEST_F(OvrTest, ReadsFixtureRecords) {
  UseFixture("ovr_unit.sys");
  ASSERT_EQ(GETIPSTATICROUTECOUNT(Unit()), 2);
  TIpStaticRoute r[2] = {};
  GETIPSTATICROUTE(Unit(), r);
  EXPECT_STREQ(r[0].IpAddr, "10.1.0.0");
  EXPECT_STREQ(r[0].NetMask, "255.255.0.0");
  EXPECT_STREQ(r[0].NextHop, "10.1.1.1");
  EXPECT_STREQ(r[0].Port, "2");
  EXPECT_EQ(+r[0].Dlci, 16);
  EXPECT_EQ(+r[0].Broadcast, 1);  // "y" counts as set
  // Reading does not check the form of an address, so text that is none comes back as it stands.
  EXPECT_STREQ(r[1].NextHop, "bogus");
  EXPECT_STREQ(r[1].Port, "LAN");
  EXPECT_EQ(+r[1].Broadcast, 0);

  // A value has nine positions, and words beyond that belong to the server name: FILE SERVER ONE
  // makes eleven tokens.
  TIpxStaticSaps s[2] = {};
  ASSERT_EQ(GETIPXSTATICSAPSCOUNT(Unit()), 2);
  GETIPXSTATICSAPS(Unit(), s);
  EXPECT_STREQ(s[0].Server, "FILE SERVER ONE");
  EXPECT_STREQ(s[0].Service, "0004");
  EXPECT_STREQ(s[0].FRNwAddr, "00000000C0DE");
  EXPECT_STREQ(s[0].Hops, "0002");
  // Fewer than nine tokens: no server name; the rest fill Service onward.
  EXPECT_STREQ(s[1].Server, "");
  EXPECT_STREQ(s[1].Service, "0004");
  EXPECT_STREQ(s[1].Socket, "0451");
  EXPECT_STREQ(s[1].Hops, "");

  TIpxSapsControl c = {};
  GETIPXSAPSCONTROL(Unit(), &c);
  EXPECT_STREQ(c.Port, "WAN1");
  EXPECT_STREQ(c.SapControl, "Y");
  EXPECT_STREQ(c.Server, "PRINT SERVER");

  TBridgedLlc2Priority p = {};
  GETBRIDGEDLLC2PRIORITY(Unit(), &p);
  EXPECT_STREQ(p.Mac2, "400000000002");
  EXPECT_EQ(+p.Sap1, 4);
  // The SAPs are hexadecimal text in the file, so the expected number here is 0xF0.
  EXPECT_EQ(+p.Sap2, 0xF0);
  EXPECT_EQ(+p.Priority, 'H');
}

TEST_F(OvrTest, FlagSensesDifferByTable) {
  // A token other than Y and N: table 4 reads clear, 5, 11 and 12 read set,
  // 6, 7 and 10 read clear.
  struct {
    std::function<void()> put;
    OvrTable table;
    std::function<int16_t()> get;
    int16_t expected;
  } cases[] = {
      {[] {
         // Every case uses port 3 and DLCI 16, which are saved as 003 0016, the text that the loop
         // below searches for.
         TIpBridgingControl r{"3", 16, 0};
         PUTIPBRIDGINGCONTROL(1, &r);
       },
       OvrTable::IpBridgingControl,
       [] {
         TIpBridgingControl r{};
         GETIPBRIDGINGCONTROL(Unit(), &r);
         return r.Filter;
       },
       0},
      {[] {
         TIpxBridgingControl r{"3", 16, 0};
         PUTIPXBRIDGINGCONTROL(1, &r);
       },
       OvrTable::IpxBridgingControl,
       [] {
         TIpxBridgingControl r{};
         GETIPXBRIDGINGCONTROL(Unit(), &r);
         return r.Filter;
       },
       1},
      {[] {
         TLlc2Bridging r{"3", 16, 0};
         PUTLLC2BRIDGING(1, &r);
       },
       OvrTable::Llc2Bridging,
       [] {
         TLlc2Bridging r{};
         GETLLC2BRIDGING(Unit(), &r);
         return r.Filter;
       },
       1},
      {[] {
         TLlc2TarnManBridging r{"3", 16, 0};
         PUTLLC2TARNMANBRIDGING(1, &r);
       },
       OvrTable::Llc2TarnManBridging,
       [] {
         TLlc2TarnManBridging r{};
         GETLLC2TARNMANBRIDGING(Unit(), &r);
         return r.Filter;
       },
       1},
      {[] {
         TFilterIpxSap r{"3", 16, 0};
         PUTFILTERIPXSAP(1, &r);
       },
       OvrTable::FilterIpxSap,
       [] {
         TFilterIpxSap r{};
         GETFILTERIPXSAP(Unit(), &r);
         return r.Filter;
       },
       0},
      {[] {
         TFilterIpxRip r{"3", 16, 0};
         PUTFILTERIPXRIP(1, &r);
       },
       OvrTable::FilterIpxRip,
       [] {
         TFilterIpxRip r{};
         GETFILTERIPXRIP(Unit(), &r);
         return r.Filter;
       },
       0},
      {[] {
         TBpduControl r{"3", 16, 0};
         PUTBPDUCONTROL(1, &r);
       },
       OvrTable::BpduControl,
       [] {
         TBpduControl r{};
         GETBPDUCONTROL(Unit(), &r);
         return r.Transmit;
       },
       0},
  };
  for (auto &c : cases) {
    // The line is first written by the library itself, so that only the flag differs from a valid
    // line when it is read.
    c.put();
    ASSERT_EQ(Save(c.table), 1);
    std::string text = SysText();
    // The flag token of the saved line is replaced by another letter.
    size_t at = text.find("003 0016 ");
    ASSERT_NE(at, std::string::npos) << OvrSectionName(c.table);
    // The text found is nine characters long, three for the port, four for the DLCI and two
    // blanks, so at + 9 is the flag.
    text[at + 9] = 'X';
    std::ofstream(units + "/UNIT1.sys", std::ios::binary) << text;
    EXPECT_EQ(c.get(), c.expected) << OvrSectionName(c.table);
  }
}

TEST_F(OvrTest, SavedValueLinesAndReadBack) {
  struct {
    std::function<void()> put;
    OvrTable table;
    const char *line;
  } cases[] = {
      {[] {
         // A port number is padded to three digits, while a name and the single 0 stay as they
         // are.
         TFrPvcInitState r[3] = {{"7", 16}, {"LAN", 16}, {"0", 16}};
         PUTFRPVCINITSTATE(3, r);
       },
       OvrTable::FrPvcInitState,
       "[FrPvcInitState]\r\n0000=007 0016 \r\n0001=LAN 0016 \r\n0002=0 0016 "
       "\r\n"},
      {[] {
         TIpStaticRoute r = {"2", 16, "10.1.0.0", "255.255.0.0", "10.1.1.1", 1};
         PUTIPSTATICROUTE(1, &r);
       },
       OvrTable::IpStaticRoute,
       "0000=010.001.000.000 255.255.000.000 010.001.001.001 002 0016 Y\r\n"},
      {[] {
         // The numbers are padded to four digits; the port name WAN2 is written unchanged.
         TExcessBurstControl r = {"WAN2", 100, 64, 0};
         PUTEXCESSBURSTCONTROL(1, &r);
       },
       OvrTable::ExcessBurstControl, "0000=WAN2 0100 0064 0000\r\n"},
      {[] {
         // The values are written as signed 16-bit numbers: 65535 - 65536 is -1, padded to -001,
         // and 40000 - 65536 is -25536. The port -5 becomes -05, as its sign counts among the
         // three places.
         TExcessBurstControl r = {"-5", 65535, 40000, 7};
         PUTEXCESSBURSTCONTROL(1, &r);
       },
       OvrTable::ExcessBurstControl, "0000=-05 -001 -25536 0007\r\n"},
      {[] {
         TIpRipControl r = {"1", 16, "B"};
         PUTIPRIPCONTROL(1, &r);
       },
       OvrTable::IpRipControl, "0000=001 0016 B\r\n"},
      {[] {
         // The flag is turned round in this table: Filter 1 is written as N, whereas Broadcast 1
         // in the static routes is written as Y.
         TIpBridgingControl r = {"CM2", 16, 1};
         PUTIPBRIDGINGCONTROL(1, &r);
       },
       OvrTable::IpBridgingControl, "0000=CM2 0016 N\r\n"},
      {[] {
         // Both SAPs are written in hexadecimal without padding, so 0xF0 gives F0 and 4 gives a
         // single digit.
         TBridgedLlc2Priority r = {"400000000001", 4, "400000000002", 0xF0,
                                   'H'};
         PUTBRIDGEDLLC2PRIORITY(1, &r);
       },
       OvrTable::BridgedLlc2Priority,
       "0000=400000000001 4 400000000002 F0 H\r\n"},
      {[] {
         TBridgedLlc2Priority r = {"400000000001", 0, "400000000002", 0x0A,
                                   'L'};
         PUTBRIDGEDLLC2PRIORITY(1, &r);
       },
       OvrTable::BridgedLlc2Priority,
       "0000=400000000001 0 400000000002 A L\r\n"},
      {[] {
         // The question mark has to reach the file unchanged, so the address is not limited to
         // hexadecimal digits.
         TFilterMacAddress r = {"4000000000?1"};
         PUTFILTERMACADDRESS(1, &r);
       },
       OvrTable::FilterMacAddress, "0000=4000000000?1 \r\n"},
      {[] {
         TIpxNetworkNumber r = {"1", 16, "1234"};
         PUTIPXNETWORKNUMBER(1, &r);
       },
       OvrTable::IpxNetworkNumber, "0000=001 0016 00001234\r\n"},
      {[] {
         // Network numbers are padded to 8 places and the node address to 12.
         TIpxStaticRoutes r = {"1", 16, "12", "AB", "C0DE"};
         PUTIPXSTATICROUTES(1, &r);
       },
       OvrTable::IpxStaticRoutes,
       "0000=001 0016 00000012 000000AB 00000000C0DE\r\n"},
      {[] {
         // Service, socket and hops are padded to four places each; the server name keeps its
         // blanks and is not quoted.
         TIpxStaticSaps r = {
             "1", 16, "1234", "FILE SERVER ONE", "4", "AB", "C0DE", "451", "2"};
         PUTIPXSTATICSAPS(1, &r);
       },
       OvrTable::IpxStaticSaps,
       "0000=001 0016 00001234 FILE SERVER ONE 0004 000000AB 00000000C0DE 0451 "
       "0002\r\n"},
      {[] {
         // The server name comes last here, and the line ends right after it without a trailing
         // blank.
         TIpxSapsControl r = {"2",    16,  "Y",           "1234",
                              "C0DE", "4", "PRINT SERVER"};
         PUTIPXSAPSCONTROL(1, &r);
       },
       OvrTable::IpxSapsControl,
       "0000=002 0016 Y 00001234 00000000C0DE 0004 PRINT SERVER\r\n"},
      {[] {
         TIpSubnetMask r = {"10.0.0.1", "10.0.0.9", "255.0.0.0"};
         PUTIPSUBNETMASK(1, &r);
       },
       OvrTable::IpSubnetMask,
       "0000=010.000.000.001 010.000.000.009 255.000.000.000 \r\n"},
      {[] {
         TForwardMacAddress r = {"400000000003"};
         PUTFORWARDMACADDRESS(1, &r);
       },
       OvrTable::ForwardMacAddress, "0000=400000000003 \r\n"},
      {[] {
         // Only the port and the IP address are padded; the DTE address is written as given, since
         // added zeros would make it another address.
         TIpX25ARP r = {"3", "31100001", "10.2.3.4"};
         PUTIPX25ARP(1, &r);
       },
       OvrTable::IpX25ARP, "0000=003 31100001 010.002.003.004 \r\n"},
  };
  for (auto &c : cases) {
    c.put();
    // Each save replaces the file, so a line found below comes from this case and not from an
    // earlier one.
    ASSERT_EQ(Save(c.table), 1);
    EXPECT_NE(SysText().find(c.line), std::string::npos) << SysText();
  }
}

TEST_F(OvrTest, PutSaveGetRoundTrip) {
  // The second route has an address that is not in IP form, which must pass through padding and
  // unpadding unchanged.
  TIpStaticRoute routes[2] = {
      {"2", 16, "10.1.0.0", "255.255.0.0", "10.1.1.1", 1},
      {"LAN", 17, "not.an.ip", "255.0.0.0", "0.0.0.0", 0}};
  TIpxStaticSaps saps = {"11", 300,    "1234", "A B C", "4",
                         "AB", "C0DE", "451",  "2"};
  TFrPvcInitState pvc = {"5", 999};
  PUTIPSTATICROUTE(2, routes);
  PUTIPXSTATICSAPS(1, &saps);
  PUTFRPVCINITSTATE(1, &pvc);
  // The array sets the order of the sections in the file, whatever the order of the PUT calls.
  // Nothing was staged for FilterMacAddress.
  OvrTable order[] = {OvrTable::IpStaticRoute, OvrTable::FilterMacAddress,
                      OvrTable::IpxStaticSaps, OvrTable::FrPvcInitState};
  ASSERT_EQ(SaveOverrideFile(kUnit, order, 4), 1);

  // The staged records keep the forms they were written in.
  EXPECT_STREQ(pIpStaticRoute[0].IpAddr, "010.001.000.000");
  EXPECT_STREQ(pIpxStaticSaps[0].NwNumber, "00001234");
  EXPECT_EQ(countIpStaticRoute, 2);

  TIpStaticRoute r[2] = {};
  ASSERT_EQ(GETIPSTATICROUTECOUNT(Unit()), 2);
  GETIPSTATICROUTE(Unit(), r);
  // Compares the whole record, so the bytes after each terminator count too. They match because
  // both records start out zeroed.
  EXPECT_EQ(memcmp(&r[1], &routes[1], sizeof r[1]), 0);
  EXPECT_STREQ(r[0].IpAddr, "10.1.0.0");
  EXPECT_EQ(+r[0].Broadcast, 1);

  // An empty table saved leaves its section with no keys.
  EXPECT_NE(SysText().find("[FilterMacAddress]\r\n\r\n[IpxStaticSaps]"),
            std::string::npos);
  EXPECT_EQ(GETFILTERMACADDRESSCOUNT(Unit()), 0);

  TIpxStaticSaps s = {};
  GETIPXSTATICSAPS(Unit(), &s);
  EXPECT_STREQ(s.Port, "11");
  EXPECT_EQ(+s.Dlci, 300);
  EXPECT_STREQ(s.Server, "A B C");
  // Zeros in the IPX fields are not removed again, so a hop count put as 2 reads back as 0002.
  EXPECT_STREQ(s.Hops, "0002");

  TFrPvcInitState p = {};
  GETFRPVCINITSTATE(Unit(), &p);
  EXPECT_STREQ(p.Port, "5");
  EXPECT_EQ(+p.Dlci, 999);
}

TEST_F(OvrTest, ServerNamesKeepTheWordsThatFit) {
  // Two of these words with a blank make 33 characters, and a third would bring the name to 50. A
  // word is taken whole or not at all.
  std::string word(16, 'S');
  std::string lines =
      "[IpxStaticSaps]\r\n0000=001 0016 00001234 " + word + " " + word + " " +
      word + " 0004 000000AB 00000000C0DE 0451 0002\r\n" +
      "[IpxSapsControl]\r\n0000=001 0016 Y " + "00001234 00000000C0DE 0004 " +
      word + " " + word + " " + word + "\r\n";
  std::ofstream(units + "/UNIT1.sys", std::ios::binary) << lines;
  TIpxStaticSaps s = {};
  TIpxSapsControl c = {};
  GETIPXSTATICSAPS(Unit(), &s);
  GETIPXSAPSCONTROL(Unit(), &c);
  EXPECT_EQ(
      std::string(s.Server),
      word + " " + word + " ");  // the blank after the last word taken stays
  // Dropping the third word must not shift the positions after the name, so the service is still
  // 0004 and not an S word.
  EXPECT_STREQ(s.Service, "0004");
  EXPECT_STREQ(s.Hops, "0002");
  // This table keeps no blank after the last word, unlike the one above.
  EXPECT_EQ(std::string(c.Server), word + " " + word);
}

TEST_F(OvrTest, ValuesAreCutToTheirFields) {
  // A port number of five digits needs six characters as a 16-bit number;
  // over-long texts, a line longer than the table's limit.
  std::ofstream(units + "/UNIT1.sys", std::ios::binary)
      << "[FrPvcInitState]\r\n0000=40000 0016 \r\n"
      << "[IpxNetworkNumber]\r\n0000=LANPORT 0016 123\r\n0001=1 16 "
         "1234567890ABCDEF\r\n"
      << "[ForwardMacAddress]\r\n0000=40000000000123\r\n";
  // The second record keeps its 0x55 pattern, which shows that the long port did not run past the
  // first one.
  TFrPvcInitState p[2];
  memset(p, 0x55, sizeof p);
  GETFRPVCINITSTATE(Unit(), p);
  // 40000 becomes -25536 as a signed 16-bit number, and only four characters and a terminator fit.
  // The DLCI after it must be unharmed.
  EXPECT_EQ(strnlen(p[0].Port, sizeof p[0].Port), 4u);
  EXPECT_EQ(+p[0].Dlci, 16);
  EXPECT_EQ(static_cast<unsigned char>(p[1].Port[0]), 0x55);

  TIpxNetworkNumber n[2] = {};
  GETIPXNETWORKNUMBER(Unit(), n);
  // The port field takes four characters, so LANPORT loses its last three, and the positions that
  // follow are still read.
  EXPECT_STREQ(n[0].Port, "LANP");
  EXPECT_STREQ(n[1].NwNumber,
               "12345678");  // the line is cut at 20 characters, the field at 8

  TForwardMacAddress f = {};
  GETFORWARDMACADDRESS(Unit(), &f);
  EXPECT_STREQ(f.FwdMac,
               "400000000001");  // limit 15 keeps 14 characters, the field 12
}

TEST_F(OvrTest, PutCutsUnterminatedTextsAndCopies) {
  TIpX25ARP r;
  // Fills the record without a single terminator, so the library has to find the end of each text
  // from the field's width.
  memset(&r, 'A', sizeof r);
  PUTIPX25ARP(1, &r);
  memset(&r, 0, sizeof r);  // the staged copy is the library's own
  ASSERT_EQ(OvrStagedCount(OvrTable::IpX25ARP), 1);
  EXPECT_EQ(strlen(pIpX25ARP[0].Port), 4u);
  EXPECT_EQ(strlen(pIpX25ARP[0].DTEAddr), 15u);
  EXPECT_EQ(strlen(pIpX25ARP[0].IpAddr), 15u);
  ASSERT_EQ(Save(OvrTable::IpX25ARP), 1);
  // The saved line shows the cut texts: 4 characters for the port and 15 for each address, with no
  // run from one field into the next.
  EXPECT_NE(SysText().find("0000=AAAA AAAAAAAAAAAAAAA AAAAAAAAAAAAAAA \r\n"),
            std::string::npos);

  // A count of 0 empties the table, and the record pointer may then be null.
  PUTIPX25ARP(0, nullptr);
  EXPECT_EQ(OvrStagedCount(OvrTable::IpX25ARP), 0);
}

TEST_F(OvrTest, LineBreakInAStagedTextEndsTheValue) {
  // If the break went into the file, [X] would stand on a line of its own and begin a new section.
  // The value therefore ends before the break, and its usual trailing blank is lost with the rest.
  TFilterMacAddress m[2] = {{"4000\r\n[X]"}, {"400000000002"}};
  PUTFILTERMACADDRESS(2, m);
  ASSERT_EQ(Save(OvrTable::FilterMacAddress), 1);
  EXPECT_EQ(SysText(),
            "[FilterMacAddress]\r\n0000=4000\r\n0001=400000000002 \r\n");
}

TEST_F(OvrTest, ClearEmptiesEveryTable) {
  TFrPvcInitState p = {"1", 16};
  PUTFRPVCINITSTATE(1, &p);
  PUTIPX25ARP(0, nullptr);
  OvrTablesClear();
  // Walks the enum by number, so the table values must run from 0 to kOvrTableCount - 1 without a
  // gap.
  for (size_t i = 0; i < kOvrTableCount; ++i)
    EXPECT_EQ(OvrStagedCount(static_cast<OvrTable>(i)), 0);
  // The pointers must be null as well as the counts 0, both for a table that had records and for
  // one that was put empty.
  EXPECT_EQ(pFrPvcInitState, nullptr);
  EXPECT_EQ(pIpX25ARP, nullptr);
}

TEST_F(OvrTest, FailedSaveLeavesTheStoredFile) {
  UseFixture("ovr_unit.sys");
  std::string before = SysText();
  TFrPvcInitState p = {"1", 16};
  PUTFRPVCINITSTATE(1, &p);
  {
    // The block confines the failing write to the save; the checks after it use the file system
    // normally.
    testcommon::FailingCall full(testcommon::Call::Write, ENOSPC);
    EXPECT_EQ(Save(OvrTable::FrPvcInitState), 0);
  }
  EXPECT_EQ(SysText(), before);
  // One entry in the directory means that the failed save left no partial file beside the stored
  // one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(units),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(OvrTest, SaveReplacesAndRemoveTouchesOnlyThisUnit) {
  UseFixture("ovr_unit.sys");
  // A second unit in the same directory shows whether the save or the removal reaches beyond
  // UNIT1.
  std::ofstream(units + "/UNIT2.sys")
      << "[FrPvcInitState]\r\n0000=001 0016 \r\n";
  TFrPvcInitState p = {"4", 18};
  PUTFRPVCINITSTATE(1, &p);
  ASSERT_EQ(Save(OvrTable::FrPvcInitState), 1);
  EXPECT_EQ(
      SysText(),
      "[FrPvcInitState]\r\n0000=004 0018 \r\n");  // the old sections are gone

  // The path has another extension than the one used for saving. It leads to the same UNIT1.sys
  // because only the extension is replaced.
  ASSERT_EQ(RemoveOverrideFile("C:\\UNITS\\UNIT1.CHK"), 1);
  EXPECT_FALSE(std::filesystem::exists(units + "/UNIT1.sys"));
  EXPECT_TRUE(std::filesystem::exists(units + "/UNIT2.sys"));
}

}  // namespace
