/*
 * This file contains the copy of the product's files: the space check, the
 * walk disk by disk, the disk prompt, and the installation of one file with
 * the version library's conflict rules and the user's Abort, Retry and
 * Ignore.
 */
#include "COPYFILES.h"

#include <cstring>
#include <vector>

#include "BOXES.h"
#include "FILELIST.h"
#include "INSTPATH.h"
#include "STATUSDLG.h"
#include "win/cursor.h"
#include "win/dosfile.h"
#include "win/dospath.h"
#include "win/lzexpand.h"
#include "win/uihost.h"
#include "win/ver.h"

namespace ostrel {
namespace {

/* Conflicts the version library reports; every other bit but VIF_TEMPFILE
 * is a failure. */
constexpr DWORD kConflicts =
    VIF_SRCOLD | VIF_DIFFLANG | VIF_WRITEPROT | VIF_FILEINUSE;

/* What InstallOneFile does with a result. */
enum class Outcome { Done, Force, InUse, Failed };

// The order of the tests settles mixed results. A bit outside kConflicts outweighs everything,
// then an older source counts as done even if the file is also write-protected, and a language or
// protection conflict is forced before use of the file is looked at.
Outcome Classify(DWORD result, bool systemFile) {
  DWORD bits = result & ~static_cast<DWORD>(VIF_TEMPFILE);
  if (bits == 0) return Outcome::Done;
  if (bits & ~kConflicts) return Outcome::Failed;
  if (bits & VIF_SRCOLD) return Outcome::Done;  // a newer file stays
  if (bits & (VIF_DIFFLANG | VIF_WRITEPROT)) return Outcome::Force;
  return systemFile ? Outcome::Force : Outcome::InUse;
}

/* One run of InstallFiles: the list, the directories and the progress. */
class Copier {
 public:
  Copier(Setup &s, TStatusDlg &status) : s_(s), status_(status) {}
  // Must succeed before CopyAll, which relies on the list, the directories and the required total
  // set here. False means the list could not be read or a drive is too full; nothing has been
  // copied by then.
  bool Prepare(const std::string &section, const std::string &sourceDir,
               const std::string &binDir);
  bool CopyAll();

 private:
  bool PromptForDisk(const char *name, int disk);
  bool InstallOneFile(int index);
  /* One VerInstallFile call; the temporary file it leaves is removed. */
  DWORD Install(UINT flags, const FileEntry &e, const std::string &dir);
  bool Counted(const FileEntry &e);

  Setup &s_;
  TStatusDlg &status_;
  FileList list_;
  // File names are appended directly to these, so Prepare passes each through AddBackslash.
  std::string src_, bin_, win_, sys_;
  int64_t required_ = 0, running_ = 0;
};

// When get reports failure by returning 0, the buffer is emptied so that no partial path is used.
std::string DirWithBackslash(UINT (*get)(LPSTR, UINT)) {
  char buf[DOS_MAX_PATH] = {0};
  if (get(buf, sizeof buf) == 0) buf[0] = '\0';
  std::string dir = buf;
  AddBackslash(dir);
  return dir;
}

// An empty path gives '\0', which DriveFreeSpace takes as the current drive.
char FirstChar(const std::string &text) {
  return text.empty() ? '\0' : text[0];
}

bool Copier::Prepare(const std::string &section, const std::string &sourceDir,
                     const std::string &binDir) {
  src_ = sourceDir;
  bin_ = binDir;
  AddBackslash(src_);
  AddBackslash(bin_);
  list_.Clear();
  if (!list_.ReadFileList(src_ + "INSTALL.INI", section)) return false;

  win_ = DirWithBackslash(GetWindowsDirectory);
  sys_ = DirWithBackslash(GetSystemDirectory);
  if (sys_.find(win_) == std::string::npos) sys_ = win_;

  const int64_t binTotal = list_.Total(DEST_BIN);
  const int64_t sysTotal = list_.Total(DEST_SYSTEM);
  required_ = binTotal + sysTotal;
  const char sysDrive = FirstChar(sys_), binDrive = FirstChar(bin_);
  const char winDrive = FirstChar(win_);
  const int64_t sysFree = DriveFreeSpace(sysDrive);
  const int64_t binFree = DriveFreeSpace(binDrive);
  // Both groups share one drive here, so their sum has to fit. With 3 MB for BIN, 2 MB for the
  // system and 4 MB free, each separate check below would pass although 5 MB are needed.
  if (winDrive == binDrive && binFree < required_) {
    ShowNoSpace(winDrive, binFree, required_);
    return false;
  }
  if (sysFree < sysTotal) {
    ShowNoSpace(winDrive, sysFree, sysTotal);
    return false;
  }
  if (binFree < binTotal) {
    ShowNoSpace(binDrive, binFree, binTotal);
    return false;
  }
  return true;
}

bool Copier::CopyAll() {
  status_.ShowProgress(0, required_);
  for (int disk = 1; disk <= 255; ++disk) {
    bool any = false;
    // Entries are numbered from 1. Each disk takes a full pass over the list, so its files are
    // installed together wherever they stand in it.
    for (int i = 1; i <= list_.Entries(); ++i) {
      FileEntry &e = list_.Entry(i);
      if (e.Disk == disk) {
        // Disks after one with no entry are never reached.
        if (!any && !PromptForDisk(e.SourceName, disk)) return false;
        // Later entries of this disk skip the prompt; the first one's file has shown that the disk
        // is in.
        any = true;
        if (!InstallOneFile(i)) return false;
      }
      ui::PumpEvents(0);  // Cancel takes effect before the next entry
      if (status_.CopyCancelled) return false;
    }
    if (!any) break;
  }
  return !status_.CopyCancelled;
}

bool Copier::PromptForDisk(const char *name, int disk) {
  // The disk is recognised by the presence of this one file, and the question repeats until it is
  // found or the user cancels.
  while (!DosFileExists((src_ + name).c_str())) {
    MessageBeep(0);
    if (ShowBox(BoxKind::Information,
                "Please insert disk # " + std::to_string(disk),
                MB_OKCANCEL) == IDCANCEL)
      return false;
  }
  return true;
}

DWORD Copier::Install(UINT flags, const FileEntry &e, const std::string &dir) {
  char temp[80] = {0};
  UINT tempLen = sizeof temp;
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  DWORD result = VerInstallFile(flags, e.SourceName, e.TargetName, src_.c_str(),
                                dir.c_str(), nullptr, temp, &tempLen);
  SetCursor(old);
  temp[sizeof temp - 1] = '\0';
  // The name is appended to dir and the result deleted, so it must pass IsPlainName first.
  if ((result & VIF_TEMPFILE) && IsPlainName(temp))
    DosRemove((dir + temp).c_str());
  return result;
}

// Ignored files are counted like installed ones, so the progress still reaches required_.
// DEST_OTHER entries bypass this because required_ sums only the BIN and SYSTEM totals.
bool Copier::Counted(const FileEntry &e) {
  running_ += e.Size;
  status_.ShowProgress(running_, required_);
  return true;
}

// True lets CopyAll go on, even when the file was left out or ignored; false comes only from Abort
// and ends the whole copy.
bool Copier::InstallOneFile(int index) {
  FileEntry &e = list_.Entry(index);
  const std::string source = src_ + e.SourceName;
  if (e.Dest == DEST_OTHER) {
    // No directory is known for these: the entry is left out.
    ShowBox(BoxKind::Error, "Unknown Destination Path");
    s_.Log.LogLine(std::string("Unknown Destination Path - ") + e.SourceName +
                   " not copied");
    return true;
  }
  const std::string &dir = e.Dest == DEST_SYSTEM ? sys_ : bin_;

  // A compressed source can carry a different original name, so the target name is taken from
  // GetExpandedName, not from SourceName.
  std::vector<char> expanded(source.size() + 1, '\0');
  GetExpandedName(source.c_str(), expanded.data());
  // The name after the directory (a host source path separates with '/').
  const char *name = expanded.data();
  for (const char *p = name; *p; ++p)
    if (*p == '\\' || *p == '/') name = p + 1;
  // The limit leaves room for the terminator; a longer name is cut.
  size_t n = strnlen(name, sizeof e.TargetName - 1);
  memcpy(e.TargetName, name, n);
  e.TargetName[n] = '\0';
  const std::string target = dir + e.TargetName;
  status_.ShowFiles(source, target);

  while (!DosFileExists(source.c_str())) {
    int answer = ShowBox(BoxKind::Confirmation,
                         "Error occurred while attempting to copy file.  "
                         "Could not locate file: \"" +
                             source + "\"",
                         MB_ABORTRETRYIGNORE);
    if (answer == IDABORT) return false;
    if (answer == IDIGNORE) return Counted(e);
  }

  // Retry starts again with an unforced install, so a conflict that has gone since is not forced.
  for (;;) {
    DWORD result = Install(0, e, dir);
    Outcome outcome = Classify(result, e.Dest == DEST_SYSTEM);
    if (outcome == Outcome::Force) {
      // A forced install that still fails is asked about, not taken as done.
      result = Install(VIFF_FORCEINSTALL, e, dir);
      // The forced result is not classified again: any bit left but VIF_TEMPFILE, even a mere
      // conflict, is a failure.
      outcome = (result & ~static_cast<DWORD>(VIF_TEMPFILE)) == 0
                    ? Outcome::Done
                    : Outcome::Failed;
    }
    if (outcome == Outcome::Done) return Counted(e);
    std::string text =
        outcome == Outcome::InUse
            ? target + " is in use. " +
                  "Please close all applications and re-attempt Setup."
            : target + " could not be installed.";
    int answer = ShowBox(BoxKind::Confirmation, text, MB_ABORTRETRYIGNORE);
    if (answer == IDABORT) return false;
    if (answer == IDIGNORE) return Counted(e);
  }
}

}  // namespace

int32_t DriveFreeSpace(char drive) {
  BYTE number = 0;  // the current drive
  // Drives count from 1 in either case, so 'c' and 'C' both give 3.
  if (drive >= 'a' && drive <= 'z') number = static_cast<BYTE>(drive - 'a' + 1);
  if (drive >= 'A' && drive <= 'Z') number = static_cast<BYTE>(drive - 'A' + 1);
  return DosDiskFree(number);
}

void ShowNoSpace(char drive, int64_t freeBytes, int64_t required) {
  ShowBox(BoxKind::Error,
          "There is not enough disk space on drive " + std::string(1, drive) +
              ": \r\n\r\nSpace Free: " + std::to_string(freeBytes) +
              "\r\nSpace Required: " + std::to_string(required));
}

bool InstallFiles(Setup &s, ui::Dialog *parent, const std::string &section,
                  const std::string &sourceDir, const std::string &binDir) {
  TStatusDlg status(parent);
  Copier copier(s, status);
  // The space check comes before Run, so a refusal ends the installation before CopyAll starts.
  if (!copier.Prepare(section, sourceDir, binDir)) return false;
  return status.Run([&copier] { return copier.CopyAll(); });
}

}  // namespace ostrel
