/*
 * This file contains STRIPREM: a copy of a unit configuration file of the
 * current kind without its remark lines (those beginning "REM", any case),
 * every other line copied whole, its line end as text mode writes it. The
 * copy replaces the destination whole, and is refused when the
 * destination is the source itself.
 */
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>

#include <string>

#include "PELLAML.h"
#include "text/fieldtext.h"
#include "text/filekind.h"
#include "win/dosfile.h"
#include "win/dospath.h"

namespace {

/* Whether both paths name one existing file (same device and inode). */
bool SameFile(const char *a, const char *b) {
  char ha[PATH_MAX], hb[PATH_MAX];
  if (!DosToHostPath(a, ha, sizeof ha) || !DosToHostPath(b, hb, sizeof hb))
    return false;
  struct stat sa, sb;
  return stat(ha, &sa) == 0 && stat(hb, &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

/* Copies the lines of in that are not remarks to out; false on a read or
 * write error. */
bool CopyNonRemarks(FILE *in, FILE *out) {
  char *line = nullptr;
  size_t cap = 0;
  ssize_t n;
  bool ok = true;
  while (ok && (n = getline(&line, &cap, in)) > 0) {
    size_t len = static_cast<size_t>(n);
    if (StartsWithNoCase(std::string_view(line, len), "REM")) continue;
    ok = fwrite(line, 1, len, out) == len;
  }
  free(line);
  return ok && !ferror(in);
}

int StripRemarks(const char *srcfile, const char *destofile) {
  if (!srcfile || !destofile) return 0;
  if (strcasecmp(srcfile, destofile) == 0 || SameFile(srcfile, destofile))
    return 0;
  FILE *in = DosOpen(srcfile, "r");
  if (!in) return 0;
  if (typeOfConfigFile(in) != kConfigCurrent) {
    fclose(in);
    return 0;
  }
  DosAtomicFile *out = DosOpenAtomic(destofile, "w");
  if (!out) {
    fclose(in);
    return 0;
  }
  bool ok = CopyNonRemarks(in, DosAtomicStream(out));
  fclose(in);
  if (!ok) {
    DosAbortAtomic(out);
    return 0;
  }
  return DosCommitAtomic(out) == 1 ? 1 : 0;
}

}  // namespace

PELLAM_API int STRIPREM(char *srcfile, char *destofile) {
  try {
    return StripRemarks(srcfile, destofile);
  } catch (...) {
    return 0;
  }
}
