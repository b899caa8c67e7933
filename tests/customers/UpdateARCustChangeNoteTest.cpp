/*
 * Feeds pairs of customer records, equal except for what a case alters, to DescribeCustomerChanges
 * and checks the counted changes and the exact text of the note. Both records come from
 * customer(), and captions() supplies the one user-defined caption in use. Each wording case also
 * expects CustomerFieldsChanged to agree that something changed, while the unchanged customer must
 * give false, a count of 0 and an empty text. The last tests cover the length limit of the note
 * and the policy chosen from the company's setting.
 */
#include <gtest/gtest.h>

#include "customers/UpdateARCustChangeNote.h"

namespace kv {
namespace {

constexpr const char* crlf = "\r\n";

// Both sides of a comparison start from this record, so a case only has to state what differs. The
// types matter to the wording: with "D" for both, days are told as a day of the month until a case
// sets another type.
ARCUSTRecord customer() {
  ARCUSTRecord c{};
  c.CustomerID = 12;
  c.CustomerName = "A";
  c.Type = "O";
  c.Active = 1;
  c.DueType = "D";
  c.DiscountType = "D";
  return c;
}

// The caption ends in two blanks on purpose: the expected line reads "License No. changed", so
// trailing blanks must be clipped before the caption goes into the note.
USERDEFRecord captions() {
  USERDEFRecord u{};
  u.File = "ARCust";
  u.U3 = "License No.  ";
  return u;
}

struct ChangeCase {
  const char* name;
  // A plain function pointer, so the lambdas below can't capture anything. It gets both records
  // because a case may need an old value as well as a new one.
  void (*change)(ARCUSTRecord& before, ARCUSTRecord& after);
  // Counts changed fields, not lines of text: a permit that is added gives two lines but a count
  // of 1.
  int count;
  std::string lines;  // what follows the header
};

class CustomerChangeLines : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(CustomerChangeLines, AreWordedAsTheNoteTellsThem) {
  const ChangeCase& c = GetParam();
  ARCUSTRecord before = customer();
  ARCUSTRecord after = customer();
  c.change(before, after);
  CustomerChanges changes = DescribeCustomerChanges(before, after, captions());
  EXPECT_EQ(changes.count, c.count);
  // One change has its own singular header without a number, while three give "The following 3
  // changes were made". The std::string around the first literal is needed because two character
  // pointers can't be added.
  std::string header = c.count == 1 ? std::string("The following change was made to this customer record:") + crlf
                                    : "The following " + std::to_string(c.count) +
                                          " changes were made to this customer record:" + crlf;
  EXPECT_EQ(changes.text, header + c.lines);
  EXPECT_TRUE(CustomerFieldsChanged(before, after));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CustomerChangeLines,
    ::testing::Values(
        ChangeCase{"Name", [](ARCUSTRecord&, ARCUSTRecord& a) { a.CustomerName = "B"; }, 1,
                   "> Customer Name changed from 'A' to 'B.'\r\n"},
        ChangeCase{"PermitAdded", [](ARCUSTRecord&, ARCUSTRecord& a) { a.NonTaxPermit = "X"; }, 1,
                   "> Non-Tax Permit # of 'X' was added.\r\n> Non-Tax Permit # changed from  to X\r\n"},
        ChangeCase{"PermitChanged",
                   [](ARCUSTRecord& b, ARCUSTRecord& a) {
                     // With an old value present the permit is told as changed, where the case
                     // before, starting from an empty permit, is told as added. Either way a
                     // second, unquoted line follows and the count stays 1.
                     b.NonTaxPermit = "X";
                     a.NonTaxPermit = "Y";
                   },
                   1, "> Non-Tax Permit #  changed from 'X' to 'Y.'\r\n> Non-Tax Permit # changed from X to Y\r\n"},
        ChangeCase{"TaxRateKeepsThePicturesLeadingBlanks",
                   [](ARCUSTRecord& b, ARCUSTRecord& a) {
                     // Both rates fill six places before the percent sign, so 8.25 has two leading
                     // blanks and 10.00 has one, each after the blank that separates the words.
                     b.TaxRate = 8.25;
                     a.TaxRate = 10;
                   },
                   1, "> Tax Rate changed from   8.25% to  10.00%\r\n"},
        ChangeCase{"AddressAddedAndCityRemoved",
                   [](ARCUSTRecord& b, ARCUSTRecord& a) {
                     // An empty old value makes an addition and an empty new one a removal. The
                     // blanks in front of the street are part of the value and must show up inside
                     // the quotes.
                     a.Address = "  12 Elm St";
                     b.City = "Dayton";
                   },
                   2, "> Address of '  12 Elm St' was added.\r\n> City of 'Dayton' was removed.\r\n"},
        ChangeCase{"DaysWordedByTheNewType",
                   [](ARCUSTRecord& b, ARCUSTRecord& a) {
                     b.DueDays = 10;
                     // The type goes from "D" to "N" together with the days, and the line for the
                     // days follows the new type: "Number of Days until Due". The next case leaves
                     // the type at "D" and gets "Day of Month".
                     a.DueDays = 30;
                     a.DueType = "N";
                   },
                   2,
                   "> Due Type changed to 'Number of Days from Invoice Date'\r\n"
                   "> Number of Days until Due changed to 30\r\n"},
        ChangeCase{"DiscountDayOfMonth", [](ARCUSTRecord&, ARCUSTRecord& a) { a.DiscountDays = 15; }, 1,
                   "> Discount Expires Day of Month changed to 15\r\n"},
        ChangeCase{"Switches",
                   [](ARCUSTRecord&, ARCUSTRecord& a) {
                     a.Active = 0;
                     a.CREDITHOLD = 1;
                     a.Type = "B";
                   },
                   3,
                   "> Customer marked Inactive\r\n> Customer placed on Credit Hold\r\n"
                   "> Customer Type changed to Balance Forward\r\n"},
        ChangeCase{"CreditLimitAsAmount",
                   [](ARCUSTRecord& b, ARCUSTRecord& a) {
                     // The amounts are right-aligned: 7 blanks and the 9 characters of $5,000.00
                     // make 16, as do 6 blanks and the 10 of $12,500.50. The missing second
                     // decimal of 12500.5 is filled in.
                     b.CreditLimit = *Decimal::parse("5000");
                     a.CreditLimit = *Decimal::parse("12500.5");
                   },
                   1, "> Credit Limit changed from" + std::string(7, ' ') + "$5,000.00 to" + std::string(6, ' ') + "$12,500.50\r\n"},
        ChangeCase{"PermitExpiryDates",
                   [](ARCUSTRecord& b, ARCUSTRecord& a) {
                     b.NonTaxPermitExpires = DATE(3, 1, 2025);
                     a.NonTaxPermitExpires = DATE(12, 31, 2026);
                   },
                   1, "> Non-Tax Permit Expiration date changed from 03/01/25 to 12/31/26\r\n"},
        ChangeCase{"UserDefinedFieldByItsCaption",
                   [](ARCUSTRecord& b, ARCUSTRecord& a) {
                     // UD3 takes its name from U3 of the captions record. Its values stand without
                     // quotes and without a closing period, unlike the customer name's.
                     b.UD3 = "L-100";
                     a.UD3 = "L-200";
                   },
                   1, "> License No. changed from L-100 to L-200\r\n"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST(CustomerChangeNote, AnUnchangedCustomerHasNoNote) {
  ARCUSTRecord before = customer();
  ARCUSTRecord after = customer();
  // Fields the note does not compare change nothing either.
  after.CurrentBalance = *Decimal::parse("99.00");
  after.ExternalID = "EXT-1";
  EXPECT_FALSE(CustomerFieldsChanged(before, after));
  // No change means no text at all, not a header that announces 0 changes.
  CustomerChanges changes = DescribeCustomerChanges(before, after, captions());
  EXPECT_EQ(changes.count, 0);
  EXPECT_EQ(changes.text, "");
}

TEST(CustomerChangeNote, ALongNoteIsCutAtAThousandCharactersAndKeepsItsHeader) {
  ARCUSTRecord before = customer();
  ARCUSTRecord after = customer();
  // Pointers to members let one loop fill all fifteen user-defined fields of both records.
  STRING<40> ARCUSTRecord::*fields[] = {&ARCUSTRecord::UD1,  &ARCUSTRecord::UD2,  &ARCUSTRecord::UD3,
                                        &ARCUSTRecord::UD4,  &ARCUSTRecord::UD5,  &ARCUSTRecord::UD6,
                                        &ARCUSTRecord::UD7,  &ARCUSTRecord::UD8,  &ARCUSTRecord::UD9,
                                        &ARCUSTRecord::UD10, &ARCUSTRecord::UD11, &ARCUSTRecord::UD12,
                                        &ARCUSTRecord::UD13, &ARCUSTRecord::UD14, &ARCUSTRecord::UD15};
  for (auto field : fields) {
    // The values alone take 80 characters a line, so fifteen lines need at least 1,200 and the
    // note must run into its limit of 1,000.
    before.*field = std::string(40, 'o');
    after.*field = std::string(40, 'n');
  }
  CustomerChanges changes = DescribeCustomerChanges(before, after, captions());
  // The count still covers all fifteen changes, although the text no longer has room for every
  // line.
  EXPECT_EQ(changes.count, 15);
  EXPECT_EQ(changes.text.size(), 1000u);
  // Searching backwards from position 0 can only match at the very start, which makes this a test
  // for the prefix.
  EXPECT_EQ(changes.text.rfind("The following 15 changes were made to this customer record:\r\n", 0), 0u);
}

// 0 and 1 are the settings this library knows besides asking; any other
// value asks, so that no note is written unasked under a setting it does not know.
TEST(CustomerChangeNotePolicy, FollowsTheCompanysSetting) {
  struct Case {
    BYTE setting;
    ChangeNotePolicy policy;
  };
  for (Case c : {Case{0, ChangeNotePolicy::Never}, Case{1, ChangeNotePolicy::Always}, Case{2, ChangeNotePolicy::Ask},
                 Case{3, ChangeNotePolicy::Ask}, Case{255, ChangeNotePolicy::Ask}})
    EXPECT_EQ(CustomerChangeNotePolicy(c.setting), c.policy) << static_cast<int>(c.setting);
}

}  // namespace
}  // namespace kv
