/*
 * This file contains ValidX25Pass (see x25pass.h): the tests of one staged
 * X.25 pass-through entry, its hunt-group members, and the CU budget.
 */
#include "validate/x25pass.h"

#include <stdio.h>
#include <strings.h>

#include "PELLAMREC.h"
#include "lib/state.h"
#include "names/names.h"
#include "stage/staging.h"
#include "text/fieldtext.h"
#include "validate/errmsgs.h"
#include "validate/predicates.h"

namespace {

/* What the walk does after an entry. */
enum class Outcome { Passed, MemberFault, Stop };

/* The entry's own fields, in order; false after writing the fault. */
bool EntryFieldsPass(int n, const TX25PassEntry &e, char *DiagStr) {
  // Quote's results are kept in locals because their c_str() texts are used over several
  // statements.
  auto destname = Quote(e.destname);
  auto port = Quote(e.FrLanPort);
  if (!destname.c_str()[0] || strcasecmp(destname.c_str(), "None") == 0) {
    DiagFormat(DiagStr, "X.25 Passthrough %d: Destination undefined", n);
    return false;
  }
  // ValidDestname is given DiagStr and Topic and words the fault itself, so CheckEntry must set
  // Topic first.
  if (!ValidDestname(destname.c_str(), kNetNone, Topic, DiagStr)) return false;
  bool frameRelay = validFrameRelayPort(port.c_str()) != 0;
  if (!StartsWithNoCase(port.c_str(), "LAN") && !frameRelay) {
    DiagFormat(DiagStr, "X.25 Passthrough %d: %s is not LAN or F/R port", n,
               port.c_str());
    return false;
  }
  /* A DLCI of 0 means none. */
  if (frameRelay && e.dlci != 0 && !ivalidDLCI(e.dlci)) {
    DiagFormat(DiagStr,
               "X.25 Passthrough %d: %d is invalid DLCI (must be 16 - 1023).",
               n, static_cast<int>(e.dlci));
    return false;
  }
  if (!ValidDestname(Quote(e.farDTEName).c_str(), kNetX25, Topic, DiagStr))
    return false;
  for (uint8_t sap : {e.ssap, e.dsap}) {
    if (validSAP(sap)) continue;
    DiagFormat(DiagStr, "X.25 Passthrough %d: %2.2X : %s", n, sap,
               ErrMsgs[kMsgSapRange]);
    return false;
  }
  // A second loop, so both SAPs pass the range test before either is tested as reserved: a
  // reserved ssap with an out-of-range dsap reports the range fault.
  for (uint8_t sap : {e.ssap, e.dsap}) {
    if (!isReservedSap(sap)) continue;
    DiagFormat(DiagStr, "X.25 Passthrough %d: %X is a reserved SAP.", n, sap);
    return false;
  }
  return true;
}

/* The hunt-group members; counts each that passes into cus. */
bool MembersPass(int n, const TX25PassEntry &e, int &cus, char *DiagStr) {
  for (const THuntGroupMember &m : e.huntGroup) {
    auto port = Quote(m.X25Port);
    // The first empty port ends the list; members after it are neither tested nor counted.
    if (!port.c_str()[0]) break;
    if (!validX25Port(port.c_str())) {
      DiagFormat(DiagStr, "X.25 Passthrough %d: %s is not a X.25 port.", n,
                 port.c_str());
      return false;
    }
    if (!ValidDestname(Quote(m.DTEName).c_str(), kNetX25, Topic, DiagStr))
      return false;
    ++cus;
  }
  return true;
}

Outcome CheckEntry(int n, const TX25PassEntry &e, int &cus, char *DiagStr) {
  snprintf(Topic, kTopicSize, "X25 Pass-through %d", n);
  // Stopping here leaves cus untouched, so an entry with bad fields adds nothing to the budget.
  if (!EntryFieldsPass(n, e, DiagStr)) return Outcome::Stop;
  bool membersOk = MembersPass(n, e, cus, DiagStr);
  // Counted even after a member fault. With three members of which the second is bad, the entry
  // adds 2: the first member and itself.
  ++cus; /* the entry's own CU */
  return membersOk ? Outcome::Passed : Outcome::MemberFault;
}

}  // namespace

int ValidX25Pass(char *DiagStr) {
  int result = 1;
  int cus = 0;
  // Without an array the count is 0, so the loop is skipped but the budget is still tested.
  int count = X25PassArray ? X25PassCount : 0;
  if (count > PELLAM_MAX_X25PASS) count = PELLAM_MAX_X25PASS;
  for (int i = 0; i < count; ++i) {
    Outcome o = CheckEntry(i + 1, X25PassArray[i], cus, DiagStr);
    if (o == Outcome::Passed) continue;
    // A member fault is remembered here, so later entries that pass cannot turn the result back to
    // 1.
    result = 0;
    if (o == Outcome::Stop) break;
  }
  const StagingState &st = Staging();
  // For example, 100 sessions, 20 dial-backup CUs and 20 counted here give 240, which passes; one
  // more gives 241 and faults.
  long budget = 2L * st.maxglobalidx + st.dbucucount + cus;
  if (budget > kMaxCusPerUnit) {
    DiagFormat(DiagStr, "%s", "Maximum number of CUs per unit exceeded.");
    return 0;
  }
  return result;
}
