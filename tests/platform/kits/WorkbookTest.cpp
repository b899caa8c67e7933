// Worksheet names a spreadsheet program takes, and A1 cell names.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kits/Workbook.h"

namespace kv {
namespace WorkbookTestInternal {

// One request for a sheet name: the wanted text, the names the workbook already has, and the name
// that must come out.
struct NameCase {
  const char* wanted;
  std::vector<std::string> taken;
  const char* expected;
  char replacement = '-';
};

class SheetNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SheetNameTest, IsValidAndUnique) {
  EXPECT_EQ(ValidSheetName(GetParam().wanted, GetParam().taken, GetParam().replacement), GetParam().expected);
}

// A sheet name has at most 31 characters. Inv. and the alphabet make exactly 31 and stay whole;
// when that name is taken, the suffix (2) with its blank needs 4, so the text is cut to 27. Taken
// names are compared without regard to case, and the number rises until one is free. Outer
// apostrophes are dropped, and a blank name becomes Sheet.
INSTANTIATE_TEST_SUITE_P(
    Names, SheetNameTest,
    ::testing::Values(NameCase{"Inv. 1001", {}, "Inv. 1001"},
                      NameCase{"Inv. 1/2\\3?4*5[6]7:8", {}, "Inv. 1-2-3-4-5-6-7-8"},
                      NameCase{"Inv. 1001", {"Inv. 1001"}, "Inv. 1001 (2)"},
                      NameCase{"Inv. 1001", {"INV. 1001", "inv. 1001 (2)"}, "Inv. 1001 (3)"},
                      NameCase{"Inv. ABCDEFGHIJKLMNOPQRSTUVWXYZ", {}, "Inv. ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                      NameCase{"Inv. ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"Inv. ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                               "Inv. ABCDEFGHIJKLMNOPQRSTUV (2)"},
                      NameCase{"'quoted'", {}, "quoted"},
                      NameCase{"   ", {}, "Sheet"},
                      NameCase{"A/B Supply", {}, "A_B Supply", '_'},
                      NameCase{"Q:1 [a\\b] *?", {}, "Q_1 _a_b_ __", '_'},
                      NameCase{"A/B Supply", {"A_B Supply"}, "A_B Supply (2)", '_'}));

TEST(CellNameTest, ColumnsAndRowsCountFromZero) {
  CellPlace place;
  ASSERT_TRUE(ParseCellName("A1", place));
  EXPECT_EQ(place, CellPlace(0, 0));
  ASSERT_TRUE(ParseCellName("I50", place));
  // The row comes first, then the column: I50 is row 49, column 8. In AA3 the letters give 1 * 26
  // + 1 = 27, which is 26 counted from zero.
  EXPECT_EQ(place, CellPlace(49, 8));
  ASSERT_TRUE(ParseCellName("AA3", place));
  EXPECT_EQ(place, CellPlace(2, 26));
  // Rows in names begin at 1, so A0 is refused, as is anything after the row number.
  for (const char* bad : {"", "A", "12", "A0", "A1B"}) EXPECT_FALSE(ParseCellName(bad, place)) << bad;
}

// A disk that fills while the workbook is written (here, a limit on the size
// of any file this process writes) fails the save with its reason, and the
// workbook saved before stays whole under its name, with nothing beside it.
TEST(WorkbookSaveTest, AWorkbookThatCannotBeWrittenWholeLeavesTheOlderOne) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / ("kv-workbook-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::path file = folder / "AR Invoices.xlsx";
  Workbook small;
  small.addSheet("Invoices").text("A1", "Invoice");
  std::string error;
  ASSERT_TRUE(small.save(file.string(), error)) << error;
  std::uintmax_t savedSize = fs::file_size(file);

  Workbook large;
  WorkbookSheet& sheet = large.addSheet("Invoices");
  for (int row = 1; row <= 20000; ++row) sheet.text("A" + std::to_string(row), "Invoice line " + std::to_string(row));
  // By default this signal ends the process at the size limit. Ignored, it lets the write fail
  // with an error that save can report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &usual), 0);
  rlimit full = usual;
  // Only the soft limit is lowered; the hard one stays, so the usual value can be set again
  // afterwards.
  full.rlim_cur = 2 * 1024;  // the workbook takes several times that
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  bool saved = large.save(file.string(), error);
  // Restored before the checks, since the limit holds for every file the process writes, a test
  // report included.
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, SIG_DFL);

  EXPECT_FALSE(saved);
  EXPECT_NE(error.find("The workbook " + file.string() + " could not be written: "), std::string::npos) << error;
  EXPECT_EQ(fs::file_size(file), savedSize);
  // One entry means that no partly written file was left beside the workbook.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  fs::remove_all(folder);
}

}  // namespace WorkbookTestInternal
}  // namespace kv
