/* Tests of the library state set up at load and released at unload. */
#include "lib/state.h"

#include <gtest/gtest.h>

#include "PELLAML.h"

namespace {

TEST(LibraryState, LoadedWhenTheProgramStarts) {
  EXPECT_TRUE(LibReady());
  EXPECT_NE(globalmap, nullptr);
  EXPECT_NE(kolvval, nullptr);
  EXPECT_EQ(X25PassCount, 0);
  EXPECT_EQ(countIpX25ARP, 0);
}

TEST(LibraryState, UnloadFreesEveryBlockAndLoadAgainRestores) {
  EXPECT_EQ(WEP(0), 1);
  EXPECT_FALSE(LibReady());
  EXPECT_EQ(globalmap, nullptr);
  EXPECT_EQ(diagbuf, nullptr);
  EXPECT_EQ(dbgbuf, nullptr);
  EXPECT_EQ(outbuf, nullptr);
  EXPECT_EQ(outbuf2, nullptr);
  EXPECT_EQ(kolvval, nullptr);
  EXPECT_EQ(X25PassArray, nullptr);
  EXPECT_EQ(pIpX25ARP, nullptr);
  EXPECT_EQ(WEP(0), 1);  // a second unload is harmless
  EXPECT_EQ(LIBMAIN(nullptr, 0, 0, nullptr), 1);
  EXPECT_TRUE(LibReady());
  EXPECT_EQ(LIBMAIN(nullptr, 0, 0, nullptr),
            1);  // loading again holds one set only
  EXPECT_TRUE(LibReady());
}

}  // namespace
