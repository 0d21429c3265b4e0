/*
 * This header defines one section of an INI file read in a single pass.
 * The override tables look up every key "0000", "0001", ... of a section;
 * reading each through GetPrivateProfileString parses the whole file once a
 * key, so a table read takes the section once and answers from memory.
 *
 * The rules are those of the private-profile calls: a bare file name names
 * a file in the Windows directory; lines end at LF (a CR before it is
 * dropped); section and key names compare case-insensitively after their
 * blanks are trimmed; the first section of a name and the first entry of a
 * key count; a value loses its surrounding blanks and one pair of enclosing
 * quotes and is cut to the buffer. A missing or unreadable file has no
 * sections.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_INISECTION_H
#define PELLAML_INISECTION_H

#include <string>
#include <unordered_map>

class IniSection {
 public:
  IniSection(const char *file, const char *section);

  /* As GetPrivateProfileString(section, key, "", ret, size, file): the
   * value or the empty text in ret, cut to size-1 characters; returns the
   * characters copied. */
  int Get(const char *key, char *ret, int size) const;

 private:
  std::unordered_map<std::string, std::string> values_;  // by lower-case key, first entry only
};

#endif /* PELLAML_INISECTION_H */
