/*
 * This file contains the PU walk of the validation (see walk.h): the
 * tests of each staged PU of a port in staging order, with the unit's PU
 * and device limits and the resolution of each PU's destination, and the
 * two port checks after the walk.
 *
 * A failing PU test writes its message, sets errstate to 0 and ends the
 * PU walk of this port: a PU fault leaves othererror, a PU keyword fault
 * sets it. The port walk goes on in both cases, and a later fault
 * replaces the message.
 */
#include <ctype.h>
#include <stdio.h>

#include "names/names.h"
#include "stage/fieldcopy.h"
#include "validate/errmsgs.h"
#include "validate/lookups.h"
#include "validate/predicates.h"
#include "validate/release.h"
#include "validate/validparm.h"
#include "validate/walk.h"

namespace {

constexpr int16_t kProductType26 = 26;

/* The PU under test with what its tests share. */
struct PuCtx {
  ValidationRun &run;
  TPortField &port;
  TCUField &cu;
  size_t index;      /* of cu among the port's PUs */
  char label[40];    /* "<port label> CU <CUID>" */
  bool founddpu;     /* the destination was resolved */
  bool &xidmismatch; /* of the last PU tested */
  int &t4count, &t124count;
};

bool P(const PuCtx &c, const char *word) {
  return Begins(c.port.protocol, word);
}
bool IsAccess(const PuCtx &c) {
  static const char *const kWords[] = {"TSD", "HSD", "TAS", "HAS",
                                       "TBS", "HBS", "PRJ", "SRJ"};
  for (const char *w : kWords)
    if (P(c, w)) return true;
  return false;
}

/* A PU fault: othererror stays. */
template <typename... Args>
bool PuFault(PuCtx &c, const char *fmt, Args... args) {
  c.run.FaultKeep(fmt, args...);
  return true;
}
/* The one-argument form, for fixed texts. */
bool PuFault(PuCtx &c, const char *text) {
  c.run.FaultKeep("%s", text);
  return true;
}

/* K(KEY, text) of a PU: "KEY: PU label: text", othererror set. */
bool K(PuCtx &c, const char *key, char *value) {
  uint8_t code = validparm(key, value);
  if (!code) return false;
  c.run.Fault("%s: %s: %s", key, c.label, ErrMsgText(code));
  return true;
}

/* The decimal text of a number. */
struct Decimal {
  char text[24];
  explicit Decimal(long v) { snprintf(text, sizeof text, "%ld", v); }
};

/* 1 and 2. The destination: a unit address name's MAC, then the host
 * destinations of that name (the last wins). */
void ResolveDestination(PuCtx &c) {
  TCUField &cu = c.cu;
  CopyText(cu.dlci, "0");
  cu.rsa = 0;
  c.founddpu = false;
  c.xidmismatch = false;
  if (!IsSet(cu.destname)) return;
  ValidationUnitMACAddr(cu.destname, cu.dlci);
  if (strcmp(cu.dlci, "0") != 0) {
    cu.rsa = 4;
    c.founddpu = true;
  }
  for (const THostDestRec &d : c.run.HostDests) {
    char name[sizeof d.DestinationName];
    CopyText(name, FieldText(d.DestinationName, sizeof d.DestinationName));
    if (!Is(name, cu.destname)) continue;
    c.founddpu = true;
    CopyText(cu.dlci, FieldText(d.MACAddress, sizeof d.MACAddress));
    cu.rsa = d.SAP;
  }
}

/* 3. The PUs limit. */
bool PuLimit(PuCtx &c) {
  if (++c.run.maxpu <= c.run.image.maxpuf) return false;
  return PuFault(c, "Maximum of %d PUs per unit", c.run.image.maxpuf);
}

/* 4. A PU without a resolved destination. */
bool Unresolved(PuCtx &c) {
  const TCUField &cu = c.cu;
  const char *name = c.port.portname;
  const char *notExist = ErrMsgText(kMsgDestNotExist);
  if (c.founddpu) return false;
  if (P(c, "TSD") || P(c, "TAS") || P(c, "HSD") || P(c, "HAS")) {
    if (Begins(cu.contype, "O"))
      return PuFault(c, "%s on Port %s CU %X", notExist, name, cu.CUID);
    if (!cu.puxid[0])
      return PuFault(c, "Destination or XID required on Port %s CU %X", name,
                     cu.CUID);
    return false;
  }
  bool originate = Begins(cu.contype, "O");
  if (P(c, "PRJ") || P(c, "SRJ")) {
    if (originate) return PuFault(c, "%s on Port %s", notExist, name);
    return false;
  }
  if (P(c, "HBS") || (P(c, "TBS") && Begins(c.port.tht, "SNA") && originate))
    return PuFault(c, "%s on Port %s CU %X", notExist, name, cu.CUID);
  return false;
}

/* 5. The XID of a NetView PU on its HSDLC port. */
bool NetViewXid(PuCtx &c) {
  ValidationRun &run = c.run;
  const TKolvField &u = *run.unit;
  if (!(run.gates.velt || run.gates.tesk4) || run.foundxid || !P(c, "HSD"))
    return false;
  bool primary = Is(c.port.portname, u.nvmap1);
  if (!primary && !Is(c.port.portname, u.nvmap2)) return false;
  if (Is(c.cu.puxid, primary ? u.nvx : u.nx2)) {
    run.foundxid = true;
    c.xidmismatch = false;
  } else {
    c.xidmismatch = true;
  }
  return false;
}

/* 6a. The DLCIs of access-port PUs on TESK units. */
bool AccessDlcis(PuCtx &c) {
  const TCUField &cu = c.cu;
  const char *name = c.port.portname;
  if (!c.run.gates.tesk) return false;
  if (IsSet(cu.prd) && !validDLCI(cu.prd))
    return PuFault(
        c, "PU DLCI: Port %s CU %X; Valid Parallel Route DLCI is 16 to 1023.",
        name, cu.CUID);
  if (IsSet(cu.prd) && !cu.dlcir2[0])
    return PuFault(c, "PU DLCI: Port %s CU %X: %s", name, cu.CUID,
                   ErrMsgText(62));
  if (IsSet(cu.asd) && !validDLCI(cu.asd))
    return PuFault(
        c, "PU DLCI: Port %X CU %X; Valid Alternate Route DLCI is 16 to 1023.",
        c.port.PortID, cu.CUID);
  if (IsSet(cu.dlcir2) && !validDLCI(cu.dlcir2))
    return PuFault(c, "PU DLCI: %s on Port %s CU %X; Valid DLCI is 16 to 1023.",
                   cu.dlcir2, name, cu.CUID);
  return false;
}

/* 6. Access-port PUs. */
bool AccessPu(PuCtx &c) {
  TCUField &cu = c.cu;
  const char *name = c.port.portname;
  if (!IsAccess(c)) return false;
  if (AccessDlcis(c)) return true;
  if (!c.run.gates.r1 && validparm("MAP", cu.mapport) != 0)
    return PuFault(c, "PUMAP: %s; %s Port %s CU %X", cu.mapport,
                   "Invalid Mapped Port, only Frame Relay port allowed.", name,
                   cu.CUID);
  int32_t ssap = Htoi32(cu.ssapstr);
  bool rje = Is(c.port.protocol, "PRJE") || Is(c.port.protocol, "SRJE");
  if (!rje && ssap == 0 && !Begins(cu.destname, "NONE"))
    return PuFault(c, "SAP MISSING: Port %s CU %X", name, cu.CUID);
  Decimal ssa(ssap & 0xFF);
  if (uint8_t code = validparm("SSA", ssa.text))
    return PuFault(c, "SAP: %s; %s  Port %s CU %X", cu.ssapstr,
                   ErrMsgText(code), name, cu.CUID);
  Decimal rsa(cu.rsa);
  if (uint8_t code = validparm("RSA", rsa.text))
    return PuFault(c, "RSA: %X; %s  Port %s CU %X", cu.rsa, ErrMsgText(code),
                   name, cu.CUID);
  if (validX25Port(cu.mapport)) {
    if (!ValidationDestHasAddr(cu.destname, kNetNone))
      return PuFault(c, "Port %s CU %X: %s", name, cu.CUID,
                     ErrMsgText(kMsgNoAddressForDest));
  } else if (uint8_t code = validparm("RMA", cu.dlci)) {
    return PuFault(c, "MAC/Destination name: %s  %s Port %s CU %X", cu.dlci,
                   ErrMsgText(code), name, cu.CUID);
  }
  return false;
}

/* 7. The device poll address of bisync PUs of product type 26. */
bool BisyncAddress(PuCtx &c) {
  const TCUField &cu = c.cu;
  if (!(P(c, "TBS") || P(c, "HBS")) ||
      c.run.unit->producttype != kProductType26)
    return false;
  Decimal ada(cu.ada);
  if (uint8_t code = validparm("ADA", ada.text))
    return PuFault(c, "ADA: %X, %s; Port %s CU %X", cu.ada, ErrMsgText(code),
                   c.port.portname, cu.CUID);
  return false;
}

/* 8. SDLC PUs. */
bool SdlcPu(PuCtx &c) {
  TCUField &cu = c.cu;
  const char *name = c.port.portname;
  if (!P(c, "TSD") && !P(c, "HSD")) return false;
  if (K(c, "CUT", cu.cut)) return true;
  ++c.t124count;
  if (Is(cu.cut, "T4")) ++c.t4count;
  if (c.t4count > 0 && c.t124count > 1)
    return PuFault(c, "Port %s: A line with one T4 PU can have no other PUs.",
                   name);
  if (K(c, "GPA", cu.gpa)) return true;
  /* Only an address that is set and not "None" names a ring. */
  if (!IsSet(cu.ica) || Is(cu.ica, "None")) return false;
  const char *ica = cu.ica;
  if (strlen(ica) != 3 || !Begins(ica, "IM") || ica[2] < '2' || ica[2] > '9')
    return PuFault(c, "Port %s: CU %X: Valid values for ICA are IM2-IM9", name,
                   cu.CUID);
  int ring = ica[2] - '0';
  if (!c.run.unit->imac[ring].enair)
    return PuFault(c, "Port %s: CU %X: Internal ring %d is not enabled", name,
                   cu.CUID, ring);
  return false;
}

/* 9. NAU name and XID of every PU. */
bool NauAndXid(PuCtx &c) {
  TCUField &cu = c.cu;
  if (K(c, "CUN", cu.CUNAUName)) return true;
  if (c.run.dupnau.LocateByName(cu.CUNAUName))
    return PuFault(c, "NAU: Port %s CU %X, %s.", c.port.portname, cu.CUID,
                   ErrMsgText(kMsgDuplicateNau));
  if (cu.CUNAUName[0]) c.run.dupnau.AddNau(cu.CUNAUName);
  bool bisyncOrRje = P(c, "TBS") || P(c, "HBS") || P(c, "PRJ") || P(c, "SRJ");
  return (bisyncOrRje || IsSet(cu.puxid)) && K(c, "XID", cu.puxid);
}

/* 10. Devices of bisync PUs. Once the unit passes its device limit the
 * message is written once and the unit's count stops; the PU's own count
 * only tells whether it has a device. */
bool Devices(PuCtx &c) {
  ValidationRun &run = c.run;
  if (!P(c, "TBS") && !P(c, "HBS")) return false;
  int devices = 0;
  for (const char(&model)[8] : c.cu.devices) {
    if (Begins(FieldQuote<8>(model).c_str(), "none")) continue;
    ++devices;
    if (run.devicesCut) continue;
    if (++run.maxdv > run.image.maxdvf) {
      run.FaultKeep(
          "Maximum of %d devices allowed per unit - currently more defined.",
          run.image.maxdvf);
      run.devicesCut = true;
    }
  }
  if (devices == 0)
    return PuFault(c,
                   "There should be at least 1 Device for TBSC and HBSC CU.");
  return false;
}

/* 11. Dial backup of a PU. */
bool PuDialBackup(PuCtx &c) {
  const TCUField &cu = c.cu;
  const char *name = c.port.portname;
  if (!validDialBackupPort(cu.dbuport))
    return PuFault(c, "Port <%s> is not a Dial Backup port (CU %X on port %s).",
                   cu.dbuport, cu.CUID, name);
  if (!R5_or_later) return false;
  bool answersByXid = IsSet(cu.puxid) && Begins(cu.contype, "A");
  if (answersByXid || Begins(cu.dbuport, "None")) return false;
  if (NoName(cu.dbudestname))
    return PuFault(c, "Dial Backup %s (CU %X on port %s).",
                   ErrMsgText(kMsgDestNotExist), cu.CUID, name);
  return false;
}

/* 12. The same XID under two connection ids. */
bool PuDuplicateXid(PuCtx &c) {
  if (!DuplicateXid(c.cu.connectid, c.cu.puxid)) return false;
  return PuFault(c, "Duplicated XID %s", c.cu.puxid);
}

/* 13. A CU address used again later on the port. */
bool DuplicateCu(PuCtx &c) {
  const std::vector<TCUField> &cus = c.port.cus;
  for (size_t j = c.index + 1; j < cus.size(); ++j)
    if (cus[j].CUID == c.cu.CUID)
      return PuFault(c, "Port %s: CU ID %2X is duplicated.", c.port.portname,
                     c.cu.CUID);
  return false;
}

/* 14. Every destination name must have an address. */
bool PuDestNames(PuCtx &c) {
  const TCUField &cu = c.cu;
  snprintf(Topic, kTopicSize, "Port %s, CU ID %2X", c.port.portname, cu.CUID);
  for (const char *name :
       {cu.destname, cu.altdestname, cu.dbudestname, cu.altdbudestname}) {
    if (!ValidDestname(name, kNetNone, Topic, c.run.DiagStr)) {
      c.run.errstate = 0;
      return true;
    }
  }
  return false;
}

/* The tests of a PU after its destination, in their order. */
bool (*const kPuTests[])(PuCtx &) = {
    PuLimit,       Unresolved,     NetViewXid,  AccessPu,
    BisyncAddress, SdlcPu,         NauAndXid,   Devices,
    PuDialBackup,  PuDuplicateXid, DuplicateCu, PuDestNames};

/* The port-side protocols that need no PU. */
const char *const kNoPuWords[] = {"XFR", "DBU", "TKR", "ENC", "XDTE", "XDCE"};

}  // namespace

bool WalkPus(ValidationRun &run, TPortField &port, const char *portlabel) {
  bool foundpu = false, xidmismatch = false;
  int t4count = 0, t124count = 0;
  for (size_t i = 0; i < port.cus.size(); ++i) {
    PuCtx c{run,   port,        port.cus[i], i,        "",
            false, xidmismatch, t4count,     t124count};
    snprintf(c.label, sizeof c.label, "%s CU %X", portlabel, c.cu.CUID);
    ResolveDestination(c);
    foundpu = true;
    bool fault = false;
    for (auto test : kPuTests)
      if ((fault = test(c))) break;
    if (fault) break;
  }

  if (xidmismatch) {
    run.Fault(Is(port.portname, run.unit->nvmap1)
                  ? "Primary NetView PU: HSDLC XID Mapping does not exist on "
                    "Port: %s."
                  : "Alternate NetView PU: HSDLC XID Mapping does not exist on "
                    "Port: %s.",
              port.portname);
    return true;
  }
  bool needsPu = true;
  for (const char *w : kNoPuWords)
    needsPu = needsPu && !Begins(port.protocol, w);
  if (!foundpu && needsPu) {
    run.Fault("%s %s.", ErrMsgText(10), port.portname);
    return true;
  }
  return false;
}
