/*
 * This header defines the editor's in-memory destination list: the sorted
 * list template TSortedList, which keeps its elements in operator< order by
 * inserting each new one by bisection, and TEntries, the destination list
 * with its lookup by name.
 */
#ifndef EDITOR_ENTRIES_H
#define EDITOR_ENTRIES_H

#include "DESTTYPES.h"
#include "LIST.h"
#include "MORVELL.h"

/* A TList whose Add inserts in order: before the first element that is not
 * smaller than the new one (so also before an equal one). */
template <class T>
class TSortedList : public TList<T> {
 public:
  TSortedList(int initSize, int growBy) : TList<T>(initSize, growBy) {}

  /* Inserts a copy of item in order; returns the index it got, or -1 when
   * the storage could not grow. */
  int Add(const T &item) {
    int lo = 0;
    int hi = this->Count() - 1;
    while (hi >= lo) {
      int mid = (lo + hi) / 2;
      if ((*this)[mid] < item)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    return this->Insert(static_cast<int16_t>(lo), item) ? lo : -1;
  }
};

/* The editor's destination list, in name order ignoring case. */
class TEntries : public TSortedList<THostDestRec> {
 public:
  TEntries() : TSortedList<THostDestRec>(5, 5) {}

  /* The first entry whose name equals Name ignoring case, or nullptr. */
  THostDestRec *LocateByName(const char *Name) const;
};

#endif /* EDITOR_ENTRIES_H */
