/*
 * This header defines the user's freedesktop menu files that stand for
 * program groups: a group is a .directory and a .menu file, each item a
 * .desktop file; and the desktop-entry quoting of values and of the Exec
 * line. Host paths only; no Windows types here.
 */
#ifndef KOLV_UNIX_XDGMENU_H
#define KOLV_UNIX_XDGMENU_H

#include <string>
#include <vector>

namespace kolv {

/* The user's data and configuration folders ($XDG_DATA_HOME, default
 * ~/.local/share; $XDG_CONFIG_HOME, default ~/.config; a relative value is
 * ignored). False when neither they nor HOME are set. */
struct XdgDirs {
  std::string data, config;
};
bool FindXdgDirs(XdgDirs &dirs);

/* One menu item: a program started in a terminal, or a document opened by
 * the desktop (program false: target is the file). */
struct MenuItem {
  std::string name;
  bool program = true;
  std::string target;            /* host path of the program or document */
  std::vector<std::string> args; /* the program's arguments */
  std::string workDir;           /* host folder; empty: none */
};

/* The id of the group of that name (ignoring ASCII case), "" when none. */
std::string FindMenuGroup(const XdgDirs &dirs, const std::string &name);

/* Makes the group's .directory and .menu (keeping its items when it
 * exists); its id in *id. False with the reason in *err. */
bool CreateMenuGroup(const XdgDirs &dirs, const std::string &name,
                     std::string *id, std::string *err);

/* Adds the item to the group, replacing one of the same name. */
bool AddMenuItem(const XdgDirs &dirs, const std::string &groupId,
                 const MenuItem &item, std::string *err);

/* Removes the group's item of that name; false (with *err) when there is
 * none or it cannot be removed. */
bool RemoveMenuItem(const XdgDirs &dirs, const std::string &groupId,
                    const std::string &name, std::string *err);

/* A value of type string or localestring as a desktop entry writes it. */
std::string DesktopString(const std::string &value);
/* The Exec value (before DesktopString) for a program and its arguments:
 * an argument holding a reserved character is quoted, '%' doubled. */
std::string DesktopExec(const std::vector<std::string> &argv);

}  // namespace kolv

#endif /* KOLV_UNIX_XDGMENU_H */
