/*
 * This header builds, as a caller's records, the largest unit that still
 * validates with 1, so that a validation walks every stage instead of
 * stopping at a limit: eleven ports (every port name), 80 PUs (60 on SDLC
 * lines, 20 bisync PUs of 32 devices each), 30 map entries (110 sessions
 * with the PUs, 220 CUs), two X.25 pass-through entries of 9 hunt members
 * (the last 20 CUs of the unit's 240), and 50 entries in each of the
 * twenty override tables. A larger map table fails the sessions limit and
 * more pass-through entries the CU budget: the validation would end at
 * once. It also writes the release description that permits its
 * protocols and counts, and the destinations its names resolve to.
 */
#ifndef BENCH_LARGESTVALID_H
#define BENCH_LARGESTVALID_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MORVELL.h"
#include "OVRREC.h"
#include "PELLAML.h"
#include "QVUTILL.h"

namespace largestvalid {

/* A base unit of release 6 in the product table. */
constexpr int16_t kProductType = 76;
constexpr char kCodeVersion[] = "V610";
constexpr int kSdlcPus = 15;   /* on each of ports 1 to 4 */
constexpr int kBisyncPus = 10; /* on each of ports 5 and 6 */
constexpr int kMapEntries = 30;
constexpr int kX25Entries = 2;
constexpr int kOvrEntries = 50;

template <size_t N>
void Set(char (&field)[N], const char *text) {
  memset(field, 0, N);
  size_t n = strlen(text);
  memcpy(field, text, n < N - 1 ? n : N - 1);
}

inline tport Port(uint8_t id, const char *type, const char *speed) {
  tport p;
  memset(&p, 0, sizeof p);
  p.portid = id;
  Set(p.porttype, type);
  Set(p.pss, "Enabled");
  Set(p.spe, speed);
  Set(p.n2, "3");
  return p;
}

inline tport LanPort() {
  tport p = Port(0, "TKR", "");
  p.t1 = 1;
  p.t2 = 1;
  p.tti = 10;
  p.rws = 7;
  p.tws = 7;
  p.rn = 1;
  p.bn = 1;
  p.slt = 1;
  return p;
}

/* Frame relay (or, with "DBU", dial backup). */
inline tport FrameRelayPort(uint8_t id, const char *type) {
  tport p = Port(id, type, "64.0");
  Set(p.lmp, "AnnexD");
  p.lpt = 10;
  p.fsp = 6;
  p.t1 = 3;
  p.t2 = 1;
  p.tti = 10;
  p.rws = 7;
  p.tws = 7;
  p.vrn = 2;
  p.vbn = 1;
  p.dlw = 30;
  p.slw = 10;
  Set(p.sbp, "None");
  for (Pv &pv : p.pv) Set(pv.pvport, "0");
  return p;
}

/* An SDLC or bisync line. */
inline tport LinePort(uint8_t id, const char *type) {
  tport p = Port(id, type, "9.6");
  Set(p.car, "Constant");
  Set(p.nrz, "No");
  Set(p.pau, "0.20");
  Set(p.st1, "20");
  Set(p.slo, "10");
  return p;
}

/* X.25, with an IP address its IP-to-X.25 entries lie beside. */
inline tport X25Port(uint8_t id) {
  tport p = Port(id, "XDTE", "19.2");
  Set(p.clo, "External");
  p.t1 = 3;
  p.rws = 7;
  p.tws = 7;
  Set(p.ipa, "10.4.0.1");
  Set(p.nmk, "255.255.255.0");
  Set(p.DTEAddr, "31100001");
  return p;
}

/* A PU with a host destination; mapped to the LAN, or (empty) to the
 * first frame-relay port by the staging. */
inline tpu Pu(uint8_t cu, const char *mapport, int devices) {
  tpu u;
  memset(&u, 0, sizeof u);
  u.puid = cu;
  Set(u.css, "Enabled");
  Set(u.xid, "0");
  Set(u.cut, "T2.0");
  Set(u.destname, "HOST1");
  Set(u.altdestname, "None");
  Set(u.contype, "Answer");
  Set(u.mapport, mapport);
  Set(u.ssapstr, "04");
  Set(u.tpr, "Default");
  Set(u.dbuport, "None");
  Set(u.dbudestname, "None");
  Set(u.altdbudestname, "None");
  Set(u.ica, "None");
  for (int d = 0; d < 32; ++d) Set(u.devices[d], d < devices ? "CRT" : "None");
  return u;
}

/* A map entry from the LAN to frame-relay port 7. */
inline MapEntry Map(int n) {
  MapEntry e;
  memset(&e, 0, sizeof e);
  Set(e.srcxid, "0");
  Set(e.srcport, "LAN");
  char mac[16];
  snprintf(mac, sizeof mac, "4000000010%02X", n);
  Set(e.srcmac, mac);
  e.srcssap = 4;
  e.srcdsap = 4;
  Set(e.destxid, "0");
  Set(e.destport, "7");
  char dlci[8];
  snprintf(dlci, sizeof dlci, "%d", 20 + n);
  Set(e.destdlci, dlci);
  Set(e.destname, "HOST1");
  Set(e.altdestname, "None");
  e.destssap = 4;
  Set(e.tpr, "Default");
  Set(e.slx, "No");
  Set(e.calldir, "<--");
  Set(e.dbuport, "None");
  Set(e.dbudestname, "None");
  Set(e.altdbudestname, "None");
  Set(e.ica, "None");
  return e;
}

/* A pass-through entry from the LAN hunting over X.25 port WAN1. */
inline TX25PassEntry X25Pass() {
  TX25PassEntry e;
  memset(&e, 0, sizeof e);
  Set(e.FrLanPort, "LAN");
  Set(e.destname, "HOST1");
  e.ssap = 4;
  e.dsap = 4;
  Set(e.farDTEName, "None");
  for (THuntGroupMember &m : e.huntGroup) {
    Set(m.X25Port, "WAN1");
    Set(m.DTEName, "DTE1");
  }
  return e;
}

/* The records of the unit. */
struct Unit {
  tunit unit;
  std::vector<tport> ports;
  std::map<uint8_t, std::vector<tpu>> pus;
  std::vector<MapEntry> maps;
  std::vector<TX25PassEntry> x25;
  std::vector<TExcessBurstControl> burst;
  std::vector<TIpRipControl> rip;
  std::vector<TIpStaticRoute> routes;
  std::vector<TIpBridgingControl> ipbridge;
  std::vector<TIpxBridgingControl> ipxbridge;
  std::vector<TFilterIpxSap> ipxsap;
  std::vector<TFilterIpxRip> ipxrip;
  std::vector<TBridgedLlc2Priority> llc2prio;
  std::vector<TFilterMacAddress> filtermac;
  std::vector<TLlc2Bridging> llc2;
  std::vector<TLlc2TarnManBridging> llc2mgr;
  std::vector<TBpduControl> bpdu;
  std::vector<TIpxStaticRoutes> ipxroutes;
  std::vector<TIpxStaticSaps> ipxsaps;
  std::vector<TIpxSapsControl> sapctl;
  std::vector<TIpxNetworkNumber> ipxnet;
  std::vector<TIpSubnetMask> masks;
  std::vector<TForwardMacAddress> fwdmac;
  std::vector<TIpX25ARP> arp;
  std::vector<TFrPvcInitState> pvc;
};

/* A record with its port (and DLCI) set, the rest zero. */
template <class T>
T OnPort(const char *port) {
  T r;
  memset(&r, 0, sizeof r);
  Set(r.Port, port);
  return r;
}

inline std::unique_ptr<Unit> Build() {
  auto u = std::make_unique<Unit>();
  memset(&u->unit, 0, sizeof u->unit);
  tunit &k = u->unit;
  k.producttype = kProductType;
  Set(k.codeversion, kCodeVersion);
  Set(k.ssp, "9600");
  k.crt = 2;
  k.tpn = 1;
  Set(k.nvdestname1, "None");
  Set(k.nvdestname2, "None");
  Set(k.nvdbuport1, "None");
  Set(k.nvdbuport2, "None");
  Set(k.mgrconnection, "LAN");

  u->ports = {LanPort(),
              LinePort(1, "TSDLC"),
              LinePort(2, "TSDLC"),
              LinePort(3, "TSDLC"),
              LinePort(4, "TSDLC"),
              LinePort(5, "TBSC"),
              LinePort(6, "TBSC"),
              FrameRelayPort(7, "XFR"),
              FrameRelayPort(8, "DBU"),
              X25Port(10),
              FrameRelayPort(11, "XFR")};
  for (uint8_t port = 1; port <= 4; ++port)
    for (int c = 0; c < kSdlcPus; ++c)
      u->pus[port].push_back(Pu(static_cast<uint8_t>(0xC1 + c), "LAN", 0));
  for (uint8_t port = 5; port <= 6; ++port)
    for (int c = 0; c < kBisyncPus; ++c)
      u->pus[port].push_back(Pu(static_cast<uint8_t>(0x40 + c), "", 32));
  for (int m = 0; m < kMapEntries; ++m) u->maps.push_back(Map(m));
  u->x25.assign(kX25Entries, X25Pass());

  for (int i = 0; i < kOvrEntries; ++i) {
    uint16_t dlci = static_cast<uint16_t>(20 + i);
    char ip[16];
    auto burst = OnPort<TExcessBurstControl>("7");
    burst.Dlci = dlci;
    burst.cbs = 1;
    burst.ebs = 1;
    u->burst.push_back(burst);
    auto rip = OnPort<TIpRipControl>("LAN");
    Set(rip.Value, "Y");
    u->rip.push_back(rip);
    auto route = OnPort<TIpStaticRoute>("LAN");
    snprintf(ip, sizeof ip, "10.%d.0.0", 100 + i);
    Set(route.IpAddr, ip);
    Set(route.NetMask, "255.255.0.0");
    Set(route.NextHop, "10.1.1.2");
    u->routes.push_back(route);
    u->ipbridge.push_back(OnPort<TIpBridgingControl>("LAN"));
    u->ipxbridge.push_back(OnPort<TIpxBridgingControl>("LAN"));
    u->ipxsap.push_back(OnPort<TFilterIpxSap>("LAN"));
    u->ipxrip.push_back(OnPort<TFilterIpxRip>("LAN"));
    TBridgedLlc2Priority prio;
    memset(&prio, 0, sizeof prio);
    Set(prio.Mac1, "400000000001");
    prio.Sap1 = 4;
    Set(prio.Mac2, "400000000002");
    prio.Sap2 = 8;
    prio.Priority = 'H';
    u->llc2prio.push_back(prio);
    TFilterMacAddress fm;
    memset(&fm, 0, sizeof fm);
    Set(fm.SrcMac, "4000000000??");
    u->filtermac.push_back(fm);
    u->llc2.push_back(OnPort<TLlc2Bridging>("LAN"));
    u->llc2mgr.push_back(OnPort<TLlc2TarnManBridging>("LAN"));
    u->bpdu.push_back(OnPort<TBpduControl>("LAN"));
    auto iroute = OnPort<TIpxStaticRoutes>("LAN");
    Set(iroute.NwNumber, "1A");
    Set(iroute.FRNwNumber, "2B");
    Set(iroute.FRNwAddr, "000000000001");
    u->ipxroutes.push_back(iroute);
    auto isap = OnPort<TIpxStaticSaps>("LAN");
    Set(isap.NwNumber, "1A");
    Set(isap.Service, "4");
    Set(isap.FRNwNumber, "2B");
    Set(isap.FRNwAddr, "000000000001");
    Set(isap.Socket, "451");
    Set(isap.Hops, "1");
    u->ipxsaps.push_back(isap);
    auto sc = OnPort<TIpxSapsControl>("LAN");
    Set(sc.SapControl, "Y");
    Set(sc.ServerNwNumber, "1A");
    Set(sc.ServerNwAddr, "000000000001");
    Set(sc.Service, "4");
    u->sapctl.push_back(sc);
    auto net = OnPort<TIpxNetworkNumber>("LAN");
    Set(net.NwNumber, "1A");
    u->ipxnet.push_back(net);
    TIpSubnetMask mask;
    memset(&mask, 0, sizeof mask);
    snprintf(ip, sizeof ip, "10.%d.0.1", 100 + i);
    Set(mask.IpAddr1, ip);
    snprintf(ip, sizeof ip, "10.%d.0.2", 100 + i);
    Set(mask.IpAddr2, ip);
    Set(mask.SubnetMask, "255.255.0.0");
    u->masks.push_back(mask);
    TForwardMacAddress fw;
    memset(&fw, 0, sizeof fw);
    Set(fw.FwdMac, "40000000????");
    u->fwdmac.push_back(fw);
    auto arp = OnPort<TIpX25ARP>("WAN1");
    snprintf(ip, sizeof ip, "10.4.0.%d", 10 + i);
    Set(arp.IpAddr, ip);
    char dte[16];
    snprintf(dte, sizeof dte, "311000%02d", i);
    Set(arp.DTEAddr, dte);
    u->arp.push_back(arp);
    auto pvc = OnPort<TFrPvcInitState>("7");
    pvc.Dlci = dlci;
    u->pvc.push_back(pvc);
  }
  return u;
}

template <class T>
T *Data(std::vector<T> &v) {
  return v.empty() ? nullptr : v.data();
}

/* Stages the unit through the exports in the callers' order, from copies
 * (the staging cuts first words in the records it is given). */
inline void Stage(char *path, const Unit &src) {
  Unit u = src;
  PUTUNIT(path, &u.unit);
  auto pa = std::make_unique<portarray>();
  memset(pa.get(), 0, sizeof *pa);
  for (size_t i = 0; i < u.ports.size(); ++i) pa->parray[i] = u.ports[i];
  PUTPORT(path, static_cast<uint8_t>(u.ports.size()), pa.get());
  for (auto &[portid, list] : u.pus) {
    auto pu = std::make_unique<puarray>();
    memset(pu.get(), 0, sizeof *pu);
    for (size_t i = 0; i < list.size(); ++i) pu->puarry[i] = list[i];
    PUTPU(path, portid, static_cast<uint8_t>(list.size()), pu.get());
  }
  auto ma = std::make_unique<maparray>();
  memset(ma.get(), 0, sizeof *ma);
  for (size_t i = 0; i < u.maps.size(); ++i) ma->mapary[i] = u.maps[i];
  PUTMAPENTRY(path, static_cast<uint8_t>(u.maps.size()), ma.get());
  PUTX25PASS(static_cast<uint8_t>(u.x25.size()), Data(u.x25));
#define LARGESTVALID_PUT(NAME, v) \
  PUT##NAME(static_cast<uint16_t>(u.v.size()), Data(u.v))
  LARGESTVALID_PUT(EXCESSBURSTCONTROL, burst);
  LARGESTVALID_PUT(IPRIPCONTROL, rip);
  LARGESTVALID_PUT(IPSTATICROUTE, routes);
  LARGESTVALID_PUT(IPBRIDGINGCONTROL, ipbridge);
  LARGESTVALID_PUT(IPXBRIDGINGCONTROL, ipxbridge);
  LARGESTVALID_PUT(FILTERIPXSAP, ipxsap);
  LARGESTVALID_PUT(FILTERIPXRIP, ipxrip);
  LARGESTVALID_PUT(BRIDGEDLLC2PRIORITY, llc2prio);
  LARGESTVALID_PUT(FILTERMACADDRESS, filtermac);
  LARGESTVALID_PUT(LLC2BRIDGING, llc2);
  LARGESTVALID_PUT(LLC2TARNMANBRIDGING, llc2mgr);
  LARGESTVALID_PUT(BPDUCONTROL, bpdu);
  LARGESTVALID_PUT(IPXSTATICROUTES, ipxroutes);
  LARGESTVALID_PUT(IPXSTATICSAPS, ipxsaps);
  LARGESTVALID_PUT(IPXSAPSCONTROL, sapctl);
  LARGESTVALID_PUT(IPXNETWORKNUMBER, ipxnet);
  LARGESTVALID_PUT(IPSUBNETMASK, masks);
  LARGESTVALID_PUT(FORWARDMACADDRESS, fwdmac);
  LARGESTVALID_PUT(IPX25ARP, arp);
  LARGESTVALID_PUT(FRPVCINITSTATE, pvc);
#undef LARGESTVALID_PUT
}

/* The release description of the unit's code version under the product
 * root, permitting its protocols and counts, and the destinations its
 * names resolve to. False when either cannot be made. */
inline bool Prepare(const std::string &root) {
  char rel[80];
  if (GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(kProductType), rel) <= 3)
    return false;
  std::string dir = root + "/drive_c/" + std::string(rel + 3) + kCodeVersion;
  for (char &c : dir)
    if (c == '\\') c = '/';
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::ofstream(dir + "/image.ini")
      << "[Protocols]\r\nTSDLC=1\r\nTBSC=1\r\nX25=1\r\nMAXPU=120\r\n"
         "MAXDV=1000\r\n";
  struct Dest {
    const char *name;
    uint8_t type;
    const char *addr;
    uint8_t sap;
  };
  const Dest dests[] = {{"HOST1", 0, "400000000001", 4},
                        {"DTE1", 2, "31100099", 0}};
  for (const Dest &d : dests) {
    THostDestRec r;
    memset(&r, 0, sizeof r);
    Set(r.DestinationName, d.name);
    r.LANType = d.type;
    Set(r.MACAddress, d.addr);
    r.SAP = d.sap;
    if (!DESTADDENTRY(r)) return false;
  }
  return DESTSAVEENTRIES() != 0;
}

}  // namespace largestvalid

#endif /* BENCH_LARGESTVALID_H */
