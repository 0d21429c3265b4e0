/*
 * Tests of the staging calls as libPELLAML.so offers them to a program:
 * the exported names, and one staging through them.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string.h>

#include <memory>

#include "PELLAML.h"

namespace {

// Opens the library with dlopen for each test, so the calls go through its dynamic symbols and not
// through code linked into the test. A failed ASSERT in SetUp skips the test body but still runs
// TearDown, hence the null check there.
class StageExports : public ::testing::Test {
 protected:
  void SetUp() override {
    lib_ = dlopen(PELLAML_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib_, nullptr) << dlerror();
  }
  void TearDown() override {
    if (lib_) dlclose(lib_);
  }
  // F comes from decltype of the header's declaration, and nothing checks it against the symbol
  // found. A name that is missing gives null.
  template <typename F>
  F *Get(const char *name) {
    return reinterpret_cast<F *>(dlsym(lib_, name));
  }
  void *lib_ = nullptr;
};

TEST_F(StageExports, EveryStagingCallIsExported) {
  for (const char *name : {"PUTUNIT", "PUTPORT", "PUTPU", "PUTMAPENTRY",
                           "PUTX25PASS", "CLOSEUNIT", "DELBUFS"})
    EXPECT_NE(dlsym(lib_, name), nullptr) << name;
  // These two names must stay out of the library's exported symbols.
  EXPECT_EQ(dlsym(lib_, "put_port_param"), nullptr);
  EXPECT_EQ(dlsym(lib_, "prc_description"), nullptr);
}

TEST_F(StageExports, OneStagingThroughTheLibrary) {
  auto putunit = Get<decltype(PUTUNIT)>("PUTUNIT");
  auto putport = Get<decltype(PUTPORT)>("PUTPORT");
  auto delbufs = Get<decltype(DELBUFS)>("DELBUFS");
  ASSERT_TRUE(putunit && putport && delbufs);
  tunit unit;
  memset(&unit, 0, sizeof unit);
  unit.producttype = 74;
  auto ports = std::make_unique<portarray>();
  memset(ports.get(), 0, sizeof *ports);
  ports->parray[0].portid = 1;
  strcpy(ports->parray[0].porttype, "TSDLC");
  char path[] = "C:\\TARNMAN\\WORK\\UNIT1.CFG";
  EXPECT_EQ(putunit(path, &unit), 1);
  EXPECT_EQ(putport(path, 1, ports.get()), 1);
  // Drops the staged unit, so the same PUTPORT that gave 1 above now gives 0.
  delbufs();
  EXPECT_EQ(putport(path, 1, ports.get()), 0);
}

}  // namespace
