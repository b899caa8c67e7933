// The plain-paper billing's heading: the whole letterhead of seven lines,
// each line whole however long, above the sold-to box, and the job's
// project manager beside the billing's terms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dictionary/JCMANAGER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"

namespace kv::testing::standardlayouts {
namespace PlainBillingLetterheadTestInternal {

// Prints one billing through ARP13006C and checks where its heading lands on the first kept page.
// The fixture opens two files, JCMANAGER and PREMP, beside those of its base and closes them again
// after the test. The letterhead and the records are set before the call, because the checks read
// what that run left in the kept pages and the export. Texts are looked up by exact match and then
// compared by their x and y.
class PlainBillingLetterhead : public StandardLayoutTest {
protected:
  void SetUp() override {
    StandardLayoutTest::SetUp();
    for (File* f : {&JCMANAGER, &PREMP}) {
      CREATE(*f);
      OPEN(*f);
    }
  }
  void TearDown() override {
    for (File* f : {&JCMANAGER, &PREMP}) {
      f->relate().Kill();
      // A loop, not a single CLOSE, because a file can be open more than once; it ends when IsOpen
      // turns false.
      f->access().Kill();
      while (IsOpen(*f)) CLOSE(*f);
    }
    StandardLayoutTest::TearDown();
  }

  // Adds the employee and then the row tying that employee to job J-100 with a role. An ASSERT in
  // here leaves only this helper, so the test itself runs on after a failed ADD.
  static void addManager(ULONG record, ULONG employee, const char* role, const char* name) {
    CLEAR(PREMP);
    PRE.EmployeeID = employee;
    PRE.FullName = name;
    ADD(PREMP);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLEAR(JCMANAGER);
    JCM.RecordID = record;
    JCM.JobID = "J-100";
    JCM.EmployeeID = employee;
    JCM.Role = role;
    ADD(JCMANAGER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The texts of the first page, top to bottom.
  std::vector<pages::TextItem> firstPage() const {
    std::vector<pages::TextItem> items;
    for (const pages::TextItem& item : textOf(user.keptPages)) {
      if (item.page == 1) items.push_back(item);
    }
    return items;
  }
};

TEST_F(PlainBillingLetterhead, PrintsEveryLetterheadLineWholeAndTheProjectManager) {
  PrintRun& road = ThisThreadPrintRun();
  road.Heading.Name = "Redstone Builders Supply Company";
  const std::vector<std::string> lines = {"2200 Quarry Road",        "Suite 400, Building C",
                                          "Round Rock, TX  78664",    "Phone: 512-555-0140  Fax: 512-555-0141",
                                          "Licensed and insured",     "Bonded in Texas and Oklahoma",
                                          "TX Contractor License 40551"};
  for (std::size_t i = 0; i < lines.size(); ++i) road.Heading.Lines[i] = lines[i];
  addJob();
  // The estimator comes first and a second project manager last, so taking the job's first or last
  // row whatever its role would fail the checks below.
  addManager(1, 7, "Estimator", "Ray Estimator");
  addManager(2, 8, "Project Manager", "Lena Okafor");
  addManager(3, 9, "Project Manager", "Second Manager");
  addBilling(1, 2, "B-501");
  reopenFiles();
  ASSERT_TRUE(CallProcedure("ARP13006C"));

  std::vector<pages::TextItem> page = firstPage();
  // Returns the first item whose whole text matches, or null, so a line cut short or drawn in
  // pieces is not found. The pointers lead into page, which must stay unchanged while they are
  // used.
  auto find = [&](const std::string& text) -> const pages::TextItem* {
    for (const pages::TextItem& item : page) {
      if (item.text == text) return &item;
    }
    return nullptr;
  };
  const pages::TextItem* name = find("Redstone Builders Supply Company");
  ASSERT_NE(name, nullptr) << pageDumpOf(user.keptPages);
  // Moves down with each line found, so the seven lines must stand in order, each strictly below
  // the one before.
  int above = name->y;
  for (const std::string& line : lines) {
    const pages::TextItem* shown = find(line);
    ASSERT_NE(shown, nullptr) << line << "\n" << pageDumpOf(user.keptPages);
    EXPECT_EQ(shown->x, name->x) << line;
    EXPECT_GT(shown->y, above) << line;
    above = shown->y;
  }
  // The last letterhead line stands above the sold-to box's first line.
  const pages::TextItem* sold = find("SOLD");
  ASSERT_NE(sold, nullptr);
  EXPECT_LT(above + 150, sold->y);

  const pages::TextItem* caption = find("PROJECT MANAGER:");
  const pages::TextItem* manager = find("Lena Okafor");
  ASSERT_NE(caption, nullptr) << pageDumpOf(user.keptPages);
  ASSERT_NE(manager, nullptr) << pageDumpOf(user.keptPages);
  EXPECT_EQ(manager->y, caption->y);
  EXPECT_EQ(find("Second Manager"), nullptr);
  // The name is followed at once by the line end, so it must be the last field of its export line.
  EXPECT_NE(exportDumpOf().find("|Terms:|||Project Manager:|Lena Okafor\n"), std::string::npos) << exportDumpOf();
}

}  // namespace PlainBillingLetterheadTestInternal
}  // namespace kv::testing::standardlayouts
