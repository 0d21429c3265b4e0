/*
 * This header lists the text fields of the unit records (generated from
 * PELLAMREC.h by name; offsets and widths come from the compiler): every
 * one a reader writes must end within its width.
 */
#ifndef TESTS_FUZZ_TEXTFIELDS_H
#define TESTS_FUZZ_TEXTFIELDS_H

#include <stddef.h>

#include "PELLAMREC.h"

namespace fuzz {

// Tells a generic check where the char arrays sit in the four unit records, so that it can walk a
// record as raw bytes. Each record type has its own table of name, offset and width; a check adds
// the offset to the record's address and looks for a NUL within width bytes, and the name goes
// into the failure text. The tables are const at namespace scope, so each source file that
// includes the header gets its own copy and needs no extra object to link. A field without a line
// in its table is not checked, so a new text field in a record needs one here.
struct TextField {
  // A string literal made by the macro from the member's own spelling, so it lives for the whole
  // run and nobody frees it.
  const char *name;
  // Bytes from the start of the record, not from the field before; users must add it to a char
  // pointer, not to a record pointer.
  size_t offset;
  // The whole array with the place for the NUL: a width of 9 leaves room for 8 characters of text.
  size_t width;
};

// The sizeof operand is not evaluated, so the null pointer is never followed. A member that is
// renamed or removed stops the build here instead of leaving a stale offset. The member must be an
// array: for a pointer, sizeof would give the pointer's own size.
#define TEXT_FIELD(rec, f) \
  { #f, offsetof(rec, f), sizeof(((rec *)nullptr)->f) }

// The order decides which field is reported: the checks return the first one without a NUL, so a
// failure on an early field can hide others further down. The length is left to the compiler, and
// the checks take it as a template argument, so adding a line needs no other change.
const TextField kTunitText[] = {
    TEXT_FIELD(tunit, nvd),
    TEXT_FIELD(tunit, nvx),
    TEXT_FIELD(tunit, ssp),
    TEXT_FIELD(tunit, nd2),
    TEXT_FIELD(tunit, nx2),
    TEXT_FIELD(tunit, codeversion),
    TEXT_FIELD(tunit, description),
    TEXT_FIELD(tunit, cid),
    TEXT_FIELD(tunit, bima),
    TEXT_FIELD(tunit, ima),
    TEXT_FIELD(tunit, nvdestname1),
    TEXT_FIELD(tunit, nvdestname2),
    TEXT_FIELD(tunit, mgrconnection),
    TEXT_FIELD(tunit, nvmap1),
    TEXT_FIELD(tunit, nvmap2),
    TEXT_FIELD(tunit, nvcontyp1),
    TEXT_FIELD(tunit, nvcontyp2),
    TEXT_FIELD(tunit, slo),
    TEXT_FIELD(tunit, sna),
    TEXT_FIELD(tunit, sco),
    TEXT_FIELD(tunit, cna),
    TEXT_FIELD(tunit, cip),
    TEXT_FIELD(tunit, cac),
    TEXT_FIELD(tunit, nvdlci1),
    TEXT_FIELD(tunit, nvdlci2),
    TEXT_FIELD(tunit, ixtp),
    TEXT_FIELD(tunit, iptp),
    TEXT_FIELD(tunit, nbtp),
    TEXT_FIELD(tunit, sntp),
    TEXT_FIELD(tunit, ottp),
    TEXT_FIELD(tunit, srp),
    TEXT_FIELD(tunit, ltp),
    TEXT_FIELD(tunit, slp),
    TEXT_FIELD(tunit, ipp),
    TEXT_FIELD(tunit, ixp),
    TEXT_FIELD(tunit, nbp),
    TEXT_FIELD(tunit, ott),
    TEXT_FIELD(tunit, tsp),
    TEXT_FIELD(tunit, tpa),
    TEXT_FIELD(tunit, tdb),
    TEXT_FIELD(tunit, tst),
    TEXT_FIELD(tunit, tip),
    TEXT_FIELD(tunit, sus),
    TEXT_FIELD(tunit, sps),
    TEXT_FIELD(tunit, ssb),
    TEXT_FIELD(tunit, sip),
    TEXT_FIELD(tunit, snk),
    TEXT_FIELD(tunit, sdg),
    TEXT_FIELD(tunit, ser),
    TEXT_FIELD(tunit, erb),
    TEXT_FIELD(tunit, rtp),
    TEXT_FIELD(tunit, pha),
    TEXT_FIELD(tunit, sha),
    TEXT_FIELD(tunit, rxp),
    TEXT_FIELD(tunit, ign),
    TEXT_FIELD(tunit, iip),
    TEXT_FIELD(tunit, inm),
    TEXT_FIELD(tunit, nvdbuport1),
    TEXT_FIELD(tunit, nvdbuport2),
    TEXT_FIELD(tunit, nvdbudestname1),
    TEXT_FIELD(tunit, nvdbudestname2),
    TEXT_FIELD(tunit, dhd),
    TEXT_FIELD(tunit, dht),
    TEXT_FIELD(tunit, dhe),
    TEXT_FIELD(tunit, dhp),
    TEXT_FIELD(tunit, dha),
    TEXT_FIELD(tunit, dam),
    TEXT_FIELD(tunit, dtp),
    TEXT_FIELD(tunit, dff),
    TEXT_FIELD(tunit, patchid),
    TEXT_FIELD(tunit, nvprd1),
    TEXT_FIELD(tunit, nvprd2),
};

// The offsets are those of one port, so callers apply the table to each slot in turn. They pass
// over slots GETPORT left untouched, since no reader has put a terminator there.
const TextField kTportText[] = {
    TEXT_FIELD(tport, pss),         TEXT_FIELD(tport, porttype),
    TEXT_FIELD(tport, linenau),     TEXT_FIELD(tport, clo),
    TEXT_FIELD(tport, spe),         TEXT_FIELD(tport, lmp),
    TEXT_FIELD(tport, n2),          TEXT_FIELD(tport, car),
    TEXT_FIELD(tport, pau),         TEXT_FIELD(tport, nrz),
    TEXT_FIELD(tport, st1),         TEXT_FIELD(tport, slo),
    TEXT_FIELD(tport, pra),         TEXT_FIELD(tport, vma),
    TEXT_FIELD(tport, localmac),    TEXT_FIELD(tport, burnedmac),
    TEXT_FIELD(tport, bct),         TEXT_FIELD(tport, ipa),
    TEXT_FIELD(tport, nmk),         TEXT_FIELD(tport, ip2),
    TEXT_FIELD(tport, nm2),         TEXT_FIELD(tport, dfg),
    TEXT_FIELD(tport, df2),         TEXT_FIELD(tport, eff),
    TEXT_FIELD(tport, iff),         TEXT_FIELD(tport, DTEAddr),
    TEXT_FIELD(tport, TPS),         TEXT_FIELD(tport, RPS),
    TEXT_FIELD(tport, SessionTerm), TEXT_FIELD(tport, tht),
    TEXT_FIELD(tport, phy),         TEXT_FIELD(tport, par),
    TEXT_FIELD(tport, dat),         TEXT_FIELD(tport, sto),
    TEXT_FIELD(tport, sbp),         TEXT_FIELD(tport, bpt),
    TEXT_FIELD(tport, dct),         TEXT_FIELD(tport, dpt),
    TEXT_FIELD(tport, dlp),         TEXT_FIELD(tport, mis),
    TEXT_FIELD(tport, mds),         TEXT_FIELD(tport, mhs),
    TEXT_FIELD(tport, dcontype),    TEXT_FIELD(tport, lff),
    TEXT_FIELD(tport, rtu),         TEXT_FIELD(tport, rcl),
    TEXT_FIELD(tport, arp),         TEXT_FIELD(tport, ixf),
    TEXT_FIELD(tport, dev),         TEXT_FIELD(tport, ist),
    TEXT_FIELD(tport, ils),         TEXT_FIELD(tport, xfu),
    TEXT_FIELD(tport, prt),         TEXT_FIELD(tport, lid),
};

// Some names, such as dat and cid, also occur in other records, at offsets of their own. The
// checks take the record as const void *, so the compiler does not notice a table used with the
// wrong record type.
const TextField kTpuText[] = {
    TEXT_FIELD(tpu, css),         TEXT_FIELD(tpu, cun),
    TEXT_FIELD(tpu, xid),         TEXT_FIELD(tpu, cut),
    TEXT_FIELD(tpu, rma),         TEXT_FIELD(tpu, gpa),
    TEXT_FIELD(tpu, destname),    TEXT_FIELD(tpu, altdestname),
    TEXT_FIELD(tpu, contype),     TEXT_FIELD(tpu, mapport),
    TEXT_FIELD(tpu, ssapstr),     TEXT_FIELD(tpu, hsdlctpa),
    TEXT_FIELD(tpu, hsdlctgpa),   TEXT_FIELD(tpu, dlci),
    TEXT_FIELD(tpu, prd),         TEXT_FIELD(tpu, asd),
    TEXT_FIELD(tpu, maxdata),     TEXT_FIELD(tpu, tpr),
    TEXT_FIELD(tpu, dat),         TEXT_FIELD(tpu, dbuport),
    TEXT_FIELD(tpu, dbudestname), TEXT_FIELD(tpu, altdbudestname),
    TEXT_FIELD(tpu, cid),         TEXT_FIELD(tpu, ica),
};

// The last of the tables: X.25 pass-through entries have none, so they are checked for guards and
// count but not for terminators.
const TextField kMapEntryText[] = {
    TEXT_FIELD(MapEntry, nau),
    TEXT_FIELD(MapEntry, srcxid),
    TEXT_FIELD(MapEntry, srcport),
    TEXT_FIELD(MapEntry, srcdlci),
    TEXT_FIELD(MapEntry, srcmac),
    TEXT_FIELD(MapEntry, destxid),
    TEXT_FIELD(MapEntry, destport),
    TEXT_FIELD(MapEntry, destdlci),
    TEXT_FIELD(MapEntry, destprd),
    TEXT_FIELD(MapEntry, destasd),
    TEXT_FIELD(MapEntry, destname),
    TEXT_FIELD(MapEntry, altdestname),
    TEXT_FIELD(MapEntry, tpr),
    TEXT_FIELD(MapEntry, wanaddr),
    TEXT_FIELD(MapEntry, slx),
    TEXT_FIELD(MapEntry, calldir),
    TEXT_FIELD(MapEntry, dbuport),
    TEXT_FIELD(MapEntry, dbudestname),
    TEXT_FIELD(MapEntry, altdbudestname),
    TEXT_FIELD(MapEntry, DteName),
    TEXT_FIELD(MapEntry, cid),
    TEXT_FIELD(MapEntry, ica),
};

#undef TEXT_FIELD

}  // namespace fuzz

#endif /* TESTS_FUZZ_TEXTFIELDS_H */
