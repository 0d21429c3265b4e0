/*
 * This file contains the second stage of the validation (see walk.h):
 * the NetView PU destinations and lines, the code version, the limits of
 * image.ini, the unit name, the twenty override tables and the unit-wide
 * settings of the staged unit entry, in their order.
 *
 * Divisions: the NetView PUs; the unit-wide settings (serial port, SLIP,
 * bridging, management path, internal rings, IPX, AutoLLC, IP redirection,
 * T7); CheckUnitWide. The host destination snapshot they read is taken at
 * the validation's entry (validate/lookups.h).
 */
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "MORVELL.h"
#include "QVUTILL.h"
#include "names/names.h"
#include "stage/fieldcopy.h"
#include "ovr/ovrtables.h"
#include "validate/errmsgs.h"
#include "validate/lookups.h"
#include "validate/predicates.h"
#include "validate/release.h"
#include "validate/tables.h"
#include "validate/validparm.h"
#include "validate/walk.h"

namespace {

constexpr int16_t kProductType26 = 26;

/* ---- NetView PUs ------------------------------------------------------- */

/* A 16-bit member of the byte-packed unit record, read by its offset: a
 * member pointer would load it misaligned. */
struct Word16 {
  size_t offset;
  uint16_t Of(const tunit &u) const {
    uint16_t v;
    memcpy(&v, reinterpret_cast<const char *>(&u) + offset, sizeof v);
    return v;
  }
};
#define WORD16(member)      \
  Word16 {                  \
    offsetof(tunit, member) \
  }

/* What differs between the two NetView PUs. */
struct NetViewPu {
  int k; /* 1 primary, 2 alternate */
  const char *name;
  Word16 ena;
  char (tunit::*dest)[14];
  char (tunit::*mac)[16];
  uint8_t tunit::*sap;
  char (tunit::*xid)[9];
  char (tunit::*map)[5];
  char (tunit::*dlci)[5];
  char (tunit::*prd)[5];
  char (tunit::*dbuport)[5];
  char (tunit::*dbudest)[14];
  const char *macKey, *xidKey, *sapKey;
};
const NetViewPu kNetView[2] = {
    {1, "Primary", WORD16(enanv1), &tunit::nvdestname1, &tunit::nvd,
     &tunit::rsa, &tunit::nvx, &tunit::nvmap1, &tunit::nvdlci1, &tunit::nvprd1,
     &tunit::nvdbuport1, &tunit::nvdbudestname1, "NVD", "NVX", "RSA"},
    {2, "Alternate", WORD16(enanv2), &tunit::nvdestname2, &tunit::nd2,
     &tunit::rs2, &tunit::nx2, &tunit::nvmap2, &tunit::nvdlci2, &tunit::nvprd2,
     &tunit::nvdbuport2, &tunit::nvdbudestname2, "ND2", "NX2", "RS2"},
};

/* Steps 2 to 4: the NetView values resolved from the two destinations;
 * found[i] when NetView PU i + 1's destination was found. */
void ResolveNetViewDests(ValidationRun &run, bool found[2]) {
  TKolvField &u = *run.unit;
  for (int i = 0; i < 2; ++i) {
    const NetViewPu &nv = kNetView[i];
    CopyText(u.*nv.mac, "0");
    u.*nv.sap = 0;
    found[i] = false;
    if ((u.*nv.dest)[0]) {
      ValidationUnitMACAddr(u.*nv.dest, u.*nv.mac);
      if (strcmp(u.*nv.mac, "0") != 0) {
        u.*nv.sap = 4;
        found[i] = true;
      }
    }
  }
  for (const THostDestRec &d : run.HostDests) {
    char name[sizeof d.DestinationName];
    CopyText(name, FieldText(d.DestinationName, sizeof d.DestinationName));
    for (int i = 0; i < 2; ++i) {
      const NetViewPu &nv = kNetView[i];
      if (!Is(name, u.*nv.dest)) continue;
      found[i] = true;
      CopyText(u.*nv.mac, FieldText(d.MACAddress, sizeof d.MACAddress));
      u.*nv.sap = d.SAP;
    }
  }
}

/* Step 5: a TESK unit's enabled NetView PU needs its destination; the
 * fault is withdrawn on release-1 products other than type 26 and when
 * the PU is mapped to an HSDLC line. */
Flow NetViewDestFound(ValidationRun &run, const bool found[2]) {
  TKolvField &u = *run.unit;
  for (int i = 0; i < 2; ++i) {
    const NetViewPu &nv = kNetView[i];
    if (found[i] || nv.ena.Of(u) != 1 || !QVISTESK(u.ProductType)) continue;
    ResultMark before(run);
    run.Fault("%s for the %s NetView PU", ErrMsgText(kMsgDestNotExist),
              nv.name);
    if ((run.gates.r1 && u.producttype != kProductType26) || run.nvOnHsdlc[i])
      before.Restore(run);
    else
      return Flow::kEnd;
  }
  return Flow::kGoOn;
}

/* Steps 6 and 7: the NetView PU lines of products above release 1. */
bool NetViewLineFault(ValidationRun &run, const NetViewPu &nv) {
  TKolvField &u = *run.unit;
  if (!nv.ena.Of(u)) return false;
  if (run.gates.tesk) {
    if (!validDLCI(u.*nv.dlci)) {
      run.Fault("%s NetView PU DLCI must be 16 to 1023.", nv.name);
      return true;
    }
    if (!validDLCI(u.*nv.prd)) {
      run.Fault("%s Parallel NetView PU DLCI must be 16 to 1023.", nv.name);
      return true;
    }
    if ((u.*nv.prd)[0] && !(u.*nv.dlci)[0]) {
      run.Fault("%s NetView PU: %s", nv.name, ErrMsgText(62));
      return true;
    }
  }
  if (run.nvOnHsdlc[nv.k - 1] && !Begins(u.*nv.dest, "none")) {
    run.Fault(
        "The %s NetView PU is mapped to an HSDLC line, hence Destination "
        "needs to be None.",
        nv.name);
    return true;
  }
  return false;
}

/* Steps 16 and 24: the dial backup of a NetView PU. */
bool NetViewDialBackupFault(ValidationRun &run, const NetViewPu &nv) {
  TKolvField &u = *run.unit;
  if (!validDialBackupPort(u.*nv.dbuport)) {
    run.Fault("Port <%s> is not a Dial Backup port (NetView PU #%d).",
              u.*nv.dbuport, nv.k);
    return true;
  }
  if (R5_or_later && !Begins(u.*nv.dbuport, "None") && NoName(u.*nv.dbudest)) {
    run.Fault("Dial Backup %s (NetView PU #%d).", ErrMsgText(kMsgDestNotExist),
              nv.k);
    return true;
  }
  return false;
}

/* Steps 14 to 16: the primary NetView PU's values. */
bool PrimaryNetViewFault(ValidationRun &run) {
  TKolvField &u = *run.unit;
  const NetViewPu &nv = kNetView[0];
  if ((u.producttype == kProductType26 || !run.gates.r1) &&
      KeyFault(run, "MAP", "Primary NetView PU Map", u.nvmap1))
    return true;
  return KeyFault(run, nv.macKey, "Primary NetView PU", u.nvd) ||
         KeyFault(run, nv.xidKey, "Primary NetView PU XID", u.nvx) ||
         KeyNumFault(run, nv.sapKey, "Primary NetView PU", u.rsa) ||
         NetViewDialBackupFault(run, nv);
}

/* Steps 21 to 24: the alternate NetView PU's values. An empty ND2 that
 * fails leaves its message and is withdrawn. */
bool AlternateNetViewFault(ValidationRun &run) {
  TKolvField &u = *run.unit;
  const NetViewPu &nv = kNetView[1];
  if ((u.producttype == kProductType26 || !run.gates.r1) &&
      KeyFault(run, "MAP", "Alternate NetView PU", u.nvmap2))
    return true;
  ResultMark before(run);
  if (KeyFault(run, nv.macKey, "Alternate NetView PU", u.nd2)) {
    if (u.nd2[0]) return true;
    before.Restore(run);
  }
  return KeyFault(run, nv.xidKey, "Alternate NetView PU XID", u.nx2) ||
         KeyNumFault(run, nv.sapKey, "Alternate NetView PU", u.rs2) ||
         NetViewDialBackupFault(run, nv);
}

/* ---- Unit-wide settings ------------------------------------------------ */

/* Steps 17 to 19: SNMP. */
bool SnmpFault(ValidationRun &run) {
  const TKolvField &u = *run.unit;
  if (!u.enasnmp) return false;
  const char *msg = nullptr;
  if (u.cip[0] && !VALIDIPADDR(u.cip)) {
    run.Fault("SNMP: %s", ErrMsgText(kMsgIpForm));
    return true;
  }
  if (u.ctp && !u.cip[0])
    msg =
        "SNMP: If Traps are enabled, Community IP Address is not allowed to "
        "be blank.";
  else if (u.ctp && !u.cna[0])
    msg =
        "SNMP: If Traps are enabled, Community Name is not allowed to be "
        "blank.";
  else if (u.cna[0] && !u.cip[0])
    msg =
        "SNMP: Community Address is not allowed to be blank once the "
        "Community Name is entered.";
  else if (u.cip[0] && !u.cna[0])
    msg =
        "SNMP: Community Name is not allowed to be blank once the Community "
        "IP Address is entered. ";
  else if (strchr(u.cna, ' '))
    msg = "SNMP: Community name may not have embedded blanks. ";
  if (!msg) return false;
  run.Fault("%s", msg);
  return true;
}

/* An IP address field that must be valid when it is not empty. */
bool IpFault(ValidationRun &run, const char *head, const char *ip) {
  if (!ip[0] || VALIDIPADDR(ip)) return false;
  run.Fault("%s: %s", head, ErrMsgText(kMsgIpForm));
  return true;
}

/* The serial port, T7, SLIP and BOOTP settings. */
bool SerialSlipFault(ValidationRun &run) {
  const TKolvField &u = *run.unit;
  if (u.spl > 55) {
    run.Fault("Invalid Serial Port Logoff Timer");
    return true;
  }
  if (IpFault(run, "T7", u.tip)) return true;
  if (u.sit > 5000) {
    run.Fault("Invalid SLIP Idle Timer");
    return true;
  }
  if (IpWithMaskFault(run, "SLIP", u.sip, u.snk, false) ||
      IpFault(run, "SLIP Default Gateway", u.sdg))
    return true;
  if (u.sle && Begins(u.ssb, "1.5")) {
    run.Fault("SLIP cannot support 1.5 stop bits\n");
    return true;
  }
  if (u.sle && (!u.sip[0] || !u.snk[0])) {
    run.Fault("SLIP requires an IP Address and Network Mask\n");
    return true;
  }
  return IpFault(run, "BOOTP Primary Helper", u.pha) ||
         IpFault(run, "BOOTP Secondary Helper", u.sha);
}

/* One protocol family's bridging target. */
struct BridgeTarget {
  const char *family;
  Word16 filter;
  bool filterSetTests; /* tested when the filter is set (else when 0) */
  Word16 global;
  Word16 dlci;
  char (tunit::*port)[5];
  const char *dlciRange; /* the DLCI message's range text */
};
const BridgeTarget kBridgeTargets[] = {
    {"IPX", WORD16(fix), false, WORD16(ixtgbl), WORD16(ixtd), &tunit::ixtp,
     "16 to 1023"},
    {"IP", WORD16(fip), false, WORD16(iptgbl), WORD16(iptd), &tunit::iptp,
     "16 - 1023"},
    {"NetBios", WORD16(fnb), false, WORD16(nbtgbl), WORD16(nbtd), &tunit::nbtp,
     "16 - 1023"},
    {"SNA/LLC2", WORD16(fsn), false, WORD16(sntgbl), WORD16(sntd), &tunit::sntp,
     "16 - 1023"},
    {"Other", WORD16(fwo), true, WORD16(ottgbl), WORD16(ottd), &tunit::ottp,
     "16 - 1023"},
};

/* Steps 25 to 28: bandwidth and bridging of TESK4 products. */
bool BridgingFault(ValidationRun &run) {
  TKolvField &u = *run.unit;
  const ProductGates &g = run.gates;
  if (!g.tesk4) return false;
  if (!(g.r1 || g.r2) && u.hbw + u.mbw + u.lbw > 100) {
    run.Fault("Configured Bandwidth exceeds 100%%");
    return true;
  }
  if ((g.r3 || u.enb) && ((run.ProdRelease < 5 && u.eip && u.fip == 0) ||
                          (run.ProdRelease >= 5 && u.eip && u.eib))) {
    run.Fault("Both IP Routing and IP Bridging are Enabled");
    return true;
  }
  if (!u.enb) return false;
  if (!(g.r1 || g.r2)) {
    const char *msg = nullptr;
    if (u.bat < 10 || u.bat > 60000)
      msg = "Bridge Aging Timer must be 10 thru 60000.";
    else if (u.bdl < 1 || u.bdl > 4)
      msg = "Bridging Delay must be 1 thru 4.";
    else if (u.hlt < 1 || u.hlt > 10)
      msg = "Bridging Hello Timer must be 1 thru 10.";
    else if (u.mag < 6 || u.mag > 40)
      msg = "Bridging Maximum Age must be 6 thru 40.";
    if (msg) {
      run.Fault("%s", msg);
      return true;
    }
  }
  for (const BridgeTarget &t : kBridgeTargets) {
    bool filterSet = t.filter.Of(u) != 0;
    if (!(filterSet == t.filterSetTests || R5_or_later) || t.global.Of(u) != 0)
      continue;
    if (!ivalidDLCI(t.dlci.Of(u))) {
      run.Fault("Bridging %s Target DLCI: %d; Valid DLCI is %s.", t.family,
                t.dlci.Of(u), t.dlciRange);
      return true;
    }
    const TPortField *port = FindStagedPort(run, port_str_to_num(u.*t.port, 0));
    if (!port) {
      run.Fault("Bridging %s Target Port: %s; Port not configured.", t.family,
                u.*t.port);
      return true;
    }
    if (!Begins(port->protocol, "XFR"))
      run.Fault(
          "Bridging %s Target Port: %s; Invalid Map Port Protocol: %s, only "
          "Frame Relay allowed.",
          t.family, u.*t.port, port->protocol);
  }
  return false;
}

/* Steps 29 and 30: managing over IP needs an unfiltered IP path. */
bool ManagementPathFault(ValidationRun &run) {
  const TKolvField &u = *run.unit;
  if (!(run.gates.tesk && R5_or_later && u.fip)) return false;
  bool viaIp = Begins(u.mgrconnection, "IP");
  bool viaIip = Begins(u.mgrconnection, "IIP");
  if (!viaIp && !viaIip) return false;
  bool found = false;
  for (uint16_t i = 0; i < countIpBridgingControl && pIpBridgingControl; ++i) {
    const TIpBridgingControl &e = pIpBridgingControl[i];
    if (e.Filter != 0) continue;
    char port[sizeof e.Port];
    CopyText(port, FieldText(e.Port, sizeof e.Port));
    if (viaIp ? Is(port, u.mgrconnection + 2) : validFrameRelayPort(port) != 0)
      found = true;
  }
  if (found) return false;
  run.Fault("It is not permissible to filter out all IP when managing via %s.",
            viaIp ? "IP" : "IIP");
  return true;
}

/* Step 33: the enabled internal rings 2 to 9. A ring on a port that is
 * not frame relay is a fault that lets the ring walk go on. */
bool InternalRingsFault(ValidationRun &run) {
  TKolvField &u = *run.unit;
  for (int n = 2; n <= 9; ++n) {
    Imac &ring = u.imac[n];
    if (!ring.enair) continue;
    char head[8];
    snprintf(head, sizeof head, "IM%d", n);
    if (KeyFault(run, "IMA", head, ring.ima)) return true;
    snprintf(head, sizeof head, "IR%d", n);
    if (KeyNumFault(run, "IRN", head, ring.irn)) return true;
    run.ringNumberList.Add(uint16_t{ring.irn});
    if (!ring.irport[0]) {
      run.Fault("Internal Ring %d: Port not defined.", n);
      return true;
    }
    bool allPorts = Begins(ring.irport, "ALL");
    if (!allPorts) {
      const TPortField *port =
          FindStagedPort(run, port_str_to_num(ring.irport, 0));
      if (!port) {
        run.Fault("Internal Ring %d: Unconfigured port specified.", n);
        return true;
      }
      if (!Begins(port->protocol, "XFR"))
        run.Fault(
            "Internal Ring %d: Invalid Port Protocol - only Frame Relay "
            "allowed.",
            n);
    }
    if (ring.irdlci[0] && !allPorts && !validDLCI(ring.irdlci)) {
      run.Fault("Internal Ring %d: Valid DLCI is 16 to 1023.", n);
      return true;
    }
  }
  return run.errstate == 0;
}

/* Steps 31 to 34: internal MACs and rings of TESK products. */
bool InternalMacsFault(ValidationRun &run) {
  TKolvField &u = *run.unit;
  if (!run.gates.tesk) return false;
  if (u.bima[0] && !BURNEDINMACADDR(0, u.bima) && !LOCALMACADDR(0, u.bima)) {
    run.Fault("Illegal Burned In IMA: %s", ErrMsgText(60));
    return true;
  }
  if (KeyFault(run, "IMA", "IMA", u.ima) || InternalRingsFault(run) ||
      KeyNumFault(run, "IRN", "IRN", u.irn))
    return true;
  /* A copy: the list takes a reference, the record's member is packed. */
  run.ringNumberList.Add(uint16_t{u.irn});
  return KeyNumFault(run, "IBN", "IBN", u.ibn);
}

/* Steps 35 and 36: IPX routing and the internal IP address of TESK4
 * products. */
bool IpxInternalIpFault(ValidationRun &run) {
  const TKolvField &u = *run.unit;
  if (!run.gates.tesk4) return false;
  if (u.eix) {
    const char *msg = nullptr;
    if (!u.ign[0])
      msg = "Undefined or invalid IPX Global Node ID";
    else if (strnlen(u.ign, sizeof u.ign) > 8)
      msg = "Invalid or undefined IPX Global Node ID";
    else if (!ISHEXSTRING(u.ign))
      msg = "Invalid IPX Global Node ID";
    else if (u.enb && u.exb)
      msg = "Cannot have both IPX bridging and IPX routing";
    if (msg) {
      run.Fault("%s", msg);
      return true;
    }
  }
  if (IpWithMaskFault(run, "Internal IP Address", u.iip, u.inm, false))
    return true;
  if (u.iip[0] || u.inm[0]) {
    for (const TPortField &p : u.ports) {
      if (Begins(p.protocol, "ENC") || Begins(p.protocol, "TKR")) {
        run.Fault(
            "You should not have both a LAN and an internal IP address or mask "
            "defined.");
        return true;
      }
    }
  }
  return false;
}

/* A DLCI text given (not empty, not exactly "0") but out of range. */
bool BadGivenDlci(const char *dlci) {
  return dlci[0] && strcmp(dlci, "0") != 0 && !validDLCI(dlci);
}

/* Steps 37 to 40: AutoLLC of TESK4 products. */
bool AutoLlcFault(ValidationRun &run) {
  const TKolvField &u = *run.unit;
  const ProductGates &g = run.gates;
  if (!g.tesk4 || !u.enaAutoLLC) return false;
  if (g.r4 || (g.r5 && run.steplevel != 5)) {
    run.Fault("AutoLLC is not supported.");
    return true;
  }
  if (Is(u.dhd, "None")) {
    run.Fault(
        "AutoLLC: Primary Destination must be defined if AutoLLC is enabled.");
    return true;
  }
  if (!VALIDMACADDR(0, u.dhdmac)) {
    run.Fault("AutoLLC: Primary Destination: %s", ErrMsgText(5));
    return true;
  }
  if (!validFrameRelayPort(u.dht)) {
    run.Fault("AutoLLC: Port %s is not a frame relay port", u.dht);
    return true;
  }
  if (BadGivenDlci(u.dhe)) {
    run.Fault("AutoLLC: Primary DLCI: Illegal DLCI %s (must be 16-1023)",
              u.dhe);
    return true;
  }
  if (BadGivenDlci(u.dhp)) {
    run.Fault("AutoLLC: Parallel DLCI: Illegal DLCI %s (must be 16-1023)",
              u.dhp);
    return true;
  }
  if (IsSet(u.dha)) {
    if (!validDLCI(u.dha)) {
      run.Fault(
          "AutoLLC: Alternate destination: Illegal DLCI %s (must be 16-1023)",
          u.dha);
      return true;
    }
    if (Is(u.dam, "None")) {
      run.Fault(
          "AutoLLC: Alternate destination required if Alternate DLCI is "
          "configured");
      return true;
    }
    if (!VALIDMACADDR(0, u.dammac)) {
      run.Fault("AutoLLC: Alternate destination: %s", ErrMsgText(5));
      return true;
    }
  }
  if (Is(u.dff, "BNN") && !IsSet(u.dhe)) {
    run.Fault("AutoLLC: Primary DLCI must be defined if frame format is BNN.");
    return true;
  }
  return false;
}

/* Step 41: IP redirection. */
bool IpRedirectFault(ValidationRun &run) {
  const TKolvField &u = *run.unit;
  if (!(R6_or_later && u.ipRedirect && !run.gates.velt)) return false;
  const char *msg = nullptr;
  if (u.irm > 9999)
    msg = "IP Redirection: Response timer must be 0..9999 milliseconds";
  else if (u.irr < 1 || u.irr > 99)
    msg =
        "IP Redirection: Number of attempts must be 1..99 when IP "
        "Redirection is enabled.";
  else if (u.irt < 1 || u.irt > 3600)
    msg = "IP Redirection: PING interval must be 1..3600 seconds";
  if (!msg) return false;
  run.Fault("%s", msg);
  return true;
}

/* Step 42: the T7 values. */
bool T7Fault(ValidationRun &run) {
  const TKolvField &u = *run.unit;
  return KeyNumFault(run, "TID", "TID", static_cast<long>(u.tid)) ||
         KeyNumFault(run, "T7G", "T7G", u.t7g) ||
         KeyNumFault(run, "TFC", "TFC", u.tfc) ||
         KeyNumFault(run, "TPN", "TPN", static_cast<long>(u.tpn));
}

/* The checks from step 12 on, in their order; true on a fault that ends
 * the validation. */
bool SettingsFault(ValidationRun &run) {
  TKolvField &u = *run.unit;
  std::string pid = u.KOLVName;
  if (KeyFault(run, "PID", "PID", pid.data())) return true;
  if (!ValidateOverrideTables(run.DiagStr)) {
    run.errstate = 0;
    run.othererror = 1;
    return true;
  }
  if (u.enanv1 && PrimaryNetViewFault(run)) return true;
  if (SnmpFault(run)) return true;
  if (KeyFault(run, "SSP", "SSP", u.ssp) ||
      KeyNumFault(run, "CRT", "CRT", u.crt))
    return true;
  if (u.enanv2 && AlternateNetViewFault(run)) return true;
  return SerialSlipFault(run) || BridgingFault(run) ||
         ManagementPathFault(run) || InternalMacsFault(run) ||
         IpxInternalIpFault(run) || AutoLlcFault(run) || IpRedirectFault(run) ||
         T7Fault(run);
}

}  // namespace

Flow CheckUnitWide(ValidationRun &run) {
  TKolvField &u = *run.unit;
  bool found[2];
  ResolveNetViewDests(run, found);
  if (NetViewDestFound(run, found) == Flow::kEnd) return Flow::kEnd;
  if (!run.gates.r1) {
    for (const NetViewPu &nv : kNetView)
      if (NetViewLineFault(run, nv)) return Flow::kEnd;
  }
  if (u.enanv1 == 1 && u.enanv2 == 1 && Is(u.nvdestname1, u.nvdestname2)) {
    ResultMark before(run);
    run.Fault(
        "The Primary and Alternate NetView PU Destination can not be the "
        "same.");
    if (!(Is(u.nvdestname1, "none") && Is(u.nvdestname2, "none")))
      return Flow::kEnd;
    before.Restore(run);
  }
  if (Begins(u.CodeVersion, "None")) {
    run.Fault("Invalid Code Version");
    return Flow::kEnd;
  }
  if (strcasecmp(u.unitpath.c_str(), run.unitname) != 0)
    return Flow::kSkipEntry;
  run.image = ReadImageProtocols(u.producttype, u.CodeVersion);
  run.ebg_on = u.ebg;
  return SettingsFault(run) ? Flow::kEnd : Flow::kGoOn;
}
