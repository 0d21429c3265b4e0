/*
 * This file contains the staging state of the library (see
 * stage/staging.h): its one instance, the copy of a unit record into the
 * staged unit entry with its rules, the end of a staging, and the encoding
 * of a description.
 */
#include "stage/staging.h"

#include <string.h>
#include <strings.h>

#include "QVUTILL.h"
#include "lib/state.h"
#include "names/names.h"
#include "ovr/ovrtables.h"
#include "stage/fieldcopy.h"
#include "stage/maptable.h"
#include "win/dospath.h"

namespace {

/* The text fields of the unit record, each terminated within its width
 * when staged (a caller's record need not be). */
#define UNIT_TEXTS(X)                                                         \
  X(nvd)                                                                      \
  X(nvx)                                                                      \
  X(ssp)                                                                      \
  X(nd2) X(nx2) X(codeversion) X(description) X(cid) X(bima) X(ima)           \
      X(nvdestname1) X(nvdestname2) X(mgrconnection) X(nvmap1) X(nvmap2)      \
          X(nvcontyp1) X(nvcontyp2) X(slo) X(sna) X(sco) X(cna) X(cip) X(cac) \
              X(nvdlci1) X(nvdlci2) X(ixtp) X(iptp) X(nbtp) X(sntp) X(ottp)   \
                  X(srp) X(ltp) X(slp) X(ipp) X(ixp) X(nbp) X(ott) X(tsp)     \
                      X(tpa) X(tdb) X(tst) X(tip) X(sus) X(sps) X(ssb) X(sip) \
                          X(snk) X(sdg) X(ser) X(erb) X(rtp) X(pha) X(sha)    \
                              X(rxp) X(ign) X(iip) X(inm) X(nvdbuport1)       \
                                  X(nvdbuport2) X(nvdbudestname1)             \
                                      X(nvdbudestname2) X(dhd) X(dht) X(dhe)  \
                                          X(dhp) X(dha) X(dam) X(dtp) X(dff)  \
                                              X(patchid) X(nvprd1) X(nvprd2)

template <size_t N>
void Terminate(char (&text)[N]) {
  text[N - 1] = '\0';
}

void TerminateUnitTexts(tunit &u) {
#define TERMINATE(field) Terminate(u.field);
  UNIT_TEXTS(TERMINATE)
#undef TERMINATE
  for (Imac &slot : u.imac) {
    Terminate(slot.ima);
    Terminate(slot.irport);
    Terminate(slot.irdlci);
  }
}

/* The text, or dflt when it is empty. */
template <size_t N>
void OrDefault(char (&text)[N], const char *dflt) {
  if (text[0] == '\0') CopyText(text, dflt);
}

/* The staged description takes this many characters of the record's. */
constexpr size_t kDescriptionChars = 255;

/* First internal MAC slot that a unit's further MACs use. */
constexpr size_t kFirstImacSlot = 2;

/* A host name and the MAC it resolves to; both "0" for no name. */
template <size_t N, size_t M>
void HostAndMac(char (&name)[N], char (&mac)[M]) {
  if (name[0] == '\0') {
    CopyText(name, "0");
    CopyText(mac, "0");
    return;
  }
  uint8_t sap = 0;
  NameToMac(name, mac, &sap);
}

/* The copy rules of the unit settings, on the staged copy of the record. */
void ApplyUnitRules(TKolvField &u) {
  u.ProductType = static_cast<uint8_t>(u.producttype & 0xFF);
  CopyText(u.CodeVersion, u.codeversion[0] ? u.codeversion : "None");
  CopyText(u.Description, FieldText(u.description, kDescriptionChars));
  prc_description(u.Description, sizeof u.Description);
  for (size_t i = 0; i < kFirstImacSlot; ++i) u.imac[i] = Imac{};
  for (size_t i = kFirstImacSlot; i < 10; ++i) OrDefault(u.imac[i].irdlci, "0");
  OrDefault(u.mgrconnection, "IMA");
  OrDefault(u.nvdestname1, "None");
  OrDefault(u.nvdestname2, "None");
  if (u.enanv1 == 0) CopyText(u.nvmap1, "0");
  if (u.enanv2 == 0) CopyText(u.nvmap2, "0");
  UnpadIpAddr(u.sip);
  UnpadIpAddr(u.iip);
  HostAndMac(u.dhd, u.dhdmac);
  HostAndMac(u.dam, u.dammac);
  for (char *t : {u.dht, u.dhe, u.dhp, u.dha}) {
    if (t[0] == '\0') CopyText(t, 5, "0");
  }
  OrDefault(u.dtp, "DEFAULT");
  OrDefault(u.dff, "All");
  OrDefault(u.patchid, "None");
  /* The writer fills the NetView addresses itself. */
  u.nvd[0] = '\0';
  u.nd2[0] = '\0';
}

void StageNetView(StagedNetView &nv, int16_t ena, const char *xid,
                  const char *map) {
  nv.ena = ena;
  CopyText(nv.xid, xid);
  CopyText(nv.map, map);
  nv.cid[0] = '\0';
}

/* Records the staged unit's product type as the library's. */
void RecordProductType(int16_t producttype) {
  ptype = producttype;
}

}  // namespace

StagingState &Staging() {
  static StagingState state;
  return state;
}

ProductGates GatesOf(int16_t t) {
  ProductGates g;
  g.r1 = QVISR1(t) != 0;
  g.r2 = QVISR2(t) != 0;
  g.r3 = QVISR3(t) != 0;
  g.r4 = QVISR4(t) != 0;
  g.r5 = QVISR5(t) != 0;
  g.r6 = QVISR6(t) != 0;
  g.velt = QVISVELT(t) != 0;
  g.velt2r1 = QVISVELT2R1(t) != 0;
  g.tesk = QVISTESK(t) != 0;
  g.tesk4 = QVISTESK4(t) != 0;
  g.buro = QVISBURO(t) != 0;
  g.hascom2 = QVHASCOM2(t) != 0;
  return g;
}

TKolvField *StagingState::FindUnit(const char *unitpath) const {
  TKolvField *unit = Unit();
  if (!unit || !unitpath) return nullptr;
  return strcasecmp(unit->unitpath.c_str(), unitpath) == 0 ? unit : nullptr;
}

TPortField *StagingState::FindPortForPus(uint8_t portid) const {
  TKolvField *unit = Unit();
  if (!unit) return nullptr;
  for (TPortField &port : unit->ports) {
    if (port.PortID == 0 || port.PortID >= 34) continue;
    if (port.PortID == portid) return &port;
  }
  return nullptr;
}

void StagingState::ReleaseTree() {
  root_.reset();
  gates_ = ProductGates{};
}

void StagingState::StageUnit(const char *unitpath, const tunit &rec) {
  ReleaseTree();
  auto root = std::make_unique<NetNode>();
  root->kolv = std::make_unique<TKolvField>();
  TKolvField &u = *root->kolv;
  static_cast<tunit &>(u) = rec;
  TerminateUnitTexts(u);
  u.unitpath = unitpath;
  char name[DOS_MAXFILE] = "";
  DosSplitPath(unitpath, nullptr, nullptr, name, nullptr);
  u.KOLVName = name;
  root->numberofkolv = 1;

  portidx = 0;
  for (PortTblRow &row : porttbl) row = PortTblRow{};
  gates_ = GatesOf(u.producttype);
  RecordProductType(u.producttype);
  ApplyUnitRules(u);
  StageNetView(nv[0], u.enanv1, u.nvx, u.nvmap1);
  StageNetView(nv[1], u.enanv2, u.nx2, u.nvmap2);
  root_ = std::move(root);

  ResetMapTable();
  if (u.enanv1 != 0) AddNetViewRow(1, u);
  if (u.enanv2 != 0) AddNetViewRow(2, u);
}

void EndStaging() {
  Staging().ReleaseTree();
  OvrTablesClear();
  X25PassCount = 0;
}

void prc_description(char *desc, size_t size) {
  if (!desc || size == 0) return;
  std::string out;
  const char *p = desc + strspn(desc, "\r\n");
  while (*p) {
    size_t piece = strcspn(p, "\r\n");
    out.append(p, piece);
    out.push_back('\x02');
    p += piece;
    p += strspn(p, "\r\n");
  }
  CopyText(desc, size, out);
}
