/* Tests of DOS files: text-mode CR LF handling, modes, file calls, atomic files. */
#include "win/dosfile.h"

#include <errno.h>

#include <vector>

#include "testhome.h"

namespace {

// Writes known bytes into the temporary drive C: folder, reaches them by DOS names, and compares
// what each side sees. Read tests go from WriteHost through ReadText and Slurp, and write tests go
// from a DOS stream back through ReadHost, so the CR LF translation is checked in both directions.
// The atomic-file tests look at the host folder before and after a commit or an abort. Failure
// tests swap entries in the shared system-call table, which must be reset before the real calls
// are needed again.
class DosFile : public TempHome {
 protected:
  /* Reads the whole stream through stdio with the given buffer size (0: default). */
  static std::string Slurp(FILE *f, size_t bufSize = 0) {
    // setvbuf is only valid before the first read from the stream. A size of 1 selects unbuffered
    // reading, and 0 leaves the stream as DosOpen gave it.
    if (bufSize) setvbuf(f, nullptr, bufSize == 1 ? _IONBF : _IOFBF, bufSize);
    std::string out;
    // An int keeps the byte 0xFF distinct from EOF.
    int c;
    while ((c = fgetc(f)) != EOF) out += static_cast<char>(c);
    return out;
  }
  // The file is written as t.txt but opened as T.TXT, so each read also relies on the lookup that
  // ignores case. EXPECT_NE does not leave the function, so a failed open returns a marker that
  // matches no expected text.
  std::string ReadText(const std::string &raw, size_t bufSize = 0) {
    WriteHost(driveC + "/t.txt", raw);
    FILE *f = DosOpen("C:\\T.TXT", "r");
    EXPECT_NE(f, nullptr);
    if (!f) return "<open failed>";
    std::string s = Slurp(f, bufSize);
    fclose(f);
    return s;
  }
};

struct TextCase {
  std::string raw, text;
};

// Only a CR directly before an LF goes: in "\r\r\n" the first CR stays and the result is "\r\n".
TEST_F(DosFile, TextReadDropsCrBeforeLfOnly) {
  const TextCase cases[] = {
      {"a\r\nb\r\n", "a\nb\n"}, {"a\rb", "a\rb"}, {"a\r", "a\r"},
      {"\r\r\n", "\r\n"},       {"a\nb", "a\nb"}, {"\r\n\r\n", "\n\n"},
      {"\n\r", "\n\r"},         {"", ""},         {"\r\r\r", "\r\r\r"},
      {"x\r\r\ny", "x\r\ny"},
  };
  // The text must be the same for every buffer size, since a CR and its LF may arrive in different
  // reads.
  for (const TextCase &c : cases)
    for (size_t buf : {size_t(0), size_t(1), size_t(2), size_t(3)})
      EXPECT_EQ(ReadText(c.raw, buf), c.text)
          << "raw " << testing::PrintToString(c.raw) << " buf " << buf;
}

// The in-memory translation and the text stream must agree, so ReadText supplies the expected
// value here.
TEST_F(DosFile, WholeFileTranslationGivesWhatTheTextStreamGives) {
  const char *samples[] = {"a\r\nb\r\n", "a\rb", "a\r",    "\r\r\n",
                           "\n\r",       "",     "\r\r\r", "x\r\r\ny\r"};
  std::vector<std::string> raws(std::begin(samples), std::end(samples));
  // The 8003 raw bytes become 8001: one CR goes before the first LF, and just the last of the 3000
  // CRs goes before the second.
  raws.push_back(std::string(5000, 'a') + "\r\n" + std::string(3000, '\r') +
                 "\n");
  for (const std::string &raw : raws) {
    std::string bytes = raw;
    // The bytes are translated in place, and the returned length cuts off what is left over at the
    // end.
    bytes.resize(DosTextFromBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, ReadText(raw))
        << "raw " << testing::PrintToString(raw.substr(0, 40));
  }
  EXPECT_EQ(DosTextFromBytes(nullptr, 3), 0u);
}

// With the CR at offset 4095 it ends the first 4096 bytes and its LF begins the next block, so the
// decision to drop it has to wait for more data.
TEST_F(DosFile, CrAtTheReadBoundaryIsHandled) {
  // Put a CR on each side of the 4096-byte read-ahead boundary, with and without LF after it.
  for (size_t at = 4093; at <= 4098; ++at) {
    for (const char *after : {"\n", "x"}) {
      std::string raw(at, 'a'), text(at, 'a');
      // The tail shows that nothing after the boundary is lost, repeated or left untranslated.
      raw += std::string("\r") + after + "tail\r\n";
      text += (after[0] == '\n' ? std::string("\n") : std::string("\rx")) +
              "tail\n";
      for (size_t buf : {size_t(0), size_t(4096), size_t(4095), size_t(8192)})
        EXPECT_EQ(ReadText(raw, buf), text) << "CR at " << at << " buf " << buf;
    }
  }
}

TEST_F(DosFile, TextWriteGivesCrLfBinaryUnchanged) {
  FILE *f = DosOpen("C:\\OUT.TXT", "w");
  ASSERT_NE(f, nullptr);
  fprintf(f, "line 1\nline 2\r\n%s\n", std::string(5000, 'z').c_str());
  // Buffered text may reach the file only in fclose, so its result is part of the check.
  ASSERT_EQ(fclose(f), 0);
  EXPECT_EQ(ReadHost(driveC + "/OUT.TXT"),
            "line 1\r\nline 2\r\r\n" + std::string(5000, 'z') + "\r\n");

  f = DosOpen("C:\\OUT.BIN", "wb");
  ASSERT_NE(f, nullptr);
  fputs("a\nb\r\n", f);
  ASSERT_EQ(fclose(f), 0);
  EXPECT_EQ(ReadHost(driveC + "/OUT.BIN"), "a\nb\r\n");

  f = DosOpen("c:\\out.bin", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Slurp(f), "a\nb\r\n");
  fclose(f);
}

TEST_F(DosFile, ModesAsFopen) {
  WriteHost(driveC + "/Log.Txt", "one\r\n");
  // The append must find Log.Txt in its own spelling; a second file LOG.TXT would leave the old
  // one unchanged.
  FILE *f = DosOpen("C:\\LOG.TXT", "a");
  ASSERT_NE(f, nullptr);
  fputs("two\n", f);
  fclose(f);
  EXPECT_EQ(ReadHost(driveC + "/Log.Txt"), "one\r\ntwo\r\n");

  f = DosOpen("C:\\NEW.TXT", "w+t");
  ASSERT_NE(f, nullptr);
  fputs("x\ny\n", f);
  // C requires a positioning call between writing and reading on an update stream.
  rewind(f);
  EXPECT_EQ(Slurp(f), "x\ny\n");
  fclose(f);

  f = DosOpen("C:\\NEW.TXT", "r+");
  ASSERT_NE(f, nullptr);
  char line[16];
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "x\n");
  fclose(f);

  EXPECT_EQ(DosOpen("C:\\NEW.TXT", "wx"),
            nullptr);  // exclusive: exists already
  EXPECT_EQ(DosOpen("C:\\MISSING.TXT", "r"), nullptr);
  // Unknown and empty modes are refused, and so is a drive without a mapping.
  EXPECT_EQ(DosOpen("C:\\NEW.TXT", "q"), nullptr);
  EXPECT_EQ(DosOpen("C:\\NEW.TXT", ""), nullptr);
  EXPECT_EQ(DosOpen("Q:\\NEW.TXT", "w"), nullptr);
}

// Offsets count bytes on disk: the file has 8, though a text reader gets only 6 characters.
TEST_F(DosFile, SeekAndTellOnFileOffsets) {
  WriteHost(driveC + "/s.txt", "ab\r\ncd\r\n");
  for (const char *mode : {"r", "rb", "a"}) {
    FILE *f = DosOpen("C:\\S.TXT", mode);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fseek(f, 0, SEEK_END), 0);
    EXPECT_EQ(ftell(f), 8) << mode;  // the size on disk, as DOS gives it
    fclose(f);
  }
  FILE *f = DosOpen("C:\\S.TXT", "r");
  ASSERT_NE(f, nullptr);
  char line[8];
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  // The rewind must also drop data read ahead, or the next fgets would give "cd\n".
  rewind(f);
  EXPECT_EQ(ftell(f), 0);
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "ab\n");
  fclose(f);
  f = DosOpen("C:\\S.TXT", "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(fseek(f, 4, SEEK_SET), 0);
  EXPECT_EQ(fgetc(f), 'c');
  EXPECT_EQ(ftell(f), 5);
  fclose(f);
}

TEST_F(DosFile, RemoveRenameExistsCopy) {
  // The 0x1A byte at the end shows that the copy is byte for byte and does not stop there.
  WriteHost(driveC + "/Dir/A.txt", "alpha\r\n\x1a");
  EXPECT_EQ(DosFileExists("C:\\DIR\\A.TXT"), 1);
  EXPECT_EQ(DosFileExists("C:\\DIR"), 0);  // a folder is no file
  EXPECT_EQ(DosFileExists("C:\\DIR\\B.TXT"), 0);

  EXPECT_EQ(DosCopyFile("C:\\DIR\\A.TXT", "C:\\DIR\\B.TXT"), 1);
  EXPECT_EQ(ReadHost(driveC + "/Dir/B.TXT"), "alpha\r\n\x1a");
  EXPECT_EQ(DosCopyFile("C:\\DIR\\NONE.TXT", "C:\\DIR\\C.TXT"), 0);
  // A failed copy must not leave an empty target behind.
  EXPECT_FALSE(HostExists(driveC + "/Dir/C.TXT"));

  EXPECT_EQ(DosRename("C:\\DIR\\B.TXT", "C:\\DIR\\A.TXT"),
            0);  // never replaces a file
  EXPECT_EQ(ReadHost(driveC + "/Dir/A.txt"), "alpha\r\n\x1a");
  EXPECT_EQ(DosRename("C:\\DIR\\B.TXT", "C:\\DIR\\b.txt"), 1);  // same file
  EXPECT_EQ(DosRename("C:\\DIR\\B.TXT", "C:\\DIR\\C.TXT"), 1);
  EXPECT_FALSE(HostExists(driveC + "/Dir/B.TXT"));
  EXPECT_TRUE(HostExists(driveC + "/Dir/C.TXT"));
  EXPECT_EQ(DosRename("C:\\DIR\\NONE.TXT", "C:\\DIR\\D.TXT"), 0);

  EXPECT_EQ(DosRemove("C:\\dir\\c.txt"), 1);
  EXPECT_FALSE(HostExists(driveC + "/Dir/C.TXT"));
  EXPECT_EQ(DosRemove("C:\\DIR\\C.TXT"), 1);  // already missing
  EXPECT_EQ(DosRemove(""), 0);
}

TEST_F(DosFile, AtomicCommitReplacesAbortKeeps) {
  WriteHost(driveC + "/Keep.Cfg", "old\r\n");
  DosAtomicFile *a = DosOpenAtomic("C:\\KEEP.CFG", "w");
  ASSERT_NE(a, nullptr);
  fputs("new\n", DosAtomicStream(a));
  EXPECT_EQ(ReadHost(driveC + "/Keep.Cfg"),
            "old\r\n");  // nothing visible before the commit
  EXPECT_EQ(DosCommitAtomic(a), 1);
  EXPECT_EQ(ReadHost(driveC + "/Keep.Cfg"), "new\r\n");

  // Append mode has to carry the old contents into the committed file, not just the new line.
  a = DosOpenAtomic("C:\\KEEP.CFG", "a");
  ASSERT_NE(a, nullptr);
  fputs("more\n", DosAtomicStream(a));
  EXPECT_EQ(DosCommitAtomic(a), 1);
  EXPECT_EQ(ReadHost(driveC + "/Keep.Cfg"), "new\r\nmore\r\n");

  a = DosOpenAtomic("C:\\KEEP.CFG", "wb");
  ASSERT_NE(a, nullptr);
  fputs("lost", DosAtomicStream(a));
  DosAbortAtomic(a);
  EXPECT_EQ(ReadHost(driveC + "/Keep.Cfg"), "new\r\nmore\r\n");
  EXPECT_EQ(CountEntries(driveC), 1);  // no temporary file left

  EXPECT_EQ(DosOpenAtomic("C:\\NODIR\\X.CFG", "w"), nullptr);
  EXPECT_EQ(DosOpenAtomic("C:\\KEEP.CFG", "r"), nullptr);
  EXPECT_EQ(DosCommitAtomic(nullptr), 0);
  DosAbortAtomic(nullptr);
}

ssize_t FailWrite(int, const void *, size_t) {
  errno = ENOSPC;
  return -1;
}
int FailFsync(int) {
  errno = EIO;
  return -1;
}
int FailRename(const char *, const char *) {
  errno = EIO;
  return -1;
}

struct FailCase {
  const char *what;
  void (*inject)(KolvSyscalls &);
};

// Each step of the commit fails in turn, and each time the old contents must survive with no
// temporary file beside them.
TEST_F(DosFile, AtomicFailureLeavesTheOldFile) {
  const FailCase cases[] = {
      {"write", [](KolvSyscalls &s) { s.write = FailWrite; }},
      {"fsync", [](KolvSyscalls &s) { s.fsync = FailFsync; }},
      {"rename", [](KolvSyscalls &s) { s.rename = FailRename; }},
  };
  for (const FailCase &c : cases) {
    WriteHost(driveC + "/Keep.Cfg", "old\r\n");
    DosAtomicFile *a = DosOpenAtomic("C:\\KEEP.CFG", "w");
    ASSERT_NE(a, nullptr);
    fputs("new contents\n", DosAtomicStream(a));
    // Injected after the open, so that only later steps meet the failing call.
    c.inject(*KolvSyscallTable());
    EXPECT_EQ(DosCommitAtomic(a), 0) << c.what;
    // The next round opens the file again and needs the real calls.
    KolvSyscallsReset();
    EXPECT_EQ(ReadHost(driveC + "/Keep.Cfg"), "old\r\n") << c.what;
    EXPECT_EQ(CountEntries(driveC), 1) << c.what;
  }
}

}  // namespace
