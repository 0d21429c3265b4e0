/*
 * This header defines the in-memory form of an INI file used by the
 * private-profile calls: the file's lines as they were read, with lookups
 * and the edits of WritePrivateProfileString. Lines that an edit does not
 * touch stay byte for byte as they were.
 */
#ifndef KOLV_KERNEL_INIFILE_H
#define KOLV_KERNEL_INIFILE_H

#include <optional>
#include <string>
#include <vector>

namespace kolv {

class IniFile {
 public:
  /* Splits text into lines; CR LF, LF and a lone CR each end a line. */
  static IniFile Parse(const std::string &text);
  /* The lines joined with LF, each line ending in one. */
  std::string Text() const;

  /* The raw value of key in the first section named section (blanks and
     * enclosing quotes removed), or nothing. */
  std::optional<std::string> Value(const std::string &section,
                                   const std::string &key) const;
  std::vector<std::string> SectionNames() const;
  /* The key names of the first section named section. */
  std::vector<std::string> KeyNames(const std::string &section) const;
  /* The entries of the first section named section as "key=value", key
     * and value trimmed, quotes kept, in file order; a line without "=" is
     * an entry of its own (its trimmed text). Comments and blank lines are
     * left out. */
  std::vector<std::string> Entries(const std::string &section) const;

  /* The edits; each returns true when it changed a line. */
  bool Set(const std::string &section, const std::string &key,
           const std::string &value);
  bool DeleteKey(const std::string &section, const std::string &key);
  /* Removes every section of the name, in one walk over the lines. */
  bool EraseSection(const std::string &section);

 private:
  struct Range {
    size_t header, end;  // header line, one past the section's last line
  };
  std::optional<Range> FindSection(const std::string &section) const;
  std::vector<std::string> lines_;
};

}  // namespace kolv

#endif /* KOLV_KERNEL_INIFILE_H */
