// Form files: the text read into a form and written back unchanged, and
// what a broken text says, with its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/reportbuilder/FormFile.h"

namespace kv::testing {
namespace {

// Covers both kinds of band: those with a fixed place carry at=, the flowing ones height=. A
// doubled quote inside a quoted text stands for one quote, and a part of font= may stay empty.
const char* sampleForm = R"(# a sample
type PrintSample
name Sample form
filter =ARIP:UserID = UserID
order ARIP:InvoiceNo, -ARIP:Amount
paper 8500x5500
units thous
copies 2
printdialog
area 500,1500,7500,3500
band pageheader at=500,300,7500,1000
  text 0,0,4000,300 "Say ""hello""" font="Arial,14,,700"
  field 5000,0,2500,200 ARIP:InvoiceNo "@s15" right
  image 0,400,1000,500 "=CompanyLogo"
end
band breakheader height=300 on="ARIP:CustomerID" newpage
  expr 0,0,3000,200 "'Customer ' & ARIP:CustomerID"
end
band detail height=200
  expr 5500,0,2000,200 "ARDP:Quantity * ARDP:UnitPrice" "@n-14.2" right
  line 0,190,7500,0
  box 0,0,7500,200
end
band summary height=300
  text 0,0,1000,200 "Total"
end
)";

TEST(FormFile, ReadsEverySettingBandAndItem) {
  FormDefinition form = ParseForm(sampleForm);
  EXPECT_EQ(form.reportType, "PrintSample");
  EXPECT_EQ(form.name, "Sample form");
  // The leading "=" stays part of the filter, so whoever evaluates it has to take it off.
  EXPECT_EQ(form.filter, "=ARIP:UserID = UserID");
  EXPECT_EQ(form.order, "ARIP:InvoiceNo, -ARIP:Amount");
  EXPECT_EQ(form.paper, "8500x5500");
  EXPECT_EQ(form.copies, 2);
  EXPECT_TRUE(form.printDialog);
  // printdialog is a bare word without a value: its presence sets the flag and its absence leaves
  // it false.
  EXPECT_FALSE(ParseForm("type PrintSample\n").printDialog);
  // The area is optional. With value_or(0) a missing height fails the comparison instead of
  // reading an empty optional.
  EXPECT_EQ(form.areaHeight.value_or(0), 3500);
  ASSERT_EQ(form.bands.size(), 4u);
  EXPECT_EQ(form.bands[0].kind, FormBandKind::PageHeader);
  // The second number of at=500,300,7500,1000.
  EXPECT_EQ(form.bands[0].y, 300);
  ASSERT_EQ(form.bands[0].items.size(), 3u);
  EXPECT_EQ(form.bands[0].items[0].text, "Say \"hello\"");
  EXPECT_EQ(form.bands[0].items[0].font, "Arial,14,,700");
  EXPECT_EQ(form.bands[0].items[1].kind, FormItemKind::Field);
  // For a field the bare name comes first, and the quoted text after it is the picture.
  EXPECT_EQ(form.bands[0].items[1].picture, "@s15");
  EXPECT_EQ(form.bands[0].items[1].align, "right");
  EXPECT_EQ(form.bands[1].on, "ARIP:CustomerID");
  EXPECT_TRUE(form.bands[1].newPage);
  EXPECT_FALSE(form.bands[2].newPage);
  // An expression is kept in the same text member that holds the words of a text item; the item's
  // kind tells them apart.
  EXPECT_EQ(form.bands[2].items[0].text, "ARDP:Quantity * ARDP:UnitPrice");
  EXPECT_EQ(form.bands[2].items[1].kind, FormItemKind::Line);
  EXPECT_EQ(form.bands[3].kind, FormBandKind::Summary);
}

TEST(FormFile, WritesWhatItReads) {
  FormDefinition form = ParseForm(sampleForm);
  std::string text = FormText(form);
  // The written text is compared with its own second writing, not with sampleForm, so spacing and
  // comment lines of the sample do not matter. A value lost in the first writing would go
  // unnoticed here, which is why the fields are compared below.
  EXPECT_EQ(FormText(ParseForm(text)), text);
  FormDefinition again = ParseForm(text);
  EXPECT_EQ(again.bands[0].items[0].text, "Say \"hello\"");
  EXPECT_EQ(again.filter, form.filter);
  EXPECT_TRUE(again.printDialog);
  EXPECT_EQ(again.bands[1].on, form.bands[1].on);
}

TEST(FormFile, BrokenTextsNameTheirLineAndFault) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  } cases[] = {
      {"type T\nband detail\nend\n", 2, "needs height="},
      {"type T\nband pageheader height=100\nend\n", 2, "needs at="},
      {"type T\nband breakheader height=100\nend\n", 2, "on="},
      {"type T\nband detail height=100\n  field 0,0,10,10\nend\n", 3, "takes its text"},
      {"type T\nband detail height=100\n  text 0,0,10 \"a\"\nend\n", 3, "four numbers"},
      {"type T\nband detail height=100\n  text 0,0,10,10 \"a\nend\n", 3, "closing quote"},
      {"type T\nband detail height=100\n  circle 0,0,10,10\nend\n", 3, "is no item"},
      {"type T\nband detail height=100\n", 2, "has no \"end\""},
      {"type T\nend\n", 2, "without a band"},
      {"type T\ncolour red\n", 2, "unknown setting"},
      {"type T\ncopies 0\n", 2, "1 or more"},
      {"type T\nband pagefooter at=0,0,10,10 newpage\nend\n", 2, "cannot end its page"},
      {"name Only a name\n", 0, "no report type"},
  };
  for (const Case& c : cases) {
    // ADD_FAILURE is reached only if ParseForm accepts the text. It does not stop the test, so the
    // remaining cases still run.
    try {
      ParseForm(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const FormFileError& error) {
      EXPECT_EQ(error.line(), c.line) << c.text;
      // The table holds only a telling part of each message, so the rest of the wording is free.
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

TEST(FormFile, SavesAndLoadsAFileAndNamesAFileItCannotRead) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv-form-file-test";
  std::filesystem::create_directories(folder);
  std::string path = (folder / "sample.rpt").string();
  SaveFormFile(path, ParseForm(sampleForm));
  EXPECT_EQ(LoadFormFile(path).name, "Sample form");
  // Once the save has returned, no sample.rpt.new may be left beside the form.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  try {
    LoadFormFile((folder / "missing.rpt").string());
    ADD_FAILURE() << "a missing file loaded";
  } catch (const FormFileError& error) {
    // There is no line to name when the file cannot be opened, so the message has to carry the
    // file's name.
    EXPECT_NE(std::string(error.what()).find("missing.rpt"), std::string::npos);
  }
  std::ofstream(folder / "broken.rpt") << "type T\nband detail\nend\n";
  try {
    LoadFormFile((folder / "broken.rpt").string());
    ADD_FAILURE() << "a broken file loaded";
  } catch (const FormFileError& error) {
    EXPECT_EQ(error.line(), 2);
    // Loading puts the path before the parser's message, while line() still gives the bare number.
    EXPECT_EQ(std::string(error.what()), (folder / "broken.rpt").string() + ": Line 2: a flowing band needs height=");
  }
  std::filesystem::create_directories(folder / "blocked.rpt");  // a folder where the file should go
  // A folder of that name blocks the write even for a user with full rights. The failure must
  // arrive as a FormFileError, the type callers already catch for loading.
  EXPECT_THROW(SaveFormFile((folder / "blocked.rpt").string(), ParseForm(sampleForm)), FormFileError);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kv::testing
