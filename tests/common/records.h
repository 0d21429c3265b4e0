/*
 * This header defines the record helpers the tests share: a record filled
 * with a mark byte before a reader runs, the test whether a reader left it
 * as it was, and a path as the writable text the library's calls take.
 */
#ifndef TESTS_COMMON_RECORDS_H
#define TESTS_COMMON_RECORDS_H

#include <stddef.h>
#include <string.h>

#include <string>
#include <vector>

namespace testcommon {

/* The mark a reader must not overwrite in a record it should leave. */
constexpr unsigned char kUntouched = 0xAB;

/* A record with every byte set to mark. */
template <class T>
T Marked(unsigned char mark = kUntouched) {
  T rec;
  memset(static_cast<void *>(&rec), mark, sizeof rec);
  return rec;
}

/* Whether every byte of the record still holds mark. */
template <class T>
bool Untouched(const T &rec, unsigned char mark = kUntouched) {
  const unsigned char *b = reinterpret_cast<const unsigned char *>(&rec);
  for (size_t i = 0; i < sizeof rec; ++i)
    if (b[i] != mark) return false;
  return true;
}

/* A path as the writable, terminated text the exported calls take. */
class PathArg {
 public:
  explicit PathArg(const std::string &path) : text_(path.begin(), path.end()) {
    text_.push_back('\0');
  }
  operator char *() { return text_.data(); }

 private:
  std::vector<char> text_;
};

}  // namespace testcommon

#endif /* TESTS_COMMON_RECORDS_H */
