#include <gtest/gtest.h>

#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/PHONE.h"
#include "platform/runtime/Strings.h"
#include "platform/kits/SiblingStore.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

using ZunMiscForms = MiscWindowsTest;

std::vector<std::string> phones() {
  std::vector<std::string> rows;
  eachRecord(PHONE, [&] {
    rows.push_back(std::to_string(PHO.CUSTOMERID) + " " + CLIP(PHO.TYPE.view()) + " " + CLIP(PHO.NUMBER.view()) + " " +
                   CLIP(PHO.EXTENSION.view()));
  });
  return rows;
}

std::vector<std::string> contacts() {
  std::vector<std::string> rows;
  eachRecord(CONTACT, [&] {
    rows.push_back(std::to_string(CON.CUSTOMERID) + " " + CLIP(CON.FirstName.view()) + " " +
                   CLIP(CON.MiddleInitial.view()) + " " + CLIP(CON.LastName.view()) + " " + CLIP(CON.PHONE.view()) +
                   " " + std::to_string(CON.EMAILSTATEMENT));
  });
  return rows;
}

// A phone number added from a customer's form belongs to that customer,
// with its type capitalised and its number formatted.
TEST_F(ZunMiscForms, ANewPhoneBelongsToTheCustomerOnTheForm) {
  Run r = run("UpdatePhone", 1, R"(fetch ARCUST KEYCUSTOMERID "4"
window "Adding a Phone Number"
type ?PHO:TYPE "mobile"
type ?PHO:NUMBER "515 555 0199"
expect field ?PHO:NUMBER "(515) 555-0199"
type ?PHO:EXTENSION "12"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(phones(), std::vector<std::string>{"4 Mobile (515) 555-0199 12"});
}

// A number is what a phone row is for: OK stops at the empty number, and
// cancelling then writes nothing.
TEST_F(ZunMiscForms, APhoneWithoutANumberIsNotSaved) {
  Run r = run("UpdatePhone", 1, R"(fetch ARCUST KEYCUSTOMERID "4"
type ?PHO:TYPE "Office"
press ?OK
window "Adding a Phone Number"
press ?CANCEL
expect closed 2
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(phones().empty());
}

// The caller's PHO:CUSTOMERID names the owner when set; a change keeps it.
TEST_F(ZunMiscForms, APhoneChangedKeepsItsCustomer) {
  CLEAR(PHONE);
  PHO.RECORDID = 1;
  PHO.CUSTOMERID = 9;
  PHO.TYPE = "Office";
  PHO.NUMBER = "(210) 555-0154";
  add(PHONE);
  Run r = run("UpdatePhone", 2, R"(fetch ARCUST KEYCUSTOMERID "4"
fetch PHONE KEYRECORDID "1"
window "Changing a Phone Number"
type ?PHO:NUMBER "2105550160"
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(phones(), std::vector<std::string>{"9 Office (210) 555-0160 "});
}

// A contact needs a name; with one it is saved for the customer on the form.
TEST_F(ZunMiscForms, AContactNeedsANameAndBelongsToTheCustomer) {
  Run r = run("UpdateContact", 1, R"(fetch ARCUST KEYCUSTOMERID "9"
window "Adding a Contact"
type ?CON:PHONE "2105550177"
press ?OK
expect message "first or last name"
answer 1
type ?CON:FirstName "miguel"
type ?CON:MiddleInitial "a"
type ?CON:LastName "reyes"
check ?CON:EMAILSTATEMENT
press ?OK
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // The demo's contacts of customers 1 to 3 and 26 stand before it, three
  // of them taking statements by e-mail.
  EXPECT_EQ(contacts(), (std::vector<std::string>{"1 Ruth  Kessler  1", "1 Omar  Haddad  0", "1 Omar  Haddad  0",
                                                  "2 Lena  Fischer  0", "3 Tom  Becker  1", "3 Alice  Moreno  1",
                                                  "26 Nora  Whitlock  0", "26 Caleb  Ruiz  0",
                                                  "9 Miguel A Reyes (210) 555-0177 1"}));
}

// The attachment form changes the details of the attachment in the buffer;
// deleting removes the record and its stored copy; it never adds one.
TEST_F(ZunMiscForms, AttachmentDetailsChangeAndDeleteButNeverAdd) {
  auto captionsOnFile = [] {
    std::vector<std::string> captions;
    eachRecord(IMAGES, [&] { captions.push_back(CLIP(IMG.CAPTION.view())); });
    return captions;
  };
  // The demo's other attachments (an invoice's, a receipt's) stand beside
  // the customer's first one and are left as they are.
  std::vector<std::string> demo = captionsOnFile();
  ASSERT_FALSE(demo.empty());
  std::vector<std::string> others(demo.begin() + 1, demo.end());
  ASSERT_FALSE(others.empty());
  Run changed = run("UpdateImages", 2, R"(fetch IMAGES KEYRECORDID "1"
window "Changing an Attachment"
type ?IMG:CAPTION "Credit application 2026"
press ?OK
expect closed 1
)");
  ASSERT_EQ(changed.result.status, 0) << changed.result.failure;
  std::vector<std::string> changedCaptions{"Credit application 2026"};
  changedCaptions.insert(changedCaptions.end(), others.begin(), others.end());
  EXPECT_EQ(captionsOnFile(), changedCaptions);

  Run added = run("UpdateImages", 1, "expect closed 2\n");
  ASSERT_EQ(added.result.status, 0) << added.result.failure;
  EXPECT_TRUE(added.shown.empty() || added.shown.front().kind != "window");

  ASSERT_TRUE(std::filesystem::exists(StoredAttachment(1)));
  Run deleted = run("UpdateImages", 3, R"(fetch IMAGES KEYRECORDID "1"
press ?OK
expect message "delete"
answer 1
expect closed 1
)");
  ASSERT_EQ(deleted.result.status, 0) << deleted.result.failure;
  EXPECT_EQ(captionsOnFile(), others);
  EXPECT_EQ(others.front(), "Invoice #997 to Customer (1) Abbott Mechanical Con");
  EXPECT_FALSE(std::filesystem::exists(StoredAttachment(1)));
}

}  // namespace
}  // namespace kv::testing
