/*
 * This file contains the DDE conversation with the program-group service:
 * the macro parser (bracketed commands, parameter lists with quoting, as
 * the service reads them), the command table, and each command's work on
 * the freedesktop menu files (unix/xdgmenu).
 */
#include "win/progman.h"

#include <ctype.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../kernel/drives.h"
#include "../unix/xdgmenu.h"

// Plays the part of the program-group service within the process: a conversation carries the menu
// folders, the current group and the last error from one macro to the next. DdeOpenLink creates
// it, DdeExecuteMacro passes a macro to Execute, and DdeCloseLink frees it. Execute has ParseMacro
// read the entire text into commands and then looks each one up in kCommands and runs it.
// CreateGroup must succeed before AddItem, ReplaceItem or DeleteItem can work, as they act on the
// current group. Failures leave their reason in the error text for DdeLastError.
struct DdeConversation {
  kolv::XdgDirs dirs;
  std::string group; /* id of the current group, "" before CreateGroup */
  std::string error;
};

namespace {

constexpr char kService[] = "Progman";

struct Command {
  std::string name;
  std::vector<std::string> params; /* "" for a parameter left out */
};

bool SameName(const char *a, const std::string &b) {
  return strcasecmp(a, b.c_str()) == 0;
}

void SkipBlanks(const char *&p) {
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
}

/* One parameter at p, up to (not past) its ',' or ')'. */
bool ParseParam(const char *&p, std::string &out, std::string &err) {
  SkipBlanks(p);
  out.clear();
  if (*p == '"') {
    // There is no escape for a quote inside a quoted parameter; the next '"' ends it. Commas,
    // brackets and blanks before that are kept, so "a,b" in quotes is one parameter.
    const char *close = strchr(p + 1, '"');
    if (!close) {
      err = "a quoted parameter has no closing quote";
      return false;
    }
    out.assign(p + 1, close);
    p = close + 1;
    SkipBlanks(p);
  } else {
    while (*p && *p != ',' && *p != ')') out += *p++;
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t'))
      out.pop_back();
  }
  // Also catches text after a closing quote, such as "a"b, and the end of the macro. On success
  // the caller can rely on p being at ',' or ')'.
  if (*p != ',' && *p != ')') {
    err = "a parameter list is not closed";
    return false;
  }
  return true;
}

// Reads any number of commands, with blanks and line ends allowed between them. [AddItem(a,,"b
// c")] gives the name AddItem and the parameters a, an empty one and b c. Empty brackets "()" give
// one empty parameter, not none. A macro without commands is an error.
bool ParseMacro(const char *text, std::vector<Command> &out, std::string &err) {
  const char *p = text;
  for (;;) {
    SkipBlanks(p);
    if (!*p) break;
    if (*p++ != '[') {
      err = "a command does not start with '['";
      return false;
    }
    SkipBlanks(p);
    Command c;
    while (isalnum(static_cast<unsigned char>(*p))) c.name += *p++;
    if (c.name.empty()) {
      err = "a command has no name";
      return false;
    }
    SkipBlanks(p);
    if (*p == '(') {
      ++p;
      for (;;) {
        std::string param;
        if (!ParseParam(p, param, err)) return false;
        c.params.push_back(param);
        // ParseParam stopped at ',' or ')', so anything but ')' here is a comma and another
        // parameter follows.
        if (*p++ == ')') break;
      }
      SkipBlanks(p);
    }
    if (*p++ != ']') {
      err = "command " + c.name + " is not closed with ']'";
      return false;
    }
    out.push_back(c);
  }
  if (out.empty()) err = "no command";
  return !out.empty();
}

// Makes a parameter left out at the end look the same as an empty one. The reference points into
// the command or to the static empty string, so it must not outlive the command.
const std::string &Param(const Command &c, size_t i) {
  static const std::string none;
  return i < c.params.size() ? c.params[i] : none;
}

bool CreateGroup(DdeConversation &conv, const Command &c) {
  const std::string &name = Param(c, 0);
  if (name.empty()) {
    conv.error = "CreateGroup: no group name";
    return false;
  }
  std::string id, err;
  if (!kolv::CreateMenuGroup(conv.dirs, name, &id, &err)) {
    conv.error = "CreateGroup: " + err;
    return false;
  }
  // Set only after success: a failed CreateGroup leaves the earlier group current.
  conv.group = id;
  return true;
}

bool IsProgram(const std::string &dosPath) {
  static const char *const kProgramExts[] = {"EXE", "COM", "BAT", "PIF"};
  // The folder is cut off first, so that a dot in it is not taken for the extension: C:\A.B\RUN
  // has none and counts as a program.
  size_t sep = dosPath.find_last_of("\\/:");
  std::string name =
      sep == std::string::npos ? dosPath : dosPath.substr(sep + 1);
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return true;
  for (const char *ext : kProgramExts)
    if (strcasecmp(name.c_str() + dot + 1, ext) == 0) return true;
  return false;
}

/* The program's name without folder and extension. */
std::string BaseName(const std::string &dosPath) {
  size_t sep = dosPath.find_last_of("\\/:");
  std::string name =
      sep == std::string::npos ? dosPath : dosPath.substr(sep + 1);
  // A dot in first place is no extension, or the name would become empty.
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool AddItem(DdeConversation &conv, const Command &c) {
  if (conv.group.empty()) {
    conv.error = "AddItem: no current group";
    return false;
  }
  /* The command line as WinExec takes it: the program, then one argument. */
  const std::string &line = Param(c, 0);
  size_t b = line.find_first_not_of(" \t");
  if (b == std::string::npos) {
    conv.error = "AddItem: no command line";
    return false;
  }
  // For "  A.EXE x" b is 2 and e is 7, so the program is the 5 characters "A.EXE" and r is 8.
  // Without a blank after the program e and r are npos, and there is no argument.
  size_t e = line.find_first_of(" \t", b);
  std::string program = line.substr(b, e == std::string::npos ? e : e - b);
  size_t r = e == std::string::npos ? e : line.find_first_not_of(" \t", e);
  kolv::MenuItem item;
  item.name = Param(c, 1).empty() ? BaseName(program) : Param(c, 1);
  item.program = IsProgram(program);
  if (!kolv::ResolveDosPath(program.c_str(), item.target)) {
    conv.error = "AddItem: the drive of " + program + " is not mapped";
    return false;
  }
  // The rest stays one argument even with blanks in it; DesktopExec then puts it in quotes.
  if (r != std::string::npos) item.args.push_back(line.substr(r));
  const std::string &dir = Param(c, 6);
  if (!dir.empty()) {
    if (!kolv::ResolveDosPath(dir.c_str(), item.workDir)) {
      conv.error = "AddItem: the drive of " + dir + " is not mapped";
      return false;
    }
  } else if (item.program) {
    // Without a given folder a program starts in its own. For a target directly below the root the
    // cut leaves nothing, hence the "/".
    item.workDir = item.target.substr(0, item.target.rfind('/'));
    if (item.workDir.empty()) item.workDir = "/";
  }
  std::string err;
  if (!kolv::AddMenuItem(conv.dirs, conv.group, item, &err)) {
    conv.error = "AddItem: " + err;
    return false;
  }
  return true;
}

// Serves both ReplaceItem and DeleteItem, so the messages use the name from the macro. After
// ReplaceItem the macro has to send an AddItem to put the new item in.
bool RemoveItem(DdeConversation &conv, const Command &c) {
  if (conv.group.empty()) {
    conv.error = c.name + ": no current group";
    return false;
  }
  std::string err;
  if (!kolv::RemoveMenuItem(conv.dirs, conv.group, Param(c, 0), &err)) {
    conv.error = c.name + ": " + err;
    return false;
  }
  return true;
}

// Only checks that the group exists; the current group stays as it was.
bool ShowGroup(DdeConversation &conv, const Command &c) {
  if (kolv::FindMenuGroup(conv.dirs, Param(c, 0)).empty()) {
    conv.error = "ShowGroup: no group \"" + Param(c, 0) + "\"";
    return false;
  }
  return true;
}

struct CommandDef {
  const char *name;
  bool (*run)(DdeConversation &, const Command &);
};

const CommandDef kCommands[] = {
    {"CreateGroup", CreateGroup}, {"AddItem", AddItem},
    {"ReplaceItem", RemoveItem},  {"DeleteItem", RemoveItem},
    {"ShowGroup", ShowGroup},
};

bool Execute(DdeConversation &conv, const char *macro) {
  conv.error.clear();
  std::vector<Command> commands;
  std::string err;
  // The full macro is parsed before anything runs, so a syntax error near its end leaves the menu
  // files untouched.
  if (!ParseMacro(macro ? macro : "", commands, err)) {
    conv.error = "the macro cannot be read: " + err;
    return false;
  }
  for (const Command &c : commands) {
    const CommandDef *def = nullptr;
    for (const CommandDef &d : kCommands)
      if (SameName(d.name, c.name)) def = &d;
    if (!def) {
      conv.error = "unknown command " + c.name;
      return false;
    }
    // Stops at the first failure, and the commands before it stay done. An unknown name is
    // likewise noticed only when its turn comes.
    if (!def->run(conv, c)) return false;
  }
  return true;
}

}  // namespace

// Both names must be the service's, in any letter case. NULL also stands for folders that cannot
// be found and for an exception, which must not leave a C function.
extern "C" HCONV DdeOpenLink(LPCSTR service, LPCSTR topic) {
  try {
    if (!service || !topic || strcasecmp(service, kService) != 0 ||
        strcasecmp(topic, kService) != 0)
      return nullptr;
    auto *conv = new DdeConversation;
    if (!kolv::FindXdgDirs(conv->dirs)) {
      delete conv;
      return nullptr;
    }
    return conv;
  } catch (...) {
    return nullptr;
  }
}

extern "C" BOOL DdeExecuteMacro(HCONV conv, LPCSTR macro) {
  if (!conv) return FALSE;
  try {
    return Execute(*conv, macro) ? TRUE : FALSE;
  } catch (...) {
    conv->error = "out of memory";
    return FALSE;
  }
}

extern "C" int DdeLastError(HCONV conv, LPSTR buf, int size) {
  if (!buf || size <= 0) return 0;
  buf[0] = '\0';
  if (!conv) return 0;
  // One byte is kept for the terminator: with size 10 and a longer error, 9 characters are copied
  // and 9 is returned. The result is thus the length copied, not the full length. The error stays
  // and can be read again.
  size_t n = std::min(conv->error.size(), static_cast<size_t>(size - 1));
  memcpy(buf, conv->error.data(), n);
  buf[n] = '\0';
  return static_cast<int>(n);
}

extern "C" void DdeCloseLink(HCONV conv) {
  delete conv;
}
