/*
 * This header defines the value tables and pair tables with which the
 * readers turn the values of a unit configuration file into their
 * canonical forms: a value table lists the canonical forms and ends with a
 * null entry; a pair table lists {in, out} texts and ends with a null pair.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_FIELDS_VALTABLES_H
#define PELLAML_FIELDS_VALTABLES_H

#include <stddef.h>

#include <string_view>

/* One {in, out} pair of a pair table. */
struct translate {
  const char *in;
  const char *out;
};

extern const char *const parityTable[];
extern const char *const susTable[];
extern const char *const yesnoTable[];
extern const char *const protocolTable[];
extern const char *const carrierTable[];
extern const char *const clockingTable[];
extern const char *const priorityTable[];
extern const char *const modemSpeedTable[];
extern const char *const contypeTable[];
extern const char *const ethernetTable[];
extern const char *const defyesnoTable[];
extern const char *const lmpTable[];
extern const char *const lmpOldTable[];
extern const char *const sbpTable[];
extern const char *const bothTable[];
extern const char *const lffTable[];
extern const char *const arpFmtTable[];
extern const char *const rtuTable[];
extern const char *const duplexTable[];
extern const char *const asyncSpeedTable[];
extern const char *const deviceTable[];
extern const char *const prtTable[];

extern const translate portSpeedTable[];
extern const translate modemTypeTable[];
extern const translate UndNoneTable[];
extern const translate BCTTable[];

/*
 * out := the first entry of ptable that begins with in (compared
 * case-insensitively over the length of in), else in itself; cut to
 * outSize-1 characters. So "med" gives "Medium" and "" the first entry.
 */
void getTranslatedString(std::string_view in, const char *const *ptable,
                         char *out, size_t outSize);

/* out := the out-text of the first pair whose in-text or out-text begins
 * with in (as above), else in itself; cut to outSize-1 characters. */
void getLookupString(std::string_view in, const translate *ptable, char *out,
                     size_t outSize);

template <size_t N>
inline void getTranslatedString(std::string_view in, const char *const *ptable,
                                char (&out)[N]) {
  getTranslatedString(in, ptable, out, N);
}

template <size_t N>
inline void getLookupString(std::string_view in, const translate *ptable,
                            char (&out)[N]) {
  getLookupString(in, ptable, out, N);
}

#endif /* PELLAML_FIELDS_VALTABLES_H */
