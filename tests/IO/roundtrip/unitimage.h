/*
 * This header defines a unit as the exported readers give it (every record
 * family, the twenty override tables among them), how it is read from a
 * unit file, how it is staged again through the exported puts, and where
 * two such images differ.
 */
#ifndef TESTS_IO_ROUNDTRIP_UNITIMAGE_H
#define TESTS_IO_ROUNDTRIP_UNITIMAGE_H

#include <stdio.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IO/roundtrip/recordfields.h"
#include "PELLAML.h"

namespace roundtrip {

/* One override table as the exports reach it: records of `size` bytes. */
struct OvrTable {
  const char *name;
  size_t size;
  uint16_t (*count)(char *);
  void (*get)(char *, void *);
  void (*put)(uint16_t, void *);
};

#define ROUNDTRIP_OVR(NAME, T)                                            \
  OvrTable {                                                              \
#NAME, sizeof(T), GET##NAME##COUNT,                                     \
        [](char *p, void *e) { GET##NAME(p, static_cast<T *>(e)); },        \
        [](uint16_t n, void *e) { PUT##NAME(n, static_cast<T *>(e)); } \
  }

/* The twenty tables, in the order of the override file's save. */
inline const std::vector<OvrTable> &OvrTables() {
  static const std::vector<OvrTable> tables = {
      ROUNDTRIP_OVR(EXCESSBURSTCONTROL, TExcessBurstControl),
      ROUNDTRIP_OVR(IPRIPCONTROL, TIpRipControl),
      ROUNDTRIP_OVR(IPSTATICROUTE, TIpStaticRoute),
      ROUNDTRIP_OVR(IPBRIDGINGCONTROL, TIpBridgingControl),
      ROUNDTRIP_OVR(IPXBRIDGINGCONTROL, TIpxBridgingControl),
      ROUNDTRIP_OVR(FILTERIPXSAP, TFilterIpxSap),
      ROUNDTRIP_OVR(FILTERIPXRIP, TFilterIpxRip),
      ROUNDTRIP_OVR(BRIDGEDLLC2PRIORITY, TBridgedLlc2Priority),
      ROUNDTRIP_OVR(FILTERMACADDRESS, TFilterMacAddress),
      ROUNDTRIP_OVR(LLC2BRIDGING, TLlc2Bridging),
      ROUNDTRIP_OVR(LLC2TARNMANBRIDGING, TLlc2TarnManBridging),
      ROUNDTRIP_OVR(BPDUCONTROL, TBpduControl),
      ROUNDTRIP_OVR(IPXSTATICROUTES, TIpxStaticRoutes),
      ROUNDTRIP_OVR(IPXSTATICSAPS, TIpxStaticSaps),
      ROUNDTRIP_OVR(IPXSAPSCONTROL, TIpxSapsControl),
      ROUNDTRIP_OVR(IPXNETWORKNUMBER, TIpxNetworkNumber),
      ROUNDTRIP_OVR(IPSUBNETMASK, TIpSubnetMask),
      ROUNDTRIP_OVR(FORWARDMACADDRESS, TForwardMacAddress),
      ROUNDTRIP_OVR(IPX25ARP, TIpX25ARP),
      ROUNDTRIP_OVR(FRPVCINITSTATE, TFrPvcInitState),
  };
  return tables;
}

#undef ROUNDTRIP_OVR

/* Every record a caller reads of one unit. The records are read into
 * zeroed memory, so two images of the same unit compare byte for byte. */
struct UnitImage {
  int unitresult = 0;
  tunit unit;
  uint8_t portcount = 0;
  portarray ports;
  /* By port slot: GETPUCOUNT and the PUs GETPU gives. */
  std::vector<uint8_t> pucount;
  std::vector<std::unique_ptr<puarray>> pus;
  uint8_t mapcount = 0;
  maparray maps;
  uint8_t x25count = 0;
  std::vector<TX25PassEntry> x25;
  /* By table name: its records' bytes. */
  std::map<std::string, std::string> ovr;

  UnitImage() {
    memset(&unit, 0, sizeof unit);
    memset(&ports, 0, sizeof ports);
    memset(&maps, 0, sizeof maps);
  }
  UnitImage(const UnitImage &) = delete;
  UnitImage &operator=(const UnitImage &) = delete;
};

/* The LAN port is 0 for GETPUCOUNT and 9 for GETPU. */
inline uint8_t GetPuPort(uint8_t portid) {
  return portid == 0 ? 9 : portid;
}

/* Reads the unit at path through every exported reader, GETUNIT first. */
inline std::unique_ptr<UnitImage> ReadImage(char *path) {
  auto im = std::make_unique<UnitImage>();
  im->unitresult = GETUNIT(path, &im->unit);
  im->portcount = GETPORTCOUNT(path);
  GETPORT(path, &im->ports);
  for (uint8_t i = 0; i < im->portcount && i < PELLAM_MAX_PORTS; ++i) {
    uint8_t id = im->ports.parray[i].portid;
    auto pus = std::make_unique<puarray>();
    memset(pus.get(), 0, sizeof *pus);
    im->pucount.push_back(GETPUCOUNT(path, id));
    GETPU(path, GetPuPort(id), pus.get());
    im->pus.push_back(std::move(pus));
  }
  im->mapcount = GETMAPCOUNT(path);
  GETMAPENTRY(path, &im->maps);
  im->x25count = GETX25PASSCOUNT(path);
  im->x25.assign(im->x25count, TX25PassEntry());
  if (!im->x25.empty()) {
    memset(im->x25.data(), 0, im->x25.size() * sizeof(TX25PassEntry));
    GETX25PASS(path, im->x25.data());
  }
  for (const OvrTable &t : OvrTables()) {
    uint16_t n = t.count(path);
    std::string bytes(n * t.size, '\0');
    if (n) t.get(path, bytes.data());
    im->ovr[t.name] = bytes;
  }
  return im;
}

/* Whether PUTPU takes the PUs of this port: the LAN port (0) is never
 * found among the staged ports. */
inline bool PutPuTakes(uint8_t portid) {
  return portid != 0;
}

/* Stages the image under path as a caller does, from copies (the staging
 * cuts first words in the records it is given). */
inline void StageImage(char *path, const UnitImage &im) {
  tunit u = im.unit;
  PUTUNIT(path, &u);
  auto ports = std::make_unique<portarray>(im.ports);
  PUTPORT(path, im.portcount, ports.get());
  for (size_t i = 0; i < im.pus.size(); ++i) {
    auto pus = std::make_unique<puarray>(*im.pus[i]);
    PUTPU(path, im.ports.parray[i].portid, im.pucount[i], pus.get());
  }
  auto maps = std::make_unique<maparray>(im.maps);
  PUTMAPENTRY(path, im.mapcount, maps.get());
  std::vector<TX25PassEntry> x25 = im.x25;
  PUTX25PASS(im.x25count, x25.empty() ? nullptr : x25.data());
  for (const OvrTable &t : OvrTables()) {
    std::string bytes = im.ovr.at(t.name);
    t.put(static_cast<uint16_t>(bytes.size() / t.size),
          bytes.empty() ? nullptr : bytes.data());
  }
}

/* A member's value for a message: a text up to its terminator, any
 * other member as its bytes in hexadecimal. */
inline std::string FieldValue(const Field &f, const unsigned char *rec) {
  const unsigned char *p = rec + f.offset;
  std::string s;
  if (f.text) {
    for (size_t k = 0; k < f.width && p[k]; ++k)
      s += p[k] >= 0x20 && p[k] < 0x7f ? static_cast<char>(p[k]) : '.';
    return "'" + s + "'";
  }
  char hex[4];
  for (size_t k = 0; k < f.width; ++k) {
    snprintf(hex, sizeof hex, "%02X", p[k]);
    s += hex;
  }
  return s;
}

/* Whether a member holds the same in both records: a text up to its
 * terminator, any other member byte for byte. */
inline bool FieldSame(const Field &f, const unsigned char *a,
                      const unsigned char *b) {
  const char *x = reinterpret_cast<const char *>(a + f.offset);
  const char *y = reinterpret_cast<const char *>(b + f.offset);
  return f.text ? strncmp(x, y, f.width) == 0 : memcmp(x, y, f.width) == 0;
}

/* The members where got differs from want, " name want/got" each; empty
 * when the records hold the same. */
template <class T>
std::string Differences(const T &want, const T &got) {
  const unsigned char *a = reinterpret_cast<const unsigned char *>(&want);
  const unsigned char *b = reinterpret_cast<const unsigned char *>(&got);
  std::string out;
  for (const Field &f : FieldsOf(static_cast<const T *>(nullptr)))
    if (!FieldSame(f, a, b))
      out += std::string(" ") + f.name + " " + FieldValue(f, a) + "/" +
             FieldValue(f, b);
  return out;
}

}  // namespace roundtrip

#endif /* TESTS_IO_ROUNDTRIP_UNITIMAGE_H */
