/*
 * This file contains the port and PU staging rules: the tables of what
 * each port type stages (put_port_param) and the PU rules (put_pu_param).
 *
 * Divisions: type tests; the port tables (settings of every port, then
 * one table per port type, in the order a record is matched against
 * them); the port rules' named specials; put_port_param; the PU tables
 * and put_pu_param.
 */
#include "stage/portrules.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <span>
#include <string>

#include "names/names.h"
#include "stage/fieldcopy.h"
#include "stage/maptable.h"

namespace {

/* ---- Type tests ------------------------------------------------------ */

/* A test on a protocol text: one of the names (any case), compared whole
 * or, with prefix, on that many first characters. No name: every type. */
struct TypeTest {
  // Unused places stay null and end the list early; four names fill it completely, so no
  // terminator is needed.
  const char *names[4];
  uint8_t prefix;
};

// Tries the names in turn and stops at the first match. With prefix 0, "enc" passes {"ENC"} but
// "ENCX" does not; with prefix 4, "XDTE2" passes {"XDTE"}.
bool Passes(const TypeTest &test, std::string_view type) {
  if (!test.names[0]) return true;
  for (const char *name : test.names) {
    if (!name) break;
    size_t n = test.prefix ? test.prefix : strlen(name);
    if (!test.prefix && type.size() != n) continue;
    // The view need not be terminated at its end, so a text shorter than the prefix is dropped
    // before strncasecmp could read past it.
    if (type.size() < n) continue;
    if (strncasecmp(type.data(), name, n) == 0) return true;
  }
  return false;
}

constexpr TypeTest kAnyType = {{nullptr}, 0};

/* ---- Port tables ----------------------------------------------------- */

#define PN(d, s)                                         \
  MakeNumber<sizeof(PortSettings::d), sizeof(tport::s)>( \
      offsetof(PortSettings, d), offsetof(tport, s))
// The offsets are taken in PortSettings but applied to the address of a TPortField, so
// PortSettings has to stay its first base. def is the text staged for an empty field; nullptr
// gives no default.
#define PT(d, s, def)                                  \
  MakeCopy<sizeof(PortSettings::d), sizeof(tport::s)>( \
      offsetof(PortSettings, d), offsetof(tport, s), Take::Text, def)
// Like PT, but stages only the first word of the record's text.
#define PW(d, s, def)                                  \
  MakeCopy<sizeof(PortSettings::d), sizeof(tport::s)>( \
      offsetof(PortSettings, d), offsetof(tport, s), Take::Word, def)
// For IP addresses: the first word, staged unpadded.
#define PIP(d, s)                                      \
  MakeCopy<sizeof(PortSettings::d), sizeof(tport::s)>( \
      offsetof(PortSettings, d), offsetof(tport, s), Take::WordIp, nullptr)

constexpr FieldCopy kPortNames[] = {
    PW(PortNAUName, linenau, nullptr),
    PW(clocking, clo, "External"),
};
// An empty state is staged as "E", which PortStateLetter then turns into "I".
constexpr FieldCopy kPortState[] = {PW(pss, pss, "E")};
constexpr FieldCopy kPortLine[] = {
    PW(speed, spe, nullptr),
    PN(cts, cts),
    PN(dcd, dcd),
    PN(dsr, dsr),
    PN(dtr, dtr),
    PN(rts, rts),
    PT(rcl, rcl, nullptr),
    PN(irequired, irequired),
    PT(xfu, xfu, "EOM"),
};

/* The frequency settings of LAN and frame-relay ports. */
constexpr FieldCopy kFrequency[] = {
    PN(fst, fst),
    PN(frt, frt),
    PN(ird, ird),
    PN(EnaSAPFreqCtl, EnaSAPFreqCtl),
    PN(SAPFwdInterval, SAPFwdInterval),
    PN(SAPFilterInterval, SAPFilterInterval),
    PN(EnaRIPFreqCtl, EnaRIPFreqCtl),
    PN(RIPFwdInterval, RIPFwdInterval),
    PN(RIPFilterInterval, RIPFilterInterval),
    PN(rut, rut),
    PN(rat, rat),
    PN(sut, sut),
    PN(sat, sat),
};

// An empty localmac becomes "0" here, while kTkr gives the same field no default. The record's rws
// and tws go to xrws and xtws, as in the other tables that carry them.
constexpr FieldCopy kEnc[] = {
    PW(localmac, localmac, "0"),
    PW(burnedmac, burnedmac, nullptr),
    PW(eff, eff, nullptr),
    PN(t1, t1),
    PN(t2, t2),
    PN(tti, tti),
    PN(xrws, rws),
    PN(xtws, tws),
    PW(n2, n2, nullptr),
    PIP(ipa, ipa),
    PW(nmk, nmk, nullptr),
    PW(dfg, dfg, nullptr),
    PW(df2, df2, nullptr),
    PT(ixf, ixf, nullptr),
    PN(rsm, rsm),
};

constexpr FieldCopy kTkr[] = {
    PW(localmac, localmac, nullptr),
    PW(burnedmac, burnedmac, nullptr),
    PN(lsp, lsp),
    PN(slt, slt),
    PW(bct, bct, nullptr),
    PN(rn, rn),
    PN(bn, bn),
    PN(t1, t1),
    PN(t2, t2),
    PN(tti, tti),
    PN(xrws, rws),
    PN(xtws, tws),
    PW(n2, n2, nullptr),
    PIP(ipa, ipa),
    PW(nmk, nmk, nullptr),
    PW(dfg, dfg, nullptr),
    PW(df2, df2, nullptr),
    PT(ixf, ixf, nullptr),
    PN(rsm, rsm),
};

// Shared by XFR and DBU ports. The IP settings are kept apart in kFrameRelayIp because they depend
// on the release as well as on the type.
constexpr FieldCopy kFrameRelay[] = {
    PW(lmp, lmp, nullptr),
    PN(lpt, lpt),
    PN(fsp, fsp),
    PN(t1, t1),
    PN(t2, t2),
    PN(tti, tti),
    PN(xrws, rws),
    PN(xtws, tws),
    PW(n2, n2, nullptr),
    PW(vma, vma, nullptr),
    PN(vrn, vrn),
    PN(vbn, vbn),
    PN(cbs, cbs),
    PN(ebs, ebs),
    PN(slw, slw),
    PN(dlw, dlw),
    PW(sbp, sbp, nullptr),
    PN(ifr, ifr),
    PN(sst, sst),
    PN(pnr, pnr),
    PN(pxa, pxa),
    PT(bpt, bpt, nullptr),
    PT(lff, lff, nullptr),
    PN(mfs, mfs),
    PT(rtu, rtu, nullptr),
    PN(rsm, rsm),
    PT(arp, arp, nullptr),
};
/* The IP settings of frame-relay ports, not on release-1 units. */
constexpr FieldCopy kFrameRelayIp[] = {
    PIP(ipa, ipa),
    PW(nmk, nmk, nullptr),
    PW(dfg, dfg, nullptr),
    PW(df2, df2, nullptr),
};
// These two are taken as text, without the first-word cut and unpadding that PIP gives ipa.
constexpr FieldCopy kXfrOnly[] = {PT(ip2, ip2, nullptr), PT(nm2, nm2, nullptr)};

// A record with all six fields empty still yields a complete set of settings. mfs is not in the
// table; MfsText reads it from the record.
constexpr FieldCopy kTsdlc[] = {
    PW(carrier, car, "Constant"), PW(pause, pau, "0.20"), PW(nrzi, nrz, "No"),
    PW(st1, st1, "20"),           PW(slo, slo, "600"),    PW(n2, n2, "3"),
};
constexpr FieldCopy kHsdlc[] = {PW(carrier, car, "Constant"),
                                PW(nrzi, nrz, nullptr)};
// pra is copied from the record first; BisyncPra then replaces it except on release-1 units.
constexpr FieldCopy kBisync[] = {
    PW(carrier, car, nullptr), PW(pra, pra, nullptr),
    PW(pause, pau, nullptr),   PN(RTO, RTO),
    PW(slo, slo, nullptr),     PW(n2, n2, nullptr),
    PW(tht, tht, nullptr),     PN(ibs, ibs),
};
constexpr FieldCopy kHostBisync[] = {
    PW(carrier, car, nullptr),
    PW(SessionTerm, SessionTerm, nullptr),
    PN(ibs, ibs),
};
constexpr FieldCopy kIff[] = {PT(iff, iff, nullptr)};
constexpr FieldCopy kX25[] = {
    PW(DTEAddr, DTEAddr, nullptr),
    PN(LWS, LWS),
    PN(t1, t1),
    PW(n2, n2, nullptr),
    PN(xrws, rws),
    PN(xtws, tws),
    PW(TPS, TPS, nullptr),
    PW(RPS, RPS, nullptr),
    PN(LTC, LTC),
    PN(HTC, HTC),
    PN(UCA, UCA),
    PN(nps, nps),
    PIP(ipa, ipa),
    PW(nmk, nmk, nullptr),
    PW(dfg, dfg, nullptr),
    PW(df2, df2, nullptr),
};
constexpr FieldCopy kAsync[] = {
    PW(carrier, car, "Constant"),
    PT(phy, phy, nullptr),
    PT(sto, sto, nullptr),
    PT(par, par, nullptr),
    PT(dat, dat, nullptr),
    PN(idl, idl),
    PN(tfg, tfg),
    PN(rfc, rfc),
    PN(esf, esf),
    PN(aof, aof),
    PN(rtc, rtc),
    PN(ort, ort),
    PW(prt, prt, nullptr),
};
constexpr FieldCopy kDialBackup[] = {
    PT(dct, dct, nullptr),
    PN(dit, dit),
    PN(dst, dst),
    PT(mis, mis, nullptr),
    PT(mds, mds, nullptr),
    PT(mhs, mhs, nullptr),
    PN(dti, dti),
    PN(tcu, tcu),
    PT(dcontype, dcontype, nullptr),
};
// Staged by the last row of kPortRules; StagePort reads the result to decide on the ISDN settings.
constexpr FieldCopy kDev[] = {PT(dev, dev, nullptr)};
constexpr FieldCopy kIsdn[] = {
    PT(ist, ist, nullptr), PN(ict, ict),          PN(ira, ira),
    PN(icd, icd),          PN(ift, ift),          PN(ifp, ifp),
    PT(ils, ils, nullptr), PT(lid, lid, nullptr),
};

/* ---- Port specials ---------------------------------------------------- */

using PortSpecial = void (*)(PortSettings &, tport &, const ProductGates &);

/* "I" for a state beginning with E (enabled), else "O". */
const char *StateLetter(const char *state) {
  // Only the first character counts, so an empty state gives "O".
  return (state[0] == 'E' || state[0] == 'e') ? "I" : "O";
}

// Reads the staged state, not the record's, so the default of kPortState is already in effect.
void PortStateLetter(PortSettings &p, tport &, const ProductGates &) {
  CopyText(p.pss_str, StateLetter(p.pss));
}

void SltText(PortSettings &p, tport &, const ProductGates &) {
  CopyText(p.slt_str, p.slt == 1 ? "YES" : "NO");
}

// Takes the flag from the record because no port table copies mfs; the staged p.mfs stays 0.
void MfsText(PortSettings &p, tport &rec, const ProductGates &) {
  int16_t mfs = rec.mfs;
  CopyText(p.mfs_str, mfs == 1 ? "Yes" : "No");
}

// Runs after kBisync and overwrites the copied pra with one derived from the pause. Release-1
// units return early and keep the record's own value.
void BisyncPra(PortSettings &p, tport &rec, const ProductGates &g) {
  if (g.r1) return;
  // The field need not be terminated, so it is bounded by its width and copied into a string
  // before DerivePra reads it as a C string.
  std::string pause(FieldText(rec.pau, sizeof rec.pau));
  DerivePra(pause.c_str(), p.pra, sizeof p.pra);
}

/* "None" (any case) stands for no port. */
void PortOrNone(char (&dst)[5], const char *field, size_t width) {
  std::string_view text = FieldText(field, width);
  if (text.size() == 4 && strncasecmp(text.data(), "None", 4) == 0) text = {};
  CopyText(dst, text);
}

void DialBackupCircuits(PortSettings &p, tport &rec, const ProductGates &) {
  // Circuits are numbered from 1; slot 0 is skipped on both sides and stays zero in the staged
  // port.
  for (size_t i = 1; i <= 8; ++i) {
    CopyText(p.pv[i].pvport, FieldText(rec.pv[i].pvport, 5));
    p.pv[i].pvdlci = rec.pv[i].pvdlci;
  }
  PortOrNone(p.dpt, rec.dpt, sizeof rec.dpt);
  PortOrNone(p.dlp, rec.dlp, sizeof rec.dlp);
}

/* One row of the port rules: a record whose protocol passes the test
 * takes the fields (and the frequency settings, and the special). */
struct PortRule {
  // The test sees the first word of the record's porttype, as staged in protocol.
  TypeTest test;
  bool notR1; /* the row does not apply on release-1 units */
  std::span<const FieldCopy> fields;
  bool frequency;
  // Called after the row's fields are copied, so it may read or replace them; null when the row
  // needs none.
  PortSpecial special;
};

/* Every row a record passes applies, in this order. */
const PortRule kPortRules[] = {
    {kAnyType, false, kPortNames, false, nullptr},
    {kAnyType, true, kPortState, false, PortStateLetter},
    {kAnyType, false, kPortLine, false, nullptr},
    {{{"ENC"}, 0}, false, kEnc, true, nullptr},
    {{{"TKR"}, 0}, false, kTkr, true, SltText},
    {{{"XFR", "DBU"}, 0}, false, kFrameRelay, true, nullptr},
    {{{"XFR", "DBU"}, 0}, true, kFrameRelayIp, false, nullptr},
    {{{"XFR"}, 0}, false, kXfrOnly, false, nullptr},
    {{{"TSDLC"}, 0}, false, kTsdlc, false, MfsText},
    {{{"HSDLC"}, 0}, false, kHsdlc, false, nullptr},
    {{{"TBSC", "PRJE", "SRJE"}, 0}, false, kBisync, false, BisyncPra},
    {{{"HBSC"}, 0}, false, kHostBisync, false, nullptr},
    {kAnyType, false, kIff, false, nullptr},
    {{{"XDTE", "XDCE"}, 4}, false, kX25, false, nullptr},
    {{{"TASC", "HASC"}, 0}, false, kAsync, false, nullptr},
    {{{"DBU"}, 0}, false, kDialBackup, false, DialBackupCircuits},
    {kAnyType, false, kDev, false, nullptr},
};

/* Port 11 with an ISDN device carries the ISDN settings. */
constexpr uint8_t kIsdnPort = 11;

// Builds one port from its record by running through kPortRules. An XFR port on a later release,
// for example, takes the three general rows, kFrameRelay with kFrequency, kFrameRelayIp, kXfrOnly,
// kIff and kDev. The record is not const because taking first words cuts its texts.
void StagePort(TPortField &p, tport &rec, const ProductGates &g) {
  p.PortID = rec.portid;
  port_num_to_str(p.PortID, p.portname);
  CopyText(p.protocol, FirstWord(rec.porttype, sizeof rec.porttype));
  // The view points into p.protocol and is used for the whole loop, so no table row or special may
  // write that field.
  std::string_view type = FieldText(p.protocol, sizeof p.protocol);
  for (const PortRule &rule : kPortRules) {
    if (rule.notR1 && g.r1) continue;
    if (!Passes(rule.test, type)) continue;
    for (const FieldCopy &row : rule.fields) ApplyCopy(row, &p, &rec);
    if (rule.frequency) ApplyCopies(kFrequency, &p, &rec);
    if (rule.special) rule.special(p, rec, g);
  }
  // Has to follow the loop, since dev is only filled by its last row.
  if (p.PortID == kIsdnPort && strcasecmp(p.dev, "ISDN") == 0)
    ApplyCopies(kIsdn, &p, &rec);
}

/* ---- PU tables ---------------------------------------------------------- */

#define CN(d, s)                                                         \
  MakeNumber<sizeof(TCUField::d), sizeof(tpu::s)>(offsetof(TCUField, d), \
                                                  offsetof(tpu, s))
#define CT(d, s, def)                            \
  MakeCopy<sizeof(TCUField::d), sizeof(tpu::s)>( \
      offsetof(TCUField, d), offsetof(tpu, s), Take::Text, def)
#define CW(d, s, def)                            \
  MakeCopy<sizeof(TCUField::d), sizeof(tpu::s)>( \
      offsetof(TCUField, d), offsetof(tpu, s), Take::Word, def)

// The staged names differ from the record's in places: CUID comes from puid, dmd from dat and
// puxid from xid.
constexpr FieldCopy kPuIds[] = {
    CN(ada, ada),
    CN(max, max),
    CN(dlo, dlo),
    CN(dhi, dhi),
    CN(CUID, puid),
    CW(dmd, dat, nullptr),
    CW(CUNAUName, cun, nullptr),
    CW(puxid, xid, nullptr),
    CW(maxdata, maxdata, nullptr),
};
// Mind the crossed names: the staged dlci holds the record's rma, and the record's dlci goes to
// dlcir2. Likewise sap comes from ssa.
constexpr FieldCopy kPuSession[] = {
    CW(cut, cut, nullptr),
    CT(contype, contype, nullptr),
    CT(ssapstr, ssapstr, nullptr),
    CN(sap, ssa),
    CN(rsa, rsa),
    CT(gpa, gpa, nullptr),
    CW(prd, prd, nullptr),
    CW(asd, asd, nullptr),
    CT(tpr, tpr, nullptr),
    CN(bad, bad),
    CW(destname, destname, "None"),
    CW(altdestname, altdestname, "None"),
    CT(dlci, rma, nullptr),
    CT(dlcir2, dlci, nullptr),
    CW(dbuport, dbuport, "None"),
    CW(dbudestname, dbudestname, "None"),
    CW(altdbudestname, altdbudestname, "None"),
};
constexpr FieldCopy kPuSdlc[] = {CW(ica, ica, "None")};
// No default for css, so unlike a port's state an empty PU state ends up as "O".
constexpr FieldCopy kPuState[] = {
    CT(css, css, nullptr),
    CW(mapport, mapport, nullptr),
};
constexpr FieldCopy kPuHsdlc[] = {
    CT(hsdlctpa, hsdlctpa, nullptr),
    CT(hsdlctgpa, hsdlctgpa, nullptr),
};

constexpr TypeTest kBisyncPorts = {{"TBSC", "HBSC", "PRJE", "SRJE"}, 4};
constexpr TypeTest kHsdlcPorts = {{"HSDLC"}, 5};
// Three characters cover both TSDLC and HSDLC, so an HSDLC port passes this test as well as
// kHsdlcPorts.
constexpr TypeTest kSdlcPorts = {{"TSD", "HSD"}, 3};

// Indexed by device slot, as hexadecimal text: slot 0 is "40", slot 10 is "4A", slot 31 is "5F".
// The order is therefore part of the data.
const char *const kDeviceAddresses[PELLAM_MAX_DEVICES] = {
    "40", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "4A",
    "4B", "4C", "4D", "4E", "4F", "50", "D1", "D2", "D3", "D4", "D5",
    "D6", "D7", "D8", "D9", "5A", "5B", "5C", "5D", "5E", "5F",
};

/* Copies the device models; on release-1 units the last slot that holds
 * a model other than "none" decides the device address. */
void StageDevices(TCUField &cu, tpu &rec, const ProductGates &g) {
  for (size_t i = 0; i < PELLAM_MAX_DEVICES; ++i) {
    CopyText(cu.devices[i], FieldText(rec.devices[i], sizeof rec.devices[i]));
    // Later slots overwrite earlier ones: with a model in slot 2 and "none" in all others, ada
    // becomes 0xC2. If every slot says "none", the ada copied from the record stands.
    if (g.r1 && strncasecmp(cu.devices[i], "none", 4) != 0)
      cu.ada = static_cast<uint8_t>(strtoul(kDeviceAddresses[i], nullptr, 16));
  }
}

/* NetView mark k (1 or 2) of a PU on an HSDLC port: the NetView PU is
 * mapped to this port and has the PU's XID. */
int NetViewMark(const TCUField &cu, uint8_t portid) {
  const StagedNetView *nv = Staging().nv;
  // One enabled NetView PU is enough to go on. The loop below does not look at ena again; it
  // relies on the map texts, which PUTUNIT sets to "0" where ena is 0.
  if (nv[0].ena != 1 && nv[1].ena != 1) return 0;
  // A shortcut: the loop would also return 0 when neither is mapped to this port.
  if (port_str_to_num(nv[0].map, 0) != portid &&
      port_str_to_num(nv[1].map, 0) != portid)
    return 0;
  int mark = 0;
  for (int k = 0; k < 2; ++k) {
    if (port_str_to_num(nv[k].map, 0) == portid &&
        strcasecmp(nv[k].xid, cu.puxid) == 0)
      mark = k + 1; /* mark 2 is taken last */
  }
  // 0 means no match; otherwise the mark is the index in nv plus 1.
  return mark;
}

// Stages one PU in an order that matters: kPuIds supplies the ada that StageDevices may replace
// and the puxid that NetViewMark compares. The port must already be staged, since its protocol
// selects the steps and its tht goes to the map row.
void StagePu(TPortField &port, uint8_t portid, tpu &rec, TCUField &cu,
             const ProductGates &g) {
  std::string_view protocol = FieldText(port.protocol, sizeof port.protocol);
  ApplyCopies(kPuIds, &cu, &rec);
  if (Passes(kBisyncPorts, protocol)) StageDevices(cu, rec, g);
  int mark = Passes(kHsdlcPorts, protocol) ? NetViewMark(cu, portid) : 0;
  ApplyCopies(kPuSession, &cu, &rec);
  if (Passes(kSdlcPorts, protocol)) ApplyCopies(kPuSdlc, &cu, &rec);
  // Release-1 PUs end here: no state, mapped port, connection id, HSDLC texts or map row.
  if (g.r1) return;
  ApplyCopies(kPuState, &cu, &rec);
  CopyText(cu.css_str, StateLetter(cu.css));
  // Overrides the mapport just copied from the record, so it has to come after kPuState and before
  // the map row is added.
  if (g.velt) CopyText(cu.mapport, "LAN");
  // A PU that matches a NetView PU takes over that one's connection id and adds no row of its own;
  // PUTUNIT has already called AddNetViewRow for enabled NetView PUs.
  if (mark)
    CopyText(cu.connectid, Staging().nv[mark - 1].cid);
  else
    AddPuRow(portid, port.protocol, port.tht, cu);
  // Copied after AddPuRow, so the HSDLC texts are still empty in the entry while the map row is
  // being made.
  ApplyCopies(kPuHsdlc, &cu, &rec);
}

}  // namespace

const char *DeviceAddress(size_t slot) {
  return slot < PELLAM_MAX_DEVICES ? kDeviceAddresses[slot] : "";
}

// Worked values: "0.20" gives 1 / 0.2 = 5 and the text "05"; "0.3" gives 3.33, cut to "03"; "2"
// gives 0.5, cut to "00".
void DerivePra(const char *pause, char *pra, size_t size) {
  float seconds = static_cast<float>(atof(pause ? pause : ""));
  // Kept for a null, empty, non-numeric, zero or negative pause, none of which is above 0.
  long whole = 5;
  if (seconds > 0) {
    float rate = 1.0f / seconds;
    // The limit is tested on the float, before the cast, because a tiny pause gives a rate that a
    // long might not hold. It also keeps the text to three digits, which fit pra[4] with the
    // terminator.
    whole = rate >= 999.0f ? 999 : static_cast<long>(rate);
  }
  snprintf(pra, size, "%2.2ld", whole);
}

void put_port_param(TKolvField &unit, uint8_t portcount, portarray &ports) {
  StagingState &st = Staging();
  const ProductGates &g = st.Gates();
  // The cap protects both the caller's array and porttbl, which has one row for each possible
  // port.
  size_t n = portcount < PELLAM_MAX_PORTS ? portcount : PELLAM_MAX_PORTS;
  // Drops the PUs of the earlier ports too, so PUTPU has to be called again after each PUTPORT.
  unit.ports.clear();
  unit.ports.reserve(n);
  st.portidx = 0;
  for (PortTblRow &row : st.porttbl) row = PortTblRow{};
  for (size_t i = 0; i < n; ++i) {
    // The new entry is value-initialized, so settings that no rule stages for this type read as
    // zero or empty.
    unit.ports.emplace_back();
    TPortField &p = unit.ports.back();
    StagePort(p, ports.parray[i], g);
    // Rows follow the order of the caller's array, not the port number, so row i belongs to
    // unit.ports[i].
    PortTblRow &row = st.porttbl[st.portidx++];
    row.portid = p.PortID;
    CopyText(row.protocol, p.protocol);
    CopyText(row.portname, p.portname);
  }
}

// Replaces the staged entries, but does not take back map rows that an earlier call for the same
// port added; this is why each port is put once per staging.
void put_pu_param(TPortField &port, uint8_t portid, uint8_t pucount,
                  puarray &pus) {
  const ProductGates &g = Staging().Gates();
  size_t n = pucount < PELLAM_MAX_PUS ? pucount : PELLAM_MAX_PUS;
  port.cus.clear();
  port.cus.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    port.cus.emplace_back();
    StagePu(port, portid, pus.puarry[i], port.cus.back(), g);
  }
  // Set last, to the capped count rather than the caller's pucount.
  port.pucnt = static_cast<uint8_t>(n);
}
