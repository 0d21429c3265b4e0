/*
 * This file holds the writer's hooks whose writers are not built yet;
 * each writes nothing. A writer that is built replaces its hook here with
 * a file of its own in IO/write/.
 *
 * TODO:
 * - WritePortBlocks: the port command and remark lines, then each port's
 *   PU and device lines (it also sets lantype and unitdslan at the LAN
 *   port's line); until then no port block is written.
 * - write_map: the map-entry command and remark lines from globalmap;
 *   until then no map line is written.
 * - WriteX25Pass: the X.25 pass-through command and remark lines; until
 *   then no X.25 pass-through line is written.
 */
#include "write/writer.h"

void WritePortBlocks(const TKolvField &) {}

void write_map() {}

void WriteX25Pass() {}
