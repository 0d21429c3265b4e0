/*
 * This header defines what the writer tests share: a test base with a
 * fresh product root and nothing staged, a unit record with a value in
 * every member the unit-wide lines write, the release description of a
 * code version, and the stored files read back.
 */
#ifndef TESTS_IO_WRITE_WRITETEST_H
#define TESTS_IO_WRITE_WRITETEST_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "IO/iotest.h"
#include "PELLAML.h"
#include "QVUTILL.h"
#include "unix/syscalls.h"
#include "win/dospath.h"

namespace writetest {

inline char kPath[] = "C:\\UNITS\\UNIT1.CFG";
inline char kSysPath[] = "C:\\UNITS\\UNIT1.sys";

template <size_t N>
void Set(char (&field)[N], const char *text) {
  memset(field, 0, N);
  snprintf(field, N, "%s", text);
}

/* A unit of that product type and code version with a value in each
 * member of the header and the unit-wide groups. */
inline tunit RichUnit(int16_t producttype, const char *codeversion) {
  tunit u;
  memset(&u, 0, sizeof u);
  u.producttype = producttype;
  Set(u.codeversion, codeversion);
  Set(u.description, "Branch unit\r\nsecond line");
  Set(u.cid, "1A2B3C4D");
  Set(u.ssp, "9600");
  u.crt = 40000;
  u.spl = 15;
  u.enanv1 = 1;
  Set(u.nvx, "05D00001");
  Set(u.nvdestname1, "HOST1");
  Set(u.nvmap1, "1");
  Set(u.nvdlci1, "16");
  u.nvssap1 = 0x04;
  u.nvhsdlctpa1 = 0xC1;
  u.nvhsdlcgpa1 = 0xFF;
  Set(u.nvcontyp1, "Answer");
  Set(u.nvprd1, "10");
  Set(u.nvdbuport1, "2");
  Set(u.nvdbudestname1, "HOST2");
  Set(u.slo, "Room 12");
  Set(u.sco, "Ops");
  Set(u.sna, "unit1");
  u.AllowAsDest = 1;
  Set(u.bima, "400000000001");
  Set(u.ima, "400000000002");
  u.irn = 0x2A;
  u.ibn = 3;
  u.enasnmp = 1;
  Set(u.cna, "public");
  Set(u.cip, "10.1.2.3");
  u.ctp = 1;
  Set(u.cac, "RW");
  u.tpe = 1;
  Set(u.tsp, "9600");
  Set(u.tpa, "None");
  Set(u.tdb, "8");
  Set(u.tst, "1");
  u.tid = 100;
  u.t7g = 20;
  u.tfc = 512;
  u.tpn = 2000;
  u.sle = 1;
  Set(u.sus, "End");
  Set(u.sps, "19200");
  Set(u.ssb, "1");
  u.sit = 300;
  Set(u.sip, "10.9.0.1");
  Set(u.ser, "Yes");
  Set(u.pha, "10.1.1.1");
  u.ipi = 30;
  u.AutoincSsapQllc = 1;
  Set(u.patchid, "P001");
  u.ipRedirect = 1;
  u.irm = 500;
  u.irr = 3;
  u.irt = 60;
  return u;
}

/* The TESK members: bridging and routing, AutoLLC, rings, TESK4. */
inline void AddTesk(tunit &u) {
  u.ebg = 1;
  u.mpd = 7;
  u.eip = 1;
  Set(u.erb, "10.0.0.0");
  Set(u.rtp, "High");
  u.eix = 1;
  Set(u.rxp, "Low");
  u.esp = 1;
  Set(u.ign, "0000AB");
  Set(u.iip, "10.5.0.1");
  Set(u.inm, "255.255.0.0");
  u.ipe = 1;
  u.exb = 1;
  u.eob = 1;
  u.enaAutoLLC = 1;
  Set(u.dhd, "HOST1");
  Set(u.dtp, "High");
  u.dbd = 1;
  for (int n : {2, 3, 6}) {
    u.imac[n].enair = 1;
    snprintf(u.imac[n].ima, sizeof u.imac[n].ima, "40000000001%d", n);
    u.imac[n].irn = static_cast<uint16_t>(0x10 + n);
  }
  Set(u.imac[2].irport, "1");
  Set(u.imac[2].irdlci, "17");
  Set(u.imac[3].irport, "ALL");
  u.enb = 1;
  u.fip = 2;
  u.brp = 32768;
  u.mag = 20;
  u.hlt = 2;
  u.bdl = 1;
  u.bat = 300;
  u.ixtgbl = 1;
  Set(u.iptp, "1");
  u.iptd = 16;
  Set(u.srp, "High");
  u.hbw = 50;
  u.mbw = 30;
  u.lbw = 20;
}

/* Each test starts and ends with nothing staged, in a product root of
 * its own. */
class WriteTest : public iotest::ProductHomeTest {
 protected:
  void SetUp() override {
    iotest::ProductHomeTest::SetUp();
    DELBUFS();
    ASSERT_EQ(DosMakeDirs("C:\\UNITS\\"), 1);
  }
  void TearDown() override {
    KolvSyscallsReset();
    DELBUFS();
    iotest::ProductHomeTest::TearDown();
  }

  /* Writes [Release] StepLevel=level for the product's code version. */
  static void SetStepLevel(int16_t producttype, const char *version,
                           int level) {
    char release[128] = "";
    ASSERT_GT(GETPRODUCTRELEASEPATH(PRODTYPE2PRODMASK(producttype), release),
              0);
    std::string dir = std::string(release) + version + "\\";
    ASSERT_EQ(DosMakeDirs(dir.c_str()), 1);
    std::ofstream(Host((dir + "image.ini").c_str()))
        << "[Release]\r\nStepLevel=" << level << "\r\n";
  }

  /* Stages the unit under kPath and saves it; the result of SAVEUNIT. */
  static int StageAndSave(tunit u, char *savePath = kPath) {
    EXPECT_EQ(PUTUNIT(kPath, &u), 1);
    return SAVEUNIT(savePath);
  }
};

/* The file's lines without their CR LF ends (fails on a bare LF). */
inline std::vector<std::string> CrLfLines(const std::string &bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "unterminated last line";
      lines.push_back(bytes.substr(at));
      break;
    }
    std::string line = bytes.substr(at, end - at);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

/* The checksum line of these lines as the reader checks it. */
inline std::string ChecksumLine(const std::vector<std::string> &lines) {
  uint32_t sum = 0;
  for (const std::string &l : lines) {
    for (char c : l) sum += static_cast<uint32_t>(static_cast<signed char>(c));
    sum += 13;
  }
  char buf[32];
  snprintf(buf, sizeof buf, "REM CheckSum: %lx",
           static_cast<unsigned long>(sum));
  return buf;
}

}  // namespace writetest

#endif /* TESTS_IO_WRITE_WRITETEST_H */
