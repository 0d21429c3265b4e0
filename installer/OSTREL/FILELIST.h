/*
 * This header defines the installer's file list: the entries of one
 * section of INSTALL.INI ("File1", "File2" ... each
 * "disk,source name,destination code,size,flag"), read and checked before
 * anything is copied, with the declared sizes summed per destination.
 */
#ifndef OSTREL_FILELIST_H
#define OSTREL_FILELIST_H

#include <cstdint>
#include <string>

namespace ostrel {

/* Where an entry goes (codes '1', '2', '3' of the list). */
enum : uint8_t { DEST_BIN = 0, DEST_SYSTEM = 1, DEST_OTHER = 2 };

struct FileEntry {
  uint8_t Disk = 0;
  char SourceName[13] = {0};
  char TargetName[13] = {0};  // filled when the file is copied
  uint8_t Dest = 0;
  int32_t Size = 0;
  uint8_t Flag = 0;  // the fifth field does not begin with '0'
};

/* The table: 150 slots, entries from slot 1; at most 148 can be read. */
constexpr int kFileSlots = 150;

class FileList {
 public:
  /* Reads the section of the INI file at path into the table; false after
   * the one message that says why. */
  bool ReadFileList(const std::string &path, const std::string &section);
  /* Fills slot index from one value; false after a message. */
  bool ParseFileEntry(int index, const char *value);
  /* The next comma-separated field: a text starts a new value, nullptr goes
   * on in the current one. nullptr when the value holds no more fields,
   * after the message naming the value's first field. */
  const char *NextField(const char *text);

  void Clear();
  /* Entries read (slots 1 .. Entries()). */
  int Entries() const { return count_ > 0 ? count_ - 1 : 0; }
  FileEntry &Entry(int index) { return slots_[index]; }
  const FileEntry &Entry(int index) const { return slots_[index]; }
  /* Declared bytes of one destination code (DEST_BIN ...). */
  int64_t Total(int dest) const { return totals_[dest]; }

 private:
  FileEntry slots_[kFileSlots];
  int count_ = 0;
  int64_t totals_[3] = {0, 0, 0};
  // NextField's value: a copy whose commas become field ends.
  char value_[81] = {0};
  size_t pos_ = 0, len_ = 0;
  std::string firstField_;
};

/* Error box "Error Processing File List.\r\n" + text. */
void ShowFileListError(const std::string &text);

}  // namespace ostrel

#endif /* OSTREL_FILELIST_H */
