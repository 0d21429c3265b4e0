/*
 * This file contains the map-table checks of the validation (see
 * walk.h): the sessions limit and the row checks of the staged map
 * table globalmap, in their order. A map entry's source row is followed
 * by its destination row, the "next row" of the checks; the table's rows
 * hold terminated texts (stage/maptable.h).
 */
#include <ctype.h>
#include <stdio.h>

#include <iterator>

#include "names/names.h"
#include "stage/maptable.h"
#include "validate/errmsgs.h"
#include "validate/predicates.h"
#include "validate/release.h"
#include "validate/validparm.h"
#include "validate/walk.h"

namespace {

/* Sessions the table may count: 120 plus the two NetView sessions. */
constexpr uint16_t kMaxSessions = 122;
// A mapport of 9 stands for the LAN. MappedPort also accepts a port-table row with portid 0 for
// it, and the LAN wording is used when no row is found.
constexpr uint8_t kLanMapPort = 9;

/* The row under test with what its checks share. */
struct RowCtx {
  ValidationRun &run;
  maptbl &r;       /* the row under test */
  const maptbl &n; /* the next row */
  // Row kind as the messages print it, set by CheckMapTable. Saps also branches on this text, so
  // changing the wording changes which SAPs are tested.
  const char *wltype;
  int id; /* valport + 1 */
  // Printable forms of valport and mapport, filled by CheckMapTable before the first check runs.
  char valname[kPortNameSize];
  char mapname[kPortNameSize];
  // Derived from valtype. PortSearchFault words a row that is neither A nor N as a W row.
  bool isA, isN, isW;
};

/* The texts of the port search's three faults by row kind. */
struct PortSearchTexts {
  const char *a;
  const char *nPrimary, *nAlternate;
  const char *wSource, *wDest;
};
// The LAN wording names no mapped port, so these texts take one argument fewer than the other two
// sets, and the text for A rows prints valport as a number instead of a name. The conversions must
// stay in step with the lanText calls in PortSearchFault.
const PortSearchTexts kNoPortLan = {
    "Mapping: Port: %X, CU: %X; Mapped Port: LAN does not exist.",
    "Mapping: Primary NetView PU; Mapped Port: LAN does not exist.",
    "Mapping: Alternate NetView PU; Mapped Port: LAN does not exist.",
    "Mapping: Source Mappings %s ID: %2.2X; Mapped Port: LAN does not exist.",
    "Mapping: Destination Mappings %s ID: %2.2X; Mapped Port: LAN does not "
    "exist."};
// Here the text for A rows takes valname, valcu and mapname, the NetView texts take mapname alone,
// and the rest take wltype, id and mapname. kBadMap shares this argument order, so a changed
// conversion in either set needs the same change in the other and in PortSearchFault.
const PortSearchTexts kNoPort = {
    "Mapping: Port: %s, CU: %X; Mapped Port: %s does not exist.",
    "Mapping: Primary NetView PU;  Port %s does not exist.",
    "Mapping: Alternate NetView PU; Port %s does not exist.",
    "Mapping: Source Mappings %s ID: %2.2X; Port %s does not exist.",
    "Mapping: Destination Mappings %s ID: %2.2X; Port %s does not exist."};
const PortSearchTexts kBadMap = {
    "Mapping: Port %s, CU: %X; Mapped Port: %s is an access or dial backup "
    "port.",
    "Mapping: Primary NetView PU; Port %s is invalid type.",
    "Mapping: Alternate NetView PU; Port %s is invalid type.",
    "Mapping: Source Mappings %s ID: %2.2X; Mapped Port: %s is an access or "
    "dial backup port.",
    "Mapping: Destination Mappings %s ID: %2.2X; Mapped Port: %s is an access "
    "or dial backup port."};

/* Protocols of access and dial-backup ports, by their first three
 * characters. */
const char *const kAccessOrDbu[] = {"TSD", "HSD", "TAS", "HAS", "TBS",
                                    "HBS", "PRJ", "SRJ", "DBU"};

bool BeginsAny(const char *text, const char *const *words, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (Begins(text, words[i])) return true;
  return false;
}

/* 1. Dial mappings of BURO units. */
bool DialMappings(RowCtx &c) {
  if (!c.run.gates.buro) return false;
  const maptbl &r = c.r;
  // Zero means a SAP was not given, and one missing SAP is enough to fail both dial directions
  // below.
  bool sapsGiven = r.ssap != 0 && r.rsap != 0;
  // A calldir starting with "<" is an indial row, whose XID, MAC and SAPs are all read from the
  // row itself.
  if (Begins(r.calldir, "<") && !(IsSet(r.xid) && IsSet(r.mac) && sapsGiven)) {
    c.run.Fault(
        "Mappings %s ID: %2.2X; For Indial You must configure both LAN MAC/SAP "
        "and XID.",
        c.wltype, c.id);
    return true;
  }
  // A calldir starting with "-" is an outdial row. Its DTE address is read from the next row,
  // while MAC and SAPs still come from this one. A calldir with neither sign passes this check.
  if (Begins(r.calldir, "-") &&
      !(IsSet(c.n.wanaddr) && IsSet(r.mac) && sapsGiven)) {
    c.run.Fault(
        "Mappings %s ID: %2.2X; Must configure both LAN MAC/SAP and DTE "
        "Address For Outdial.",
        c.wltype, c.id);
    return true;
  }
  return false;
}

/* 2. QLLC mappings. */
bool QllcMappings(RowCtx &c) {
  const maptbl &r = c.r;
  if (!r.qllcveltmap) return false;
  // The destination is split over the pair: its name comes from the next row, its SAP from this
  // row's ssap. Unlike DialMappings, no rsap or MAC is asked for.
  bool destGiven = IsNamed(c.n.destname) && r.ssap != 0;
  if (Begins(r.calldir, "<") && !(IsSet(r.xid) && destGiven)) {
    c.run.Fault(
        "Mappings: QLLC VELT: ID: %2.2X; For Indial You must configure both "
        "F/R or LAN destination and XID.",
        c.id);
    return true;
  }
  if (Begins(r.calldir, "-") && !(IsSet(c.n.wanaddr) && destGiven)) {
    c.run.Fault(
        "Mappings: QLLC VELT: ID: %2.2X; Must configure both F/R or LAN "
        "destination and DTE Address For Outdial.",
        c.id);
    return true;
  }
  return false;
}

/* 3. NAU names of source rows. */
bool SourceNau(RowCtx &c) {
  if (!c.r.srcmap) return false;
  // The lookup comes before the name is added, so a row cannot clash with itself. The list lives
  // in the run and grows from row to row, so the later of two equal names gets the fault.
  if (c.run.dupnau.LocateByName(c.r.nau)) {
    c.run.Fault("Mappings %s ID: %2.2X, %s.", c.wltype, c.id,
                ErrMsgText(kMsgDuplicateNau));
    return true;
  }
  // An empty NAU is not recorded, so rows without a name leave nothing for later rows to match.
  if (c.r.nau[0]) c.run.dupnau.AddNau(c.r.nau);
  return false;
}

/* One of the port search's texts for the row's kind. */
bool PortSearchFault(RowCtx &c, const PortSearchTexts &t, bool lanText) {
  const maptbl &r = c.r;
  if (c.isA) {
    // lanText has to be true for kNoPortLan and false for the other sets, because it decides how
    // many arguments are passed and the formats differ accordingly.
    if (lanText)
      c.run.Fault(t.a, r.valport, r.valcu);
    else
      c.run.Fault(t.a, c.valname, r.valcu, c.mapname);
  } else if (c.isN) {
    // For NetView rows valport 1 is the primary PU; another value gets the alternate wording.
    const char *fmt = r.valport == 1 ? t.nPrimary : t.nAlternate;
    if (lanText)
      c.run.Fault("%s", fmt);
    else
      c.run.Fault(fmt, c.mapname);
  } else {
    const char *fmt = r.srcmap ? t.wSource : t.wDest;
    if (lanText)
      c.run.Fault(fmt, c.wltype, c.id);
    else
      c.run.Fault(fmt, c.wltype, c.id, c.mapname);
  }
  // Returning true lets MappedPort hand this result straight on as its own "fault found".
  return true;
}

/* 4 and 5. The mapped port and the faults of its search. */
bool MappedPort(RowCtx &c) {
  const StagingState &st = Staging();
  maptbl &r = c.r;
  const PortTblRow *port = nullptr;
  // Bounded by the array size as well as by portidx, so a count that is too large cannot run past
  // porttbl.
  for (uint16_t j = 0; j < st.portidx && j < PELLAM_MAX_PORTS; ++j) {
    const PortTblRow &p = st.porttbl[j];
    // The first matching row wins. With mapport 9, a row with portid 9 or one with portid 0
    // matches; with mapport 3, only portid 3 does.
    if (p.portid == r.mapport || (p.portid == 0 && r.mapport == kLanMapPort)) {
      port = &p;
      break;
    }
  }
  if (!port)
    return PortSearchFault(c, r.mapport == kLanMapPort ? kNoPortLan : kNoPort,
                           r.mapport == kLanMapPort);

  // False only when the LAN was reached through a row with portid 0: mapport 9 on such a row gives
  // false, mapport 3 on portid 3 gives true. The tests below use it to tell the two ways of
  // matching apart.
  bool ownNumber = port->portid == r.mapport;
  bool badMap = false, lanToLan = false, wanToWan = false;
  bool badQllcSource = false, badQllcDest = false;
  if (BeginsAny(port->protocol, kAccessOrDbu, std::size(kAccessOrDbu))) {
    // A NetView row may use an HSD port although that protocol is in the list. The use is noted in
    // the run instead of faulted, and the test for valport 1 or 2 keeps the index within 0 and 1.
    if (c.isN && ownNumber && Begins(port->protocol, "HSD") &&
        (r.valport == 1 || r.valport == 2))
      c.run.nvOnHsdlc[r.valport - 1] = true;
    else
      badMap = true;
  }
  // For a source row on an XFR port, the next row's mapport is looked up by exact portid. The
  // portid 0 alias is not applied here, so a destination on LAN port 9 does not match a row with
  // portid 0.
  if (r.srcmap && r.wanlanmap && !r.qllcveltmap &&
      Begins(port->protocol, "XFR")) {
    for (uint16_t j = 0; j < st.portidx && j < PELLAM_MAX_PORTS; ++j)
      if (st.porttbl[j].portid == c.n.mapport &&
          (Begins(st.porttbl[j].protocol, "XFR") ||
           Begins(st.porttbl[j].protocol, "DBU")))
        wanToWan = true;
  }
  // LAN to LAN needs both ends: this row reached a TKR or ENC port through portid 0, and the next
  // row also maps to port 9.
  if (r.srcmap && r.wanlanmap && !ownNumber &&
      (Begins(port->protocol, "TKR") || Begins(port->protocol, "ENC")) &&
      c.n.mapport == kLanMapPort)
    lanToLan = true;
  // Source rows must sit on ENC, TKR or XFR ports and destination rows on XDT or XDC. A row
  // matched through portid 0 is not tested here.
  if (r.qllcveltmap && ownNumber) {
    if (r.srcmap)
      badQllcSource =
          !(Begins(port->protocol, "ENC") || Begins(port->protocol, "TKR") ||
            Begins(port->protocol, "XFR"));
    else
      badQllcDest =
          !(Begins(port->protocol, "XDT") || Begins(port->protocol, "XDC"));
  }

  // Several flags can be set for one row, so the order of these tests decides which message is
  // given. The access or dial-backup fault comes first.
  if (badMap) return PortSearchFault(c, kBadMap, false);
  if (lanToLan) {
    c.run.Fault(
        "Mapping: Source Mappings LAN PU ID: %2.2X; Mapped Port: LAN is mapped "
        "to another LAN port.",
        c.id);
    return true;
  }
  if (wanToWan) {
    c.run.Fault(
        "Mapping: Source Mappings LAN PU ID: %2.2X; Mapped WAN Port: %s is "
        "mapped to another WAN port.",
        c.id, c.mapname);
    return true;
  }
  if (badQllcSource) {
    c.run.Fault(
        "Mapping: QLLC VELT Mappings ID: %2.2X;  Port %s is neither LAN nor "
        "Frame Relay port.",
        c.id, c.mapname);
    return true;
  }
  if (badQllcDest) {
    c.run.Fault(
        "Mapping: QLLC VELT Mappings ID: %2.2X;  Port %s is not an X.25 port.",
        c.id, c.mapname);
    return true;
  }
  return false;
}

/* 6. X.25 destinations on X.25 ports only. */
bool X25Consistency(RowCtx &c) {
  const maptbl &r = c.r;
  bool x25 = ivalidX25Port(r.mapport);
  if (r.destIsDte && !x25) {
    c.run.Fault(
        "Mapping: %s is an X.25 destination, but Port %s is not an X.25 port.",
        r.destname, c.mapname);
    return true;
  }
  // An X.25 port may still carry a row with no destination name or a QLLC row; only a named
  // destination that is not a DTE is refused.
  if (!r.destIsDte && IsNamed(r.destname) && x25 && !r.qllcveltmap) {
    c.run.Fault(
        "Mapping: %s is not an X.25 destination, but Port %s is an X.25 port.",
        r.destname, c.mapname);
    return true;
  }
  return false;
}

/* 7. What X.25 destinations do not support. */
bool X25Unsupported(RowCtx &c) {
  const maptbl &r = c.r;
  if (!r.destIsDte) return false;
  if (IsNamed(r.altdestname)) {
    c.run.Fault(
        "Mapping: Port %s, CU: %X, Mapped X.25 Port: %s; alternate destination "
        "not supported.",
        c.valname, r.valcu, c.mapname);
    return true;
  }
  if (IsNamed(r.dbuport)) {
    c.run.Fault(
        "Mapping: Port %s, CU: %X, Mapped X.25Port: %s; dial backup not "
        "supported.",
        c.valname, r.valcu, c.mapname);
    return true;
  }
  return false;
}

/* 8.3. The DLCIs and NAU of map entries of TESK4 units. */
bool Tesk4Dlcis(RowCtx &c) {
  maptbl &r = c.r;
  // prd is handed to validDLCI even when empty, while the other DLCIs are tested only when filled.
  if (!validDLCI(r.prd)) {
    c.run.Fault("%s ID: %2.2X; Valid Parallel Route DLCI is 16 to 1023.",
                c.wltype, c.id);
    return true;
  }
  // A destination row that gives a parallel-route DLCI must give its own destination DLCI too.
  // Source rows are exempt.
  if (!r.srcmap && r.prd[0] && !r.destdlci[0]) {
    c.run.Fault("%s ID: %2.2X: %s", c.wltype, c.id, ErrMsgText(62));
    return true;
  }
  if (r.asd[0] && !validDLCI(r.asd)) {
    c.run.Fault("%s ID: %2.2X; Valid Alternate Route DLCI is 16 to 1023.",
                c.wltype, c.id);
    return true;
  }
  if (r.srcdlci[0] && !validDLCI(r.srcdlci)) {
    c.run.Fault("%s ID: %2.2X; Valid DLCI is 16 to 1023.", c.wltype, c.id);
    return true;
  }
  if (r.destdlci[0] && !validDLCI(r.destdlci)) {
    c.run.Fault(
        "DLCI %s on Destination Mappings %s ID: %2.2X; Valid DLCI is 16 to "
        "1023.",
        r.destdlci, c.wltype, c.id);
    return true;
  }
  if (r.nau[0]) {
    // validparm returns 0 for an accepted value, otherwise the number of the message that
    // ErrMsgText turns into text.
    uint8_t code = validparm("LNM", r.nau);
    if (code) {
      c.run.Fault("NAU: %s on Mappings %s ID: %2.2X, %s", r.nau, c.wltype, c.id,
                  ErrMsgText(code));
      return true;
    }
  }
  return false;
}

/* 8. Map-entry rows. */
bool MapEntryRow(RowCtx &c) {
  maptbl &r = c.r;
  if (!r.wanlanmap) return false;
  // A source row can be identified in three ways: its own XID, the next row's XID, or a MAC with
  // both SAPs. With no XID in either row, a MAC with ssap 4 and rsap 0 fails, while 4 and 4
  // passes.
  if (r.srcmap && !(IsSet(r.xid) || IsSet(c.n.xid) ||
                    (IsSet(r.mac) && r.ssap != 0 && r.rsap != 0))) {
    c.run.Fault(
        "Mapping: %s ID: %2.2X; Either a valid XID or MAC address or SrcSAP or "
        "DestSAP is missing.",
        c.wltype, c.id);
    return true;
  }
  if (r.xid[0]) {
    uint8_t code = validparm("XID", r.xid);
    if (code) {
      c.run.Fault("%s ID: %2.2X; %s", c.wltype, c.id, ErrMsgText(code));
      return true;
    }
  }
  if (c.run.gates.tesk4 && Tesk4Dlcis(c)) return true;
  if (r.mac[0]) {
    // Room for 12 characters and the terminator. The test gets the copy, so the staged row is not
    // its argument.
    char mac[13];
    CopyText(mac, r.mac);
    uint8_t code = validparm("RMA", mac);
    if (code) {
      c.run.Fault(r.srcmap ? "MAC: on Source Mappings %s ID: %2.2X; %s"
                           : "MAC: on Destination Mappings %s ID: %2.2X; %s",
                  c.wltype, c.id, ErrMsgText(code));
      return true;
    }
  }
  char mapname[kPortNameSize];
  CopyText(mapname, c.mapname);
  uint8_t code = validparm("MAP", mapname);
  if (code) {
    c.run.Fault(r.srcmap ? "Source Mappings %s ID: %2.2X; %s"
                         : "Destination Mappings %s ID: %2.2X; %s",
                c.wltype, c.id, ErrMsgText(code));
    return true;
  }
  // BURO units and QLLC rows may leave the destination name out.
  if (!r.srcmap && NoName(r.destname) && !c.run.gates.buro && !r.qllcveltmap) {
    c.run.Fault("Mapping: Destination Name does not exist.");
    return true;
  }
  if (!r.qllcveltmap && R5_or_later) {
    if (!validDialBackupPort(r.dbuport)) {
      c.run.Fault("Port <%s> is not a Dial Backup port (LAN PU ID: %2.2X).",
                  r.dbuport, c.id);
      return true;
    }
    // An XID that is empty or "0" cannot stand in for the backup destination, so a row with a
    // backup port then needs dbudestname. A dbuport starting with "None" means there is no backup
    // to check.
    if ((!r.xid[0] || strcmp(r.xid, "0") == 0) && !Begins(r.dbuport, "None") &&
        NoName(r.dbudestname)) {
      c.run.Fault("Dial Backup %s (LAN PU ID: %2.2X).",
                  ErrMsgText(kMsgDestNotExist), c.id);
      return true;
    }
  }
  return false;
}

/* 9. An internal MAC named by more than one incoming-call address. */
bool IncomingCall(RowCtx &c) {
  const char *ica = c.r.ica;
  // The length is tested before ica[2] is read, and the digit test keeps n within 0 to 9. Names of
  // another form are not counted.
  if (!IsNamed(ica) || strlen(ica) < 3 ||
      !isdigit(static_cast<unsigned char>(ica[2])))
    return false;
  int n = ica[2] - '0';
  // Counts are kept in the run across rows: the first row naming IM3 raises imcount[3] to 1 and
  // passes, the second raises it to 2 and faults.
  if (++c.run.imcount[n] > 1) {
    c.run.Fault(
        "LAN or SDLC PU: IM%d is used more than once for incoming "
        "calls.",
        n);
    return true;
  }
  return false;
}

/* 10. The same XID under two connection ids. */
bool DuplicatedXid(RowCtx &c) {
  if (DuplicateXid(c.r.connectid, c.r.xid)) {
    c.run.Fault("Duplicated XID %s", c.r.xid);
    return true;
  }
  return false;
}

/* 11. Every destination name must have an address. */
bool DestNames(RowCtx &c) {
  const maptbl &r = c.r;
  // Topic is passed to ValidDestname below, so it has to be set before the loop.
  snprintf(Topic, kTopicSize, "%s", "Mapping");
  struct Name {
    const char *text;
    uint8_t kind;
  };
  // Only DteName is tested as an X.25 name; the order here decides which bad name is reported.
  const Name names[] = {{r.destname, kNetNone},
                        {r.altdestname, kNetNone},
                        {r.dbudestname, kNetNone},
                        {r.altdbudestname, kNetNone},
                        {r.DteName, kNetX25}};
  for (const Name &nm : names) {
    if (!ValidDestname(nm.text, nm.kind, Topic, c.run.DiagStr)) {
      /* ValidDestname has written the message. */
      c.run.errstate = 0;
      // The state is set by hand because this path does not go through run.Fault, which would need
      // a message of its own.
      c.run.othererror = 1;
      return true;
    }
  }
  return false;
}

/* Access-port protocols whose PU rows need no source SAP. */
const char *const kNoSsapProtocols[] = {"PRJ", "SRJ", "HAS", "TAS", "TBS"};

/* 12. Source and remote SAPs. */
bool Saps(RowCtx &c) {
  const maptbl &r = c.r;
  const char *sapText = ErrMsgText(kMsgSapRange);
  bool qllcOffLan = Begins(c.wltype, "QLLC") && r.mapport != kLanMapPort;
  // A destination of "None" needs no source SAP. Otherwise the row kind decides: A rows are
  // excused by access-port protocol, W rows when they are QLLC off the LAN, and N rows are not
  // faulted.
  if (!Is(r.destname, "None") && !validSAP(r.ssap)) {
    if (c.isA && !BeginsAny(r.accessPortProtocol, kNoSsapProtocols,
                            std::size(kNoSsapProtocols))) {
      c.run.Fault("Mapping: Port: %s, CU: %2.2X; %2.2X: %s", c.valname, r.valcu,
                  r.ssap, sapText);
      return true;
    }
    if (c.isW && !qllcOffLan) {
      c.run.Fault("Mapping: %s ID: %2.2X; %2.2X: %s", c.wltype, c.id, r.ssap,
                  sapText);
      return true;
    }
  }
  bool qllcOnLan = Begins(c.wltype, "QLLC") && r.mapport == kLanMapPort;
  // The remote SAP matters only once a MAC is given. Destination rows are tested only for QLLC on
  // the LAN: with mapport 9 a bad rsap faults, with mapport 3 it passes.
  if (r.mac[0] && !validSAP(r.rsap) && c.isW && (r.srcmap || qllcOnLan)) {
    c.run.Fault("Mapping: %s ID: %2.2X; %2.2X: %s", c.wltype, c.id, r.rsap,
                sapText);
    return true;
  }
  return false;
}

/* 13. Reserved SAPs. */
bool ReservedSaps(RowCtx &c) {
  const maptbl &r = c.r;
  // NetView rows carry no reserved-SAP test.
  if (!c.isA && !c.isW) return false;
  if (isReservedSap(r.ssap)) {
    if (c.isA)
      c.run.Fault(
          "Mapping: Port: %s, CU: %2.2X; %2.2X is a reserved SAP value.",
          c.valname, r.valcu, r.ssap);
    else
      c.run.Fault("Mapping: %s ID: %2.2X; %2.2X is a reserved SAP value.",
                  c.wltype, c.id, r.ssap);
    return true;
  }
  if (isReservedSap(r.rsap)) {
    if (c.isA)
      c.run.Fault("Mapping: Port: %s, CU: %X; %X is a reserved SAP value.",
                  c.valname, r.valcu, r.rsap);
    else
      c.run.Fault("Mapping: %s ID: %2.2X; %X is a reserved SAP value.",
                  c.wltype, c.id, r.rsap);
    return true;
  }
  return false;
}

/* The row checks in their order. */
bool (*const kRowChecks[])(RowCtx &) = {
    DialMappings,   QllcMappings,   SourceNau,   MappedPort,
    X25Consistency, X25Unsupported, MapEntryRow, IncomingCall,
    DuplicatedXid,  DestNames,      Saps,        ReservedSaps};

}  // namespace

// Runs all checks on one row before moving to the next, and ends at the first fault, so at most
// one fault is reported per walk. The checks share the run's NAU list and incoming-call counts, so
// rows must be visited once each and in table order.
Flow CheckMapTable(ValidationRun &run) {
  const StagingState &st = Staging();
  if (st.maxglobalidx > kMaxSessions) {
    run.FaultKeep(
        "Sessions: %d; Exceeded 120 sessions plus 2 NetView sessions.",
        st.maxglobalidx);
    return Flow::kEnd;
  }
  // The cap keeps the sink row from being tested as r; at most it is read as the next row of the
  // last one.
  uint16_t rows = st.globalmapidx < kMapSinkRow ? st.globalmapidx : kMapSinkRow;
  for (uint16_t i = 0; i < rows; ++i) {
    maptbl *r = MapRow(i);
    // The index advances by one, so n is the destination row only while r is a source row. For a
    // destination row it is whatever follows the entry.
    const maptbl *n = MapRow(i + 1);
    if (!r || !n) break;
    // The initializers follow the field order of RowCtx, so a field added or moved there must be
    // matched here.
    RowCtx c{run,
             *r,
             *n,
             nullptr,
             r->valport + 1,
             "",
             "",
             Is(r->valtype, "A"),
             Is(r->valtype, "N"),
             Is(r->valtype, "W")};
    // On a BURO unit each row gets the QLLC wording, whatever its own qllcveltmap says.
    c.wltype = run.gates.buro || r->qllcveltmap ? "QLLC VELT" : "LAN PU";
    port_num_to_str(r->valport, c.valname);
    port_num_to_str(r->mapport, c.mapname);
    for (auto check : kRowChecks)
      if (check(c)) return Flow::kEnd;
  }
  return Flow::kGoOn;
}
