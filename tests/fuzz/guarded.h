/*
 * This header defines records placed between guard bytes, shared by the
 * robustness tests and the coverage-guided fuzz targets: a reader that
 * writes one byte outside the records it was given changes a guard, and a
 * record nobody wrote still holds only the fill.
 */
#ifndef TESTS_FUZZ_GUARDED_H
#define TESTS_FUZZ_GUARDED_H

#include <stddef.h>
#include <string.h>

#include <vector>

namespace fuzz {

constexpr unsigned char kGuardByte = 0xA5;
constexpr unsigned char kFillByte = 0x5A;
constexpr size_t kGuard = 64;

/* count records of T between guards; the records filled with kFillByte, so
 * that a record nobody wrote can be told. */
template <typename T>
class Guarded {
 public:
  explicit Guarded(size_t count = 1)
      : count_(count), mem_(2 * kGuard + count * sizeof(T)) {
    memset(mem_.data(), kGuardByte, mem_.size());
    memset(mem_.data() + kGuard, kFillByte, count * sizeof(T));
  }
  T *get() { return reinterpret_cast<T *>(mem_.data() + kGuard); }
  bool GuardsIntact() const {
    for (size_t i = 0; i < kGuard; ++i)
      if (mem_[i] != kGuardByte || mem_[mem_.size() - 1 - i] != kGuardByte)
        return false;
    return true;
  }
  /* Record i still holds only the fill. */
  bool Untouched(size_t i) const {
    const unsigned char *p = mem_.data() + kGuard + i * sizeof(T);
    // Every byte the fill when the first is and each equals the next: one
    // library call, not a byte loop the fuzz build would instrument.
    return p[0] == kFillByte && memcmp(p, p + 1, sizeof(T) - 1) == 0;
  }
  /* The first record at or after from that was written, or count. */
  size_t FirstWrittenFrom(size_t from) const {
    for (size_t i = from; i < count_; ++i)
      if (!Untouched(i)) return i;
    return count_;
  }

 private:
  size_t count_;
  std::vector<unsigned char> mem_;
};

}  // namespace fuzz

#endif /* TESTS_FUZZ_GUARDED_H */
