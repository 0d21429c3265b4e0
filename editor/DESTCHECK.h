/*
 * This header defines the check of the add/modify dialog's fields when the
 * operator presses OK: the faults in the order they are looked for, the
 * field each one sends the focus to, and the record the dialog hands back.
 */
#ifndef EDITOR_DESTCHECK_H
#define EDITOR_DESTCHECK_H

#include <string>

#include "ENTRIES.h"
#include "MORVELL.h"

namespace morvel {

/* The dialog's fields as the operator left them. */
struct DestFields {
  std::string name, type, address, sap;
  bool nameEdited = false, addressEdited = false, sapEdited = false;
};

/* The outcome: fault 0 and the accepted record, or the fault's string id
 * and the control that gets the focus. */
struct DestCheck {
  int fault = 0;
  int focus = 0;
  bool changed = false;
  THostDestRec rec{};
};

/*
 * Checks the fields of the record orig (a new one when newEntry) against
 * the list and the configuration database's node names. The type, the
 * name, the address and the SAP are checked in that order; the first fault
 * ends the check. When the type differs from orig's, the address and the
 * SAP are checked as if edited.
 */
DestCheck CheckDestination(const DestFields &f, const THostDestRec &orig,
                           bool newEntry, const TEntries &list);

/* A SAP text read as a hexadecimal number of one or two digits (blanks
 * around it ignored); -1 when it is not one. */
int ParseSap(const std::string &text);

}  // namespace morvel

#endif /* EDITOR_DESTCHECK_H */
