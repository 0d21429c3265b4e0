// Tests of the destination texts: the type names, the name order and the
// list line.
#include "DESTTYPES.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

/* Copies text into a fixed field, cut to fit, always terminated. */
void copyText(char *dst, size_t size, const char *src) {
  // The limit of size - 1 keeps a byte for the terminator; size must be at least 1, or the
  // subtraction wraps to a huge limit.
  size_t n = strnlen(src, size - 1);
  memcpy(dst, src, n);
  dst[n] = '\0';
}

// The record starts zeroed, so whatever a short text does not fill is 0; type and sap are narrowed
// to one byte, which keeps 0xFC as 252.
THostDestRec Rec(const char *name, int type, const char *addr, int sap) {
  THostDestRec r{};
  copyText(r.DestinationName, sizeof r.DestinationName, name);
  r.LANType = static_cast<uint8_t>(type);
  copyText(r.MACAddress, sizeof r.MACAddress, addr);
  r.SAP = static_cast<uint8_t>(sap);
  return r;
}

TEST(DestTypes, LineFieldsStartUnderTheHeaderWords) {
  std::string header = morvel::kListHeader;
  // find gives the first match, so each word must not occur earlier in the header either; the
  // type, address and SAP of the line below start at these same offsets.
  EXPECT_EQ(header.find("Type"), 20u);
  EXPECT_EQ(header.find("Address"), 40u);
  EXPECT_EQ(header.find("SAP"), 60u);
  std::string line = morvel::DestLine(Rec("HOSTA", 1, "400000000001", 4));
  EXPECT_EQ(line,
            "HOSTA               Ethernet            400000000001        04 ");
}

// A SAP of 0 reads N/A; the others give two upper-case hex digits and a blank, so both forms take
// three characters. Types 4 and 7 have no text and appear as their number.
TEST(DestTypes, LineForms) {
  struct Case {
    THostDestRec rec;
    const char *expected;
  } cases[] = {
      {Rec("TR1", 0, "400000000002", 0x04),
       "TR1                 TokenRing or BAN    400000000002        04 "},
      {Rec("NOSAP", 0, "400000000002", 0),
       "NOSAP               TokenRing or BAN    400000000002        N/A"},
      {Rec("X25", 2, "31102000001", 0),
       "X25                 X.25 DTE            31102000001         N/A"},
      {Rec("FR", 6, "N/A", 0xFC),
       "FR                  FrameRelay/BNN      N/A                 FC "},
      {Rec("ODD", 7, "400000000002", 8),
       "ODD                 7                   400000000002        08 "},
      {Rec("GAP", 4, "400000000002", 8),
       "GAP                 4                   400000000002        08 "},
      {Rec("ABCDEFGHIJKLM", 1, "123456789012345", 0x10),
       "ABCDEFGHIJKLM       Ethernet            123456789012345     10 "},
  };
  for (const Case &c : cases) EXPECT_EQ(morvel::DestLine(c.rec), c.expected);
}

TEST(DestTypes, UnterminatedStoredTextsAreCut) {
  THostDestRec r{};
  // Filling the whole field leaves no terminator, so the line itself must stop at 13 name and 15
  // address characters, then pad each to 20.
  memset(r.DestinationName, 'N', sizeof r.DestinationName);
  memset(r.MACAddress, 'A', sizeof r.MACAddress);
  std::string line = morvel::DestLine(r);
  EXPECT_EQ(line.substr(0, 20), "NNNNNNNNNNNNN       ");
  EXPECT_EQ(line.substr(40, 20), "AAAAAAAAAAAAAAA     ");
}

TEST(DestTypes, NameOrderIgnoresCase) {
  EXPECT_TRUE(Rec("alpha", 0, "", 0) < Rec("BETA", 0, "", 0));
  EXPECT_FALSE(Rec("BETA", 0, "", 0) < Rec("alpha", 0, "", 0));
  // False in both directions means the two spellings count as equal, not merely as ordered one
  // way.
  EXPECT_FALSE(Rec("Host", 0, "", 0) < Rec("HOST", 0, "", 0));
  EXPECT_FALSE(Rec("HOST", 0, "", 0) < Rec("host", 0, "", 0));
}

TEST(DestTypes, TypeByText) {
  EXPECT_EQ(morvel::DestTypeOf("TokenRing or BAN"), 0);
  EXPECT_EQ(morvel::DestTypeOf("X.25 DTE"), 2);
  EXPECT_EQ(morvel::DestTypeOf("FrameRelay/BNN"), 6);
  EXPECT_EQ(morvel::DestTypeOf(""), -1);
  EXPECT_EQ(morvel::DestTypeOf("ethernet"), -1);  // exact match only
}

}  // namespace
