/*
 * This header defines ValidX25Pass, the check of the staged X.25
 * pass-through entries (X25PassArray, X25PassCount of lib/state.h) and of
 * the unit's CU budget. The validation runs it at its exit in every case
 * once something is staged; its fault replaces any earlier message.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_VALIDATE_X25PASS_H
#define PELLAML_VALIDATE_X25PASS_H

/* CUs a unit may carry: two per counted session of the map table, the
 * writer's dial-backup CUs, and the pass-through entries and members. */
constexpr int kMaxCusPerUnit = 240;

/*
 * Tests the staged entries in order (n from 1). A fault of an entry's own
 * fields writes its message and stops the walk; a hunt-group member's
 * fault writes its message, ends that entry's members and lets the walk
 * go on (a later fault replaces the message). Each member that passes and
 * each entry whose member walk ends counts one CU; entries from a
 * stopping one on are not counted. Then, in every case, when
 * 2 x maxglobalidx + dbucucount + that count exceeds kMaxCusPerUnit, the
 * message is "Maximum number of CUs per unit exceeded." and the result 0.
 * Otherwise 1 when nothing failed, else 0. DiagStr holds at least
 * kDiagStrSize bytes; it is written only on a fault. Writes Topic.
 */
int ValidX25Pass(char *DiagStr);

#endif /* PELLAML_VALIDATE_X25PASS_H */
