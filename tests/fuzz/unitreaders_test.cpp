/*
 * Robustness of the unit file readers (GETUNIT, ports, PUs, map entries,
 * X.25 pass-through entries) on damaged files of both kinds: each round
 * damages a sound file, then runs every reader with its records between
 * guard bytes. A reader may read anything from damage, but must not crash,
 * write outside the caller's records, or fill more records than its count
 * call gave.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PELLAML.h"
#include "fuzzutil.h"
#include "textfields.h"

namespace {

using fuzz::Guarded;

// Feeds whole unit files to the exported readers and checks what they write, with ReadAll as the
// common pass of every test but the one on paths. A test builds a text, writes it as UNIT.CFG and
// hands the path to ReadAll, which asks for each count and holds the matching get to it. The texts
// are sound seeds, kept fault files, mutated seeds or one line repeated hundreds of times; the
// path test keeps the file sound and varies its path instead. P casts const away because the
// exports take char *; its pointer is good only while the string lives.
char *P(const std::string &s) {
  return const_cast<char *>(s.c_str());
}

std::string Fixture(const std::string &name) {
  return fuzz::ReadFile(std::string(FIXTURE_DIR) + "/" + name);
}

// The last line gets its CR LF too, so a caller can append further lines directly, as
// CountsPastEveryArray does.
std::string Crlf(const std::vector<std::string> &lines) {
  std::string t;
  for (const std::string &l : lines) t += l + "\r\n";
  return t;
}

/* A current-kind file holding every family: unit lines, ports with PUs
 * and devices, map and X.25 remarks. */
std::string ComposedCurrent() {
  // Neighbouring literals without a comma between them form one line, hence the blank before the
  // closing quote where a CFG PID line goes on. The escape \x02 ends at the S only because S is no
  // hex digit; a word starting with A to F would be swallowed into it.
  return Crlf({"REM ConfigVer: 1.002",
               "REM ProductType: 44",
               "REM CodeVersion: 4.1.07",
               "REM Cfg_Descrip: Main office\x02Second floor",
               "REM MGRCONNECTION: IMA",
               "REM ENANV1: 1",
               "REM NVMACName1: HOSTA",
               "REM NVDLCI1: 20",
               "REM NVMAP1: 0",
               "REM IRPORT2: 3",
               "REM IRDLCI2: 17",
               "REM DESTMAP: -1 9 ORPHAN 04 -1 -1 0 -1 0",
               "REM SOURCEMAP: 05D00001 1 -1 04 04 NAU1 -1 No <-- None 0",
               "REM DESTMAP: -1 2 HOSTA 04 -1 16 0 -1 0",
               "REM ADESTMAP: 2 HOSTB 3 High 1 HOSTC",
               "REM X25PHUNT: 2 ORPHAN",
               "REM X25PMAP: 1 0 04 16 0 08",
               "REM X25PHUNT: 2 DTE1",
               "REM X25PHUNT: 3 0",
               "REM X25PMAP: LAN HOSTX 0C 0 FARDTE F0",
               "cfg ent clr",
               "CFG PID UNIT1 BCT S SLT YES ENB YES IXT all IPT 3,100 SRP low "
               "HBW 40 NVD 400000000001 NS1 Answer",
               "CFG PID UNIT1 SPL 5 IBN 2 IMA 400000000099 IM2 400000000022 "
               "IRN 1F IR2 2A BDL 3 CID ABCD1234",
               "CFG SLO Building 4  room 12",
               "CFG SNA Unit one",
               "CFG CNA public",
               "CFG POR 1 TYP TSDLC SPE 9.6 CLO Internal NRZ No",
               "CFG POR 1 CU C1 NAU X1 SPC Orig MAX 0 XID 05D00001",
               "REM PUMACName: HOSTA",
               "REM PUBAD: 1",
               "CFG POR 1 CU C1 CUT 3274 RMA 400000000001R GPA 007",
               "CFG POR 1 CU C1 DV C2 MOD Printer",
               "CFG POR 1 CU C2 NAU X2 ADA C5 CSS I DMD full",
               "REM DEVADDR: C3",
               "CFG POR 2 TYP XFR LMP ANNEXD",
               "CFG POR 2 PVC 1 DLCI 16",
               "CFG POR 3 TYP PRJE",
               "CFG POR 3 CU 40 NAU RJE1",
               "CFG POR 3 CU 40 DV 40",
               "CFG POR 4 TYP DBU DCT Hayes",
               "CFG POR 5 TYP XDTE DTE 311000001",
               "CFG POR 6 TYP TBSC",
               "CFG POR 7 TYP TASC",
               "CFG POR 8 TYP ISDN IST US5ESS",
               "CFG POR WAN1 TYP XFR",
               "CFG POR WAN2 TYP HSDLC",
               "CFG POR LAN TYP TKR VMA 400000000001 IPA 10.1.1.1",
               "CFG POR LAN CU 01 NAU L1 DSA 08 DMA 400000000002",
               "REM PUMAP: 3",
               "REM PUDLCI: 16",
               "CFG POR LAN CU 02 NAU 0",
               "REM PUICA: ",
               "cfg act",
               "cfg end"});
}

/* An older-kind file holding ports, PUs, linked lines and X.25 lines. */
std::string ComposedOlder() {
  // The CID ties lines of different ports together: 0101 stands on P1 of port 1, FCU 05 of port 2
  // and LCU 06 of port 4, and 0401 on one FCU and two XCU lines. Changing it on one line takes
  // that line out of its group.
  return Crlf(
      {"ProductType 44",
       "CodeVersion 4.1.07",
       "PORT 1 TSDLC",
       "PORT 2 XFR",
       "PORT 3 XDTE",
       "PORT 4 DBU",
       "CFG PID X1 NC1 0",
       "CFG POR LAN TYP TKR",
       "CFG POR 1 TYP TSDLC",
       "CFG POR 2 TYP XFR",
       "CFG POR 3 TYP XDTE",
       "CFG POR 4 TYP DBU",
       "CFG POR 1 CU C1 NAU P1 CID 0101 SPC ANS",
       "CFG POR 1 CU C2 NAU P2 CID 0102 SPC ORIG",
       "CFG POR 2 FCU 05 CID 0101 SDL 016 PRD 02 RSA 04 TPR hi BAD yes ICA "
       "Undefined",
       "CFG POR 4 LCU 06 CID 0101 RMA 0",
       "CFG POR 2 FCU 07 CID 0102 SSA 08 ASD 003",
       "CFG POR 2 FCU 0D CID 0401 SDL 020 SSA 04 RSA 08 RMA 0",
       "CFG POR 3 XCU 0E CID 0401 SRA 311 RMA 0",
       "CFG POR 3 XCU 0F CID 0401 SRA 311 RMA 0",
       "CFG POR LAN LCU 09 CID 0301 RMA 0 SSA 04 RSA 08 NAU QNAU SDL 0017",
       "CFG POR 3 XCU 08 CID 0301 XID 05D00003 RMA 0 SLX no"});
}

/* Sound inputs the rounds start from: the fixtures and the composed files. */
std::vector<std::string> Seeds() {
  // The order is part of the failure messages: fixtures are seeds 0 to 10, the composed files 11
  // and 12. DamagedFiles picks by index as well, so adding or moving an entry changes the inputs
  // that a known random seed gives.
  std::vector<std::string> s;
  for (const char *name :
       {"unit_current.cfg", "unit_older.cfg", "unit_overlong.cfg",
        "unit_badsum.cfg", "pu_current.cfg", "pu_older.cfg", "pu_countrule.cfg",
        "map_current.cfg", "map_older.cfg", "x25_current.cfg", "x25_older.cfg"})
    s.push_back(Fixture(name));
  s.push_back(ComposedCurrent());
  s.push_back(ComposedOlder());
  return s;
}

/* The first text field of rec that does not end within its width, or "". */
template <size_t N>
std::string Unterminated(const void *rec, const fuzz::TextField (&fields)[N]) {
  // The search stops at the field's width, so an unterminated field is found without reading into
  // the next one.
  const char *base = static_cast<const char *>(rec);
  for (const fuzz::TextField &f : fields)
    if (memchr(base + f.offset, '\0', f.width) == nullptr) return f.name;
  return "";
}

// Adds only the common reading pass to the base fixture and keeps no state between calls.
class UnitReadersFuzz : public fuzz::FuzzTest {
 protected:
  /* Runs every reader on path; the failure message names the round. */
  void ReadAll(const std::string &path, bool unitFirst,
               const std::string &round) {
    // Every failure until ReadAll returns carries this text; the checks themselves name just the
    // reader.
    SCOPED_TRACE(round);
    if (unitFirst) {
      Guarded<tunit> unit;
      int read = GETUNIT(P(path), unit.get());
      EXPECT_TRUE(unit.GuardsIntact()) << "GETUNIT";
      // The text fields are looked at only when GETUNIT returned non-zero, since a failed read
      // need not have filled them.
      EXPECT_EQ(read ? Unterminated(unit.get(), fuzz::kTunitText) : "", "")
          << "GETUNIT";
    }

    uint8_t ports = GETPORTCOUNT(P(path));
    EXPECT_LE(ports, PELLAM_MAX_PORTS);
    // The array has its full size whatever the count, because GETPORT takes a whole portarray. A
    // write past the count but inside the array leaves the guards intact, so it needs the
    // FirstWrittenFrom check.
    Guarded<tport> slots(PELLAM_MAX_PORTS);
    GETPORT(P(path), reinterpret_cast<portarray *>(slots.get()));
    EXPECT_TRUE(slots.GuardsIntact()) << "GETPORT";
    // With a count of 3 and slot 5 written, the first written slot from 3 on is 5, which is below
    // the maximum and fails. The unary plus makes the uint8_t print as a number, not as a
    // character.
    EXPECT_GE(slots.FirstWrittenFrom(ports), size_t{PELLAM_MAX_PORTS})
        << "GETPORT past its count " << +ports;
    // The second bound is needed because EXPECT_LE above does not stop the function: a count
    // beyond the maximum would otherwise run off the slots.
    for (size_t i = 0; i < ports && i < PELLAM_MAX_PORTS; ++i)
      EXPECT_EQ(slots.Untouched(i)
                    ? ""
                    : Unterminated(slots.get() + i, fuzz::kTportText),
                "")
          << "port slot " << i;

    // All counts are taken before the first GETPU, so no get can influence the count it is held
    // to.
    uint8_t pus[PELLAM_MAX_PORTS];
    for (uint8_t p = 0; p < PELLAM_MAX_PORTS; ++p)
      pus[p] = GETPUCOUNT(P(path), p);
    for (uint8_t p = 0; p < PELLAM_MAX_PORTS; ++p) {
      // GETPU knows the LAN port as 9 and GETPUCOUNT as 0, so port 9 is held to pus[0] while port
      // 3 is held to pus[3]. The minimum keeps the index inside the record array when the count is
      // larger.
      size_t cap = std::min<size_t>(pus[p == 9 ? 0 : p], PELLAM_MAX_PUS);
      Guarded<tpu> rec(PELLAM_MAX_PUS);
      GETPU(P(path), p, reinterpret_cast<puarray *>(rec.get()));
      EXPECT_TRUE(rec.GuardsIntact()) << "GETPU port " << +p;
      EXPECT_GE(rec.FirstWrittenFrom(cap), size_t{PELLAM_MAX_PUS})
          << "GETPU port " << +p << " past " << cap;
      for (size_t i = 0; i < cap; ++i)
        EXPECT_EQ(
            rec.Untouched(i) ? "" : Unterminated(rec.get() + i, fuzz::kTpuText),
            "")
            << "port " << +p << " PU " << i;
    }

    // Port numbers no unit has must not reach past anything either.
    for (uint8_t p : {uint8_t{12}, uint8_t{100}, uint8_t{255}}) {
      // These ports have no place in pus, so their count is asked for here. 255 is also what a
      // port of -1 becomes in a uint8_t.
      size_t cap = std::min<size_t>(GETPUCOUNT(P(path), p), PELLAM_MAX_PUS);
      Guarded<tpu> rec(PELLAM_MAX_PUS);
      GETPU(P(path), p, reinterpret_cast<puarray *>(rec.get()));
      EXPECT_TRUE(rec.GuardsIntact()) << "GETPU port " << +p;
      EXPECT_GE(rec.FirstWrittenFrom(cap), size_t{PELLAM_MAX_PUS})
          << "GETPU port " << +p << " past " << cap;
    }

    uint8_t maps = GETMAPCOUNT(P(path));
    Guarded<MapEntry> map(PELLAM_MAX_MAPS);
    GETMAPENTRY(P(path), reinterpret_cast<maparray *>(map.get()));
    EXPECT_TRUE(map.GuardsIntact()) << "GETMAPENTRY, count " << +maps;
    // A count above the array is cut to its size; then no entry is left to examine and only the
    // guards can show an overrun.
    EXPECT_GE(map.FirstWrittenFrom(std::min<size_t>(maps, PELLAM_MAX_MAPS)),
              size_t{PELLAM_MAX_MAPS})
        << "GETMAPENTRY past " << +maps;
    // Unlike ports and PUs, untouched entries are not passed over: each counted entry within the
    // array must have its text fields terminated.
    for (size_t i = 0; i < maps && i < PELLAM_MAX_MAPS; ++i)
      EXPECT_EQ(Unterminated(map.get() + i, fuzz::kMapEntryText), "")
          << "map entry " << i;

    uint8_t x25 = GETX25PASSCOUNT(P(path));
    Guarded<TX25PassEntry> pass(PELLAM_MAX_X25PASS);
    GETX25PASS(P(path), pass.get());
    EXPECT_TRUE(pass.GuardsIntact()) << "GETX25PASS, count " << +x25;
    EXPECT_GE(pass.FirstWrittenFrom(std::min<size_t>(x25, PELLAM_MAX_X25PASS)),
              size_t{PELLAM_MAX_X25PASS})
        << "GETX25PASS past " << +x25;
  }
};

// Reads the seeds undamaged, so a failure here comes from the readers or the checks and not from a
// mutation. The checks do not stop the loop, so one run reports on all seeds.
TEST_F(UnitReadersFuzz, SeedsReadCleanly) {
  std::vector<std::string> seeds = Seeds();
  for (size_t i = 0; i < seeds.size(); ++i)
    ReadAll(WriteFile("UNIT.CFG", seeds[i]), true, "seed " + std::to_string(i));
}

/* Small inputs that once made a reader write past its count or its
 * records (tests/fuzz/fixtures, one fault each). */
const char *const kFaults[] = {
    "older_port_minus1.cfg",  // raw port -1 (255) took the first free slot's closing pass
};

TEST_F(UnitReadersFuzz, FoundFaults) {
  for (const char *name : kFaults) {
    std::string text = fuzz::ReadFile(std::string(FAULT_DIR) + "/" + name);
    // An empty text would read without trouble and make the test pass with nothing tested. The
    // assertion ends the test, so the names after it are not run.
    ASSERT_FALSE(text.empty()) << name;
    ReadAll(WriteFile("UNIT.CFG", text), true, name);
  }
}

TEST_F(UnitReadersFuzz, DamagedFiles) {
  uint64_t seed = fuzz::Seed(0xC0FFEE01);
  // One generator serves all rounds, so a round depends on every draw before it. Repeating round
  // 57 means running from round 0 with the same seed; an added draw changes all inputs after it.
  fuzz::Rng r(seed);
  std::vector<std::string> seeds = Seeds();
  const int rounds = fuzz::Rounds(2000);
  for (int i = 0; i < rounds && !HasFailure(); ++i) {
    // The seed is picked before Mutate starts drawing from the same generator, because arguments
    // are evaluated before the call.
    std::string text = fuzz::Mutate(r, seeds[r.Below(seeds.size())]);
    std::string path = WriteFile("UNIT.CFG", text);
    // Now and then a reader runs without GETUNIT of the file (state of the last unit).
    ReadAll(path, !r.OneIn(8),
            "seed " + std::to_string(seed) + " round " + std::to_string(i));
    // The loop ends at the first failure, so the text kept here is the one that caused it.
    if (HasFailure())
      ADD_FAILURE() << "input kept in " << fuzz::KeepFailure("unit.cfg", text);
  }
}

/* Counts far past every array: each family repeated, numbered so that
 * every line is a new record. */
struct Many {
  // More than a label: CountsPastEveryArray compares it with x25_hunt, x25_older and
  // x25_older_hunt to add further lines, so renaming such a row drops them.
  const char *name;
  // Chooses the opening lines, and with them the kind of file the repeated line is read in.
  bool older;
  const char *fmt;  // %u is the line number
  // 300 is more than the 255 a uint8_t count can hold; a count that wrapped would come back as 44.
  unsigned lines;
};

const Many kMany[] = {
    {"pus_current", false, "CFG POR 1 CU %02X NAU N%u", 300},
    {"pus_lan", false, "CFG POR LAN CU %02X NAU N%u", 600},
    {"pus_older", true, "CFG POR 1 CU %02X NAU N%u CID %04u", 300},
    {"linked_older", true, "CFG POR 2 FCU %02X CID %04u SDL 016", 300},
    {"devices", false, "CFG POR 1 CU C1 DV %02X MOD CRT", 300},
    {"ports", false, "CFG POR %u TYP TSDLC", 40},
    {"ports_older", true, "CFG POR %u TYP TSDLC", 40},
    {"map_dest", false, "REM DESTMAP: -1 2 HOST%u 04 -1 16 0 -1 0", 300},
    {"map_source", false,
     "REM SOURCEMAP: 05D%05u 1 -1 04 04 NAU1 -1 No <-- None 0", 300},
    {"map_adest", false, "REM ADESTMAP: 2 HOST%u 3 High 1 HOSTC", 300},
    {"x25", false, "REM X25PMAP: 1 D%u 04 16 0 08", 300},
    {"x25_hunt", false, "REM X25PHUNT: 2 DTE%u", 300},
    {"x25_older", true,
     "CFG POR 2 FCU %02X CID 0401 SDL 020 SSA 04 RSA 08 RMA 0", 300},
    {"x25_older_hunt", true, "CFG POR 3 XCU %02X CID 0401 SRA 311 RMA 0", 300},
};

TEST_F(UnitReadersFuzz, CountsPastEveryArray) {
  for (const Many &m : kMany) {
    // The ports are declared before the repeated lines that refer to them. The older kind also
    // needs ports 2 and 3, which its linked and X.25 rows use.
    std::string text =
        m.older ? Crlf({"ProductType 44", "CFG PID X1 NC1 0",
                        "CFG POR 1 TYP TSDLC", "CFG POR 2 TYP XFR",
                        "CFG POR 3 TYP XDTE", "CFG POR LAN TYP TKR"})
                : Crlf({"REM ConfigVer: 1.002", "REM ProductType: 44",
                        "CFG POR 1 TYP TSDLC", "CFG POR LAN TYP TKR"});
    // Puts one X25PMAP entry ahead of the X25PHUNT lines, so that they have an entry to follow.
    if (std::string(m.name) == "x25_hunt")
      text += "REM X25PMAP: 1 0 04 16 0 08\r\n";
    for (unsigned k = 0; k < m.lines; ++k) {
      char line[160];
      snprintf(line, sizeof line, m.fmt, k, k);
      text += line;
      text += "\r\n";
      if (std::string(m.name) == "x25_older" ||
          std::string(m.name) == "x25_older_hunt") {
        // Gives each line a port 3 partner with the same CID 0401, numbered one higher. For
        // x25_older, k = 0 yields FCU 00 and then XCU 01; for x25_older_hunt the partner has the
        // address of the next main line, so addresses repeat.
        snprintf(line, sizeof line,
                 "CFG POR 3 XCU %02X CID 0401 SRA 311 RMA 0\r\n", k + 1);
        text += line;
      }
    }
    ReadAll(WriteFile("UNIT.CFG", text), true, m.name);
  }
}

/* Paths of every shape: the readers and the override file's name (the
 * path with ".sys") must take them without a crash. */
std::string OddPath(fuzz::Rng &r, const std::string &home) {
  // The entries mix drive letters, separators, dots, wildcards and a share. The last one has bytes
  // above 0x7F, which are negative where char is signed.
  static const char *const kParts[] = {"C:",
                                       "Z:",
                                       "c:\\",
                                       "\\",
                                       "/",
                                       ".",
                                       "..",
                                       "UNIT",
                                       "UNIT.CFG",
                                       "A.B.C",
                                       "name with blanks",
                                       "\\\\server\\share",
                                       "*",
                                       "?",
                                       ":",
                                       "drive_c",
                                       "UNIT.",
                                       ".CFG",
                                       "\x7F",
                                       "\xE9t\xE9"};
  // One path in three starts in the test's own folder, so that some of them can reach the file
  // written there.
  std::string p = r.OneIn(3) ? home + "/" : "";
  // The condition tests k before lowering it: a draw of 3 adds three parts, a draw of 0 none.
  for (size_t k = r.Below(8); k--;) {
    // About one part in four is a long run of a single letter or dot, to go past path buffers; the
    // others come from the list.
    p += r.OneIn(4) ? std::string(fuzz::LongLength(r), r.OneIn(2) ? 'D' : '.')
                    : std::string(r.Pick(kParts));
    p += r.OneIn(2) ? "\\" : "/";
  }
  // At least half the paths end in the name of the real file; with no parts before it, home plus
  // this name opens it.
  p += r.OneIn(2) ? "UNIT.CFG" : r.Pick(kParts);
  return p;
}

// Most of these paths need not open, so results are not compared with expected contents; what
// counts is that guards hold and the port count stays in range. The loop goes on after a failure,
// and the trace names the path.
TEST_F(UnitReadersFuzz, PathsOfEveryShape) {
  WriteFile("UNIT.CFG",
            fuzz::ReadFile(std::string(FIXTURE_DIR) + "/unit_current.cfg"));
  fuzz::Rng r(fuzz::Seed(0x9A7B5));
  for (int i = 0; i < fuzz::Rounds(300); ++i) {
    std::string path = OddPath(r, home_);
    SCOPED_TRACE(path);
    Guarded<tunit> unit;
    GETUNIT(P(path), unit.get());
    EXPECT_TRUE(unit.GuardsIntact());
    EXPECT_LE(GETPORTCOUNT(P(path)), PELLAM_MAX_PORTS);
    (void)GETMAPCOUNT(P(path));
    // This count and get read the override file, whose name is made from the path, so they try
    // that step on odd paths too.
    uint16_t n = GETFRPVCINITSTATECOUNT(P(path));
    // Exactly as many records as counted: with a count of 0 there is no room at all, and a write
    // next to it falls on the guards.
    Guarded<TFrPvcInitState> rec(n);
    GETFRPVCINITSTATE(P(path), rec.get());
    EXPECT_TRUE(rec.GuardsIntact());
  }
}

}  // namespace
