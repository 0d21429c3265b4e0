/* Tests of the DOS path mapping: drives, case matching, creation, split. */
#include "win/dospath.h"

#include <string.h>

#include <climits>
#include <vector>

#include "testhome.h"

namespace {

// Checks how DOS paths become host paths below a temporary product root, and how they are split
// into parts. Host runs DosToHostPath and turns its buffer into a string, which the tables compare
// with paths built from driveC or root. What exists on disk decides the spelling of the result, so
// the tests create their folders first. The current folder and the environment belong to the whole
// process, so the tests that change them put them back before comparing results.
class DosPath : public TempHome {
 protected:
  std::string Host(const char *dos) {
    char buf[PATH_MAX] = "";
    // The result is the length without the NUL. On failure it is 0, and then the buffer must still
    // hold an empty string.
    size_t n = DosToHostPath(dos, buf, sizeof buf);
    EXPECT_EQ(n, strlen(buf)) << dos;
    return n ? std::string(buf) : std::string();
  }
};

struct ResolveCase {
  const char *dos;
  const char *host;  // below drive_c, or absolute when it starts with '/'
};

TEST_F(DosPath, ResolvesComponentsIgnoringCase) {
  WriteHost(driveC + "/TarnMan/work/Unit1.cfg", "x");
  // Both spellings exist side by side, which needs a host file system that tells case apart. "Abc"
  // matches neither exactly, and "ABC" sorts before "abc" in byte order.
  std::filesystem::create_directories(driveC + "/abc");
  std::filesystem::create_directories(driveC + "/ABC");
  const ResolveCase cases[] = {
      {"C:\\TARNMAN\\WORK\\UNIT1.CFG", "/TarnMan/work/Unit1.cfg"},
      {"c:/tarnman/WORK\\unit1.Cfg", "/TarnMan/work/Unit1.cfg"},
      {"C:\\TarnMan\\NEW\\Work\\File.Txt",
       "/TarnMan/NEW/Work/File.Txt"},  // missing keeps spelling
      {"C:\\abc", "/abc"},             // exact match wins
      {"C:\\ABC", "/ABC"},
      {"C:\\Abc", "/ABC"},  // several case-folded matches: the smallest name
      {"C:\\TARNMAN\\..\\TARNMAN\\.\\WORK", "/TarnMan/work"},
      {"C:\\..\\..\\TARNMAN", "/TarnMan"},  // never above the drive root
      {"\\TARNMAN\\WORK\\", "/TarnMan/work"},
      {"C:", ""},
      {"C:\\", ""},
      {"/etc/passwd", "/etc/passwd"},  // native absolute path as it is
  };
  for (const ResolveCase &c : cases) {
    // Only a DOS path that itself starts with "/" is expected unchanged; a leading backslash means
    // the root of drive C:, so driveC goes in front.
    std::string want = c.host[0] == '/' && strncmp(c.dos, "/", 1) == 0
                           ? std::string(c.host)
                           : driveC + c.host;
    EXPECT_EQ(Host(c.dos), want) << c.dos;
  }
}

TEST_F(DosPath, RelativePathIsTakenFromTheCurrentFolder) {
  WriteHost(root + "/cwd/Sub/file.txt", "x");
  WriteHost(root + "/Other/Side.txt", "x");
  const ResolveCase cases[] = {
      {"SUB\\FILE.TXT", "/cwd/Sub/file.txt"},
      {"sub/New.Txt", "/cwd/Sub/New.Txt"},
      {"..\\OTHER\\SIDE.TXT", "/Other/Side.txt"},  // ".." leaves the current folder
      {"SUB\\..\\..\\other", "/Other"},
      {".\\SUB", "/cwd/Sub"},
  };
  char old[PATH_MAX];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir((root + "/cwd").c_str()), 0);
  std::vector<std::string> got;
  // Results are only collected here and compared after the chdir back, since the paths depend on
  // the current folder at the time of the call.
  for (const ResolveCase &c : cases) got.push_back(Host(c.dos));
  ASSERT_EQ(chdir(old), 0);
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_EQ(got[i], root + cases[i].host) << cases[i].dos;
}

TEST_F(DosPath, DriveTableMapsFurtherLetters) {
  std::string d = root + "/elsewhere";
  std::filesystem::create_directories(d + "/Data");
  // The table holds a comment, blanks around "=", a blank line and a trailing slash; that slash
  // must not be doubled in the path of D:.
  WriteHost(root + "/drives",
            "; mapped drives\r\nD=" + d +
                "/\r\ne: = relative/folder\r\nC=/tmp\r\n\r\n");
  EXPECT_EQ(Host("D:\\DATA\\X.DAT"), d + "/Data/X.DAT");
  EXPECT_EQ(Host("d:/data"), d + "/Data");
  EXPECT_EQ(Host("E:\\X"), "");  // a folder that is not absolute maps nothing
  EXPECT_EQ(Host("F:\\X"), "");
  EXPECT_EQ(Host("C:\\X"), driveC + "/X");  // drive C: is not remapped
}

TEST_F(DosPath, RefusesEmptyAndTooLong) {
  char small[8];
  EXPECT_EQ(DosToHostPath("", small, sizeof small), 0u);
  EXPECT_EQ(DosToHostPath(nullptr, small, sizeof small), 0u);
  // The host path, driveC plus "/X", does not fit in 8 bytes, and the answer is 0 rather than a
  // cut path.
  EXPECT_EQ(DosToHostPath("C:\\X", small, sizeof small), 0u);
  EXPECT_EQ(DosToHostPath("C:\\X", nullptr, 100), 0u);
}

TEST_F(DosPath, ProductRootFromEnvironmentOrHome) {
  EXPECT_STREQ(KolvmanHome(), root.c_str());
  std::string home = root + "/home";
  std::filesystem::create_directories(home);
  const char *oldHome = getenv("HOME");
  // Copied because setenv may invalidate the pointer getenv returned.
  std::string saved = oldHome ? oldHome : "";
  unsetenv("KOLVMAN_HOME");
  setenv("HOME", home.c_str(), 1);
  // Taken as a string before the environment changes back, so the checks below do not depend on
  // later calls.
  std::string got = KolvmanHome();
  if (oldHome) setenv("HOME", saved.c_str(), 1);
  setenv("KOLVMAN_HOME", root.c_str(), 1);
  EXPECT_EQ(got, home + "/.kolvman");
  EXPECT_TRUE(std::filesystem::is_directory(home + "/.kolvman"));
}

// The returned DOS names are in capitals whatever the folder is called on the host. Asking for the
// system directory also creates SYSTEM below the existing "windows".
TEST_F(DosPath, WindowsAndSystemDirectories) {
  std::filesystem::create_directories(
      driveC + "/windows");  // an existing folder in another case is used
  char buf[64];
  EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), 10u);
  EXPECT_STREQ(buf, "C:\\WINDOWS");
  EXPECT_EQ(GetSystemDirectory(buf, sizeof buf), 17u);
  EXPECT_STREQ(buf, "C:\\WINDOWS\\SYSTEM");
  EXPECT_TRUE(std::filesystem::is_directory(driveC + "/windows/SYSTEM"));
  EXPECT_FALSE(HostExists(driveC + "/WINDOWS"));
  // "C:\WINDOWS" has 10 characters and needs 11 bytes with its NUL, so 10 gives 0 and 11 succeeds.
  EXPECT_EQ(GetWindowsDirectory(buf, 10), 0u);
  EXPECT_EQ(GetSystemDirectory(buf, 17), 0u);
  EXPECT_EQ(GetWindowsDirectory(buf, 11), 10u);
  EXPECT_EQ(GetTempDrive('D'), 'C');
}

TEST_F(DosPath, MakeDirsCreatesMissingFoldersOnly) {
  std::filesystem::create_directories(driveC + "/tarnman");
  // The existing "tarnman" is reused in its own spelling, while the new folders take the spelling
  // of the call.
  EXPECT_EQ(DosMakeDirs("C:\\TARNMAN\\LOGS\\Old\\"), 1);
  EXPECT_TRUE(std::filesystem::is_directory(driveC + "/tarnman/LOGS/Old"));
  EXPECT_FALSE(HostExists(driveC + "/TARNMAN"));
  EXPECT_EQ(DosMakeDirs("C:\\TARNMAN\\LOGS"), 1);  // existing: still success
  WriteHost(driveC + "/afile", "x");
  // A file stands where a folder is needed, so nothing can be made below it.
  EXPECT_EQ(DosMakeDirs("C:\\AFILE\\SUB"), 0);
  EXPECT_EQ(DosMakeDirs("Q:\\X"), 0);
}

struct SplitCase {
  const char *path, *drive, *dir, *name, *ext;
};

// The extension starts at the last dot after the last separator, so the dot in "/a/b.c/d" belongs
// to the folder. The folder part keeps its closing separator. ".." has no extension, whereas
// ".profile" is all extension.
TEST(DosSplitPath, SplitsOnEitherSeparator) {
  const SplitCase cases[] = {
      {"C:\\TARNMAN\\WORK\\UNIT1.CFG", "C:", "\\TARNMAN\\WORK\\", "UNIT1",
       ".CFG"},
      {"c:/a/b.c/d", "c:", "/a/b.c/", "d", ""},
      {"a\\b/file.tar.gz", "", "a\\b/", "file.tar", ".gz"},
      {"C:NAME.EXT", "C:", "", "NAME", ".EXT"},
      {"C:\\DIR\\", "C:", "\\DIR\\", "", ""},
      {"..", "", "", "..", ""},
      {".profile", "", "", "", ".profile"},
      {"", "", "", "", ""},
  };
  for (const SplitCase &c : cases) {
    char drive[DOS_MAXDRIVE], dir[DOS_MAXDIR], name[DOS_MAXFILE],
        ext[DOS_MAXEXT];
    DosSplitPath(c.path, drive, dir, name, ext);
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
}

TEST(DosSplitPath, CutsLongPartsAndAcceptsNullOutputs) {
  std::string longName(400, 'N');
  // The parts have 302, 400 and 301 characters, more than their fields hold; each is cut to leave
  // room for the NUL.
  std::string path = "C:\\" + std::string(300, 'D') + "\\" + longName + "." +
                     std::string(300, 'E');
  char dir[DOS_MAXDIR], name[DOS_MAXFILE], ext[DOS_MAXEXT];
  DosSplitPath(path.c_str(), nullptr, dir, name, ext);
  EXPECT_EQ(strlen(dir), DOS_MAXDIR - 1u);
  EXPECT_EQ(strlen(name), DOS_MAXFILE - 1u);
  EXPECT_EQ(strlen(ext), DOS_MAXEXT - 1u);
  // A null path gives empty parts, and null outputs are skipped.
  DosSplitPath(nullptr, nullptr, nullptr, name, nullptr);
  EXPECT_STREQ(name, "");
}

}  // namespace
