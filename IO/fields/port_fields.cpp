/*
 * This file contains the port family of the field catalogue (see
 * port_fields.h): the rows, the rule both kinds share, the indexes of each
 * kind's lines, the written forms the writer names and the port defaults.
 */
#include "fields/port_fields.h"

#include <string.h>

#include "fields/valtables.h"
#include "stage/staging.h"
#include "text/fieldtext.h"

namespace fields {

namespace {

// The macro yields a FieldRef into tport, the record that the readers fill and InitPort resets. P
// and S exist only for the row table and are undefined right after it, so such short names can't
// clash with later code.
#define P(f) FIELD_OF_RECORD(tport, f)
// The same for the staged port. The members need not share a name with tport's: LNM reads into
// linenau but is written from PortNAUName, and RWS reads into rws but is written from xrws. The
// row alone ties the two together.
#define S(f) FIELD_OF_RECORD(PortSettings, f)
/* The port text of each parallel circuit. */
#define CIRCUITS()                                                          \
  FieldAt(offsetof(tport, pv[0].pvport), sizeof(Pv::pvport), Where::Record, \
          sizeof(Pv))

// Starts a row that is neither read, defaulted nor written. Each chained call (Line, Remark,
// Older, Init, Writes, AlsoWrites) returns a changed copy and sets a different member, so their
// order in a row doesn't matter, but calling one of them twice keeps only the last.
constexpr PortRow Row(const char *keyword, FieldRef field) {
  PortRow r;
  // Pass a string literal. The view keeps only the pointer, and Writes and AlsoWrites later hand
  // keyword.data() on as a plain C string, which works only because the text is terminated and
  // lives as long as the program.
  r.keyword = keyword;
  r.field = field;
  return r;
}

// Used by rows whose value may itself hold a colon. With this end "A:B" is one value, whereas the
// default end, ValueEnd::Colon, would cut it to "A".
constexpr ValueEnd kToBlank = ValueEnd::BlankOrLf;

/*
 * The port keywords: those of both kinds' port lines, then the current
 * kind's remark keys (with the older kind's pair of the same keyword), then
 * those only the older kind's port lines hold. ISF and IRF name the first
 * of their three fields (enable, forward, filter).
 */
constexpr PortRow kPortRows[] = {
    Row("TYP", P(porttype)).Line(ReadsBy(portTypeRule).EndsAt(kToBlank)),
    Row("LNM", P(linenau))
        .Line(Reads(Rule::CopyZero).Empty())
        .Writes(S(PortNAUName), Value::Text),
    Row("NAU", P(linenau))
        .Line(Reads(Rule::CopyZero).Empty())
        .Writes(S(PortNAUName), Value::Text),
    Row("CLO", P(clo))
        .Line(ReadsTable(clockingTable).Text("default"))
        .Writes(S(clocking), Value::Text),
    Row("SPE", P(spe)).Line(ReadsBy(speedRule)).Writes(S(speed), Value::Text),
    Row("LMP", P(lmp))
        .Line(ReadsTable(lmpTable).Text("default"))
        .Writes(S(lmp), Value::Text),
    Row("LPT", P(lpt))
        .Line(Reads(Rule::Dec).Number(5))
        .Writes(S(lpt), Value::Dec2),
    Row("FSP", P(fsp))
        .Line(Reads(Rule::Dec).Number(6))
        .Writes(S(fsp), Value::Dec),
    Row("T1", P(t1)).Line(Reads(Rule::Dec).Number(3)).Writes(S(t1), Value::Dec),
    Row("T2", P(t2)).Line(Reads(Rule::Dec).Number(0)).Writes(S(t2), Value::Dec),
    Row("TTI", P(tti))
        .Line(Reads(Rule::Dec).Number(30))
        .Writes(S(tti), Value::Dec),
    Row("RWS", P(rws))
        .Line(Reads(Rule::Dec).Number(7))
        .Writes(S(xrws), Value::Dec),
    Row("TWS", P(tws))
        .Line(Reads(Rule::Dec).Number(7))
        .Writes(S(xtws), Value::Dec),
    Row("RTO", P(RTO))
        .Line(Reads(Rule::Dec).Number(7))
        .Writes(S(RTO), Value::Dec),
    Row("STR", P(SessionTerm)).Line(Reads(Rule::Copy).Text("default")),
    Row("N2", P(n2))
        .Line(Reads(Rule::NoLeadingZeros).Text("15"))
        .Writes(S(n2), Value::Text),
    Row("RET", P(n2))
        .Line(Reads(Rule::NoLeadingZeros).Text("3"))
        .Writes(S(n2), Value::Text),
    Row("CAR", P(car))
        .Line(ReadsTable(carrierTable).Text("default"))
        .Writes(S(carrier), Value::Text),
    Row("PAU", P(pau))
        .Line(Reads(Rule::Copy).Text("default"))
        .Writes(S(pause), Value::Text),
    Row("NRZ", P(nrz))
        .Line(ReadsTable(yesnoTable).Text("default"))
        .Writes(S(nrzi), Value::Text),
    Row("ST1", P(st1))
        .Line(ReadsBy(sdlcT1Rule).Text("default"))
        .Writes(S(st1), Value::Times20),
    Row("SLO", P(slo))
        .Line(ReadsBy(slowPollRule).Text("30").EndsAt(kToBlank))
        .Writes(S(slo), Value::Text)
        .AlsoWrites(S(slo), Value::Times20),
    Row("PRA", P(pra))
        .Line(Reads(Rule::Copy).Text("default"))
        .Writes(S(pra), Value::Text),
    Row("VMA", P(vma))
        .Line(Reads(Rule::CopyZero).Empty())
        .Writes(S(vma), Value::Text),
    Row("VRN", P(vrn))
        .Line(Reads(Rule::Hex).Number(15))
        .Writes(S(vrn), Value::Hex),
    Row("VBN", P(vbn))
        .Line(Reads(Rule::Dec).Number(1))
        .Writes(S(vbn), Value::Dec),
    Row("RN", P(rn))
        .Line(Reads(Rule::Hex).Number(1))
        .Init(Number(3))
        .Writes(S(rn), Value::Hex),
    Row("BN", P(bn))
        .Line(Reads(Rule::Dec).Number(1))
        .Init(Number(1))
        .Writes(S(bn), Value::Dec),
    Row("IPA", P(ipa))
        .Line(Reads(Rule::CopyZero).Empty())
        .Writes(S(ipa), Value::Text),
    Row("NMK", P(nmk))
        .Line(Reads(Rule::CopyZero).Empty())
        .Writes(S(nmk), Value::Text),
    Row("DFG", P(dfg))
        .Line(Reads(Rule::CopyZero).Empty())
        .Writes(S(dfg), Value::Text),
    Row("DF2", P(df2))
        .Line(Reads(Rule::CopyZero).Empty())
        .Writes(S(df2), Value::Text),
    Row("PSS", P(pss))
        .Line(ReadsBy(portStateRule).Text("Disabled").EndsAt(kToBlank))
        .Writes(S(pss_str), Value::Text),
    Row("MFS", P(mfs))
        .Line(Reads(Rule::Yes))
        .Writes(S(mfs), Value::Flag)
        .AlsoWrites(S(mfs_str), Value::Text),
    Row("EFF", P(eff))
        .Line(ReadsTable(ethernetTable).Empty())
        .Writes(S(eff), Value::Text),
    Row("IFF", P(iff))
        .Line(ReadsTable(ethernetTable).Empty())
        .Writes(S(iff), Value::Text),
    Row("DTE", P(DTEAddr))
        .Line(Reads(Rule::Copy).Empty())
        .Writes(S(DTEAddr), Value::Text),
    Row("LWS", P(LWS))
        .Line(Reads(Rule::Dec).Number(7))
        .Writes(S(LWS), Value::Dec),
    Row("RPS", P(RPS))
        .Line(Reads(Rule::Copy).Empty())
        .Writes(S(RPS), Value::Text),
    Row("TPS", P(TPS))
        .Line(Reads(Rule::Copy).Empty())
        .Writes(S(TPS), Value::Text),
    Row("LTC", P(LTC))
        .Line(Reads(Rule::Dec).Number(1))
        .Writes(S(LTC), Value::Dec),
    Row("HTC", P(HTC))
        .Line(Reads(Rule::Dec).Number(127))
        .Writes(S(HTC), Value::Dec),
    Row("UCA", P(UCA))
        .Line(Reads(Rule::Yes))
        .Init(Number(1))
        .Writes(S(UCA), Value::Flag),
    Row("MAC", P(localmac))
        .Line(Reads(Rule::CopyZero).Empty())
        .Writes(S(localmac), Value::Text),
    Row("BCT", P(bct))
        .Line(ReadsPairs(BCTTable))
        .Init(Text("A"))
        .Writes(S(bct), Value::Text),
    Row("SLT", P(slt)).Line(Reads(Rule::Yes)).Writes(S(slt_str), Value::Text),
    Row("LSP", P(lsp))
        .Line(Reads(Rule::Dec).Number(4))
        .Init(Number(4))
        .Writes(S(lsp), Value::Dec2),
    Row("PHY", P(phy))
        .Line(Reads(Rule::Copy).Empty())
        .Writes(S(phy), Value::Text),
    Row("PAR", P(par))
        .Line(Reads(Rule::Copy).Empty())
        .Writes(S(par), Value::Text),
    Row("DAT", P(dat))
        .Line(Reads(Rule::Copy).Empty())
        .Writes(S(dat), Value::Text),
    Row("STO", P(sto))
        .Line(Reads(Rule::Copy).Empty())
        .Writes(S(sto), Value::Text),
    Row("IDL", P(idl))
        .Line(Reads(Rule::Dec).Number(0))
        .Writes(S(idl), Value::Dec),
    Row("TFG", P(tfg))
        .Line(Reads(Rule::Dec).Number(0))
        .Writes(S(tfg), Value::Dec),
    Row("RFC", P(rfc))
        .Line(Reads(Rule::Dec).Number(0))
        .Writes(S(rfc), Value::Dec),
    Row("ESF", P(esf)).Line(Reads(Rule::Yes)).Writes(S(esf), Value::Flag),
    Row("AOF", P(aof))
        .Line(Reads(Rule::Dec).Number(1))
        .Writes(S(aof), Value::Dec),
    Row("CBS", P(cbs))
        .Line(Reads(Rule::Dec).Number(0))
        .Init(Number(64))
        .Writes(S(cbs), Value::Dec),
    Row("EBS", P(ebs))
        .Line(Reads(Rule::Dec).Number(0))
        .Writes(S(ebs), Value::Dec),
    Row("SBP", P(sbp))
        .Line(ReadsTable(sbpTable).Empty())
        .Init(Text("None"))
        .Writes(S(sbp), Value::Text),
    Row("SLW", P(slw))
        .Line(Reads(Rule::Dec).Number(0))
        .Init(Number(5))
        .Writes(S(slw), Value::Dec),
    Row("DLW", P(dlw))
        .Line(Reads(Rule::Dec).Number(0))
        .Init(Number(10))
        .Writes(S(dlw), Value::Dec),
    Row("IFR", P(ifr)).Line(Reads(Rule::Yes)).Writes(S(ifr), Value::Flag),
    Row("PNR", P(pnr)).Line(Reads(Rule::Yes)).Writes(S(pnr), Value::Flag),
    Row("SST", P(sst))
        .Line(Reads(Rule::Dec).Number(0))
        .Writes(S(sst), Value::Dec),
    Row("FST", P(fst)).Line(Reads(Rule::Yes)).Writes(S(fst), Value::Flag),
    Row("FRT", P(frt)).Line(Reads(Rule::Yes)).Writes(S(frt), Value::Flag),
    Row("IRD", P(ird))
        .Line(Reads(Rule::Dec).Number(0))
        .Init(Number(36))
        .Writes(S(ird), Value::Dec),

    Row("BurnedInMAC", P(burnedmac))
        .Remark(Reads(Rule::Copy))
        .Writes(S(burnedmac), Value::Text),
    Row("THT", P(tht)).Remark(Reads(Rule::Copy)).Writes(S(tht), Value::Text),
    Row("PAUSE", P(pau))
        .Remark(Reads(Rule::Copy))
        .Writes(S(pause), Value::Text),
    Row("EnaSAPFreqCtl", P(EnaSAPFreqCtl))
        .Remark(Reads(Rule::Dec))
        .Writes(S(EnaSAPFreqCtl), Value::Dec),
    Row("SAPFwdInterval", P(SAPFwdInterval))
        .Remark(Reads(Rule::Dec))
        .Writes(S(SAPFwdInterval), Value::Dec),
    Row("SAPFilterInterval", P(SAPFilterInterval))
        .Remark(Reads(Rule::Dec))
        .Writes(S(SAPFilterInterval), Value::Dec),
    Row("EnaRIPFreqCtl", P(EnaRIPFreqCtl))
        .Remark(Reads(Rule::Dec))
        .Writes(S(EnaRIPFreqCtl), Value::Dec),
    Row("RIPFwdInterval", P(RIPFwdInterval))
        .Remark(Reads(Rule::Dec))
        .Writes(S(RIPFwdInterval), Value::Dec),
    Row("RIPFilterInterval", P(RIPFilterInterval))
        .Remark(Reads(Rule::Dec))
        .Writes(S(RIPFilterInterval), Value::Dec),
    Row("PXA", P(pxa))
        .Remark(ReadsBy(pxaRule).Adjacent())
        .Older(ReadsBy(pxaRule)),
    Row("BPT", P(bpt))
        .Remark(Reads(Rule::Copy))
        .Older(ReadsTable(bothTable))
        .Init(Text("BOTH"))
        .Writes(S(bpt), Value::Text),
    Row("RUT", P(rut))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Init(Number(60))
        .Writes(S(rut), Value::Unsigned),
    Row("RAT", P(rat))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Init(Number(180))
        .Writes(S(rat), Value::Unsigned),
    Row("SUT", P(sut))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Init(Number(60))
        .Writes(S(sut), Value::Unsigned),
    Row("SAT", P(sat))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Init(Number(180))
        .Writes(S(sat), Value::Unsigned),
    Row("IXF", P(ixf))
        .Remark(Reads(Rule::Copy))
        .Older(Reads(Rule::Copy))
        .Init(Text("LLC"))
        .Writes(S(ixf), Value::Text),
    Row("IP2", P(ip2))
        .Remark(Reads(Rule::Copy))
        .Older(Reads(Rule::CopyZero).Empty())
        .Writes(S(ip2), Value::Text),
    Row("NM2", P(nm2))
        .Remark(Reads(Rule::Copy))
        .Older(Reads(Rule::CopyZero).Empty())
        .Writes(S(nm2), Value::Text),
    Row("DCT", P(dct))
        .Remark(Reads(Rule::Copy))
        .Older(ReadsPairs(modemTypeTable))
        .Init(Text("Hayes"))
        .Writes(S(dct), Value::Text),
    Row("PV", CIRCUITS())
        .Remark(ReadsBy(circuitRemarkRule).TakesLine())
        .Older(ReadsBy(circuitRule).DigitFrom1().EndsAt(ValueEnd::Blank))
        .Init(Text("0")),
    Row("DPT", P(dpt))
        .Remark(Reads(Rule::Copy))
        .Older(ReadsBy(rawPortRule))
        .Init(Text("0"))
        .Writes(S(dpt), Value::Text),
    Row("DLP", P(dlp))
        .Remark(Reads(Rule::Copy))
        .Older(ReadsBy(rawPortRule))
        .Init(Text("0"))
        .Writes(S(dlp), Value::Text),
    Row("DIT", P(dit))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Init(Number(60))
        .Writes(S(dit), Value::Unsigned),
    Row("DST", P(dst))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Init(Number(60))
        .Writes(S(dst), Value::Unsigned),
    Row("MIS", P(mis))
        .Remark(Reads(Rule::Copy))
        .Older(Reads(Rule::CopyZero).Empty())
        .Writes(S(mis), Value::Text),
    Row("MDS", P(mds))
        .Remark(Reads(Rule::Copy))
        .Older(Reads(Rule::CopyZero).Empty())
        .Writes(S(mds), Value::Text),
    Row("MHS", P(mhs))
        .Remark(Reads(Rule::Copy))
        .Older(Reads(Rule::CopyZero).Empty())
        .Writes(S(mhs), Value::Text),
    Row("DTI", P(dti))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Init(Number(60))
        .Writes(S(dti), Value::Unsigned),
    Row("TCU", P(tcu))
        .Remark(Reads(Rule::Yes))
        .Older(Reads(Rule::Yes))
        .Init(Number(1))
        .Writes(S(tcu), Value::Flag),
    Row("DCONTYPE", P(dcontype))
        .Remark(Reads(Rule::Copy))
        .Init(Text("Originate"))
        .Writes(S(dcontype), Value::Text),
    Row("LFF", P(lff))
        .Remark(Reads(Rule::Copy))
        .Older(ReadsTable(lffTable))
        .Init(Text("All"))
        .Writes(S(lff), Value::Text),
    Row("RTU", P(rtu))
        .Remark(Reads(Rule::Copy))
        .Older(ReadsTable(rtuTable))
        .Init(Text("NO"))
        .Writes(S(rtu), Value::Text),
    Row("IBS", P(ibs))
        .Remark(Reads(Rule::Yes))
        .Older(Reads(Rule::Yes))
        .Init(Number(1))
        .Writes(S(ibs), Value::Flag),
    Row("CTS", P(cts))
        .Remark(Reads(Rule::Yes))
        .Older(Reads(Rule::Yes))
        .Writes(S(cts), Value::Flag),
    Row("DCD", P(dcd))
        .Remark(Reads(Rule::Yes))
        .Older(Reads(Rule::Yes))
        .Writes(S(dcd), Value::Flag),
    Row("DSR", P(dsr))
        .Remark(Reads(Rule::Yes))
        .Older(Reads(Rule::Yes))
        .Init(Number(1))
        .Writes(S(dsr), Value::Flag),
    Row("DTR", P(dtr))
        .Remark(Reads(Rule::Yes))
        .Older(Reads(Rule::Yes))
        .Init(Number(1))
        .Writes(S(dtr), Value::Flag),
    Row("RTS", P(rts))
        .Remark(Reads(Rule::Yes))
        .Older(Reads(Rule::Yes))
        .Writes(S(rts), Value::Flag),
    Row("RCL", P(rcl))
        .Remark(Reads(Rule::Copy))
        .Older(ReadsTable(defyesnoTable))
        .Init(Text("Default"))
        .Writes(S(rcl), Value::Text),
    Row("RTC", P(rtc))
        .Remark(Reads(Rule::Hex))
        .Older(Reads(Rule::Hex))
        .Init(Number(0x0D))
        .Writes(S(rtc), Value::Hex),
    Row("RSM", P(rsm))
        .Remark(Reads(Rule::Yes))
        .Older(Reads(Rule::Yes))
        .Writes(S(rsm), Value::Flag),
    Row("ARP", P(arp))
        .Remark(Reads(Rule::Copy))
        .Older(ReadsTable(arpFmtTable))
        .Init(Text("Auto"))
        .Writes(S(arp), Value::Text),
    Row("NPS", P(nps))
        .Remark(Reads(Rule::Yes))
        .Older(Reads(Rule::Yes))
        .Init(Number(1))
        .Writes(S(nps), Value::Flag),
    Row("ORT", P(ort))
        .Remark(Reads(Rule::Yes))
        .Older(Reads(Rule::Yes))
        .Init(Number(1))
        .Writes(S(ort), Value::Flag),
    Row("DevPhysType", P(dev))
        .Remark(Reads(Rule::Copy))
        .Writes(S(dev), Value::Text),
    Row("IST", P(ist))
        .Remark(Reads(Rule::Copy))
        .Older(Reads(Rule::Copy))
        .Init(Text("US5ESS"))
        .Writes(S(ist), Value::Text),
    Row("ICT", P(ict))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Init(Number(12))
        .Writes(S(ict), Value::Unsigned),
    Row("IRA", P(ira))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Init(Number(1))
        .Writes(S(ira), Value::Unsigned),
    Row("ICD", P(icd))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Init(Number(5))
        .Writes(S(icd), Value::Unsigned),
    Row("IFT", P(ift))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Writes(S(ift), Value::Unsigned),
    Row("IFP", P(ifp))
        .Remark(Reads(Rule::Dec))
        .Older(Reads(Rule::Dec))
        .Writes(S(ifp), Value::Unsigned),
    Row("ILS", P(ils))
        .Remark(Reads(Rule::Copy))
        .Older(Reads(Rule::Copy))
        .Writes(S(ils), Value::Text),
    Row("LID", P(lid))
        .Remark(Reads(Rule::Copy))
        .Older(Reads(Rule::Copy))
        .Writes(S(lid), Value::Text),
    Row("IREQUIRED", P(irequired))
        .Remark(Reads(Rule::Yes))
        .Init(Number(1))
        .Writes(S(irequired), Value::Flag),
    Row("XFU", P(xfu))
        .Remark(Reads(Rule::Copy))
        .Older(Reads(Rule::Copy))
        .Init(Text("EOM"))
        .Writes(S(xfu), Value::Text),
    Row("PRT", P(prt))
        .Remark(Reads(Rule::Copy))
        .Older(ReadsTable(prtTable))
        .Writes(S(prt), Value::Text),

    Row("ISF", P(EnaSAPFreqCtl)).Older(ReadsBy(intervalRule)),
    Row("IRF", P(EnaRIPFreqCtl)).Older(ReadsBy(intervalRule)),
};

#undef CIRCUITS
#undef S
#undef P

// Taken from the array, so a new row reaches the three indexes without another edit. Several rows
// share a field (N2 and RET, LNM and NAU, PAU and PAUSE, ISF and EnaSAPFreqCtl). None of these has
// an Init; if two of them had one, the later row's default would win in InitPort.
constexpr size_t kRowCount = sizeof kPortRows / sizeof kPortRows[0];

/* The row of a keyword, found while compiling (a keyword not in the rows
 * does not compile). */
constexpr const PortRow &rowOf(std::string_view keyword) {
  // The comparison is exact, so "PAU" doesn't find the PAUSE row and letter case counts. The first
  // match wins, which means a second row with the same keyword could not be reached from here. The
  // result refers to the table itself, not to a copy.
  for (const PortRow &r : kPortRows)
    if (r.keyword == keyword) return r;
  // A throw can't be evaluated in a constant expression, and that is what turns a mistyped keyword
  // into a build error. This holds only where the call must be constant, as in the constinit
  // definitions of portkey; an ordinary run-time call would really throw.
  throw "no port row of this keyword";
}

// Selects the rows for PortLineIndex. Rows read only from remarks, such as THT, and rows of the
// older kind alone, such as ISF, are left out.
bool readsLine(const PortRow &r) {
  return r.line.rule != Rule::None;
}
bool readsOlderLine(const PortRow &r) {
  // Either read is enough: IPA qualifies through line, IP2 through older. A row with only a remark
  // read, such as DCONTYPE, is not looked up on the older kind's lines.
  return r.line.rule != Rule::None || r.older.rule != Rule::None;
}
bool readsRemark(const PortRow &r) {
  // PXA passes with a remark read and no line read. IPA fails, having only a line read, so that
  // keyword on a remark line is not found through this index.
  return r.remark.rule != Rule::None;
}
Match lineMatch(const PortRow &r) {
  // The way a keyword is matched belongs to the read, not to the row, so one keyword can be
  // matched differently on port lines and on remark lines. Each index therefore needs its own
  // accessor.
  return r.line.match;
}
Match olderLineMatch(const PortRow &r) {
  // Goes through OlderLineRead so that the keyword is matched by the same read that it selects for
  // the value. For PV that is older, for T1 it is line. Taking r.older.match directly would give
  // T1 the setting of a read it doesn't use.
  return OlderLineRead(r).match;
}
Match remarkMatch(const PortRow &r) {
  // Pairs with readsRemark: the index asks for the match of the same read that the filter tested.
  // Keep the two in step when changing either.
  return r.remark.match;
}

}  // namespace

const PortRow *PortRows(size_t &count) {
  // The count goes out by reference and the rows as a pointer to constant data with static
  // lifetime. The caller neither frees nor changes them.
  count = kRowCount;
  return kPortRows;
}

const KeywordIndex<PortRow> &PortLineIndex() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // C++ guarantees that concurrent first calls build it once. The filter and the match function
  // must look at the same read, here line.
  static const KeywordIndex<PortRow> index(kPortRows, kRowCount, readsLine,
                                           lineMatch, false);
  return index;
}

const KeywordIndex<PortRow> &OlderPortLineIndex() {
  // Covers the same table with the wider filter, so the older kind finds the shared pairs as well
  // as its own. A caller that finds a row here should take its read from OlderLineRead, since
  // row.line has Rule::None for rows such as IP2.
  static const KeywordIndex<PortRow> index(kPortRows, kRowCount, readsOlderLine,
                                           olderLineMatch, false);
  return index;
}

const KeywordIndex<PortRow> &PortRemarkIndex() {
  // A keyword with both a remark read and an older read, such as BPT, is in this index and in the
  // older one but not in PortLineIndex. The row is the same; only the read to apply differs.
  static const KeywordIndex<PortRow> index(kPortRows, kRowCount, readsRemark,
                                           remarkMatch, false);
  return index;
}

char *PortField(const PortRow &row, tport *port) {
  // A width of 0 marks a row without a field. Null therefore means either no field or no port, and
  // callers have to test for it before writing.
  if (row.field.width == 0 || !port) return nullptr;
  // The offset counts bytes, hence the cast to char * before adding. For a row with a stride this
  // is the field of the first circuit; the caller adds the stride to get to the next ones, as
  // InitPort does.
  return reinterpret_cast<char *>(port) + row.field.offset;
}

// Exactly one of three things happens: the missing action is applied, the row's own function is
// called, or a common rule converts the value into the field. The caller picks k from the row to
// suit the kind of line, so one row can store into the same field by different rules.
void ApplyPortRead(const PortRow &row, const PortRead &k, const PortValue &in) {
  // This test comes before the one for special rules, so a keyword without a value doesn't reach
  // its function when it has a missing action. For example, a bare SLO stores the text "30" and
  // slowPollRule is not called.
  if (!in.hasValue && k.missing != Missing::Unchanged) {
    char *field = PortField(row, in.port);
    if (field)
      ApplyMissing(k.missing, field, row.field.width, k.missText, k.missNumber);
    // Return even when there was no field to fill: the missing action has settled the keyword, and
    // going on would call a special rule without a value.
    return;
  }
  // Special rules come before the field lookup because they are not tied to the row's field. They
  // get the row and the whole PortValue and choose what to store; ISF, for one, names only the
  // first of three fields. The pointer is called unchecked, so a read with Rule::Special must
  // carry a function.
  if (k.rule == Rule::Special) {
    k.special(row, in);
    return;
  }
  char *field = PortField(row, in.port);
  // A missing value can get this far only when the missing action is Unchanged. The field then
  // keeps what it held, be it the port default or the value of an earlier line.
  if (!in.hasValue || !field) return;
  // The width is that of the tport field, not of the staged member the writer uses. BPT shows why
  // the rule comes from k: a remark copies the text, while an older port line goes through
  // bothTable, both into bpt.
  ApplyValue(ValueRule{k.rule, k.table, k.pairs}, field, row.field.width,
             in.value);
}

/* ---- The rule both kinds share ----------------------------------------- */

void pxaRule(const PortRow &, const PortValue &in) {
  // Only sets the flag: a value that doesn't begin with ENA leaves pxa as it was, so it doesn't
  // undo an earlier 1. The 0 comes from InitPort clearing the record. hasValue is tested because a
  // special rule whose missing action is Unchanged is also called without a value.
  if (in.hasValue && StartsWithNoCase(in.value, "ENA")) in.port->pxa = 1;
}

}  // namespace fields

/* ---- The written forms the port writer names ---------------------------- */

namespace portkey {
using fields::rowOf;
// These names are references into kPortRows, not copies, so a change to a row's Writes shows here
// at once. constinit has them bound before any dynamic initialisation, which lets constructors of
// static objects in other source files use them.
constinit const PortKey &kLnm = rowOf("LNM").written;
// Shares the staged member PortNAUName with kLnm; only the keyword differs. Naming a row that has
// no Writes, such as TYP or PV, would still compile but give a form whose key is null, meaning not
// written.
constinit const PortKey &kNau = rowOf("NAU").written;
constinit const PortKey &kPss = rowOf("PSS").written;
constinit const PortKey &kDevPhysType = rowOf("DevPhysType").written;
constinit const PortKey &kCts = rowOf("CTS").written;
constinit const PortKey &kDcd = rowOf("DCD").written;
constinit const PortKey &kDsr = rowOf("DSR").written;
constinit const PortKey &kDtr = rowOf("DTR").written;
constinit const PortKey &kRts = rowOf("RTS").written;
constinit const PortKey &kRcl = rowOf("RCL").written;
constinit const PortKey &kIrequired = rowOf("IREQUIRED").written;
constinit const PortKey &kIst = rowOf("IST").written;
constinit const PortKey &kIct = rowOf("ICT").written;
constinit const PortKey &kIra = rowOf("IRA").written;
constinit const PortKey &kIcd = rowOf("ICD").written;
constinit const PortKey &kIft = rowOf("IFT").written;
constinit const PortKey &kIfp = rowOf("IFP").written;
constinit const PortKey &kIls = rowOf("ILS").written;
constinit const PortKey &kLid = rowOf("LID").written;
constinit const PortKey &kMac = rowOf("MAC").written;
constinit const PortKey &kLsp = rowOf("LSP").written;
// Written as text from slt_str, although reading SLT sets the flag slt in tport. The staged text
// has to be filled separately from that flag.
constinit const PortKey &kSlt = rowOf("SLT").written;
constinit const PortKey &kBct = rowOf("BCT").written;
// A bare keyword and an absent one can differ: RN without a value stores 1, while a port whose
// lines never mention RN keeps the 3 set by InitPort. Both numbers stand in the row and are
// changed independently.
constinit const PortKey &kRn = rowOf("RN").written;
constinit const PortKey &kBn = rowOf("BN").written;
constinit const PortKey &kEff = rowOf("EFF").written;
constinit const PortKey &kIff = rowOf("IFF").written;
constinit const PortKey &kBurnedInMac = rowOf("BurnedInMAC").written;
constinit const PortKey &kT1 = rowOf("T1").written;
constinit const PortKey &kT2 = rowOf("T2").written;
constinit const PortKey &kTti = rowOf("TTI").written;
constinit const PortKey &kRws = rowOf("RWS").written;
constinit const PortKey &kTws = rowOf("TWS").written;
constinit const PortKey &kN2 = rowOf("N2").written;
// Written from the same staged n2 as kN2. On reading they differ only without a value: a bare N2
// stores "15", a bare RET stores "3".
constinit const PortKey &kRet = rowOf("RET").written;
constinit const PortKey &kIpa = rowOf("IPA").written;
constinit const PortKey &kNmk = rowOf("NMK").written;
constinit const PortKey &kDfg = rowOf("DFG").written;
constinit const PortKey &kDf2 = rowOf("DF2").written;
constinit const PortKey &kIp2 = rowOf("IP2").written;
constinit const PortKey &kNm2 = rowOf("NM2").written;
constinit const PortKey &kFst = rowOf("FST").written;
constinit const PortKey &kFrt = rowOf("FRT").written;
constinit const PortKey &kIrd = rowOf("IRD").written;
constinit const PortKey &kRut = rowOf("RUT").written;
constinit const PortKey &kRat = rowOf("RAT").written;
constinit const PortKey &kSut = rowOf("SUT").written;
constinit const PortKey &kSat = rowOf("SAT").written;
constinit const PortKey &kIxf = rowOf("IXF").written;
constinit const PortKey &kRsm = rowOf("RSM").written;
// The current kind's long keywords carry the written forms, one for each of the three values. The
// older kind's ISF covers the same three with one keyword, but its row has no written form.
constinit const PortKey &kEnaSapFreqCtl = rowOf("EnaSAPFreqCtl").written;
constinit const PortKey &kSapFwdInterval = rowOf("SAPFwdInterval").written;
constinit const PortKey &kSapFilterInterval =
    rowOf("SAPFilterInterval").written;
constinit const PortKey &kEnaRipFreqCtl = rowOf("EnaRIPFreqCtl").written;
constinit const PortKey &kRipFwdInterval = rowOf("RIPFwdInterval").written;
constinit const PortKey &kRipFilterInterval =
    rowOf("RIPFilterInterval").written;
constinit const PortKey &kDte = rowOf("DTE").written;
constinit const PortKey &kLws = rowOf("LWS").written;
constinit const PortKey &kClo = rowOf("CLO").written;
constinit const PortKey &kSpe = rowOf("SPE").written;
constinit const PortKey &kRps = rowOf("RPS").written;
constinit const PortKey &kTps = rowOf("TPS").written;
constinit const PortKey &kLtc = rowOf("LTC").written;
constinit const PortKey &kHtc = rowOf("HTC").written;
constinit const PortKey &kUca = rowOf("UCA").written;
constinit const PortKey &kNps = rowOf("NPS").written;
constinit const PortKey &kXfu = rowOf("XFU").written;
constinit const PortKey &kVma = rowOf("VMA").written;
constinit const PortKey &kVrn = rowOf("VRN").written;
constinit const PortKey &kVbn = rowOf("VBN").written;
constinit const PortKey &kLmp = rowOf("LMP").written;
constinit const PortKey &kLpt = rowOf("LPT").written;
constinit const PortKey &kFsp = rowOf("FSP").written;
// Another pair of unlike numbers: a bare CBS stores 0, while InitPort gives 64.
constinit const PortKey &kCbs = rowOf("CBS").written;
constinit const PortKey &kEbs = rowOf("EBS").written;
constinit const PortKey &kSbp = rowOf("SBP").written;
constinit const PortKey &kSlw = rowOf("SLW").written;
constinit const PortKey &kDlw = rowOf("DLW").written;
constinit const PortKey &kIfr = rowOf("IFR").written;
constinit const PortKey &kSst = rowOf("SST").written;
constinit const PortKey &kPnr = rowOf("PNR").written;
constinit const PortKey &kBpt = rowOf("BPT").written;
constinit const PortKey &kLff = rowOf("LFF").written;
constinit const PortKey &kMfs = rowOf("MFS").written;
constinit const PortKey &kRtu = rowOf("RTU").written;
constinit const PortKey &kArp = rowOf("ARP").written;
constinit const PortKey &kCar = rowOf("CAR").written;
constinit const PortKey &kPau = rowOf("PAU").written;
constinit const PortKey &kNrz = rowOf("NRZ").written;
// ST1 has a single form, and that is already the timer form, so it is taken from written. For SLO
// the timer form is the second one.
constinit const PortKey &kSt1Times20 = rowOf("ST1").written;
// Picked by position in the row: SLO's Writes gives the text and AlsoWrites the timer form.
// Swapping those two calls would still compile and would silently exchange this form with kSlo.
constinit const PortKey &kSloTimes20 = rowOf("SLO").second;
// MFS has the same split: kMfs is the flag from mfs, this is the text from mfs_str, both under the
// one keyword.
constinit const PortKey &kMfsText = rowOf("MFS").second;
constinit const PortKey &kRto = rowOf("RTO").written;
constinit const PortKey &kSlo = rowOf("SLO").written;
constinit const PortKey &kPra = rowOf("PRA").written;
constinit const PortKey &kIbs = rowOf("IBS").written;
constinit const PortKey &kTht = rowOf("THT").written;
// PAUSE and PAU are separate keywords for one value. Both are read into pau and written from
// pause; PAU comes from port lines and PAUSE from remarks.
constinit const PortKey &kPause = rowOf("PAUSE").written;
constinit const PortKey &kPhy = rowOf("PHY").written;
constinit const PortKey &kPar = rowOf("PAR").written;
constinit const PortKey &kDat = rowOf("DAT").written;
constinit const PortKey &kSto = rowOf("STO").written;
constinit const PortKey &kIdl = rowOf("IDL").written;
constinit const PortKey &kTfg = rowOf("TFG").written;
constinit const PortKey &kRfc = rowOf("RFC").written;
constinit const PortKey &kEsf = rowOf("ESF").written;
constinit const PortKey &kAof = rowOf("AOF").written;
constinit const PortKey &kRtc = rowOf("RTC").written;
constinit const PortKey &kOrt = rowOf("ORT").written;
constinit const PortKey &kPrt = rowOf("PRT").written;
constinit const PortKey &kDct = rowOf("DCT").written;
constinit const PortKey &kDpt = rowOf("DPT").written;
constinit const PortKey &kDlp = rowOf("DLP").written;
constinit const PortKey &kDit = rowOf("DIT").written;
constinit const PortKey &kDst = rowOf("DST").written;
constinit const PortKey &kMis = rowOf("MIS").written;
constinit const PortKey &kMds = rowOf("MDS").written;
constinit const PortKey &kMhs = rowOf("MHS").written;
constinit const PortKey &kDti = rowOf("DTI").written;
constinit const PortKey &kTcu = rowOf("TCU").written;
// Read from remark lines only, so the older kind's lines can't set it through this table and the
// default "Originate" stands.
constinit const PortKey &kDcontype = rowOf("DCONTYPE").written;
}  // namespace portkey

/* ---- Port defaults ------------------------------------------------------ */

void InitPort(portarray *portarrayptr, uint8_t portidx, uint8_t tmpportid) {
  using namespace fields;
  // Slots count from 0, so the last valid one is PELLAM_MAX_PORTS - 1. A null array or a slot
  // beyond that is ignored without any sign to the caller, and nothing is written.
  if (!portarrayptr || portidx >= PELLAM_MAX_PORTS) return;
  tport &p = portarrayptr->parray[portidx];
  // Must come first. Rows without an Init rely on it for their default: T1 starts at 0 here, even
  // though a bare T1 on a line stores 3. It also removes whatever port held the slot before.
  memset(&p, 0, sizeof p);
  // The slot and the port number are independent: slot 0 may hold port 10. Only the number decides
  // the device type below.
  p.portid = tmpportid;
  // Follows the size of the array in tport. sizeof doesn't evaluate p, so the count is a constant
  // although p is a reference.
  constexpr size_t kCircuits = sizeof p.pv / sizeof p.pv[0];
  for (const PortRow &r : kPortRows) {
    char *field = PortField(r, &p);
    // Two reasons to skip: no field to write to, or no Init in the row. In the second case the
    // zero bytes from the clearing stay as the default.
    if (!field || r.init.kind == Default::Kind::None) continue;
    // A stride marks a field repeated in each circuit, which is the PV row; every other row gets
    // one pass.
    size_t slots = r.field.stride ? kCircuits : 1;
    // Steps by the stride, the size of a whole Pv, and not by the width of the text. The passes
    // thus write "0" to pv[0].pvport, pv[1].pvport and so on, and leave the other members of each
    // Pv at zero.
    for (size_t i = 0; i < slots; ++i, field += r.field.stride)
      ApplyDefault(r.init, field, r.field.width);
  }
  // The device type follows the port number, not a constant.
  if (tmpportid >= 1 && tmpportid <= 8) {
    // Ports 1 to 8. This is set after the loop, and the DevPhysType row has no Init that could
    // compete with it; a DevPhysType remark read later replaces the text.
    CopyText(p.dev, "SERIAL");
  } else if (tmpportid == 10 || tmpportid == 11) {
    CopyText(p.dev, "DSU_CSU_DDS");
  } else {
    // Takes every number left over, including 0, 9 and anything from 12 up, so an unexpected port
    // number ends up as LAN and is not rejected.
    CopyText(p.dev, "LAN");
  }
}
