/*
 * This file contains the remark editor (stored/remedit.h): SETREM,
 * SETVERSION and SETPATCHID, the edit of the unit file's text with its new
 * configuration id and checksum line, and the copy back over the stored
 * file.
 */
#include "stored/remedit.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "FENNORL.h"
#include "NOSTRAL.h"
#include "PELLAML.h"
#include "QVUTILL.h"
#include "ULVARL.h"
#include "lib/state.h"
#include "stored/unitname.h"
#include "text/checksum.h"
#include "text/fieldtext.h"
#include "text/filekind.h"
#include "text/linetok.h"
#include "text/unitlines.h"
#include "win/dosfile.h"
#include "win/wintypes.h"
#include "write/writer.h"

namespace {

constexpr std::string_view kPidHead = "CFG PID";
constexpr std::string_view kCidKeyword = "CID";
constexpr std::string_view kChecksumHead = "REM CheckSum";
/* Words before a "CFG PID" line's first pair: "CFG", "PID", the unit id. */
constexpr int kPidHeadWords = 3;
/* A "CFG PID" line's words end at blanks only. */
constexpr DelimSet kPidBlanks{" "};

/* One keyword/value pair of a "CFG PID" line. */
struct PidPair {
  std::string_view keyword;
  std::string_view value; /* empty when the keyword ends the line */
};

bool IsCidPair(const PidPair &p) {
  return !p.value.empty() && StartsWithNoCase(p.keyword, kCidKeyword);
}

/* The unit id and the pairs of a "CFG PID" line; false when the line has
 * no unit id. */
bool SplitPidLine(std::string_view line, std::string_view &unitid,
                  std::vector<PidPair> &pairs) {
  LineTokens cursor(line, kPidBlanks);
  std::string_view word;
  for (int i = 0; i < kPidHeadWords; ++i) {
    if (!cursor.Next(word)) return false;
  }
  unitid = word;
  PidPair p;
  while (cursor.Next(p.keyword)) {
    p.value = {};
    bool more = cursor.Next(p.value);
    pairs.push_back(p);
    if (!more) break;
  }
  return true;
}

/* Restores the writer's output when the edit ends. */
struct WriterOutput {
  explicit WriterOutput(std::string *text) : saved(Writer().cfgfh) {
    Writer().cfgfh = text;
  }
  ~WriterOutput() { Writer().cfgfh = saved; }
  std::string *saved;
};

/* Writes one line through the writer's buffer; false when it does not
 * fit. */
bool WriteLine(const std::string &line) {
  if (line.size() > kOutBufSize - 1) return false;
  memcpy(outbuf, line.data(), line.size());
  outbuf[line.size()] = '\0';
  write_line();
  return true;
}

bool ReadWhole(const std::string &path, std::string &bytes) {
  FILE *f = DosOpen(path.c_str(), "rb");
  if (!f) return false;
  char buf[8192];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  bool ok = !ferror(f);
  fclose(f);
  return ok;
}

/* Replaces the file whole (temporary file renamed over it). */
bool WriteWhole(const std::string &path, const std::string &bytes) {
  DosAtomicFile *f = DosOpenAtomic(path.c_str(), "wb");
  if (!f) return false;
  if (fwrite(bytes.data(), 1, bytes.size(), DosAtomicStream(f)) !=
      bytes.size()) {
    DosAbortAtomic(f);
    return false;
  }
  return DosCommitAtomic(f) == 1;
}

/* Stores the new id as the ConfigId of the unit's node, when there is
 * one. */
void RecordConfigId(const char *unitname, const std::string &newid) {
  TNostraKey key;
  memset(&key, 0, sizeof key);
  key.KeyType = 0;
  CopyText(key.u.Name, unitname);
  TCfgEntry entry;
  memset(&entry, 0, sizeof entry);
  if (!GETENTRY(&key, &entry)) return;
  CopyText(entry.ConfigId, newid);
  MODIFYENTRY(&key, &entry);
}

}  // namespace

bool RemarkKeyUsable(const char *parmname) {
  return parmname && parmname[0] && !strpbrk(parmname, " :\r\n");
}

bool RemarkValueUsable(const char *parmvalue) {
  return parmvalue && !strpbrk(parmvalue, "\r\n");
}

std::string_view OldConfigId(std::string_view line) {
  std::string_view unitid, id;
  std::vector<PidPair> pairs;
  if (!SplitPidLine(line, unitid, pairs)) return {};
  for (const PidPair &p : pairs)
    if (IsCidPair(p)) id = p.value;
  return id;
}

std::string WithConfigId(std::string_view line, std::string_view newid) {
  std::string_view unitid;
  std::vector<PidPair> pairs;
  if (!SplitPidLine(line, unitid, pairs)) return std::string(line);
  bool allCid = !pairs.empty();
  for (const PidPair &p : pairs) allCid = allCid && IsCidPair(p);
  if (allCid) {
    std::string out = "CFG PID ";
    out.append(unitid).append(" CID ").append(newid).append(" ");
    return out;
  }
  // Other pairs stay as they stand; values are replaced from the back so
  // that earlier offsets hold.
  std::string out(line);
  for (auto p = pairs.rbegin(); p != pairs.rend(); ++p) {
    if (!IsCidPair(*p)) continue;
    size_t at = static_cast<size_t>(p->value.data() - line.data());
    out.replace(at, p->value.size(), newid);
  }
  return out;
}

bool EditUnitText(std::string_view text, const char *parmname,
                  const char *parmvalue, std::string &out, std::string &newid) {
  out.clear();
  newid.clear();
  if (!outbuf || !parmname || !parmvalue) return false;
  WriterOutput output(&out);
  sumsval = 0;
  const std::string key = std::string("REM ") + parmname;
  const std::string remark = key + ": " + parmvalue;
  size_t at = 0;
  while (at < text.size()) {
    size_t lf = text.find('\n', at);
    size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view raw = text.substr(at, end - at);
    at = end + 1;
    // A line ends at its first CR (or NUL, as a C string would).
    std::string line(
        raw.substr(0, raw.find_first_of(std::string_view("\r\0", 2))));
    if (StartsWithNoCase(line, kPidHead)) {
      std::string_view old = OldConfigId(line);
      if (!old.empty()) {
        char cid[9];
        CopyText(cid, old);
        QVGENCID(cid);
        newid = cid;
        line = WithConfigId(line, newid);
      }
    }
    if (line.empty()) continue;
    if (StartsWithNoCase(line, key)) line = remark;
    if (StartsWithNoCase(line, kChecksumHead)) continue;
    if (!WriteLine(line)) return false;
  }
  char sumline[32];
  FormatChkSumLine(sumline, sizeof sumline);
  out.append(sumline, strcspn(sumline, "\n"));
  out.append("\r\n");
  return true;
}

int SetRemark(const char *unitname, const char *parmname,
              const char *parmvalue) {
  if (!UnitNameUsable(unitname) || !RemarkKeyUsable(parmname) ||
      !RemarkValueUsable(parmvalue))
    return 0;
  char central[DOS_MAX_PATH] = "";
  char entries[DOS_MAX_PATH] = "";
  ULVGETCENTRALDBDIR(central);
  GETENTRIESDIR(entries, sizeof entries);
  if (!central[0] || !entries[0]) return 0;
  const std::string stored = std::string(central) + unitname + ".cfg";
  const std::string scratch = std::string(entries) + unitname + ".chk";

  std::string edited, newid;
  {
    UnitFile file;
    if (!file.Open(stored.c_str()) || file.Kind() != kConfigCurrent) return 0;
    if (!EditUnitText(file.Text(), parmname, parmvalue, edited, newid))
      return 0;
  }
  std::string back;
  if (!WriteWhole(scratch, edited) || !ReadWhole(scratch, back) ||
      !WriteWhole(stored, back))
    return 0;

  NMUNITCFGSAVED(0, unitname, newid.c_str());
  // Without a CID pair there is no new id; an empty one is not stored.
  if (!newid.empty()) RecordConfigId(unitname, newid);
  return 1;
}

PELLAM_API int SETREM(char *unitname, char *parmname, char *parmvalue) {
  try {
    return SetRemark(unitname, parmname, parmvalue);
  } catch (...) {
    return 0;
  }
}

PELLAM_API int SETVERSION(char *unitname, char *code) {
  try {
    return SetRemark(unitname, "CodeVersion", code);
  } catch (...) {
    return 0;
  }
}

PELLAM_API int SETPATCHID(char *unitname, char *code) {
  try {
    return SetRemark(unitname, "PATCHID", code);
  } catch (...) {
    return 0;
  }
}
