// The e-mail merge: each source's fields, blank and unknown fields kept as
// written, blanks around values, case-sensitive names, the length cut and a
// brace left open.
#include <gtest/gtest.h>

#include <string>

#include "contacts/MergeMessageText.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/DateTime.h"

namespace kv {
namespace {

// A fixed day, so that {Date} merges to 03/15/24 whenever the tests run.
const LONG today = DATE(3, 15, 2024).serial();

// Fills the record buffers directly; no file is opened, as the merge takes its values from the
// buffers. All four are cleared first so that nothing from another test shows through and fields
// not set here, such as the fax number, are blank.
class MergeMessageTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    CLEAR(CMMASTER);
    CLEAR(PREMP);
    CLEAR(APVENDOR);
    CLEAR(ARCUST);
    CMM.Name = "Acme, Inc.";
    CMM.Contact = "Ann Acme";
    CMM.ContactFirstName = "Ann";
    CMM.Email = "ann@acme.com";
    CMM.NextContact = DATE(4, 2, 2024);
    CMM.UD3 = "Gold";
    PRE.FirstName = "Ann";
    PRE.LastName = "Lee";
    PRE.Phone2 = "555-0101";
    APV.VendorName = "Bolt Supply";
    ARC.CustomerName = "Top Roof";
    ARC.UD15 = "North";
  }
};

// The company name differs in each of the three records that have one, so a value taken from the
// wrong source shows up in the result.
TEST_F(MergeMessageTextTest, ReplacesTheFieldsOfEachSource) {
  struct Case {
    const char* source;
    const char* text;
    const char* merged;
  };
  // A field stays as written when its value is blank ({Fax}), when its name is unknown or in
  // another letter case, or when the source has no such field, as {Company Name} for Employees.
  // CMMaster works as a second label for the contacts. Trailing blanks of the text are dropped.
  const Case cases[] = {
      {"Contacts", "Dear {Contact First Name},", "Dear Ann,"},
      {"Contacts", "{Company Name} <{Email}> level {USD:U3}", "Acme, Inc. <ann@acme.com> level Gold"},
      {"Contacts", "Call on {Next Contact Date}, sent {Date} by {User Name}.", "Call on 04/02/24, sent 03/15/24 by Mary J. Smith."},
      {"Contacts", "Fax: {Fax} today", "Fax: {Fax} today"},
      {"Contacts", "Hi {Nickname}!", "Hi {Nickname}!"},
      {"Contacts", "{company name}", "{company name}"},
      {"Contacts", "No fields here   ", "No fields here"},
      {"Contacts", "Dear {Contact First Name, see you", "Dear {Contact First Name, see you"},
      {"Employees", "{First Name} {Last Name} ({Mobile Phone})", "Ann Lee (555-0101)"},
      {"Employees", "{Company Name}", "{Company Name}"},
      {"Vendors", "For {Company Name}", "For Bolt Supply"},
      {"Customers", "{Company Name} region {USD:U15}", "Top Roof region North"},
      {"CMMaster", "{Company Name} on {Date}", "{Company Name} on 03/15/24"},
  };
  for (const Case& c : cases) {
    // The source and text are added to the failure because all rows share this one line.
    EXPECT_EQ(MergeMessageText(c.text, c.source, "Mary J. Smith", today), c.merged) << c.source << ": " << c.text;
  }
}

TEST_F(MergeMessageTextTest, AMergeLongerThanTheLimitIsCut) {
  std::string text;
  // Each field merges to 10 characters, so 2000 of them would make 20,000. The test needs
  // MergedTextLength to be below that.
  for (int i = 0; i < 2000; ++i) text += "{Company Name}";
  std::string merged = MergeMessageText(text, "Contacts", "", today);
  ASSERT_EQ(merged.size(), MergedTextLength);
  EXPECT_EQ(merged.substr(0, 20), "Acme, Inc.Acme, Inc.");
}

}  // namespace
}  // namespace kv
