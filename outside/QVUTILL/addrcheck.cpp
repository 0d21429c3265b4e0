/*
 * This file contains QVUTILL's address checks and the MAC bit-order
 * conversion.
 *
 * A MAC address is 12 hexadecimal digits, no separators. Ethernet writes
 * each byte least significant bit first on the wire and shows it in
 * canonical order; token ring shows it in the order it is sent, so the two
 * formats of one address differ by the bit order of every byte. The
 * universal/local bit is bit 0x02 of the first byte in ethernet order, and
 * so 0x40 of the first byte in token-ring order; an address with it set is
 * locally administered, one without it is burned in.
 *
 * IP addresses are read here, not by the C library, whose parsers take a
 * leading zero as octal: "010" is ten.
 */
#include <cctype>
#include <cstdint>
#include <cstring>

#include "QVUTILL.h"

namespace {

constexpr int kTokenRing = 0;
constexpr int kEthernet = 1;
constexpr std::size_t kMacDigits = 12;
constexpr std::size_t kMaxDteDigits = 15;
constexpr int kOctets = 4;
constexpr int kMaxOctetDigits = 3;
constexpr uint8_t kLocalBitEthernet = 0x02;
constexpr uint8_t kLocalBitTokenRing = 0x40;

bool IsLanFormat(int f) {
  return f == kTokenRing || f == kEthernet;
}

bool AllHex(const char *text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

bool IsMac(const char *text) {
  return text && strnlen(text, kMacDigits + 1) == kMacDigits &&
         AllHex(text, kMacDigits);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
}

/* Byte i of a checked MAC text. */
uint8_t MacByte(const char *mac, int i) {
  return static_cast<uint8_t>(HexValue(mac[2 * i]) << 4 |
                              HexValue(mac[2 * i + 1]));
}

uint8_t ReverseBits(uint8_t b) {
  uint8_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1u << i)) r = static_cast<uint8_t>(r | (0x80u >> i));
  return r;
}

bool IsLocal(int lanFormat, const char *mac) {
  uint8_t first = MacByte(mac, 0);
  return (first & (lanFormat == kEthernet ? kLocalBitEthernet
                                          : kLocalBitTokenRing)) != 0;
}

}  // namespace

extern "C" {

int VALIDIPADDR(const char *text) {
  if (!text) return 0;
  const char *p = text;
  for (int octet = 0; octet < kOctets; ++octet) {
    if (octet > 0 && *p++ != '.') return 0;
    int value = 0;
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
      if (++digits > kMaxOctetDigits) return 0;
      value = value * 10 + (*p++ - '0');
    }
    if (digits == 0 || value > 255) return 0;
  }
  return *p == '\0';
}

int VALIDDTEADDR(const char *text) {
  if (!text) return 0;
  std::size_t n = strnlen(text, kMaxDteDigits + 1);
  if (n == 0 || n > kMaxDteDigits) return 0;
  for (std::size_t i = 0; i < n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
  return 1;
}

int ISHEXSTRING(const char *text) {
  if (!text || !*text) return 0;
  return AllHex(text, std::strlen(text));
}

int VALIDMACADDR(int lanFormat, const char *text) {
  return IsLanFormat(lanFormat) && IsMac(text);
}

int LOCALMACADDR(int lanFormat, const char *text) {
  return VALIDMACADDR(lanFormat, text) && IsLocal(lanFormat, text);
}

int BURNEDINMACADDR(int lanFormat, const char *text) {
  return VALIDMACADDR(lanFormat, text) && !IsLocal(lanFormat, text);
}

int QVCVTMACFMT(int srcFormat, const char *mac, int dstFormat, char *out) {
  if (!out || !IsLanFormat(dstFormat) || !VALIDMACADDR(srcFormat, mac))
    return 0;
  static const char kDigits[] = "0123456789ABCDEF";
  char result[kMacDigits + 1];
  for (int i = 0; i < static_cast<int>(kMacDigits / 2); ++i) {
    uint8_t b = MacByte(mac, i);
    if (srcFormat != dstFormat) b = ReverseBits(b);
    result[2 * i] = kDigits[b >> 4];
    result[2 * i + 1] = kDigits[b & 0x0F];
  }
  result[kMacDigits] = '\0';
  std::memcpy(out, result, sizeof result);
  return 1;
}

}  // extern "C"
