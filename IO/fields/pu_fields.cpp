/*
 * This file contains the PU family of the field catalogue (see
 * pu_fields.h): the rows, the indexes of each kind of line, the reads and
 * the PU defaults.
 */
#include "fields/pu_fields.h"

#include <string.h>

#include <array>
#include <string_view>
#include <unordered_map>

#include "fields/valtables.h"
#include "names/names.h"
#include "stage/staging.h"
#include "text/fieldtext.h"

namespace fields {

namespace {

// P points a row at the tpu field that reads fill, S at the TCUField member that a writer takes
// the value from. Both are undefined right after the table, so that such short macro names cannot
// clash with later code.
#define P(f) FIELD_OF_RECORD(tpu, f)
#define S(f) FIELD_OF_RECORD(TCUField, f)

// The empty reference has width 0, which PuField answers with null. As the staged member of DSA,
// DMA and THT it tells the writer to derive the value itself.
constexpr FieldRef NoField() {
  return FieldRef{};
}

// The width is that of one slot, so a write is bounded by its own slot and cannot run into the
// next. The last member, the stride, is what marks the field as an array: PuField steps by it and
// InitPu fills every slot because of it.
constexpr FieldRef DeviceSlots() {
  return FieldRef{static_cast<uint16_t>(offsetof(tpu, devices)),
                  static_cast<uint16_t>(sizeof(tpu::devices[0])), Where::Record,
                  static_cast<uint16_t>(sizeof(tpu::devices[0]))};
}

// Starts a row with only its keyword and field. The calls chained to it in the table (Cu, Remark,
// Linked, Init, Writes) each return a changed copy, so a kind of line that is not named there
// keeps Place::None and its index passes the row over.
constexpr PuRow Row(std::string_view keyword, FieldRef field) {
  PuRow r;
  r.keyword = keyword;
  r.field = field;
  return r;
}

// Leaves out kLinkedDbu on purpose: on a dial backup port's line RMA means dbudestname and has a
// row of its own, and with that bit here two RMA rows would be taken for the same line.
constexpr uint8_t kAnyCuLinked = kLinkedXcu | kLinkedFcuLcu;

/*
 * The PU keywords: those of the CU line, the device line, the remarks,
 * then those only the older kind's linked lines read.
 */
const PuRow kPuRows[] = {
    /* CU line */
    Row("CU", P(puid)).Cu(Read(Rule::Hex8).Whole()),
    Row("CUN", P(cun))
        .Cu(Read(puZeroEmptyRule))
        .Writes(S(CUNAUName), Value::Text, kCfgPair),
    Row("NAU", P(cun))
        .Cu(Read(puZeroEmptyRule))
        .Writes(S(CUNAUName), Value::Text, kCfgPair),
    Row("SPC", P(contype))
        .Cu(ReadTable(contypeTable))
        .Init("Answer")
        .Writes(S(contype), Value::Text, kCfgPair),
    Row("MAX", P(max))
        .Cu(Read(puMaxRule).BlankEnds())
        .Init(7)
        .Writes(S(max), Value::Dec, kCfgPair),
    Row("XID", P(xid))
        .Cu(Read(puZeroEmptyRule))
        .Writes(S(puxid), Value::Text, kCfgPair),
    Row("MXD", P(maxdata))
        .Cu(Read(Rule::Copy))
        .Writes(S(maxdata), Value::Text, kCfgPair),
    Row("CUT", P(cut))
        .Cu(Read(Rule::Copy))
        .Writes(S(cut), Value::Text, kCfgPair),
    Row("SSA", P(ssa))
        .Cu(Read(Rule::Hex8))
        .Writes(S(ssapstr), Value::Text, kCfgPair),
    Row("RSA", P(rsa)).Cu(Read(Rule::Hex8)).Init(4),
    Row("DSA", P(rsa))
        .Cu(Read(Rule::Hex8))
        .Writes(NoField(), Value::Hex, kCfgPair),
    Row("RMA", P(rma)).Cu(Read(Rule::Copy)),
    Row("DMA", P(rma))
        .Cu(Read(Rule::Copy))
        .Writes(NoField(), Value::Text, kCfgPair),
    Row("GPA", P(gpa))
        .Cu(Read(Rule::NoLeadingZeros))
        .Writes(S(gpa), Value::Text, kCfgPair),
    Row("CSS", P(css))
        .Cu(Read(puCssRule).BlankEnds())
        .Writes(S(css_str), Value::Text, kCfgPair),
    Row("ADA", P(ada))
        .Cu(Read(puAdaRule).BlankEnds())
        .Writes(S(ada), Value::Hex, kCfgPair),
    Row("DMD", P(dat))
        .Cu(ReadTable(duplexTable))
        .Init("Half")
        .Writes(S(dmd), Value::Text, kCfgPair),
    Row("DLO", P(dlo))
        .Cu(Read(Rule::Hex8))
        .Writes(S(dlo), Value::Hex, kCfgPair),
    Row("DHI", P(dhi))
        .Cu(Read(Rule::Hex8))
        .Writes(S(dhi), Value::Hex, kCfgPair),
    Row("CID", P(cid))
        .Cu(Read(Rule::Copy))
        .Writes(S(connectid), Value::Text, kCfgPair),
    // The port's THT, written on the CU lines of bisync PUs; not read.
    Row("THT", NoField()).Writes(NoField(), Value::Text, kCfgPair),
    /* device line */
    Row("DV", DeviceSlots()).Device(ReadTable(deviceTable)).Init("None"),
    /* remarks */
    Row("PUMACName", P(destname))
        .Remark(Read(Rule::Copy).NoTextEmpty("None"))
        .Init("None")
        .Writes(S(destname), Value::Text, kRemColon),
    Row("PUALTDEST", P(altdestname))
        .Remark(Read(Rule::Copy).NoTextEmpty("None"))
        .Init("None")
        .Writes(S(altdestname), Value::Text, kRemColon),
    Row("PUMAP", P(mapport))
        .Remark(Read(Rule::Copy).NoTextEmpty())
        .Init("1")
        .Writes(S(mapport), Value::Text, kRemColon),
    Row("PUDLCI", P(dlci))
        .Remark(Read(Rule::Copy).NoTextEmpty())
        .Writes(S(dlcir2), Value::Text, kRemColon),
    Row("PUPVR", P(prd))
        .Remark(Read(Rule::Copy).NoTextEmpty())
        .Writes(S(prd), Value::Text, kRemColon),
    Row("PUAVR", P(asd))
        .Remark(Read(Rule::Copy).NoTextEmpty())
        .Writes(S(asd), Value::Text, kRemColon),
    Row("PUTPR", P(tpr))
        .Remark(Read(Rule::Copy).NoTextEmpty())
        .Init("Default")
        .Writes(S(tpr), Value::Text, kRemColon),
    Row("PUBAD", P(bad))
        .Remark(Read(Rule::One).NoTokenZero())
        .Writes(S(bad), Value::Dec, kRemColon),
    Row("DEVADDR", P(ada))
        .Remark(Read(Rule::Hex8).NoTextZero())
        .Writes(S(ada), Value::Hex, kRemColon),
    Row("PUMAPSAP", P(ssapstr))
        .Remark(Read(Rule::Copy).NoTextEmpty())
        .Writes(S(ssapstr), Value::Text, kRemColon),
    Row("PUTPA", P(hsdlctpa))
        .Remark(Read(Rule::Copy).NoTextEmpty())
        .Writes(S(hsdlctpa), Value::Text, kRemColon),
    Row("PUTGPA", P(hsdlctgpa))
        .Remark(Read(Rule::Copy).NoTextEmpty())
        .Writes(S(hsdlctgpa), Value::Text, kRemColon),
    Row("PUDBUPORT", P(dbuport))
        .Remark(Read(Rule::Copy).NoTextEmpty())
        .Init("None")
        .Writes(S(dbuport), Value::Text, kRemColon),
    Row("PUDBUDEST", P(dbudestname))
        .Remark(Read(Rule::Copy).NoTextEmpty("None"))
        .Init("None")
        .Writes(S(dbudestname), Value::Text, kRemColon),
    Row("PUALTDBUDEST", P(altdbudestname))
        .Remark(Read(Rule::Copy).NoTextEmpty("None"))
        .Init("None")
        .Writes(S(altdbudestname), Value::Text, kRemColon),
    Row("PUICA", P(ica))
        .Remark(Read(Rule::Copy).NoTextEmpty("None"))
        .Init("None")
        .Writes(S(ica), Value::Text, kRemColon),
    /* older kind's linked lines */
    Row("RMA", P(dbudestname)).Linked(kLinkedDbu, Read(Rule::AddrName)),
    Row("AMA", P(altdbudestname)).Linked(kLinkedDbu, Read(Rule::AddrName)),
    Row("RMA", P(destname)).Linked(kAnyCuLinked, Read(Rule::AddrName)),
    Row("AMA", P(altdestname)).Linked(kLinkedFcuLcu, Read(Rule::AddrName)),
    Row("SDL", P(dlci)).Linked(kLinkedFcuLcu, Read(Rule::NoLeadingZeros)),
    Row("PSD", P(dlci)).Linked(kLinkedFcuLcu, Read(Rule::NoLeadingZeros)),
    Row("PRD", P(prd)).Linked(kLinkedFcuLcu, Read(Rule::NoLeadingZeros)),
    Row("ASD", P(asd)).Linked(kLinkedFcuLcu, Read(Rule::NoLeadingZeros)),
    Row("TPR", P(tpr)).Linked(kLinkedFcuLcu, ReadTable(priorityTable)),
    Row("BAD", P(bad)).Linked(kLinkedFcuLcu, Read(Rule::Yes)),
    Row("RSA", P(ssapstr)).Linked(kLinkedAnswerSap, Read(Rule::Copy)),
    Row("SSA", P(ssapstr)).Linked(kLinkedOriginateSap, Read(Rule::Copy)),
    Row("ICA", P(ica)).Linked(kLinkedFcuLcu, ReadPairs(UndNoneTable)),
};

#undef P
#undef S

constexpr size_t kPuRowCount = sizeof kPuRows / sizeof kPuRows[0];

// The device row keeps its read in cu as well, but with Place::DeviceLine, so this test keeps DV
// out of the keyword pairs. PuDeviceRow finds it instead.
bool takesCu(const PuRow &r) {
  return r.cu.place == PuRead::Place::CuPair;
}
bool takesRemark(const PuRow &r) {
  return r.remark.place == PuRead::Place::Remark;
}
Match cuMatch(const PuRow &r) {
  return r.cu.match;
}
// Takes a row only to have the same signature as cuMatch and linkedMatch, which the index is built
// with.
Match remarkMatch(const PuRow &r) {
  (void)r;
  return Match::Whole;  // the key up to the colon
}
Match linkedMatch(const PuRow &r) {
  return r.linked.match;
}

// The line mask is a template argument so that the test still takes just a row, like takesCu. One
// shared bit is enough: for an answering PU's FCU line the mask is 4 | 8 = 12, which takes RMA
// (mask 6) and RSA (8) but not SSA (16).
template <uint8_t Lines>
bool takesLinked(const PuRow &r) {
  return r.linked.place == PuRead::Place::Linked && (r.linked.lines & Lines);
}

// Each mask is an instantiation with its own static index, built on the first call and kept until
// the program ends, so the returned reference stays valid.
template <uint8_t Lines>
const KeywordIndex<PuRow> &linkedIndex() {
  static const KeywordIndex<PuRow> index(
      kPuRows, kPuRowCount, takesLinked<Lines>, linkedMatch, false);
  return index;
}

}  // namespace

const PuRow *PuRows(size_t &count) {
  count = kPuRowCount;
  return kPuRows;
}

const KeywordIndex<PuRow> &PuCuIndex() {
  static const KeywordIndex<PuRow> index(kPuRows, kPuRowCount, takesCu, cuMatch,
                                         false);
  return index;
}

const KeywordIndex<PuRow> &PuRemarkIndex() {
  static const KeywordIndex<PuRow> index(kPuRows, kPuRowCount, takesRemark,
                                         remarkMatch, false);
  return index;
}

// The mask must equal one of the cases; it is not split into bits. A new combination of line bits
// therefore needs a case here, even when rows already carry those bits.
const KeywordIndex<PuRow> &PuLinkedIndex(uint8_t lines) {
  switch (lines) {
    case kLinkedDbu:
      return linkedIndex<kLinkedDbu>();
    case kLinkedXcu:
      return linkedIndex<kLinkedXcu>();
    // RSA and SSA both fill ssapstr, so an FCU or LCU line is looked up with exactly one of the
    // two SAP bits, and the other keyword is not found.
    case kLinkedFcuLcu | kLinkedAnswerSap:
      return linkedIndex<kLinkedFcuLcu | kLinkedAnswerSap>();
    case kLinkedFcuLcu | kLinkedOriginateSap:
      return linkedIndex<kLinkedFcuLcu | kLinkedOriginateSap>();
    default:
      // A mask of 0 shares no bit with a row, so this index is empty. Callers get a valid
      // reference in which no keyword matches, with no null to test for.
      return linkedIndex<0>();
  }
}

// The table must keep a row built with Device, as DV is, because the result is a reference and
// cannot say that none was found. The search runs once, on the first call.
const PuRow &PuDeviceRow() {
  static const PuRow *row = [] {
    for (const PuRow &r : kPuRows)
      if (r.cu.place == PuRead::Place::DeviceLine) return &r;
    return static_cast<const PuRow *>(nullptr);
  }();
  return *row;
}

namespace {

/* FNV-1a of a keyword. A hash of its own also keeps the map hashing when
 * it is small (the standard one's small maps compare every key). */
struct KeywordHash {
  size_t operator()(std::string_view key) const noexcept {
    uint32_t h = 2166136261u;
    // Reading the bytes as unsigned char keeps those from 128 up from being sign-extended before
    // the xor where char is signed. The product wraps modulo 2^32, which the hash relies on.
    for (unsigned char c : key) h = (h ^ c) * 16777619u;
    return h;
  }
};

/* The rows written on one line kind by their keyword's exact spelling, the
 * first in catalogue order; most PU keywords share their first letters, so
 * a first-letter index would still compare most of them. */
using WrittenRows =
    std::unordered_map<std::string_view, const PuRow *, KeywordHash>;

// Gives the map for a single line bit (1, 2, 4 or 8), or null for 0, a combination of bits or a
// higher bit, which leaves the search to the caller.
const WrittenRows *writtenRowsOf(uint8_t line) {
  // Built once from the table. emplace leaves an existing key alone, so the earliest row wins when
  // a keyword is written twice on one kind of line. A row written on several kinds goes into the
  // map of each.
  static const auto byLine = [] {
    std::array<WrittenRows, 4> maps;
    for (const PuRow &r : kPuRows)
      for (size_t bit = 0; bit < maps.size(); ++bit)
        if (r.written.lines & (1u << bit)) maps[bit].emplace(r.keyword, &r);
    return maps;
  }();
  for (size_t bit = 0; bit < byLine.size(); ++bit)
    if (line == (1u << bit)) return &byLine[bit];
  return nullptr;
}

}  // namespace

// Both ways give the same answer, the first matching row in catalogue order; the maps only save
// the scan for a single line kind. A line of 0 matches no row and gives null.
const PuRow *FindWrittenPuRow(std::string_view keyword, uint8_t line) {
  if (const WrittenRows *rows = writtenRowsOf(line)) {
    auto it = rows->find(keyword);
    // A miss is final here: the map holds every row written on this kind of line, so scanning the
    // table would find nothing more.
    return it == rows->end() ? nullptr : it->second;
  }
  // A set of line kinds: the first row written on any of them.
  for (const PuRow &r : kPuRows)
    if ((r.written.lines & line) && r.keyword == keyword) return &r;
  return nullptr;
}

// Gives null for a row without a field, a null PU or a slot out of range, so callers test the
// result before they write. For a plain field, whose stride is 0, slot is ignored.
char *PuField(const PuRow &row, tpu *pu, int slot) {
  if (row.field.width == 0 || !pu) return nullptr;
  size_t at = row.field.offset;
  if (row.field.stride) {
    if (slot < 0 || slot >= kPuDeviceSlots) return nullptr;
    // Slot 0 is the field's own offset and slot 2 lies two strides after it.
    at += static_cast<size_t>(slot) * row.field.stride;
  }
  return reinterpret_cast<char *>(pu) + at;
}

// Passes no slot to PuField, so a row with an array field is written in slot 0.
void ApplyPuRead(const PuRow &row, const PuRead &k, const PuValue &in) {
  // Must come before the field lookup: a named rule gets the whole row and PU and may set more
  // than the row's own field, as puAdaRule does with the device slot. It also gets a null PU as it
  // is, since that check comes later.
  if (k.rule == Rule::Special) {
    k.special(row, in);
    return;
  }
  char *field = PuField(row, in.pu);
  if (!field) return;
  // Handled here and not by ApplyValue because the conversion also needs the port's protocol,
  // which only PuValue carries. The value is a view without a terminator, so it is copied to a
  // local buffer first, and a null protocol is passed as an empty string.
  if (k.rule == Rule::AddrName) {
    char addr[80];
    CopyText(addr, in.value);
    AddrToName(addr, in.protocol ? in.protocol : "", field, row.field.width);
    return;
  }
  ApplyValue(ValueRule{k.rule, k.table, k.pairs}, field, row.field.width,
             in.value);
}

// The caller chooses m from the read's noText or noToken. PUMACName, for one, has Missing::Empty
// for no text and Missing::Text with "None" for only blanks. PUMAP sets no text for blanks, so its
// noToken stays Missing::Unchanged.
void ApplyPuMissing(const PuRow &row, const PuRead &k, Missing m, tpu *pu) {
  char *field = PuField(row, pu);
  if (field) ApplyMissing(m, field, row.field.width, k.missText, k.missNumber);
}

// Clearing comes first, since it would wipe the defaults and the address. Defaults follow in
// catalogue order, so where several rows share a field, as RSA and DSA share rsa, only one should
// carry an Init; a later one would overwrite it.
void InitPu(tpu *pu, uint8_t id) {
  if (!pu) return;
  memset(pu, 0, sizeof *pu);
  for (const PuRow &r : kPuRows) {
    if (r.init.kind == Default::Kind::None) continue;  // stays cleared
    // An array row such as DV gets its default in each slot, so unused device slots read "None"
    // and not an empty text.
    int slots = r.field.stride ? kPuDeviceSlots : 1;
    for (int slot = 0; slot < slots; ++slot) {
      if (char *field = PuField(r, pu, slot))
        ApplyDefault(r.init, field, r.field.width);
    }
  }
  pu->puid = id;
}

}  // namespace fields
