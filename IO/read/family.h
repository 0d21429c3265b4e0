/*
 * This header defines the count and get calls that the map-entry and X.25
 * pass-through readers share: a family's count is read from the current
 * kind's own lines or from the older kind's connection-id list, and its get
 * clears as many records as the count allows before the reader of the
 * file's kind fills them. The older kind's readers rebuild their records
 * from the file's port lines.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_READ_FAMILY_H
#define PELLAML_READ_FAMILY_H

#include <stdint.h>
#include <string.h>

#include <string_view>
#include <vector>

#include "read/familytext.h"
#include "read/unit_older.h"
#include "text/unitlines.h"

/* One record family of a unit file: Entry is its record. */
template <class Entry>
struct FamilyReader {
  std::string_view recordMark;  // the current kind's remark that opens a record
  int cidSort;  // the older kind's connection ids counted by GetCIDCount
  void (*readCurrent)(const UnitFile &, Entry *, unsigned limit);
  void (*readOlder)(UnitFile &, Entry *, unsigned limit);
  unsigned max;  // records the caller's array holds
};

/* Calls f(words, port) for each older-kind port line of the file ("CFG POR"
 * with a port and at least one word more), in file order. */
template <class F>
void ForEachPortLine(const UnitFile &file, F f) {
  auto lines = file.Walk(kFamilyLineChars);
  for (std::string_view line; lines.Next(line);) {
    if (!StartsWithNoCase(line, "CFG POR")) continue;
    std::vector<std::string_view> w = LineWords(line);
    if (w.size() < 3) continue;
    f(w, OldPortNumber(w[2]));
  }
}

/* The current kind's records: the lines that begin with the family's
 * mark (any case), at most 255. */
inline unsigned CountRecordLines(const UnitFile &file, std::string_view mark) {
  unsigned n = 0;
  auto lines = file.Walk(kFamilyLineChars);
  const char first = static_cast<char>(mark.empty() ? 0 : mark[0] | 0x20);
  for (std::string_view line; lines.Next(line);)
    if (!line.empty() && (line[0] | 0x20) == first &&
        StartsWithNoCase(line, mark) && n < 255)
      ++n;
  return n;
}

/* The records of the family in an open file, at most 255; 0 for a file of neither kind. */
template <class Entry>
unsigned FamilyCount(UnitFile &file, const FamilyReader<Entry> &r) {
  if (file.Kind() == 1) return CountRecordLines(file, r.recordMark);
  if (file.Kind() == 2) {
    int n = GetCIDCount(UnitText(file), r.cidSort);
    return n < 0 ? 0 : n > 255 ? 255 : unsigned(n);
  }
  return 0;
}

/* The count export: 0 when the file cannot be read. */
template <class Entry>
uint8_t FamilyCountCall(const char *name, const FamilyReader<Entry> &r) {
  try {
    UnitFile file;
    return file.Open(name) ? uint8_t(FamilyCount(file, r)) : 0;
  } catch (...) {
    return 0;
  }
}

/* The get export: fills entries with no more records than the count gives
 * nor than max; 1, or 0 when the file cannot be read or is of neither kind. */
template <class Entry>
int FamilyGetCall(const char *name, Entry *entries,
                  const FamilyReader<Entry> &r) {
  try {
    UnitFile file;
    if (!entries || !file.Open(name) || file.Kind() == 0) return 0;
    unsigned count = FamilyCount(file, r);
    unsigned limit = count < r.max ? count : r.max;
    memset(entries, 0, limit * sizeof(Entry));
    if (file.Kind() == 1)
      r.readCurrent(file, entries, limit);
    else
      r.readOlder(file, entries, limit);
    return 1;
  } catch (...) {
    return 0;
  }
}

#endif /* PELLAML_READ_FAMILY_H */
