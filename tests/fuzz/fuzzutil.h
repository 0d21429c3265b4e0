/*
 * This header defines what the robustness tests share: a seeded generator
 * whose sequence is the same on every build, the mutations that damage a
 * text file the way disks, editors and transfers do, records placed between
 * guard bytes (guarded.h), a fresh product root per test, and a message box
 * answered at once.
 *
 * FUZZ_SEED and FUZZ_ROUNDS in the environment change the seed and scale
 * the number of rounds (a factor, default 1) for a longer run by hand;
 * FUZZ_KEEP keeps each test's product root. A
 * failure message names the seed and round, which together reproduce it.
 */
#ifndef TESTS_FUZZ_FUZZUTIL_H
#define TESTS_FUZZ_FUZZUTIL_H

#include <gtest/gtest.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "guarded.h"
#include "win/msgbox.h"

namespace fuzz {

/* splitmix64: small, and the same sequence everywhere (unlike the
 * standard distributions). */
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /* 0 .. n-1; 0 when n is 0. */
  size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
  bool OneIn(size_t n) { return Below(n) == 0; }
  template <typename T, size_t N>
  const T &Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  uint64_t s_;
};

inline uint64_t Seed(uint64_t fallback) {
  const char *s = getenv("FUZZ_SEED");
  return s && *s ? strtoull(s, nullptr, 0) : fallback;
}

/* The number of rounds: normal, half of it under the sanitizers (several
 * times slower), times FUZZ_ROUNDS. */
inline int Rounds(int normal) {
#if defined(__SANITIZE_ADDRESS__)
  normal = (normal + 1) / 2;
#endif
  const char *s = getenv("FUZZ_ROUNDS");
  int f = s && *s ? atoi(s) : 1;
  return normal * (f > 0 ? f : 1);
}

/* ---- Damage ----------------------------------------------------------- */

/* Line spans of a text (each with its LF when it has one). */
inline std::vector<std::pair<size_t, size_t>> Lines(const std::string &t) {
  std::vector<std::pair<size_t, size_t>> out;
  size_t b = 0;
  while (b < t.size()) {
    size_t e = t.find('\n', b);
    e = e == std::string::npos ? t.size() : e + 1;
    out.emplace_back(b, e - b);
    b = e;
  }
  return out;
}

/* Token spans (runs of non-blanks) of one line, without its line end. */
inline std::vector<std::pair<size_t, size_t>> Tokens(const std::string &t,
                                                     size_t b, size_t n) {
  std::vector<std::pair<size_t, size_t>> out;
  size_t e = b + n;
  while (e > b && (t[e - 1] == '\n' || t[e - 1] == '\r')) --e;
  size_t i = b;
  while (i < e) {
    while (i < e && (t[i] == ' ' || t[i] == '\t')) ++i;
    size_t s = i;
    while (i < e && t[i] != ' ' && t[i] != '\t') ++i;
    if (i > s) out.emplace_back(s, i - s);
  }
  return out;
}

inline std::string Run(Rng &r, size_t n) {
  static const char kFill[] = {'9', 'F', 'x',    '0',    ' ', '-',
                               ',', ':', '\x02', '\xFF', '='};
  if (r.OneIn(3)) {
    std::string s(n, ' ');
    for (char &c : s) c = static_cast<char>(r.Below(256));
    return s;
  }
  return std::string(n, r.Pick(kFill));
}

inline size_t LongLength(Rng &r) {
  static const size_t kLengths[] = {
      13,  14,  16,  17,  41,   255,  256,  257,  300,  308,  309,
      310, 511, 512, 513, 1023, 1024, 1025, 4095, 4096, 4097, 9000};
  return r.Pick(kLengths);
}

/* A text a reader may take as a number, most of them out of any range. */
inline const char *OddNumber(Rng &r) {
  static const char *const kNumbers[] = {"-1",
                                         "0",
                                         "00",
                                         "255",
                                         "256",
                                         "-128",
                                         "65535",
                                         "65536",
                                         "2147483647",
                                         "2147483648",
                                         "-2147483649",
                                         "4294967296",
                                         "99999999999999999999999",
                                         "0x7F",
                                         "1e9",
                                         "FFFFFFFFFFFFFFFF",
                                         "12",
                                         "13",
                                         "9",
                                         "10",
                                         "11",
                                         "122",
                                         "123",
                                         "242",
                                         "243",
                                         "-",
                                         "+",
                                         ".",
                                         "...",
                                         "1.2.3.4.5",
                                         "999.999.999.999",
                                         "::"};
  return r.Pick(kNumbers);
}

/* One mutation of t, picked by r. */
inline void MutateOnce(Rng &r, std::string &t) {
  auto lines = Lines(t);
  auto pickLine = [&](size_t &b, size_t &n) {
    if (lines.empty()) {
      b = n = 0;
      return false;
    }
    auto l = lines[r.Below(lines.size())];
    b = l.first;
    n = l.second;
    return true;
  };
  size_t b = 0, n = 0;
  switch (r.Below(16)) {
    case 0:  // flip bits
      for (size_t k = 1 + r.Below(4); k-- && !t.empty();)
        t[r.Below(t.size())] ^= static_cast<char>(1u << r.Below(8));
      break;
    case 1: {  // insert bytes, line marks and NUL among them
      static const char kBytes[] = {'\r',   '\n',   '\0',   ' ', '\t',
                                    '\x1A', '\x80', '\xFF', ':', '=',
                                    '[',    ']',    ';'};
      size_t at = r.Below(t.size() + 1);
      std::string ins;
      for (size_t k = 1 + r.Below(6); k--;)
        ins += r.OneIn(2) ? r.Pick(kBytes) : static_cast<char>(r.Below(256));
      t.insert(at, ins);
      break;
    }
    case 2:  // delete bytes
      if (!t.empty()) {
        size_t at = r.Below(t.size());
        t.erase(at, 1 + r.Below(r.OneIn(4) ? 200 : 8));
      }
      break;
    case 3:  // duplicate lines
      if (pickLine(b, n)) {
        std::string l = t.substr(b, n);
        for (size_t k = 1 + r.Below(3); k--;) t.insert(b, l);
      }
      break;
    case 4:  // truncate
      t.resize(r.Below(t.size() + 1));
      break;
    case 5: {  // an over-long line, often a real line drawn out
      std::string l = r.OneIn(3) ? "REM " : "CFG POR 1 ";
      if (pickLine(b, n) && !r.OneIn(3)) {
        l = t.substr(b, n);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r'))
          l.pop_back();
        l += r.OneIn(2) ? " " : "";
      }
      size_t len = LongLength(r);
      l += Run(r, len > l.size() && r.OneIn(2) ? len - l.size() : len);
      l += r.OneIn(4) ? "" : "\r\n";
      size_t at = lines.empty() ? 0 : lines[r.Below(lines.size())].first;
      t.insert(at, l);
      break;
    }
    case 6:  // a very long value in place of a token (a keyword's value mostly)
    case 7:
      if (pickLine(b, n)) {
        auto tok = Tokens(t, b, n);
        if (!tok.empty()) {
          auto k = tok[r.Below(tok.size())];
          t.replace(k.first, k.second, Run(r, LongLength(r)));
        }
      }
      break;
    case 8:  // a keyword without its value: the line cut after a token, or a token dropped
      if (pickLine(b, n)) {
        auto tok = Tokens(t, b, n);
        if (tok.size() > 1) {
          size_t i = r.Below(tok.size());
          if (r.OneIn(2)) {
            size_t end = tok[i].first + tok[i].second;
            size_t lineEnd = tok.back().first + tok.back().second;
            t.erase(end, lineEnd - end);
          } else {
            t.erase(tok[i].first, tok[i].second);
          }
        }
      }
      break;
    case 9: {  // lone CR: an LF turned into CR, or a CR dropped into a line
      size_t at = r.Below(t.size() + 1);
      size_t lf = t.find('\n', at);
      if (lf != std::string::npos && r.OneIn(2))
        t[lf] = '\r';
      else
        t.insert(at, 1, '\r');
      break;
    }
    case 10:  // NUL bytes
      for (size_t k = 1 + r.Below(3); k--;)
        t.insert(r.Below(t.size() + 1), 1, '\0');
      break;
    case 11:  // a number out of range in place of a token
      if (pickLine(b, n)) {
        auto tok = Tokens(t, b, n);
        if (!tok.empty()) {
          auto k = tok[r.Below(tok.size())];
          t.replace(k.first, k.second, OddNumber(r));
        }
      }
      break;
    case 12:  // no line end at the end of the file
      while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
      break;
    case 13:  // many copies of one line, each with its own number
      if (pickLine(b, n)) {
        std::string l = t.substr(b, n);
        if (l.empty() || l.back() != '\n') l += "\r\n";
        auto tok = Tokens(l, 0, l.size());
        size_t copies = r.OneIn(3) ? 100 + r.Below(900) : 240 + r.Below(40);
        std::string many;
        for (size_t k = 0; k < copies; ++k) {
          std::string c = l;
          if (tok.size() > 2) {
            auto p = tok[2 + r.Below(tok.size() - 2)];
            char num[16];
            snprintf(num, sizeof num, r.OneIn(2) ? "%02zX" : "%zu", k);
            c.replace(p.first, p.second, num);
          }
          many += c;
        }
        t.insert(b, many);
      }
      break;
    case 14:  // lines swapped
      if (lines.size() > 1) {
        auto x = lines[r.Below(lines.size())];
        std::string l = t.substr(x.first, x.second);
        t.erase(x.first, x.second);
        t.insert(r.Below(t.size() + 1), l);
      }
      break;
    default:  // case of a keyword changed
      if (!t.empty()) {
        size_t at = r.Below(t.size());
        for (size_t k = 0; k < 8 && at + k < t.size(); ++k) {
          char &c = t[at + k];
          if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
          else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
        }
      }
      break;
  }
}

inline std::string Mutate(Rng &r, std::string t, size_t maxSteps = 4) {
  for (size_t k = 1 + r.Below(maxSteps); k--;) MutateOnce(r, t);
  return t;
}

/* The bytes of a file; "" when it cannot be read. */
inline std::string ReadFile(const std::string &path) {
  std::string out;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  fclose(f);
  return out;
}

/* Keeps a failing input in the working folder for a fixture to be made
 * of it; returns its name. */
inline std::string KeepFailure(const std::string &name,
                               const std::string &bytes) {
  std::string path = "fuzz_failure_" + name;
  if (FILE *f = fopen(path.c_str(), "wb")) {
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  return path;
}

/* ---- Product root and message box ------------------------------------- */

inline int AnswerAtOnce(HWND, LPCSTR, LPCSTR, UINT, void *ctx) {
  ++*static_cast<int *>(ctx);
  return IDOK;
}

/* Each test runs with a product root of its own and with every message box
 * answered OK at once (counted in boxes_). */
class FuzzTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = "/tmp/fuzz_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    home_ = tmpl;
    setenv("KOLVMAN_HOME", home_.c_str(), 1);
    std::error_code ec;
    std::filesystem::create_directories(home_ + "/drive_c/WINDOWS/SYSTEM", ec);
    oldHook_ = SetMessageBoxHook(AnswerAtOnce, &boxes_);
  }
  void TearDown() override {
    SetMessageBoxHook(oldHook_, nullptr);
    std::error_code ec;
    if (!getenv("FUZZ_KEEP")) std::filesystem::remove_all(home_, ec);
  }

  /* Writes bytes as they are; returns the native path. */
  std::string WriteFile(const std::string &name, const std::string &bytes) {
    std::string path = home_ + "/" + name;
    FILE *f = fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (!f) return path;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return path;
  }

  std::string home_;
  int boxes_ = 0;
  MessageBoxHook oldHook_ = nullptr;
};

}  // namespace fuzz

#endif /* TESTS_FUZZ_FUZZUTIL_H */
