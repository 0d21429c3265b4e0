/*
 * This file contains the reader of the installer's file list: the keys of
 * the section in order, the split of a value into its five fields, and the
 * checks of each field.
 */
#include "FILELIST.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "BOXES.h"
#include "INSTPATH.h"
#include "win/msgbox.h"
#include "win/profile.h"

namespace ostrel {
namespace {

/* A whole field as a signed decimal number within 32 bits. */
bool ParseDecimal(const char *field, int32_t *out) {
  if (!field[0]) return false;
  errno = 0;
  char *end = nullptr;
  long long v = strtoll(field, &end, 10);
  if (*end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX ||
      field[0] == ' ' || field[0] == '\t')
    return false;
  *out = static_cast<int32_t>(v);
  return true;
}

/* Copies a text into a fixed field, cut to fit, always terminated. */
void CopyField(char *dst, size_t size, const char *src) {
  size_t n = strnlen(src, size - 1);
  memcpy(dst, src, n);
  dst[n] = '\0';
}

}  // namespace

void ShowFileListError(const std::string &text) {
  ShowBox(BoxKind::Error, "Error Processing File List.\r\n" + text);
}

void FileList::Clear() {
  for (FileEntry &e : slots_) e = FileEntry{};
  count_ = 0;
  totals_[0] = totals_[1] = totals_[2] = 0;
}

bool FileList::ReadFileList(const std::string &path,
                            const std::string &section) {
  for (int n = 1;; ++n) {
    if (++count_ >= kFileSlots) {
      MessageBox(nullptr, "Maximum Files Exceeded", "Installation",
                 MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
    char value[81] = {0};
    std::string key = "File" + std::to_string(n);
    GetPrivateProfileString(section.c_str(), key.c_str(), "", value,
                            sizeof value, path.c_str());
    if (n > 1 && value[0] == '\0') return true;
    if (!ParseFileEntry(count_, value)) return false;
  }
}

const char *FileList::NextField(const char *text) {
  if (text) {
    CopyField(value_, sizeof value_, text);
    len_ = strlen(value_);
    pos_ = 0;
    const char *comma = strchr(value_, ',');
    firstField_.assign(value_,
                       comma ? static_cast<size_t>(comma - value_) : len_);
  }
  if (pos_ >= len_) {
    ShowFileListError(firstField_);
    return nullptr;
  }
  char *field = value_ + pos_;
  char *comma = strchr(field, ',');
  if (comma) {
    *comma = '\0';
    pos_ = static_cast<size_t>(comma - value_) + 1;
  } else {
    pos_ = len_;
  }
  return field;
}

bool FileList::ParseFileEntry(int index, const char *value) {
  if (index <= 0 || index >= kFileSlots) return false;
  FileEntry &e = slots_[index];
  e = FileEntry{};

  const char *field = NextField(value);
  if (!field) return false;
  int32_t disk = 0;
  // Disks count from 1: a disk 0 entry would never be copied.
  if (!ParseDecimal(field, &disk) || (disk & 0xFF) == 0) {
    ShowFileListError(field);
    return false;
  }
  e.Disk = static_cast<uint8_t>(disk & 0xFF);

  if (!(field = NextField(nullptr))) return false;
  // The name is joined to the source and target directories as it is.
  if (!IsPlainName(field)) {
    ShowFileListError(field);
    return false;
  }
  CopyField(e.SourceName, sizeof e.SourceName, field);

  if (!(field = NextField(nullptr))) return false;
  switch (field[0]) {
    case '1':
      e.Dest = DEST_BIN;
      break;
    case '2':
      e.Dest = DEST_SYSTEM;
      break;
    case '3':
      e.Dest = DEST_OTHER;
      break;
    default:
      ShowFileListError(firstField_);
      return false;
  }

  if (!(field = NextField(nullptr))) return false;
  if (!ParseDecimal(field, &e.Size) || e.Size < 0) {
    ShowFileListError(field);
    return false;
  }

  if (!(field = NextField(nullptr))) return false;
  e.Flag = field[0] != '0' ? 1 : 0;
  totals_[e.Dest] += e.Size;
  return true;
}

}  // namespace ostrel
