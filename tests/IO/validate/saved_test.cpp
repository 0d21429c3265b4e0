/* Units that validate, saved with SAVEUNIT, read back through the exported
 * readers and staged again from what was read, validate again with 1 and
 * no message: the writer, the readers and the validator agree on every
 * release gate and model of the product table. */
#include <gtest/gtest.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IO/validate/walktest.h"
#include "OVRREC.h"
#include "PELLAML.h"

namespace {

using walktest::Set;
using walktest::WalkTest;

/* One override table as a caller reaches it: records of `size` bytes. */
struct OvrTable {
  // Key of the table's bytes in SavedTest::ovr, so AddOvr has to be given exactly this text.
  const char *name;
  // Converts between bytes and records: StageAll divides by it to get the count it puts, and
  // ReadBack multiplies the count it read by it to size the buffer.
  size_t size;
  uint16_t (*count)(char *);
  void (*get)(char *, void *);
  void (*put)(uint16_t, void *);
};

// NAME is pasted into the function names and also turned into text: IPRIPCONTROL gives
// GETIPRIPCONTROLCOUNT, GETIPRIPCONTROL, PUTIPRIPCONTROL and the name "IPRIPCONTROL". The lambdas
// capture nothing, so they convert to plain function pointers, and they cast the untyped buffer
// back to T.
#define SAVED_OVR(NAME, T)                                              \
  OvrTable {                                                            \
#NAME, sizeof(T), GET##NAME##COUNT,                                   \
        [](char *p, void *e) { GET##NAME(p, static_cast<T *>(e)); },      \
        [](uint16_t n, void *e) { PUT##NAME(n, static_cast<T *>(e)); } \
  }

// IPX25ARP is listed so that its entries are read back, although StageAll finds no bytes for it:
// Everything fills arp directly, and ReadBack moves what it read there too.
const OvrTable kOvrTables[] = {
    SAVED_OVR(EXCESSBURSTCONTROL, TExcessBurstControl),
    SAVED_OVR(IPRIPCONTROL, TIpRipControl),
    SAVED_OVR(IPSTATICROUTE, TIpStaticRoute),
    SAVED_OVR(IPBRIDGINGCONTROL, TIpBridgingControl),
    SAVED_OVR(IPXBRIDGINGCONTROL, TIpxBridgingControl),
    SAVED_OVR(FILTERIPXSAP, TFilterIpxSap),
    SAVED_OVR(FILTERIPXRIP, TFilterIpxRip),
    SAVED_OVR(BRIDGEDLLC2PRIORITY, TBridgedLlc2Priority),
    SAVED_OVR(FILTERMACADDRESS, TFilterMacAddress),
    SAVED_OVR(LLC2BRIDGING, TLlc2Bridging),
    SAVED_OVR(LLC2TARNMANBRIDGING, TLlc2TarnManBridging),
    SAVED_OVR(BPDUCONTROL, TBpduControl),
    SAVED_OVR(IPXSTATICROUTES, TIpxStaticRoutes),
    SAVED_OVR(IPXSTATICSAPS, TIpxStaticSaps),
    SAVED_OVR(IPXSAPSCONTROL, TIpxSapsControl),
    SAVED_OVR(IPXNETWORKNUMBER, TIpxNetworkNumber),
    SAVED_OVR(IPSUBNETMASK, TIpSubnetMask),
    SAVED_OVR(FORWARDMACADDRESS, TForwardMacAddress),
    SAVED_OVR(IPX25ARP, TIpX25ARP),
    SAVED_OVR(FRPVCINITSTATE, TFrPvcInitState),
};

#undef SAVED_OVR

/* The walk's unit plus what it does not stage itself: X.25 pass-through
 * entries and override tables (by table, their records' bytes). */
class SavedTest : public WalkTest {
 public:
  // Works from the current members, so the same call stages the original records before the save
  // and the records read back after it.
  void StageAll() {
    Stage();
    std::vector<TX25PassEntry> x = x25;
    // Put even when the list is empty, as a count of 0 with a null pointer; an override table
    // without records is skipped instead.
    PUTX25PASS(static_cast<uint8_t>(x.size()), x.empty() ? nullptr : x.data());
    for (const OvrTable &t : kOvrTables) {
      // Indexing the map adds an empty string for a table that has no records, which the test
      // below then passes over.
      std::string bytes = ovr[t.name];
      if (!bytes.empty())
        t.put(static_cast<uint16_t>(bytes.size() / t.size), bytes.data());
    }
  }

  // Records are kept as raw bytes one after the other, so rec must be of the type the table has in
  // kOvrTables. Two records give twice that size, which StageAll turns back into a count of 2.
  // Bytes under a name that is not in kOvrTables would be stored but not staged.
  template <class T>
  void AddOvr(const char *table, const T &rec) {
    ovr[table].append(reinterpret_cast<const char *>(&rec), sizeof rec);
  }

  /* Replaces the records by what the exported readers give for path,
   * GETUNIT first. */
  void ReadBack(char *path) {
    // Cleared first, so a field that the reader leaves alone becomes zero and cannot keep the
    // value from before the save. The port, PU and map buffers below start zeroed as well.
    memset(&unit, 0, sizeof unit);
    ASSERT_EQ(GETUNIT(path, &unit), 1);
    uint8_t count = GETPORTCOUNT(path);
    auto pa = std::make_unique<portarray>();
    memset(pa.get(), 0, sizeof *pa);
    ASSERT_EQ(GETPORT(path, pa.get()), 1);
    // The number of ports comes from GETPORTCOUNT, as the result of GETPORT is a success code and
    // the array has a fixed size.
    ports.assign(pa->parray, pa->parray + count);
    pus.clear();
    for (const tport &p : ports) {
      uint8_t n = GETPUCOUNT(path, p.portid);
      if (n == 0) continue;
      auto pu = std::make_unique<puarray>();
      memset(pu.get(), 0, sizeof *pu);
      /* GETPU takes the LAN as 9, PUTPU finds it as 0. */
      ASSERT_EQ(GETPU(path, p.portid == 0 ? 9 : p.portid, pu.get()), 1);
      // Stored under the id in the port record, so PUs that were read with the LAN as 9 are kept
      // under 0.
      pus[p.portid].assign(pu->puarry, pu->puarry + n);
    }
    auto ma = std::make_unique<maparray>();
    memset(ma.get(), 0, sizeof *ma);
    uint8_t mc = GETMAPCOUNT(path);
    if (mc) {
      ASSERT_EQ(GETMAPENTRY(path, ma.get()), 1);
    }
    maps.assign(ma->mapary, ma->mapary + mc);
    x25.assign(GETX25PASSCOUNT(path), TX25PassEntry());
    if (!x25.empty()) {
      memset(x25.data(), 0, x25.size() * sizeof(TX25PassEntry));
      ASSERT_EQ(GETX25PASS(path, x25.data()), 1);
    }
    // Both are emptied because a table that reads back empty is not assigned below. Its original
    // records would otherwise be staged again and hide that the save had lost them.
    ovr.clear();
    arp.clear();
    for (const OvrTable &t : kOvrTables) {
      // One buffer takes the whole table: a count of 2 gives 2 * t.size zeroed bytes, filled by a
      // single call of the reader.
      std::string bytes(t.count(path) * t.size, '\0');
      if (!bytes.empty()) t.get(path, bytes.data());
      /* WalkTest stages the IP-to-X.25 table itself. */
      if (strcmp(t.name, "IPX25ARP") == 0) {
        // Kept out of ovr, where StageAll would put the table a second time after Stage. The bytes
        // are copied because arp holds typed records.
        arp.resize(bytes.size() / sizeof(TIpX25ARP));
        if (!arp.empty()) memcpy(arp.data(), bytes.data(), bytes.size());
      } else if (!bytes.empty()) {
        ovr[t.name] = bytes;
      }
    }
  }

  std::vector<TX25PassEntry> x25;
  std::map<std::string, std::string> ovr;
};

/* ---- Units of the product table's release gates and models ------------ */

void Release(WalkTest &t, int16_t type, const char *image) {
  t.unit.producttype = type;
  t.Image(image);
}

/* TESK units test the internal MAC and the ring numbers. */
void TeskUnit(WalkTest &t, int16_t type, const char *image) {
  Release(t, type, image);
  Set(t.unit.ima, "0");
  t.unit.irn = 1;
  t.unit.ibn = 1;
}

/* Release-1 product types whose PU lines carry the source SAP (a host
 * unit's do not, so its PUs read back without one). */
constexpr int16_t kTerminalR1 = 10;
constexpr int16_t kVelt2R1 = 30;

const char kSdlcImage[] = "[Protocols]\r\nTSDLC=1\r\n";

/* An X.25 line 4 with an IP address and its primary gateway mapped in
 * the IP-to-X.25 table; a pass-through entry from the LAN hunting over
 * it; a bisync line 5 with a PU of 32 devices; both NetView PUs on the
 * LAN; a description of several lines; one entry in each override table. */
void Everything(SavedTest &t) {
  // In the gate Tesk4R6Everything this call follows the one made through TeskUnit, so the image
  // set last is this one, with bisync and X.25 beside SDLC.
  t.Image("[Protocols]\r\nTSDLC=1\r\nTBSC=1\r\nX25=1\r\n");
  // HOST2 is named by the second NetView PU below, and DTE1 by the pass-through entry and its hunt
  // group.
  validtest::AddDest("HOST2", kNetTokenRing, "400000000003", 8);
  validtest::AddDest("DTE1", kNetX25, "31100099", 0);
  // Each break is two carriage returns and a line feed, so the field has line breaks of its own
  // that the save must carry.
  Set(t.unit.description, "First line\r\r\nSecond line\r\r\nThird");
  t.unit.enanv1 = t.unit.enanv2 = 1;
  Set(t.unit.nvmap1, "LAN");
  Set(t.unit.nvmap2, "LAN");
  Set(t.unit.nvx, "05D00010");
  Set(t.unit.nx2, "05D00011");
  Set(t.unit.nvdestname1, "HOST1");
  Set(t.unit.nvdestname2, "HOST2");

  tport x;
  memset(&x, 0, sizeof x);
  x.portid = 4;
  Set(x.porttype, "XDTE");
  Set(x.pss, "Enabled");
  Set(x.spe, "19.2");
  Set(x.clo, "External");
  x.t1 = 3;
  x.rws = 7;
  x.tws = 7;
  Set(x.n2, "3");
  Set(x.ipa, "10.4.0.1");
  Set(x.nmk, "255.255.255.0");
  Set(x.dfg, "10.4.0.2");
  Set(x.DTEAddr, "31100001");
  t.ports.push_back(x);
  // The mapping belongs to the port by value: Port is the text of port id 4, and IpAddr repeats
  // the gateway in dfg, 10.4.0.2. Its DTE address 31100002 differs from the port's own 31100001.
  TIpX25ARP arp;
  memset(&arp, 0, sizeof arp);
  Set(arp.Port, "4");
  Set(arp.DTEAddr, "31100002");
  Set(arp.IpAddr, "10.4.0.2");
  t.arp.push_back(arp);

  tport b = walktest::SdlcPort(5);
  Set(b.porttype, "TBSC");
  t.ports.push_back(b);
  tpu u = walktest::Pu(0x40);
  Set(u.mapport, "");
  Set(u.xid, "05D00040");
  for (auto &model : u.devices) Set(model, "CRT");
  // The key must equal the port id given to the bisync line, because ReadBack and the staging
  // group PUs by port.
  t.pus[5] = {u};

  TX25PassEntry e;
  memset(&e, 0, sizeof e);
  Set(e.FrLanPort, "LAN");
  Set(e.destname, "HOST1");
  e.ssap = 4;
  e.dsap = 8;
  Set(e.farDTEName, "DTE1");
  for (int m = 0; m < 3; ++m) {
    Set(e.huntGroup[m].X25Port, "4");
    Set(e.huntGroup[m].DTEName, "DTE1");
  }
  t.x25.push_back(e);

  // Records on port 3 carry DLCIs from 20 to 30, inside the range of 16 to 1023 that the
  // validators test. Records on the LAN leave the DLCI at 0, as it is not tested there. Excess
  // burst records are accepted on frame relay alone, so port 3 has to be such a line.
  TExcessBurstControl burst = {};
  Set(burst.Port, "3");
  burst.Dlci = 20;
  burst.cbs = 1;
  burst.ebs = 1;
  t.AddOvr("EXCESSBURSTCONTROL", burst);
  TIpRipControl rip = {};
  Set(rip.Port, "LAN");
  Set(rip.Value, "Y");
  t.AddOvr("IPRIPCONTROL", rip);
  TIpStaticRoute route = {};
  Set(route.Port, "LAN");
  Set(route.IpAddr, "10.2.0.0");
  Set(route.NetMask, "255.255.0.0");
  Set(route.NextHop, "10.1.1.2");
  t.AddOvr("IPSTATICROUTE", route);
  TIpBridgingControl ipb = {};
  Set(ipb.Port, "LAN");
  t.AddOvr("IPBRIDGINGCONTROL", ipb);
  TIpxBridgingControl ipxb = {};
  Set(ipxb.Port, "LAN");
  t.AddOvr("IPXBRIDGINGCONTROL", ipxb);
  TFilterIpxSap fsap = {};
  Set(fsap.Port, "3");
  fsap.Dlci = 30;
  t.AddOvr("FILTERIPXSAP", fsap);
  TFilterIpxRip frip = {};
  Set(frip.Port, "LAN");
  frip.Filter = 1;
  t.AddOvr("FILTERIPXRIP", frip);
  TBridgedLlc2Priority prio = {};
  Set(prio.Mac1, "400000000001");
  prio.Sap1 = 4;
  Set(prio.Mac2, "400000000002");
  prio.Sap2 = 8;
  prio.Priority = 'H';
  t.AddOvr("BRIDGEDLLC2PRIORITY", prio);
  TFilterMacAddress fm = {};
  Set(fm.SrcMac, "4000000000??");
  t.AddOvr("FILTERMACADDRESS", fm);
  TLlc2Bridging llc2 = {};
  Set(llc2.Port, "LAN");
  t.AddOvr("LLC2BRIDGING", llc2);
  TLlc2TarnManBridging mgr = {};
  Set(mgr.Port, "3");
  mgr.Dlci = 21;
  t.AddOvr("LLC2TARNMANBRIDGING", mgr);
  TBpduControl bpdu = {};
  Set(bpdu.Port, "LAN");
  bpdu.Transmit = 1;
  t.AddOvr("BPDUCONTROL", bpdu);
  // On the LAN an IPX network number of zero is refused, hence 1A here and in the static SAP and
  // network number records below.
  TIpxStaticRoutes iroute = {};
  Set(iroute.Port, "LAN");
  Set(iroute.NwNumber, "1A");
  Set(iroute.FRNwNumber, "2B");
  Set(iroute.FRNwAddr, "000000000001");
  t.AddOvr("IPXSTATICROUTES", iroute);
  TIpxStaticSaps isap = {};
  Set(isap.Port, "LAN");
  Set(isap.NwNumber, "1A");
  Set(isap.Server, "SERVER1");
  Set(isap.Service, "4");
  Set(isap.FRNwNumber, "2B");
  Set(isap.FRNwAddr, "000000000001");
  Set(isap.Socket, "451");
  Set(isap.Hops, "1");
  t.AddOvr("IPXSTATICSAPS", isap);
  TIpxSapsControl sc = {};
  Set(sc.Port, "LAN");
  Set(sc.SapControl, "Y");
  Set(sc.ServerNwNumber, "1A");
  Set(sc.ServerNwAddr, "000000000001");
  Set(sc.Service, "4");
  Set(sc.Server, "SERVER1");
  t.AddOvr("IPXSAPSCONTROL", sc);
  TIpxNetworkNumber net = {};
  Set(net.Port, "LAN");
  Set(net.NwNumber, "1A");
  t.AddOvr("IPXNETWORKNUMBER", net);
  TIpSubnetMask mask = {};
  Set(mask.IpAddr1, "10.5.0.1");
  Set(mask.IpAddr2, "10.5.0.2");
  Set(mask.SubnetMask, "255.255.0.0");
  t.AddOvr("IPSUBNETMASK", mask);
  TForwardMacAddress fw = {};
  Set(fw.FwdMac, "40000000????");
  t.AddOvr("FORWARDMACADDRESS", fw);
  TFrPvcInitState pvc = {};
  Set(pvc.Port, "3");
  pvc.Dlci = 22;
  t.AddOvr("FRPVCINITSTATE", pvc);
}

// The name ends up in the name of the test, so it must be unique and limited to letters, digits
// and underscores. make changes the fixture's records before anything is staged.
struct Gate {
  const char *name;
  void (*make)(SavedTest &);
};

// Several entries edit ports[0], pus[1][0] or maps[0] in place, so the fixture must have filled
// these before the test body runs.
const Gate kGates[] = {
    {"BaseR6", [](SavedTest &) {}},
    {"BaseR6Everything", Everything},
    {"BaseR5", [](SavedTest &t) { Release(t, walktest::kBaseR5, kSdlcImage); }},
    {"TerminalR1", [](SavedTest &t) { Release(t, kTerminalR1, kSdlcImage); }},
    {"Velt2R1",
     [](SavedTest &t) {
       Release(t, kVelt2R1, kSdlcImage);
       Set(t.ports[0].localmac, "400000000010");
     }},
    /* Its PU without a destination, named by its XID. */
    {"TeskR1",
     [](SavedTest &t) {
       TeskUnit(t, walktest::kTeskR1, kSdlcImage);
       Set(t.pus[1][0].destname, "None");
       Set(t.pus[1][0].xid, "05D00001");
     }},
    {"TeskR4",
     [](SavedTest &t) { TeskUnit(t, walktest::kTeskR4, kSdlcImage); }},
    {"Tesk4R6",
     [](SavedTest &t) { TeskUnit(t, walktest::kTesk4R6, kSdlcImage); }},
    {"Tesk4R6StepFive",
     [](SavedTest &t) {
       TeskUnit(t, walktest::kTesk4R6,
                "[Release]\r\nStepLevel=5\r\n[Protocols]\r\nTSDLC=1\r\n");
     }},
    {"Tesk4R6Everything",
     [](SavedTest &t) {
       TeskUnit(t, walktest::kTesk4R6, kSdlcImage);
       Everything(t);
     }},
    {"Tesk4R7",
     [](SavedTest &t) { TeskUnit(t, walktest::kTesk4R7, kSdlcImage); }},
    {"VeltR6",
     [](SavedTest &t) {
       Release(t, walktest::kVeltR6, kSdlcImage);
       Set(t.ports[0].localmac, "400000000010");
     }},
    {"BuroR4",
     [](SavedTest &t) {
       Release(t, walktest::kBuroR4, kSdlcImage);
       Set(t.maps[0].srcxid, "05D00001");
     }},
};

class SavedUnits : public SavedTest,
                   public ::testing::WithParamInterface<Gate> {};

// The unit is validated before it is saved to show that the gate itself is acceptable. A failure
// after the read-back then points to the writer or a reader.
TEST_P(SavedUnits, ValidateAfterSaveAndReadBack) {
  GetParam().make(*this);
  StageAll();
  ASSERT_EQ(VALIDATEUNIT(validtest::kPath, DiagBuf()), 1) << Diag();
  ASSERT_EQ(Diag(), "");

  // Staged afresh, so the save starts from the fixture's records whatever the validation did to
  // the staging area.
  StageAll();
  ASSERT_EQ(SAVEUNIT(validtest::kPath), 1);
  ReadBack(validtest::kPath);
  StageAll();
  EXPECT_EQ(VALIDATEUNIT(validtest::kPath, DiagBuf()), 1)
      << Diag() << "\nsaved:\n"
      << ReadHost(home_ + "/drive_c/TARNMAN/WORK/UNIT1.CFG");
  EXPECT_EQ(Diag(), "");
}

// Each gate runs as a test of its own, for example
// Gates/SavedUnits.ValidateAfterSaveAndReadBack/VeltR6.
INSTANTIATE_TEST_SUITE_P(Gates, SavedUnits, ::testing::ValuesIn(kGates),
                         [](const auto &info) { return info.param.name; });

}  // namespace
