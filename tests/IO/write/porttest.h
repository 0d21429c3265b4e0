/*
 * This header defines what the port writer's tests share: product types
 * of the product table, port records with a value in the members each
 * protocol writes, and the port blocks of a staged unit as the writer
 * writes them.
 */
#ifndef TESTS_IO_WRITE_PORTTEST_H
#define TESTS_IO_WRITE_PORTTEST_H

#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "IO/write/writetest.h"
#include "names/names.h"
#include "stage/staging.h"
#include "text/fieldtext.h"
#include "write/writer.h"

namespace porttest {

using writetest::kPath;
using writetest::Set;

/* Product types (docs/outside.md). */
constexpr int16_t kTermR1 = 10;  /* base terminal unit, release 1 */
constexpr int16_t kHostR1 = 20;  /* base host unit, release 1 */
constexpr int16_t kBaseR4 = 74;  /* base unit, release 4 */
constexpr int16_t kTeskR4 = 44;  /* TESK, release 4 */
constexpr int16_t kTesk4R5 = 45; /* TESK4, release 5 */
constexpr int16_t kTesk4R6 = 46; /* TESK4, release 6 */
constexpr int16_t kVeltR6 = 56;  /* VELT2, release 6 */

/* A port of that number and type with the defaults a reader gives every
 * port (the members the staging copies whole). */
inline tport Port(uint8_t portid, const char *type) {
  tport p;
  memset(&p, 0, sizeof p);
  p.portid = portid;
  Set(p.porttype, type);
  Set(p.pss, "Enabled");
  Set(p.rcl, "Default");
  p.dsr = p.dtr = 1;
  p.irequired = 1;
  Set(p.xfu, "EOM");
  Set(p.dev, portid >= 1 && portid <= 8 ? "SERIAL" : "DSU_CSU_DDS");
  for (Pv &v : p.pv) Set(v.pvport, "0");
  return p;
}

/* A LAN port with its addresses, timers and IPX settings. */
inline tport LanPort(const char *type) {
  tport p = Port(0, type);
  Set(p.dev, type);
  Set(p.linenau, "LN1");
  Set(p.localmac, "400000000001");
  Set(p.burnedmac, "10005A000001");
  p.lsp = 4;
  p.slt = 1;
  Set(p.bct, "A");
  p.rn = 0x3A;
  p.bn = 2;
  p.t1 = 3;
  p.t2 = 1;
  p.tti = 30;
  p.rws = 7;
  p.tws = 7;
  Set(p.n2, "15");
  Set(p.ipa, "10.1.2.1");
  Set(p.nmk, "255.255.255.0");
  Set(p.dfg, "10.1.2.254");
  Set(p.df2, "10.1.2.253");
  Set(p.eff, "IEEE");
  Set(p.iff, "Ethernet-2");
  p.fst = 1;
  p.ird = 36;
  p.EnaSAPFreqCtl = 1;
  p.SAPFwdInterval = 30;
  p.SAPFilterInterval = 60;
  p.RIPFwdInterval = 10;
  p.RIPFilterInterval = 20;
  p.rut = 60;
  p.rat = 180;
  p.sut = 60;
  p.sat = 180;
  Set(p.ixf, "LLC");
  p.rsm = 1;
  return p;
}

/* Stages a unit of that product type with these ports, and writes its
 * port blocks as the frame does after the unit-wide lines. */
class PortWriteTest : public writetest::WriteTest {
 protected:
  std::vector<std::string> Blocks(int16_t producttype, std::vector<tport> ports,
                                  const char *codeversion = "None") {
    tunit u;
    memset(&u, 0, sizeof u);
    u.producttype = producttype;
    Set(u.codeversion, codeversion);
    u.ebg = ebg_;
    EXPECT_EQ(PUTUNIT(kPath, &u), 1);
    auto array = std::make_unique<portarray>();
    memset(array.get(), 0, sizeof *array);
    for (size_t i = 0; i < ports.size() && i < PELLAM_MAX_PORTS; ++i)
      array->parray[i] = ports[i];
    EXPECT_EQ(PUTPORT(kPath, static_cast<uint8_t>(ports.size()), array.get()),
              1);
    TKolvField *unit = Staging().Unit();
    EXPECT_NE(unit, nullptr);
    if (!unit) return {};
    WriterState &w = Writer();
    std::string text;
    outbuf[0] = outbuf2[0] = '\0';
    w.cfgfh = &text;
    w.unit = unit;
    w.unitid = "UNIT1";
    w.gates = Staging().Gates();
    SetReleaseFlags(*unit, w.gates);
    CopyText(lantype, sizeof lantype, "none");
    CopyText(w.unitdslan, "none");
    WritePortBlocks(*unit);
    w.cfgfh = nullptr;
    w.unit = nullptr;
    return writetest::CrLfLines(text);
  }

  int16_t ebg_ = 0;
};

/* Every line in order, each checked on its own. */
inline void ExpectLines(const std::vector<std::string> &got,
                        const std::vector<std::string> &want) {
  for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
    EXPECT_EQ(i < got.size() ? got[i] : "<none>",
              i < want.size() ? want[i] : "<none>")
        << "line " << i + 1;
  }
}

}  // namespace porttest

#endif /* TESTS_IO_WRITE_PORTTEST_H */
