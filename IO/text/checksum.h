/*
 * This header defines the checksum of a unit configuration file. Every
 * line but the checksum line adds the sum of its characters before its LF,
 * taken as signed bytes, plus 13 for the line end, into the 32-bit sum
 * sumsval (state.h); the sum is written last as "REM CheckSum: %lx\n"
 * (lower-case hexadecimal of the sum taken unsigned). The test applies only
 * to files that hold a "REM ConfigVer: 1.002" line and a checksum line.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_TEXT_CHECKSUM_H
#define PELLAML_TEXT_CHECKSUM_H

#include <stddef.h>

/* Longest line part the checksum counts before its LF. */
constexpr size_t kChkSumMaxChars = 501;

/* Adds one line, as read or written (LF included), to sumsval: its first
 * characters before the LF, at most 501 of them, and 13 when it has an LF
 * within that length. */
void chksum(const char *strp);

/* Formats sumsval as the checksum line "REM CheckSum: <hex>\n" into
 * buf[size]; returns the length (as snprintf). */
int FormatChkSumLine(char *buf, size_t size);

/* 1 when the file's checksum holds or is not tested; 0 when it fails or
 * the file cannot be opened. Leaves the file's sum in sumsval. */
int GetChkSum(const char *nameptr);

/* As GetChkSum, over a unit file already read into memory. */
class UnitFile;
int GetChkSumOfText(const UnitFile &file);

#endif /* PELLAML_TEXT_CHECKSUM_H */
