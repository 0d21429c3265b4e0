// Tests of the file list reader: a full list, one too many, the faults of
// a value with the message each gives, and the sums per destination.
#include "FILELIST.h"

#include <gtest/gtest.h>

#include "instest.h"
#include "win/msgbox.h"

namespace {

using namespace ostrel;

class FileListTest : public insttest::InstTest {
 protected:
  // Writes INSTALL.INI with the values as File1, File2 ... and reads it.
  bool ReadList(const std::vector<std::string> &values) {
    std::string ini = "[TarnMgr]\r\n";
    for (size_t i = 0; i < values.size(); ++i)
      ini += "File" + std::to_string(i + 1) + "=" + values[i] + "\r\n";
    Write(dist_ + "/INSTALL.INI", ini);
    list_.Clear();
    ui::ClearShownBoxes();
    return list_.ReadFileList("A:\\INSTALL.INI", "TarnMgr");
  }
  static std::string Entry(int n) {
    return "1,F" + std::to_string(n) + ".EX_,1,100,0";
  }
  FileList list_;
};

TEST_F(FileListTest, ReadsAFullListAndRefusesOneMore) {
  std::vector<std::string> values;
  for (int n = 1; n <= 148; ++n) values.push_back(Entry(n));
  ASSERT_TRUE(ReadList(values));
  EXPECT_TRUE(ui::ShownBoxes().empty());
  EXPECT_EQ(list_.Entries(), 148);
  EXPECT_STREQ(list_.Entry(148).SourceName, "F148.EX_");
  EXPECT_EQ(list_.Total(DEST_BIN), 14800);

  values.push_back(Entry(149));
  EXPECT_FALSE(ReadList(values));
  ASSERT_EQ(ui::ShownBoxes().size(), 1u);
  EXPECT_EQ(ui::ShownBoxes()[0].text, "Maximum Files Exceeded");
  EXPECT_EQ(ui::ShownBoxes()[0].caption, "Installation");
  EXPECT_EQ(ui::ShownBoxes()[0].style & MB_ICONMASK,
            static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(FileListTest, EachFaultOfAValueGivesItsMessage) {
  struct Case {
    const char *value;
    const char *named;  // after "Error Processing File List.\r\n"
  } cases[] = {
      {"", ""},                      // File1 missing
      {"1,A.EXE,1,100", "1"},        // four fields
      {"1,A.EXE,1,100,", "1"},       // an empty last field is none
      {"1,A.EXE,4,100,0", "1"},      // destination code
      {"1,A.EXE,,100,0", "1"},       // no destination code
      {"X,A.EXE,1,100,0", "X"},      // disk not a number
      {"0,A.EXE,1,100,0", "0"},      // disk 0
      {"256,A.EXE,1,100,0", "256"},  // disk 0 once cut to 8 bits
      {"1,A.EXE,1,big,0", "big"},    // size not a number
      {"1,A.EXE,1,-5,0", "-5"},      // negative size
      {"1,A.EXE,1,99999999999,0", "99999999999"},
      {"1,..\\A.EXE,1,5,0", "..\\A.EXE"},  // names outside the directory
      {"1,SUB/A.EXE,1,5,0", "SUB/A.EXE"},
      {"1,C:A.EXE,1,5,0", "C:A.EXE"},
      {"1,,1,5,0", ""},
  };
  for (const Case &c : cases) {
    EXPECT_FALSE(ReadList({c.value})) << c.value;
    ASSERT_EQ(ui::ShownBoxes().size(), 1u) << c.value;
    EXPECT_EQ(ui::ShownBoxes()[0].text,
              std::string("Error Processing File List.\r\n") + c.named)
        << c.value;
  }
}

TEST_F(FileListTest, FieldsAndTotals) {
  ASSERT_TRUE(ReadList({"1,A_VERY_LONG_NAME.EXE,1,10,1", "2,B.DL_,2,20,0",
                        "2,C.DAT,3,30,x", "3,D.TXT,1,40,0"}));
  ASSERT_EQ(list_.Entries(), 4);
  const FileEntry &a = list_.Entry(1);
  EXPECT_EQ(+a.Disk, 1);
  EXPECT_STREQ(a.SourceName, "A_VERY_LONG_");  // the first 12 characters
  EXPECT_EQ(+a.Dest, DEST_BIN);
  EXPECT_EQ(+a.Flag, 1);
  EXPECT_EQ(+list_.Entry(2).Dest, DEST_SYSTEM);
  EXPECT_EQ(+list_.Entry(2).Flag, 0);
  EXPECT_EQ(+list_.Entry(3).Dest, DEST_OTHER);
  EXPECT_EQ(+list_.Entry(3).Flag, 1);
  EXPECT_EQ(list_.Total(DEST_BIN), 50);
  EXPECT_EQ(list_.Total(DEST_SYSTEM), 20);
  EXPECT_EQ(list_.Total(DEST_OTHER), 30);
}

TEST_F(FileListTest, AGapEndsTheListAndFile1CannotBeEmpty) {
  Write(dist_ + "/INSTALL.INI",
        "[TarnMgr]\r\nFile1=1,A.EXE,1,1,0\r\nFile3=1,C.EXE,1,1,0\r\n");
  ASSERT_TRUE(list_.ReadFileList("A:\\INSTALL.INI", "TarnMgr"));
  EXPECT_EQ(list_.Entries(), 1);
  list_.Clear();
  EXPECT_FALSE(list_.ReadFileList("A:\\INSTALL.INI", "Other"));
}

}  // namespace
