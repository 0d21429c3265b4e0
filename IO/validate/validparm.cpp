/*
 * This file contains validparm (see validparm.h): the value lists it
 * consults and its forty keyword rules, one row each, tried in order
 * through an index of their keywords by first letter.
 */
#include "validate/validparm.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string_view>
#include <vector>

#include "QVUTILL.h"
#include "fields/valtables.h"
#include "names/names.h"
#include "text/fieldtext.h"
#include "validate/release.h"

namespace {

/* Value lists, null-terminated, compared whole in any case. */
const char *const NMSSpeedp[] = {"1200", "2400",  "4800",
                                 "9600", "19200", nullptr};
const char *const Speedp[] = {
    "",      "0.6",   "1.2",   "2.0",   "2.4",    "3.6",    "4.8",    "7.2",
    "9.6",   "14.4",  "19.2",  "28.8",  "48.0",   "56.0",   "64.0",   "128.0",
    "256.0", "384.0", "512.0", "768.0", "1024.0", "1544.0", "2048.0", nullptr};
const char *const Carrierp[] = {"", "CONSTANT", "SWITCHED", nullptr};
const char *const nrzp[] = {"", "NO", "YES", nullptr};
const char *const Clockingp[] = {"",   "INTERNAL", "EXTERNAL",
                                 "XI", "XE",       nullptr};
/* Port types: the first three characters of an entry are compared. */
const char *const PortTypep[] = {"TSDL", "HSDL", "TBS",  "HBS",  "TASC",
                                 "HASC", "XFR",  "TKR",  "ENC",  "XDTE",
                                 "XDCE", "DBU",  "PRJE", "SRJE", nullptr};

/* Character sets of the name rules. */
constexpr std::string_view alphastr =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view naustr =
    "@#$0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view hexstr = "0123456789ABCDEFabcdef";

/* Longest unit name and NAU name; length of an XID. */
constexpr size_t kNameChars = 8;
constexpr size_t kXidChars = 8;

/* Largest whole part of a pause, and the step of its tenths. */
constexpr int kMaxPauseWhole = 25;
constexpr int kPauseStep = 5;

/* How a rule judges the value. */
enum class Check : uint8_t {
  Name,      /* 1 to 8 characters of the rule's set (or empty, allowEmpty) */
  MacOrNone, /* "0...", "N/A...", or a MAC in either LAN format */
  LocalMac,  /* a local token-ring MAC; "0"; "" for VMA */
  Xid,       /* 8 hexadecimal digits, or "0" */
  Sap,       /* 0, or 4 to 248 in steps of 4 */
  List,      /* a whole entry of the list, any case */
  Number,    /* 16-bit number lo..hi, a multiple of step */
  Number32,  /* 32-bit number lo..hi */
  Map,       /* LAN, WAN1, WAN2 (prefix, any case) or 1 to 9 */
  PortType,  /* the first three characters of a port type */
  Lmp,       /* lmpTable from release 6 plus, else lmpOldTable */
  Any,       /* every value */
  Hex8Bit,   /* empty, or hexadecimal 1 to 0xFE */
  Pause,     /* empty, or whole part <= 25 and tenths a multiple of 5 */
};

struct KeywordRule {
  const char *keywords[3]; /* null past the last */
  Check check;
  uint8_t code; /* the ErrMsgs code of a fault */
  int32_t lo = 0, hi = 0, step = 1;
  const char *const *list = nullptr;
  std::string_view charset = {};
  bool allowEmpty = false;
};

// clang-format off
const KeywordRule kRules[] = {
    {{"PID"}, Check::Name, 1, 0, 0, 1, nullptr, alphastr, false},
    {{"NVD", "ND2", "RMA"}, Check::MacOrNone, 5},
    {{"VMA", "IMA"}, Check::LocalMac, 40},
    {{"NVX", "NX2", "XID"}, Check::Xid, 2},
    {{"RSA", "RS2", "SSA"}, Check::Sap, 3},
    {{"SSP"}, Check::List, 4, 0, 0, 1, NMSSpeedp},
    {{"CRT"}, Check::Number, 6, 2, 999},
    {{"IRN", "VRN", "RN"}, Check::Number, 7, 1, 4095},
    {{"IBN", "VBN"}, Check::Number, 8, 1, 15},
    {{"BN"}, Check::Number, 57, 1, 8},
    {{"LNM", "CUN"}, Check::Name, 13, 0, 0, 1, nullptr, naustr, true},
    {{"MAP"}, Check::Map, 38},
    {{"TYP"}, Check::PortType, 14},
    {{"CLO"}, Check::List, 15, 0, 0, 1, Clockingp},
    {{"SPE"}, Check::List, 16, 0, 0, 1, Speedp},
    {{"LMP"}, Check::Lmp, 17},
    {{"LPT"}, Check::Number, 18, 5, 30, 5},
    {{"FSP"}, Check::Number, 19, 1, 255},
    {{"T1"}, Check::Number, 20, 1, 25},
    {{"T2"}, Check::Number, 21, 0, 99},
    {{"TTI"}, Check::Number, 22, 2, 50},
    {{"RWS"}, Check::Number, 23, 1, 15},
    {{"TWS"}, Check::Number, 24, 1, 15},
    {{"N2"}, Check::Number, 25, 1, 20},
    {{"RET"}, Check::Number, 25, 1, 20},
    {{"CAR"}, Check::List, 26, 0, 0, 1, Carrierp},
    {{"NRZ"}, Check::List, 27, 0, 0, 1, nrzp},
    {{"PRA"}, Check::Number, 30, 1, 20},
    {{"ST1"}, Check::Number, 28, 1, 99},
    {{"SLO"}, Check::Number, 29, 1, 99},
    {{"ADA"}, Check::Number, 31, 1, 255},
    {{"CUT"}, Check::Any, 0},
    {{"GPA"}, Check::Hex8Bit, 33, 1, 0xFE},
    {{"PAU"}, Check::Pause, 34},
    {{"DTI", "DST", "DIT"}, Check::Number, 42, 0, 9999},
    {{"RTO"}, Check::Number, 63, 1, 10},
    {{"TID"}, Check::Number32, 65, 0, 10000},
    {{"T7G"}, Check::Number, 66, 0, 5000},
    {{"TFC"}, Check::Number, 67, 0, 1024},
    {{"TPN"}, Check::Number32, 68, 1, 65535},
};
// clang-format on

bool AllOf(std::string_view v, std::string_view set) {
  return v.find_first_not_of(set) == std::string_view::npos;
}

bool InList(const char *v, const char *const *list) {
  for (const char *const *e = list; e && *e; ++e)
    if (strcasecmp(v, *e) == 0) return true;
  return false;
}

bool InRange(int32_t n, const KeywordRule &r) {
  return n >= r.lo && n <= r.hi && (r.step <= 1 || n % r.step == 0);
}

bool PauseOk(const char *v) {
  if (!*v) return true;
  if (Atoi16(v) > kMaxPauseWhole) return false;
  const char *dot = strchr(v, '.');
  if (!dot) return true;
  /* Only the number the digits after the point make is tested. */
  int tenths = Atoi16(dot + 1);
  return tenths == 0 || tenths % kPauseStep == 0;
}

bool Accepts(const KeywordRule &r, const char *keyword, const char *v) {
  std::string_view text(v);
  switch (r.check) {
    case Check::Name:
      if (text.empty()) return r.allowEmpty;
      return text.size() <= kNameChars && AllOf(text, r.charset);
    case Check::MacOrNone:
      return v[0] == '0' || StartsWithNoCase(text, "N/A") ||
             VALIDMACADDR(0, v) || VALIDMACADDR(1, v);
    case Check::LocalMac:
      if (LOCALMACADDR(0, v)) return true;
      if (text.empty() && strcmp(keyword, "VMA") == 0) return true;
      return text == "0";
    case Check::Xid:
      return !text.empty() && AllOf(text, hexstr) &&
             (text.size() == kXidChars || text == "0");
    case Check::Sap: {
      int n = Atoi16(text);
      return n == 0 || (n >= 4 && n <= 248 && n % 4 == 0);
    }
    case Check::List:
      return InList(v, r.list);
    case Check::Number:
      return InRange(Atoi16(text), r);
    case Check::Number32:
      return InRange(Atoi32(v), r);
    case Check::Map: {
      if (StartsWithNoCase(text, "LAN") || StartsWithNoCase(text, "WAN1") ||
          StartsWithNoCase(text, "WAN2"))
        return true;
      int n = Atoi16(text);
      return n >= 1 && n <= 9;
    }
    case Check::PortType:
      for (const char *const *e = PortTypep; *e; ++e)
        if (strncasecmp(v, *e, 3) == 0) return true;
      return false;
    case Check::Lmp:
      return InList(v, R6plus_or_later ? lmpTable : lmpOldTable);
    case Check::Any:
      return true;
    case Check::Hex8Bit:
      return text.empty() || InRange(Htoi32(v), r);
    case Check::Pause:
      return PauseOk(v);
  }
  return false;
}

/* One keyword of a rule, with its length. */
struct KeywordEntry {
  const char *keyword;
  size_t length;
  const KeywordRule *rule;
};

/* The rules' keywords by their first letter (any case), each bucket in
 * rule order: a key can only begin with the keywords of its own first
 * letter, so a call looks at a few instead of all forty rules. */
class KeywordIndex {
 public:
  KeywordIndex() {
    for (const KeywordRule &r : kRules)
      for (const char *kw : r.keywords)
        if (kw && kw[0]) buckets_[Fold(kw[0])].push_back({kw, strlen(kw), &r});
  }
  const std::vector<KeywordEntry> &For(char first) const {
    return buckets_[Fold(first)];
  }

 private:
  static unsigned char Fold(char c) {
    return static_cast<unsigned char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a'
                                                             : c);
  }
  std::vector<KeywordEntry> buckets_[256];
};

const KeywordIndex &Index() {
  static const KeywordIndex index;
  return index;
}

/* key begins with the keyword, any case (KeyMatches over the keyword's
 * length), without measuring the key. */
bool KeyBegins(const char *key, const KeywordEntry &e) {
  for (size_t i = 0; i < e.length; ++i) {
    char a = key[i], b = e.keyword[i];
    if (a == b) continue;
    if (!a) return false;
    char la = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
    char lb = (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : b;
    if (la != lb) return false;
  }
  return true;
}

}  // namespace

int32_t Atoi32(const char *text) {
  if (!text) return 0;
  const char *p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint32_t n = 0;
  for (; *p >= '0' && *p <= '9'; ++p)
    n = n * 10u + static_cast<uint32_t>(*p - '0');
  if (negative) n = 0u - n;
  return static_cast<int32_t>(n);
}

int32_t Htoi32(const char *text) {
  if (!text) return 0;
  long long n = strtoll(text, nullptr, 16);
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

uint8_t validparm(const char *key, char *keyval) {
  static char empty[1] = {'\0'};
  if (!keyval) keyval = empty;
  strupshift(keyval);
  if (!key || !key[0]) return kNoRule;
  /* Every matching rule sets the result, so the last one decides; its
   * first matching keyword is the one it judges with. The checks have no
   * effects, so only that rule's is made. */
  const KeywordEntry *last = nullptr;
  for (const KeywordEntry &e : Index().For(key[0]))
    if ((!last || e.rule != last->rule) && KeyBegins(key, e)) last = &e;
  if (!last) return kNoRule;
  return Accepts(*last->rule, last->keyword, keyval) ? 0 : last->rule->code;
}
