/*
 * This file contains the exported check of a staged unit, VALIDATEUNIT
 * (see PELLAML.h for its contract, validate/walk.h for the walk). No
 * exception leaves it, and the staging ends on every way out once
 * something was staged.
 */
#include "PELLAML.h"
#include "validate/dupsets.h"
#include "validate/errmsgs.h"
#include "validate/walk.h"

PELLAM_API int VALIDATEUNIT(char *unitname, char *DiagStr) {
  /* Without a buffer of the caller's the message goes nowhere. */
  char scratch[kDiagStrSize];
  char *diag = DiagStr ? DiagStr : scratch;
  bool staged = Staging().Root() != nullptr;
  try {
    return ValidateStagedUnit(unitname, diag);
  } catch (...) {
    if (staged) EndStaging();
    InitXidlist();
    return 0;
  }
}
