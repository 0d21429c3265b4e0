/*
 * This file contains QVUTILL's product table and everything computed from
 * its rows: the model and release predicates, the processor class, the
 * product information and enumeration calls and the product masks. The
 * predicates read the row's fields; nothing about a product is kept twice.
 * A type that is not in the table answers 0 everywhere.
 */
#include "prodtable.h"

#include <cstdio>
#include <cstring>

namespace qvutill {
namespace {

enum Family : int16_t { kBase = 1, kVelt = 2, kTesk = 3, kBuro = 4 };
enum Edition : int16_t { kFirst = 1, kVelt2 = 2, kTesk4 = 4 };
enum TermHost : uint8_t { kTerminal = 1, kHost = 2, kEither = 3 };
enum Cpu : uint8_t { k286 = 1, k386 = 2, k486 = 3 };
enum PlatformKind : uint16_t { kStandard = 10, kWanChassis = 11 };
constexpr uint8_t kFeatCom2 = 0x01;
constexpr uint8_t kFeat2Meg = 0x02;

struct RowSpec {
  int16_t type;
  const char *desc;
  uint8_t release;
  int16_t family;
  int16_t edition;
  uint8_t termHost;
  uint8_t cpu;
  uint16_t platform;
  uint8_t features;
};

// The mask of a row is its position's bit; the release directory "P" and the type.
const RowSpec kRows[] = {
    {10, "Base terminal unit, release 1", 1, kBase, kFirst, kTerminal, k286,
     kStandard, 0},
    {20, "Base host unit, release 1", 1, kBase, kFirst, kHost, k286, kStandard,
     kFeat2Meg},
    {21, "Base host unit, release 1, WAN chassis", 1, kBase, kFirst, kHost,
     k286, kWanChassis, 0},
    {26, "TESK release 1", 1, kTesk, kFirst, kHost, k286, kStandard, 0},
    {29, "Base unit, release 2", 2, kBase, kFirst, kEither, k386, kStandard, 0},
    {30, "VELT2 release 1", 1, kVelt, kVelt2, kHost, k286, kStandard, 0},
    {31, "BURO release 1", 1, kBuro, kFirst, kHost, k286, kStandard, 0},
    {41, "TESK terminal unit, release 1", 1, kTesk, kFirst, kTerminal, k286,
     kStandard, 0},
    {42, "TESK4 release 2, 2 MB", 2, kTesk, kTesk4, kHost, k386, kStandard,
     kFeat2Meg},
    {43, "TESK4 release 3", 3, kTesk, kTesk4, kHost, k386, kStandard, 0},
    {44, "TESK release 4", 4, kTesk, kFirst, kHost, k386, kStandard, kFeatCom2},
    {45, "TESK4 release 5, WAN chassis", 5, kTesk, kTesk4, kHost, k486,
     kWanChassis, kFeatCom2},
    {46, "TESK4 release 6", 6, kTesk, kTesk4, kEither, k486, kStandard,
     kFeatCom2},
    {47, "TESK4 release 7", 7, kTesk, kTesk4, kHost, k386, kStandard, 0},
    {56, "VELT2 release 6", 6, kVelt, kVelt2, kHost, k486, kStandard, 0},
    {64, "BURO release 4", 4, kBuro, kFirst, kEither, k386, kStandard, 0},
    {73, "Base unit, release 3", 3, kBase, kFirst, kHost, k386, kStandard, 0},
    {74, "Base unit, release 4", 4, kBase, kFirst, kHost, k386, kStandard,
     kFeatCom2},
    {75, "Base unit, release 5", 5, kBase, kFirst, kHost, k486, kStandard,
     kFeatCom2},
    {76, "Base unit, release 6", 6, kBase, kFirst, kEither, k486, kStandard,
     kFeatCom2},
};
constexpr std::size_t kRowCount = sizeof kRows / sizeof kRows[0];
static_assert(kRowCount <= 32, "one mask bit per row");

/* The records handed out; built once from the specs. */
struct Table {
  qvTProdInfo rows[kRowCount];
  Table() {
    std::memset(rows, 0, sizeof rows);
    for (std::size_t i = 0; i < kRowCount; ++i) {
      const RowSpec &s = kRows[i];
      qvTProdInfo &r = rows[i];
      r.ProdType = s.type;
      r.ProdMask = uint32_t{1} << i;
      r.ProdDesc = s.desc;
      r.Platform = s.platform;
      r.ProdFamily = s.family;
      r.ProdEd = s.edition;
      r.TermHost = s.termHost;
      r.CPU = s.cpu;
      r.ProdRelease = s.release;
      r.FeatureSet = s.features;
      std::snprintf(r.ReleaseDir, sizeof r.ReleaseDir, "P%03d", s.type);
    }
  }
};

Table &table() {
  static Table t;
  return t;
}

/* Handed out for a type not in the table; refilled with zeros each time a
 * caller gets it, since the pointer lets it be written. */
qvTProdInfo g_zeroRow;

/* Row fields of a type, zero for an unknown type. */
qvTProdInfo RowOf(int16_t prodType) {
  qvTProdInfo *r = FindProduct(prodType);
  if (r) return *r;
  qvTProdInfo zero;
  std::memset(&zero, 0, sizeof zero);
  return zero;
}

int IsReleaseAtMost(int16_t prodType, int n) {
  int rel = RowOf(prodType).ProdRelease;
  return rel >= 1 && rel <= n;
}

}  // namespace

qvTProdInfo *FindProduct(int16_t prodType) {
  Table &t = table();
  for (qvTProdInfo &r : t.rows)
    if (r.ProdType == prodType) return &r;
  return nullptr;
}

qvTProdInfo *FindProductByMask(uint32_t prodMask) {
  Table &t = table();
  for (qvTProdInfo &r : t.rows)
    if (r.ProdMask == prodMask) return &r;
  return nullptr;
}

qvTProdInfo *ProductRow(std::size_t i) {
  return i < kRowCount ? &table().rows[i] : nullptr;
}

}  // namespace qvutill

using qvutill::RowOf;

extern "C" {

int QVISVELT(int16_t t) {
  return RowOf(t).ProdFamily == qvutill::kVelt;
}

int QVISVELT2R1(int16_t t) {
  qvTProdInfo r = RowOf(t);
  return r.ProdFamily == qvutill::kVelt && r.ProdEd == qvutill::kVelt2 &&
         r.ProdRelease == 1;
}

int QVISTESK(int16_t t) {
  return RowOf(t).ProdFamily == qvutill::kTesk;
}

int QVISTESK4(int16_t t) {
  qvTProdInfo r = RowOf(t);
  return r.ProdFamily == qvutill::kTesk && r.ProdEd == qvutill::kTesk4;
}

int QVISBURO(int16_t t) {
  return RowOf(t).ProdFamily == qvutill::kBuro;
}
int QVISTERMUNIT(int16_t t) {
  return RowOf(t).TermHost == qvutill::kTerminal;
}
int QVHASCOM2(int16_t t) {
  return (RowOf(t).FeatureSet & qvutill::kFeatCom2) != 0;
}
int IS2MEGUNIT(int16_t t) {
  return (RowOf(t).FeatureSet & qvutill::kFeat2Meg) != 0;
}
int QVCPU(int16_t t) {
  return RowOf(t).CPU;
}

int QVISR1(int16_t t) {
  return qvutill::IsReleaseAtMost(t, 1);
}
int QVISR2(int16_t t) {
  return qvutill::IsReleaseAtMost(t, 2);
}
int QVISR3(int16_t t) {
  return qvutill::IsReleaseAtMost(t, 3);
}
int QVISR4(int16_t t) {
  return qvutill::IsReleaseAtMost(t, 4);
}
int QVISR5(int16_t t) {
  return qvutill::IsReleaseAtMost(t, 5);
}
int QVISR6(int16_t t) {
  return qvutill::IsReleaseAtMost(t, 6);
}

int QVGETPRODINFO(int16_t prodType, qvTProdInfo **info) {
  qvTProdInfo *r = qvutill::FindProduct(prodType);
  if (!info) return r != nullptr;
  if (r) {
    *info = r;
    return 1;
  }
  std::memset(&qvutill::g_zeroRow, 0, sizeof qvutill::g_zeroRow);
  *info = &qvutill::g_zeroRow;
  return 0;
}

int QVENUMPRODUCTTABLE(int16_t *cursor, qvTProdInfo **info) {
  if (!cursor || !info || *cursor < 0) return 0;
  qvTProdInfo *r = qvutill::ProductRow(static_cast<std::size_t>(*cursor));
  if (!r) return 0;
  *info = r;
  ++*cursor;
  return 1;
}

uint32_t PRODTYPE2PRODMASK(int16_t prodType) {
  return RowOf(prodType).ProdMask;
}

}  // extern "C"
