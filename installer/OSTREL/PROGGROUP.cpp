/*
 * This file contains the program group's macros and the conversation that
 * sends them.
 */
#include "PROGGROUP.h"

#include "win/progman.h"

namespace ostrel {
namespace {

constexpr size_t kMaxMacro = 255;

/* An item's programs below the destination, with their names. */
struct GroupItem {
  const char *command;  // after the destination directory
  const char *prefix;   // before the name
  int strLine;          // INSTALL.STR line giving the name, or -1
  const char *name;     // the name when no line gives it
};

constexpr GroupItem kItems[] = {
    {"bin\\pemrin.exe", "", STR_STATUSITEM, nullptr},
    {"bin\\pemrin.exe -p", "Non-Polling ", STR_STATUSITEM, nullptr},
    {"bin\\tovak.exe", "", -1, "Connect by Address"},
    {"bin\\readme.txt", "", -1, "README"},
    {"bin\\lusket.exe -a", "", -1, "Operator Alert"},
};

std::string Bounded(std::string macro) {
  if (macro.size() > kMaxMacro) macro.resize(kMaxMacro);
  return macro;
}

/* AddGroupItem: the item of that name goes first, then it is added. */
void AddGroupItem(std::vector<std::string> &out, const std::string &command,
                  const std::string &name) {
  out.push_back(Bounded("[Replaceitem(" + name + ")]"));
  out.push_back(Bounded("[Additem(" + command + "," + name + ",,,)]"));
}

}  // namespace

std::vector<std::string> GroupMacros(const Setup &s) {
  std::vector<std::string> out;
  out.push_back(
      Bounded("[CreateGroup(" + s.Str[STR_TITLE] + " Application" + ",)]"));
  for (const GroupItem &item : kItems) {
    std::string name = std::string(item.prefix) +
                       (item.strLine >= 0 ? s.Str[item.strLine] : item.name);
    AddGroupItem(out, s.DestDir + item.command, name);
  }
  out.push_back("[ShowGroup(nonexist,1)]");
  return out;
}

void CreateProgramGroup(const Setup &s) {
  HCONV conv = DdeOpenLink("Progman", "Progman");
  if (!conv) throw InstallError("The program group could not be created.");
  for (const std::string &macro : GroupMacros(s))
    DdeExecuteMacro(conv, macro.c_str());
  DdeCloseLink(conv);
}

}  // namespace ostrel
