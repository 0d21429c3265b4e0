/*
 * This file contains the unit family of the field catalogue (see
 * unit_fields.h): the rows, the rules both kinds of file share, the
 * indexes of each kind's lines and the unit defaults.
 */
#include "fields/unit_fields.h"

#include <string.h>

#include "fields/valtables.h"
#include "lib/state.h"
#include "names/names.h"
#include "text/fieldtext.h"

namespace fields {

namespace {

// Takes offset and width from the record's own declaration, so a row follows its member when tunit
// changes. FieldAt keeps both as 16 bits, so a member has to start within the first 64K of the
// record.
#define U(f) FIELD_OF_RECORD(tunit, f)
// Where::Context makes UnitField add the offset to the global unitContext instead of the record
// being read. In the table, BCT and SLT are such rows.
#define C(f) FIELD_OF_RECORD(UnitContext, f, Where::Context)
// The offset is that of the member in imac[0] and the stride is the size of one element, so slot 3
// lies at offset + 3 * sizeof(Imac). The width is that of the member alone, not of the element.
#define SLOT(f)                                                       \
  FieldAt(offsetof(tunit, imac[0].f), sizeof(Imac::f), Where::Record, \
          sizeof(Imac))

constexpr FieldRef NoField() {
  return FieldRef{};
}

// The start of each table entry: keyword and place only. The calls chained behind it add how each
// kind of file reads the keyword, its default and its written form. The keyword is a view, so it
// must refer to text that outlives the table, as the string literals do.
constexpr UnitRow Row(std::string_view keyword, FieldRef field) {
  UnitRow r;
  r.keyword = keyword;
  r.field = field;
  return r;
}

/* Bridging targets lie as the rules expect (kTargetPortAt, kTargetDlciAt). */
#define CHECK_TARGET(g, p, d)                                         \
  static_assert(                                                      \
      offsetof(tunit, p) == offsetof(tunit, g) + kTargetPortAt &&     \
          offsetof(tunit, d) == offsetof(tunit, g) + kTargetDlciAt && \
          sizeof(tunit::p) == kTargetPortSize,                        \
      #g " target layout")
// A target row names only its first member, but InitUnit also writes the port and the DLCI at
// fixed distances behind it. These checks stop the build when a change to tunit moves one of the
// three members or resizes the port.
CHECK_TARGET(ixtgbl, ixtp, ixtd);
CHECK_TARGET(iptgbl, iptp, iptd);
CHECK_TARGET(nbtgbl, nbtp, nbtd);
CHECK_TARGET(sntgbl, sntp, sntd);
// Each row with a Target default has its check in this group. A new one needs a line here too,
// because InitUnit applies the same distances to it without looking at the member names.
CHECK_TARGET(ottgbl, ottp, ottd);

/*
 * The unit keywords: the current kind's remark keys, then its "CFG PID"
 * keywords, then those only the older kind reads.
 */
const UnitRow kUnitRows[] = {
    Row("ProductType", U(producttype))
        .Remark(By(productTypeRule))
        .Writes(Value::Dec, kRemColon),
    Row("CodeVersion", U(codeversion))
        .Remark(By(Rule::Copy))
        .Older(By(Rule::Copy))
        .Init(Text("None"))
        .Writes(Value::Text, kRemColon),
    Row("MGRCONNECTION", U(mgrconnection))
        .Remark(By(Rule::Copy))
        .Older(By(Rule::Copy))
        .Writes(Value::Text, kRemColon),
    Row("IMAISTRFMT", U(imaistrfmt))
        .Remark(By(Rule::One).Number(0))
        .Older(By(Rule::One).Number(0))
        .Writes(Value::Dec, kRemColon),
    Row("ENAMGMTGTWY", U(enamgmtgtwy))
        .Remark(By(mgmtGatewayRule))
        .Older(By(mgmtGatewayRule))
        .Writes(Value::Dec, kRemColon),
    Row("ENANV1", U(enanv1))
        .Remark(By(Rule::One).Number(0))
        .Writes(Value::Dec, kRemColon),
    Row("ENANV2", U(enanv2))
        .Remark(By(Rule::One).Number(0))
        .Writes(Value::Dec, kRemColon),
    Row("NVDLCI1", U(nvdlci1))
        .Remark(By(Rule::Copy).Empty())
        .Init(Text("16"))
        .Writes(Value::Text, kRemColon),
    Row("NVDLCI2", U(nvdlci2))
        .Remark(By(Rule::Copy).Empty())
        .Init(Text("16"))
        .Writes(Value::Text, kRemColon),
    Row("NVMAP1", U(nvmap1))
        .Remark(By(netViewMapRule))
        .Init(Text("1"))
        .Writes(Value::Text, kRemColon),
    Row("NVMAP2", U(nvmap2))
        .Remark(By(netViewMapRule))
        .Init(Text("1"))
        .Writes(Value::Text, kRemColon),
    Row("NVSSAP1", U(nvssap1))
        .Remark(By(Rule::Hex))
        .Init(Number(0xEC))
        .Writes(Value::Hex, kRemColon),
    Row("NVSSAP2", U(nvssap2))
        .Remark(By(Rule::Hex))
        .Init(Number(0xEC))
        .Writes(Value::Hex, kRemColon),
    Row("NVHSDLCTPA1", U(nvhsdlctpa1))
        .Remark(By(Rule::Hex))
        .Init(Number(1))
        .Writes(Value::Hex, kRemColon),
    Row("NVHSDLCTPA2", U(nvhsdlctpa2))
        .Remark(By(Rule::Hex))
        .Init(Number(1))
        .Writes(Value::Hex, kRemColon),
    Row("NVHSDLCTGPA1", U(nvhsdlcgpa1))
        .Remark(By(Rule::Hex))
        .Init(Number(1))
        .Writes(Value::Hex, kRemColon),
    Row("NVHSDLCTGPA2", U(nvhsdlcgpa2))
        .Remark(By(Rule::Hex))
        .Init(Number(1))
        .Writes(Value::Hex, kRemColon),
    Row("USESNMP", U(enasnmp))
        .Remark(By(Rule::One).Number(0))
        .Writes(Value::Dec, kRemColon),
    Row("Cfg_Descrip", U(description))
        .Remark(By(descriptionRule))
        .Older(By(olderDescriptionRule).EndsLine())
        .Writes(Value::Text, kRemColon),
    Row("NVMACName1", U(nvdestname1))
        .Remark(By(netViewName1Rule))
        .Init(Text("None"))
        .Writes(Value::Text, kRemColon),
    Row("NVMACName2", U(nvdestname2))
        .Remark(By(netViewName2Rule))
        .Init(Text("None"))
        .Writes(Value::Text, kRemColon),
    Row("NVDBUPORT1", U(nvdbuport1))
        .Remark(By(netViewName1Rule))
        .Init(Text("None"))
        .Writes(Value::Text, kRemColon),
    Row("NVDBUDESTNAME1", U(nvdbudestname1))
        .Remark(By(netViewName1Rule))
        .Init(Text("None"))
        .Writes(Value::Text, kRemColon),
    Row("NVDBUPORT2", U(nvdbuport2))
        .Remark(By(netViewName2Rule))
        .Init(Text("None"))
        .Writes(Value::Text, kRemColon),
    Row("NVDBUDESTNAME2", U(nvdbudestname2))
        .Remark(By(netViewName2Rule))
        .Init(Text("None"))
        .Writes(Value::Text, kRemColon),
    Row("SLO", U(slo))
        .Remark(By(snmpRemarkRule))
        .Older(By(restOfLineRule).EndsLine())
        .OwnLine(By(ownLineTextRule))
        .Writes(Value::Text, kRemColon | kOwnLine),
    Row("SCO", U(sco))
        .Remark(By(snmpRemarkRule))
        .Older(By(restOfLineRule).EndsLine())
        .OwnLine(By(ownLineTextRule))
        .Writes(Value::Text, kRemColon | kOwnLine),
    Row("IRPORT", SLOT(irport))
        .Remark(By(ringPortRule).Numbered())
        .Writes(Value::Text, kRemColon),
    Row("IRDLCI", SLOT(irdlci))
        .Remark(By(ringDlciRule).Numbered())
        .Writes(Value::Text, kRemColon),
    Row("ALLOWASDEST", U(AllowAsDest))
        .Remark(By(Rule::Hex8))
        .Older(By(Rule::Hex))
        .Init(Number(1))
        .Writes(Value::Dec, kRemColon),
    Row("BIMA", U(bima))
        .Remark(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Writes(Value::Text, kRemColon),
    Row("SLE", U(sle))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("SUS", U(sus))
        .Remark(ByTable(susTable, Rule::TableZero))
        .Older(ByTable(susTable, Rule::TableZeroOfText))
        .Init(Text("Modem"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("SPS", U(sps))
        .Remark(ByTable(modemSpeedTable, Rule::TableZero))
        .Older(ByTable(modemSpeedTable, Rule::TableZeroOfText))
        .Init(Text("9600"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("SSB", U(ssb))
        .Remark(By(Rule::NoLeadingZeros))
        .Older(By(Rule::NoLeadingZeros))
        .Init(Text("2"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("SIT", U(sit))
        .Remark(By(Rule::Dec))
        .Older(By(Rule::Dec))
        .Init(Number(200))
        .Writes(Value::Dec, kRemPair | kCfgPair),
    Row("SIP", U(sip))
        .Remark(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Init(Text("0.0.0.0"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("SNK", U(snk))
        .Remark(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Init(Text("0.0.0.0"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("SDG", U(sdg))
        .Remark(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Init(Text("0.0.0.0"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("SER", U(ser))
        .Remark(ByTable(yesnoTable, Rule::TableZero))
        .Older(ByTable(yesnoTable, Rule::TableZeroOfText))
        .Init(Text("No"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("PHA", U(pha))
        .Remark(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("SHA", U(sha))
        .Remark(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("EIX", U(eix))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("RXP", U(rxp))
        .Remark(ByTable(priorityTable, Rule::TableZero))
        .Older(ByTable(priorityTable, Rule::TableZeroOfText))
        .Init(Text("High"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("ERI", U(eri))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Init(Number(1))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("ESP", U(esp))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Init(Number(1))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("ENP", U(enp))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Init(Number(1))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("IGN", U(ign))
        .Remark(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("IIP", U(iip))
        .Remark(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("INM", U(inm))
        .Remark(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("IPE", U(ipe))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Init(Number(1))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("EXB", U(exb))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("EIB", U(eib))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("EBB", U(ebb))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("ESB", U(esb))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Init(Number(1))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("EMB", U(emb))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("EOB", U(eob))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("EnaAutoLLC", U(enaAutoLLC))
        .Remark(By(Rule::Yes))
        .Writes(Value::Flag, kRemPair),
    Row("DHD", U(dhd))
        .Remark(By(Rule::Copy))
        .Older(By(Rule::AddrName))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("DHT", U(dht))
        .Remark(By(Rule::NoLeadingZeros))
        .Older(By(Rule::NoLeadingZeros))
        .Init(Text("1"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("DHE", U(dhe))
        .Remark(By(Rule::NoLeadingZeros))
        .Older(By(Rule::NoLeadingZeros))
        .Init(Text("16"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("DHP", U(dhp))
        .Remark(By(Rule::NoLeadingZeros))
        .Older(By(Rule::NoLeadingZeros))
        .Init(Text("16"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("DHA", U(dha))
        .Remark(By(Rule::NoLeadingZeros))
        .Older(By(Rule::NoLeadingZeros))
        .Init(Text("16"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("DAM", U(dam))
        .Remark(By(Rule::Copy))
        .Older(By(Rule::AddrName))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("DBD", U(dbd))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Init(Number(1))
        .Writes(Value::Flag, kRemPair | kCfgPair),
    Row("DTP", U(dtp))
        .Remark(ByTable(priorityTable, Rule::Table))
        .Older(ByTable(priorityTable, Rule::Table))
        .Init(Text("Default"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("DFF", U(dff))
        .Remark(ByTable(priorityTable, Rule::Table))
        .Older(ByTable(priorityTable, Rule::Table))
        .Init(Text("ALL"))
        .Writes(Value::Text, kRemPair | kCfgPair),
    Row("IPI", U(ipi))
        .Remark(By(Rule::Dec).Number(90))
        .Older(By(Rule::Dec).Number(90))
        .Init(Number(90))
        .Writes(Value::Unsigned, kRemPair | kCfgPair),
    Row("AutoincSsapX25pass", U(AutoincSsapX25pass))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Init(Number(1))
        .Writes(Value::Flag, kRemPair),
    Row("AutoincSsapQllc", U(AutoincSsapQllc))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Init(Number(1))
        .Writes(Value::Flag, kRemPair),
    Row("PATCHID", U(patchid))
        .Remark(By(Rule::Copy))
        .Older(By(Rule::Copy))
        .Init(Text("None"))
        .Writes(Value::Text, kRemPair),
    Row("DuplicateRing2", U(DuplicateRing2))
        .Remark(By(Rule::Yes))
        .Writes(Value::Flag, kRemPair),
    Row("IPRedirect", U(ipRedirect))
        .Remark(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kRemPair),
    Row("IRM", U(irm))
        .Remark(By(Rule::Dec).Number(1000))
        .Older(By(Rule::Dec).Number(1000))
        .Init(Number(1000))
        .Writes(Value::Unsigned, kRemPair | kCfgPair),
    Row("IRR", U(irr))
        .Remark(By(Rule::Dec).Number(3))
        .Older(By(Rule::Dec).Number(3))
        .Init(Number(3))
        .Writes(Value::Unsigned, kRemPair | kCfgPair),
    Row("IRT", U(irt))
        .Remark(By(Rule::Dec).Number(10))
        .Older(By(Rule::Dec).Number(10))
        .Init(Number(10))
        .Writes(Value::Unsigned, kRemPair | kCfgPair),
    Row("NVPRD1", U(nvprd1))
        .Remark(By(Rule::CopyZero))
        .Writes(Value::Text, kRemColon),
    Row("NVPRD2", U(nvprd2))
        .Remark(By(Rule::CopyZero))
        .Writes(Value::Text, kRemColon),
    Row("BCT", C(tbct))
        .Pid(By(Rule::Copy).Text("A").BlankEnds())
        .Older(By(Rule::Copy).Text("A"))
        .Init(Text("A")),
    Row("SLT", C(tslt))
        .Pid(By(Rule::Yes).Number(0).BlankEnds())
        .Older(By(Rule::Yes).Number(0))
        .Init(Number(1)),
    Row("ENB", U(enb))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("FIX", U(fix))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("FIP", U(fip))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("FNB", U(fnb))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("FSN", U(fsn))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("FSM", U(fsm))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("FWO", U(fwo))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("IXT", U(ixtgbl))
        .Pid(By(targetRule))
        .Older(By(forwardRule))
        .Init(Target("1", 16)),
    Row("IPT", U(iptgbl))
        .Pid(By(targetRule))
        .Older(By(forwardRule))
        .Init(Target("1", 16)),
    Row("NBT", U(nbtgbl))
        .Pid(By(targetRule))
        .Older(By(forwardRule))
        .Init(Target("1", 16)),
    Row("SNT", U(sntgbl))
        .Pid(By(targetRule))
        .Older(By(forwardRule))
        .Init(Target("1", 16)),
    Row("OTT", U(ottgbl))
        .Pid(By(targetRule))
        .Older(By(forwardRule))
        .Init(Target("1", 16)),
    Row("SRP", U(srp))
        .Pid(ByTable(priorityTable, Rule::TableZero))
        .Older(ByTable(priorityTable, Rule::TableZeroOfText))
        .Writes(Value::Text, kCfgPair),
    Row("LTP", U(ltp))
        .Pid(ByTable(priorityTable, Rule::TableZero))
        .Older(ByTable(priorityTable, Rule::TableZeroOfText))
        .Writes(Value::Text, kCfgPair),
    Row("SLP", U(slp))
        .Pid(ByTable(priorityTable, Rule::TableZero))
        .Older(ByTable(priorityTable, Rule::TableZeroOfText))
        .Init(Text("High"))
        .Writes(Value::Text, kCfgPair),
    Row("IPP", U(ipp))
        .Pid(ByTable(priorityTable, Rule::TableZero))
        .Older(ByTable(priorityTable, Rule::TableZeroOfText))
        .Init(Text("Medium"))
        .Writes(Value::Text, kCfgPair),
    Row("IXP", U(ixp))
        .Pid(ByTable(priorityTable, Rule::TableZero))
        .Older(ByTable(priorityTable, Rule::TableZeroOfText))
        .Init(Text("Medium"))
        .Writes(Value::Text, kCfgPair),
    Row("NBP", U(nbp))
        .Pid(ByTable(priorityTable, Rule::TableZero))
        .Older(ByTable(priorityTable, Rule::TableZeroOfText))
        .Writes(Value::Text, kCfgPair),
    Row("OTP", U(ott))
        .Pid(ByTable(priorityTable, Rule::TableZero))
        .Older(ByTable(priorityTable, Rule::TableZeroOfText))
        .Writes(Value::Text, kCfgPair),
    Row("HBW", U(hbw))
        .Pid(By(Rule::Dec))
        .Older(By(Rule::Dec))
        .Writes(Value::Dec, kCfgPair),
    Row("MBW", U(mbw))
        .Pid(By(Rule::Dec))
        .Older(By(Rule::Dec))
        .Writes(Value::Dec, kCfgPair),
    Row("LBW", U(lbw))
        .Pid(By(Rule::Dec))
        .Older(By(Rule::Dec))
        .Writes(Value::Dec, kCfgPair),
    Row("NVD", U(nvd))
        .Pid(By(Rule::Copy).Empty())
        .Older(By(Rule::Copy).Empty())
        .Writes(Value::Text, kCfgPair),
    Row("NS1", U(nvcontyp1))
        .Pid(By(Rule::Copy).Empty())
        .Older(By(Rule::Copy).Empty())
        .Writes(Value::Text, kCfgPair),
    Row("NSC", U(nvcontyp1))
        .Pid(By(Rule::Copy).Empty())
        .Older(By(Rule::Copy).Empty()),
    Row("NS2", U(nvcontyp2))
        .Pid(By(Rule::Copy).Empty())
        .Older(By(Rule::Copy).Empty())
        .Writes(Value::Text, kCfgPair),
    Row("NVX", U(nvx))
        .Pid(By(Rule::Copy).Empty())
        .Older(By(Rule::Copy).Empty())
        .Writes(Value::Text, kCfgPair),
    Row("NX1", U(nvx))
        .Pid(By(Rule::Copy).Empty())
        .Older(By(Rule::CopyZero))
        .Writes(Value::Text, kCfgPair),
    Row("RSA", U(rsa))
        .Pid(By(Rule::Dec).Number(4))
        .Older(By(Rule::Dec).Number(4))
        .Writes(Value::Hex, kCfgPair),
    Row("BRP", U(brp))
        .Pid(By(Rule::Dec).Number(61440).BlankEnds())
        .Older(By(Rule::Dec).Number(61440))
        .Writes(Value::Unsigned, kCfgPair),
    Row("MAG", U(mag))
        .Pid(By(Rule::Dec).Number(20))
        .Older(By(Rule::Dec).Number(20))
        .Writes(Value::Dec, kCfgPair),
    Row("HLT", U(hlt))
        .Pid(By(Rule::Dec).Number(2))
        .Older(By(Rule::Dec).Number(2))
        .Writes(Value::Dec, kCfgPair),
    Row("SSP", U(ssp))
        .Pid(By(Rule::Copy))
        .Older(ByTable(modemSpeedTable, Rule::Table))
        .Writes(Value::Text, kCfgPair),
    Row("CRT", U(crt))
        .Pid(By(Rule::Dec).Number(30))
        .Older(By(Rule::Dec).Number(30))
        .Writes(Value::Dec, kCfgPair),
    Row("SPL", U(spl))
        .Pid(By(Rule::Dec).Number(0))
        .Older(By(Rule::Dec).Number(0))
        .Writes(Value::Dec, kCfgPair),
    Row("ND2", U(nd2))
        .Pid(By(Rule::Copy).Empty())
        .Older(By(Rule::Copy).Empty())
        .Writes(Value::Text, kCfgPair),
    Row("NX2", U(nx2))
        .Pid(By(Rule::Copy).Empty())
        .Older(By(Rule::CopyZero))
        .Writes(Value::Text, kCfgPair),
    Row("RS2", U(rs2))
        .Pid(By(Rule::Dec).Number(8))
        .Older(By(Rule::Dec).Number(8))
        .Writes(Value::Hex, kCfgPair),
    Row("IBN", U(ibn))
        .Pid(By(Rule::Dec).Number(1))
        .Older(By(Rule::Dec).Number(1))
        .Writes(Value::Dec, kCfgPair),
    Row("IMA", U(ima))
        .Pid(By(imaRule).Whole())
        .Older(By(imaRule).Whole())
        .Writes(Value::Text, kCfgPair),
    Row("IM", SLOT(ima))
        .Pid(By(imacImaRule).Numbered())
        .Older(By(imacImaRule).DigitAfter())
        .Writes(Value::Text, kCfgPair),
    Row("IRN", U(irn))
        .Pid(By(Rule::Hex).Number(16))
        .Older(By(Rule::Hex).Number(16))
        .Writes(Value::Hex, kCfgPair),
    Row("IR", SLOT(irn))
        .Pid(By(imacRingRule).Numbered())
        .Older(By(imacRingRule).DigitAfter())
        .Writes(Value::Hex, kCfgPair),
    Row("BDL", U(bdl))
        .Pid(By(Rule::Dec))
        .Older(By(Rule::Dec))
        .Init(Number(1))
        .Writes(Value::Dec, kCfgPair),
    Row("CID", U(cid))
        .Pid(By(Rule::Copy).Text("default"))
        .Older(By(Rule::Copy).Text("default"))
        .Writes(Value::Text, kCfgPair),
    Row("TPE", U(tpe))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("TSP", U(tsp))
        .Pid(By(Rule::CopyZero))
        .Older(ByTable(modemSpeedTable, Rule::Table))
        .Init(Text("75"))
        .Writes(Value::Text, kCfgPair),
    Row("TPA", U(tpa))
        .Pid(ByTable(parityTable, Rule::TableZero))
        .Older(ByTable(parityTable, Rule::TableZeroOfText))
        .Init(Text("Even"))
        .Writes(Value::Text, kCfgPair),
    Row("TDB", U(tdb))
        .Pid(By(Rule::NoLeadingZeros))
        .Older(By(Rule::NoLeadingZeros))
        .Init(Text("7"))
        .Writes(Value::Text, kCfgPair),
    Row("TST", U(tst))
        .Pid(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Init(Text("2"))
        .Writes(Value::Text, kCfgPair),
    Row("TID", U(tid))
        .Pid(By(Rule::Dec).Number(0))
        .Older(By(Rule::Dec).Number(0))
        .Init(Number(100))
        .Writes(Value::Dec, kCfgPair),
    Row("T7G", U(t7g))
        .Pid(By(Rule::Dec).Number(0))
        .Older(By(Rule::Dec).Number(0))
        .Init(Number(100))
        .Writes(Value::Dec, kCfgPair),
    Row("TFC", U(tfc))
        .Pid(By(Rule::Dec).Number(0))
        .Older(By(Rule::Dec).Number(0))
        .Init(Number(256))
        .Writes(Value::Dec, kCfgPair),
    Row("TPN", U(tpn))
        .Pid(By(Rule::Dec).Number(0))
        .Older(By(Rule::Dec).Number(0))
        .Init(Number(600))
        .Writes(Value::Dec, kCfgPair),
    Row("TIP", U(tip))
        .Pid(By(Rule::CopyZero))
        .Older(By(Rule::CopyZero))
        .Init(Text("0.0.0.0"))
        .Writes(Value::Text, kCfgPair),
    Row("EBG", U(ebg))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("MPD", U(mpd))
        .Pid(By(Rule::Dec).Number(0))
        .Older(By(Rule::Dec).Number(0))
        .Init(Number(1))
        .Writes(Value::Dec, kCfgPair),
    Row("MDE", U(mde))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("EIP", U(eip))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Writes(Value::Flag, kCfgPair),
    Row("ERB", U(erb))
        .Pid(By(erbRule).BlankEnds())
        .Older(ByTable(yesnoTable, Rule::Table))
        .Init(Text("No"))
        .Writes(Value::Text, kCfgPair),
    Row("RTP", U(rtp))
        .Pid(ByTable(priorityTable, Rule::TableZero))
        .Older(ByTable(priorityTable, Rule::TableZeroOfText))
        .Init(Text("Medium"))
        .Writes(Value::Text, kCfgPair),
    Row("TBP", U(tbp))
        .Pid(By(Rule::Yes))
        .Older(By(Rule::Yes))
        .Init(Number(1))
        .Writes(Value::Flag, kCfgPair),
    Row("BAG", U(bat))
        .Pid(By(Rule::Dec).Number(0))
        .Older(By(Rule::Dec).Number(0))
        .Init(Number(300))
        .Writes(Value::Long, kCfgPair),
    Row("NC1", U(enanv1)).Older(By(netViewIdRule)),
    Row("NC2", U(enanv2)).Older(By(netViewIdRule)),
    Row("SNA", U(sna))
        .Older(By(Rule::Copy))
        .OwnLine(By(ownLineTextRule))
        .Writes(Value::Text, kOwnLine),
    Row("CNA", U(cna))
        .Older(By(Rule::Copy))
        .OwnLine(By(ownLineTextRule))
        .Writes(Value::Text, kOwnLine),
    Row("CIP", U(cip))
        .Older(By(Rule::Copy))
        .OwnLine(By(ownLineTextRule))
        .Writes(Value::Text, kOwnLine),
    Row("CTP", U(ctp))
        .Older(By(ctpRule).BlankEnds())
        .OwnLine(By(ownLineCtpRule)),
    Row("CAC", U(cac))
        .Older(By(Rule::Copy))
        .OwnLine(By(ownLineTextRule))
        .Writes(Value::Text, kOwnLine),
    Row("AR", SLOT(irport)).Older(By(ringPortRouteRule).DigitAfter()),
};

#undef U
#undef C
#undef SLOT

}  // namespace

// Gives other code the whole table in its written order, whichever kind of file reads a row. The
// pointer is to static storage, so the caller does not own it and may keep it.
const UnitRow *UnitRows(size_t &count) {
  // Derived from the array, so a row added to the table is counted without a change here.
  count = sizeof kUnitRows / sizeof kUnitRows[0];
  return kUnitRows;
}

namespace {

// This and the next three functions are the filters handed to KeywordIndex, one for each index.
// Remark and Pid are two values of the same current.place, so a row can be in the remark index or
// in the "CFG PID" index, but not in both.
bool readsRemark(const UnitRow &r) {
  return r.current.place == KindRead::Place::Remark;
}
// Picks rows such as BCT or IXT. SLE is not among them, although it is written with kCfgPair: how
// a row is written does not decide where it is read.
bool readsPid(const UnitRow &r) {
  return r.current.place == KindRead::Place::Pid;
}
// The own-line read is kept apart from current, which lets SLO and SCO be read both as a remark
// and on a line of their own.
bool readsOwnLine(const UnitRow &r) {
  return r.own.place == KindRead::Place::OwnLine;
}
// The older kind has a single place, Cfg, and therefore a single index. Rows without an Older
// read, such as ProductType, stay out of it.
bool readsOlder(const UnitRow &r) {
  return r.older.place == KindRead::Place::Cfg;
}
// Serves both the remark and the "CFG PID" index, as both take their read from current.
Match currentMatch(const UnitRow &r) {
  return r.current.match;
}
// Has to be paired with readsOwnLine: the match in current belongs to another read of the same
// row.
Match ownMatch(const UnitRow &r) {
  return r.own.match;
}
// The older kind may match the same keyword differently. IM is Numbered in the current kind but
// DigitAfter in the older one, which takes only the digits 2 to 9.
Match olderMatch(const UnitRow &r) {
  return r.older.match;
}

// The same count as UnitRows gives, as a constant for the four indexes below.
constexpr size_t kRowCount = sizeof kUnitRows / sizeof kUnitRows[0];

}  // namespace

// The index is built on the first call and kept for the rest of the program; later calls return
// the same object. C++ makes the initialization of a local static run once even if several threads
// call at the same time. The three functions below work the same way.
const KeywordIndex<UnitRow> &CurrentRemarkIndex() {
  // The filter and the match function must belong to the same read. With false, a numbered keyword
  // such as IRPORT may come without a number; Match::Numbered then stands for slot -1, which a
  // rule has to check before it indexes an array.
  static const KeywordIndex<UnitRow> index(kUnitRows, kRowCount, readsRemark,
                                           currentMatch, false);
  return index;
}

// IM and IR share their first letters with IMA and IRN. "IM3" is slot 3 of IM, while IMA asks for
// a Whole match, so a longer token that begins with IMA is not taken for it.
const KeywordIndex<UnitRow> &CurrentPidIndex() {
  // On a "CFG PID" line a numbered keyword needs its number ("IMA" and
  // "IRN" are keywords of their own).
  static const KeywordIndex<UnitRow> index(kUnitRows, kRowCount, readsPid,
                                           currentMatch, true);
  return index;
}

// Holds the rows with an OwnLine read, such as SLO and CIP. None of them asks for a numbered
// match, so the final false changes nothing for them.
const KeywordIndex<UnitRow> &CurrentOwnLineIndex() {
  static const KeywordIndex<UnitRow> index(kUnitRows, kRowCount, readsOwnLine,
                                           ownMatch, false);
  return index;
}

// One index covers every keyword of the older kind, including those found on remark lines in the
// current kind. Its slot rows IM, IR and AR use DigitAfter, so "IM2" gives slot 2 and "IM1" does
// not match the row.
const KeywordIndex<UnitRow> &OlderIndex() {
  static const KeywordIndex<UnitRow> index(kUnitRows, kRowCount, readsOlder,
                                           olderMatch, true);
  return index;
}

// The element count of tunit::imac, taken from its declaration. It is the exclusive upper bound
// for a slot in UnitField.
constexpr int kImacSlots = sizeof(tunit::imac) / sizeof(Imac);

// Turns a row into the address of its field, or null when there is none to write; ApplyUnitRead
// and InitUnit skip the row on null. The pointer leads into the caller's record or into
// unitContext and is not owned. It carries no length, so a caller has to use row.field.width with
// it.
char *UnitField(const UnitRow &row, tunit *unit, int slot) {
  // Without this test a row with no field of its own would yield its block's start plus offset 0,
  // and a caller would write over the first member.
  if (row.field.width == 0) return nullptr;
  // A context row ignores unit, so its address is the same for every record. Values stored there
  // are shared by all units and last until the next read or InitUnit replaces them.
  char *base = row.field.where == Where::Context
                   ? reinterpret_cast<char *>(&unitContext)
                   : reinterpret_cast<char *>(unit);
  // Null only when a record row is asked for without a record; context rows pass even then.
  if (!base) return nullptr;
  size_t at = row.field.offset;
  // A stride of 0 marks a plain field, for which slot is ignored.
  if (row.field.stride) {
    // The test comes before the cast below, since -1, the slot of a keyword without a number,
    // would become a huge size_t.
    if (slot < 0 || slot >= kImacSlots) return nullptr;
    // The offset already points at the member inside element 0, so only whole elements are added:
    // slot 2 adds 2 * sizeof(Imac).
    at += static_cast<size_t>(slot) * row.field.stride;
  }
  return base + at;
}

// Carries out one read of a row. The caller chooses which read, k, applies: that of the current
// kind, the own line or the older kind. The order of the tests matters: a special rule takes over
// completely, then a row without a field is dropped, then a missing value is dealt with, and only
// then is the value converted.
void ApplyUnitRead(const UnitRow &row, const KindRead &k, const UnitValue &in) {
  // Comes first because a special rule finds its own field and decides itself what a missing value
  // does. The missing action in k is not applied to it.
  if (k.rule == Rule::Special) {
    // Called without a null test; ReadOf sets rule and special together, so a read built from a
    // function has both.
    k.special(row, in);
    return;
  }
  // The slot in the input is not passed on. A row made with SLOT therefore needs a special rule
  // that indexes imac itself, and every such row in the table has one.
  char *field = UnitField(row, in.unit);
  if (!field) return;
  size_t width = row.field.width;
  // Missing and empty are different cases: a keyword without a value takes its missing action,
  // while a value that is present but empty goes on to the rules below.
  if (!in.hasValue) {
    // IPI without a value stores 90. FIX names no action, so Missing::Unchanged leaves the field
    // as it was.
    ApplyMissing(k.missing, field, width, k.missText, k.missNumber);
    return;
  }
  // Handled here because ApplyValue does nothing for this rule. In the table it is used by the
  // older reads of DHD and DAM; the current kind copies the value of both.
  if (k.rule == Rule::AddrName) {
    // A string_view need not end in a terminator, so the address is first copied into an array of
    // its own.
    char addr[kDestNameSize + 4];
    CopyText(addr, in.value);
    // The name is built in a buffer of fixed size and then copied with the field's width, so the
    // width of the row's field need not be kDestNameSize.
    char name[kDestNameSize];
    AddrToName(addr, "XFR", name);
    CopyText(field, width, name);
    return;
  }
  // The pair table is passed as null, because no unit row uses Rule::Lookup. A row with that rule
  // would need k.pairs handed over here.
  ApplyValue(ValueRule{k.rule, k.table, nullptr}, field, width, in.value);
}

/* ---- Rules both kinds share -------------------------------------------- */

namespace {

// The same range as the digits of Match::DigitAfter. The slot number is used directly as the index
// into imac, so the rules below leave elements 0 and 1 alone, and imac needs at least ten
// elements.
constexpr int kFirstImacSlot = 2;
constexpr int kLastImacSlot = 9;

// Match::Numbered passes on any number, and -1 for none, so the rules that index imac call this
// before they form a reference to an element. "IM12" and "IM1" are dropped here.
bool validImacSlot(int slot) {
  return slot >= kFirstImacSlot && slot <= kLastImacSlot;
}

/* IMA values lose their last character unless the unit says they are
 * stored whole; an empty value has none to lose. */
void copyIma(char *dst, size_t size, const UnitValue &in) {
  // A keyword without a value counts as an empty text, so it clears the field instead of keeping
  // the old one.
  std::string_view v = in.hasValue ? in.value : std::string_view();
  // With imaistrfmt 0, "ABCD" is stored as "ABC"; with 1 it stays "ABCD". InitUnit leaves the flag
  // at 0, so the IMAISTRFMT line has to be read before the IMA lines for it to have an effect on
  // them. The test for empty is needed because remove_suffix(1) on an empty view is undefined.
  if (in.unit->imaistrfmt == 0 && !v.empty()) v.remove_suffix(1);
  CopyText(dst, size, v);
}

}  // namespace

// Writes two members, the gateway flag and enb. This is why the row needs a special rule: a plain
// one sets only the row's own field.
void mgmtGatewayRule(const UnitRow &, const UnitValue &in) {
  // A keyword without a value leaves both members as they are.
  if (!in.hasValue) return;
  // Only raises the flag: a value that does not begin with "1" keeps what was there, which is 0
  // after InitUnit.
  if (OneFlag(in.value)) in.unit->enamgmtgtwy = 1;
  // Copies the resulting flag, not the value read, so enb becomes 0 when the flag is still 0. The
  // ENB keyword writes the same member, so whichever line is read later wins.
  in.unit->enb = in.unit->enamgmtgtwy;
}

// Fills the unit's own ima, which is separate from the ima of each imac element. It shares copyIma
// with the slot rule, so both forms lose or keep their last character alike.
void imaRule(const UnitRow &, const UnitValue &in) {
  copyIma(in.unit->ima, sizeof in.unit->ima, in);
}

// The counterpart of imaRule for a numbered keyword: "IM3" writes imac[3].ima. A keyword without a
// value empties that element's text.
void imacImaRule(const UnitRow &, const UnitValue &in) {
  // A slot outside 2 to 9 is ignored without a report, and no element changes.
  if (!validImacSlot(in.slot)) return;
  Imac &m = in.unit->imac[in.slot];
  copyIma(m.ima, sizeof m.ima, in);
}

// "IR4" with the value "1A" sets imac[4].irn to 26 and enair to 1. The row writes irn with
// Value::Hex, which gives "1A" again.
void imacRingRule(const UnitRow &, const UnitValue &in) {
  // Has to stand before the reference below is formed, as in imacImaRule, because the slot comes
  // from the text of the file.
  if (!validImacSlot(in.slot)) return;
  Imac &m = in.unit->imac[in.slot];
  // This rule deals with a missing value itself, since ApplyUnitRead hands it over before its own
  // missing action.
  if (!in.hasValue) {
    m.irn = 0;
    return;
  }
  // Read as hexadecimal and kept as 16 unsigned bits: "FFF" gives 4095.
  m.irn = static_cast<uint16_t>(Htoi16(in.value));
  // The flag follows from the number just stored, so the value "0" switches it off and any other
  // number switches it on.
  m.enair = m.irn != 0 ? 1 : 0;
}

}  // namespace fields

/* ---- Unit defaults ------------------------------------------------------ */

void InitUnit(tunit *u) {
  using namespace fields;
  // A null record returns at once, so the context defaults are not set in that case either.
  if (!u) return;
  // Must come before the loop, which would otherwise have its defaults wiped. It also supplies the
  // defaults of rows without Init: numbers are 0 and texts are empty. Clearing by bytes requires
  // that tunit stays a plain structure without constructors or virtual functions.
  memset(u, 0, sizeof *u);
  // The loop also reaches BCT and SLT, whose fields lie in unitContext, outside the memory just
  // cleared. Initializing any unit therefore sets the shared context back to "A" and 1.
  for (const UnitRow &r : kUnitRows) {
    // No slot is given. The rows made with SLOT have no Init, so the imac elements simply keep
    // their zeros.
    char *field = UnitField(r, u);
    if (!field) continue;
    // A target has two parts, and both lie outside the row's own member, so ApplyDefault, which
    // knows one field and its width, cannot set it.
    if (r.init.kind == Default::Kind::Target) {
      // The distances hold for all five target rows because CHECK_TARGET compares them with the
      // declaration of tunit. The port text of these rows is "1".
      CopyText(field + kTargetPortAt, kTargetPortSize, r.init.text);
      // The DLCI is written as a 2-byte number: 16 is stored as the bytes 10 00.
      StoreNumber(field + kTargetDlciAt, 2, r.init.number);
    } else {
      // Kind::None leaves the zeros from memset. It is not the same as Text("None"), which stores
      // that word, as for CodeVersion.
      ApplyDefault(r.init, field, r.field.width);
    }
  }
}
