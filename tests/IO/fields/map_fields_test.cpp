/* Tests of the field catalogue's map-entry family: the rows of the three
 * remark lines and of the older kind's port-line keywords, and every
 * written form read back through its row's read. */
#include "fields/map_fields.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>

#include "lib/state.h"
#include "stage/fieldcopy.h"
#include "text/fieldtext.h"

namespace {

using namespace fields;

// A width of zero fails here, so a row that names no field cannot pass as lying inside. The offset
// is widened before the sum, so a narrow offset type cannot wrap past the end and look valid.
bool Inside(const FieldRef &f, size_t size) {
  return f.width > 0 && size_t(f.offset) + f.width <= size;
}

// Both the row check and the closing coverage check walk this list. A map line left out of it has
// its rows neither checked nor required to have a case.
const MapLine kAllLines[] = {MapLine::Source, MapLine::Dest, MapLine::AltDest};

// Builds the number from the low byte up and stops after four bytes, the size of the result. Each
// byte goes through unsigned char, so a byte of 0xFC counts as 252 and is not sign-extended over
// the higher bytes.
uint32_t NumberAt(const char *field, size_t width) {
  uint32_t v = 0;
  for (size_t i = 0; i < width && i < 4; ++i)
    v |= uint32_t(static_cast<unsigned char>(field[i])) << (8 * i);
  return v;
}

TEST(MapFields, RemarkRowsAreWhole) {
  for (MapLine l : kAllLines) {
    const PosLine &line = MapRemarkLine(l);
    EXPECT_GT(line.count, 5u);
    // The head is the mark with a colon added, so the two texts of a line have to be changed
    // together.
    EXPECT_EQ(std::string(line.head), std::string(line.mark) + ":");
    for (size_t i = 0; i < line.count; ++i) {
      const PosRow &r = line.rows[i];
      SCOPED_TRACE(std::string(line.head) + " " + r.name);
      EXPECT_TRUE(Inside(r.field, sizeof(MapEntry)));
      EXPECT_TRUE(Inside(r.staged, sizeof(MapRemarkView)));
      EXPECT_NE(r.read.rule, Rule::None);
      // A special rule has no generic behaviour to fall back on: the row has to bring its own
      // function.
      if (r.read.rule == Rule::Special) {
        EXPECT_NE(r.read.special, nullptr);
      }
      // A row with marks has to say what a missing token does to its field; leaving the old value
      // in place is refused.
      if (r.read.marks != Marks::None) {
        EXPECT_NE(r.read.missing, Missing::Unchanged);
      }
      EXPECT_NE(r.written.value, Value::None);
      // A text is never written empty: the reader splits at blanks.
      if (r.written.value == Value::Text) {
        ASSERT_NE(r.written.absent, nullptr);
        EXPECT_NE(r.written.absent[0], '\0');
        EXPECT_EQ(strchr(r.written.absent, ' '), nullptr);
      }
    }
  }
}

TEST(MapFields, OlderRowsAreWholeAndOrderFree) {
  size_t n = 0;
  const MapOlderRow *rows = MapOlderRows(n);
  ASSERT_GT(n, 10u);
  for (size_t i = 0; i < n; ++i) {
    const MapOlderRow &r = rows[i];
    SCOPED_TRACE(std::string(r.keyword));
    // The scratch slot is compulsory for an older row, while the staged member and the written
    // form further down are optional.
    EXPECT_TRUE(Inside(r.scratch, sizeof(scratchmap)));
    // Each of these three rules works through a pointer the row has to supply: a function, a table
    // of texts or a table of pairs.
    if (r.rule == Rule::Special) {
      EXPECT_NE(r.special, nullptr);
    }
    if (r.rule == Rule::Table) {
      EXPECT_NE(r.table, nullptr);
    }
    if (r.rule == Rule::Lookup) {
      EXPECT_NE(r.pairs, nullptr);
    }
    // A staged width of zero means the row has no staged member, so there is nothing to place in
    // maptbl.
    if (r.staged.width) {
      EXPECT_TRUE(Inside(r.staged, sizeof(maptbl)));
    }
    // The lookup has to return this very row, compared by address. Two written rows that shared a
    // keyword would fail here, because the search could return only one of them.
    if (r.written.lines) {
      EXPECT_EQ(FindWrittenMapRow(r.keyword), &r);
    }
  }
  EXPECT_TRUE(MapOlderIndex().OrderFree());
  int slot;
  // Case does not matter to the index, but the whole token does: "prd" is found, while "PRDX" is
  // not taken as PRD with something after it.
  EXPECT_NE(MapOlderIndex().Find("prd", slot), nullptr);
  EXPECT_EQ(MapOlderIndex().Find("PRDX", slot), nullptr);
  EXPECT_EQ(MapOlderIndex().Find("CID", slot), nullptr);
}

/* One position written from the view and read back into an entry: the
 * staged value (a text, or a number for a numeric form) and what the
 * entry's field then holds. */
struct RemarkCase {
  MapLine line;
  const char *name;
  // For a numeric form this goes through atoi, so a number's case is given in decimal. An empty
  // text stands for a member that was never filled in.
  const char *staged;
  // A number is compared as decimal text. The result can differ from what was staged where the
  // read supplies a default: an empty calldir comes back as "<--" and an empty slx as "No".
  const char *read;
};

// Each row of the three remark lines needs at least one case here, or the loop at the end of the
// test below fails. Rows that treat an absent value in a particular way have a second case with an
// empty or "none"-like text.
const RemarkCase kRemarkCases[] = {
    {MapLine::Source, "srcxid", "05D12345", "05D12345"},
    {MapLine::Source, "srcxid", "", ""},
    {MapLine::Source, "srcport", "3", "3"},
    {MapLine::Source, "srcport", "WAN1", "WAN1"},
    {MapLine::Source, "srcport", "LAN", "LAN"},
    {MapLine::Source, "srcport", "", ""},
    {MapLine::Source, "srcmac", "400012345678", "400012345678"},
    {MapLine::Source, "srcmac", "", ""},
    {MapLine::Source, "srcdsap", "8", "8"},
    {MapLine::Source, "srcdsap", "0", "0"},
    {MapLine::Source, "srcssap", "252", "252"},
    {MapLine::Source, "nau", "NAU1", "NAU1"},
    {MapLine::Source, "nau", "", ""},
    {MapLine::Source, "srcdlci", "16", "16"},
    {MapLine::Source, "srcdlci", "", ""},
    {MapLine::Source, "slx", "Yes", "Yes"},
    {MapLine::Source, "slx", "", "No"},
    {MapLine::Source, "calldir", "-->", "-->"},
    {MapLine::Source, "calldir", "", "<--"},
    {MapLine::Source, "dbuport", "4", "4"},
    {MapLine::Source, "dbuport", "", "None"},
    {MapLine::Source, "ica", "12", "12"},
    {MapLine::Source, "ica", "None", "None"},
    {MapLine::Source, "ica", "", "None"},
    {MapLine::Dest, "destxid", "05D00001", "05D00001"},
    {MapLine::Dest, "destxid", "", ""},
    {MapLine::Dest, "destport", "2", "2"},
    {MapLine::Dest, "destport", "", ""},
    {MapLine::Dest, "destname", "HOST1", "HOST1"},
    {MapLine::Dest, "destname", "None", "None"},
    {MapLine::Dest, "destname", "", "None"},
    {MapLine::Dest, "destssap", "4", "4"},
    {MapLine::Dest, "nau", "N2", "N2"},
    {MapLine::Dest, "destdlci", "17", "17"},
    {MapLine::Dest, "destdlci", "", ""},
    {MapLine::Dest, "wanaddr", "31102", "31102"},
    {MapLine::Dest, "wanaddr", "", ""},
    {MapLine::Dest, "dbudestname", "BACKUP", "BACKUP"},
    {MapLine::Dest, "dbudestname", "", "None"},
    {MapLine::Dest, "DteName", "DTE1", "DTE1"},
    {MapLine::Dest, "DteName", "-1", "None"},
    {MapLine::Dest, "DteName", "", "None"},
    {MapLine::AltDest, "destprd", "12", "12"},
    {MapLine::AltDest, "destprd", "", ""},
    {MapLine::AltDest, "altdestname", "ALT1", "ALT1"},
    {MapLine::AltDest, "altdestname", "none", "None"},
    {MapLine::AltDest, "destasd", "32", "32"},
    {MapLine::AltDest, "destasd", "", ""},
    {MapLine::AltDest, "tpr", "High", "High"},
    {MapLine::AltDest, "tpr", "", ""},
    {MapLine::AltDest, "bad", "1", "1"},
    {MapLine::AltDest, "bad", "0", "0"},
    {MapLine::AltDest, "altdbudestname", "ALT2", "ALT2"},
    {MapLine::AltDest, "altdbudestname", "", "None"},
};

// Gives the first row with exactly this name, case included, or null. The search stays within one
// line because a name such as "nau" occurs on both the source and the destination line.
const PosRow *RowNamed(const PosLine &line, const char *name) {
  for (size_t i = 0; i < line.count; ++i)
    if (strcmp(line.rows[i].name, name) == 0) return &line.rows[i];
  return nullptr;
}

TEST(MapFields, EveryWrittenPositionReadsBack) {
  ptype = 73;
  std::set<std::string> covered;
  for (const RemarkCase &c : kRemarkCases) {
    const PosLine &line = MapRemarkLine(c.line);
    const PosRow *r = RowNamed(line, c.name);
    SCOPED_TRACE(std::string(line.head) + " " + c.name + " '" + c.staged + "'");
    ASSERT_NE(r, nullptr);
    // The head is part of the key because "nau" is a row of two lines. With the name alone, a case
    // for one line would also count for the other.
    covered.insert(std::string(line.head) + r->name);
    MapRemarkView view;
    // The view starts out zeroed, so the member staged below is the only one that holds a value.
    memset(&view, 0, sizeof view);
    char *staged = reinterpret_cast<char *>(&view) + r->staged.offset;
    // The written form, not the case, decides how the member is filled: text is copied within the
    // member's width, anything else is stored as a number of that width.
    if (r->written.value == Value::Text)
      CopyText(staged, r->staged.width, c.staged);
    else
      StoreNumber(staged, r->staged.width, atoi(c.staged));
    char text[64];
    FormatPosition(*r, &view, text, sizeof text);
    ASSERT_NE(text[0], '\0');
    EXPECT_EQ(strchr(text, ' '), nullptr);
    MapEntry e;
    // The entry is cleared, so text found in the field afterwards was put there by the row's read
    // and is not left over from an earlier case.
    memset(&e, 0, sizeof e);
    ReadPosition(*r, &e, text);
    const char *field = reinterpret_cast<const char *>(&e) + r->field.offset;
    if (r->written.value == Value::Text) {
      EXPECT_EQ(std::string(FieldText(field, r->field.width)), c.read);
    } else
      EXPECT_EQ(std::to_string(NumberAt(field, r->field.width)), c.read);
  }
  // The loop above proves that each case has a row; this one proves the reverse, that each row has
  // a case.
  for (MapLine l : kAllLines) {
    const PosLine &line = MapRemarkLine(l);
    for (size_t i = 0; i < line.count; ++i)
      EXPECT_TRUE(covered.count(std::string(line.head) + line.rows[i].name))
          << line.head << " " << line.rows[i].name;
  }
}

TEST(MapFields, ALineSetsItsDefaultsBeforeItsTokens) {
  MapEntry e;
  memset(&e, 0, sizeof e);
  // The old name is planted so that the line has something to clear: the expectation of an empty
  // nau below would prove nothing on an entry that was already zero.
  CopyText(e.nau, "OLD");
  // Two tokens fill the first two positions, X1 into srcxid and 1 into srcport. The positions
  // after them have no token, so they show the defaults. The line ending must not become part of
  // srcport.
  ReadPositionalLine(MapRemarkLine(MapLine::Source), &e,
                     "REM SOURCEMAP: X1 1\r\n");
  EXPECT_STREQ(e.srcxid, "X1");
  EXPECT_STREQ(e.srcport, "1");
  EXPECT_STREQ(e.nau, "");
  EXPECT_STREQ(e.slx, "No");
  EXPECT_STREQ(e.calldir, "<--");
  EXPECT_STREQ(e.srcmac, "");  // no default: a missing token leaves it
}

/* An older-kind keyword as a CU line writes it from its maptbl member,
 * read back into the scratch slot. */
struct OlderCase {
  const char *keyword;
  // Text or decimal number, depending on the written form of the keyword's row.
  const char *staged;
  // The scratch slot holds text even for numbers, so this is compared as a string.
  const char *read;
};

// Several numbers change their look on the way: FCU staged as 10 reads back as "0A", and RSA
// staged as 252 as "FC". An XID or NAU of "0" comes back empty, and an ICA of "Undefined" as
// "None".
const OlderCase kOlderCases[] = {
    {"FCU", "10", "0A"},
    {"XCU", "255", "FF"},
    {"LCU", "2", "02"},
    {"XID", "05D1", "05D1"},
    {"XID", "0", ""},
    {"SSA", "4", "04"},
    {"RSA", "252", "FC"},
    {"RMA", "4000123", "4000123"},
    {"SLX", "YES", "Yes"},
    {"NAU", "N1", "N1"},
    {"NAU", "0", ""},
    {"PRD", "12", "12"},
    {"ASD", "32", "32"},
    {"AMA", "40001", "40001"},
    {"TPR", "Low", "Low"},
    {"BAD", "1", "YES"},
    {"BAD", "0", "NO"},
    {"ICA", "12", "12"},
    {"ICA", "Undefined", "None"},
};

TEST(MapFields, EveryWrittenKeywordReadsBack) {
  std::set<std::string> covered;
  for (const OlderCase &c : kOlderCases) {
    SCOPED_TRACE(std::string(c.keyword) + " '" + c.staged + "'");
    const MapOlderRow *r = FindWrittenMapRow(c.keyword);
    ASSERT_NE(r, nullptr);
    // Without a staged member the offset below would point at nothing that belongs to the row, so
    // the test stops here.
    ASSERT_NE(r->staged.width, 0);
    covered.insert(c.keyword);
    maptbl m;
    memset(&m, 0, sizeof m);
    char *staged = reinterpret_cast<char *>(&m) + r->staged.offset;
    if (r->written.value == Value::Text)
      CopyText(staged, r->staged.width, c.staged);
    else
      StoreNumber(staged, r->staged.width, atoi(c.staged));
    char text[64];
    FormatMapWritten(*r, m, text, sizeof text);
    scratchmap s;
    memset(&s, 0, sizeof s);
    // The protocol has to be set before the keyword is applied, because LCU picks its slot by it.
    // Under TKR it lands in the LCU slot, where this row's scratch field is looked up; under XFR
    // it would land in FCU and the case would fail.
    CopyText(s.protocol, "TKR");
    int slot;
    const MapOlderRow *read = MapOlderIndex().Find(c.keyword, slot);
    // Writer and reader have to meet in the same row, so that one row describes both directions of
    // a keyword.
    ASSERT_EQ(read, r);
    ApplyMapOlder(*read, s, text);
    EXPECT_EQ(
        std::string(FieldText(reinterpret_cast<char *>(&s) + r->scratch.offset,
                              r->scratch.width)),
        c.read);
  }
  // Rows without a staged member are exempt; each of the others needs a case in the table above.
  size_t n = 0;
  const MapOlderRow *rows = MapOlderRows(n);
  for (size_t i = 0; i < n; ++i) {
    if (rows[i].staged.width) {
      EXPECT_TRUE(covered.count(std::string(rows[i].keyword)))
          << rows[i].keyword;
    }
  }
}

// The row for LCU has a fixed scratch field, yet its value goes to FCU, LCU or XCU according to
// the protocol already in the scratch record.
TEST(MapFields, AnLcuIsTheCuOfItsPortsKind) {
  const struct {
    const char *protocol;
    size_t cu;  // offset of the CU member that takes it
  } cases[] = {
      {"XFR", offsetof(scratchmap, FCU)},  {"DBU", offsetof(scratchmap, FCU)},
      {"TKR", offsetof(scratchmap, LCU)},  {"ENC", offsetof(scratchmap, LCU)},
      {"XDCE", offsetof(scratchmap, XCU)}, {"XDTE", offsetof(scratchmap, XCU)},
  };
  int slot;
  const MapOlderRow *lcu = MapOlderIndex().Find("LCU", slot);
  ASSERT_NE(lcu, nullptr);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.protocol);
    // A fresh record for each protocol keeps a value from the previous case from satisfying this
    // one.
    scratchmap s;
    memset(&s, 0, sizeof s);
    CopyText(s.protocol, c.protocol);
    ApplyMapOlder(*lcu, s, "0B");
    EXPECT_STREQ(reinterpret_cast<char *>(&s) + c.cu, "0B");
  }
  // A protocol outside the table above gets no value at all: the three slots stay empty instead of
  // one serving as a fallback.
  scratchmap s;
  memset(&s, 0, sizeof s);
  CopyText(s.protocol, "TSDL");
  ApplyMapOlder(*lcu, s, "0B");
  EXPECT_STREQ(s.FCU, "");
  EXPECT_STREQ(s.LCU, "");
  EXPECT_STREQ(s.XCU, "");
}

}  // namespace
