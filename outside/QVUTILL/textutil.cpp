/*
 * This file contains QVUTILL's text helpers: left zero fill and the
 * generation of configuration ids (8 upper-case hexadecimal digits from
 * the kernel's random source, never equal to the id they replace).
 */
#include <strings.h>
#include <sys/random.h>

#include <cstring>
#include <random>

#include "../core/guard.h"
#include "QVUTILL.h"

namespace {

constexpr std::size_t kCidLength = 8;

/* Fills bytes from getrandom, falling back to the standard random device. */
void RandomBytes(unsigned char *buf, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    ssize_t r = getrandom(buf + got, n - got, 0);
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  if (got < n) {
    std::random_device rd;
    for (; got < n; ++got) buf[got] = static_cast<unsigned char>(rd());
  }
}

}  // namespace

extern "C" {

void ZEROFILLLEFT(char *text, int width) {
  if (!text || width <= 0) return;
  std::size_t len = strnlen(text, static_cast<std::size_t>(width));
  std::size_t w = static_cast<std::size_t>(width);
  if (len >= w) return;
  std::size_t pad = w - len;
  std::memmove(text + pad, text, len + 1);
  std::memset(text, '0', pad);
}

void QVGENCID(char *cid) {
  if (!cid) return;
  outside::Guarded(0, [&] {
    static const char kDigits[] = "0123456789ABCDEF";
    char old[kCidLength + 1] = "";
    std::memcpy(old, cid, strnlen(cid, kCidLength));
    char fresh[kCidLength + 1];
    do {
      unsigned char bytes[kCidLength];
      RandomBytes(bytes, sizeof bytes);
      for (std::size_t i = 0; i < kCidLength; ++i)
        fresh[i] = kDigits[bytes[i] & 0x0F];
      fresh[kCidLength] = '\0';
    } while (strcasecmp(fresh, old) == 0);
    std::memcpy(cid, fresh, sizeof fresh);
    return 0;
  });
}

}  // extern "C"
