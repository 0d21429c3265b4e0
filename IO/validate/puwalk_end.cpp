/*
 * This file contains the end checks of the validation (see walk.h): what
 * the port walk of a unit entry must have found, in their order. Each
 * failure ends the validation. After a port fault (othererror 1) the
 * checks that need a whole walk are skipped; the AutoLLC check still
 * runs.
 */
#include "validate/errmsgs.h"
#include "validate/release.h"
#include "validate/walk.h"

namespace {

/* 1. IP redirection without RIP needs one gateway of each kind. */
bool RedirectGateways(ValidationRun &run) {
  if (!(R6_or_later && run.unit->ipRedirect && !run.gates.velt)) return false;
  if (run.errstate == 0 && run.othererror == 1) return false;
  if (run.dfgcount != 1) {
    run.Fault("IP Redirection w/o RIP: A primary default gateway is required.");
    return true;
  }
  if (run.df2count != 1) {
    run.Fault(
        "IP Redirection w/o RIP: A secondary default gateway is required.");
    return true;
  }
  return false;
}

/* 2. A protocol fault stands. */
bool BadProtocol(ValidationRun &run) {
  return run.badprotocol;
}

/* 3. The WAN ports a TESK unit needs, by release and step level. */
bool TeskWanPorts(ValidationRun &run) {
  const ProductGates &g = run.gates;
  if (!g.tesk || run.foundlink || run.othererror) return false;
  bool step5 = run.steplevel == 5;
  uint8_t code = 0;
  if (g.r4 || (g.r5 && !step5))
    code = 9;
  else if (!run.foundx25 && ((g.r5 && step5) || (g.r6 && !step5)))
    code = 47;
  else if (!run.foundx25 && g.r6 && step5 && !run.founddbu)
    code = 58;
  if (!code) return false;
  run.Fault("%s", ErrMsgText(code));
  return true;
}

/* 4. AutoLLC needs a LAN port. */
bool AutoLlcLan(ValidationRun &run) {
  if (!run.unit->enaAutoLLC || run.foundlan) return false;
  run.Fault("AutoLLC is not supported for LAN-less units.");
  return true;
}

/* 5. A unit needs an access port. */
bool AccessPorts(ValidationRun &run) {
  if (run.foundaccess || run.othererror) return false;
  run.Fault("No Access ports defined.");
  return true;
}

bool (*const kEndChecks[])(ValidationRun &) = {
    RedirectGateways, BadProtocol, TeskWanPorts, AutoLlcLan, AccessPorts};

}  // namespace

Flow EndChecks(ValidationRun &run) {
  for (auto check : kEndChecks)
    if (check(run)) {
      run.errstate = 0;
      return Flow::kEnd;
    }
  return Flow::kGoOn;
}
