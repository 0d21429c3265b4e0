/* Compiles every outside-library header as plain C99, layout checks included. */
#include "FENNORL.h"
#include "GARRINL.h"
#include "MORVELL.h"
#include "NOSTRAL.h"
#include "QVUTILL.h"
#include "ULVARL.h"

int outside_headers_c_compiled(void);
int outside_headers_c_compiled(void) {
  return (int)sizeof(THostDestRec) + (int)sizeof(TCfgEntry);
}
