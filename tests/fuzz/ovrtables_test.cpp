/*
 * Robustness of the twenty override-table readers on damaged override
 * files: each round damages a sound file, then reads every table into
 * exactly as many records as its count call gave, as a caller allocates
 * them, between guard bytes. No crash, no write outside those records.
 */
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "PELLAML.h"
#include "fuzzutil.h"

namespace {

using fuzz::Guarded;

// The table readers take a plain char *, so the const is cast away here. The pointer belongs to s
// and stays valid only while s lives unchanged.
char *P(const std::string &s) {
  return const_cast<char *>(s.c_str());
}

/* One table: its section and a sound entry, and the reader pair. */
struct Table {
  const char *section;
  const char *entry;
  uint16_t (*count)(char *path);
  void (*check)(const std::string &path);
};

// The record type and both readers are template arguments, so each instantiation is an ordinary
// function of one signature. That lets tables with different record types share the check field of
// Table.
template <typename T, uint16_t (*Count)(char *), void (*Get)(char *, T *)>
void CheckTable(const std::string &path) {
  uint16_t n = Count(P(path));
  Guarded<T> rec(n);
  // Get is given no capacity, so it has to stop by itself at the number Count returned. With a
  // count of 0 the pointer is the first byte of the rear guard, and a record written there fails
  // the next check.
  Get(P(path), rec.get());
  EXPECT_TRUE(rec.GuardsIntact()) << "count " << n;
  EXPECT_EQ(Count(P(path)), n) << "count changed by reading";
}

// NAME is pasted into both reader names: BPDUCONTROL gives GETBPDUCONTROLCOUNT for the count and
// GETBPDUCONTROL for the read, so one argument keeps the pair matched.
#define TABLE(section, entry, T, NAME)             \
  {                                                \
    section, entry, GET##NAME##COUNT,              \
        CheckTable<T, GET##NAME##COUNT, GET##NAME> \
  }

const Table kTables[] = {
    TABLE("ExcessBurstControl", "001 0016 0100 0200", TExcessBurstControl,
          EXCESSBURSTCONTROL),
    TABLE("IpRipControl", "002 0016 Both", TIpRipControl, IPRIPCONTROL),
    TABLE("IpStaticRoutes",
          "010.001.000.000 255.255.000.000 010.001.001.001 002 0016 y",
          TIpStaticRoute, IPSTATICROUTE),
    TABLE("IpBridgingControl", "003 0016 N", TIpBridgingControl,
          IPBRIDGINGCONTROL),
    TABLE("IpxBridgingControl", "003 0017 Y", TIpxBridgingControl,
          IPXBRIDGINGCONTROL),
    TABLE("FilterIpxSap", "LAN 0016 Y", TFilterIpxSap, FILTERIPXSAP),
    TABLE("FilterIpxRip", "WAN1 0016 N", TFilterIpxRip, FILTERIPXRIP),
    TABLE("BridgedLlc2Priority", "400000000001 4 400000000002 F0 H",
          TBridgedLlc2Priority, BRIDGEDLLC2PRIORITY),
    TABLE("FilterMacAddress", "4000000000?1", TFilterMacAddress,
          FILTERMACADDRESS),
    TABLE("BpduControl", "002 0016 Y", TBpduControl, BPDUCONTROL),
    TABLE("Llc2BridgingControl", "002 0016 Y", TLlc2Bridging, LLC2BRIDGING),
    TABLE("Llc2TarnManBridgingControl", "002 0016 N", TLlc2TarnManBridging,
          LLC2TARNMANBRIDGING),
    TABLE("IpxNetworkNumber", "002 0016 0000ABCD", TIpxNetworkNumber,
          IPXNETWORKNUMBER),
    TABLE("IpxStaticRoutes", "002 0016 00001234 0000ABCD 00000000C0DE",
          TIpxStaticRoutes, IPXSTATICROUTES),
    TABLE("IpxStaticSaps",
          "001 0016 00001234 FILE SERVER ONE 0004 0000ABCD 00000000C0DE 0451 "
          "0002",
          TIpxStaticSaps, IPXSTATICSAPS),
    TABLE("IpxSapsControl",
          "WAN1 0016 Y 00001234 00000000C0DE 0004 PRINT SERVER",
          TIpxSapsControl, IPXSAPSCONTROL),
    TABLE("IpSubnetMask", "010.001.000.000 010.001.255.255 255.255.000.000",
          TIpSubnetMask, IPSUBNETMASK),
    TABLE("ForwardMacAddress", "400000000001", TForwardMacAddress,
          FORWARDMACADDRESS),
    TABLE("IpX25ARP", "005 311000001 010.002.000.001", TIpX25ARP, IPX25ARP),
    TABLE("FrPvcInitState", "007 0016", TFrPvcInitState, FRPVCINITSTATE),
};

#undef TABLE

/* Every table with three entries. */
std::string SoundFile() {
  std::string t;
  for (const Table &tb : kTables) {
    t += std::string("[") + tb.section + "]\r\n";
    // The keys come out as 0000, 0001 and 0002. The fixed "000" prefix gives four digits only
    // while k stays below 10.
    for (int k = 0; k < 3; ++k)
      t += "000" + std::to_string(k) + "=" + tb.entry + "\r\n";
    t += "\r\n";
  }
  return t;
}

/* Damage of the override file's own form, besides the general kinds:
 * a run of numbered keys, a broken section head, a key without "=". */
void MutateIni(fuzz::Rng &r, std::string &t) {
  switch (r.Below(4)) {
    case 0: {
      const Table &tb = r.Pick(kTables);
      std::string run = std::string("[") + tb.section + "]\r\n";
      // A run has either 100 to 119 entries or 200 to 499, so the four-digit key, its "=" and the
      // terminator take 6 of the 16 bytes in key.
      size_t n = r.OneIn(2) ? 100 + r.Below(20) : 200 + r.Below(300);
      for (size_t k = 0; k < n; ++k) {
        char key[16];
        snprintf(key, sizeof key, "%04zu=", k);
        run += key;
        run += r.OneIn(50) ? fuzz::Run(r, fuzz::LongLength(r))
                           : std::string(tb.entry);
        run += "\r\n";
      }
      // At either end the run brings its own section head, so the same section normally stands in
      // the file twice, with the long run before or after the sound entries.
      t.insert(r.OneIn(2) ? 0 : t.size(), run);
      break;
    }
    case 1: {
      // The search begins at a random offset and takes the next bracket after it; when none
      // follows, the text stays as it was. The + 1 lets the offset be the end of the text and
      // keeps the bound above 0 for an empty text.
      size_t at = t.find('[', r.Below(t.size() + 1));
      if (at != std::string::npos) t.erase(at, 1);
      break;
    }
    case 2: {
      size_t at = t.find('=', r.Below(t.size() + 1));
      // The NUL becomes an ordinary character of the std::string, so the text after it is kept.
      if (at != std::string::npos) t[at] = r.OneIn(2) ? ' ' : '\0';
      break;
    }
    default:
      fuzz::MutateOnce(r, t);
      break;
  }
}

class OvrTablesFuzz : public fuzz::FuzzTest {
 protected:
  void ReadAll(const std::string &cfg, const std::string &round) {
    // CheckTable knows neither the round nor the section, so the two nested traces add both to any
    // failure it reports.
    SCOPED_TRACE(round);
    for (const Table &tb : kTables) {
      SCOPED_TRACE(tb.section);
      tb.check(cfg);
    }
  }
  std::string cfg_;
  void SetUp() override {
    FuzzTest::SetUp();
    cfg_ = WriteFile("UNIT.CFG",
                     "REM ConfigVer: 1.002\r\nREM ProductType: 44\r\n");
  }
};

// Three counted records per table show that the sample entries in kTables are accepted; otherwise
// the damaged rounds would start from entries the readers already reject.
TEST_F(OvrTablesFuzz, SoundFileReadsEveryTable) {
  WriteFile("UNIT.sys", SoundFile());
  for (const Table &tb : kTables) EXPECT_EQ(tb.count(P(cfg_)), 3) << tb.section;
  ReadAll(cfg_, "sound");
}

TEST_F(OvrTablesFuzz, DamagedFiles) {
  uint64_t seed = fuzz::Seed(0x5EC7105);
  fuzz::Rng r(seed);
  std::vector<std::string> seeds = {
      SoundFile(), fuzz::ReadFile(std::string(FIXTURE_DIR) + "/ovr_unit.sys")};
  const int rounds = fuzz::Rounds(600);
  // The loop ends at the first failing round, so the text kept below is the one that caused the
  // failure.
  for (int i = 0; i < rounds && !HasFailure(); ++i) {
    // A fresh copy each round, so damage adds up within a round but not from one round to the
    // next.
    std::string text = seeds[r.Below(seeds.size())];
    for (size_t k = 1 + r.Below(4); k--;) MutateIni(r, text);
    WriteFile("UNIT.sys", text);
    ReadAll(cfg_,
            "seed " + std::to_string(seed) + " round " + std::to_string(i));
    if (HasFailure())
      ADD_FAILURE() << "input kept in " << fuzz::KeepFailure("unit.sys", text);
  }
}

}  // namespace
