/*
 * Tests of FENNORL: every notice is recorded in the store with its time,
 * process and arguments.
 */
#include "FENNORL.h"

#include <unistd.h>

#include <string>

#include "producthome.h"

namespace {

using Fennorl = ProductHome;

// Sends notices through FENNORL's calls, then opens the store they went to and checks the rows
// with SQL. Ids start at 1 and follow the order of the calls, so each row is found by its number.
// A call returns 1 when its notice was recorded and 0 when the store cannot take it.
TEST_F(Fennorl, RecordsEachNotice) {
  HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(0x1234));
  EXPECT_EQ(NMCLIENTREGISTER(window, 11, 0, 0), 1);
  EXPECT_EQ(NMUNITCFGSAVED(0, "UNIT1", "ABCD1234"), 1);
  // The quote would break an SQL text pasted together from arguments, and the null tests a missing
  // text.
  EXPECT_EQ(NMUNITCFGSAVED(0, "O'Neil", nullptr), 1);
  EXPECT_EQ(NMCLIENTEND(11, 0, 0), 1);

  StoreFile db(Host("C:\\TARNMAN\\WORK\\TARNMAN.DB"));
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM Notices"), 4);
  EXPECT_EQ(db.Text("SELECT group_concat(Call, ',') FROM (SELECT Call FROM "
                    "Notices ORDER BY Id)"),
            "NMCLIENTREGISTER,NMUNITCFGSAVED,NMUNITCFGSAVED,NMCLIENTEND");
  EXPECT_EQ(db.Int("SELECT Window FROM Notices WHERE Id = 1"), 0x1234);
  EXPECT_EQ(db.Int("SELECT ClientKind FROM Notices WHERE Id = 4"), 11);
  EXPECT_EQ(
      db.Text("SELECT UnitName || '/' || ConfigId FROM Notices WHERE Id = 2"),
      "UNIT1/ABCD1234");
  // In SQLite, joining with NULL gives NULL, so "O'Neil/" proves the null was stored as an empty
  // text.
  EXPECT_EQ(
      db.Text("SELECT UnitName || '/' || ConfigId FROM Notices WHERE Id = 3"),
      "O'Neil/");
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM Notices WHERE Pid = " +
                   std::to_string(getpid())),
            4);
  // The time is the UTC time of the call.
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM Notices WHERE abs(strftime('%s', "
                   "Time) - strftime('%s', 'now')) < 60"),
            4);
}

TEST_F(Fennorl, DamagedStoreFailsCleanly) {
  // These bytes are no SQLite database, so the store cannot be used.
  WriteHost(Host("C:\\TARNMAN\\WORK\\TARNMAN.DB"), std::string(4096, 'g'));
  EXPECT_EQ(NMUNITCFGSAVED(0, "UNIT1", "ABCD1234"), 0);
}

}  // namespace
