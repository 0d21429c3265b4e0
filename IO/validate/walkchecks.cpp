/*
 * This file contains the checks that several stages of the validation
 * share (see walk.h): keyword tests in the head form, the checks of an
 * IP address with its mask, and the search of a staged port by number.
 */
#include <stdio.h>

#include "QVUTILL.h"
#include "validate/errmsgs.h"
#include "validate/predicates.h"
#include "validate/validparm.h"
#include "validate/walk.h"

bool KeyFault(ValidationRun &run, const char *key, const char *head,
              char *value) {
  uint8_t code = validparm(key, value);
  if (!code) return false;
  run.Fault("%s: %s", head, ErrMsgText(code));
  return true;
}

bool KeyNumFault(ValidationRun &run, const char *key, const char *head,
                 long value) {
  char text[24];
  snprintf(text, sizeof text, "%ld", value);
  return KeyFault(run, key, head, text);
}

bool IpWithMaskFault(ValidationRun &run, const char *label, const char *ip,
                     const char *mask, bool zeroIsEmpty) {
  auto given = [zeroIsEmpty](const char *t) {
    return zeroIsEmpty ? IsSet(t) : t[0] != '\0';
  };
  const char *fault = nullptr;
  bool onMask = false;
  if (given(ip) && !VALIDIPADDR(ip)) {
    fault = ErrMsgText(51);
  } else if (given(mask) && !VALIDIPADDR(mask)) {
    fault = ErrMsgText(51);
    onMask = true;
  } else if (strcmp(mask, "255.255.255.255") == 0) {
    fault = ErrMsgText(52);
    onMask = true;
  } else if (given(ip) && !mask[0]) {
    fault = ErrMsgText(53);
  } else if (isBroadcastAddr(ip, mask)) {
    fault = ErrMsgText(54);
  }
  if (!fault) return false;
  run.Fault(onMask ? "%s mask: %s" : "%s: %s", label, fault);
  return true;
}

TPortField *FindStagedPort(ValidationRun &run, uint8_t portid) {
  for (TPortField &p : run.unit->ports)
    if (p.PortID == portid) return &p;
  return nullptr;
}
