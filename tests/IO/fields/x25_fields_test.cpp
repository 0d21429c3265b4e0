/* Tests of the field catalogue's X.25 pass-through family: the rows of its
 * two remark lines and of the older kind's port-line keywords, and every
 * written form read back through its row's read. */
#include "fields/x25_fields.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>

#include "stage/fieldcopy.h"
#include "text/fieldtext.h"

namespace {

using namespace fields;

// A width of 0 fails even when the offset lies in the record, so a row left without a field is
// caught. A field may end exactly at the record's end: offset 8 and width 4 fit in 12 bytes.
bool Inside(const FieldRef &f, size_t size) {
  return f.width > 0 && size_t(f.offset) + f.width <= size;
}

// Whatever is not Pass is measured as a hunt group member, so a further X25Line value would need
// its own branch here.
size_t RecordSize(X25Line l) {
  return l == X25Line::Pass ? sizeof(TX25PassEntry) : sizeof(THuntGroupMember);
}

// Builds the number lowest byte first and ignores bytes past the fourth. The cast to unsigned char
// keeps a byte of 0x80 or more from being sign-extended: the bytes FF 03 give 1023.
uint32_t NumberAt(const char *field, size_t width) {
  uint32_t v = 0;
  for (size_t i = 0; i < width && i < 4; ++i)
    v |= uint32_t(static_cast<unsigned char>(field[i])) << (8 * i);
  return v;
}

TEST(X25Fields, RemarkRowsAreWhole) {
  for (X25Line l : {X25Line::Pass, X25Line::Hunt}) {
    const PosLine &line = X25RemarkLine(l);
    EXPECT_EQ(std::string(line.head), std::string(line.mark) + ":");
    for (size_t i = 0; i < line.count; ++i) {
      const PosRow &r = line.rows[i];
      SCOPED_TRACE(std::string(line.head) + " " + r.name);
      // Hunt rows count their offsets from a THuntGroupMember and pass rows from a TX25PassEntry,
      // so each is held against its own record's size.
      EXPECT_TRUE(Inside(r.field, RecordSize(l)));
      // The writer writes from the record itself.
      EXPECT_EQ(r.staged.offset, r.field.offset);
      EXPECT_EQ(r.staged.width, r.field.width);
      EXPECT_NE(r.read.rule, Rule::None);
      EXPECT_NE(r.written.value, Value::None);
      if (r.written.value == Value::Text) {
        // An empty text must still be written as something, or the positions after it in the line
        // would move up by one.
        EXPECT_STREQ(r.written.absent, "0");
      }
    }
  }
}

/* One position written from the record and read back into a cleared one:
 * the value written (a text, or a number) and what the field then holds. */
struct RemarkCase {
  X25Line line;
  const char *name;
  const char *written;
  const char *read;
};

// Each row of both remark lines needs at least one case here, because the test below ends by
// checking coverage. Where the last two columns differ, the row's read has turned the written form
// into another one: an empty destname comes back as "0", an empty farDTEName as "None".
const RemarkCase kRemarkCases[] = {
    {X25Line::Pass, "FrLanPort", "1", "1"},
    {X25Line::Pass, "FrLanPort", "LAN", "LAN"},
    {X25Line::Pass, "FrLanPort", "", "0"},
    {X25Line::Pass, "destname", "HOST1", "HOST1"},
    {X25Line::Pass, "destname", "None", "0"},  // "0" stays "0"
    {X25Line::Pass, "destname", "", "0"},
    {X25Line::Pass, "ssap", "4", "4"},
    {X25Line::Pass, "ssap", "252", "252"},
    {X25Line::Pass, "dlci", "16", "16"},
    {X25Line::Pass, "dlci", "1023", "1023"},
    {X25Line::Pass, "farDTEName", "DTE1", "DTE1"},
    {X25Line::Pass, "farDTEName", "None", "None"},
    {X25Line::Pass, "farDTEName", "", "None"},
    {X25Line::Pass, "dsap", "8", "8"},
    {X25Line::Hunt, "X25Port", "WAN1", "WAN1"},
    {X25Line::Hunt, "X25Port", "3", "3"},
    {X25Line::Hunt, "DTEName", "D1", "D1"},
    {X25Line::Hunt, "DTEName", "", "None"},
};

TEST(X25Fields, EveryWrittenPositionReadsBack) {
  std::set<std::string> covered;
  for (const RemarkCase &c : kRemarkCases) {
    const PosLine &line = X25RemarkLine(c.line);
    const PosRow *r = nullptr;
    // The search does not stop at a match, so of two rows with the same name the later one would
    // be used.
    for (size_t i = 0; i < line.count; ++i)
      if (strcmp(line.rows[i].name, c.name) == 0) r = &line.rows[i];
    SCOPED_TRACE(std::string(line.head) + " " + c.name + " '" + c.written +
                 "'");
    // The assertion ends the test here, since r is dereferenced from the next line on.
    ASSERT_NE(r, nullptr);
    covered.insert(std::string(line.head) + r->name);
    // Both buffers are pass entries even for hunt rows. They serve as zeroed bytes there: an entry
    // contains an array of hunt group members, so one member's offsets fit inside it.
    TX25PassEntry out, in;
    memset(&out, 0, sizeof out);
    memset(&in, 0, sizeof in);
    // The value is stored straight into the staged bytes, so that only the row's own formatting
    // and reading are under test.
    char *field = reinterpret_cast<char *>(&out) + r->staged.offset;
    if (r->written.value == Value::Text)
      CopyText(field, r->staged.width, c.written);
    else
      StoreNumber(field, r->staged.width, atoi(c.written));
    char text[64];
    FormatPosition(*r, &out, text, sizeof text);
    // Even an empty field has to give some text; the empty cases of the table depend on it.
    ASSERT_NE(text[0], '\0');
    ReadPosition(*r, &in, text);
    const char *got = reinterpret_cast<const char *>(&in) + r->field.offset;
    if (r->written.value == Value::Text)
      EXPECT_EQ(std::string(FieldText(got, r->field.width)), c.read);
    else
      EXPECT_EQ(std::to_string(NumberAt(got, r->field.width)), c.read);
  }
  // A row added to the catalogue without a case in kRemarkCases fails here. The line's head is
  // part of the key, so a name used on both lines has to be covered twice.
  for (X25Line l : {X25Line::Pass, X25Line::Hunt}) {
    const PosLine &line = X25RemarkLine(l);
    for (size_t i = 0; i < line.count; ++i)
      EXPECT_TRUE(covered.count(std::string(line.head) + line.rows[i].name))
          << line.head << " " << line.rows[i].name;
  }
}

TEST(X25Fields, OlderRowsAreWholeAndEachRoleOrderFree) {
  size_t n = 0;
  const X25OlderRow *rows = X25OlderRows(n);
  // Stops a short or empty table from passing just because the loop has nothing to check.
  ASSERT_GT(n, 6u);
  for (size_t i = 0; i < n; ++i) {
    const X25OlderRow &r = rows[i];
    SCOPED_TRACE(std::string(r.keyword));
    EXPECT_TRUE(Inside(
        r.field, r.member ? sizeof(THuntGroupMember) : sizeof(TX25PassEntry)));
    EXPECT_NE(r.roles, 0);
    // A Special rule needs the row's own function, so the pointer must be set.
    if (r.rule == Rule::Special) {
      EXPECT_NE(r.special, nullptr);
    }
    // The staged place is held against the whole entry, also for a member row. The lookup compares
    // addresses: if two written rows shared a keyword, one of them would fail.
    if (r.written.lines) {
      EXPECT_TRUE(Inside(r.staged, sizeof(TX25PassEntry)));
      EXPECT_EQ(FindWrittenX25Row(r.keyword), &r);
    }
  }
  // Each role is checked by itself because one keyword may stand for different rows under
  // different roles, as POR does for kX25Fcu and kX25Xcu.
  for (uint8_t role : {kX25Fcu, kX25Lcu, kX25Xcu})
    EXPECT_TRUE(X25OlderIndex(role).OrderFree()) << int(role);
}

TEST(X25Fields, TheRoleOfALineDecidesItsKeywords) {
  const struct {
    uint8_t role;
    const char *token;
    bool read;
    bool member;
  } cases[] = {
      {kX25Fcu, "POR", true, false},  {kX25Xcu, "POR", true, true},
      {kX25Lcu, "rma", true, false},  {kX25Xcu, "RMA", true, true},
      {kX25Fcu, "SSA", true, false},  {kX25Xcu, "SSA", false, false},
      {kX25Fcu, "SDL", true, false},  {kX25Lcu, "SDL", false, false},
      {kX25Lcu, "PSD", false, false}, {kX25Xcu, "SRA", true, false},
      {kX25Fcu, "SRAX", true, false},  // keywords match as prefixes
      {kX25Fcu, "CID", false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.token) + " role " + std::to_string(c.role));
    int slot;
    const X25OlderRow *r = X25OlderIndex(c.role).Find(c.token, slot);
    EXPECT_EQ(r != nullptr, c.read);
    // The member column counts only where a row is found; in the other cases it is just a filler.
    if (r) {
      EXPECT_EQ(r->member, c.member);
    }
  }
}

TEST(X25Fields, AMemberRowFillsTheFirstOfEightMembersStillEmpty) {
  int slot;
  const X25OlderRow *por = X25OlderIndex(kX25Xcu).Find("POR", slot);
  ASSERT_NE(por, nullptr);
  TX25PassEntry e;
  memset(&e, 0, sizeof e);
  // Member 1 is taken beforehand, so the fill has to step over it and not simply append.
  CopyText(e.huntGroup[1].X25Port, "2");
  // Port 1 goes to member 0, member 1 keeps its 2, and ports 3 to 8 go to members 2 to 7. Ports 9
  // and 10 then find no room and are dropped.
  for (const char *port : {"1", "3", "4", "5", "6", "7", "8", "9", "10"})
    ApplyX25Older(*por, X25Value{&e, "0", "XDTE", port});
  // Needs an entry for every m below PELLAM_MAX_HUNT. The last one says that a member past the
  // eighth stays empty.
  const char *want[] = {"1", "2", "3", "4", "5", "6", "7", "8", ""};
  for (unsigned m = 0; m < PELLAM_MAX_HUNT; ++m)
    EXPECT_STREQ(e.huntGroup[m].X25Port, want[m]) << m;
}

/* A keyword the FCU/LCU line writes from the entry, read back. */
TEST(X25Fields, EveryWrittenKeywordReadsBack) {
  const struct {
    const char *keyword;
    const char *written;
    const char *read;
  } cases[] = {
      {"POR", "WAN2", "WAN2"}, {"SSA", "4", "4"},     {"RSA", "252", "252"},
      {"SDL", "16", "16"},     {"PSD", "991", "991"},
  };
  std::set<std::string> covered;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.keyword);
    const X25OlderRow *r = FindWrittenX25Row(c.keyword);
    ASSERT_NE(r, nullptr);
    covered.insert(c.keyword);
    TX25PassEntry out, in;
    memset(&out, 0, sizeof out);
    memset(&in, 0, sizeof in);
    char *field = reinterpret_cast<char *>(&out) + r->staged.offset;
    if (r->written.value == Value::Text)
      CopyText(field, r->staged.width, c.written);
    else
      StoreNumber(field, r->staged.width, atoi(c.written));
    char text[64];
    FormatX25Written(*r, out, text, sizeof text);
    // A POR value is the line's port: the writer writes the entry's side.
    ApplyX25Older(*r, X25Value{&in, text, "XFR", text});
    // The offset is counted from the entry itself, which suits only rows whose member flag is
    // clear.
    const char *got = reinterpret_cast<const char *>(&in) + r->field.offset;
    if (r->written.value == Value::Text)
      EXPECT_EQ(std::string(FieldText(got, r->field.width)), c.read);
    else
      EXPECT_EQ(std::to_string(NumberAt(got, r->field.width)), c.read);
  }
  size_t n = 0;
  const X25OlderRow *rows = X25OlderRows(n);
  for (size_t i = 0; i < n; ++i) {
    // Rows that are read but not written need no case, so only those with written lines are held
    // against the covered set.
    if (rows[i].written.lines) {
      EXPECT_TRUE(covered.count(std::string(rows[i].keyword)))
          << rows[i].keyword;
    }
  }
}

}  // namespace
