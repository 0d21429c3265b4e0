/*
 * Tests of what libPELLAML.so offers a program: only the upper-case API
 * names, and a state that is set up at load and released at unload.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <set>
#include <string>

namespace {

std::set<std::string> definedDynamicSymbols(const std::string &lib) {
  std::set<std::string> names;
  std::string cmd = "nm -D --defined-only '" + lib + "'";
  FILE *p = popen(cmd.c_str(), "r");
  if (!p) return names;
  char line[512];
  while (fgets(line, sizeof line, p)) {
    char addr[64], kind[8], name[400];
    if (sscanf(line, "%63s %7s %399s", addr, kind, name) == 3)
      names.insert(name);
  }
  pclose(p);
  return names;
}

/* An upper-case letter, then upper-case letters and digits. */
bool isApiName(const std::string &name) {
  if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

TEST(Exports, OnlyUpperCaseNames) {
  std::set<std::string> names = definedDynamicSymbols(PELLAML_LIB);
  ASSERT_FALSE(names.empty());
  for (const std::string &n : names) EXPECT_TRUE(isApiName(n)) << n;
  for (const char *api : {"GETUNIT", "LIBMAIN", "WEP"})
    EXPECT_EQ(names.count(api), 1u) << api;
}

TEST(Exports, InternalFunctionsAreHidden) {
  void *lib = dlopen(PELLAML_LIB, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  EXPECT_NE(dlsym(lib, "GETUNIT"), nullptr);
  EXPECT_EQ(dlsym(lib, "InitUnit"), nullptr);
  EXPECT_EQ(dlsym(lib, "ptype"), nullptr);
  EXPECT_EQ(dlclose(lib), 0);
}

}  // namespace
