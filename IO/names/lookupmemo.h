/*
 * This header defines the store lookups of one save. A save asks the
 * configuration database and the destination list about the same few
 * names thousands of times (the far DTE and the hunt members of every
 * X.25 entry, the names of every map row, each PU's destination); during
 * it each question goes to the store once and its answer is kept:
 *
 *   SaveLookups()   -- empties the answers kept and starts keeping them
 *     MemoGetEntry, MemoDestGetEntry  -- GETENTRY and DESTGETENTRY,
 *                      answered from what was kept or asked once and kept
 *   ~SaveLookups    -- drops the answers, on every way out of the save
 *
 * Outside a save both ask the store each time. A save writes neither
 * store; a write of the destination list drops the answers kept of it.
 * Callers clear the record before asking (the store writes it whole on a
 * match and leaves it on none; a kept answer does the same).
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_NAMES_LOOKUPMEMO_H
#define PELLAML_NAMES_LOOKUPMEMO_H

#include "MORVELL.h"
#include "NOSTRAL.h"

/* The lookups of one save, for the lifetime of the object. One save runs
 * at a time (the staging it writes is the process's). */
class SaveLookups {
 public:
  SaveLookups();
  ~SaveLookups();
  SaveLookups(const SaveLookups &) = delete;
  SaveLookups &operator=(const SaveLookups &) = delete;
};

/* GETENTRY of the save under way, by the key's bytes. */
int MemoGetEntry(TNostraKey *key, TCfgEntry *entry);

/* DESTGETENTRY of the save under way, by the name's text. */
int MemoDestGetEntry(const char *name, THostDestRec *rec);

/* Drops the destination answers kept: the list has been written. */
void MemoForgetDests();

#endif /* PELLAML_NAMES_LOOKUPMEMO_H */
