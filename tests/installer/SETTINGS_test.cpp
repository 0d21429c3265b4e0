// Tests of the settings table: every row against what it writes, values
// already present kept, the workstation section of an earlier installation
// removed by a standalone one, the file's owner-only access and a failed
// write.
#include "SETTINGS.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "instest.h"
#include "win/profile.h"

namespace {

using namespace ostrel;

// Runs UpdateIniFiles on a Setup and reads the INI files back through the profile call, so values
// are seen as a program would see them. Each test starts from a fresh home and varies what is
// already in the files or whether the installation is standalone. The installer's log is opened
// beforehand, because the update reports to it and two tests check its lines.
class SettingsTest : public insttest::InstTest {
 protected:
  void SetUp() override {
    InstTest::SetUp();
    s_.DestDir = "C:\\TARN\\";
    s_.Str[STR_PASSWORD] = "secret";
    s_.Log.OpenLog("Tarn/Manager");
  }
  static std::string Get(const char *file, const char *section,
                         const char *key) {
    char buf[256] = {0};
    // The default "?" marks an absent key, so a missing value cannot be confused with an empty
    // one.
    GetPrivateProfileString(section, key, "?", buf, sizeof buf, file);
    return buf;
  }
  ostrel::Setup s_;
};

TEST_F(SettingsTest, EveryRowWritesItsValueOnAFreshMachine) {
  // Nothing is in the INI files yet, so the table's defaults are what gets written, with paths
  // built from DestDir.
  UpdateIniFiles(s_);
  struct Expect {
    const char *file, *section, *key, *value;
  } expected[] = {
      {"KOLVMAN.INI", "Marsel", "ParmFileDir", "C:\\TARN\\work\\"},
      {"KOLVMAN.INI", "Marsel", "EntriesBackupDir", "C:\\TARN\\work.bak\\"},
      {"KOLVMAN.INI", "Marsel", "RetainCHK", "0"},
      {"KOLVMAN.INI", "QVUtilL", "TarnManDir", "C:\\TARN\\"},
      {"KOLVMAN.INI", "OperatorAlert", "AutoStart", "0"},
      {"KOLVMAN.INI", "LANTSR", "LogFile", "0"},
      {"KOLVMAN.INI", "YORVEL", "LogFile", "0"},
      {"KOLVMAN.INI", "PellamL", "LogFile", "0"},
      {"KOLVMAN.INI", "KOLVNetL", "KESSIM", "0"},
      {"KOLVMAN.INI", "Orvast", "BroadcastTestTO", "8"},
      {"KOLVMAN.INI", "Orvast", "MaxPendingConnections", "10"},
      {"KOLVMAN.INI", "Orvast", "MaxSessions1", "100"},
      {"KOLVMAN.INI", "Orvast", "MaxSessions2", "10"},
      {"KOLVMAN.INI", "Orvast", "MaxSessions3", "10"},
      {"KOLVMAN.INI", "Orvast", "OrvastLog", "1"},
      {"KOLVMAN.INI", "Orvast", "T1Seconds", "1"},
      {"KOLVMAN.INI", "Orvast", "NetIP", "1"},
      {"KOLVMAN.INI", "Orvast", "NetLLC", "0"},
      {"KOLVMAN.INI", "Kermit", "Timeout", "8"},
      {"KOLVMAN.INI", "Brisel", "CallTimerNotOk", "10"},
      {"KOLVMAN.INI", "Brisel", "OCLongThreshold", "4"},
      {"KOLVMAN.INI", "Brisel", "LoadNetStacks", "0"},
      {"KOLVMAN.INI", "QVAlarms", "AlarmLogFileName", "AlarmLog"},
      {"KOLVMAN.INI", "QVAlarms", "LogAlarms", "1"},
      {"KOLVMAN.INI", "Telnet", "LogFile", "0"},
      {"KOLVMAN.INI", "SNMP", "LogFile", "0"},
      {"KOLVMAN.INI", "SNMP", "PollInterval", "60"},
      {"KOLVMAN.INI", "SNMP", "QueryTimeOut", "6"},
      {"KOLVMAN.INI", "SNMP", "QueryRetry", "3"},
      {"MARSEL.INI", "Directories", "EntriesBackupDir", "C:\\TARN\\work.bak\\"},
      {"HALDORE.INI", "Directories", "EntriesBackupDir",
       "C:\\TARN\\work.bak\\"},
      {"HALDORE.INI", "Overrides", "ForceCodeLoad", "0"},
      {"PEVRANT.INI", "Directories", "EntriesBackupDir",
       "C:\\TARN\\work.bak\\"},
      {"PEVRANT.INI", "Overrides", "ForceCodeLoad", "0"},
      {"SOLWENIK.INI", "Directories", "EntriesBackupDir",
       "C:\\TARN\\work.bak\\"},
      {"SOLWENIK.INI", "Overrides", "ForceCodeLoad", "0"},
      {"KOLVMAN.INI", "NMS", "DefaultPassword", "secret"},
  };
  for (const Expect &e : expected)
    EXPECT_EQ(Get(e.file, e.section, e.key), e.value)
        << e.file << " " << e.section << " " << e.key;
  // The table holds these rows in this order, after the workstation rows.
  auto rows = SettingRows();
  // The three extra rows are the workstation ones at the front, hence the offset below:
  // expected[0] is compared with rows[3].
  ASSERT_EQ(rows.size(), std::size(expected) + 3);
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_STREQ(rows[i + 3].file, expected[i].file);
    EXPECT_STREQ(rows[i + 3].key, expected[i].key);
  }
  struct stat st;
  ASSERT_EQ(stat(IniPath("KOLVMAN.INI").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // it holds the default password
}

TEST_F(SettingsTest, PresentValuesStayAndStandaloneDropsTheWorkstation) {
  // Mixes values that must survive, such as PollInterval=30, with ones the installer sets
  // regardless, such as RetainCHK=1, and a workstation section left by a distributed installation.
  Write(IniPath("KOLVMAN.INI"),
        "[UlvarL]\r\nStationName=WS1\r\nCentralDBDirectory=N:\\WORK\\\r\n"
        "[SNMP]\r\nPollInterval=30\r\nQueryRetry=\r\n"
        "[Marsel]\r\nRetainCHK=1\r\n[Orvast]\r\nNetIP=0\r\nNetLLC=0\r\n"
        "MaxSessions1=12345\r\n[NMS]\r\nDefaultPassword=mine\r\n");
  chmod(IniPath("KOLVMAN.INI").c_str(), 0644);
  // Makes NetLLC come out as 1; on the fresh machine above, without this flag, it is 0.
  s_.UseLlc = true;
  UpdateIniFiles(s_);
  EXPECT_EQ(Get("KOLVMAN.INI", "SNMP", "PollInterval"), "30");
  EXPECT_EQ(Get("KOLVMAN.INI", "SNMP", "QueryRetry"), "3");  // empty: absent
  // Unlike PollInterval, this row overwrites what is present: the 1 from the file becomes 0, and
  // NetIP below goes from 0 to 1.
  EXPECT_EQ(Get("KOLVMAN.INI", "Marsel", "RetainCHK"), "0");
  EXPECT_EQ(Get("KOLVMAN.INI", "Orvast", "NetIP"), "1");
  EXPECT_EQ(Get("KOLVMAN.INI", "Orvast", "NetLLC"), "1");
  EXPECT_EQ(Get("KOLVMAN.INI", "Orvast", "MaxSessions1"), "12345");
  EXPECT_EQ(Get("KOLVMAN.INI", "NMS", "DefaultPassword"), "mine");
  EXPECT_EQ(Get("KOLVMAN.INI", "UlvarL", "StationName"), "?");
  EXPECT_EQ(Get("KOLVMAN.INI", "UlvarL", "CentralDBDirectory"), "?");
  // Looks at the raw text because Get would also report "?" if an empty [UlvarL] heading were
  // left.
  EXPECT_EQ(Read(IniPath("KOLVMAN.INI")).find("UlvarL"), std::string::npos);
  auto log = CrLfLines(Read(LogPath()));
  // The log's head takes the first two lines, so the update's own lines start at index 2.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "Updating KOLVMAN.INI");
  EXPECT_EQ(log[3], "Standalone");
}

TEST_F(SettingsTest, DistributedWritesTheWorkstation) {
  // The station name and central directory are written only for a distributed installation; both
  // are set before the update reads them.
  s_.Standalone = false;
  s_.StationName = "WS1";
  s_.CentralDir = "N:\\TARN\\WORK\\";
  UpdateIniFiles(s_);
  EXPECT_EQ(Get("KOLVMAN.INI", "UlvarL", "StationName"), "WS1");
  EXPECT_EQ(Get("KOLVMAN.INI", "UlvarL", "CentralDBDirectory"),
            "N:\\TARN\\WORK\\");
  auto log = CrLfLines(Read(LogPath()));
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[3], "Distributed - WS1");
}

TEST_F(SettingsTest, AFailedWriteIsRaisedAfterTheRemainingRows) {
  // HALDORE.INI cannot be written: a directory stands in its place.
  std::filesystem::create_directories(IniPath("HALDORE.INI"));
  try {
    UpdateIniFiles(s_);
    FAIL() << "no error raised";
  } catch (const InstallError &e) {
    // The error has to name the file that failed, although rows for other files were handled after
    // it.
    EXPECT_NE(std::string(e.what()).find("HALDORE.INI"), std::string::npos);
  }
  // The rows after the failed ones were still written.
  EXPECT_EQ(Get("SOLWENIK.INI", "Overrides", "ForceCodeLoad"), "0");
  // This row is the last in the table, so finding it shows that the run reached the end.
  EXPECT_EQ(Get("KOLVMAN.INI", "NMS", "DefaultPassword"), "secret");
}

}  // namespace
