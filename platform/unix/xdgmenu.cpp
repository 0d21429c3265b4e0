/*
 * This file contains the freedesktop menu files of program groups. A group
 * with id G is $DATA/desktop-directories/G.directory (its name) and
 * $CONFIG/menus/applications-merged/G.menu (a submenu of the applications
 * menu listing its items); an item is $DATA/applications/G-I.desktop,
 * marked with X-Kolvman-Group=G. Ids are the names in lower-case letters,
 * digits and '-', with "-2", "-3" ... when another name already has one.
 * Every file is written to a temporary file and renamed over the old.
 */
#include "xdgmenu.h"

#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>

#include "hostfs.h"
#include "stream.h"
#include "syscalls.h"

namespace kolv {

namespace {

// Keeps the user's desktop menu in step with the program groups, with the files on disk as the
// only state: lookups scan the folders again and nothing is cached. FindXdgDirs comes first, as
// the calls that touch menu files take the folders it fills in. CreateMenuGroup yields the id that
// AddMenuItem and RemoveMenuItem need; these two change one item file and then let WriteMenu
// rebuild the group's menu from the item files found. Names pass through DesktopString when
// written and Unescape when read, so lookups compare the original text.
constexpr char kIdPrefix[] = "kolvman-";
constexpr char kGroupKey[] = "X-Kolvman-Group=";
constexpr char kDesktopExt[] = ".desktop";
constexpr char kDirectoryExt[] = ".directory";
/* Characters that make a desktop entry quote an Exec argument. */
constexpr char kReserved[] = " \t\n\"'\\><~|&;$*?#()`";

std::string DirectoriesDir(const XdgDirs &d) {
  return d.data + "/desktop-directories";
}
std::string ApplicationsDir(const XdgDirs &d) {
  return d.data + "/applications";
}
std::string MenusDir(const XdgDirs &d) {
  return d.config + "/menus/applications-merged";
}

// The sizes must be compared first, because std::equal takes only the start of b and would read
// past a shorter one. The casts keep bytes above 0x7F from reaching tolower as negative numbers.
bool SameName(const std::string &a, const std::string &b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return tolower(static_cast<unsigned char>(x)) ==
                  tolower(static_cast<unsigned char>(y));
         });
}

// Uses lstat, so a symbolic link whose target is gone still counts as existing and its name is not
// taken for a new file.
bool Exists(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool EndsWith(const std::string &s, const char *end) {
  size_t n = strlen(end);
  return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

// Turns each run of other bytes into one '-' and drops it at both ends: "My Tools (2)" becomes
// "my-tools-2". Bytes from 0x80 up count as other bytes, so a name without ASCII letters or digits
// gives "x". Different names can give the same result; the callers add a number then.
std::string Slug(const std::string &name) {
  std::string s;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (isalnum(u) && u < 0x80)
      s += static_cast<char>(tolower(u));
    else if (!s.empty() && s.back() != '-')
      s += '-';
  }
  while (!s.empty() && s.back() == '-') s.pop_back();
  return s.empty() ? "x" : s;
}

// Undoes DesktopString. An unknown escape yields its second character, which also covers the
// doubled backslash, and a single backslash at the very end is kept.
std::string Unescape(const std::string &v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\' || i + 1 == v.size()) {
      out += v[i];
      continue;
    }
    char c = v[++i];
    out += c == 's'   ? ' '
           : c == 'n' ? '\n'
           : c == 't' ? '\t'
           : c == 'r' ? '\r'
                      : c;
  }
  return out;
}

/* The value of key ("Name=") in a desktop file's text, unescaped. */
bool KeyValue(const std::string &text, const char *key, std::string *value) {
  // The key is compared at line starts only and includes its '=', so "Name=" does not match a
  // "Name[de]=" line. The first match wins, whatever section it stands in; without a match *value
  // is left alone.
  size_t pos = 0, n = strlen(key);
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    if (text.compare(pos, n, key) == 0) {
      *value = Unescape(text.substr(pos + n, nl - pos - n));
      return true;
    }
    pos = nl + 1;
  }
  return false;
}

/* Files of a folder ending in ext, sorted. */
std::vector<std::string> FilesWith(const std::string &dir, const char *ext) {
  std::vector<std::string> out;
  DIR *d = opendir(dir.c_str());
  // A folder that cannot be opened, such as one not made yet, counts as empty and is no error.
  if (!d) return out;
  while (dirent *e = readdir(d))
    if (EndsWith(e->d_name, ext)) out.emplace_back(e->d_name);
  closedir(d);
  // readdir gives no fixed order; sorting makes the first match in a lookup and the order in a
  // written menu repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

bool WriteWhole(const std::string &path, const std::string &text,
                std::string *err) {
  // The path must contain a '/': the part before the last one is the folder to make.
  size_t slash = path.rfind('/');
  if (!MakeHostDirs(path.substr(0, slash))) {
    *err = "cannot create the folder of " + path;
    return false;
  }
  HostAtomicFile *f = HostAtomicFile::Open(path, "wb");
  if (!f) {
    *err = "cannot write " + path + ": " + strerror(errno);
    return false;
  }
  // A short write must not be committed, or a truncated text would take the place of the old file.
  // Exactly one of Commit and Abort runs before the delete.
  bool ok = fwrite(text.data(), 1, text.size(), f->stream()) == text.size();
  if (ok)
    ok = f->Commit();
  else
    f->Abort();
  delete f;
  if (!ok) *err = "cannot write " + path;
  return ok;
}

/* Items of a group: file name and item name. */
std::vector<std::pair<std::string, std::string>> GroupItems(
    const XdgDirs &dirs, const std::string &groupId) {
  std::vector<std::pair<std::string, std::string>> out;
  std::string dir = ApplicationsDir(dirs);
  for (const std::string &file : FilesWith(dir, kDesktopExt)) {
    // Only a cheap first filter: "kolvman-a-" also begins the items of a group "kolvman-a-b". The
    // group key read below decides.
    if (file.compare(0, groupId.size() + 1, groupId + "-") != 0) continue;
    std::string text, group, name;
    if (!ReadHostFile(dir + "/" + file, text)) continue;
    if (!KeyValue(text, kGroupKey, &group) || group != groupId) continue;
    // The result is not checked: an item without a name stays in the list with an empty one, so
    // WriteMenu still includes its file.
    KeyValue(text, "Name=", &name);
    out.emplace_back(file, name);
  }
  return out;
}

// Enough for text between tags, the only place it is used; quotes would also need escaping inside
// an attribute.
std::string XmlText(const std::string &s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// Lists the item files as they are on disk at this moment, so callers must write or unlink an item
// before calling it. The outer menu is named Applications so that the group is merged below that
// menu.
bool WriteMenu(const XdgDirs &dirs, const std::string &groupId,
               std::string *err) {
  std::string text =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<Menu>\n"
      "  <Name>Applications</Name>\n"
      "  <Menu>\n"
      "    <Name>" +
      XmlText(groupId) +
      "</Name>\n"
      "    <Directory>" +
      XmlText(groupId) + kDirectoryExt +
      "</Directory>\n"
      "    <Include>\n";
  for (const auto &item : GroupItems(dirs, groupId))
    text += "      <Filename>" + XmlText(item.first) + "</Filename>\n";
  text +=
      "    </Include>\n"
      "  </Menu>\n"
      "</Menu>\n";
  return WriteWhole(MenusDir(dirs) + "/" + groupId + ".menu", text, err);
}

// Works byte by byte, so a UTF-8 character becomes several escapes. A space, 0x20, gives hex[2]
// and hex[0], that is "%20"; '/' is kept as the path separator.
std::string FileUrl(const std::string &path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (char c : path) {
    unsigned char u = static_cast<unsigned char>(c);
    if (isalnum(u) || strchr("/-._~", c)) {
      out += c;
    } else {
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

std::string ItemText(const std::string &groupId, const MenuItem &item) {
  std::string t = "[Desktop Entry]\nVersion=1.0\n";
  t += item.program ? "Type=Application\n" : "Type=Link\n";
  t += "Name=" + DesktopString(item.name) + "\n";
  if (item.program) {
    std::vector<std::string> argv{item.target};
    argv.insert(argv.end(), item.args.begin(), item.args.end());
    // Two layers of escaping, in this order: DesktopExec quotes for the command line, then
    // DesktopString escapes the whole value. The argument a\b first becomes "a\\b" in quotes and
    // then "a\\\\b"; a reader undoes them in reverse.
    t += "Exec=" + DesktopString(DesktopExec(argv)) + "\n";
    if (!item.workDir.empty())
      t += "Path=" + DesktopString(item.workDir) + "\n";
    t += "Terminal=true\n";
  } else {
    t += "URL=" + DesktopString(FileUrl(item.target)) + "\n";
  }
  // Written without escaping, as ids made by CreateMenuGroup hold nothing that needs it.
  // GroupItems finds the item again by this line.
  t += std::string(kGroupKey) + groupId + "\n";
  return t;
}

}  // namespace

bool FindXdgDirs(XdgDirs &dirs) {
  const char *home = getenv("HOME");
  auto pick = [&](const char *var, const char *fallback, std::string &out) {
    const char *v = getenv(var);
    // An empty or relative value falls through to HOME. HOME is needed only if one of the two
    // variables is unusable.
    if (v && v[0] == '/') {
      out = v;
      return true;
    }
    if (!home || !*home) return false;
    out = std::string(home) + fallback;
    return true;
  };
  // On failure dirs.data may already be filled in, so the folders are valid only when the result
  // is true.
  return pick("XDG_DATA_HOME", "/.local/share", dirs.data) &&
         pick("XDG_CONFIG_HOME", "/.config", dirs.config);
}

std::string FindMenuGroup(const XdgDirs &dirs, const std::string &name) {
  std::string dir = DirectoriesDir(dirs);
  for (const std::string &file : FilesWith(dir, kDirectoryExt)) {
    // Leaves out directory files that belong to other programs, even if their name is the same.
    if (file.compare(0, strlen(kIdPrefix), kIdPrefix) != 0) continue;
    std::string text, found;
    if (ReadHostFile(dir + "/" + file, text) &&
        KeyValue(text, "Name=", &found) && SameName(found, name))
      return file.substr(0, file.size() - strlen(kDirectoryExt));
  }
  return "";
}

bool CreateMenuGroup(const XdgDirs &dirs, const std::string &name,
                     std::string *id, std::string *err) {
  std::string found = FindMenuGroup(dirs, name);
  if (found.empty()) {
    std::string base = kIdPrefix + Slug(name);
    found = base;
    // Reached only for a new name, so a file found here belongs to another group with the same
    // slug: "C++" and "C" both give "kolvman-c", and the second one made becomes "kolvman-c-2".
    for (int n = 2; Exists(DirectoriesDir(dirs) + "/" + found + kDirectoryExt);
         ++n)
      found = base + "-" + std::to_string(n);
  }
  // An existing group is written again as well, under its old id, and takes the letter case of the
  // new name.
  std::string text = "[Desktop Entry]\nVersion=1.0\nType=Directory\nName=" +
                     DesktopString(name) + "\n";
  if (!WriteWhole(DirectoriesDir(dirs) + "/" + found + kDirectoryExt, text,
                  err) ||
      !WriteMenu(dirs, found, err))
    return false;
  *id = found;
  return true;
}

bool AddMenuItem(const XdgDirs &dirs, const std::string &groupId,
                 const MenuItem &item, std::string *err) {
  std::string file;
  std::vector<std::pair<std::string, std::string>> items =
      GroupItems(dirs, groupId);
  // Reusing the file name is what makes this a replacement: the new text goes over the old item
  // and no second file appears.
  for (const auto &i : items)
    if (SameName(i.second, item.name)) file = i.first;
  if (file.empty()) {
    std::string base = groupId + "-" + Slug(item.name);
    file = base + kDesktopExt;
    std::string dir = ApplicationsDir(dirs);
    for (int n = 2; Exists(dir + "/" + file); ++n)
      file = base + "-" + std::to_string(n) + kDesktopExt;
  }
  // The item goes first because WriteMenu looks for it on disk. If the menu then fails, the result
  // is false but the item file stays.
  return WriteWhole(ApplicationsDir(dirs) + "/" + file, ItemText(groupId, item),
                    err) &&
         WriteMenu(dirs, groupId, err);
}

bool RemoveMenuItem(const XdgDirs &dirs, const std::string &groupId,
                    const std::string &name, std::string *err) {
  for (const auto &i : GroupItems(dirs, groupId)) {
    if (!SameName(i.second, name)) continue;
    std::string path = ApplicationsDir(dirs) + "/" + i.first;
    if (sys().unlink(path.c_str()) != 0) {
      *err = "cannot remove " + path + ": " + strerror(errno);
      return false;
    }
    // The unlinked file is no longer found, so the rebuilt menu leaves it out. Returning here also
    // ends the loop after one item.
    return WriteMenu(dirs, groupId, err);
  }
  *err = "no item \"" + name + "\" in the group";
  return false;
}

std::string DesktopString(const std::string &value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else if (c == ' ' && i == 0)
      out += "\\s";
    else
      out += c;
  }
  return out;
}

std::string DesktopExec(const std::vector<std::string> &argv) {
  std::string out;
  for (const std::string &arg : argv) {
    // An empty argument has already put two quotes into out, so this test still separates it from
    // the next one.
    if (!out.empty()) out += ' ';
    bool quote =
        arg.empty() || arg.find_first_of(kReserved) != std::string::npos;
    if (quote) out += '"';
    for (char c : arg) {
      // Inside quotes these four characters need a backslash. Each is in kReserved, so an argument
      // holding one is quoted.
      if (quote && strchr("\"`$\\", c)) out += '\\';
      // A single '%' would start a field code such as %f, inside quotes too; "50%" is written as
      // "50%%".
      if (c == '%') out += '%';
      out += c;
    }
    if (quote) out += '"';
  }
  return out;
}

}  // namespace kolv
