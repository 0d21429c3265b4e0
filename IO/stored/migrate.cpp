/*
 * This file contains IOENUMMIGRATETOPRODUCTS, the walk over the product
 * table for the products a unit can be migrated to (stored/migrate.h).
 */
#include "stored/migrate.h"

#include "PELLAML.h"

namespace {

/* TermHost of a product that works on either side. */
constexpr uint8_t kEitherSide = 3;

// CPU and release are tested separately, so a higher CPU does not make up for a lower release:
// from CPU 2, release 3, a row with CPU 3, release 2 fails. The code version count is asked for
// only once the earlier tests pass and allProducts is false.
bool Qualifies(const qvTProdInfo &to, const qvTProdInfo &from, int16_t fromType,
               bool allProducts) {
  return to.ProdType != fromType && to.ProdFamily == from.ProdFamily &&
         to.CPU >= from.CPU && to.ProdRelease >= from.ProdRelease &&
         (allProducts || QVGETCODEVERCNT(to.ProdType) > 0) &&
         (to.TermHost == from.TermHost || to.TermHost == kEitherSide);
}

}  // namespace

int EnumMigrateProducts(int from, int fromHasBridging, int fromHasRouting,
                        uint16_t &cursor, qvTProdInfo *&toInfo) {
  const int16_t fromType = static_cast<int16_t>(from);
  qvTProdInfo *fromInfo = nullptr;
  QVGETPRODINFO(fromType, &fromInfo);
  // An unknown type ends the walk here with cursor and toInfo untouched.
  if (!fromInfo) return 0;
  if (IS2MEGUNIT(fromType) && (fromHasBridging || fromHasRouting)) return 0;
  // Only the exact value 1 lifts the code version test; 2 counts as off.
  const bool allProducts =
      QVGETPROFILEINT("NostraL", "ConfigAllProducts", 0) == 1;
  int16_t at = static_cast<int16_t>(cursor);
  qvTProdInfo *row = nullptr;
  while (QVENUMPRODUCTTABLE(&at, &row)) {
    // Stored before the row is tested, so a match returns with the caller's cursor already past it
    // and the next call cannot find it again.
    cursor = static_cast<uint16_t>(at);
    if (row && Qualifies(*row, *fromInfo, fromType, allProducts)) {
      toInfo = row;
      return 1;
    }
  }
  cursor = static_cast<uint16_t>(at);
  return 0;
}

PELLAM_API int IOENUMMIGRATETOPRODUCTS(int From, int FromHasBridging,
                                       int FromHasRouting, uint16_t *I,
                                       struct qvTProdInfo **ToInfo) {
  // Both pointers are dereferenced into references below, so null must be refused first.
  if (!I || !ToInfo) return 0;
  try {
    return EnumMigrateProducts(From, FromHasBridging, FromHasRouting, *I,
                               *ToInfo);
  } catch (...) {
    return 0;
  }
}
