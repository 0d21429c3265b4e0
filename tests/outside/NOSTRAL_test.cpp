/*
 * Tests of NOSTRAL: entries stored and found by name ignoring case, by
 * network address, updated in place, listed, cut to their fields when the
 * store holds over-long values, and the entries directory.
 */
#include "NOSTRAL.h"

#include <cstring>
#include <string>

#include "producthome.h"

namespace {

// Stores entries with MODIFYENTRY in a fresh product home and checks what GETENTRY, DBGETENTRIES
// and GETNUMENTRIES give back. NameKey and FullEntry build fully zeroed inputs, so whole records
// can be compared byte by byte. Several tests also open the same database file through StoreFile,
// to read columns directly or to change rows without the library knowing. Those connections sit in
// inner blocks where a library call must see the change, so they are closed before it runs.
class Nostral : public ProductHome {
 protected:
  static TNostraKey NameKey(const char *name) {
    TNostraKey key;
    // Zeroing sets KeyType to 0, the lookup by name, and supplies the terminator that strncpy
    // leaves out when the text fills its bound.
    std::memset(&key, 0, sizeof key);
    // The bound is the whole union, so a 13-character name arrives uncut and the library has to
    // judge its length itself.
    std::strncpy(reinterpret_cast<char *>(&key.u), name,
                 sizeof key.u - 1);  // callers may copy up to 13 characters
    return key;
  }
  /* An entry with every field set, texts at their full width. */
  static TCfgEntry FullEntry(const char *name) {
    TCfgEntry e;
    // Clears padding and the bytes behind each terminator too; the round-trip test compares whole
    // records with memcmp.
    std::memset(&e, 0, sizeof e);
    e.ProductType = 45;
    e.ProdRelease = 5;
    std::strcpy(e.Name, name);
    std::strcpy(e.NetAddr, "123456789012345");
    e.TrunkType = 1;
    e.NetwProtocol = 2;
    e.AllowAsDest = -1;
    e.HasDestAddr = 1;
    std::strcpy(e.BurnedInIMA, "10005A000001");
    // Starts at 1, so IMA[0] stays empty. Index 9 gives "400000000009", the value the round-trip
    // test later reads from column IMA9.
    for (int i = 1; i < 10; ++i)
      std::snprintf(e.IMA[i], sizeof e.IMA[i], "4000000000%02d", i);
    std::strcpy(e.LANAddr, "400000000099");
    std::strcpy(e.LANBIA, "10005A000002");
    e.LANType = 1;
    // Four fixed digits and eleven padded ones make 15: index 11 gives "311000000000011".
    for (int i = 0; i < 12; ++i)
      std::snprintf(e.DTEAddrs[i], sizeof e.DTEAddrs[i], "3110%011d", i);
    std::memset(e.Description, 'd', sizeof e.Description - 1);
    // The quote and semicolon would break a statement built by pasting the text into SQL, so this
    // value must travel as data.
    std::strcpy(e.Location, "O'Hare; DROP TABLE ConfigEntries;--");
    std::strcpy(e.Contact, "ops");
    std::strcpy(e.ConfigId, "ABCD1234");
    std::strcpy(e.CodeVer, "V5.10");
    std::strcpy(e.PatchId, "P001");
    // The smallest 32-bit value, written as a difference because 2147483648 does not fit an int.
    // With the two 16-bit extremes below, it shows that sign and width survive storage.
    e.Protocols = -2147483647 - 1;
    e.AnswerPUs = 32767;
    e.OriginatePUs = -32768;
    return e;
  }
  std::string StorePath() { return Host("C:\\TARNMAN\\WORK\\TARNMAN.DB"); }
};

TEST_F(Nostral, FreshStoreIsEmpty) {
  // Creates the store file at once, as the next check shows. Tests that start with MODIFYENTRY do
  // without this call.
  INITNOSTRA();
  EXPECT_TRUE(std::filesystem::exists(StorePath()));
  EXPECT_EQ(GETNUMENTRIES(), 0);
  TNostraKey key = NameKey("UNIT1");
  TCfgEntry e;
  EXPECT_FALSE(GETENTRY(&key, &e));
}

TEST_F(Nostral, EntryRoundTripsEveryFieldAndNamesIgnoreCase) {
  TNostraKey key = NameKey("Unit1");
  TCfgEntry in = FullEntry("Unit1");
  ASSERT_TRUE(MODIFYENTRY(&key, &in));
  const char *spellings[] = {"Unit1", "UNIT1", "unit1"};
  for (const char *name : spellings) {
    TNostraKey k = NameKey(name);
    TCfgEntry out;
    // The filler exposes any byte GETENTRY leaves unwritten, since the memcmp below covers text
    // tails and padding as well.
    std::memset(&out, 0x55, sizeof out);
    ASSERT_TRUE(GETENTRY(&k, &out)) << name;
    EXPECT_EQ(std::memcmp(&in, &out, sizeof in), 0) << name;
  }
  EXPECT_EQ(GETNUMENTRIES(), 1);
  // Reads the columns without the library, so a mix-up made alike in writing and reading cannot
  // cancel itself out.
  StoreFile db(StorePath());
  EXPECT_EQ(db.Text("SELECT Location FROM ConfigEntries"),
            "O'Hare; DROP TABLE ConfigEntries;--");
  EXPECT_EQ(db.Text("SELECT IMA9 FROM ConfigEntries"), "400000000009");
  EXPECT_EQ(db.Text("SELECT DTEAddr11 FROM ConfigEntries"), "311000000000011");
}

TEST_F(Nostral, ModifyUpdatesAnExistingEntry) {
  TNostraKey key = NameKey("UNIT1");
  TCfgEntry e = FullEntry("UNIT1");
  ASSERT_TRUE(MODIFYENTRY(&key, &e));
  std::strcpy(e.ConfigId, "NEWID001");
  // Only the key changes case; e.Name is still "UNIT1". A second row instead of an update would
  // make the count 2.
  TNostraKey lower = NameKey("unit1");
  ASSERT_TRUE(MODIFYENTRY(&lower, &e));
  EXPECT_EQ(GETNUMENTRIES(), 1);
  TCfgEntry out;
  ASSERT_TRUE(GETENTRY(&key, &out));
  EXPECT_STREQ(out.ConfigId, "NEWID001");
  EXPECT_STREQ(out.Name, "UNIT1");  // the stored spelling stays
}

TEST_F(Nostral, NamesLongerThanTheFieldNeverMatch) {
  TNostraKey stored = NameKey("DEST1234");
  TCfgEntry e = FullEntry("DEST1234");
  ASSERT_TRUE(MODIFYENTRY(&stored, &e));
  // Begins with the stored "DEST1234", so a lookup that cut the key to the field would return the
  // wrong entry.
  TNostraKey longKey = NameKey("DEST123456789");  // a whole destination name
  TCfgEntry out;
  EXPECT_FALSE(GETENTRY(&longKey, &out));
  EXPECT_FALSE(MODIFYENTRY(&longKey, &e));
  TNostraKey empty = NameKey("");
  EXPECT_FALSE(GETENTRY(&empty, &out));
  EXPECT_FALSE(MODIFYENTRY(&empty, &e));
  EXPECT_FALSE(GETENTRY(nullptr, &out));
  EXPECT_FALSE(GETENTRY(&stored, nullptr));
  EXPECT_EQ(GETNUMENTRIES(), 1);
}

TEST_F(Nostral, LookupByNetworkAddress) {
  TNostraKey key = NameKey("UNIT1");
  TCfgEntry e = FullEntry("UNIT1");
  ASSERT_TRUE(MODIFYENTRY(&key, &e));
  TNostraKey byAddr;
  std::memset(&byAddr, 0, sizeof byAddr);
  // Kind 1 looks up by trunk type and address together: the same address with trunk type 0 misses
  // further down.
  byAddr.KeyType = 1;
  byAddr.u.NetAddr.TrunkType = 1;
  std::strcpy(byAddr.u.NetAddr.Address, "123456789012345");
  TCfgEntry out;
  ASSERT_TRUE(GETENTRY(&byAddr, &out));
  EXPECT_STREQ(out.Name, "UNIT1");
  byAddr.u.NetAddr.TrunkType = 0;
  EXPECT_FALSE(GETENTRY(&byAddr, &out));
  // The name bytes still match a stored entry, so this fails only if an unknown kind does not fall
  // back to a name lookup.
  TNostraKey unknownKind = key;
  unknownKind.KeyType = 7;
  EXPECT_FALSE(GETENTRY(&unknownKind, &out));
}

TEST_F(Nostral, OverlongStoredValuesAreCutToTheirFields) {
  TNostraKey key = NameKey("UNIT1");
  TCfgEntry e = FullEntry("UNIT1");
  ASSERT_TRUE(MODIFYENTRY(&key, &e));
  {
    StoreFile db(StorePath());
    // SQLite's printf repeats the 'x' 400 times. Reading back must cut 400 characters to 255, 16
    // to 12 and 12 to 8, each with its terminator.
    db.Exec(
        "UPDATE ConfigEntries SET Description = printf('%.400c', 'x'), IMA1 = "
        "'ABCDEFGHIJKLMNOP', "
        "ConfigId = '123456789012'");
  }
  TCfgEntry out;
  ASSERT_TRUE(GETENTRY(&key, &out));
  EXPECT_EQ(std::string(out.Description), std::string(255, 'x'));
  EXPECT_STREQ(out.IMA[1], "ABCDEFGHIJKL");
  EXPECT_STREQ(out.ConfigId, "12345678");
  EXPECT_STREQ(out.CodeVer, "V5.10");  // the next field is untouched
}

TEST_F(Nostral, LookupsSeeWhatOtherConnectionsCommitAtOnce) {
  TNostraKey key = NameKey("UNIT1");
  TCfgEntry e = FullEntry("UNIT1");
  ASSERT_TRUE(MODIFYENTRY(&key, &e));
  TNostraKey byAddr;
  std::memset(&byAddr, 0, sizeof byAddr);
  byAddr.KeyType = 1;
  byAddr.u.NetAddr.TrunkType = 1;
  std::strcpy(byAddr.u.NetAddr.Address, "123456789012345");
  TCfgEntry out;
  // The second round reuses the statements. One left unreset would keep its read open and could
  // block the update below or show old data.
  for (int i = 0; i < 2; ++i) {  // the statements are prepared and kept
    ASSERT_TRUE(GETENTRY(&key, &out));
    ASSERT_TRUE(GETENTRY(&byAddr, &out));
  }
  EXPECT_EQ(GETNUMENTRIES(), 1);
  {
    StoreFile db(StorePath());
    db.Exec("UPDATE ConfigEntries SET LANAddr = '400000000042'");
    // This row counts in GETNUMENTRIES, making 2, although the empty key cannot fetch it.
    db.Exec("INSERT INTO ConfigEntries (Name, TrunkType) VALUES ('', 1)");
  }
  ASSERT_TRUE(GETENTRY(&key, &out));
  EXPECT_STREQ(out.LANAddr, "400000000042");
  EXPECT_EQ(GETNUMENTRIES(), 2);
  /* A row without a name is no node, whichever key finds it. */
  TNostraKey none = NameKey("");
  EXPECT_FALSE(GETENTRY(&none, &out));
  {
    StoreFile db(StorePath());
    db.Exec("DELETE FROM ConfigEntries WHERE Name = 'UNIT1'");
  }
  EXPECT_FALSE(GETENTRY(&key, &out));
  EXPECT_FALSE(GETENTRY(&byAddr, &out));
}

TEST_F(Nostral, GetEntriesFillsInNameOrder) {
  // Byte order would give Mid, ZED, alpha, because capitals sort before small letters; the
  // expected order ignores case.
  const char *names[] = {"ZED", "alpha", "Mid"};
  for (const char *n : names) {
    TNostraKey key = NameKey(n);
    TCfgEntry e = FullEntry(n);
    ASSERT_TRUE(MODIFYENTRY(&key, &e));
  }
  ASSERT_EQ(GETNUMENTRIES(), 3);
  TCfgEntry all[4];
  // With the filler in place, the zero check on all[3] proves that slots beyond the last entry are
  // cleared.
  std::memset(all, 0x55, sizeof all);
  EXPECT_EQ(DBGETENTRIES(4, all), 3);
  EXPECT_STREQ(all[0].Name, "alpha");
  EXPECT_STREQ(all[1].Name, "Mid");
  EXPECT_STREQ(all[2].Name, "ZED");
  TCfgEntry zero;
  std::memset(&zero, 0, sizeof zero);
  EXPECT_EQ(std::memcmp(&all[3], &zero, sizeof zero), 0);
  TCfgEntry two[2];
  // The result is the number of slots filled, not the number stored: room for two out of three
  // gives 2.
  EXPECT_EQ(DBGETENTRIES(2, two), 2);
  EXPECT_EQ(DBGETENTRIES(0, two), 0);
  EXPECT_EQ(DBGETENTRIES(-1, two), 0);
}

TEST_F(Nostral, EntriesDirectory) {
  char buf[80];
  // Sixteen characters, backslash included and terminator not. The call also creates the
  // directory, which is checked below.
  ASSERT_EQ(GETENTRIESDIR(buf, sizeof buf), 16);
  EXPECT_STREQ(buf, "C:\\TARNMAN\\WORK\\");
  EXPECT_TRUE(IsHostDir(Host("C:\\TARNMAN\\WORK")));
  char tiny[8] = "junk";
  // Eight bytes cannot hold the path, so the result is 0 and an empty text, never a shortened
  // path.
  EXPECT_EQ(GETENTRIESDIR(tiny, sizeof tiny), 0);
  EXPECT_STREQ(tiny, "");
}

TEST_F(Nostral, CentralDatabaseDirectorySettingMovesTheStore) {
  SetSetting("UlvarL", "CentralDBDirectory", "C:\\CENTRAL");
  char buf[80];
  GETENTRIESDIR(buf, sizeof buf);
  EXPECT_STREQ(buf, "C:\\CENTRAL\\");
  TNostraKey key = NameKey("UNIT1");
  TCfgEntry e = FullEntry("UNIT1");
  ASSERT_TRUE(MODIFYENTRY(&key, &e));
  EXPECT_TRUE(std::filesystem::exists(Host("C:\\CENTRAL\\TARNMAN.DB")));
  EXPECT_FALSE(std::filesystem::exists(StorePath()));

  // A null value deletes the key. UNIT1 stays in the CENTRAL file, so the count of 0 comes from a
  // different store.
  SetSetting("UlvarL", "CentralDBDirectory", nullptr);
  EXPECT_EQ(GETNUMENTRIES(), 0);  // back on the product directory's store
}

TEST_F(Nostral, DamagedStoreFileFailsCleanly) {
  // The filler is no SQLite header, so the file cannot be read as a database. It must be in place
  // before the first library call opens the store.
  WriteHost(StorePath(), std::string(4096, 'g'));
  INITNOSTRA();
  TNostraKey key = NameKey("UNIT1");
  TCfgEntry e = FullEntry("UNIT1");
  EXPECT_FALSE(MODIFYENTRY(&key, &e));
  EXPECT_FALSE(GETENTRY(&key, &e));
  EXPECT_EQ(GETNUMENTRIES(), 0);
}

}  // namespace
