/*
 * This header defines one section of an INI file read in a single call.
 * The override tables look up every key "0000", "0001", ... of a section;
 * reading each through GetPrivateProfileString parses the whole file once a
 * key, so a table read takes the section once with GetPrivateProfileSection
 * and answers from memory.
 *
 * Each lookup gives what GetPrivateProfileString gives: key names compare
 * case-insensitively after their blanks are trimmed, the first entry of a
 * key counts, a value loses its surrounding blanks and one pair of
 * enclosing quotes and is cut to the buffer. A missing or unreadable file
 * has no entries.
 *
 * Internal to PELLAML.
 */
#ifndef PELLAML_OVR_PROFSECTION_H
#define PELLAML_OVR_PROFSECTION_H

#include <string>
#include <unordered_map>

class ProfileSection {
 public:
  ProfileSection(const char *file, const char *section);

  /* As GetPrivateProfileString(section, key, "", ret, size, file): the
   * value or the empty text in ret, cut to size-1 characters; returns the
   * characters copied. */
  int Get(const char *key, char *ret, int size) const;

 private:
  std::unordered_map<std::string, std::string>
      values_;  // by lower-case key, first entry only
};

#endif /* PELLAML_OVR_PROFSECTION_H */
