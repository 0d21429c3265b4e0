/*
 * This file contains the port walk of the validation (see walk.h): the
 * tests of each staged port of the unit entry in staging order, tests 1
 * to 28 as one table, then the PU walk of the port.
 *
 * A failing test writes its message and ends the port walk in one of
 * three ways: a port fault (errstate 0, othererror 1), a protocol fault
 * (the same, and badprotocol, so that the end checks stop at once), or a
 * gateway-mapping fault of the IP-to-X.25 table (errstate 0 only). The
 * end checks follow in every case.
 */
#include <stdio.h>

#include "QVUTILL.h"
#include "lib/state.h"
#include "names/names.h"
#include "OVRREC.h"
#include "validate/errmsgs.h"
#include "validate/predicates.h"
#include "validate/release.h"
#include "validate/validparm.h"
#include "validate/walk.h"

namespace {

/* The port under test with what its tests share. */
struct PortCtx {
  // Refers to the caller's run, so counters, found flags and name lists that a test changes are
  // still changed for later ports and for the end checks.
  ValidationRun &run;
  TPortField &port;
  // Filled by the second test, LabelAndLan, and empty until then. The 16 bytes hold "Port " and a
  // port name of up to 10 characters; snprintf cuts a longer one.
  char label[16]; /* "LAN" or "Port <portname>" */
  unsigned speed; /* whole kbit/s of the speed text */
};

// Asks whether the protocol text begins with the word, so P(c, "XD") covers XDTE and XDCE alike.
// PIs below asks for a match through Is instead.
bool P(const PortCtx &c, const char *word) {
  return Begins(c.port.protocol, word);
}
bool PIs(const PortCtx &c, const char *word) {
  return Is(c.port.protocol, word);
}
bool IsX25(const PortCtx &c) {
  return P(c, "XDTE") || P(c, "XDCE");
}
bool IsLan(const PortCtx &c) {
  return P(c, "ENC") || P(c, "TKR");
}
bool IsAsync(const PortCtx &c) {
  return P(c, "TAS") || P(c, "HAS");
}

/* K(KEY, text): a port fault "KEY: label: text" on a code. */
bool K(PortCtx &c, const char *key, char *value) {
  // validparm gives 0 for an accepted value and otherwise the code of the message. True therefore
  // means that a fault has been written, as with the other tests here, and a chain of K and KN
  // calls joined by || stops at the first fault, which keeps its message.
  uint8_t code = validparm(key, value);
  if (!code) return false;
  c.run.Fault("%s: %s: %s", key, c.label, ErrMsgText(code));
  return true;
}
/* K(KEY, number), the number as decimal text. */
bool KN(PortCtx &c, const char *key, long value) {
  // Enough for any 64-bit long: 19 digits, a sign and the terminator make 21 bytes.
  char text[24];
  snprintf(text, sizeof text, "%ld", value);
  return K(c, key, text);
}

/* A port fault with the port's name and an ErrMsgs text. */
bool NamedFault(PortCtx &c, const char *fmt, uint8_t code) {
  // The format must take exactly two strings, the port name first and the table text second. The
  // constant true lets callers write "return NamedFault(...)" as the end of a failing test.
  c.run.Fault(fmt, c.port.portname, ErrMsgText(code));
  return true;
}

/* 1. The lines limit. */
bool LinesLimit(PortCtx &c) {
  // Counts the port before looking at its protocol, so LAN ports count as lines too. With the
  // default limit of 12, the twelfth port gives 12 <= 12 and passes, and the thirteenth fails.
  if (++c.run.maxline <= c.run.image.maxlinef) return false;
  c.run.Fault("Maximum of %d lines per unit", c.run.image.maxlinef);
  return true;
}

/* 2. The port label; the LAN port. */
bool LabelAndLan(PortCtx &c) {
  // Must run before any test that uses K, KN or c.label, because their messages quote the label
  // built here. PortID 0 is the LAN port.
  if (c.port.PortID == 0)
    snprintf(c.label, sizeof c.label, "LAN");
  else
    snprintf(c.label, sizeof c.label, "Port %s", c.port.portname);
  if (IsLan(c)) {
    c.run.foundlan = true;
    // On a TESK4 unit a LAN port counts as an access port as well; PortFlags applies the same
    // rule.
    if (c.run.gates.tesk4) c.run.foundaccess = true;
  }
  return false;
}

/* The protocols that image.ini permits, and how the fault shows the
 * port. */
struct Permission {
  const char *word;
  int ImageProtocols::*ok;
  // True quotes the numeric PortID in the message, false the port name.
  bool byNumber;
};
const Permission kPermissions[] = {
    {"TBS", &ImageProtocols::tbscok, true},
    {"TSD", &ImageProtocols::tsdlcok, false},
    {"TAS", &ImageProtocols::tascok, false},
    {"HBS", &ImageProtocols::hbscok, false},
    {"HAS", &ImageProtocols::hascok, false},
    {"HSD", &ImageProtocols::hsdlcok, false},
    {"PRJ", &ImageProtocols::prjeok, true},
    {"SRJ", &ImageProtocols::srjeok, true},
    {"XDCE", &ImageProtocols::x25ok, true},
    {"XDTE", &ImageProtocols::x25ok, true},
};

/* A protocol fault: the end checks stop at once. */
void ProtocolFault(PortCtx &c) {
  c.run.badprotocol = true;
}

/* 3. Protocol permission. */
bool ProtocolPermitted(PortCtx &c) {
  for (const Permission &perm : kPermissions) {
    // A protocol that matches no row, such as XFR, DBU, ENC or TKR, passes without a permission. A
    // release without an image.ini leaves all permissions 0, so each protocol in the table is then
    // refused.
    if (!P(c, perm.word) || c.run.image.*perm.ok) continue;
    if (perm.byNumber)
      c.run.Fault("%s %s on Port %d.", ErrMsgText(kMsgProtocolNotSupported),
                  c.port.protocol, c.port.PortID);
    else
      c.run.Fault("%s %s on Port %s.", ErrMsgText(kMsgProtocolNotSupported),
                  c.port.protocol, c.port.portname);
    ProtocolFault(c);
    return true;
  }
  return false;
}

/* 4. X.25 ports need a code version that has them. */
bool X25Supported(PortCtx &c) {
  const ProductGates &g = c.run.gates;
  if (!IsX25(c) || g.buro) return false;
  // Refuses X.25 when the r4 gate is set, or when the r5 gate is set and the step level is not 5.
  // A unit with the buro gate has already passed above, whatever its release.
  if (!(g.r4 || (g.r5 && c.run.steplevel != 5))) return false;
  c.run.Fault("X.25 port is not supported for product code version %s",
              c.run.unit->CodeVersion);
  ProtocolFault(c);
  return true;
}

/* Access-port protocols by their beginning. */
const char *const kAccessWords[] = {"TSD", "HSD", "TBS", "HBS", "PRJ",
                                    "SRJ", "TAS", "HAS", "DBU"};

/* 5. The unit's port flags. */
bool PortFlags(PortCtx &c) {
  ValidationRun &run = c.run;
  if (P(c, "XFR")) {
    run.foundlink = true;
    ++run.countxfr;
  }
  // The first XFR port counts as the unit's link only; from the second one on, an XFR port is an
  // access port too. A unit with two XFR ports and nothing else thus ends with both foundlink and
  // foundaccess set. The count must be raised before this line, or the second port would still
  // look like the first.
  bool access = IsX25(c) || (P(c, "XFR") && run.countxfr > 1) ||
                (IsLan(c) && run.gates.tesk4);
  for (const char *w : kAccessWords) access = access || P(c, w);
  if (access) run.foundaccess = true;
  if (IsX25(c)) run.foundx25 = true;
  if (P(c, "DBU")) run.founddbu = true;
  return false;
}

/* 6 and 7. The line's NAU name. */
bool LineNau(PortCtx &c) {
  // The name's form is tested before the search for duplicates, so a malformed name is reported as
  // such even if it also occurs twice.
  if (K(c, "LNM", c.port.PortNAUName)) return true;
  if (c.run.dupnau.LocateByName(c.port.PortNAUName)) {
    if (c.port.PortID == 0)
      c.run.Fault("NAU: LAN, %s.", ErrMsgText(kMsgDuplicateNau));
    else
      c.run.Fault("NAU: Port %s, %s.", c.port.portname,
                  ErrMsgText(kMsgDuplicateNau));
    return true;
  }
  // Added only after the search above, or the port would be found as its own duplicate. An empty
  // name is not added, so several unnamed lines do not clash through this list.
  if (c.port.PortNAUName[0]) c.run.dupnau.AddNau(c.port.PortNAUName);
  return false;
}

/* 8. The protocol itself. */
bool ProtocolKey(PortCtx &c) {
  return K(c, "TYP", c.port.protocol);
}

/* 9, from release 5 on: the alternate IP address of frame-relay ports. */
bool AlternateIp(PortCtx &c) {
  char label[40];
  snprintf(label, sizeof label, "Port %s Alternate IP Address",
           c.port.portname);
  return IpWithMaskFault(c.run, label, c.port.ip2, c.port.nm2, true);
}

/* 9. Frame-relay and dial-backup ports. */
bool FrameRelayDialBackup(PortCtx &c) {
  TPortField &p = c.port;
  bool xfr = P(c, "XFR");
  if (!xfr && !P(c, "DBU")) return false;
  if (K(c, "VMA", p.vma) || KN(c, "VRN", p.vrn)) return true;
  // TokenRing adds a port's ring number to this list when its own test runs, later in the order.
  // The comparison therefore covers token-ring ports staged before this one, not those staged
  // after it.
  if (c.run.ringNumberList.LocateByNum(p.vrn))
    return NamedFault(c, "Port %s: %s", 64);
  if (KN(c, "VBN", p.vbn) || K(c, "LMP", p.lmp) || KN(c, "LPT", p.lpt) ||
      KN(c, "FSP", p.fsp) || KN(c, "T1", p.t1) || KN(c, "T2", p.t2) ||
      KN(c, "TTI", p.tti) || KN(c, "RWS", p.xrws))
    return true;
  // The validparm range for RWS has already been applied; units other than TESK4 are held to a
  // window of at most 7 on top of it. TWS below follows the same pattern.
  if (!c.run.gates.tesk4 && p.xrws > 7)
    return NamedFault(c, "RWS: Port %s, %s", 43);
  if (KN(c, "TWS", p.xtws)) return true;
  if (!c.run.gates.tesk4 && p.xtws > 7)
    return NamedFault(c, "TWS: Port %s, %s", 44);
  if (K(c, "N2", p.n2)) return true;
  // With the r3 gate the test ends here: the session switch, line wait and burst size ranges and
  // the alternate IP address below are not checked.
  if (c.run.gates.r3) return false;

  // The first failing range in the chain supplies the text. Most ranges apply to XFR ports alone;
  // a DBU port is held only to the upper limit of the committed burst size, and only when ebg_on
  // is set.
  const char *msg = nullptr;
  if (xfr && p.sst > 15) {
    // Both line wait timers are ignored when sbp begins with "NONE"; otherwise dlw must lie in 10
    // to 120 and slw in 1 to 60.
    msg = "Port %s, Illegal Session Switch Threshold";
  } else if (xfr && !Begins(p.sbp, "NONE") && (p.dlw < 10 || p.dlw > 120)) {
    msg = "Port %s, Illegal Dedicated Line Wait Timer";
  } else if (xfr && !Begins(p.sbp, "NONE") && (p.slw < 1 || p.slw > 60)) {
    msg = "Port %s, Illegal Switched Line Wait Timer";
  } else if (c.run.ebg_on && (p.cbs > 2048 || (xfr && p.cbs < 1))) {
    msg = "Port %s, Illegal Committed Burst Size";
  } else if (c.run.ebg_on && xfr &&
             uint32_t{p.cbs} + uint32_t{p.ebs} > c.speed) {
    msg =
        "Port %s,Illegal Excess Burst Size-Committed plus Excess must be "
        "less than port speed";
  }
  if (msg) {
    // The chosen text is itself the format, so any text added to the chain must hold exactly one
    // %s, for the port name.
    c.run.Fault(msg, p.portname);
    return true;
  }
  // The alternate address is tested on XFR ports alone, not on DBU ports, and only when neither
  // the r3 nor the r4 gate is set.
  return !c.run.gates.r4 && xfr && AlternateIp(c);
}

/* 10. Asynchronous ports. */
bool AsyncTimers(PortCtx &c) {
  const TPortField &p = c.port;
  if (!IsAsync(c)) return false;
  const char *msg = nullptr;
  if (p.idl > 5000)
    msg = "Port %s, Illegal Port Idle Timer";
  else if (p.tfg > 5000)
    msg = "Port %s, Illegal Transmit Frame Gap";
  else if (p.rfc == 0 || p.rfc > 1024)
    msg = "Port %s, Illegal Forwarding Count";
  else if (p.aof > 255)
    msg = "Port %s, Illegal Address Offset Value";
  if (!msg) return false;
  c.run.Fault(msg, p.portname);
  return true;
}

/* 11. Clocking and speed of serial lines. */
bool ClockingSpeed(PortCtx &c) {
  // LAN and asynchronous ports leave before the clocking key, so neither the clocking nor the
  // speed limits below apply to them.
  if (P(c, "TKR") || IsAsync(c) || P(c, "ENC")) return false;
  if (K(c, "CLO", c.port.clocking)) return true;
  if (c.speed > 128 && c.run.cpu == 1) {
    c.run.Fault("Speeds higher than 128KBS not supported on 286");
    return true;
  }
  // The speed is in whole kbit/s, so 19 passes and 20 fails for bisync and RJE lines.
  if (c.speed > 19 &&
      (P(c, "TBS") || P(c, "HBS") || P(c, "PRJ") || P(c, "SRJ")))
    return NamedFault(c, "SPE: Port %s, %s", 45);
  return false;
}

/* The platform whose first ports are slower. */
constexpr uint16_t kSlowPortsPlatform = 11;

/* 12. Port speeds of that platform. */
bool PlatformSpeed(PortCtx &c) {
  if (c.run.Platform != kSlowPortsPlatform || IsAsync(c)) return false;
  uint8_t id = c.port.PortID;
  // The limits are inclusive: 64 passes on ports 1 and 2, 65 fails. Ports with another PortID than
  // 1 to 4 have no limit in this test.
  if ((id == 1 || id == 2) && c.speed > 64) {
    c.run.Fault("SPE: Port %s: Speed cannot exceed 64 kbps.", c.port.portname);
    return true;
  }
  if ((id == 3 || id == 4) && c.speed > 128) {
    c.run.Fault("SPE: Port %s: Speed cannot exceed 128 kbps.", c.port.portname);
    return true;
  }
  return false;
}

/* 13. The carrier of lines that have one. */
bool Carrier(PortCtx &c) {
  if (P(c, "XFR") || P(c, "DBU") || IsLan(c) || IsX25(c)) return false;
  return K(c, "CAR", c.port.carrier);
}

/* 14 to 16. SDLC and bisync lines. */
bool SdlcBisync(PortCtx &c) {
  TPortField &p = c.port;
  // A TSD line goes through this block and the next one, an HSD line only through the next, and a
  // TBS line only through the pause check at the end. HBS lines pass untested.
  if (P(c, "TSD") && (K(c, "RET", p.n2) || K(c, "ST1", p.st1) ||
                      K(c, "SLO", p.slo) || K(c, "PAU", p.pause)))
    return true;
  if (P(c, "TSD") || P(c, "HSD")) {
    if (K(c, "NRZ", p.nrzi)) return true;
    if (c.speed > 256) return NamedFault(c, "SPE: Port %s, %s", 46);
  }
  return P(c, "TBS") && K(c, "PAU", p.pause);
}

/* The LAN formats of the MAC checks: 0 token ring, 1 ethernet. */
int LanFormat(const PortCtx &c) {
  return P(c, "TKR") ? 0 : 1;
}

/* 18, the local MAC against the internal MACs. */
bool LocalMacUnique(PortCtx &c) {
  const TPortField &p = c.port;
  const TKolvField &u = *c.run.unit;
  char trform[13];
  CopyText(trform, p.localmac);
  // The internal MACs are compared in token-ring format, so an ethernet MAC is converted first
  // (format 1 to 0, as LanFormat numbers them). Without the conversion the same address in two
  // formats would not be recognised. The 13 bytes hold 12 digits and the terminator.
  if (PIs(c, "ENC")) QVCVTMACFMT(1, p.localmac, 0, trform);
  bool tkr = PIs(c, "TKR");
  if (strcasecmp(trform, u.ima) == 0) {
    if (tkr)
      c.run.Fault("LAN MAC must not duplicate primary internal MAC (%s).",
                  p.localmac);
    else
      c.run.Fault(
          "Ethernet-format LAN MAC (%s) must not match Token Ring-format "
          "primary internal MAC (%s).",
          p.localmac, u.ima);
    return true;
  }
  // Rings 2 to 9 use their own number as the index; the primary MAC was compared above. A ring
  // that is not enabled is skipped, so its MAC may equal the port's.
  for (int n = 2; n <= 9; ++n) {
    const Imac &ring = u.imac[n];
    if (!ring.enair || strcasecmp(trform, ring.ima) != 0) continue;
    if (tkr)
      c.run.Fault("LAN MAC must not match MAC for internal ring %d (%s).", n,
                  p.localmac);
    else
      c.run.Fault(
          "Ethernet-format LAN MAC (%s) must not match Token Ring-format MAC "
          "for internal ring %d (%s}.",
          p.localmac, n, ring.ima);
    return true;
  }
  return false;
}

/* 18. LAN ports: timers and MAC addresses. */
bool LanPort(PortCtx &c) {
  TPortField &p = c.port;
  if (!IsLan(c)) return false;
  if (KN(c, "T1", p.t1) || KN(c, "T2", p.t2) || KN(c, "TTI", p.tti) ||
      KN(c, "RWS", p.xrws) || KN(c, "TWS", p.xtws) || K(c, "N2", p.n2))
    return true;
  // Without a local MAC the test ends here, before the burned-in MAC is looked at. On VELT units
  // VeltLanMac still demands that one of the two is valid.
  if (!IsSet(p.localmac)) return false;
  int fmt = LanFormat(c);
  if (!LOCALMACADDR(fmt, p.localmac)) {
    c.run.Fault("LAN: Local MAC: %s", ErrMsgText(fmt == 0 ? 40 : 41));
    return true;
  }
  if (LocalMacUnique(c)) return true;
  if (IsSet(p.burnedmac) && !BURNEDINMACADDR(fmt, p.burnedmac)) {
    c.run.Fault("LAN: Burned MAC: %s", ErrMsgText(fmt == 0 ? 39 : 61));
    return true;
  }
  return false;
}

/* 19. Token-ring ports. */
bool TokenRing(PortCtx &c) {
  TPortField &p = c.port;
  if (!P(c, "TKR")) return false;
  if (KN(c, "BN", p.bn) || KN(c, "RN", p.rn)) return true;
  // Recorded for the ring number comparison in FrameRelayDialBackup, which later ports go through.
  c.run.ringNumberList.Add(p.rn);
  if (!R7_or_later && c.run.unit->enaAutoLLC) {
    c.run.Fault(
        "AutoLLC is not supported for Token Ring units, with this Code "
        "Version.");
    return true;
  }
  return false;
}

/* One default gateway of a port. */
struct Gateway {
  char (PortSettings::*addr)[16];
  const char *kind;
  // The counter belongs to the run, not to the port, so the limit of one gateway of each kind
  // holds for the whole unit.
  int ValidationRun::*count;
  const char *tooMany;
};
const Gateway kGateways[] = {
    {&PortSettings::dfg, "Primary", &ValidationRun::dfgcount,
     "Do not define more than one primary default gateway."},
    {&PortSettings::df2, "Secondary", &ValidationRun::df2count,
     "Do not define more than one secondary default gateway."},
};

/* 20. IP ports: address, mask and default gateways. */
bool IpPort(PortCtx &c) {
  const TPortField &p = c.port;
  if (!(P(c, "XFR") || IsLan(c) || IsX25(c) || P(c, "DBU"))) return false;
  if (IpWithMaskFault(c.run, c.label, p.ipa, p.nmk, true)) return true;
  for (const Gateway &gw : kGateways) {
    const char *addr = p.*gw.addr;
    if (!IsSet(addr)) continue;
    uint8_t code = 0;
    // The order matters: the address must be well formed, and the port must have an address of its
    // own, before the broadcast and subnet comparisons can mean anything.
    if (!VALIDIPADDR(addr))
      code = 51;
    else if (!p.ipa[0])
      code = 55;
    else if (isBroadcastAddr(addr, p.nmk))
      code = 54;
    else if (!isSameSubnet(addr, p.ipa, p.nmk))
      code = 56;
    if (code) {
      c.run.Fault("%s %s Default Gateway: %s", c.label, gw.kind,
                  ErrMsgText(code));
      return true;
    }
    // X.25 ports are left out of the count, and && keeps their gateways from raising it. If two
    // LAN or XFR ports each name a primary gateway, the second raises the count to 2 and fails.
    if (!P(c, "XD") && ++(c.run.*gw.count) > 1) {
      c.run.Fault("%s", gw.tooMany);
      return true;
    }
  }
  return false;
}

/* 21. IPX timers of TESK4 units. */
bool IpxTimers(PortCtx &c) {
  const TPortField &p = c.port;
  if (!c.run.gates.tesk4 || !c.run.unit->eix) return false;
  if (!(IsLan(c) || P(c, "XFR"))) return false;
  const char *msg = nullptr;
  // The two update timers may be 0; the two aging timers may not, as their ranges start at 40.
  if (p.rut > 180)
    msg = "The IPX RIP Update Timer must be in the range 0-180";
  else if (p.rat < 40 || p.rat > 540)
    msg = "The IPX RIP Aging Timer must be in the range 40-540";
  else if (p.sut > 180)
    msg = "The IPX SAP Update Timer must be in the range 0-180";
  else if (p.sat < 40 || p.sat > 720)
    msg = "The IPX SAP Aging Timer must be in the range 40-720";
  if (msg) {
    c.run.Fault("%s", msg);
    return true;
  }
  if (P(c, "TKR") && (Is(p.ixf, "IEEE") || Is(p.ixf, "Ethernet-2"))) {
    c.run.Fault("%s is not a valid frame format for Token Ring", p.ixf);
    return true;
  }
  return false;
}

/* 22 and 23. Dial-backup ports. */
bool DialBackup(PortCtx &c) {
  TPortField &p = c.port;
  if (!P(c, "DBU")) return false;
  for (int n = 1; n <= 8; ++n) {
    const Pv &pv = p.pv[n];
    // The port text "0" marks an unused entry. Entries are numbered from 1, and that number
    // appears in the messages as PV1 to PV8.
    if (strcmp(pv.pvport, "0") == 0) continue;
    if (!validFrameRelayPort(pv.pvport)) {
      c.run.Fault(
          "PV%d: Port %s is not a Frame Relay port -- dial backup is not "
          "applicable",
          n, pv.pvport);
      return true;
    }
    if (!ivalidDLCI(pv.pvdlci)) {
      c.run.Fault(
          "PV%d: %d is invalid DLCI for backed-up frame relay; must be 16 to "
          "1023.",
          n, pv.pvdlci);
      return true;
    }
  }
  for (const char *port : {p.dpt, p.dlp}) {
    // A text that gives no positive port number counts as not set and is accepted; only a named
    // port must be a frame-relay port.
    if (port_str_to_num(port, 0) > 0 && !validFrameRelayPort(port)) {
      c.run.Fault(
          "Port %s is not a Frame Relay port -- dial backup is not applicable",
          port);
      return true;
    }
  }
  return KN(c, "DIT", p.dit) || KN(c, "DST", p.dst) || KN(c, "DTI", p.dti);
}

/* 24c and d. The port's IP-to-X.25 entries; their faults end the walk
 * and leave othererror. */
bool IpX25Gateways(PortCtx &c) {
  const TPortField &p = c.port;
  bool mapped[2] = {false, false};
  // A null table is treated as an empty one. The gateway checks after the loop still run then, so
  // an X.25 port with a default gateway but no entries fails.
  for (int16_t i = 0; i < countIpX25ARP && pIpX25ARP; ++i) {
    const TIpX25ARP &e = pIpX25ARP[i];
    // The record fields may fill their width without a terminator, so they are copied into
    // terminated texts before strcmp and the messages use them.
    FieldQuote<sizeof e.Port> port(e.Port);
    FieldQuote<sizeof e.IpAddr> ip(e.IpAddr);
    if (strcmp(port.c_str(), p.portname) != 0) continue;
    if (!p.ipa[0]) {
      c.run.FaultKeep(
          "Port %s: Must have IP address if there is a IpX25Arp "
          "entry.",
          port.c_str());
      return true;
    }
    if (!isSameSubnet(ip.c_str(), p.ipa, p.nmk)) {
      c.run.FaultKeep(
          "Port %s: %s (from IpX25Arp) is not on same subnet as port IP "
          "address.",
          port.c_str(), ip.c_str());
      return true;
    }
    if (strcmp(ip.c_str(), p.dfg) == 0) mapped[0] = true;
    if (strcmp(ip.c_str(), p.df2) == 0) mapped[1] = true;
  }
  // Can be decided only after the whole table has been read, since the matching entry may be the
  // last one.
  if (IsSet(p.dfg) && !mapped[0]) {
    c.run.FaultKeep(
        "Port %s: Primary Default Gateway %s must have a matching entry in "
        "IpX25Arp.",
        p.portname, p.dfg);
    return true;
  }
  if (IsSet(p.df2) && !mapped[1]) {
    c.run.FaultKeep(
        "Port %s: Secondary Default Gateway %s must have a matching entry in "
        "IpX25Arp.",
        p.portname, p.df2);
    return true;
  }
  return false;
}

/* 24. X.25 ports. */
bool X25Port(PortCtx &c) {
  const TPortField &p = c.port;
  if (!IsX25(c)) return false;
  if (KN(c, "T1", p.t1)) return true;
  // Here the limit of 7 holds for TESK4 units too, unlike in FrameRelayDialBackup.
  if (p.xrws > 7) return NamedFault(c, "RWS: Port %s, %s", 43);
  if (p.xtws > 7) return NamedFault(c, "TWS: Port %s, %s", 44);
  if (p.UCA && !p.DTEAddr[0]) {
    c.run.Fault("X.25: Port %s: Use Calling Address requires DTE address",
                p.portname);
    return true;
  }
  return IpX25Gateways(c);
}

/* 25. ISDN ports. */
bool IsdnPort(PortCtx &c) {
  const TPortField &p = c.port;
  if (!Is(p.dev, "ISDN")) return false;
  if (p.ift > 7) {
    c.run.Fault("Far End Number Type: %s", ErrMsgText(48));
    return true;
  }
  if (p.ifp > 15) {
    c.run.Fault("Far End Number Plan: %s", ErrMsgText(49));
    return true;
  }
  // A dcontype beginning with "O" needs mds, one beginning with "A" needs mhs; any other value
  // asks for neither.
  if ((Begins(p.dcontype, "O") && !p.mds[0]) ||
      (Begins(p.dcontype, "A") && !p.mhs[0])) {
    c.run.Fault("Called Party Number is undefined for ISDN port");
    return true;
  }
  return false;
}

/* Tests 18 to 25: units of model VELT or TESK4 only. */
bool VeltTesk4Tests(PortCtx &c) {
  // Units of other models skip the whole group, including its side effect: TokenRing then adds no
  // ring numbers to the list.
  if (!c.run.gates.velt && !c.run.gates.tesk4) return false;
  for (auto test :
       {LanPort, TokenRing, IpPort, IpxTimers, DialBackup, X25Port, IsdnPort})
    if (test(c)) return true;
  return false;
}

/* 26. LAN ports of VELT units need a MAC. */
bool VeltLanMac(PortCtx &c) {
  const TPortField &p = c.port;
  if (!c.run.gates.velt || !(PIs(c, "TKR") || PIs(c, "ENC"))) return false;
  int fmt = LanFormat(c);
  // One valid address is enough. Each is checked in the format of the port's LAN type, so an
  // address valid only in the other format does not count.
  if (LOCALMACADDR(fmt, p.localmac) || BURNEDINMACADDR(fmt, p.burnedmac))
    return false;
  c.run.Fault(
      "LAN: Either Locally Administered or Burned-in MAC address must be "
      "defined.");
  return true;
}

/* 27. Token ring without broadcasts needs the local test. */
bool TokenRingBroadcast(PortCtx &c) {
  const TPortField &p = c.port;
  if (!PIs(c, "TKR") || !Is(p.bct, "N") || p.slt != 0) return false;
  c.run.Fault(
      "Token Ring: If Broadcast Type is None, then Send Local Test must be "
      "enabled.");
  return true;
}

/* 28. RJE ports. */
bool RjePort(PortCtx &c) {
  if (!P(c, "PRJ") && !P(c, "SRJ")) return false;
  return K(c, "N2", c.port.n2) || KN(c, "RTO", c.port.RTO);
}

/* The tests of a port in their order. */
bool (*const kPortTests[])(PortCtx &) = {
    LinesLimit,  LabelAndLan,    ProtocolPermitted, X25Supported,
    PortFlags,   LineNau,        ProtocolKey,       FrameRelayDialBackup,
    AsyncTimers, ClockingSpeed,  PlatformSpeed,     Carrier,
    SdlcBisync,  VeltTesk4Tests, VeltLanMac,        TokenRingBroadcast,
    RjePort};

}  // namespace

void WalkPorts(ValidationRun &run) {
  // Reset once, before the first port, so the line, PU and device counts and the gateway counts
  // run over all ports of the unit rather than starting anew for each.
  run.maxline = run.maxpu = run.maxdv = 0;
  run.dfgcount = run.df2count = 0;
  run.devicesCut = false;
  for (TPortField &port : run.unit->ports) {
    PortCtx c{run, port, "", 0};
    int32_t speed = Atoi32(port.speed);
    // A negative speed would turn into a huge unsigned number and trip the speed limits, so it
    // becomes 0.
    c.speed = speed > 0 ? static_cast<unsigned>(speed) : 0;
    for (auto test : kPortTests)
      if (test(c)) return;
    // Reached only when the port itself has passed, by which time LabelAndLan has filled the
    // label. A fault among the port's PUs ends the walk in the same way.
    if (WalkPus(run, port, c.label)) return;
  }
}
