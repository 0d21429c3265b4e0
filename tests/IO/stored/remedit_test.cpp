/*
 * Tests of the remark editor: the configuration id of "CFG PID" lines,
 * SETVERSION and SETPATCHID on units our writer saved (remark, new id,
 * checksum, scratch copy, notice, database id), the prefix rule of the
 * remark key, the refusals that leave the stored file whole, and files
 * without a CID pair.
 */
#include "stored/remedit.h"

#include <ctype.h>
#include <errno.h>
#include <string.h>

#include "IO/stored/storedtest.h"
#include "NOSTRAL.h"
#include "text/checksum.h"
#include "unix/syscalls.h"

namespace {

using namespace storedtest;

// Checks the remark editor at two levels: the pure line helpers through tables, and the editing
// calls on a unit file on disk. Most of the disk tests save UNIT1, run one edit, then compare the
// stored file with the bytes kept in stored_ and look at the scratch copy, the notices and the
// database id. Tests that need odd content store hand-made lines with a valid checksum instead, so
// that a refusal cannot be blamed on the sum.
char kUnit[] = "UNIT1";
char kScratch[] = "C:\\TARNMAN\\WORK\\UNIT1.chk";

// The renewed line ends in a blank when the new id is the last thing on it, and has no extra blank
// when another pair follows.
struct CidCase {
  const char *line;
  const char *oldId;   /* OldConfigId */
  const char *renewed; /* WithConfigId(line, "NEW12345") */
};

// With two CID pairs the last one gives the old id, and the renewed line holds a single pair: "CID
// 11 CID 22" reads as 22 and becomes "CID NEW12345 ". Lower-case keywords are recognised and come
// out in upper case. A line without a CID pair comes back unchanged, with no blank added.
const CidCase kCidCases[] = {
    {"CFG PID UNIT1 CID 1A2B3C4D", "1A2B3C4D", "CFG PID UNIT1 CID NEW12345 "},
    {"cfg pid UNIT1 cid 1A2B3C4D", "1A2B3C4D", "CFG PID UNIT1 CID NEW12345 "},
    {"CFG PID UNIT1 CID 11 CID 22", "22", "CFG PID UNIT1 CID NEW12345 "},
    // Other pairs stay, with their spacing; only the id is replaced.
    {"CFG PID UNIT1 SPL 15  CID 1A2B3C4D CRT 400", "1A2B3C4D",
     "CFG PID UNIT1 SPL 15  CID NEW12345 CRT 400"},
    // Only keyword positions count: the unit id, values and a keyword
    // without a value are no CID pair.
    {"CFG PID CIDER SPL 15", "", "CFG PID CIDER SPL 15"},
    {"CFG PID UNIT1 SNA CIDX SPL 15", "", "CFG PID UNIT1 SNA CIDX SPL 15"},
    {"CFG PID UNIT1 SPL 15 CID", "", "CFG PID UNIT1 SPL 15 CID"},
    {"CFG PID UNIT1", "", "CFG PID UNIT1"},
    {"CFG PID", "", "CFG PID"},
};

TEST(ConfigIdLine, OldIdAndRenewedLine) {
  for (const CidCase &c : kCidCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(OldConfigId(c.line), c.oldId);
    EXPECT_EQ(WithConfigId(c.line, "NEW12345"), c.renewed);
  }
}

TEST(RemarkParameters, KeysAndValuesThatCanStandInOneLine) {
  EXPECT_TRUE(RemarkKeyUsable("CodeVersion"));
  EXPECT_TRUE(RemarkKeyUsable("NVMAP"));
  // A blank or a colon would end the key early when the remark is read back, and a CR or LF would
  // break the remark into two lines.
  for (const char *key : {"", "Code Version", "Code:", "A\rB", "A\nB"})
    EXPECT_FALSE(RemarkKeyUsable(key)) << key;
  EXPECT_FALSE(RemarkKeyUsable(nullptr));
  EXPECT_TRUE(RemarkValueUsable(""));
  // Blanks and colons are allowed in a value, unlike in a key; just a line break is refused,
  // because the text after it would become a line of its own, here "CFG X".
  EXPECT_TRUE(RemarkValueUsable("5.1.00 beta: x"));
  EXPECT_FALSE(RemarkValueUsable("5.1\r\nCFG X"));
  EXPECT_FALSE(RemarkValueUsable("5.1\n"));
  EXPECT_FALSE(RemarkValueUsable(nullptr));
}

// A new id has exactly eight hexadecimal digits, letters in upper case, and differs from the old
// one even when case is ignored. islower needs no cast, since it is reached only for characters
// that isxdigit has accepted.
bool IsNewId(const std::string &id, const char *old) {
  if (id.size() != 8 || strcasecmp(id.c_str(), old) == 0) return false;
  for (char c : id)
    if (!isxdigit(static_cast<unsigned char>(c)) || islower(c)) return false;
  return true;
}

class RemEditTest : public StoredTest {
 protected:
  /* Saves UNIT1 with our writer and gives its node a ConfigId. */
  void SaveUnit(int16_t producttype = 74) {
    // Leaves three things in step: the unit file, the entry in the database with the same id
    // 1A2B3C4D, and stored_ as the bytes to compare with later. ExpectUntouched depends on all
    // three, so it is of use only after this call.
    tunit u = SampleUnit(producttype, "4.1.00");
    ASSERT_EQ(StageAndSave(u), 1);
    TNostraKey key;
    memset(&key, 0, sizeof key);
    Set(key.u.Name, "UNIT1");
    TCfgEntry entry;
    memset(&entry, 0, sizeof entry);
    entry.ProductType = producttype;
    Set(entry.Name, "UNIT1");
    Set(entry.ConfigId, "1A2B3C4D");
    ASSERT_NE(MODIFYENTRY(&key, &entry), 0);
    stored_ = Bytes(kPath);
  }
  // Gives "" when there is no entry for UNIT1, so a missing row shows up as a wrong id.
  static std::string DbConfigId() {
    return StoreText("SELECT ConfigId FROM ConfigEntries WHERE Name = 'UNIT1'");
  }
  /* The stored file's lines with the CID line and the checksum line
   * taken out; the CID line's id into *id. */
  static std::vector<std::string> LinesBesideId(const std::string &bytes,
                                                std::string *id) {
    // Both lines are taken out because an edit changes them whatever else it does; what remains
    // can be compared line by line. The prefix "CFG PID UNIT1 CID " is 18 characters long, so the
    // id is all that follows it, including a trailing blank. *id keeps its value when no such line
    // is found.
    std::vector<std::string> out;
    for (const std::string &l : CrLfLines(bytes)) {
      if (l.rfind("CFG PID UNIT1 CID ", 0) == 0) {
        *id = l.substr(18);
        continue;
      }
      if (l.rfind("REM CheckSum: ", 0) == 0) continue;
      out.push_back(l);
    }
    return out;
  }
  // A refused edit must show in none of the three places: file bytes, notices and database id. The
  // empty notice list also relies on SaveUnit sending no notice itself.
  void ExpectUntouched() {
    EXPECT_EQ(Bytes(kPath), stored_);
    EXPECT_EQ(Notices(), "");
    EXPECT_EQ(DbConfigId(), "1A2B3C4D");
  }

  std::string stored_;
};

TEST_F(RemEditTest, SetVersionRewritesTheRemarkTheIdAndTheChecksum) {
  SaveUnit();
  char code[] = "5.1.00";
  ASSERT_EQ(SETVERSION(kUnit, code), 1);
  std::string bytes = Bytes(kPath);
  std::vector<std::string> lines = CrLfLines(bytes);
  ASSERT_GE(lines.size(), 2u);
  // Each line as before, but the code version and the id; the checksum
  // line last, as the reader checks it.
  std::string oldId, newId;
  std::vector<std::string> before = LinesBesideId(stored_, &oldId);
  std::vector<std::string> after = LinesBesideId(bytes, &newId);
  EXPECT_EQ(oldId, "1A2B3C4D");
  // The editor leaves a blank after an id that ends the line, while the id from our writer has
  // none. It is taken off here because IsNewId accepts exactly eight characters.
  EXPECT_EQ(newId.back(), ' ');
  newId.pop_back();
  EXPECT_TRUE(IsNewId(newId, "1A2B3C4D")) << newId;
  // Stops the test on a different line count, since the loop below indexes both lists with the
  // same i.
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == "REM CodeVersion: 4.1.00")
      EXPECT_EQ(after[i], "REM CodeVersion: 5.1.00");
    else
      EXPECT_EQ(after[i], before[i]);
  }
  // The sum covers every line but the last, which is the checksum line itself.
  std::vector<std::string> summed(lines.begin(), lines.end() - 1);
  EXPECT_EQ(lines.back(), ChecksumLine(summed));
  EXPECT_EQ(GetChkSum(kPath), 1);

  tunit read;
  memset(&read, 0, sizeof read);
  ASSERT_EQ(GETUNIT(kPath, &read), 1);
  // Reading the unit back proves that the remark was found and changed, which the loop above would
  // not notice if it were absent. The reader also drops the blank after the id.
  EXPECT_STREQ(read.codeversion, "5.1.00");
  EXPECT_EQ(std::string(read.cid), newId);
  // The scratch copy stays; the notice and the database carry the id.
  EXPECT_EQ(Bytes(kScratch), bytes);
  // Exactly one notice is expected, with the same id as the file and the database.
  EXPECT_EQ(Notices(), "UNIT1/" + newId);
  EXPECT_EQ(DbConfigId(), newId);
}

TEST_F(RemEditTest, SetPatchIdWritesItsRemarkWithAColon) {
  SaveUnit();
  char code[] = "P777";
  ASSERT_EQ(SETPATCHID(kUnit, code), 1);
  std::string oldId, newId;
  std::vector<std::string> was = LinesBesideId(stored_, &oldId);
  std::vector<std::string> now = LinesBesideId(Bytes(kPath), &newId);
  ASSERT_EQ(was.size(), now.size());
  // The count is needed because the loop also passes when no line differs. The saved remark has no
  // colon after PATCHID, so the key must match with a blank after it too.
  size_t changed = 0;
  for (size_t i = 0; i < was.size(); ++i) {
    if (was[i] == now[i]) continue;
    ++changed;
    EXPECT_EQ(was[i], "REM PATCHID P001");
    EXPECT_EQ(now[i], "REM PATCHID: P777");
  }
  EXPECT_EQ(changed, 1u);
  EXPECT_NE(newId, oldId);
  EXPECT_EQ(GetChkSum(kPath), 1);
}

TEST_F(RemEditTest, SetPatchIdWithoutItsRemarkChangesOnlyTheIdAndChecksum) {
  std::vector<std::string> lines = {"REM ConfigVer: 1.002",
                                    "REM CodeVersion: 4.1.00", "cfg ent clr",
                                    "CFG PID UNIT1 CID 1A2B3C4D", "cfg end"};
  // UnitBytes adds the checksum line, so these five lines make a file of six.
  Store(kPath, UnitBytes(lines));
  char code[] = "P777";
  ASSERT_EQ(SETPATCHID(kUnit, code), 1);
  std::vector<std::string> now = CrLfLines(Bytes(kPath));
  ASSERT_EQ(now.size(), 6u);
  for (size_t i : {0u, 1u, 2u, 4u}) EXPECT_EQ(now[i], lines[i]);
  // 18 characters of prefix, 8 of id and the trailing blank make 27.
  ASSERT_EQ(now[3].size(), 27u);
  EXPECT_EQ(now[3].substr(0, 18), "CFG PID UNIT1 CID ");
  EXPECT_TRUE(IsNewId(now[3].substr(18, 8), "1A2B3C4D")) << now[3];
  EXPECT_EQ(now[3].back(), ' ');
  std::vector<std::string> summed(now.begin(), now.end() - 1);
  EXPECT_EQ(now.back(), ChecksumLine(summed));
}

TEST_F(RemEditTest, KeyMatchesEveryRemarkItBegins) {
  SaveUnit();
  char key[] = "NVMAP", value[] = "7";
  ASSERT_EQ(SETREM(kUnit, key, value), 1);
  std::string bytes = Bytes(kPath);
  // NVMAP also begins NVMAP1, so two neighbouring remarks are both rewritten under the given key
  // and lose their own names. The leading CR LF in the search ties the match to the start of a
  // line.
  EXPECT_NE(bytes.find("\r\nREM NVMAP: 7\r\nREM NVMAP: 7\r\n"),
            std::string::npos);
  EXPECT_EQ(bytes.find("REM NVMAP1"), std::string::npos);
  // A remark not in the file is not added.
  char missing[] = "NOSUCHKEY";
  std::string now = Bytes(kPath);
  // The result is 1 although no remark matched, so it does not tell whether a value was changed.
  ASSERT_EQ(SETREM(kUnit, missing, value), 1);
  EXPECT_EQ(Bytes(kPath).find("NOSUCHKEY"), std::string::npos);
}

TEST_F(RemEditTest, RefusalsLeaveTheStoredFileWhole) {
  SaveUnit();
  std::string longValue(600, 'x');
  struct Case {
    const char *unit, *key, *value;
  };
  // Each row spoils one argument and keeps the other two good, so a 0 can only come from that
  // argument. TOOLONGNM has nine characters, one more than a unit name may have. The value with
  // "REM CheckSum: 0" would otherwise plant a second checksum line.
  const Case cases[] = {
      {"", "CodeVersion", "5"},
      {"TOOLONGNM", "CodeVersion", "5"},
      {"..\\UNIT1", "CodeVersion", "5"},
      {"A/B", "CodeVersion", "5"},
      {"C:UNIT1", "CodeVersion", "5"},
      {"UNIT 1", "CodeVersion", "5"},
      {"UNIT\t1", "CodeVersion", "5"},
      {nullptr, "CodeVersion", "5"},
      {"UNIT1", "", "5"},
      {"UNIT1", "Code Version", "5"},
      {"UNIT1", "CodeVersion:", "5"},
      {"UNIT1", "Code\rVersion", "5"},
      {"UNIT1", "Code\nVersion", "5"},
      {"UNIT1", nullptr, "5"},
      {"UNIT1", "CodeVersion", "5\r\nCFG X"},
      {"UNIT1", "CodeVersion", "5\nREM CheckSum: 0"},
      {"UNIT1", "CodeVersion", nullptr},
      {"UNIT1", "CodeVersion", longValue.c_str()},
      {"UNIT2", "CodeVersion", "5"}, /* no stored file */
  };
  // The rows share one saved unit; each refusal must leave it whole, or the rows after it would
  // fail as well.
  for (const Case &c : cases) {
    // Null pointers are replaced by text because building a std::string from one is undefined.
    SCOPED_TRACE(std::string(c.unit ? c.unit : "(null)") + " " +
                 (c.key ? c.key : "(null)"));
    EXPECT_EQ(SetRemark(c.unit, c.key, c.value), 0);
    ExpectUntouched();
  }
  char unit[] = "UNIT1", code[] = "5.1.00\r\nCFG ENT CLR";
  EXPECT_EQ(SETVERSION(unit, code), 0);
  ExpectUntouched();
}

TEST_F(RemEditTest, StoredLineLongerThanTheLineBufferIsRefused) {
  // The long line has 528 characters and stands after the lines an edit would change, so the limit
  // must hold for lines that are merely copied.
  std::vector<std::string> lines = {
      "REM ConfigVer: 1.002", "REM CodeVersion: 4.1.00",
      "CFG PID UNIT1 CID 1A2B3C4D", "CFG SDC " + std::string(520, 'd')};
  Store(kPath, UnitBytes(lines));
  std::string before = Bytes(kPath);
  char code[] = "5.1.00";
  EXPECT_EQ(SETVERSION(kUnit, code), 0);
  EXPECT_EQ(Bytes(kPath), before);
}

TEST_F(RemEditTest, OlderKindAndOtherFilesAreRefused) {
  // The first text marks the older kind and the second neither kind, as the first line decides. No
  // scratch file may appear, so the kind has to be tested before anything is written.
  for (const char *first : {"ProductType 74", "CFG PID UNIT1 CID 1A2B3C4D"}) {
    SCOPED_TRACE(first);
    std::string bytes = std::string(first) + "\r\nREM CodeVersion: 4\r\n";
    Store(kPath, bytes);
    char code[] = "5.1.00";
    EXPECT_EQ(SETVERSION(kUnit, code), 0);
    EXPECT_EQ(Bytes(kPath), bytes);
    EXPECT_FALSE(Exists(kScratch));
  }
}

TEST_F(RemEditTest, OtherPairsOfTheIdLineStayAndNoCidIsNoDatabaseId) {
  // Needed for the database entry, which storing a file by hand does not create.
  SaveUnit();
  // Hand-written: the id among other pairs; a unit named like a keyword.
  std::vector<std::string> lines = {
      "REM ConfigVer: 1.002", "REM CodeVersion: 4.1.00", "",
      "CFG PID UNIT1 SPL 15 CID 1A2B3C4D CRT 40000", "cfg end"};
  Store(kPath, UnitBytes(lines));
  char code[] = "5.1.00";
  ASSERT_EQ(SETVERSION(kUnit, code), 1);
  std::vector<std::string> now = CrLfLines(Bytes(kPath));
  // Four lines and the checksum: the empty line is dropped by the edit, so the id line moves from
  // index 3 to index 2.
  ASSERT_EQ(now.size(), 5u);
  EXPECT_EQ(now[1], "REM CodeVersion: 5.1.00");
  // 25 characters up to the id, 8 of id and 10 of " CRT 40000" make 43. No blank is added, since
  // another pair follows.
  ASSERT_EQ(now[2].size(), 43u);
  EXPECT_EQ(now[2].substr(0, 25), "CFG PID UNIT1 SPL 15 CID ");
  EXPECT_EQ(now[2].substr(33), " CRT 40000");
  std::string id = now[2].substr(25, 8);
  EXPECT_TRUE(IsNewId(id, "1A2B3C4D")) << id;
  EXPECT_EQ(now[3], "cfg end");
  EXPECT_EQ(DbConfigId(), id);

  // Without a CID pair: the notice goes out with no id, and the database
  // keeps the id it had.
  lines = {"REM ConfigVer: 1.002", "REM CodeVersion: 4.1.00",
           "CFG PID UNIT1 SPL 15 SNA CIDX", "cfg end"};
  Store(kPath, UnitBytes(lines));
  ASSERT_EQ(SETVERSION(kUnit, code), 1);
  now = CrLfLines(Bytes(kPath));
  ASSERT_EQ(now.size(), 5u);
  EXPECT_EQ(now[2], "CFG PID UNIT1 SPL 15 SNA CIDX");
  // The notices add up over both edits: the first carries the new id, the second an empty one.
  EXPECT_EQ(Notices(), "UNIT1/" + id + ",UNIT1/");
  EXPECT_EQ(DbConfigId(), id);
}

TEST_F(RemEditTest, UnitNamedLikeTheKeywordKeepsItsOtherLines) {
  char cider[] = "C:\\TARNMAN\\WORK\\CIDER.CFG";
  tunit u = SampleUnit(74, "4.1.00");
  ASSERT_EQ(PUTUNIT(cider, &u), 1);
  ASSERT_EQ(SAVEUNIT(cider), 1);
  std::string before = Bytes(cider);
  char unit[] = "CIDER", code[] = "5.1.00";
  ASSERT_EQ(SETVERSION(unit, code), 1);
  std::vector<std::string> was = CrLfLines(before),
                           now = CrLfLines(Bytes(cider));
  ASSERT_EQ(was.size(), now.size());
  size_t changed = 0;
  // Leaves out the last line, the checksum, which differs after any edit of this kind.
  for (size_t i = 0; i + 1 < was.size(); ++i) {
    if (was[i] == now[i]) continue;
    ++changed;
    // CIDER begins with the keyword CID, so a plain text search for it would hit the unit name.
    // Just the code version and the id may differ.
    EXPECT_TRUE(was[i] == "REM CodeVersion: 4.1.00" ||
                was[i] == "CFG PID CIDER CID 1A2B3C4D")
        << was[i];
  }
  EXPECT_EQ(changed, 2u);
  EXPECT_EQ(GetChkSum(cider), 1);
}

// Stands in for rename and fails with EIO for a target ending in .cfg in any case; other targets
// reach the real call. The scratch file can thus be completed while replacing the stored file
// fails. The length test keeps to + n - 4 inside the string.
int FailRenameToCfg(const char *from, const char *to) {
  size_t n = strlen(to);
  if (n > 4 && strcasecmp(to + n - 4, ".cfg") == 0) {
    errno = EIO;
    return -1;
  }
  return rename(from, to);
}

TEST_F(RemEditTest, FailedCopyBackLeavesTheStoredFileWhole) {
  SaveUnit();
  KolvSyscallTable()->rename = FailRenameToCfg;
  char code[] = "5.1.00";
  EXPECT_EQ(SETVERSION(kUnit, code), 0);
  // The real rename is put back before the checks; TearDown would do it too, but only after them.
  KolvSyscallsReset();
  // Since neither a notice nor a new database id may exist here, both have to wait until the
  // stored file has been replaced.
  ExpectUntouched();
  // The scratch copy was written before the copy back failed.
  EXPECT_NE(Bytes(kScratch).find("REM CodeVersion: 5.1.00"), std::string::npos);
}

}  // namespace
