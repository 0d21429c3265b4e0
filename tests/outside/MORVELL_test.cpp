/*
 * Tests of MORVELL: the working list read from the store on first use,
 * enumeration, lookup by name, the 255-destination limit, saves that are
 * whole or not at all, and the store shared with another process (the
 * program morvell_peer).
 */
#include "MORVELL.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "producthome.h"

// Compares MORVELL's working list, which lives in the process, with the destinations in the store,
// which processes share. The list is loaded on first use, changed by adding or deleting all, and
// written back by DESTSAVEENTRIES. Tests reach the store from outside either by SQL through
// StoreFile or by running morvell_peer, and then check what this process's calls report. The
// environment declared here is handed to the peer so that it works on the same home.
extern char **environ;

namespace {

/* Runs morvell_peer with args; its exit code, -1 when it did not end. */
int Peer(std::vector<std::string> args, std::string *out = nullptr) {
  // By convention the first argument is the program itself.
  args.insert(args.begin(), MORVELL_PEER);
  std::vector<char *> argv;
  // The pointers lead into the strings of args, so args must not change from here until the spawn.
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string outFile = std::string(getenv("KOLVMAN_HOME")) + "/peer.out";
  posix_spawn_file_actions_t acts;
  posix_spawn_file_actions_init(&acts);
  // Sends the peer's standard output to a file, emptied on each run; unlike a pipe, it cannot fill
  // up and block the peer while this process waits.
  posix_spawn_file_actions_addopen(&acts, 1, outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  int rc =
      posix_spawn(&pid, MORVELL_PEER, &acts, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acts);
  if (rc != 0) return -1;
  int status = 0;
  // A peer killed by a signal has no exit code and so counts as -1.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  if (out) {
    std::ifstream in(outFile);
    out->assign(std::istreambuf_iterator<char>(in),
                std::istreambuf_iterator<char>());
  }
  return WEXITSTATUS(status);
}

class Morvell : public ProductHome {
 protected:
  static THostDestRec Dest(const char *name, uint8_t type = 0,
                           const char *addr = "400000000001", uint8_t sap = 4) {
    THostDestRec r;
    // The zeros also end the texts: strncpy below copies at most one character less than the field
    // and adds no terminator to a longer name.
    std::memset(&r, 0, sizeof r);
    std::strncpy(r.DestinationName, name, sizeof r.DestinationName - 1);
    r.LANType = type;
    std::strncpy(r.MACAddress, addr, sizeof r.MACAddress - 1);
    r.SAP = sap;
    return r;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    // A cursor of 0 starts a new enumeration, which is also the point where another process's save
    // can be taken up.
    int16_t cursor = 0;
    THostDestRec r;
    while (DESTENUMENTRIES(&cursor, &r)) names.push_back(r.DestinationName);
    return names;
  }
  std::string StorePath() { return Host("C:\\TARNMAN\\WORK\\TARNMAN.DB"); }
  /* Writes the store's list directly, as another process would. */
  void SeedStore(const std::vector<std::string> &names) {
    // The table is made by SQL rather than by a MORVELL call, which would load the working list
    // before the rows are in. Names are pasted into the statement, so they must not contain a
    // quote.
    INITNOSTRALike();
    StoreFile db(StorePath());
    db.Exec("DELETE FROM Destinations");
    for (std::size_t i = 0; i < names.size(); ++i)
      db.Exec("INSERT INTO Destinations VALUES (" + std::to_string(i) + ", '" +
              names[i] + "', 1, '020000000001', 8)");
  }
  /* Creates the store and its table without reading the working list. */
  void INITNOSTRALike() {
    std::filesystem::create_directories(
        std::filesystem::path(StorePath()).parent_path());
    StoreFile db(StorePath());
    db.Exec(
        "CREATE TABLE IF NOT EXISTS Destinations (Position INTEGER PRIMARY "
        "KEY, DestinationName TEXT NOT "
        "NULL DEFAULT '', LANType INTEGER NOT NULL DEFAULT 0, MACAddress TEXT "
        "NOT NULL DEFAULT '', SAP "
        "INTEGER NOT NULL DEFAULT 0)");
  }
  std::string StoredNames() {
    StoreFile db(StorePath());
    // The inner SELECT puts the rows in Position order before their names are joined.
    return db.Text(
        "SELECT group_concat(DestinationName, ',') FROM (SELECT "
        "DestinationName FROM Destinations "
        "ORDER BY Position)");
  }
};

TEST_F(Morvell, FreshStoreHasNoDestinations) {
  EXPECT_EQ(DESTCOUNT(), 0);
  EXPECT_TRUE(Names().empty());
  THostDestRec r;
  EXPECT_FALSE(DESTGETENTRY("HOST1", &r));
}

TEST_F(Morvell, WorkingListIsReadFromTheStoreOnFirstUse) {
  SeedStore({"ALPHA", "BETA", "GAMMA"});
  EXPECT_EQ(DESTCOUNT(), 3);
  int16_t cursor = 0;
  THostDestRec r;
  ASSERT_TRUE(DESTENUMENTRIES(&cursor, &r));
  EXPECT_EQ(cursor, 1);
  EXPECT_STREQ(r.DestinationName, "ALPHA");
  EXPECT_EQ(r.LANType, 1);
  EXPECT_STREQ(r.MACAddress, "020000000001");
  EXPECT_EQ(r.SAP, 8);
  EXPECT_TRUE(DESTENUMENTRIES(&cursor, &r));
  EXPECT_TRUE(DESTENUMENTRIES(&cursor, &r));
  // Past the end the call fails and leaves the cursor at 3, the number of entries already given.
  EXPECT_FALSE(DESTENUMENTRIES(&cursor, &r));
  EXPECT_EQ(cursor, 3);
  int16_t negative = -1;
  EXPECT_FALSE(DESTENUMENTRIES(&negative, &r));
}

TEST_F(Morvell, ChangesStayInTheProcessUntilSaved) {
  SeedStore({"OLD"});
  ASSERT_EQ(DESTCOUNT(), 1);
  DESTDELETEALLENTRIES();
  EXPECT_EQ(DESTCOUNT(), 0);
  DESTADDENTRY(Dest("NEW1"));
  DESTADDENTRY(Dest("NEW2", 2, "311012345", 0));
  // The deletion and both additions are visible only in this process so far; the store still has
  // its old row.
  EXPECT_EQ(StoredNames(), "OLD");
  ASSERT_TRUE(DESTSAVEENTRIES());
  EXPECT_EQ(StoredNames(), "NEW1,NEW2");
  StoreFile db(StorePath());
  EXPECT_EQ(
      db.Text(
          "SELECT MACAddress FROM Destinations WHERE DestinationName = 'NEW2'"),
      "311012345");
  EXPECT_EQ(
      db.Int("SELECT LANType FROM Destinations WHERE DestinationName = 'NEW2'"),
      2);
}

TEST_F(Morvell, ExtendingKeepsTheStoredDestinations) {
  SeedStore({"A", "B"});
  // Adding is the first call here, with no read before it, yet the stored A and B must not be lost
  // by the save.
  DESTADDENTRY(Dest("GEN0001"));
  ASSERT_TRUE(DESTSAVEENTRIES());
  EXPECT_EQ(StoredNames(), "A,B,GEN0001");
}

TEST_F(Morvell, GetEntryMatchesExactlyFirstThenIgnoringCase) {
  // The order matters: "host" matches neither spelling exactly and gets the first entry, ending in
  // 1, while "HOST" gets the second although the first would match when case is ignored.
  DESTADDENTRY(Dest("Host", 0, "400000000001"));
  DESTADDENTRY(Dest("HOST", 0, "400000000002"));
  DESTADDENTRY(Dest("other", 0, "400000000003"));
  struct {
    const char *name;
    const char *mac;  // nullptr: not found
  } cases[] = {
      {"HOST", "400000000002"}, {"Host", "400000000001"},
      {"host", "400000000001"}, {"OTHER", "400000000003"},
      {"nohost", nullptr},      {"", nullptr},
  };
  for (const auto &c : cases) {
    THostDestRec r;
    int found = DESTGETENTRY(c.name, &r);
    EXPECT_EQ(found != 0, c.mac != nullptr) << c.name;
    if (found && c.mac) {
      EXPECT_STREQ(r.MACAddress, c.mac) << c.name;
    }
  }
  THostDestRec r;
  EXPECT_FALSE(DESTGETENTRY(nullptr, &r));
}

TEST_F(Morvell, ListHoldsAtMost255) {
  for (int i = 0; i < MORVELL_MAX_DESTS; ++i)
    ASSERT_EQ(DESTADDENTRY(Dest(("D" + std::to_string(i)).c_str())), 1) << i;
  EXPECT_EQ(DESTADDENTRY(Dest("ONEMORE")), 0);
  EXPECT_EQ(DESTCOUNT(), 255);
  ASSERT_TRUE(DESTSAVEENTRIES());
  StoreFile db(StorePath());
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM Destinations"), 255);
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM Destinations WHERE DestinationName = "
                   "'ONEMORE'"),
            0);
}

TEST_F(Morvell, StoreWithMoreThan255IsReadUpToTheLimit) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back("N" + std::to_string(i));
  SeedStore(names);
  EXPECT_EQ(DESTCOUNT(), 255);
  // The list is full with the 255 entries it took from the 300 stored.
  EXPECT_EQ(DESTADDENTRY(Dest("X")), 0);
  // Saving the first 255 would drop the others: refused unless the list is replaced whole.
  EXPECT_EQ(DESTSAVEENTRIES(), 0);
  StoreFile db(StorePath());
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM Destinations"), 300);
  // Deleting everything turns the next save into a replacement of the whole list, so the entries
  // that were never loaded no longer stand in its way.
  DESTDELETEALLENTRIES();
  ASSERT_TRUE(DESTADDENTRY(Dest("ONLY")));
  EXPECT_EQ(DESTSAVEENTRIES(), 1);
  EXPECT_EQ(StoredNames(), "ONLY");
}

TEST_F(Morvell, FailedSaveLeavesTheStoreAsItWas) {
  SeedStore({"A", "B"});
  {
    StoreFile db(StorePath());
    // Refuses only BAD, so the save fails in the middle, after C could be inserted. That C is
    // missing and A and B remain shows the whole save was undone.
    db.Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON Destinations WHEN "
        "NEW.DestinationName = 'BAD' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  DESTDELETEALLENTRIES();
  DESTADDENTRY(Dest("C"));
  DESTADDENTRY(Dest("BAD"));
  DESTADDENTRY(Dest("D"));
  EXPECT_EQ(DESTSAVEENTRIES(), 0);
  EXPECT_EQ(StoredNames(), "A,B");
  EXPECT_EQ(DESTCOUNT(), 3);  // the working list is kept for another try
}

TEST_F(Morvell, UnreadableStoreIsNeverOverwritten) {
  const std::string junk(4096, 'g');
  WriteHost(StorePath(), junk);
  EXPECT_EQ(DESTCOUNT(), 0);
  DESTADDENTRY(Dest("NEW"));
  EXPECT_EQ(DESTSAVEENTRIES(), 0);
  // For a store with too many rows this step allows the save, but a store that could not be read
  // stays refused.
  DESTDELETEALLENTRIES();
  EXPECT_EQ(DESTSAVEENTRIES(), 0);
  std::ifstream in(StorePath(), std::ios::binary);
  std::string now((std::istreambuf_iterator<char>(in)),
                  std::istreambuf_iterator<char>());
  EXPECT_EQ(now, junk);
}

TEST_F(Morvell, TextsAreKeptWithinTheirFields) {
  THostDestRec r;
  std::memset(&r, 'X', sizeof r);  // no terminators at all
  r.LANType = 1;
  r.SAP = 4;
  ASSERT_TRUE(DESTADDENTRY(r));
  THostDestRec back;
  int16_t cursor = 0;
  ASSERT_TRUE(DESTENUMENTRIES(&cursor, &back));
  // The name keeps 13 characters and its terminator; the address, checked below, keeps 15.
  EXPECT_EQ(std::string(back.DestinationName), std::string(13, 'X'));
  ASSERT_TRUE(DESTSAVEENTRIES());
  StoreFile db(StorePath());
  EXPECT_EQ(db.Text("SELECT DestinationName FROM Destinations"),
            std::string(13, 'X'));
  EXPECT_EQ(db.Text("SELECT MACAddress FROM Destinations"),
            std::string(15, 'X'));
}

TEST_F(Morvell, OverlongStoredTextsAreCut) {
  // Only creates the empty table, so that the next block can insert a row.
  SeedStore({});
  {
    StoreFile db(StorePath());
    // In SQLite, printf('%.40c', 'N') gives forty times N, more than either field of the record
    // can hold.
    db.Exec(
        "INSERT INTO Destinations VALUES (0, printf('%.40c', 'N'), 1, "
        "printf('%.40c', 'M'), 4)");
  }
  THostDestRec r;
  int16_t cursor = 0;
  ASSERT_TRUE(DESTENUMENTRIES(&cursor, &r));
  EXPECT_EQ(std::string(r.DestinationName), std::string(13, 'N'));
  EXPECT_EQ(std::string(r.MACAddress), std::string(15, 'M'));
}

TEST_F(Morvell, WorkingListBelongsToItsStore) {
  DESTADDENTRY(Dest("FIRST"));
  ASSERT_TRUE(DESTSAVEENTRIES());
  // Points MORVELL at another directory and so at another store; the list loaded from the first
  // one must not appear there.
  SetSetting("UlvarL", "CentralDBDirectory", "C:\\OTHER");
  EXPECT_EQ(DESTCOUNT(), 0);
  SetSetting("UlvarL", "CentralDBDirectory", nullptr);
  ASSERT_EQ(DESTCOUNT(), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"FIRST"});
}

TEST_F(Morvell, SaveWaitsForAnotherWriter) {
  SeedStore({"A"});
  DESTADDENTRY(Dest("B"));
  StoreFile other(StorePath());
  // BEGIN IMMEDIATE takes the write lock at once, so the save below has to wait; the inserted row
  // is never committed.
  other.Exec(
      "BEGIN IMMEDIATE; INSERT INTO Destinations VALUES (99, 'OTHER', 0, '', "
      "0)");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Exec("ROLLBACK");
  });
  auto start = std::chrono::steady_clock::now();
  int saved = DESTSAVEENTRIES();
  auto waited = std::chrono::steady_clock::now() - start;
  release.join();
  EXPECT_EQ(saved, 1);
  // The clock starts after the thread does, so the wait may measure a little under 300 ms; 250
  // leaves room for that.
  EXPECT_GE(waited, std::chrono::milliseconds(250));
  EXPECT_EQ(StoredNames(), "A,B");
}

/* Two processes on one store: this one (A) and morvell_peer (B). */
class SharedStore : public Morvell {
 protected:
  static std::string Joined(const std::vector<std::string> &names) {
    std::string out;
    // The comma goes in front of each name but the first, giving the same form as StoredNames.
    for (const std::string &n : names) out += (out.empty() ? "" : ",") + n;
    return out;
  }
  static bool Has(const char *name) {
    THostDestRec r;
    return DESTGETENTRY(name, &r) != 0;
  }
};

TEST_F(SharedStore, ReadsTakeUpAnotherProcesssSave) {
  ASSERT_EQ(Peer({"replace", "OLD"}), 0);
  ASSERT_EQ(DESTCOUNT(), 1);
  EXPECT_TRUE(Has("OLD"));
  ASSERT_EQ(Peer({"replace", "EDITED"}), 0);
  // Each way of reading from the start sees B's list.
  EXPECT_TRUE(Has("EDITED"));
  EXPECT_FALSE(Has("OLD"));
  ASSERT_EQ(Peer({"replace", "EDITED", "SECOND"}), 0);
  EXPECT_EQ(DESTCOUNT(), 2);
  ASSERT_EQ(Peer({"replace", "THIRD"}), 0);
  EXPECT_EQ(Joined(Names()), "THIRD");
  // A's generated destination joins B's list; what B deleted stays gone.
  ASSERT_EQ(DESTADDENTRY(Dest("GEN1")), 1);
  ASSERT_EQ(DESTSAVEENTRIES(), 1);
  EXPECT_EQ(StoredNames(), "THIRD,GEN1");
  std::string listed;
  ASSERT_EQ(Peer({"list"}, &listed), 0);
  EXPECT_EQ(listed, "THIRD\nGEN1\n");
}

TEST_F(SharedStore, AnEnumerationKeepsTheListItStartedOn) {
  ASSERT_EQ(Peer({"replace", "A1", "A2", "A3"}), 0);
  int16_t cursor = 0;
  THostDestRec r;
  ASSERT_TRUE(DESTENUMENTRIES(&cursor, &r));
  // The store shrinks to one entry while the cursor is at 1. Reading on in the new list would end
  // at once, without A2 and A3.
  ASSERT_EQ(Peer({"replace", "B1"}), 0);
  std::vector<std::string> rest;
  while (DESTENUMENTRIES(&cursor, &r)) rest.push_back(r.DestinationName);
  EXPECT_EQ(Joined(rest), "A2,A3");
  EXPECT_EQ(Joined(Names()), "B1");  // a new enumeration sees B's save
}

TEST_F(SharedStore, UnsavedAdditionsGoOntoTheStoreAsItStands) {
  ASSERT_EQ(Peer({"replace", "OLD"}), 0);
  ASSERT_EQ(DESTCOUNT(), 1);
  ASSERT_EQ(DESTADDENTRY(Dest("GEN1")), 1);
  ASSERT_EQ(Peer({"replace", "EDITED"}), 0);
  // With changes of its own, A's copy stays as it was until A saves.
  EXPECT_EQ(Joined(Names()), "OLD,GEN1");
  EXPECT_FALSE(Has("EDITED"));
  ASSERT_EQ(Peer({"add", "BGEN"}), 0);
  ASSERT_EQ(DESTADDENTRY(Dest("GEN2")), 1);
  ASSERT_EQ(DESTSAVEENTRIES(), 1);
  // A's two additions go behind B's current rows in the order they were made. OLD, which A's copy
  // still held, does not return because only A's own changes are written.
  EXPECT_EQ(StoredNames(), "EDITED,BGEN,GEN1,GEN2");
  EXPECT_EQ(Joined(Names()), "EDITED,BGEN,GEN1,GEN2");
  // The additions count as saved now; writing them again would list GEN1 and GEN2 twice.
  EXPECT_EQ(DESTSAVEENTRIES(), 1);  // nothing left to write
  EXPECT_EQ(StoredNames(), "EDITED,BGEN,GEN1,GEN2");
}

TEST_F(SharedStore, ASaveAfterDeleteAllReplacesTheList) {
  ASSERT_EQ(Peer({"replace", "OLD"}), 0);
  ASSERT_EQ(DESTCOUNT(), 1);
  ASSERT_EQ(Peer({"add", "BGEN"}), 0);
  // From here the save replaces instead of appending, so even BGEN, which B added after A had read
  // the list, is dropped.
  DESTDELETEALLENTRIES();
  ASSERT_EQ(DESTADDENTRY(Dest("MINE1")), 1);
  ASSERT_EQ(DESTADDENTRY(Dest("MINE2")), 1);
  ASSERT_EQ(DESTSAVEENTRIES(), 1);
  EXPECT_EQ(StoredNames(), "MINE1,MINE2");
  ASSERT_EQ(Peer({"add", "AFTER"}), 0);
  // After the save A has no changes of its own, so its next enumeration takes up B's addition.
  EXPECT_EQ(Joined(Names()), "MINE1,MINE2,AFTER");
}

TEST_F(SharedStore, AdditionsBeyondTheStoresRoomAreRefusedWhole) {
  ASSERT_EQ(DESTCOUNT(), 0);
  for (int i = 0; i < 10; ++i)
    ASSERT_EQ(DESTADDENTRY(Dest(("A" + std::to_string(i)).c_str())), 1);
  std::vector<std::string> args{"replace"};
  for (int i = 0; i < 250; ++i) args.push_back("B" + std::to_string(i));
  ASSERT_EQ(Peer(args), 0);
  // The sum is 260, over the limit of 255. Five additions would still fit, but none is written, as
  // the count of names starting with A confirms.
  EXPECT_EQ(DESTSAVEENTRIES(), 0);  // 250 + 10 would not fit
  StoreFile db(StorePath());
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM Destinations"), 250);
  EXPECT_EQ(db.Int("SELECT COUNT(*) FROM Destinations WHERE DestinationName "
                   "LIKE 'A%'"),
            0);
  EXPECT_EQ(DESTCOUNT(), 10);  // the additions are kept for another try
}

TEST_F(SharedStore, ConcurrentAppendsLoseNothing) {
  // Without names the peer stores an empty list, so the final count comes from the two children
  // alone.
  ASSERT_EQ(Peer({"replace"}), 0);
  constexpr int kEach = 20;
  pid_t kids[2];
  for (int k = 0; k < 2; ++k) {
    kids[k] = fork();
    ASSERT_GE(kids[k], 0);
    if (kids[k] == 0) {
      int bad = 0;
      for (int i = 0; i < kEach; ++i)
        bad |= Peer({"add", "P" + std::to_string(k) + "N" + std::to_string(i)});
      // _exit ends the child without returning into the test framework, whose TearDown would
      // otherwise also run in the child.
      _exit(bad ? 1 : 0);
    }
  }
  for (pid_t kid : kids) {
    int status = 0;
    ASSERT_EQ(waitpid(kid, &status, 0), kid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(DESTCOUNT(), 2 * kEach);
  StoreFile db(StorePath());
  // Counting distinct names makes sure that the total of 40 does not hide a lost name behind a
  // doubled one.
  EXPECT_EQ(db.Int("SELECT COUNT(DISTINCT DestinationName) FROM Destinations"),
            2 * kEach);
}

}  // namespace
