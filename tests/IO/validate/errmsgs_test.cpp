/* Tests of the validation's message table and its bounded writes. */
#include "validate/errmsgs.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

namespace {

// Checks the table of validation messages and the helpers that put them into a caller's buffer of
// kDiagStrSize characters. A code selects a text in ErrMsgs; prc_validerr writes that text alone,
// and DiagFormat wraps it in a longer message, often one built around what prc_validerr just left
// in the same buffer. Quote turns a fixed-width field into a string fit for such a format.
TEST(ErrMsgs, TextsKeepTheirOwnBlanksAndFullStops) {
  struct Case {
    uint8_t code;
    const char *text;
  };
  const Case cases[] = {
      {0, "dummy record"},
      {2, "XID should be 8 hexadecimal characters long. "},
      {13,
       "NAU name may be 8 characters long.\n\nThe valid input characters "
       "are:\ndigits 0..9, characters a..z and A..Z and @, #, $."},
      {18,
       "Valid link polling timer T391/nT1 values are: 05, 10, 15, 20, 25, "
       "30."},
      {34, "Valid pause value is: 0..25.5 in 0.05 increment"},
      {36, "Protocol not supported: "},
      {37, "Destination name does not exist"},
      {59, "There is no address for this destination name."},
      {68, "Valid T7 UDP Port Number is 1-65535."},
  };
  // The unary plus makes the code an int, so a failure prints a number and not a character.
  for (const Case &c : cases) EXPECT_STREQ(ErrMsgs[c.code], c.text) << +c.code;
  for (size_t i = 0; i < kErrMsgCount; ++i) {
    ASSERT_NE(ErrMsgs[i], nullptr) << i;
    // Strictly less, because the terminating null needs the last place.
    EXPECT_LT(strlen(ErrMsgs[i]), kDiagStrSize) << i;
  }
}

TEST(ErrMsgs, PrcValiderrReplacesTheBuffer) {
  char buf[kDiagStrSize];
  strcpy(buf, "an earlier, longer message that must not show through");
  prc_validerr(16, buf);
  EXPECT_STREQ(buf, "Invalid Speed.");
  prc_validerr(69, buf);
  EXPECT_STREQ(buf, "");
  prc_validerr(255, buf);
  EXPECT_STREQ(buf, "");
}

TEST(ErrMsgs, DiagFormatNeverWritesPastTheBuffer) {
  // Eight extra bytes stand guard behind the size DiagFormat may use.
  char buf[kDiagStrSize + 8];
  memset(buf, '#', sizeof buf);
  std::string longName(600, 'N');
  DiagFormat(buf, "%s: %s: %s", "Mapping", longName.c_str(), ErrMsgs[59]);
  EXPECT_EQ(strlen(buf), kDiagStrSize - 1);
  for (size_t i = kDiagStrSize; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#');
}

TEST(ErrMsgs, DiagFormatMayQuoteTheBufferItself) {
  char buf[kDiagStrSize];
  prc_validerr(2, buf);
  DiagFormat(buf, "%s ID: %2.2X; %s", "LAN PU", 1, buf);
  EXPECT_STREQ(buf,
               "LAN PU ID: 01; XID should be 8 hexadecimal characters "
               "long. ");
}

TEST(ErrMsgs, QuoteCutsAnUnterminatedField) {
  char port[5] = {'W', 'A', 'N', '1', 'X'};
  // All five places are taken, so the last gives way to the terminator and four characters remain.
  EXPECT_STREQ(Quote(port).c_str(), "WAN1");
}

}  // namespace
