/*
 * This header defines the validators of the twenty override tables, one
 * per table, and the four routines only they use.
 *
 * Every validator takes the staged table's count, its array and the
 * caller's message buffer (at least kDiagStrSize bytes). It walks the
 * entries in order and returns 1 when all pass; at the first test that
 * fails it writes that one message into DiagStr and returns 0, so later
 * entries are not looked at. Count 0 gives 1 and leaves DiagStr alone.
 * The validation calls them in the order of OVR_TABLES (ovr/ovrtables.h)
 * but for BPDU, which comes after the two LLC2 tables, and stops at the
 * first that fails; ValidateOverrideTables does exactly that over the
 * staged tables.
 *
 * A port is a LAN port when its text begins "LAN" and the COM2 port when
 * it begins "CM2" (three characters, any case); frame relay, dial backup
 * and X.25 are validFrameRelayPort, validDialBackupPort and validX25Port
 * (validate/predicates.h). Quoted texts are cut to their record widths.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_VALIDATE_TABLES_H
#define PELLAML_VALIDATE_TABLES_H

#include <stdint.h>

#include "OVRREC.h"
#include "stage/staging.h"

int ValidExcessBurstControl(uint16_t Count, const TExcessBurstControl *Entries,
                            char *DiagStr);
int ValidIpRipControl(uint16_t Count, const TIpRipControl *Entries,
                      char *DiagStr);
int ValidIpStaticRoutes(uint16_t Count, const TIpStaticRoute *Entries,
                        char *DiagStr);
int ValidIpBridgingControl(uint16_t Count, const TIpBridgingControl *Entries,
                           char *DiagStr);
int ValidIpxBridgingControl(uint16_t Count, const TIpxBridgingControl *Entries,
                            char *DiagStr);
int ValidFilterIpxSap(uint16_t Count, const TFilterIpxSap *Entries,
                      char *DiagStr);
int ValidFilterIpxRip(uint16_t Count, const TFilterIpxRip *Entries,
                      char *DiagStr);
int ValidBridgedLlc2Priority(uint16_t Count,
                             const TBridgedLlc2Priority *Entries,
                             char *DiagStr);
int ValidFilterMacAddress(uint16_t Count, const TFilterMacAddress *Entries,
                          char *DiagStr);
int ValidBpduControl(uint16_t Count, const TBpduControl *Entries,
                     char *DiagStr);
int ValidLlc2Bridging(uint16_t Count, const TLlc2Bridging *Entries,
                      char *DiagStr);
int ValidLlc2TarnManBridging(uint16_t Count,
                             const TLlc2TarnManBridging *Entries,
                             char *DiagStr);
int ValidIpxNetworkNumber(uint16_t Count, const TIpxNetworkNumber *Entries,
                          char *DiagStr);
int ValidIpxStaticRoutes(uint16_t Count, const TIpxStaticRoutes *Entries,
                         char *DiagStr);
int ValidIpxStaticSaps(uint16_t Count, const TIpxStaticSaps *Entries,
                       char *DiagStr);
int ValidIpxSapsControl(uint16_t Count, const TIpxSapsControl *Entries,
                        char *DiagStr);
int ValidIpSubnetMask(uint16_t Count, const TIpSubnetMask *Entries,
                      char *DiagStr);
int ValidForwardMacAddress(uint16_t Count, const TForwardMacAddress *Entries,
                           char *DiagStr);
int ValidIpX25ARP(uint16_t Count, const TIpX25ARP *Entries, char *DiagStr);
int ValidFrPvcInitState(uint16_t Count, const TFrPvcInitState *Entries,
                        char *DiagStr);

/* Runs the twenty validators over the staged override tables in their
 * order; 1 when all pass, else 0 with the first failure's message. */
int ValidateOverrideTables(char *DiagStr);

/* The staged port entry whose portname equals the name in any case (the
 * first in staging order), or null. */
TPortField *GetPortRecord(const char *port);

/* 1 when an entry of the staged IP-to-X.25 table has that Port (any
 * case, whole text). */
int portHasIpAndEntryInIpX25Arp(const char *port);

/* 1 for a character of "0123456789abcdefABCDEF?". */
int IsHexDigitOrWildCard(char c);

/*
 * A MAC address pattern, '?' standing for any hexadecimal digit: exactly
 * 12 characters passing IsHexDigitOrWildCard, not twelve '0'; format 0
 * (token ring) wants a first character of "01234567?", format 1
 * (ethernet) a second character of "02468aAcCeE?". Any other format: 0.
 */
int ValidMACAddrWWildCard(uint8_t format, const char *text);

#endif /* PELLAML_VALIDATE_TABLES_H */
