/* Tests of the field catalogue's PU family: the rows, their indexes, the
 * PU defaults and the written forms read back through the rows' rules. */
#include "fields/pu_fields.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "stage/staging.h"

namespace {

using namespace fields;

// Unlike a check that demands a width, this one accepts zero, because a PU row may lack a record
// field or a staged member. The checks that need a width test for it separately.
bool Inside(const FieldRef &f, size_t size) {
  return size_t(f.offset) + f.width <= size;
}

TEST(PuFields, RowsAreWhole) {
  size_t n = 0;
  const PuRow *rows = PuRows(n);
  ASSERT_GT(n, 40u);
  for (size_t i = 0; i < n; ++i) {
    const PuRow &r = rows[i];
    SCOPED_TRACE(std::string(r.keyword));
    EXPECT_FALSE(r.keyword.empty());
    EXPECT_TRUE(Inside(r.field, sizeof(tpu)));
    // The device slots lie one stride apart, so the whole run from the first offset has to fit in
    // the record.
    if (r.field.stride) {
      EXPECT_TRUE(size_t(r.field.offset) + kPuDeviceSlots * r.field.stride <=
                  sizeof(tpu));
    }
    EXPECT_TRUE(Inside(r.staged, sizeof(TCUField)));
    bool reads = false;
    // The three reads are checked alike. Each needs a place to take its value from, the pointer
    // its rule works through, and a record field to store into.
    for (const PuRead *k : {&r.cu, &r.remark, &r.linked}) {
      if (k->rule == Rule::None) continue;
      reads = true;
      EXPECT_NE(k->place, PuRead::Place::None);
      if (k->rule == Rule::Special) {
        EXPECT_NE(k->special, nullptr);
      }
      if (k->rule == Rule::Table) {
        EXPECT_NE(k->table, nullptr);
      }
      if (k->rule == Rule::Lookup) {
        EXPECT_NE(k->pairs, nullptr);
      }
      EXPECT_GT(r.field.width, 0) << "a rule without a field reads nothing";
    }
    // A row may be there for writing alone, but it has to be either read or written by something.
    EXPECT_TRUE(reads || r.written.value != Value::None);
    // The line kinds are a bit mask. A linked read with an empty mask would belong to no linked
    // index and never be found.
    if (r.linked.place == PuRead::Place::Linked) {
      EXPECT_NE(r.linked.lines, 0);
    }
    // A default is stored in the record field, so a row with one cannot do without a width.
    if (r.init.kind != PuDefault::Kind::None) {
      EXPECT_GT(r.field.width, 0);
    }
  }
}

TEST(PuFields, EveryIndexIsOrderFree) {
  EXPECT_TRUE(PuCuIndex().OrderFree());
  EXPECT_TRUE(PuRemarkIndex().OrderFree());
  // A linked index is chosen by a mask of line kinds. The FCU and LCU kind is joined with either
  // the answer or the originate SAP, and each combination has to be free of clashes by itself.
  for (uint8_t lines : {uint8_t(kLinkedDbu), uint8_t(kLinkedXcu),
                        uint8_t(kLinkedFcuLcu | kLinkedAnswerSap),
                        uint8_t(kLinkedFcuLcu | kLinkedOriginateSap)})
    EXPECT_TRUE(PuLinkedIndex(lines).OrderFree()) << int(lines);
}

TEST(PuFields, IndexesFindTheRowOfTheirLine) {
  struct {
    // The table keeps the address of each index while later entries ask for other masks, so an
    // index has to stay valid after further calls of PuLinkedIndex.
    const KeywordIndex<PuRow> *index;
    const char *token;
    const char *want;  // null: none
    // The keyword alone does not tell the rows apart. RMA means the field rma on a CU line,
    // dbudestname under the DBU mask and destname under the XCU mask.
    size_t offset;
  } cases[] = {
      {&PuCuIndex(), "CU", "CU", offsetof(tpu, puid)},
      {&PuCuIndex(), "CUX", nullptr, 0},
      {&PuCuIndex(), "cunx", "CUN", offsetof(tpu, cun)},
      {&PuCuIndex(), "RMA", "RMA", offsetof(tpu, rma)},
      {&PuCuIndex(), "THT", nullptr, 0},
      {&PuRemarkIndex(), "PUMAP", "PUMAP", offsetof(tpu, mapport)},
      {&PuRemarkIndex(), "pumapsap", "PUMAPSAP", offsetof(tpu, ssapstr)},
      {&PuRemarkIndex(), "PUMAPS", nullptr, 0},
      {&PuLinkedIndex(kLinkedDbu), "RMA", "RMA", offsetof(tpu, dbudestname)},
      {&PuLinkedIndex(kLinkedDbu), "SDL", nullptr, 0},
      {&PuLinkedIndex(kLinkedXcu), "RMA", "RMA", offsetof(tpu, destname)},
      {&PuLinkedIndex(kLinkedXcu), "AMA", nullptr, 0},
      {&PuLinkedIndex(kLinkedFcuLcu | kLinkedAnswerSap), "RSA", "RSA",
       offsetof(tpu, ssapstr)},
      {&PuLinkedIndex(kLinkedFcuLcu | kLinkedAnswerSap), "SSA", nullptr, 0},
      {&PuLinkedIndex(kLinkedFcuLcu | kLinkedOriginateSap), "SSA", "SSA",
       offsetof(tpu, ssapstr)},
  };
  // Matching differs from row to row: "cunx" still finds CUN, while "CUX" does not find CU, and
  // "PUMAPS" finds neither PUMAP nor PUMAPSAP.
  for (const auto &c : cases) {
    int slot = 0;
    const PuRow *row = c.index->Find(c.token, slot);
    if (!c.want) {
      EXPECT_EQ(row, nullptr) << c.token;
      continue;
    }
    ASSERT_NE(row, nullptr) << c.token;
    EXPECT_EQ(row->keyword, c.want);
    EXPECT_EQ(row->field.offset, c.offset) << c.token;
  }
}

TEST(PuFields, Defaults) {
  tpu pu;
  // With each byte non-zero beforehand, the empty texts and zero numbers expected below show that
  // InitPu clears fields that have no other default.
  memset(&pu, 0x5A, sizeof pu);
  InitPu(&pu, 0xC1);
  EXPECT_EQ(+pu.puid, 0xC1);
  EXPECT_EQ(+pu.rsa, 4);
  EXPECT_EQ(+pu.max, 7);
  EXPECT_EQ(+pu.ssa, 0);
  EXPECT_STREQ(pu.contype, "Answer");
  EXPECT_STREQ(pu.mapport, "1");
  EXPECT_STREQ(pu.tpr, "Default");
  EXPECT_STREQ(pu.dat, "Half");
  for (const char *t : {pu.destname, pu.altdestname, pu.dbuport, pu.dbudestname,
                        pu.altdbudestname, pu.ica})
    EXPECT_STREQ(t, "None");
  // The default has to reach each device slot, not only the one at the row's own offset.
  for (const auto &d : pu.devices) EXPECT_STREQ(d, "None");
  EXPECT_STREQ(pu.css, "");
  EXPECT_STREQ(pu.cid, "");
  EXPECT_EQ(+pu.bad, 0);
}

/* A written row whose staged member is the record field's own value reads
 * back through its rule to what was staged. */
TEST(PuFields, WrittenFormsReadBackThroughTheRules) {
  struct {
    const char *keyword;
    // Selects the written row together with the keyword, and later the read to apply: the CU read
    // for a configuration pair, the remark read otherwise.
    uint8_t line;
    const char *staged;  // the text staged (numbers: the value written)
    const char *want;    // the record field read back
  } cases[] = {
      {"CUN", kCfgPair, "NAU01", "NAU01"},
      {"SPC", kCfgPair, "Originate", "Originate"},
      {"MAX", kCfgPair, "3", "3"},
      {"XID", kCfgPair, "05D00001", "05D00001"},
      {"CUT", kCfgPair, "T2.1", "T2.1"},
      {"GPA", kCfgPair, "7", "7"},
      {"DMD", kCfgPair, "Full", "Full"},
      {"DLO", kCfgPair, "C1", "C1"},
      {"CID", kCfgPair, "12", "12"},
      {"PUMAP", kRemColon, "WAN1", "WAN1"},
      {"PUBAD", kRemColon, "1", "1"},
      {"DEVADDR", kRemColon, "C5", "C5"},
      {"PUICA", kRemColon, "None", "None"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.keyword);
    const PuRow *row = FindWrittenPuRow(c.keyword, c.line);
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->staged.width, 0);
    TCUField cu;
    memset(&cu, 0, sizeof cu);
    char *staged = reinterpret_cast<char *>(&cu) + row->staged.offset;
    // The copy stops one byte short of the width, and the record was zeroed above, so the text is
    // terminated.
    if (row->written.value == Value::Text)
      strncpy(staged, c.staged, row->staged.width - 1);
    else
      StoreNumber(staged, row->staged.width,
                  int32_t(strtol(c.staged, nullptr,
                                 row->written.value == Value::Hex ? 16 : 10)));
    char text[32];
    ASSERT_TRUE(FormatValue(row->written, staged, row->staged.width, text,
                            sizeof text));
    // This settles the writing half by itself. A failure further down then lies in the read rule
    // or in the record field.
    EXPECT_STREQ(text, c.staged);
    const PuRead &k = c.line == kCfgPair ? row->cu : row->remark;
    tpu pu;
    InitPu(&pu, 1);
    ApplyPuRead(*row, k, PuValue{&pu, text, nullptr});
    char back[32];
    // The record field is formatted in the row's own form but with its own width, which may differ
    // from the staged one. Texts and numbers can then be compared the same way.
    Written w{row->written.value, c.line};
    ASSERT_TRUE(FormatValue(w, PuField(*row, &pu), row->field.width, back,
                            sizeof back));
    EXPECT_STREQ(back, c.want);
  }
  // The lookup needs both the keyword and the kind of line: RSA has no written row for a pair, and
  // PUMAP, found above for a remark, is not found for one.
  EXPECT_EQ(FindWrittenPuRow("RSA", kCfgPair), nullptr);
  EXPECT_EQ(FindWrittenPuRow("PUMAP", kCfgPair), nullptr);
}

TEST(PuFields, RemarkWithoutValue) {
  struct {
    const char *keyword;
    // The two cases are separate settings of a row: nothing at all after the keyword, or text in
    // which no token is found.
    bool noText;  // else text without a token
    const char *want;
  } cases[] = {
      {"PUMACName", true, ""},  {"PUMACName", false, "None"},
      {"PUMAP", true, ""},      {"PUMAP", false, "x"},
      {"PUICA", false, "None"},
  };
  for (const auto &c : cases) {
    int slot;
    const PuRow *row = PuRemarkIndex().Find(c.keyword, slot);
    ASSERT_NE(row, nullptr);
    tpu pu;
    InitPu(&pu, 1);
    // The "x" makes an untouched field visible. PUMAP without a token keeps it, while PUMACName is
    // emptied without text and set to "None" without a token.
    strcpy(PuField(*row, &pu), "x");
    ApplyPuMissing(*row, row->remark,
                   c.noText ? row->remark.noText : row->remark.noToken, &pu);
    EXPECT_STREQ(PuField(*row, &pu), c.want) << c.keyword << c.noText;
  }
  int slot;
  const PuRow *bad = PuRemarkIndex().Find("PUBAD", slot);
  ASSERT_NE(bad, nullptr);
  tpu pu;
  InitPu(&pu, 1);
  // The default is already zero, so the field is set to 1 first. It has to survive the missing
  // text and be cleared only by the missing token.
  pu.bad = 1;
  ApplyPuMissing(*bad, bad->remark, bad->remark.noText, &pu);
  EXPECT_EQ(+pu.bad, 1);
  ApplyPuMissing(*bad, bad->remark, bad->remark.noToken, &pu);
  EXPECT_EQ(+pu.bad, 0);
}

}  // namespace
