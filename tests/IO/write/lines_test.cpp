/*
 * Tests of the writer's line helpers: the checksum of the lines written,
 * the CR LF line ends, the Emit and REmit forms and the bounded buffer.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "fields/unit_fields.h"
#include "lib/state.h"
#include "write/unitkeys.h"
#include "write/writer.h"

namespace {

class LinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LibReady());
    sumsval = 0;
    outbuf[0] = outbuf2[0] = '\0';
    Writer().cfgfh = &text_;
    Writer().unitid = "UNIT1";
  }
  void TearDown() override { Writer().cfgfh = nullptr; }
  std::string text_;
};

/* The sum the reader computes: each character as a signed byte, 13 a line. */
int32_t ReaderSum(const std::string &line) {
  uint32_t sum = 13;
  for (char c : line) sum += static_cast<uint32_t>(static_cast<signed char>(c));
  return static_cast<int32_t>(sum);
}

TEST_F(LinesTest, LineEndsInCrLfAndIsSummedAsSignedBytes) {
  SetLine(outbuf, "REM Cfg_Descrip: a\xE9\x02");
  write_line();
  EXPECT_EQ(text_, "REM Cfg_Descrip: a\xE9\x02\r\n");
  EXPECT_EQ(sumsval, ReaderSum("REM Cfg_Descrip: a\xE9\x02"));
  EXPECT_EQ(outbuf[0], '\0');

  SetLine(outbuf2, "REM IRPORT2: 1");
  write_line2();
  EXPECT_EQ(text_, "REM Cfg_Descrip: a\xE9\x02\r\nREM IRPORT2: 1\r\n");
  EXPECT_EQ(sumsval, ReaderSum("REM Cfg_Descrip: a\xE9\x02") +
                         ReaderSum("REM IRPORT2: 1"));
}

TEST_F(LinesTest, EmitForms) {
  struct Case {
    void (*emit)();
    const char *line;
  } cases[] = {
      {[] { EmitString("SSP", "9600"); }, "CFG SSP 9600"},
      {[] { EmitString("SSP", ""); }, "CFG"},
      {[] { EmitLong("BAG", 4000000000u); }, "CFG BAG 4000000000"},
      {[] { EmitDecimal("CRT", static_cast<int16_t>(40000)); },
       "CFG CRT -25536"},
      {[] { EmitHex("IRN", 0xAB); }, "CFG IRN AB"},
      {[] { EmitUnsigned("IPI", 65535); }, "CFG IPI 65535"},
      {[] { EmitBoolean("TPE", 7); }, "CFG TPE YES"},
      {[] { EmitBoolean("TPE", 0); }, "CFG TPE NO"},
  };
  for (const Case &c : cases) {
    SetLine(outbuf, "CFG");
    c.emit();
    EXPECT_STREQ(outbuf, c.line);
  }
}

TEST_F(LinesTest, REmitStringKeepsTheBlankOfAnEmptyValue) {
  REmitString("SUS", "");
  REmitBoolean("SLE", 2);
  REmitDecimal("SIT", -1);
  EXPECT_EQ(text_, "REM SUS \r\nREM SLE YES\r\nREM SIT -1\r\n");
}

TEST_F(LinesTest, PidLineHead) {
  StartPidLine();
  EmitString("CID", "1A2B3C4D");
  EXPECT_STREQ(outbuf, "CFG PID UNIT1 CID 1A2B3C4D");
}

/* A caller's text holding a line break must not become a line of its own
 * (the unit would run it as a command). */
TEST_F(LinesTest, ALineBreakInAValueEndsThatValue) {
  SetLine(outbuf, "CFG");
  EmitString("SLO", "Room 12\r\nCFG ENT CLR");
  EmitString("SCO", "Ops");
  EXPECT_STREQ(outbuf, "CFG SLO Room 12 SCO Ops");
  REmitString("SLO", "Room\n12");
  EXPECT_EQ(text_, "REM SLO Room\r\n");
}

TEST_F(LinesTest, AnOverlongLineIsCutToTheBuffer) {
  std::string value(600, 'x');
  SetLine(outbuf, "CFG");
  EmitString("SDC", value.c_str());
  EmitString("SDC", value.c_str());
  EXPECT_EQ(strlen(outbuf), kOutBufSize - 1);
  write_line();
  EXPECT_EQ(text_.size(), kOutBufSize - 1 + 2);
}

/* Parts append as one text: the first line break ends the rest, the
 * buffer cuts them, numbers come as "%d" and "%X" give them. */
TEST_F(LinesTest, PartsAppendAsOneText) {
  SetParts(outbuf, {"CFG POR ", "1", " CU ", NumberText::Hex(0xC1)});
  AppendParts(outbuf, {" SPC ", NumberText::Decimal(-25536), ""});
  EXPECT_STREQ(outbuf, "CFG POR 1 CU C1 SPC -25536");
  AppendParts(outbuf, {" NAU ", "P1\nX", " CSS ", "Enabled"});
  EXPECT_STREQ(outbuf, "CFG POR 1 CU C1 SPC -25536 NAU P1");
  SetParts(outbuf, {"REM ", std::string_view(), "x"});
  EXPECT_STREQ(outbuf, "REM x");
  EXPECT_EQ(std::string_view(NumberText::Hex(0)), "0");
  EXPECT_EQ(std::string_view(NumberText::Hex(0xFFFFFFFFu)), "FFFFFFFF");
  EXPECT_EQ(std::string_view(NumberText::Decimal(4000000000u)), "4000000000");

  std::string value(600, 'x');
  SetParts(outbuf, {"CFG SDC ", value, value});
  EXPECT_EQ(strlen(outbuf), kOutBufSize - 1);
  AppendParts(outbuf, {" MORE"});
  EXPECT_EQ(strlen(outbuf), kOutBufSize - 1);
}

TEST_F(LinesTest, EveryKeyFormatsItsMember) {
  tunit u;
  memset(&u, 0, sizeof u);
  u.crt = 40000;
  u.spl = 200;
  u.bat = 70000;
  u.irn = 0x1F;
  strcpy(u.ssp, "19200");
  struct Case {
    const char *key, *value;
  } cases[] = {{"CRT", "-25536"}, {"SPL", "200"},   {"BAG", "70000"},
               {"IRN", "1F"},     {"SSP", "19200"}, {"TPE", "NO"}};
  for (const Case &c : cases) {
    const UnitKey *row = FindUnitKey(c.key);
    ASSERT_NE(row, nullptr) << c.key;
    char out[64];
    FormatUnitKey(*row, u, out, sizeof out);
    EXPECT_STREQ(out, c.value) << c.key;
  }
  size_t n = 0;
  const UnitKey *rows = UnitKeys(n);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(FindUnitKey(rows[i].key), &rows[i]) << rows[i].key;  // unique
    EXPECT_LE(size_t(rows[i].offset) + rows[i].width, sizeof(tunit));
  }
}

/* The writer's keywords are the catalogue's rows: the member and form a
 * reader takes back, on the line kinds the row names. */
TEST_F(LinesTest, KeysAreTheCataloguesWrittenRows) {
  struct Case {
    const char *key;
    size_t offset, width;
    fields::Value value;
  } cases[] = {
      {"OTP", offsetof(tunit, ott), sizeof(tunit::ott), fields::Value::Text},
      {"BAG", offsetof(tunit, bat), sizeof(tunit::bat), fields::Value::Long},
      {"USESNMP", offsetof(tunit, enasnmp), sizeof(tunit::enasnmp),
       fields::Value::Dec},
      {"NVDBUPORT2", offsetof(tunit, nvdbuport2), sizeof(tunit::nvdbuport2),
       fields::Value::Text},
      {"IPI", offsetof(tunit, ipi), sizeof(tunit::ipi),
       fields::Value::Unsigned},
  };
  for (const Case &c : cases) {
    const UnitKey *row = FindUnitKey(c.key);
    ASSERT_NE(row, nullptr) << c.key;
    EXPECT_EQ(row->offset, c.offset) << c.key;
    EXPECT_EQ(row->width, c.width) << c.key;
    EXPECT_EQ(row->written.value, c.value) << c.key;
  }
  size_t n = 0;
  const fields::UnitRow *catalogue = fields::UnitRows(n);
  for (size_t i = 0; i < n; ++i) {
    const fields::UnitRow &r = catalogue[i];
    const UnitKey *row = FindUnitKey(r.keyword);
    if (!row || row->offset != r.field.offset) continue;
    EXPECT_EQ(row->written.value, r.written.value) << r.keyword;
  }
  /* A key asked for on a line kind its row lacks writes nothing. */
  tunit u;
  memset(&u, 0, sizeof u);
  u.enasnmp = 1;
  SetLine(outbuf, "CFG");
  EmitKey("USESNMP", u);  // a header remark only
  EXPECT_STREQ(outbuf, "CFG");
  outbuf[0] = '\0';
  REmitKey("ENB", u);  // a command pair only
  RemColonKey("SSP", u);
  EXPECT_EQ(text_, "");
  RemColonKey("USESNMP", u);
  REmitKey("PHA", u);
  OwnLineKey("SNA", u);  // empty: no line
  strcpy(u.sna, "unit1");
  OwnLineKey("SNA", u);
  EXPECT_EQ(text_, "REM USESNMP: 1\r\nREM PHA \r\nCFG SNA unit1\r\n");
}

}  // namespace
