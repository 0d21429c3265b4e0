/*
 * This header defines the remark editor: SETREM and its two fixed uses
 * SETVERSION ("CodeVersion") and SETPATCHID ("PATCHID"). It rewrites one
 * remark value of the stored configuration file "<central db dir><unit>.cfg"
 * and gives the unit a new configuration id on its "CFG PID" line.
 *
 * Steps of one edit:
 *   stored file --EditUnitText--> edited text, checksum line recomputed
 *   edited text --> scratch copy "<entries dir><unit>.chk" (kept)
 *   scratch copy --read back--> stored file (temporary file renamed over)
 *   --> NMUNITCFGSAVED(0, unit, new id); ConfigId of the unit's node
 * A refusal or a failure before the rename leaves the stored file whole.
 *
 * The edit uses the writer's outbuf, write_line and sumsval, so it must
 * not run while a unit is being written (one caller at a time).
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_STORED_REMEDIT_H
#define PELLAML_STORED_REMEDIT_H

#include <string>
#include <string_view>

/* Whether parmname can stand as a remark key: not empty, no blank, colon,
 * CR or LF (an empty key would match every remark line). */
bool RemarkKeyUsable(const char *parmname);
/* Whether parmvalue can stand in one remark line: no CR or LF. */
bool RemarkValueUsable(const char *parmvalue);

/* The configuration id of a "CFG PID" line: the value of its last CID
 * pair, the pairs counted from the fourth word as the reader takes them;
 * empty when the line holds none. */
std::string_view OldConfigId(std::string_view line);
/* The line with the value of each CID pair replaced by newid; a line
 * whose pairs are all CID pairs becomes "CFG PID <unit id> CID <newid> ". */
std::string WithConfigId(std::string_view line, std::string_view newid);

/*
 * Edits the text of a unit file of the current kind (as read in text
 * mode): every line that begins with "REM <parmname>" (any case) becomes
 * "REM <parmname>: <parmvalue>", each CID pair gets a new id (QVGENCID),
 * empty lines and the old checksum line are dropped and a new checksum
 * line ends the text. out gets the file's bytes (CR LF line ends); newid
 * the last id made ("" when no line held a CID pair). False, out
 * unusable, when a line would not fit the writer's line buffer.
 */
bool EditUnitText(std::string_view text, const char *parmname,
                  const char *parmvalue, std::string &out, std::string &newid);

/* SETREM behind the export: 1 done, 0 refused or failed. */
int SetRemark(const char *unitname, const char *parmname,
              const char *parmvalue);

#endif /* PELLAML_STORED_REMEDIT_H */
