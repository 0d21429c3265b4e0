/*
 * This file contains the program the WinExec tests start: it writes its
 * arguments, one per line, to the file named by $CHILD_OUT, then waits
 * while the file named by $CHILD_HOLD exists (at most 20 s), sleeps
 * $CHILD_SLEEP_MS milliseconds and ends with the code in $CHILD_EXIT.
 */
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (const char *out = getenv("CHILD_OUT")) {
    FILE *f = fopen(out, "w");
    if (f) {
      for (int i = 1; i < argc; ++i) fprintf(f, "%s\n", argv[i]);
      fclose(f);
    }
  }
  if (const char *hold = getenv("CHILD_HOLD"))
    for (int i = 0; i < 2000 && access(hold, F_OK) == 0; ++i) usleep(10000);
  if (const char *ms = getenv("CHILD_SLEEP_MS")) usleep(1000u * atoi(ms));
  const char *code = getenv("CHILD_EXIT");
  return code ? atoi(code) : 0;
}
