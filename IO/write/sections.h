/*
 * This header defines the parts of the configuration file that the frame
 * writes before the port blocks, in file order: the remark header, the
 * unit-wide keyword groups, the NetView PU lines, the TESK and TESK4 lines
 * and the management lines. Each writes through write/writer.h, reading
 * the staged unit entry and the writer state set for it.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_WRITE_SECTIONS_H
#define PELLAML_WRITE_SECTIONS_H

#include "stage/staging.h"

/* The remark header and "cfg ent clr" (write/header.cpp). */
void WriteHeader(const TKolvField &unit);
/* Groups U1 to U9; sets tip, sip, snk, sdg to "0.0.0.0" when empty
 * (write/unitwide.cpp). */
void WriteUnitGroups(TKolvField &unit);
/* The NetView PU addresses, lines and remarks (write/netview.cpp). */
void WriteNetView(TKolvField &unit);
/* The internal MAC lines of TESK units, the TESK4 lines (write/tesk.cpp). */
void WriteTesk(const TKolvField &unit);
void WriteTesk4(const TKolvField &unit);
/* The management lines (write/mgmt.cpp). */
void WriteManagement(const TKolvField &unit);

#endif /* PELLAML_WRITE_SECTIONS_H */
