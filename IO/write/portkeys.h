/*
 * This header defines the port keywords as the writer writes them: one
 * row per keyword with the staged port member it writes (PortSettings,
 * stage/staging.h) and the form of its value, and the line pieces built
 * from a row. Which keywords a port line holds, in which order and under
 * which release and model gates is the port writer's business
 * (write/portlines.cpp, write/portsections.cpp); the member and the form
 * of a keyword stand only here.
 *
 * A keyword that writes two members (MFS: the flag mfs on frame-relay
 * lines, the text mfs_str on SDLC lines; SLO: the text on bisync lines,
 * the timer times 20 on SDLC lines) has one row per member. Rows are
 * named constants, so a line names the row it writes and the compiler
 * checks it.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_WRITE_PORTKEYS_H
#define PELLAML_WRITE_PORTKEYS_H

#include <stddef.h>
#include <stdint.h>

#include <string_view>

#include "stage/staging.h"

/* How a port value is written: %s, %d (signed 16-bit), %2.2d, %u, %X,
 * YES/NO, and a text timer written as its decimal value times 20. */
enum class PortForm : uint8_t { Text, Dec, Dec2, Unsigned, Hex, Flag, Times20 };

struct PortKey {
  const char *key; /* the keyword as written */
  uint16_t offset; /* the member in PortSettings */
  uint16_t width;
  PortForm form;
};

/* How a pair is put behind the text in outbuf. */
enum class PairStyle : uint8_t {
  Emit,  /* the Emit family: a text pair is left out when empty */
  Fixed, /* the fixed formats' pairs: " <key> <value>"; an empty text is
            left out as by Emit, or the reader would shift the pairs after
            it */
};

/* The member's value in its written form into out (size bytes, always
 * terminated). */
void FormatPortKey(const PortKey &row, const PortSettings &port, char *out,
                   size_t size);
/* Whether the member is a text and empty. */
bool PortKeyEmpty(const PortKey &row, const PortSettings &port);
/* The member's text (Text rows; "" for others), bounded by its width. */
std::string_view PortKeyText(const PortKey &row, const PortSettings &port);

/* Appends the row's pair to outbuf. */
void PutPortKey(const PortKey &row, const PortSettings &port,
                PairStyle style = PairStyle::Emit);
/* Appends the pairs of rows[0..n) in order. */
void PutPortKeys(const PortKey *const *rows, size_t n, const PortSettings &port,
                 PairStyle style);
template <size_t N>
void PutPortKeys(const PortKey *const (&rows)[N], const PortSettings &port,
                 PairStyle style) {
  PutPortKeys(rows, N, port, style);
}

/* Writes "REM <key> <value>" with the REmit function of the row's form
 * (a text line also when empty). */
void REmitPortKey(const PortKey &row, const PortSettings &port);
template <size_t N>
void REmitPortKeys(const PortKey *const (&rows)[N], const PortSettings &port) {
  for (const PortKey *row : rows) REmitPortKey(*row, port);
}
/* Writes "REM <key>: <value>" from buf (outbuf or outbuf2). */
void RemColonPortKey(const PortKey &row, const PortSettings &port, char *buf);

/* All rows, for the tests. */
const PortKey *const *PortKeys(size_t &count);

/* ---- The rows ----------------------------------------------------------- */
namespace portkey {
/* head and state */
extern const PortKey kLnm, kNau, kPss, kDevPhysType;
/* control signals and ISDN */
extern const PortKey kCts, kDcd, kDsr, kDtr, kRts, kRcl, kIrequired;
extern const PortKey kIst, kIct, kIra, kIcd, kIft, kIfp, kIls, kLid;
/* LAN */
extern const PortKey kMac, kLsp, kSlt, kBct, kRn, kBn, kEff, kIff;
extern const PortKey kBurnedInMac;
/* line timers shared by LAN, frame relay and X.25 */
extern const PortKey kT1, kT2, kTti, kRws, kTws, kN2, kRet;
/* IP */
extern const PortKey kIpa, kNmk, kDfg, kDf2, kIp2, kNm2;
/* routing and frequency control */
extern const PortKey kFst, kFrt, kIrd, kRut, kRat, kSut, kSat, kIxf, kRsm;
extern const PortKey kEnaSapFreqCtl, kSapFwdInterval, kSapFilterInterval;
extern const PortKey kEnaRipFreqCtl, kRipFwdInterval, kRipFilterInterval;
/* X.25 */
extern const PortKey kDte, kLws, kClo, kSpe, kRps, kTps, kLtc, kHtc, kUca;
extern const PortKey kNps, kXfu;
/* frame relay */
extern const PortKey kVma, kVrn, kVbn, kLmp, kLpt, kFsp, kCbs, kEbs, kSbp;
extern const PortKey kSlw, kDlw, kIfr, kSst, kPnr, kBpt, kLff, kMfs, kRtu;
extern const PortKey kArp;
/* SDLC, bisync, RJE */
extern const PortKey kCar, kPau, kNrz, kSt1Times20, kSloTimes20, kMfsText;
extern const PortKey kRto, kSlo, kPra, kIbs, kTht, kPause;
/* asynchronous */
extern const PortKey kPhy, kPar, kDat, kSto, kIdl, kTfg, kRfc, kEsf, kAof;
extern const PortKey kRtc, kOrt, kPrt;
/* dial backup */
extern const PortKey kDct, kDpt, kDlp, kDit, kDst, kMis, kMds, kMhs, kDti;
extern const PortKey kTcu, kDcontype;
}  // namespace portkey

#endif /* PELLAML_WRITE_PORTKEYS_H */
