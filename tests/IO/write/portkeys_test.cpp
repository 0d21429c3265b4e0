/*
 * Tests of the port keyword rows of the writer: every row names a member
 * inside the staged port, and each form writes its value as the port
 * reader reads it back.
 */
#include "write/portkeys.h"

#include <gtest/gtest.h>
#include <string.h>

#include <set>
#include <string>

#include "text/fieldtext.h"

namespace {

using namespace portkey;

TEST(PortKeys, EveryRowLiesInTheStagedPortAndIsListedOnce) {
  size_t n = 0;
  const PortKey *const *rows = PortKeys(n);
  ASSERT_GT(n, 0u);
  std::set<const PortKey *> seen;
  for (size_t i = 0; i < n; ++i) {
    const PortKey &r = *rows[i];
    EXPECT_TRUE(seen.insert(&r).second) << r.key;
    EXPECT_GT(r.width, 0u) << r.key;
    EXPECT_LE(size_t(r.offset) + r.width, sizeof(PortSettings)) << r.key;
    if (r.form != PortForm::Text && r.form != PortForm::Times20) {
      EXPECT_LE(r.width, 2u) << r.key;
    }
    EXPECT_GT(strlen(r.key), 0u);
  }
}

std::string Format(const PortKey &row, const PortSettings &p) {
  char out[64];
  FormatPortKey(row, p, out, sizeof out);
  return out;
}

TEST(PortKeys, FormsWriteWhatTheReaderReadsBack) {
  PortSettings p;
  memset(&p, 0, sizeof p);
  p.HTC = 40000;  // a word above 32767: "%d" of its signed 16 bits
  p.t1 = 200;     // a byte: its unsigned value
  p.lsp = 4;
  p.rut = 40000;
  p.rtc = 0x0D;
  p.vrn = 0xABC;
  p.ibs = 2;  // any non-zero flag is YES
  CopyText(p.st1, "3");
  CopyText(p.slo, "600");
  CopyText(p.speed, "9.6");
  struct {
    const PortKey &row;
    const char *text;
  } cases[] = {
      {kHtc, "-25536"},    {kT1, "200"},
      {kLsp, "04"},        {kRut, "40000"},
      {kRtc, "D"},         {kVrn, "ABC"},
      {kIbs, "YES"},       {kNps, "NO"},
      {kSt1Times20, "60"}, {kSloTimes20, "12000"},
      {kSpe, "9.6"},       {kSlo, "600"},
      {kDte, ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Format(c.row, p), c.text) << c.row.key;
    if (c.row.form == PortForm::Dec || c.row.form == PortForm::Unsigned) {
      /* The reader's 16-bit conversion gives the word back. */
      uint16_t word =
          c.row.width == 1 ? uint8_t(Atoi16(c.text)) : uint16_t(Atoi16(c.text));
      uint16_t stored = 0;
      memcpy(&stored, reinterpret_cast<const char *>(&p) + c.row.offset,
             c.row.width);
      EXPECT_EQ(word, stored) << c.row.key;
    }
  }
  EXPECT_TRUE(PortKeyEmpty(kDte, p));
  EXPECT_FALSE(PortKeyEmpty(kLtc, p));
}

}  // namespace
