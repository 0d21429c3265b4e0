/*
 * Tests of the staging state and the staging calls: the lifecycle and the
 * results of every call, the copy rules of the unit record, the encoding
 * of the description and the staged X.25 pass-through entries.
 */
#include "stage/staging.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "OVRREC.h"
#include "lib/state.h"
#include "ovr/ovrtables.h"
#include "IO/stage/stagetest.h"

namespace {

using namespace stagetest;

// Adds nothing to the base fixture; the separate class gives these tests their own suite name.
// SetUp has already called DELBUFS, so a test that needs a unit must stage it first.
class Lifecycle : public StageTest {};

TEST_F(Lifecycle, NothingStagedRefusesPortsAndPus) {
  ports_->parray[0] = Port(1, "TSDLC");
  EXPECT_EQ(PUTPORT(kPath, 1, ports_.get()), 0);
  EXPECT_EQ(PUTPU(kPath, 1, 1, pus_.get()), 0);
  EXPECT_EQ(Staging().Unit(), nullptr);
}

TEST_F(Lifecycle, PutUnitStagesUnderItsPathIgnoringCase) {
  StageUnit(kR4);
  char other[] = "c:\\tarnman\\work\\unit1.cfg";
  ports_->parray[0] = Port(1, "TSDLC");
  EXPECT_EQ(PUTPORT(other, 1, ports_.get()), 1);
  char wrong[] = "C:\\TARNMAN\\WORK\\UNIT2.CFG";
  EXPECT_EQ(PUTPORT(wrong, 1, ports_.get()), 0);
  // The refused call neither added a port nor dropped the one accepted through the lower-case
  // path, so the count is still 1.
  EXPECT_EQ(Staged().ports.size(), 1u);
  EXPECT_EQ(Staged().KOLVName, "UNIT1");
  EXPECT_EQ(Staged().unitpath, kPath);
  EXPECT_EQ(Staging().Root()->numberofkolv, 1);
}

// One unit is staged at a time: a second PUTUNIT drops the first together with its ports, and the
// first path stops matching even though its file name was valid a moment before.
TEST_F(Lifecycle, SecondPutUnitReleasesTheFirst) {
  StageUnit(kR4);
  ports_->parray[0] = Port(1, "TSDLC");
  ASSERT_EQ(PUTPORT(kPath, 1, ports_.get()), 1);
  TFrPvcInitState pvc = {"7", 16};
  PUTFRPVCINITSTATE(1, &pvc);
  tunit second = Unit(kR6);
  char path2[] = "C:\\TARNMAN\\WORK\\UNIT2.CFG";
  EXPECT_EQ(PUTUNIT(path2, &second), 1);
  EXPECT_EQ(PUTPORT(kPath, 1, ports_.get()), 0);
  EXPECT_TRUE(Staged().ports.empty());
  // EXPECT_EQ takes its arguments by reference; the unary plus hands it a promoted copy of the
  // value instead of a reference to the record field.
  EXPECT_EQ(+Staged().producttype, kR6);
  /* The override tables belong to the staging, not to the unit entry. */
  EXPECT_EQ(countFrPvcInitState, 1);
}

TEST_F(Lifecycle, DelbufsEndsEverythingAndIsHarmlessTwice) {
  StageUnit(kR4);
  TX25PassEntry x;
  memset(&x, 0, sizeof x);
  Set(x.FrLanPort, "2");
  ASSERT_EQ(PUTX25PASS(1, &x), 1);
  TFrPvcInitState pvc = {"7", 16};
  PUTFRPVCINITSTATE(1, &pvc);
  DELBUFS();
  EXPECT_EQ(Staging().Unit(), nullptr);
  EXPECT_EQ(X25PassCount, 0);
  EXPECT_EQ(countFrPvcInitState, 0);
  DELBUFS();
  EXPECT_EQ(Staging().Unit(), nullptr);
  // The port record itself is valid, so the refusal below comes from the ended staging.
  ports_->parray[0] = Port(1, "TSDLC");
  EXPECT_EQ(PUTPORT(kPath, 1, ports_.get()), 0);
}

// PUTUNIT discards an earlier unit but leaves the override tables alone, so a caller may put them
// in either order. DELBUFS is what empties them.
TEST_F(Lifecycle, OverrideTablesPutBeforePutUnitStay) {
  TFrPvcInitState pvc = {"7", 16};
  PUTFRPVCINITSTATE(1, &pvc);
  StageUnit(kR4);
  EXPECT_EQ(countFrPvcInitState, 1);
}

TEST_F(Lifecycle, PutPuNeedsAStagedPortOfThatNumber) {
  StageUnit(kR4);
  EXPECT_EQ(PUTPU(kPath, 1, 1, pus_.get()), 0); /* before PUTPORT */
  ports_->parray[0] = Port(0, "TKR");
  // Port number 3 sits at array index 1, so the calls below show that PUTPU looks a port up by its
  // portid and not by its position.
  ports_->parray[1] = Port(3, "TSDLC");
  ASSERT_EQ(PUTPORT(kPath, 2, ports_.get()), 1);
  pus_->puarry[0] = Pu(1);
  EXPECT_EQ(PUTPU(kPath, 0, 1, pus_.get()), 0); /* port 0 takes no PUs */
  // No port 5 was staged, so there is nothing to attach the PU to.
  EXPECT_EQ(PUTPU(kPath, 5, 1, pus_.get()), 0);
  EXPECT_EQ(PUTPU(kPath, 3, 1, pus_.get()), 1);
  char wrong[] = "C:\\OTHER.CFG";
  // Port 3 exists, which leaves the path as the reason for this refusal. The PU count of 1 checked
  // below shows that it added nothing.
  EXPECT_EQ(PUTPU(wrong, 3, 1, pus_.get()), 0);
  EXPECT_EQ(Staged().ports[1].cus.size(), 1u);
  EXPECT_EQ(Staged().ports[1].pucnt, 1);
}

TEST_F(Lifecycle, CallResults) {
  char any[] = "anything";
  EXPECT_EQ(CLOSEUNIT(any), 1);
  EXPECT_EQ(CLOSEUNIT(nullptr), 1);
  EXPECT_EQ(PUTMAPENTRY(nullptr, 0, maps_.get()), 0);
  EXPECT_EQ(PUTMAPENTRY(any, 1, nullptr), 0);
  EXPECT_EQ(PUTX25PASS(0, nullptr), 1);
  // A null array with a positive count still reports success, but it stages no entry, as the count
  // below shows.
  EXPECT_EQ(PUTX25PASS(5, nullptr), 1);
  EXPECT_EQ(X25PassCount, 0);
  tunit u = Unit(kR4);
  EXPECT_EQ(PUTUNIT(nullptr, &u), 0);
  EXPECT_EQ(PUTUNIT(kPath, nullptr), 0);
  // With a unit staged under kPath, the PUTPORT refusals below come from the null argument and not
  // from a missing unit.
  StageUnit(kR4);
  EXPECT_EQ(PUTPORT(kPath, 1, nullptr), 0);
  EXPECT_EQ(PUTPU(kPath, 1, 1, nullptr), 0);
  EXPECT_EQ(PUTPORT(nullptr, 1, ports_.get()), 0);
}

TEST_F(Lifecycle, PutUnitRecordsTheProductTypeAndGates) {
  // Cleared first so that the value checked below can have come only from PUTUNIT.
  ptype = 0;
  StageUnit(kBuroR4);
  EXPECT_EQ(ptype, kBuroR4);
  EXPECT_TRUE(Staging().Gates().buro);
  EXPECT_FALSE(Staging().Gates().r1);
  EXPECT_TRUE(Staging().Gates().r4);
  /* A later read changes ptype; the staged unit keeps its own type. */
  ptype = kR1;
  EXPECT_EQ(+Staged().producttype, kBuroR4);
  EXPECT_EQ(Staged().ProductType, kBuroR4);
}

/* ---- Copy rules of the unit record ------------------------------------- */

class UnitRules : public StageTest {};

TEST_F(UnitRules, EmptyValuesTakeTheirDefaults) {
  StageUnit(kR4);
  const TKolvField &u = Staged();
  struct {
    const char *staged, *expected;
  } cases[] = {
      {u.CodeVersion, "None"},
      {u.patchid, "None"},
      {u.nvdestname1, "None"},
      {u.nvdestname2, "None"},
      {u.mgrconnection, "IMA"},
      {u.dtp, "DEFAULT"},
      {u.dff, "All"},
      {u.dht, "0"},
      {u.dhe, "0"},
      {u.dhp, "0"},
      {u.dha, "0"},
      {u.dhd, "0"},
      {u.dhdmac, "0"},
      {u.dam, "0"},
      {u.dammac, "0"},
      {u.nvmap1, "0"},
      {u.nvmap2, "0"},
      {u.imac[2].irdlci, "0"},
      {u.imac[9].irdlci, "0"},
      {u.Description, ""},
  };
  // The table holds pointers into the staged entry, so nothing may be staged or released before
  // this loop has run.
  for (const auto &c : cases) EXPECT_STREQ(c.staged, c.expected);
}

TEST_F(UnitRules, ValuesAreKeptOrRewritten) {
  tunit rec = Unit(kR4);
  Set(rec.codeversion, "4.1.07");
  Set(rec.patchid, "P1");
  Set(rec.mgrconnection, "LAN");
  // Leading zeros are dropped from each part and the digits stay decimal: 010 becomes 10, not the
  // octal 8.
  Set(rec.sip, "010.001.002.003");
  Set(rec.iip, "192.168.001.010");
  Set(rec.dtp, "HIGH");
  Set(rec.imac[3].irdlci, "17");
  Set(rec.imac[0].ima, "400000000001");
  Set(rec.nvd, "400000000002");
  // This flag decides the map port: with it at 0 the "3" set below is staged as "0".
  rec.enanv1 = 0;
  Set(rec.nvmap1, "3");
  Set(rec.nvdlci1, "16");
  Set(rec.nvprd1, "20");
  ASSERT_EQ(PUTUNIT(kPath, &rec), 1);
  const TKolvField &u = Staged();
  EXPECT_STREQ(u.CodeVersion, "4.1.07");
  EXPECT_STREQ(u.patchid, "P1");
  EXPECT_STREQ(u.mgrconnection, "LAN");
  EXPECT_STREQ(u.sip, "10.1.2.3");
  EXPECT_STREQ(u.iip, "192.168.1.10");
  EXPECT_STREQ(u.dtp, "HIGH");
  EXPECT_STREQ(u.imac[3].irdlci, "17");
  EXPECT_STREQ(u.imac[0].ima, ""); /* slots 0 and 1 are not staged */
  EXPECT_STREQ(u.nvd, "");         /* the writer fills it */
  /* A disabled NetView PU: no map port, but its DLCI and PRD stay. */
  EXPECT_STREQ(u.nvmap1, "0");
  EXPECT_STREQ(u.nvdlci1, "16");
  EXPECT_STREQ(u.nvprd1, "20");
  EXPECT_STREQ(u.nvconid1, "");
}

// The fills leave no terminating zero in these fields, so the copy has to stop at the field size.
// For the last field, reading on would leave the record altogether.
TEST_F(UnitRules, UnterminatedTextsAreCutToTheirField) {
  tunit rec = Unit(kR4);
  memset(rec.patchid, 'P', sizeof rec.patchid);
  memset(rec.nvprd2, '7', sizeof rec.nvprd2); /* the record's last field */
  memset(rec.codeversion, 'V', sizeof rec.codeversion);
  memset(rec.description, 'd', sizeof rec.description);
  ASSERT_EQ(PUTUNIT(kPath, &rec), 1);
  const TKolvField &u = Staged();
  EXPECT_EQ(strlen(u.patchid), sizeof rec.patchid - 1);
  EXPECT_EQ(strlen(u.nvprd2), sizeof rec.nvprd2 - 1);
  EXPECT_EQ(std::string(u.CodeVersion), std::string(11, 'V'));
  /* 255 characters and the one separator. */
  EXPECT_EQ(strlen(u.Description), 256u);
  EXPECT_EQ(u.Description[255], '\x02');
}

TEST_F(UnitRules, LongPathIsKeptWhole) {
  // The path comes to 318 characters: a slash, 300 letters and the 17 of the file part. It also
  // uses forward slashes, and the unit name is still taken from the last part.
  std::string path = "/" + std::string(300, 'd') + "/LONGUNITNAME.CFG";
  tunit rec = Unit(kR4);
  ASSERT_EQ(PUTUNIT(path.data(), &rec), 1);
  EXPECT_EQ(Staged().unitpath, path);
  EXPECT_EQ(Staged().KOLVName, "LONGUNITNAME");
  ports_->parray[0] = Port(1, "TSDLC");
  EXPECT_EQ(PUTPORT(path.data(), 1, ports_.get()), 1);
}

struct DescriptionCase {
  const char *in, *out;
};

// A run of CR and LF characters counts as one break, breaks at the start yield no piece, and a
// last piece without a break still gets its separator. So "a", three line feeds and "b" give two
// pieces. The expected text is split into several literals because a "b" straight after \x02 would
// be read as another hex digit.
TEST(Description, PiecesEndWithTheSeparator) {
  const DescriptionCase cases[] = {
      {"", ""},
      {"One line", "One line\x02"},
      {"First\r\nSecond\r\n", "First\x02Second\x02"},
      {"Main office\r\r\nSecond floor", "Main office\x02Second floor\x02"},
      {"\r\nLeading", "Leading\x02"},
      {"a\n\n\nb",
       "a\x02"
       "b\x02"},
  };
  for (const DescriptionCase &c : cases) {
    char buf[257];
    Set(buf, c.in);
    prc_description(buf, sizeof buf);
    EXPECT_STREQ(buf, c.out) << c.in;
  }
}

TEST(Description, ResultIsCutToTheBuffer) {
  char buf[8];
  // Set keeps 7 of the 9 characters, ending at "d". The separator after "d" would be the eighth
  // character and leave no room for the terminating zero, so it is dropped.
  Set(buf, "a\nb\nc\nd\ne");
  prc_description(buf, sizeof buf);
  EXPECT_STREQ(buf,
               "a\x02"
               "b\x02"
               "c\x02"
               "d");
}

/* ---- X.25 pass-through entries ----------------------------------------- */

class X25Pass : public StageTest {};

TEST_F(X25Pass, CountIsCappedAndHuntGroupsEndAtTheFirstEmptyPort) {
  std::vector<TX25PassEntry> in(200);
  memset(in.data(), 0, in.size() * sizeof in[0]);
  for (TX25PassEntry &e : in) {
    Set(e.FrLanPort, "LAN");
    Set(e.cid, "0A01");
  }
  // Nine members are filled so that the check of index 8 shows the copy reaching that far when no
  // empty port comes before it.
  for (int i = 0; i < 9; ++i) Set(in[0].huntGroup[i].X25Port, "3");
  Set(in[1].huntGroup[0].X25Port, "4");
  // Member 1 stays empty, so the copy ends there and neither the port nor the name of member 2 is
  // staged.
  Set(in[1].huntGroup[2].X25Port, "5"); /* after an empty member */
  Set(in[1].huntGroup[2].DTEName, "FAR");
  // 300 does not fit in eight bits, so a copy through a single byte would show up as 44.
  in[2].dlci = 300;
  memset(in[3].destname, 'n', sizeof in[3].destname);
  // The call reports success although 80 of the 200 entries are dropped.
  EXPECT_EQ(PUTX25PASS(200, in.data()), 1);
  EXPECT_EQ(X25PassCount, 120);
  EXPECT_STREQ(X25PassArray[0].huntGroup[8].X25Port, "3");
  EXPECT_STREQ(X25PassArray[1].huntGroup[0].X25Port, "4");
  EXPECT_STREQ(X25PassArray[1].huntGroup[2].X25Port, "");
  EXPECT_STREQ(X25PassArray[1].huntGroup[2].DTEName, "");
  EXPECT_EQ(+X25PassArray[2].dlci, 300);
  EXPECT_STREQ(X25PassArray[0].cid, ""); /* the writer makes its own ids */
  EXPECT_EQ(strlen(X25PassArray[3].destname), 13u);
  EXPECT_EQ(PUTX25PASS(2, in.data()), 1); /* a put replaces */
  EXPECT_EQ(X25PassCount, 2);
}

}  // namespace
