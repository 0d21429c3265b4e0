/*
 * Robustness of the DOS text stream: files of random bytes with CR and LF
 * anywhere, read in text mode by fgets of many sizes, by fread and by getc,
 * must give exactly the reference translation (CR LF read as LF, any other
 * CR kept) without writing past the caller's buffer; text written in
 * random pieces must land on disk with each LF as CR LF and read back as
 * written.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "fuzzutil.h"
#include "win/dosfile.h"

namespace {

using fuzz::Guarded;

std::string ReadTranslation(const std::string &raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out += raw[i];
  }
  return out;
}

std::string WriteTranslation(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

/* Random bytes, mostly line marks at sizes that straddle the stream's
 * buffers. */
std::string RandomText(fuzz::Rng &r, bool nul) {
  static const char kBytes[] = {'a',  'b',  ' ',    '\r',  '\n',
                                '\r', '\n', '\x1A', '\xFF'};
  static const size_t kSizes[] = {0,    1,    2,    3,    511,  512,
                                  513,  1023, 1024, 1025, 4095, 4096,
                                  4097, 8191, 8192, 8193, 20000};
  size_t n = r.OneIn(3) ? r.Pick(kSizes) : r.Below(3000);
  std::string t(n, 'x');
  for (char &c : t) {
    c = r.OneIn(4) ? static_cast<char>(r.Below(256)) : r.Pick(kBytes);
    if (!nul && c == '\0') c = '0';
  }
  if (nul && n) t[r.Below(n)] = '\0';
  // runs of CR and of CR LF, the hardest places for the translation
  for (size_t k = r.Below(4); k-- && n;)
    t.replace(r.Below(n), 0,
              std::string(1 + r.Below(5), r.OneIn(2) ? '\r' : '\n'));
  return t;
}

class DosTextFuzz : public fuzz::FuzzTest {};

TEST_F(DosTextFuzz, FgetsReadsTheTranslation) {
  uint64_t seed = fuzz::Seed(0xD05F11E);
  fuzz::Rng r(seed);
  static const int kSizes[] = {2,   3,   4,   5,   8,   13,   64,  255,
                               256, 257, 511, 512, 513, 4096, 5000};
  for (int i = 0; i < fuzz::Rounds(300) && !HasFailure(); ++i) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " +
                 std::to_string(i));
    std::string raw = RandomText(r, false);
    WriteFile("drive_c/FUZZ.TXT", raw);
    FILE *f = DosOpen("C:\\FUZZ.TXT", r.OneIn(2) ? "r" : "rt");
    ASSERT_NE(f, nullptr);
    std::string got;
    int size = r.Pick(kSizes);
    bool vary = r.OneIn(3);
    for (;;) {
      if (vary) size = r.Pick(kSizes);
      Guarded<char> buf(static_cast<size_t>(size));
      if (!fgets(buf.get(), size, f)) break;
      size_t len = strnlen(buf.get(), static_cast<size_t>(size));
      ASSERT_LT(len, static_cast<size_t>(size)) << "fgets gave no terminator";
      ASSERT_TRUE(buf.GuardsIntact()) << "fgets size " << size;
      got.append(buf.get(), len);
      ASSERT_LE(got.size(), raw.size());
    }
    fclose(f);
    EXPECT_EQ(got, ReadTranslation(raw)) << "fgets size " << size;
  }
}

TEST_F(DosTextFuzz, FreadAndGetcReadTheTranslation) {
  uint64_t seed = fuzz::Seed(0xD05F12E);
  fuzz::Rng r(seed);
  for (int i = 0; i < fuzz::Rounds(300) && !HasFailure(); ++i) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " +
                 std::to_string(i));
    std::string raw = RandomText(r, true);
    WriteFile("drive_c/FUZZ.TXT", raw);
    FILE *f = DosOpen("C:\\FUZZ.TXT", "r");
    ASSERT_NE(f, nullptr);
    std::string got;
    for (bool more = true; more;) {
      if (r.OneIn(2)) {
        int c = getc(f);
        if (c == EOF) break;
        got += static_cast<char>(c);
        continue;
      }
      size_t want = 1 + r.Below(r.OneIn(4) ? 9000 : 10);
      Guarded<char> buf(want);
      size_t n = fread(buf.get(), 1, want, f);
      ASSERT_TRUE(buf.GuardsIntact());
      got.append(buf.get(), n);
      more = n == want;
    }
    fclose(f);
    EXPECT_EQ(got, ReadTranslation(raw));
  }
}

TEST_F(DosTextFuzz, WritesLandAsCrLfAndReadBack) {
  uint64_t seed = fuzz::Seed(0xD05F13E);
  fuzz::Rng r(seed);
  for (int i = 0; i < fuzz::Rounds(200) && !HasFailure(); ++i) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " +
                 std::to_string(i));
    std::string text = RandomText(r, true);
    FILE *f = DosOpen("C:\\OUT.TXT", "w");
    ASSERT_NE(f, nullptr);
    for (size_t at = 0; at < text.size();) {
      size_t n =
          std::min(text.size() - at, 1 + r.Below(r.OneIn(4) ? 9000 : 20));
      if (n == 1 && r.OneIn(2)) {
        ASSERT_NE(putc(text[at], f), EOF);
      } else {
        ASSERT_EQ(fwrite(text.data() + at, 1, n, f), n);
      }
      if (r.OneIn(16)) fflush(f);
      at += n;
    }
    ASSERT_EQ(fclose(f), 0);
    std::string disk = fuzz::ReadFile(home_ + "/drive_c/OUT.TXT");
    ASSERT_EQ(disk, WriteTranslation(text));

    f = DosOpen("C:\\OUT.TXT", "r");
    ASSERT_NE(f, nullptr);
    std::string back;
    char buf[777];
    for (size_t n; (n = fread(buf, 1, 1 + r.Below(sizeof buf), f)) > 0;)
      back.append(buf, n);
    fclose(f);
    EXPECT_EQ(back, text);
  }
}

}  // namespace
