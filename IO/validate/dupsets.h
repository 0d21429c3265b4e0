/*
 * This header defines the three sets with which one validation finds
 * duplicates: NAU names (TNauNameList), ring numbers (TWORDList) and XIDs
 * by connection id (the XID list).
 *
 * The two lists are objects of one validation: the validation's entry
 * makes them (initial size 10, growth 10) and drops them at its exit.
 *
 * The XID list is one list of the module, headed by xidlisthead:
 *   empty --DuplicateXid (new XID)--> holding pairs
 *   any   --InitXidlist-----------> empty
 * The validation calls InitXidlist at its start and again at its exit,
 * so no pair outlives a validation; the library's unload empties it too.
 * Entries are copies cut to their widths (NAU name and XID 8 characters,
 * connection id 4).
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_VALIDATE_DUPSETS_H
#define PELLAML_VALIDATE_DUPSETS_H

#include <stdint.h>

#include "LIST.h"

/* Initial size and growth step of the validation's lists. */
constexpr int kDupListInit = 10;
constexpr int kDupListGrow = 10;

/* One NAU name. */
struct nauName {
  char NauName[9];
};

/* Search predicate: 1 when the entry's name equals *(const char **)Name
 * in any case. */
int DoNameMatches(const void *nauname, void *Name);

/* The NAU names of one unit. */
class TNauNameList : public TList<nauName> {
 public:
  TNauNameList(int initSize = kDupListInit, int growBy = kDupListGrow)
      : TList<nauName>(initSize, growBy) {}
  /* The first entry equal to Name in any case, or null. */
  nauName *LocateByName(const char *Name) const;
  /* Appends a copy of the name, cut to 8 characters. */
  void AddNau(const char *Name);
};

/* Search predicate: 1 when the entry equals *(const unsigned short *)num. */
int DoNumMatches(const void *numInList, void *num);

/* The ring numbers of one unit. */
class TWORDList : public TList<unsigned short> {
 public:
  TWORDList(int initSize = kDupListInit, int growBy = kDupListGrow)
      : TList<unsigned short>(initSize, growBy) {}
  /* The first entry equal to num, or null. */
  unsigned short *LocateByNum(unsigned short num) const;
};

/* One recorded XID with its connection id. */
struct xidnode {
  char connectid[5];
  char xid[9];
  xidnode *link;
};

/* Head of the XID list (null when empty). */
extern xidnode *xidlisthead;

/* Frees every node of the XID list, which is then empty. */
void InitXidlist();

/*
 * 1 when the XID is already recorded under another connection id (exact
 * comparisons); otherwise 0, recording the pair at the head when the XID
 * is new. An empty or null connection id or XID, the XID "0" and
 * "ffffffff" (any case) give 0 and record nothing; so does a lack of
 * memory.
 */
int DuplicateXid(const char *connectid, const char *xid);

#endif /* PELLAML_VALIDATE_DUPSETS_H */
