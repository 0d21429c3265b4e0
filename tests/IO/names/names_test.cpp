/* Tests of the name and address helpers, over the configuration database
 * and destination list of a fresh product root. */
#include "names/names.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "MORVELL.h"
#include "NOSTRAL.h"
#include "IO/iotest.h"
#include "lib/state.h"

namespace {

// The tests expect a different address rule for each of these types. A TESK unit's address follows
// the extension, a VELT unit gives its LAN address for any extension, and BASE1 without an
// extension gives its IMA address.
constexpr int16_t kTeskType = 44;
constexpr int16_t kVeltType = 30;
constexpr int16_t kBaseType = 29;

/* Token-ring MAC and the same address in ethernet bit order. */
constexpr const char *kTrMac = "400012345678";
// The bits of each byte are reversed while the bytes keep their order: 12 is 00010010, which
// reversed is 01001000, or 48.
constexpr const char *kTrMacAsEth = "0200482C6A1E";

// The array index is the port number that the extension names: dte1 in slot 1 answers to X01, and
// dteW1 in slot 10 answers to XW1, as WAN1 is port 10.
void addUnit(const char *name, int16_t type, uint8_t lantype, const char *lan,
             const char *ima1 = "", const char *ima2 = "",
             const char *dte1 = "", const char *dteW1 = "") {
  TNostraKey key;
  memset(&key, 0, sizeof key);
  strncpy(key.u.Name, name, sizeof key.u.Name - 1);
  TCfgEntry e;
  memset(&e, 0, sizeof e);
  e.ProductType = type;
  strncpy(e.Name, name, sizeof e.Name - 1);
  e.LANType = lantype;
  strncpy(e.LANAddr, lan, sizeof e.LANAddr - 1);
  strncpy(e.IMA[1], ima1, sizeof e.IMA[1] - 1);
  strncpy(e.IMA[2], ima2, sizeof e.IMA[2] - 1);
  strncpy(e.DTEAddrs[1], dte1, sizeof e.DTEAddrs[1] - 1);
  strncpy(e.DTEAddrs[10], dteW1, sizeof e.DTEAddrs[10] - 1);
  ASSERT_NE(MODIFYENTRY(&key, &e), 0);
}

void addDest(const char *name, uint8_t type, const char *addr, uint8_t sap) {
  THostDestRec d;
  memset(&d, 0, sizeof d);
  strncpy(d.DestinationName, name, sizeof d.DestinationName - 1);
  d.LANType = type;
  strncpy(d.MACAddress, addr, sizeof d.MACAddress - 1);
  d.SAP = sap;
  ASSERT_NE(DESTADDENTRY(d), 0);
}

class NamesTest : public iotest::ProductHomeTest {
 protected:
  void SetUp() override {
    ProductHomeTest::SetUp();
    // ptype is a global shared by all tests, so it is set anew for each, after the base class has
    // made the root.
    ptype = kBaseType;
  }
  /* Two units and four destinations of every type. */
  void Populate() {
    addUnit("TESK1", kTeskType, kNetEthernet, "020000000001", "400000000011",
            "400000000012", "31100001", "31100010");
    addUnit("VELT1", kVeltType, kNetTokenRing, kTrMac);
    addUnit("BASE1", kBaseType, kNetTokenRing, "400000000031", "400000000032");
    // The case that expects FAKE00005 counts on exactly these four destinations; a fifth would
    // change the generated name.
    addDest("ETHDEST", kNetEthernet, "020000000099", 8);
    addDest("FRDEST", kNetFrameRelay, "N/A", 12);
    addDest("X25DEST", kNetX25, "31100099", 0);
    addDest("ZERODEST", kNetTokenRing, "0", 4);
  }
};

TEST_F(NamesTest, PortNamesAndNumbers) {
  // The lan column is the number that the caller wants for the name LAN. A name that cannot be
  // read gives 0, the same as LAN does when lan is 0.
  struct {
    const char *name;
    uint8_t lan;
    uint8_t num;
  } toNum[] = {{"lan", 0, 0},   {"LAN", 9, 9},   {"LAN1", 9, 0}, {"12", 0, 12},
               {"WAN1", 0, 10}, {"wan2", 9, 11}, {"x", 9, 0}};
  for (const auto &c : toNum)
    EXPECT_EQ(port_str_to_num(c.name, c.lan), c.num) << c.name;
  struct {
    // 0 and 9 both give LAN, so turning a number into a name and back does not always return the
    // same number.
    uint8_t num;
    const char *name;
  } toStr[] = {{0, "LAN"}, {9, "LAN"}, {10, "WAN1"}, {11, "WAN2"},
               {5, "5"},   {12, "12"}, {255, "255"}};
  for (const auto &c : toStr) {
    char buf[kPortNameSize];
    port_num_to_str(c.num, buf);
    EXPECT_STREQ(buf, c.name);
  }
}

TEST_F(NamesTest, SplitsUnitAddressNamesAndCutsThem) {
  // The split is at the first hyphen, so A-B-C keeps B-C as its extension. The unit is cut to 8
  // characters and the extension to 4.
  struct {
    const char *name, *unit, *ext;
  } cases[] = {{"UNIT1-IMA2", "UNIT1", "IMA2"},
               {"NOHYPHEN", "NOHYPHEN", ""},
               {"A-B-C", "A", "B-C"},
               {"ABCDEFGHIJ-LANXX", "ABCDEFGH", "LANX"}};
  for (const auto &c : cases) {
    char unit[20], ext[20];
    ExtractUnitExt(c.name, unit, ext);
    EXPECT_STREQ(unit, c.unit);
    EXPECT_STREQ(ext, c.ext);
  }
  char s[] = "abc-Xw1";
  strupshift(s);
  EXPECT_STREQ(s, "ABC-XW1");
}

TEST_F(NamesTest, UnitNameToMac) {
  Populate();
  // The buffer is carried from call to call, so the order matters: KEEP survives only because the
  // first lookup finds the unit but no address for X01.
  char mac[16] = "KEEP";
  uint8_t type = 0;
  UnitNameToMac("TESK1-X01", mac,
                &type);  // no MAC of a TESK unit: buffer stays
  EXPECT_STREQ(mac, "KEEP");
  EXPECT_EQ(type, kNetEthernet);
  UnitNameToMac("TESK1-IMA2", mac, &type);
  EXPECT_STREQ(mac, "400000000012");
  UnitNameToMac("NOSUCH-LAN", mac, &type);
  // An unknown unit does overwrite the buffer, unlike a known unit without an address.
  EXPECT_STREQ(mac, "0");
  EXPECT_EQ(type, kNetNone);
  UnitNameToMac("VELT1-X01", mac,
                &type);  // any extension of another unit gives its LAN MAC
  EXPECT_STREQ(mac, kTrMac);
}

TEST_F(NamesTest, NameToMac) {
  Populate();
  // An ethernet address comes back in token-ring bit order: 02 becomes 40, while 99 reads the same
  // both ways. Destinations without a MAC give "0" but keep their own SAP, and unit names and
  // unknown names give SAP 4.
  struct {
    const char *name, *mac;
    uint8_t sap;
  } cases[] = {{"FRDEST", "0", 12},
               {"X25DEST", "0", 0},
               {"NOSUCH-LAN", "0", 4},
               {"ETHDEST", "400000000099", 8},
               {"VELT1-LAN", kTrMac, 4}};
  for (const auto &c : cases) {
    char mac[16];
    // 99 is no expected result, so a SAP that was not written would show.
    uint8_t sap = 99;
    NameToMac(c.name, mac, &sap);
    EXPECT_STREQ(mac, c.mac) << c.name;
    EXPECT_EQ(sap, c.sap) << c.name;
  }
}

TEST_F(NamesTest, DestNameToAddrAndDteAddresses) {
  Populate();
  // In these cases nt 0 gives an ethernet address with an R, 1 gives it plain, 2 asks for an X.25
  // address, and 255 takes the address as stored. A kind that the name does not have gives an
  // empty string.
  struct {
    const char *name;
    uint8_t nt;
    const char *addr;
  } cases[] = {
      {"ETHDEST", 0, "020000000099R"},
      {"ETHDEST", 1, "020000000099"},
      {"ETHDEST", 2, ""},
      {"ETHDEST", 255, "020000000099"},
      {"VELT1", 255, kTrMac},
      {"BASE1", 255, "400000000032"},
      {"BASE1-X01", 0, ""},
      {"TESK1-X01", 2, "31100001"},
      {"TESK1-XW1", 2, "31100010"},
      {"TESK1-X00", 2, ""},
      {"TESK1-X12", 2, ""},
      {"TESK1-LAN", 0, "020000000001R"},
      {"TESK1-IMA2", 255, "400000000012"},
      {"NOSUCH", 255, ""},
      {"TESK1-LAN", 2, ""},
  };
  for (const auto &c : cases) {
    char addr[20] = "junk";
    // Starts as junk so that the empty results are known to have been written.
    DestNameToAddr(c.name, c.nt, addr);
    EXPECT_STREQ(addr, c.addr) << c.name << " " << int(c.nt);
  }
  // A stored address of "0" counts as having none.
  EXPECT_EQ(DestHasAddr("ZERODEST", 0), 0);
  EXPECT_EQ(DestHasAddr("ETHDEST", 0), 1);
  char dte[16];
  getDteAddr("X25DEST", dte);
  EXPECT_STREQ(dte, "31100099");
  getDteAddr("ETHDEST", dte);
  EXPECT_STREQ(dte, "");
  getDteAddr("TESK1-XW1", dte);
  EXPECT_STREQ(dte, "31100010");
  EXPECT_EQ(NameIsDteAddr("TESK1-X01"), 1);
  // The unit exists, but addUnit left its slot 2 empty, so the name alone is not enough.
  EXPECT_EQ(NameIsDteAddr("TESK1-X02"), 0);
}

TEST_F(NamesTest, MapLineAddressByLanPortProtocol) {
  Populate();
  char result[20];
  // The R appears when the unit's LAN type differs from the LAN port's protocol. VELT1 is token
  // ring, so it gets one under ENC on port 0 and none under TKR on port 9. Port 3 is not the LAN
  // port, so its address stays plain.
  strcpy(lantype, "ENC");
  getUnitAddr("VELT1", 0, 0, 0, result);
  EXPECT_STREQ(result, std::string(kTrMac).append("R").c_str());
  getUnitAddr("VELT1", 3, 0, 0, result);
  EXPECT_STREQ(result, kTrMac);
  strcpy(lantype, "TKR");
  getUnitAddr("VELT1", 9, 1, 0, result);
  EXPECT_STREQ(result, kTrMac);
  // For an unknown unit getUnitAddr leaves the result alone, while getUnitMACAddr below writes
  // "0". Callers of the first must set the buffer themselves.
  strcpy(result, "KEEP");
  getUnitAddr("NOSUCH", 0, 1, 0, result);
  EXPECT_STREQ(result, "KEEP");
  getUnitMACAddr("TESK1-IMA2", result);
  EXPECT_STREQ(result, "400000000012");
  getUnitMACAddr("NOSUCH", result);
  EXPECT_STREQ(result, "0");
}

TEST_F(NamesTest, AddrToNameFindsUnitsAndDestinations) {
  Populate();
  // A trailing R is ignored in the search, the protocol's case does not matter, and an empty
  // address or "0" gives None without creating anything.
  struct {
    const char *addr, *protocol, *name;
  } cases[] = {
      {"0", "TKR", "None"},
      {"", "TKR", "None"},
      {"400000000012R", "TKR", "TESK1-IMA2"},
      {kTrMacAsEth, "ENC",
       "VELT1-LAN"},  // stored in the other bit order: second pass
      {"31100010", "XDTE", "TESK1-XW1"},
      {"31100001", "xdce", "TESK1-X01"},
      {"020000000099", "TKR", "ETHDEST"},
      {"N/A", "XFR",
       "FAKE00005"},  // frame relay destinations never answer another product
  };
  for (const auto &c : cases) {
    char name[kDestNameSize];
    AddrToName(c.addr, c.protocol, name);
    EXPECT_STREQ(name, c.name) << c.addr;
  }
}

TEST_F(NamesTest, GeneratedDestinationIsCreatedOnceAndFoundAgain) {
  // A generated name takes the number after the count of destinations, so eleven entries lead to
  // FAKE00012.
  for (int i = 1; i <= 11; ++i)
    addDest(("D" + std::to_string(i)).c_str(), kNetTokenRing, "4000000000AA",
            4);
  char name[kDestNameSize];
  AddrToName("400000000BBB", "TKR", name);
  EXPECT_STREQ(name, "FAKE00012");
  THostDestRec d;
  ASSERT_NE(DESTGETENTRY("FAKE00012", &d), 0);
  EXPECT_EQ(+d.LANType, kNetTokenRing);
  EXPECT_STREQ(d.MACAddress, "400000000BBB");
  EXPECT_EQ(+d.SAP, 4);
  AddrToName("400000000BBB", "TKR", name);  // found, not made again
  EXPECT_STREQ(name, "FAKE00012");
  // The count proves that the second call found the entry: eleven added and one generated.
  EXPECT_EQ(DESTCOUNT(), 12);
  AddrToName("31100777", "XDTE", name);
  EXPECT_STREQ(name, "FAKE00013");
  ASSERT_NE(DESTGETENTRY("FAKE00013", &d), 0);
  EXPECT_EQ(+d.LANType, kNetX25);
}

TEST_F(NamesTest, GeneratedNameNeverRepeatsOne) {
  // With one destination in the list the next number is 2, but that name is taken, so the search
  // goes on to 3.
  addDest("FAKE00002", kNetTokenRing, "4000000000AA", 4);
  char name[kDestNameSize];
  AddrToName("400000000CCC", "TKR", name);
  EXPECT_STREQ(name, "FAKE00003");
}

TEST_F(NamesTest, EmptyDatabaseStillSearchesTheList) {
  // No unit is stored here, so the search has to pass over an empty database and still reach the
  // list.
  addDest("ONLYDEST", kNetEthernet, "020000000077", 4);
  char name[kDestNameSize];
  AddrToName("020000000077", "ENC", name);
  EXPECT_STREQ(name, "ONLYDEST");
}

TEST_F(NamesTest, IpAddressForms) {
  // Text that is not four numbers of at most 255 comes back unchanged from both calls. The longest
  // padded form has 15 characters, which just fills the 16-byte buffer with its terminator.
  struct {
    const char *in, *padded, *unpadded;
  } cases[] = {{"010.000.001.200", "010.000.001.200", "10.0.1.200"},
               {"10.0.1.200", "010.000.001.200", "10.0.1.200"},
               {"1.02.003.255", "001.002.003.255", "1.2.3.255"},
               {"1.2.3.256", "1.2.3.256", "1.2.3.256"},
               {"not.an.ip", "not.an.ip", "not.an.ip"},
               {"1.2.3", "1.2.3", "1.2.3"}};
  for (const auto &c : cases) {
    char a[16];
    strcpy(a, c.in);
    PadIpAddr(a);
    EXPECT_STREQ(a, c.padded);
    strcpy(a, c.in);
    UnpadIpAddr(a);
    EXPECT_STREQ(a, c.unpadded);
  }
}

}  // namespace

namespace {

TEST(PortNumber, NamesAndNumbersOverAnyText) {
  // The result is one byte, so 300 wraps to 300 - 256 = 44. Digits are read up to the first other
  // character, so 3A gives 3, but the names must match whole: WAN1X gives 0.
  struct {
    const char *text;
    uint8_t lan, want;
  } cases[] = {
      {"LAN", 9, 9},   {"lan", 0, 0},  {"WAN1", 9, 10}, {"wan2", 0, 11},
      {"WAN1X", 9, 0}, {"LANX", 9, 0}, {"12", 9, 12},   {"300", 9, 44},
      {"", 9, 0},      {"3A", 0, 3},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(PortNumber(c.text, c.lan), c.want) << c.text;
    EXPECT_EQ(port_str_to_num(c.text, c.lan), c.want) << c.text;
  }
  // A caller that reads a port text field passes what the field holds.
  EXPECT_EQ(PortNumber(std::string_view("WAN1X").substr(0, kPortTextChars), 9),
            10);
}

}  // namespace
