/*
 * This file contains the duplicate sets of the validation (see
 * dupsets.h): the NAU name and ring number lists and the XID list.
 */
#include "validate/dupsets.h"

#include <string.h>
#include <strings.h>

#include <new>

#include "text/fieldtext.h"

xidnode *xidlisthead = nullptr;

namespace {

/* Empties the XID list when the library is unloaded. */
struct XidListRelease {
  ~XidListRelease() { InitXidlist(); }
} xidListRelease;

}  // namespace

int DoNameMatches(const void *nauname, void *Name) {
  const char *name = *static_cast<const char **>(Name);
  return strcasecmp(static_cast<const nauName *>(nauname)->NauName,
                    name ? name : "") == 0
             ? 1
             : 0;
}

nauName *TNauNameList::LocateByName(const char *Name) const {
  return FirstThat(DoNameMatches, &Name);
}

void TNauNameList::AddNau(const char *Name) {
  nauName entry;
  CopyText(entry.NauName, Name ? Name : "");
  Add(entry);
}

int DoNumMatches(const void *numInList, void *num) {
  return *static_cast<const unsigned short *>(numInList) ==
                 *static_cast<const unsigned short *>(num)
             ? 1
             : 0;
}

unsigned short *TWORDList::LocateByNum(unsigned short num) const {
  return FirstThat(DoNumMatches, &num);
}

void InitXidlist() {
  while (xidlisthead) {
    xidnode *next = xidlisthead->link;
    delete xidlisthead;
    xidlisthead = next;
  }
}

int DuplicateXid(const char *connectid, const char *xid) {
  if (!connectid || !*connectid || !xid || !*xid) return 0;
  if (strcmp(xid, "0") == 0 || strcasecmp(xid, "ffffffff") == 0) return 0;
  /* Compared as recorded: cut to the node's widths. */
  xidnode probe;
  CopyText(probe.connectid, connectid);
  CopyText(probe.xid, xid);
  for (const xidnode *n = xidlisthead; n; n = n->link) {
    if (strcmp(n->xid, probe.xid) != 0) continue;
    return strcmp(n->connectid, probe.connectid) != 0 ? 1 : 0;
  }
  xidnode *node = new (std::nothrow) xidnode(probe);
  if (!node) return 0;
  node->link = xidlisthead;
  xidlisthead = node;
  return 0;
}
