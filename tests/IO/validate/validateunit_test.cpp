/*
 * Tests of VALIDATEUNIT as libPELLAML.so offers it to a program: the
 * exported name, and one validation through the library that ends the
 * staging.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>

#include "PELLAML.h"
#include "common/testhome.h"

namespace {

// The library is opened at run time, so a test reaches its functions only by looking up their
// names through lib_.
class ValidateExports : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = testhome::MakeHome("pellaml_validate_");
    ASSERT_FALSE(home_.empty());
    // RTLD_NOW resolves the library's functions at once, so a missing symbol fails here with the
    // dlerror text and not in the middle of a test.
    lib_ = dlopen(PELLAML_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib_, nullptr) << dlerror();
  }
  void TearDown() override {
    // TearDown runs even after a failed assertion in SetUp, so lib_ may still be null.
    if (lib_) dlclose(lib_);
    testhome::RemoveHome(home_);
  }
  template <typename F>
  F *Get(const char *name) {
    return reinterpret_cast<F *>(dlsym(lib_, name));
  }
  std::string home_;
  void *lib_ = nullptr;
};

TEST_F(ValidateExports, OnlyTheCallIsExported) {
  EXPECT_NE(dlsym(lib_, "VALIDATEUNIT"), nullptr);
  EXPECT_EQ(dlsym(lib_, "ValidX25Pass"), nullptr);
  EXPECT_EQ(dlsym(lib_, "validparm"), nullptr);
}

TEST_F(ValidateExports, OneValidationThroughTheLibraryEndsTheStaging) {
  // decltype takes the signature from the header without linking to the function.
  auto putunit = Get<decltype(PUTUNIT)>("PUTUNIT");
  auto putport = Get<decltype(PUTPORT)>("PUTPORT");
  auto validate = Get<decltype(VALIDATEUNIT)>("VALIDATEUNIT");
  ASSERT_TRUE(putunit && putport && validate);
  char path[] = "C:\\TARNMAN\\WORK\\UNIT1.CFG";
  char diag[256];
  // The filler shows that the call itself writes the empty message when nothing is staged.
  memset(diag, 'x', sizeof diag);
  EXPECT_EQ(validate(path, diag), 0);
  EXPECT_STREQ(diag, "");

  tunit unit;
  memset(&unit, 0, sizeof unit);
  unit.producttype = 76;
  strcpy(unit.codeversion, "V610");
  strcpy(unit.ssp, "9600");
  // 2 and 1 are the lowest values accepted for crt and tpn; the zeros from memset would be
  // refused.
  unit.crt = 2;
  unit.tpn = 1;
  auto ports = std::make_unique<portarray>();
  memset(ports.get(), 0, sizeof *ports);
  ports->parray[0].portid = 1;
  strcpy(ports->parray[0].porttype, "TSDLC");
  EXPECT_EQ(putunit(path, &unit), 1);
  EXPECT_EQ(putport(path, 1, ports.get()), 1);
  /* No release description: the SDLC protocol is not permitted. */
  EXPECT_EQ(validate(path, diag), 0);
  EXPECT_STREQ(diag, "Protocol not supported:  TSDLC on Port 1.");
  // The same call returned 1 before the validation; 0 now shows that the staging is over.
  EXPECT_EQ(putport(path, 1, ports.get()), 0);
}

}  // namespace
