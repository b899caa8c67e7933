// The demo company's customer-list formats print what a clerk trying them
// should see: the detail listing carries ship-to addresses, contacts and
// notes, the phone list an extension, and the labels of the mailing list
// leave out the customers who asked to be left off it.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/DemoCompanyCopy.h"

namespace kv::testing {
namespace DemoCustomerListsTestInternal {

class DemoCustomerListsTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : {&ARCUST, &USERFILE}) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    kv::testsupport::CopyDemoCompany((root / "data").string());
    for (File* f : {&ARCUST, &USERFILE}) OPEN(*f);
    UserID = "ADM";
  }

  // Prints the demo format of that title as the format list does; answers
  // the texts of its pages, a line each, between line ends.
  std::string printFormat(const std::string& title) {
    OPEN(ARLIMITS);
    bool found = false;
    SET(ARL.KEYLIMITID);
    while (!found) {
      NEXT(ARLIMITS);
      if (ERRORCODE() != 0) break;
      found = CLIP(ARL.ReportTitle.view()) == title;
    }
    CLOSE(ARLIMITS);
    EXPECT_TRUE(found) << title;
    if (!found) return "";
    REPORTFILTER = std::to_string(ARL.LimitID);
    user.keptPages.clear();
    EXPECT_TRUE(CallProcedure("PRINTARCUSTSERVER"));
    std::string text = "\n";
    for (const pages::TextItem& item : textOf(user.keptPages)) text += TRIM(item.text) + "\n";
    return text;
  }
  static bool shows(const std::string& text, const std::string& line) {
    return text.find("\n" + line + "\n") != std::string::npos;
  }
};

TEST_F(DemoCustomerListsTest, TheDemoFormatsShowWhatSetsCustomersApart) {
  std::string detail = printFormat("Customer Detail - Customers 1 to 10");
  for (const char* line : {"Ship-To Addresses", "Abbott Mech - Fairborn Yard", "Additional Contacts", "Ruth Kessler",
                           "Notes", "Credit review", "www.blueridgehvac.example", "(540) 555-0110"}) {
    EXPECT_TRUE(shows(detail, line)) << line;
  }
  EXPECT_FALSE(shows(detail, "Frontier Steel Erectors")) << "customer 12 is past the range";

  std::string phones = printFormat("Phone List - All Customers");
  EXPECT_TRUE(shows(phones, "(717) 555-0178 x204")) << phones;

  std::string labels = printFormat("Mailing Labels - Mailing List");
  EXPECT_TRUE(shows(labels, "Abbott Mechanical Contractors"));
  for (const char* offList : {"High Desert Drywall", "Northern Lights Security Systems", "Mesa Verde Stucco"}) {
    EXPECT_FALSE(shows(labels, offList)) << offList;
  }
}

}  // namespace DemoCustomerListsTestInternal
}  // namespace kv::testing
