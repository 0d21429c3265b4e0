/*
 * Tests of the PU reader. Fixtures (composed by hand, CR LF):
 * pu_current.cfg has PUs on ports 1, 3 and LAN with device and remark
 * lines; pu_older.cfg is the older kind with FCU and LCU lines linked to
 * the PUs by connection id; pu_countrule.cfg holds lines that the count and
 * the records read differently.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <vector>

#include "PELLAML.h"
#include "IO/iotest.h"

namespace {

using iotest::Fixture;

class PuReaderTest : public iotest::ProductHomeTest {
 protected:
  void SetUp() override {
    ProductHomeTest::SetUp();
    pus = std::make_unique<puarray>();
    memset(pus.get(), 0x5A, sizeof *pus);
  }
  int Read(const std::string &path, uint8_t port) {
    return GETPU(const_cast<char *>(path.c_str()), port, pus.get());
  }
  bool Untouched(int i) const {
    return pus->puarry[i].puid == 0x5A && pus->puarry[i].css[0] == 0x5A;
  }
  std::unique_ptr<puarray> pus;
};

TEST_F(PuReaderTest, CountsByPortWithLanAsZero) {
  std::string path = Fixture("pu_current.cfg");
  struct {
    uint8_t port, count;
  } cases[] = {{1, 2}, {2, 0}, {3, 1}, {0, 2}, {9, 0}};
  for (auto &c : cases)
    EXPECT_EQ(GETPUCOUNT(const_cast<char *>(path.c_str()), c.port), c.count)
        << int(c.port);
  EXPECT_EQ(GETPUCOUNT(const_cast<char *>("/nonexistent/u.cfg"), 1), 0);
  std::string neither = Fixture("unit_neither.cfg");
  EXPECT_EQ(GETPUCOUNT(const_cast<char *>(neither.c_str()), 1), 0);
  EXPECT_EQ(Read(neither, 1), 0);
  EXPECT_TRUE(Untouched(0));
}

TEST_F(PuReaderTest, ReadsCuLinesDevicesAndRemarks) {
  ASSERT_EQ(Read(Fixture("pu_current.cfg"), 1), 1);
  const tpu &a = pus->puarry[0];
  EXPECT_EQ(+a.puid, 0xC1);
  EXPECT_STREQ(a.cun, "X1");
  EXPECT_STREQ(a.contype, "Originate");
  EXPECT_EQ(+a.max, 7);  // MAX 0
  EXPECT_STREQ(a.xid, "05D00001");
  EXPECT_STREQ(a.cut, "3274");
  EXPECT_STREQ(a.rma, "400000000001");  // the "R" suffix does not fit the field
  EXPECT_STREQ(a.gpa, "7");
  EXPECT_STREQ(a.destname, "HOSTA");
  EXPECT_STREQ(a.altdestname, "None");  // a blank only after the colon
  EXPECT_EQ(+a.bad, 1);
  EXPECT_STREQ(a.devices[2], "Printer");
  EXPECT_STREQ(a.devices[0], "None");
  EXPECT_EQ(+a.rsa, 4);
  EXPECT_STREQ(a.tpr, "Default");
  EXPECT_STREQ(a.dat, "Half");

  const tpu &b = pus->puarry[1];
  EXPECT_EQ(+b.puid, 0xC2);
  EXPECT_STREQ(b.css, "Enabled");
  EXPECT_STREQ(b.dat, "Full");
  EXPECT_STREQ(b.devices[5], "CRT");  // ADA C5
  EXPECT_EQ(+b.ada, 0xC3);            // DEVADDR after it
  EXPECT_STREQ(
      b.destname,
      "");  // nothing after the colon; the port 2 remark is not this PU's
  EXPECT_TRUE(Untouched(2));
}

TEST_F(PuReaderTest, RjeDeviceLineWithoutModelAndLanPort) {
  std::string path = Fixture("pu_current.cfg");
  ASSERT_EQ(Read(path, 3), 1);
  EXPECT_STREQ(pus->puarry[0].cun, "RJE1");
  EXPECT_STREQ(pus->puarry[0].devices[0], "None");

  memset(pus.get(), 0x5A, sizeof *pus);
  EXPECT_EQ(Read(path, 0), 0);  // the LAN port is 9 for GETPU
  EXPECT_TRUE(Untouched(0));
  ASSERT_EQ(Read(path, 9), 1);
  const tpu &l = pus->puarry[0];
  EXPECT_EQ(+l.puid, 0x01);
  EXPECT_EQ(+l.rsa, 8);
  EXPECT_STREQ(l.rma, "400000000002");
  EXPECT_STREQ(l.mapport, "3");
  EXPECT_STREQ(l.dlci, "16");
  EXPECT_STREQ(pus->puarry[1].cun, "");  // NAU 0
  EXPECT_STREQ(pus->puarry[1].ica, "None");
}

TEST_F(PuReaderTest, NeverFillsMoreThanCounted) {
  std::string path = Fixture("pu_countrule.cfg");
  // The count sees C2 continuing the device line's address; the records
  // would see a second PU.
  ASSERT_EQ(GETPUCOUNT(const_cast<char *>(path.c_str()), 1), 1);
  ASSERT_EQ(Read(path, 1), 1);
  EXPECT_EQ(pus->puarry[0].puid, 0xC1);
  EXPECT_STREQ(pus->puarry[0].cun, "A");
  EXPECT_STREQ(pus->puarry[0].destname,
               "None");  // the remark belongs to the PU passed over
  EXPECT_STREQ(pus->puarry[0].devices[1], "CRT");
  EXPECT_TRUE(Untouched(1));
}

TEST_F(PuReaderTest, NeverFillsMoreThan122) {
  std::vector<std::string> lines = {"REM ConfigVer: 1.002"};
  for (int i = 0; i < 130; ++i) {
    char l[40];
    snprintf(l, sizeof l, "CFG POR 2 CU %02X NAU N%d", i, i);
    lines.push_back(l);
  }
  std::string path = WriteLines("big.cfg", lines);
  EXPECT_EQ(GETPUCOUNT(const_cast<char *>(path.c_str()), 2), 130);
  std::vector<tpu> room(130);
  memset(room.data(), 0x5A, room.size() * sizeof(tpu));
  ASSERT_EQ(GETPU(const_cast<char *>(path.c_str()), 2,
                  reinterpret_cast<puarray *>(room.data())),
            1);
  EXPECT_STREQ(room[121].cun, "N121");
  EXPECT_EQ(+room[122].puid, 0x5A);
}

TEST_F(PuReaderTest, OlderKindTakesLinkedLines) {
  tunit unit;
  std::string path = Fixture("pu_older.cfg");
  ASSERT_EQ(GETUNIT(const_cast<char *>(path.c_str()), &unit), 1);
  ASSERT_EQ(GETPUCOUNT(const_cast<char *>(path.c_str()), 1), 2);
  ASSERT_EQ(Read(path, 1), 1);
  const tpu &a = pus->puarry[0];
  EXPECT_STREQ(a.cid, "0101");
  EXPECT_STREQ(a.contype, "Answer");
  EXPECT_STREQ(a.mapport, "2");
  EXPECT_STREQ(a.dlci, "16");
  EXPECT_STREQ(a.prd, "2");
  EXPECT_STREQ(a.ssapstr, "04");  // an answering PU's SAP is RSA
  EXPECT_STREQ(a.tpr, "High");
  EXPECT_EQ(+a.bad, 1);
  EXPECT_STREQ(a.ica, "None");
  EXPECT_STREQ(a.dbuport, "4");  // the LCU line on the dial-backup port
  EXPECT_STREQ(a.dbudestname, "None");

  const tpu &b = pus->puarry[1];
  EXPECT_STREQ(b.contype, "Originate");
  EXPECT_STREQ(b.ssapstr, "08");
  EXPECT_STREQ(b.asd, "3");
  EXPECT_STREQ(b.dlci, "");
  EXPECT_TRUE(Untouched(2));
}

}  // namespace
