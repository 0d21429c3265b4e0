/* Tests of the port family of the field catalogue: each row's fields lie in
 * the port record and the staged port, each written form reads back through
 * the row's read rule, the indexes are order-free, InitPort gives the rows'
 * defaults. */
#include "fields/port_fields.h"

#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "fields/keywords.h"
#include "fields/rules.h"
#include "stage/staging.h"

namespace {

using namespace fields;

TEST(PortFields, EveryFieldLiesInItsRecord) {
  size_t n = 0;
  const PortRow *rows = PortRows(n);
  ASSERT_GT(n, 0u);
  for (size_t i = 0; i < n; ++i) {
    const PortRow &r = rows[i];
    SCOPED_TRACE(std::string(r.keyword));
    ASSERT_GT(r.field.width, 0u);
    // A field with a stride repeats once for each circuit in the record, so it is the end of the
    // last repeat that has to fit. Without a stride there is one slot, and the sum below comes
    // down to offset plus width.
    size_t slots = r.field.stride ? sizeof(tport::pv) / sizeof(Pv) : 1;
    EXPECT_LE(r.field.offset + (slots - 1) * r.field.stride + r.field.width,
              sizeof(tport));
    // A row that none of the three kinds of line can read would be dead weight in the catalogue.
    EXPECT_TRUE(r.line.rule != Rule::None || r.remark.rule != Rule::None ||
                r.older.rule != Rule::None);
    // A row can be written from up to two staged members. A null key marks one that is not in use,
    // and a key that is in use has to repeat the row's keyword, so that what is written finds its
    // way back to the same row.
    for (const PortKey *w : {&r.written, &r.second}) {
      if (!w->key) continue;
      EXPECT_EQ(std::string(w->key), std::string(r.keyword));
      EXPECT_GT(w->width, 0u);
      EXPECT_LE(size_t(w->offset) + w->width, sizeof(PortSettings));
    }
  }
}

/* The reader's rule that reads a written form back. */
bool ReadsBack(Value form, Rule rule) {
  switch (form) {
    case Value::Dec:
    case Value::Dec2:
    case Value::Unsigned:
      return rule == Rule::Dec;
    case Value::Hex:
      return rule == Rule::Hex;
    case Value::Flag:
      return rule == Rule::Yes;
    // Other forms are let through unjudged. The caller has already skipped Text and Times20 by the
    // time it asks.
    default:
      return true;
  }
}

// Low byte first and at most four bytes, each taken as unsigned, so that staged and record values
// of different widths can be compared after masking.
uint32_t Load(const char *field, size_t width) {
  uint32_t v = 0;
  for (size_t i = 0; i < width && i < 4; ++i)
    v |= uint32_t(static_cast<unsigned char>(field[i])) << (8 * i);
  return v;
}

TEST(PortFields, WrittenNumbersReadBackThroughTheRowsRule) {
  size_t n = 0;
  const PortRow *rows = PortRows(n);
  for (size_t i = 0; i < n; ++i) {
    const PortRow &r = rows[i];
    const PortKey &w = r.written;
    // Texts have their own test below, and Times20 is left out because its text is not compared
    // with the staged number here.
    if (!w.key || w.form == Value::Text || w.form == Value::Times20) continue;
    SCOPED_TRACE(std::string(r.keyword));
    for (const PortRead *k : {&r.line, &r.remark, &r.older}) {
      if (k->rule == Rule::None) continue;
      ASSERT_TRUE(ReadsBack(w.form, k->rule));
      // The values sit at the edges of a byte and of a signed number. 0x9ABC has the top bit of
      // sixteen set, so a signed decimal form writes it as -25924, which must still read back to
      // the same sixteen bits.
      for (uint32_t value : {0u, 1u, 0x7Fu, 0xFFu, 0x9ABCu}) {
        PortSettings staged;
        memset(&staged, 0, sizeof staged);
        StoreNumber(reinterpret_cast<char *>(&staged) + w.offset, w.width,
                    int32_t(value));
        char text[32];
        ASSERT_TRUE(FormatValue(Written{w.form, kNotWritten},
                                reinterpret_cast<char *>(&staged) + w.offset,
                                w.width, text, sizeof text));
        tport p;
        memset(&p, 0, sizeof p);
        char *field = PortField(r, &p);
        ApplyValue(ValueRule{k->rule, k->table, k->pairs}, field, r.field.width,
                   text);
        // Only the bits that both fields can hold are compared. If either is one byte wide, 0x9ABC
        // is expected back as 0xBC; otherwise sixteen bits count, which is as much as StoreNumber
        // keeps.
        uint32_t mask = r.field.width == 1 || w.width == 1 ? 0xFF : 0xFFFF;
        uint32_t want =
            Load(reinterpret_cast<char *>(&staged) + w.offset, w.width) & mask;
        // A flag is written as YES or NO, so its size is lost on the way: 0x7F comes back as 1.
        if (w.form == Value::Flag) want = want ? 1 : 0;
        EXPECT_EQ(Load(field, r.field.width) & mask, want) << text;
      }
    }
  }
}

TEST(PortFields, WrittenTextsReadBackThroughCopyRules) {
  size_t n = 0;
  const PortRow *rows = PortRows(n);
  for (size_t i = 0; i < n; ++i) {
    const PortRow &r = rows[i];
    const PortKey &w = r.written;
    if (!w.key || w.form != Value::Text) continue;
    for (const PortRead *k : {&r.line, &r.remark, &r.older}) {
      // Only the copying rules hand the text on as it is. A table or lookup rule may replace it
      // with another form, so "AB1" would be no fair sample for it.
      if (k->rule != Rule::Copy && k->rule != Rule::CopyZero) continue;
      PortSettings staged;
      memset(&staged, 0, sizeof staged);
      char *member = reinterpret_cast<char *>(&staged) + w.offset;
      // The sample is not a zero text, so CopyZero keeps it just as Copy does.
      CopyText(member, w.width, "AB1");
      char text[64];
      FormatValue(Written{w.form, kNotWritten}, member, w.width, text,
                  sizeof text);
      tport p;
      memset(&p, 0, sizeof p);
      ApplyValue(ValueRule{k->rule, nullptr, nullptr}, PortField(r, &p),
                 r.field.width, text);
      // the narrower of the two fields holds the text written
      size_t room = std::min<size_t>(w.width, r.field.width) - 1;
      // One byte of the narrower field goes to the terminator: a width of 3 leaves room for "AB",
      // and a width of 4 or more for the whole sample.
      EXPECT_EQ(std::string(PortField(r, &p)),
                std::string("AB1").substr(0, room))
          << r.keyword;
    }
  }
}

// While an index is order-free, rows can be moved within the table without changing which row a
// token finds.
TEST(PortFields, EveryIndexIsOrderFree) {
  EXPECT_TRUE(PortLineIndex().OrderFree());
  EXPECT_TRUE(OlderPortLineIndex().OrderFree());
  EXPECT_TRUE(PortRemarkIndex().OrderFree());
}

TEST(PortFields, IndexesFindTheRowsOfTheirLines) {
  struct {
    const KeywordIndex<PortRow> &index;
    const char *token;
    const char *want;  // null: no row
  } cases[] = {
      {PortLineIndex(), "TYP", "TYP"},
      {PortLineIndex(), "spe", "SPE"},
      {PortLineIndex(), "BPT", nullptr},  // older kind's pair only
      {OlderPortLineIndex(), "BPT", "BPT"},
      {OlderPortLineIndex(), "T1", "T1"},
      {OlderPortLineIndex(), "PV3", "PV"},
      {OlderPortLineIndex(), "PV0", nullptr},  // circuits count from 1
      {OlderPortLineIndex(), "PV", nullptr},
      {PortRemarkIndex(), "PV1PORT WAN1", "PV"},
      {PortRemarkIndex(), "PAUSE 0.20", "PAUSE"},
      {PortRemarkIndex(), "TYP", nullptr},
  };
  // Find is given the text from the keyword on, not a token cut to size: "PV1PORT WAN1" and "PAUSE
  // 0.20" still find their rows. A numbered keyword is found by its bare name, so "PV3" gives the
  // row "PV".
  for (const auto &c : cases) {
    int slot;
    const PortRow *row = c.index.Find(c.token, slot);
    if (!c.want) {
      EXPECT_EQ(row, nullptr) << c.token;
    } else {
      ASSERT_NE(row, nullptr) << c.token;
      EXPECT_EQ(row->keyword, c.want);
    }
  }
}

TEST(PortFields, InitPortGivesTheRowsDefaults) {
  portarray ports;
  // The fill is neither zero nor one of the defaults, so a field that InitPort fails to set shows
  // up below.
  memset(&ports, 0xAB, sizeof ports);
  // The first number is the slot in the array and the second the port id stored in it; they are
  // independent of each other.
  InitPort(&ports, 2, 10);
  const tport &p = ports.parray[2];
  // The unary plus promotes a narrow field to int, so a failure prints a number even where the
  // field is a character type.
  EXPECT_EQ(+p.portid, 10);
  EXPECT_EQ(+p.lsp, 4);
  EXPECT_STREQ(p.bct, "A");
  EXPECT_EQ(+p.rn, 3);
  EXPECT_EQ(+p.cbs, 64);
  EXPECT_STREQ(p.sbp, "None");
  EXPECT_EQ(+p.rat, 180);
  EXPECT_EQ(+p.rtc, 0x0D);
  EXPECT_STREQ(p.dcontype, "Originate");
  EXPECT_STREQ(p.ist, "US5ESS");
  EXPECT_STREQ(p.xfu, "EOM");
  EXPECT_STREQ(p.dev, "DSU_CSU_DDS");
  // The circuits' defaults have to reach each repeat of a strided field, not just the first.
  for (const Pv &pv : p.pv) {
    EXPECT_STREQ(pv.pvport, "0");
    EXPECT_EQ(+pv.pvdlci, 0);
  }
  EXPECT_EQ(+p.t1, 0);  // no default: cleared
  EXPECT_EQ(p.linenau[0], '\0');
  // Other slots and out-of-range slots are left alone.
  EXPECT_EQ(static_cast<unsigned char>(ports.parray[1].lsp), 0xAB);
  // There is nothing to compare after these two calls: the test is that a slot past the end and a
  // null array are both ignored without a write that crashes.
  InitPort(&ports, PELLAM_MAX_PORTS, 1);
  InitPort(nullptr, 0, 1);
}

}  // namespace
