/* Tests of the unit defaults and the reader of current-kind unit lines. */
#include "read/unit_current.h"

#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/state.h"

namespace {

// Feeds configuration lines one at a time to ReadUnitLine, on a tunit that InitUnit has just
// filled with defaults, and checks the fields that result. The order of the lines matters, because
// a remark such as IMAISTRFMT or ENANV2 changes how later lines are read. Some results land in the
// globals ptype, tslt and tbct instead of the unit, so a check has to run before the next case
// reads its lines. The last test calls get_description directly, without a unit.
tunit readLines(const std::vector<std::string> &lines) {
  tunit u;
  InitUnit(&u);
  for (const std::string &l : lines) ReadUnitLine(l + "\n", &u);
  return u;
}

// The 0x5A fill makes a field that InitUnit leaves alone show up as garbage. Without it, an
// expected 0 or empty text could pass by luck on fresh memory.
TEST(InitUnit, Defaults) {
  tunit u;
  memset(&u, 0x5A, sizeof u);
  InitUnit(&u);
  EXPECT_STREQ(u.codeversion, "None");
  EXPECT_STREQ(u.patchid, "None");
  // The unary plus promotes byte-sized fields to int, so that a failure prints a number and not a
  // character.
  EXPECT_EQ(+u.AllowAsDest, 1);
  EXPECT_EQ(+u.nvssap1, 0xEC);
  EXPECT_EQ(+u.nvhsdlcgpa2, 1);
  EXPECT_STREQ(u.nvdlci2, "16");
  EXPECT_STREQ(u.nvmap1, "1");
  EXPECT_STREQ(u.nvdbudestname2, "None");
  EXPECT_STREQ(u.nvprd1, "");
  EXPECT_STREQ(u.tsp, "75");
  EXPECT_STREQ(u.tpa, "Even");
  EXPECT_EQ(+u.tfc, 256);
  EXPECT_STREQ(u.tip, "0.0.0.0");
  EXPECT_EQ(+u.tpn, 600);
  EXPECT_EQ(+u.bat, 300u);
  EXPECT_STREQ(u.erb, "No");
  EXPECT_STREQ(u.sus, "Modem");
  EXPECT_EQ(+u.sit, 200);
  EXPECT_STREQ(u.rxp, "High");
  EXPECT_EQ(+u.esb, 1);
  EXPECT_EQ(+u.exb, 0);
  EXPECT_STREQ(u.ottp, "1");
  EXPECT_EQ(+u.sntd, 16);
  EXPECT_STREQ(u.slp, "High");
  EXPECT_STREQ(u.dff, "ALL");
  EXPECT_EQ(+u.ipi, 90);
  EXPECT_EQ(+u.irm, 1000);
  EXPECT_EQ(+u.irt, 10);
  EXPECT_EQ(+u.producttype, 0);
  EXPECT_STREQ(u.mgrconnection, "");
  EXPECT_STREQ(u.srp, "");
  for (const Imac &m : u.imac) EXPECT_EQ(+m.enair, 0);
  // tslt and tbct are globals, so the fill above does not reach them.
  EXPECT_EQ(tslt, 1);
  EXPECT_STREQ(tbct, "A");
}

// One table row: the lines go through readLines in order, check gets the finished unit, and name
// labels a failure.
struct LineCase {
  const char *name;
  std::vector<std::string> lines;
  std::function<void(const tunit &)> check;
};

TEST(GetUnitCfg, Lines) {
  const LineCase cases[] = {
      {"product type without value is 29",
       {"REM ProductType"},
       [](const tunit &u) {
         // The product type goes both to the unit and to the global ptype, and it also decides the
         // manager connection.
         EXPECT_EQ(+u.producttype, 29);
         EXPECT_EQ(ptype, 29);
         EXPECT_STREQ(u.mgrconnection, "IMA");
       }},
      {"a VELT unit is reached over the LAN until a remark says otherwise",
       {"REM ProductType: 56"},
       [](const tunit &u) { EXPECT_STREQ(u.mgrconnection, "LAN"); }},
      {"manager connection remark after the product type",
       {"REM ProductType: 56", "REM MGRCONNECTION: IMA"},
       [](const tunit &u) { EXPECT_STREQ(u.mgrconnection, "IMA"); }},
      {"a value is never a keyword",
       {"CFG PID UNIT1 DHD CIDHOST IBN 2 CID X1"},
       [](const tunit &u) {
         // The line is read as keyword and value pairs after the unit name. A plain text search
         // for CID would stop inside CIDHOST and miss the real pair at the end.
         EXPECT_EQ(+u.ibn, 2);
         EXPECT_STREQ(u.cid, "X1");
       }},
      {"unknown keyword is skipped with its value",
       {"CFG PID UNIT1 DHD CIDHOST"},
       [](const tunit &u) { EXPECT_STREQ(u.cid, ""); }},
      {"bridging target all",
       {"CFG PID U IXT all"},
       [](const tunit &u) {
         EXPECT_EQ(+u.ixtgbl, 1);
         EXPECT_STREQ(u.ixtp, "1");
         EXPECT_EQ(+u.ixtd, 16);
       }},
      {"bridging target port,DLCI",
       {"CFG PID U IXT 3,100 OTT WAN1,20"},
       [](const tunit &u) {
         // The comma splits port from DLCI, so 3,100 gives port 3 and DLCI 100. The port stays
         // text because names such as WAN1 are accepted.
         EXPECT_EQ(+u.ixtgbl, 0);
         EXPECT_STREQ(u.ixtp, "3");
         EXPECT_EQ(+u.ixtd, 100);
         EXPECT_STREQ(u.ottp, "WAN1");
         EXPECT_EQ(+u.ottd, 20);
       }},
      {"IMA loses its last character by default",
       {"CFG PID U IMA 4000000000991"},
       [](const tunit &u) { EXPECT_STREQ(u.ima, "400000000099"); }},
      {"IMA kept whole when the unit says so, cut to its field",
       {"REM IMAISTRFMT: 1", "CFG PID U IMA 4000000000991 IM3 400000000033"},
       [](const tunit &u) {
         // The field holds 12 characters, so the 13-digit value gives the same text here as in the
         // case above. IM3 tells the two modes apart: its 12 digits stay whole, where the default
         // would leave 11.
         EXPECT_STREQ(u.ima, "400000000099");
         EXPECT_STREQ(u.imac[3].ima, "400000000033");
       }},
      {"an empty IMA value loses nothing",
       {"CFG PID U IMA :1 IM2 :"},
       [](const tunit &u) {
         // Dropping just the last character of ":1" would leave the colon, so the text from the
         // colon on has to go as well. The dropping step must then cope with a length of zero.
         EXPECT_STREQ(u.ima, "");
         EXPECT_STREQ(u.imac[2].ima, "");
       }},
      {"IMA keyword without value empties the field",
       {"REM IMAISTRFMT: 1", "CFG PID U IMA 400000000099", "CFG PID U IMA"},
       [](const tunit &u) { EXPECT_STREQ(u.ima, ""); }},
      {"internal rings 2..9",
       {"CFG PID U IR2 2A IR9 0 IRN 1F", "REM IRPORT2: 3", "REM IRDLCI4: 17"},
       [](const tunit &u) {
         // Ring numbers are hexadecimal, and a non-zero one switches its slot on. IRN without a
         // digit belongs to the unit itself and touches no slot.
         EXPECT_EQ(+u.imac[2].irn, 0x2A);
         EXPECT_EQ(+u.imac[2].enair, 1);
         EXPECT_STREQ(u.imac[2].irport, "3");
         EXPECT_EQ(+u.imac[9].enair, 0);
         EXPECT_EQ(+u.irn, 0x1F);
         EXPECT_STREQ(u.imac[4].irdlci, "17");
         // No IR4 pair is given: the DLCI remark alone switches slot 4 on.
         EXPECT_EQ(+u.imac[4].enair, 1);
       }},
      {"slots outside 2..9 are ignored",
       {"REM IMAISTRFMT: 1",
        "CFG PID U IM1 400000000011 IM10 400000000010 IR12 2A IR0 5 IBN 4",
        "REM IRPORT12: 3", "REM IRDLCI0: 9", "REM IRPORT: 4", "REM IRDLCI1: 5"},
       [](const tunit &u) {
         // Two-digit suffixes must be taken whole. Reading IR12 as slot 1, or using 12 as an index
         // unchecked, would write to the wrong place.
         for (const Imac &m : u.imac) {
           EXPECT_EQ(+m.enair, 0);
           EXPECT_STREQ(m.ima, "");
           EXPECT_STREQ(m.irport, "");
         }
         // IBN follows the ignored keywords, which shows that they are skipped with their values
         // and do not end the line.
         EXPECT_EQ(+u.ibn, 4);
       }},
      {"SLO remark with a short value is empty",
       {"REM SLO: ab"},
       [](const tunit &u) { EXPECT_STREQ(u.slo, ""); }},
      {"SLO remark keeps its blanks",
       {"REM SLO: Building 4, room 12"},
       [](const tunit &u) { EXPECT_STREQ(u.slo, "Building 4, room 12"); }},
      {"CFG SLO keeps words and blanks",
       {"CFG SLO Building 4  room 12", "cfg sna x"},
       [](const tunit &u) {
         // The value is the rest of the line, not one word, so the double blank survives. The
         // lower-case line after it shows that keywords match in either case.
         EXPECT_STREQ(u.slo, "Building 4  room 12");
         EXPECT_STREQ(u.sna, "x");
       }},
      {"SNMP traps",
       {"CFG CTP OFF"},
       [](const tunit &u) { EXPECT_EQ(+u.ctp, 0); }},
      {"SNMP traps on",
       {"CFG CTP on"},
       [](const tunit &u) { EXPECT_EQ(+u.ctp, 1); }},
      {"NetView names need the PU enabled",
       {"REM NVMACName1: HOSTA", "REM ENANV2: 1", "REM NVMACName2: HOSTB",
        "REM NVDBUDESTNAME2"},
       [](const tunit &u) {
         // No ENANV1 remark comes before the first name, so that name is dropped. ENANV2 precedes
         // the second, which is kept.
         EXPECT_STREQ(u.nvdestname1, "None");
         EXPECT_STREQ(u.nvdestname2, "HOSTB");
         EXPECT_STREQ(u.nvdbudestname2, "None");
       }},
      {"NetView map 0 reads as 1",
       {"REM NVMAP1: 0", "REM NVMAP2: 3"},
       [](const tunit &u) {
         EXPECT_STREQ(u.nvmap1, "1");
         EXPECT_STREQ(u.nvmap2, "3");
       }},
      {"management gateway sets ENB",
       {"REM ENAMGMTGTWY: 1"},
       [](const tunit &u) {
         EXPECT_EQ(+u.enamgmtgtwy, 1);
         EXPECT_EQ(+u.enb, 1);
       }},
      {"value rules of the remark table",
       {"REM SUS: rout", "REM SPS: 0", "REM SSB: 01", "REM SER: y",
        "REM RXP: med", "REM BIMA: 0", "REM SIP: 0.0.0.0", "REM DHT: 002",
        "REM DTP: urg", "REM ALLOWASDEST: 100", "REM SLE: yes", "REM ERI: no",
        "REM IPI", "REM IRR: 5", "REM NVSSAP2: F0"},
       [](const tunit &u) {
         // Abbreviations are expanded to the full word, leading zeros are removed (002 gives 2),
         // and a plain 0 empties SPS and BIMA. IPI without a value gets its default of 90.
         EXPECT_STREQ(u.sus, "Routing");
         EXPECT_STREQ(u.sps, "");
         EXPECT_STREQ(u.ssb, "1");
         EXPECT_STREQ(u.ser, "Yes");
         EXPECT_STREQ(u.rxp, "Medium");
         EXPECT_STREQ(u.bima, "");
         EXPECT_STREQ(u.sip, "");
         EXPECT_STREQ(u.dht, "2");
         EXPECT_STREQ(u.dtp, "Urgent");
         EXPECT_EQ(+u.AllowAsDest, 0);  // low 8 bits of 0x100
         EXPECT_EQ(+u.sle, 1);
         EXPECT_EQ(+u.eri, 0);
         EXPECT_EQ(+u.ipi, 90);
         EXPECT_EQ(+u.irr, 5);
         EXPECT_EQ(+u.nvssap2, 0xF0);
       }},
      {"value rules of the unit-wide line",
       {"CFG PID U BCT S SLT no BRP 32768 ERB Yes:1 TPA odd TDB 08 TSP 0 RTP 0 "
        "BAG 40000 "
        "MAG 30 NVD 4000:01 SRP low"},
       [](const tunit &u) {
         EXPECT_STREQ(tbct, "S");
         EXPECT_EQ(tslt, 0);
         // 32768 is one more than a signed 16-bit field can hold; a signed read would turn it
         // negative. The same goes for 40000 below.
         EXPECT_EQ(+u.brp, 32768);
         EXPECT_STREQ(u.erb, "Yes:1");
         EXPECT_STREQ(u.tpa, "Odd");
         EXPECT_STREQ(u.tdb, "8");
         EXPECT_STREQ(u.tsp, "");
         EXPECT_STREQ(u.rtp, "");
         EXPECT_EQ(+u.bat, 40000u);
         EXPECT_EQ(+u.mag, 30);
         // NVD is cut at the colon, while ERB above keeps its colon and suffix.
         EXPECT_STREQ(u.nvd, "4000");
         EXPECT_STREQ(u.srp, "Low");
       }},
      {"0.0.0.0 reads as empty in value-table fields shorter than it",
       {"REM SPS: 0.0.0.0", "REM RXP: 0.0.0.0",
        "CFG PID U SRP 0.0.0.0 TPA 0.0.0.0 OTP 0 RTP 0.0.0.0"},
       [](const tunit &u) {
         // The all-zero address has to be recognised before the text is cut to the field, since a
         // shortened piece of it would no longer match.
         EXPECT_STREQ(u.sps, "");
         EXPECT_STREQ(u.rxp, "");
         EXPECT_STREQ(u.srp, "");
         EXPECT_STREQ(u.tpa, "");
         EXPECT_STREQ(u.ott, "");
         EXPECT_STREQ(u.rtp, "");
       }},
      {"a keyword without value ends the line with its default",
       {"CFG PID U RSA"},
       [](const tunit &u) { EXPECT_EQ(+u.rsa, 4); }},
      {"missing BCT gives A; missing CID gives default",
       {"CFG PID U BCT S", "CFG PID U CID", "CFG PID U BCT"},
       [](const tunit &u) {
         // A bare keyword resets to its default and does not keep the earlier S. For CID that
         // default is the word "default", unlike the empty text of a unit with no CID pair.
         EXPECT_STREQ(tbct, "A");
         EXPECT_STREQ(u.cid, "default");
       }},
      {"keywords on the unit-wide line that are read from remarks are skipped",
       {"CFG PID U SLE YES SUS End IBN 3"},
       [](const tunit &u) {
         // Both fields keep their InitUnit values, and the pairs are stepped over so that IBN is
         // still found.
         EXPECT_EQ(+u.sle, 0);
         EXPECT_STREQ(u.sus, "Modem");
         EXPECT_EQ(+u.ibn, 3);
       }},
      {"over-long values are cut to their fields",
       {"REM CodeVersion: 12345678901234567890",
        "CFG PID U BCT ABCDEF IXT 123456789,77 "
        "ERB 12345678901234567890 CID 1234567890123",
        std::string("CFG SNA ") + std::string(80, 'x')},
       [](const tunit &u) {
         EXPECT_STREQ(u.codeversion, "12345678901");
         EXPECT_STREQ(tbct, "AB");
         EXPECT_STREQ(u.ixtp, "1234");
         // The split at the comma comes before the cut to four characters; otherwise the DLCI 77
         // would be lost with the tail of the port.
         EXPECT_EQ(+u.ixtd, 77);
         EXPECT_STREQ(u.erb, "12345678901234");
         EXPECT_STREQ(u.cid, "12345678");
         EXPECT_EQ(std::string(u.sna), std::string(40, 'x'));
       }},
      {"description with line marks",
       {"REM Cfg_Descrip: first\x02second"},
       [](const tunit &u) {
         EXPECT_STREQ(u.description, "first\r\r\nsecond");
       }},
      {"short description line is empty",
       {"REM Cfg_Descrip: "},
       [](const tunit &u) { EXPECT_STREQ(u.description, ""); }},
      {"a description of many line marks stops at 255 characters",
       {std::string("REM Cfg_Descrip: ") + std::string(120, '\x02')},
       [](const tunit &u) {
         // Each mark grows to three characters, so 120 marks would need 360. The check on index
         // 255 makes sure that the terminator still fits in the field.
         EXPECT_EQ(strlen(u.description), 255u);
         EXPECT_EQ(+u.description[255], '\0');
       }},
  };
  for (const LineCase &c : cases) {
    SCOPED_TRACE(c.name);
    c.check(readLines(c.lines));
  }
}

// readLines appends a newline to every line, so this path needs its own test. Removing the last
// character unconditionally would give "Unit on".
TEST(GetUnitCfg, OwnLineWithoutLineEndKeepsItsLastCharacter) {
  tunit u;
  InitUnit(&u);
  ReadUnitLine("CFG SNA Unit one", &u);
  EXPECT_STREQ(u.sna, "Unit one");
  ReadUnitLine("REM SLO: Building 4", &u);
  EXPECT_STREQ(u.slo, "Building 4");
}

// Decoding stops at the first line end, so the c in the third case is not copied. That source is
// written as two literals because b is a hex digit and would otherwise join the \x02 escape.
TEST(GetDescription, Decoding) {
  struct {
    std::string src;
    std::string out;
  } cases[] = {
      {"abc\n", "abc"},
      {"abc", "abc\r\r\n"},  // the source's end adds a line end
      {"a\x02"
       "b\r\nc",
       "a\r\r\nb"},
      {"", ""},
      {std::string(300, 'x'), std::string(251, 'x').substr(0, 251) + "\r\r\n"},
  };
  for (const auto &c : cases) {
    // With 256 bytes, 300 source characters give 251 copied ones plus the three-character line
    // end: 254 in all, which leaves room for the terminator.
    char out[256];
    get_description(c.src, out, sizeof out);
    std::string want = c.out.substr(0, 255);
    EXPECT_EQ(std::string(out), want) << c.src;
  }
}

}  // namespace
