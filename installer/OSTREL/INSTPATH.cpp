/*
 * This file contains the installer's path text helpers.
 */
#include "INSTPATH.h"

namespace ostrel {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

void AddBackslash(std::string &path) {
  if (path.empty() || IsSeparator(path.back())) return;
  // A host path ("/srv/dist") is taken as it is: only '/' separates there.
  path += path[0] == '/' ? '/' : '\\';
}

void NormaliseDir(std::string &path) {
  for (char &c : path)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  AddBackslash(path);
}

void StripLastDir(std::string &path) {
  std::string work = path;
  if (!work.empty() && IsSeparator(work.back())) work.pop_back();
  size_t last = work.find_last_of("\\/");
  path = last == std::string::npos ? work : work.substr(0, last);
}

bool IsPlainName(const std::string &name) {
  if (name.empty() || name == "." || name.find("..") != std::string::npos)
    return false;
  return name.find_first_of("\\/:") == std::string::npos;
}

}  // namespace ostrel
