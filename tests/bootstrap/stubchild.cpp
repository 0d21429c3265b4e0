/*
 * This file contains the stand-in main installer of the bootstrap's tests,
 * compressed into a test distribution as OSTREL.EX_. It appends to the
 * host file $BOOT_STUB_LOG one line per fact ("arg=...", "libpath=...",
 * "second=<exit code>", "ended"), then acts by $BOOT_STUB_MODE:
 *
 *   (unset)   ends at once
 *   closenow  posts "wm_CloseNow" to the bootstrap's window, waits a while
 *             (the bootstrap must keep waiting for it), then ends
 *   second    runs $BOOT_STUB_SECOND (the real INSTALL.EXE) as a second
 *             start and logs its exit code
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "win/winmsg.h"

extern char **environ;

namespace {

void Log(const std::string &line) {
  if (const char *log = std::getenv("BOOT_STUB_LOG"))
    std::ofstream(log, std::ios::app) << line << "\n";
}

int RunSecond(const char *program) {
  char *argv[] = {const_cast<char *>(program), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
    return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

int main(int argc, char **argv) {
  Log(std::string("arg=") + (argc > 1 ? argv[1] : "(none)"));
  const char *libs = std::getenv("LD_LIBRARY_PATH");
  Log(std::string("libpath=") + (libs ? libs : ""));
  const char *mode = std::getenv("BOOT_STUB_MODE");
  if (mode && std::strcmp(mode, "closenow") == 0) {
    HWND boot = FindWindow("InstallPanel", nullptr);
    Log(boot && PostMessage(boot, RegisterWindowMessage("wm_CloseNow"), 0, 0)
            ? "posted"
            : "no window");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  } else if (mode && std::strcmp(mode, "second") == 0) {
    const char *second = std::getenv("BOOT_STUB_SECOND");
    Log("second=" + std::to_string(second ? RunSecond(second) : -1));
  }
  Log("ended");
  return 0;
}
