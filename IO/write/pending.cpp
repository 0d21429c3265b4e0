/*
 * This file holds the writer's hooks whose writers are not built yet;
 * each writes nothing. A writer that is built replaces its hook here with
 * a file of its own in IO/write/.
 *
 * TODO:
 * - WritePuLines: the PU and device lines at the end of each port block
 *   (write/portlines.h); until then no PU line is written.
 * - write_map: the map-entry command and remark lines from globalmap;
 *   until then no map line is written.
 * - WriteX25Pass: the X.25 pass-through command and remark lines; until
 *   then no X.25 pass-through line is written.
 */
#include "write/portlines.h"
#include "write/writer.h"

void WritePuLines(const TPortField &) {}

void write_map() {}

void WriteX25Pass() {}
