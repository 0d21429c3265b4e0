/*
 * This header defines the lookup into QVUTILL's product table, shared by
 * the predicate and directory modules of the library.
 */
#ifndef QVUTILL_PRODTABLE_H
#define QVUTILL_PRODTABLE_H

#include <cstddef>
#include <cstdint>

#include "QVUTILL.h"

namespace qvutill {

/* The row of a product type, or nullptr for a type not in the table. */
qvTProdInfo *FindProduct(int16_t prodType);
/* The row whose mask equals prodMask exactly, or nullptr. */
qvTProdInfo *FindProductByMask(uint32_t prodMask);
/* Row i in table order, or nullptr past the end. */
qvTProdInfo *ProductRow(std::size_t i);

}  // namespace qvutill

#endif /* QVUTILL_PRODTABLE_H */
