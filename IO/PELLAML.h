/*
 * This header defines the exported interface of PELLAML, the unit
 * configuration library: the calls that read a unit configuration file and
 * its override file into the records of PELLAMREC.h. Only what is declared
 * here is built.
 *
 * Every exported function has C linkage and an upper-case name; nothing
 * else is exported. The caller owns every record it passes. Texts are
 * zero-terminated; paths are DOS paths ("C:\TARNMAN\WORK\UNIT1.CFG") or
 * native absolute paths.
 *
 * State: the library keeps one state per process. It is set up when the
 * process loads the library (LIBMAIN) and released when it unloads it
 * (WEP). GETUNIT sets the product type that the other readers of the same
 * unit consult, so a caller reads the unit first. No call is thread-safe.
 *
 * Valid C99 and C++.
 */
#ifndef PELLAML_H
#define PELLAML_H

#include "PELLAMREC.h"

#ifdef __cplusplus
#define PELLAM_API extern "C" __attribute__((visibility("default")))
#else
#define PELLAM_API extern __attribute__((visibility("default")))
#endif

/* ---- Library lifetime ------------------------------------------------ */

/*
 * Load entry: allocates the library's work buffers. The arguments are
 * ignored (NULL and 0 are fine). Returns 1. Runs by itself when the library
 * is loaded; calling it again first releases the buffers it holds.
 */
PELLAM_API int LIBMAIN(void *instance, uint16_t dataSegment, uint16_t heapSize,
                       char *cmdLine);

/* Exit procedure: frees the work buffers. Returns 1. Runs by itself when
 * the library is unloaded; a second call does nothing. */
PELLAM_API int WEP(int exitType);

/* ---- Unit ------------------------------------------------------------ */

/*
 * Reads the unit-wide settings of the unit configuration file unitpath into
 * *inkolvptr, starting from the unit defaults. When the file carries a
 * checksum that does not match (or cannot be opened) a message box
 * "GetUnit: Checksum mismatch: <path>;" is shown; reading goes on.
 * Returns 1 when the unit was read; 0 when the file cannot be opened (the
 * record is untouched) or is of neither file kind (the record holds the
 * defaults). Records the unit's product type for the readers that follow.
 * Both arguments must be non-NULL (0 otherwise).
 */
PELLAM_API int GETUNIT(char *unitpath, tunit *inkolvptr);

/* ---- Ports ----------------------------------------------------------- */

/*
 * The number of distinct ports (numbers 0 to 11, the LAN port 0) that the
 * port lines of the unit configuration file unitpath describe; 0 when the
 * file cannot be opened or is of neither kind. Read the unit with GETUNIT
 * first.
 */
PELLAM_API uint8_t GETPORTCOUNT(char *unitpath);

/*
 * Fills the caller's 12 port slots with one port each, from slot 0 in the
 * order in which the ports first appear; the LAN port's portid is 0.
 * Slots that no port takes keep what the caller put there. Read the unit
 * with GETUNIT first (its product type, SLT and BCT, and for an older-kind
 * file its raw port list, are used). Returns 1 when at least one port line
 * was read; 0 when none was, the file cannot be opened, is of neither kind,
 * or an argument is NULL.
 */
PELLAM_API int GETPORT(char *unitpath, portarray *portarrayptr);

/* ---- PUs, map entries, X.25 pass-through entries ----------------------
 *
 * Each call opens, reads and closes the unit file itself; in the older file
 * kind GETUNIT of the same file must come first. Counts are 0 and the get
 * calls return 0 (array untouched) when the file cannot be opened or is of
 * neither kind. A get call never writes more records than its count call
 * gives for the same file.
 */

/* The number of CUs (PUs) of port portid; the LAN port is 0 here. */
PELLAM_API uint8_t GETPUCOUNT(char *unitpath, uint8_t portid);

/*
 * Fills puarrayptr->puarry from record 0 with the PUs of port portid (the
 * LAN port is 9 here), at most GETPUCOUNT(unitpath, LAN as 0) of them and
 * at most 122; records past the last PU are not written. Returns 1 when the
 * port has a CU line, else 0.
 */
PELLAM_API int GETPU(char *unitpath, uint8_t portid, puarray *puarrayptr);

/* The number of map entries (cross-connections) of the unit. */
PELLAM_API uint8_t GETMAPCOUNT(char *nameptr);

/* Clears GETMAPCOUNT records of mptr->mapary and fills them. Returns 1,
 * or 0 as above. */
PELLAM_API int GETMAPENTRY(char *nameptr, maparray *mptr);

/* The number of X.25 pass-through entries of the unit. */
PELLAM_API uint8_t GETX25PASSCOUNT(char *nameptr);

/* Clears GETX25PASSCOUNT records of xptr and fills them, hunt groups
 * included. Returns 1, or 0 as above. */
PELLAM_API int GETX25PASS(char *nameptr, TX25PassEntry *xptr);

/* ---- Staging ----------------------------------------------------------
 *
 * A caller hands an edited unit back in this order: PUTUNIT, PUTPORT once
 * with every port, PUTPU once per port, PUTMAPENTRY; PUTX25PASS and the
 * override-table puts at any point, also before PUTUNIT. The library keeps
 * copies (texts cut to their field, counts capped at the record limits).
 * SAVEUNIT, ISDIRTY, VALIDATEUNIT or DELBUFS end the staging; afterwards
 * nothing is staged. One staging at a time per process: a PUTUNIT while
 * one is open releases it.
 *
 * Several texts of the caller's port and PU records are taken by their
 * first blank-delimited word: the library writes a terminator into the
 * caller's field right after that word, so the caller's record is left
 * cut there.
 */

/*
 * Starts a new staging of the unit *kolvptr under the key unitpath (the
 * configuration file's path), releasing a staging left open (its override
 * tables and X.25 pass-through entries stay). Resets the staged map table
 * and adds the rows of the enabled NetView PUs. Records the unit's product
 * type as the library's. Returns 1; 0 (nothing changed) when an argument
 * is NULL.
 */
PELLAM_API int PUTUNIT(char *unitpath, tunit *kolvptr);

/*
 * Stages the first portcount ports (at most 12) of *portarrayptr for the
 * staged unit whose path equals unitpath ignoring case, replacing ports
 * staged before. Cuts first words in the caller's records. Returns 1; 0
 * (nothing changed) when no unit of that path is staged or an argument is
 * NULL.
 */
PELLAM_API int PUTPORT(char *unitpath, uint8_t portcount,
                       portarray *portarrayptr);

/*
 * Stages the first pucnt PUs (at most 122) of *puarrayptr for the staged
 * port numbered portid (the LAN port has no PUs here: port 0 is never
 * found), replacing PUs staged for it before, and adds their rows to the
 * staged map table. Cuts first words in the caller's records. Returns 1;
 * 0 when no unit of that path is staged, no staged port has that number,
 * or an argument is NULL.
 */
PELLAM_API int PUTPU(char *unitpath, uint8_t portid, uint8_t pucnt,
                     puarray *puarrayptr);

/*
 * Adds two rows (source and destination) to the staged map table for each
 * of the first mapcount entries (at most 242) of *mptr. nameptr is not
 * used. On BURO units it sets each entry's qllcveltmap to 0 in the
 * caller's array. Returns 0 in every case.
 */
PELLAM_API int PUTMAPENTRY(char *nameptr, uint8_t mapcount, maparray *mptr);

/*
 * Stages copies of the first passcount X.25 pass-through entries (at most
 * 120) of xptr, replacing those staged before: their hunt-group members up
 * to the first without an X.25 port, and no connection id. NULL xptr
 * stages none. Returns 1.
 */
PELLAM_API int PUTX25PASS(uint8_t passcount, TX25PassEntry *xptr);

/* Does nothing; unitpath is not used. Returns 1. */
PELLAM_API int CLOSEUNIT(char *unitpath);

/*
 * Ends the staging without writing: nothing is staged afterwards, the
 * twenty override tables are empty, no X.25 pass-through entry is staged.
 * Harmless when nothing is staged.
 */
PELLAM_API void DELBUFS(void);

/*
 * Writes the staged unit as its configuration file unitpath (the staging
 * key, or any path with the extension ".chk") and, for units above
 * release level 3, its override file (unitpath with ".sys"), then ends
 * the staging. Each file is replaced whole: a failure leaves both stored
 * files as they were. Returns 1 when both were written, and 1 when nothing
 * is staged (nothing is written then); 0, with nothing written, when
 * unitpath is NULL or names neither the staged unit nor a ".chk" file,
 * the unit id (the file name without extension) is empty or holds a
 * blank, a colon or a control character, more map rows were staged than
 * the map table holds, or a file cannot be written. The staging ends in
 * every case where a unit was staged.
 */
PELLAM_API int SAVEUNIT(char *unitpath);

/* ---- Validation -------------------------------------------------------
 *
 * Checks the staged unit whose staging key (the path given to PUTUNIT)
 * is unitname and answers 1 when it may be saved, or 0 with one message
 * in DiagStr that names the fault. DiagStr must hold at least 256 bytes;
 * the message is at most 255 characters and its terminator, and DiagStr
 * is emptied first. Some faults let the checks go on, and a later fault
 * then replaces the message; the check of the X.25 pass-through entries
 * runs last in every case, and its fault replaces any earlier message. A
 * check that withdraws its own fault leaves its message with the result
 * 1. The call ends the staging (as DELBUFS), so a caller that validates
 * and then saves stages the unit again. A unitname other than the staging
 * key skips the checks of ports and PUs. With nothing staged: 0, DiagStr
 * empty, nothing else done. NULL DiagStr: the message is dropped. The
 * caller's records are not changed.
 */
PELLAM_API int VALIDATEUNIT(char *unitname, char *DiagStr);

/* ---- Stored files ----------------------------------------------------
 *
 * Services on a unit's stored files. The calls that take a unit name
 * build the path "<directory><unitname>.cfg": they refuse (0, nothing
 * touched) a name that is NULL, empty, longer than 8 characters or holds
 * "/", "\", ":", a blank or a control character.
 */

/*
 * Whether the staged unit differs from its stored files: the
 * configuration file CfgPath and, unless ProdType is of release level 1
 * to 3, its override file (CfgPath with ".sys"). The staged unit is
 * written as the scratch files "<name>.chk" and "chk_.sys" beside
 * CfgPath and compared byte for byte; the stored files are only read.
 * [Marsel] RetainCHK of KOLVMAN.INI (default 1) 0 removes the scratch
 * files afterwards. Returns 0 when both files are the same; 1 when they
 * differ, the stored override file is missing but compared, nothing is
 * staged, or a scratch file cannot be formed or written (a CfgPath with
 * the extension ".chk" or the name "chk_" among them). Ends the staging
 * when a unit was staged.
 */
PELLAM_API int ISDIRTY(char *CfgPath, int ProdType);

/*
 * Rewrites every remark line of the stored unit "<central database
 * directory><unitname>.cfg" that begins "REM <parmname>" (any case, so a
 * longer key that begins with parmname too) as "REM <parmname>:
 * <parmvalue>"; a remark not in the file is not added. Every CID pair of
 * the file's "CFG PID" lines gets a new configuration id (a line holding
 * only CID pairs becomes "CFG PID <unit id> CID <new id> "), and the
 * checksum line is recomputed. The edited file is also left as
 * "<entries directory><unitname>.chk". Afterwards the network-manager
 * library is told (NMUNITCFGSAVED with the new id, "" when the file has
 * no CID pair) and the unit's node in the configuration database gets the
 * new ConfigId (not when there is no new id or no node). Returns 1 when
 * done; 0, with the stored file unchanged, when the unit name is refused,
 * parmname is NULL, empty or holds a blank, a colon, a CR or an LF,
 * parmvalue is NULL or holds a CR or an LF, the stored file is missing or
 * not of the current kind, an edited line would be longer than 511
 * characters, or a file cannot be written.
 */
PELLAM_API int SETREM(char *unitname, char *parmname, char *parmvalue);

/* SETREM(unitname, "CodeVersion", code). */
PELLAM_API int SETVERSION(char *unitname, char *code);

/* SETREM(unitname, "PATCHID", code): writes "REM PATCHID: <code>". */
PELLAM_API int SETPATCHID(char *unitname, char *code);

/*
 * Copies the unit file srcfile, which must be of the current kind, to
 * destofile without its remark lines (lines beginning "REM", any case);
 * the other lines are copied whole, with CR LF line ends. destofile is
 * replaced whole. Returns 1 when done; 0 (destofile untouched) when an
 * argument is NULL, both name the same file (equal ignoring case, or the
 * same file on disk), srcfile is missing or of another kind, or destofile
 * cannot be written.
 */
PELLAM_API int STRIPREM(char *srcfile, char *destofile);

/*
 * Reads the unit "<dirpath><unitname>.cfg" with GETUNIT into the library's
 * own unit record and copies its configuration id (at most 8 characters
 * and a terminator; cfgid holds 9 bytes) into cfgid. Returns GETUNIT's
 * result; cfgid is meaningful only with 1 (after a failed read it holds
 * the id read last). 0, cfgid untouched, when an argument is NULL or the
 * unit name is refused.
 */
PELLAM_API int GETCID(char *dirpath, char *unitname, char *cfgid);

/*
 * The product types that a unit of type From can be migrated to, one per
 * call: set *I to 0 before the first call and pass the same I on. Returns
 * 1 with *ToInfo at the next qualifying row of the product table (owned by
 * QVUTILL) and *I past it; 0 at the end of the table. A row qualifies when
 * it is another type of From's family, its CPU class and release level
 * are each at least From's, a code version of it is installed ([NostraL]
 * ConfigAllProducts 1 drops this condition) and its TermHost is From's or
 * 3. A 2-megabyte type with FromHasBridging or FromHasRouting non-zero
 * gets 0 at once. 0 when I or ToInfo is NULL.
 */
struct qvTProdInfo; /* QVUTILL.h */
PELLAM_API int IOENUMMIGRATETOPRODUCTS(int From, int FromHasBridging,
                                       int FromHasRouting, uint16_t *I,
                                       struct qvTProdInfo **ToInfo);

/* ---- Override tables -------------------------------------------------
 *
 * The twenty tables of a unit's override file (its configuration file's
 * path with the extension ".sys"); records in OVRREC.h. Per table:
 *
 * GET<NAME>COUNT(UnitPath): the number of entries of the table's section
 *   (keys "0000", "0001", ... up to the first missing or empty one); 0 when
 *   the file or the section is missing or UnitPath is NULL.
 * GET<NAME>(UnitPath, Entries): reads those entries into consecutive
 *   records of Entries, which holds at least the counted number; a field
 *   whose value is missing keeps what the record held.
 * PUT<NAME>(Count, Entries): stages a copy of Count records (texts cut to
 *   their width) as the table of the unit being staged, replacing what was
 *   staged; Count 0 or NULL Entries stages an empty table. The staging ends
 *   with SAVEUNIT, ISDIRTY, VALIDATEUNIT or DELBUFS.
 */
PELLAM_API uint16_t GETEXCESSBURSTCONTROLCOUNT(char *UnitPath);
PELLAM_API void GETEXCESSBURSTCONTROL(char *UnitPath,
                                      TExcessBurstControl *Entries);
PELLAM_API void PUTEXCESSBURSTCONTROL(uint16_t Count,
                                      TExcessBurstControl *Entries);
PELLAM_API uint16_t GETIPRIPCONTROLCOUNT(char *UnitPath);
PELLAM_API void GETIPRIPCONTROL(char *UnitPath, TIpRipControl *Entries);
PELLAM_API void PUTIPRIPCONTROL(uint16_t Count, TIpRipControl *Entries);
PELLAM_API uint16_t GETIPSTATICROUTECOUNT(char *UnitPath);
PELLAM_API void GETIPSTATICROUTE(char *UnitPath, TIpStaticRoute *Entries);
PELLAM_API void PUTIPSTATICROUTE(uint16_t Count, TIpStaticRoute *Entries);
PELLAM_API uint16_t GETIPBRIDGINGCONTROLCOUNT(char *UnitPath);
PELLAM_API void GETIPBRIDGINGCONTROL(char *UnitPath,
                                     TIpBridgingControl *Entries);
PELLAM_API void PUTIPBRIDGINGCONTROL(uint16_t Count,
                                     TIpBridgingControl *Entries);
PELLAM_API uint16_t GETIPXBRIDGINGCONTROLCOUNT(char *UnitPath);
PELLAM_API void GETIPXBRIDGINGCONTROL(char *UnitPath,
                                      TIpxBridgingControl *Entries);
PELLAM_API void PUTIPXBRIDGINGCONTROL(uint16_t Count,
                                      TIpxBridgingControl *Entries);
PELLAM_API uint16_t GETFILTERIPXSAPCOUNT(char *UnitPath);
PELLAM_API void GETFILTERIPXSAP(char *UnitPath, TFilterIpxSap *Entries);
PELLAM_API void PUTFILTERIPXSAP(uint16_t Count, TFilterIpxSap *Entries);
PELLAM_API uint16_t GETFILTERIPXRIPCOUNT(char *UnitPath);
PELLAM_API void GETFILTERIPXRIP(char *UnitPath, TFilterIpxRip *Entries);
PELLAM_API void PUTFILTERIPXRIP(uint16_t Count, TFilterIpxRip *Entries);
PELLAM_API uint16_t GETBRIDGEDLLC2PRIORITYCOUNT(char *UnitPath);
PELLAM_API void GETBRIDGEDLLC2PRIORITY(char *UnitPath,
                                       TBridgedLlc2Priority *Entries);
PELLAM_API void PUTBRIDGEDLLC2PRIORITY(uint16_t Count,
                                       TBridgedLlc2Priority *Entries);
PELLAM_API uint16_t GETFILTERMACADDRESSCOUNT(char *UnitPath);
PELLAM_API void GETFILTERMACADDRESS(char *UnitPath, TFilterMacAddress *Entries);
PELLAM_API void PUTFILTERMACADDRESS(uint16_t Count, TFilterMacAddress *Entries);
PELLAM_API uint16_t GETBPDUCONTROLCOUNT(char *UnitPath);
PELLAM_API void GETBPDUCONTROL(char *UnitPath, TBpduControl *Entries);
PELLAM_API void PUTBPDUCONTROL(uint16_t Count, TBpduControl *Entries);
PELLAM_API uint16_t GETLLC2BRIDGINGCOUNT(char *UnitPath);
PELLAM_API void GETLLC2BRIDGING(char *UnitPath, TLlc2Bridging *Entries);
PELLAM_API void PUTLLC2BRIDGING(uint16_t Count, TLlc2Bridging *Entries);
PELLAM_API uint16_t GETLLC2TARNMANBRIDGINGCOUNT(char *UnitPath);
PELLAM_API void GETLLC2TARNMANBRIDGING(char *UnitPath,
                                       TLlc2TarnManBridging *Entries);
PELLAM_API void PUTLLC2TARNMANBRIDGING(uint16_t Count,
                                       TLlc2TarnManBridging *Entries);
PELLAM_API uint16_t GETIPXNETWORKNUMBERCOUNT(char *UnitPath);
PELLAM_API void GETIPXNETWORKNUMBER(char *UnitPath, TIpxNetworkNumber *Entries);
PELLAM_API void PUTIPXNETWORKNUMBER(uint16_t Count, TIpxNetworkNumber *Entries);
PELLAM_API uint16_t GETIPXSTATICROUTESCOUNT(char *UnitPath);
PELLAM_API void GETIPXSTATICROUTES(char *UnitPath, TIpxStaticRoutes *Entries);
PELLAM_API void PUTIPXSTATICROUTES(uint16_t Count, TIpxStaticRoutes *Entries);
PELLAM_API uint16_t GETIPXSTATICSAPSCOUNT(char *UnitPath);
PELLAM_API void GETIPXSTATICSAPS(char *UnitPath, TIpxStaticSaps *Entries);
PELLAM_API void PUTIPXSTATICSAPS(uint16_t Count, TIpxStaticSaps *Entries);
PELLAM_API uint16_t GETIPXSAPSCONTROLCOUNT(char *UnitPath);
PELLAM_API void GETIPXSAPSCONTROL(char *UnitPath, TIpxSapsControl *Entries);
PELLAM_API void PUTIPXSAPSCONTROL(uint16_t Count, TIpxSapsControl *Entries);
PELLAM_API uint16_t GETIPSUBNETMASKCOUNT(char *UnitPath);
PELLAM_API void GETIPSUBNETMASK(char *UnitPath, TIpSubnetMask *Entries);
PELLAM_API void PUTIPSUBNETMASK(uint16_t Count, TIpSubnetMask *Entries);
PELLAM_API uint16_t GETFORWARDMACADDRESSCOUNT(char *UnitPath);
PELLAM_API void GETFORWARDMACADDRESS(char *UnitPath,
                                     TForwardMacAddress *Entries);
PELLAM_API void PUTFORWARDMACADDRESS(uint16_t Count,
                                     TForwardMacAddress *Entries);
PELLAM_API uint16_t GETIPX25ARPCOUNT(char *UnitPath);
PELLAM_API void GETIPX25ARP(char *UnitPath, TIpX25ARP *Entries);
PELLAM_API void PUTIPX25ARP(uint16_t Count, TIpX25ARP *Entries);
PELLAM_API uint16_t GETFRPVCINITSTATECOUNT(char *UnitPath);
PELLAM_API void GETFRPVCINITSTATE(char *UnitPath, TFrPvcInitState *Entries);
PELLAM_API void PUTFRPVCINITSTATE(uint16_t Count, TFrPvcInitState *Entries);

#endif /* PELLAML_H */
