/*
 * This file contains the frame of the validation of a staged unit (see
 * walk.h): its entry, the walk over the staged unit entries, the result
 * rule's two fault forms, and the exit that every way out passes: the
 * X.25 pass-through check, the end of the staging and the result.
 */
#include "validate/walk.h"

#include <stdarg.h>
#include <stdio.h>

#include "PELLAML.h"
#include "QVUTILL.h"
#include "validate/errmsgs.h"
#include "validate/lookups.h"
#include "validate/release.h"
#include "validate/x25pass.h"
#include "write/writer.h"

namespace {

/* The release flags of the call, from the staged product's gates. */
void SetCallReleaseFlags(const ProductGates &g) {
  R5_or_later = !(g.r1 || g.r2 || g.r3 || g.r4);
  R6_or_later = R5_or_later && !g.r5;
  R7_or_later = R6_or_later && !g.r6;
}

/* The values of the product record that the later stages read. */
void TakeProductRecord(ValidationRun &run, int16_t producttype) {
  qvTProdInfo *info = nullptr;
  if (QVGETPRODINFO(producttype, &info) && info) {
    run.ProdRelease = info->ProdRelease;
    run.Platform = info->Platform;
  }
  run.cpu = QVCPU(producttype);
}

/* One unit entry: its stages in order; false when the validation ends. */
bool WalkUnitEntry(ValidationRun &run) {
  TKolvField &unit = *run.unit;
  run.othererror = 0;
  run.steplevel = StepLevel(unit.ProductType, unit.CodeVersion);
  R6plus_or_later = R6_or_later && (!run.gates.r6 || run.steplevel == 5);

  if (!(run.gates.r1 && unit.producttype != 26) &&
      CheckMapTable(run) == Flow::kEnd)
    return false;
  Flow flow = CheckUnitWide(run);
  if (flow == Flow::kEnd) return false;
  if (flow == Flow::kSkipEntry) return true;
  WalkPorts(run);
  return EndChecks(run) != Flow::kEnd;
}

/* The exit: the X.25 pass-through check in every case, then the end of
 * the staging and of the call's own lists. */
int Exit(ValidationRun &run) {
  if (!ValidX25Pass(run.DiagStr)) {
    run.errstate = 0;
    run.othererror = 1;
  }
  CLOSEUNIT(const_cast<char *>(run.unitname));
  DELBUFS();
  InitXidlist();
  return run.errstate;
}

/* The fault's message into the caller's buffer. */
__attribute__((format(printf, 2, 0))) void composeFault(char *diag,
                                                        const char *fmt,
                                                        va_list ap) {
  char text[kDiagStrSize];
  vsnprintf(text, sizeof text, fmt, ap);
  DiagFormat(diag, "%s", text);
}

}  // namespace

void ValidationRun::Fault(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  composeFault(DiagStr, fmt, ap);
  va_end(ap);
  errstate = 0;
  othererror = 1;
}

void ValidationRun::FaultKeep(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  composeFault(DiagStr, fmt, ap);
  va_end(ap);
  errstate = 0;
}

int ValidateStagedUnit(const char *unitname, char *DiagStr) {
  StagingState &st = Staging();
  ValidationRun run;
  run.DiagStr = DiagStr;
  run.unitname = unitname ? unitname : "";
  run.gates = st.Gates();
  SetCallReleaseFlags(run.gates);
  DiagStr[0] = '\0';
  InitXidlist();

  NetNode *root = st.Root();
  if (!root || !root->kolv) return 0;
  /* Until the exit has run: the destination snapshot and the names asked. */
  ValidationLookups lookups(run);

  TakeProductRecord(run, root->kolv->producttype);
  /* Only the writer counts dial-backup CUs, and no writer runs while this
   * staging lasts: the CU budget sees none. */
  st.dbucucount = 0;

  /* The tree holds one unit entry; numberofkolv counts it. */
  run.unit = root->kolv.get();
  WalkUnitEntry(run);
  return Exit(run);
}
