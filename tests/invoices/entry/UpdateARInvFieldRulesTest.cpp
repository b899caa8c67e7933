// The rules of the trade invoice form's customer and job fields that need
// no window: reading a typed customer, completing and searching a job ID,
// and the texts the handlers show.
#include <gtest/gtest.h>

#include "invoices/entry/UpdateARInvFieldRules.h"
#include "platform/runtime/DateTime.h"

namespace kv {
namespace {

// A row with isNumber false is not checked for its number, so the 0 there only fills the field.
struct CustomerText {
  const char* typed;
  bool isNumber;
  ULONG number;
};

// The rows run under the suite name Texts/TypedCustomer, which is why the plain tests further down
// can share the name without using this fixture.
class TypedCustomer : public ::testing::TestWithParam<CustomerText> {};

// The number is read only from a text that was accepted as one. The quotes in the failure output
// make leading and trailing blanks visible.
TEST_P(TypedCustomer, IsANumberOnlyWhenMadeOfBlanksNulsAndDigits) {
  std::string typed = GetParam().typed;
  EXPECT_EQ(IsCustomerNumberText(typed), GetParam().isNumber) << '"' << typed << '"';
  if (GetParam().isNumber) EXPECT_EQ(CustomerNumberOfText(typed), GetParam().number);
}

// Blanks on either side are ignored, and a field of nothing but blanks is a number, 0. One letter,
// a sign or a decimal point makes the whole text a non-number.
INSTANTIATE_TEST_SUITE_P(Texts, TypedCustomer,
                         ::testing::Values(CustomerText{"  1042    ", true, 1042}, CustomerText{" 45", true, 45},
                                           CustomerText{"12", true, 12}, CustomerText{"          ", true, 0},
                                           CustomerText{"smi", false, 0}, CustomerText{"12a", false, 0},
                                           CustomerText{"-12", false, 0}, CustomerText{"1.5", false, 0}));

// The explicit length of 4 keeps both NULs in the string. Built from the literal alone it would
// end at "10", which is also why this case cannot be a row of the table above.
TEST(TypedCustomer, ANulCountsAsABlank) {
  std::string typed("10\0\0", 4);
  EXPECT_TRUE(IsCustomerNumberText(typed));
  EXPECT_EQ(CustomerNumberOfText(typed), 10u);
}

// Blanks after the typed text are dropped before comparing, so "Smith  " still finds "SMITH
// ELECTRIC". A match inside the name does not count, nor does a name shorter than the typed text.
TEST(TypedCustomer, MatchesTheStartOfANameInAnyLetterCase) {
  EXPECT_TRUE(NameStartsWith("Smithers Plumbing", "smi"));
  EXPECT_TRUE(NameStartsWith("SMITH ELECTRIC", "Smith  "));
  EXPECT_FALSE(NameStartsWith("Blacksmith Iron", "smi"));
  EXPECT_FALSE(NameStartsWith("Sm", "smi"));
}

struct JobPadding {
  const char* typed;
  int length;
  const char* padded;
};

class JobIDPadding : public ::testing::TestWithParam<JobPadding> {};

// The zeros go on the right: "12" at length 3 becomes "120", not "012".
TEST_P(JobIDPadding, FillsWithZerosUpToTheJobNumberLength) {
  EXPECT_EQ(PaddedJobID(GetParam().typed, GetParam().length), GetParam().padded);
}

// Trailing blanks are not counted as characters, so a blank-padded "12" also gives "120". An empty
// ID stays empty instead of becoming all zeros, and one longer than the length is not cut.
INSTANTIATE_TEST_SUITE_P(Lengths, JobIDPadding,
                         ::testing::Values(JobPadding{"12", 3, "120"}, JobPadding{"12        ", 3, "120"},
                                           JobPadding{"123", 3, "123"}, JobPadding{"", 3, ""},
                                           JobPadding{"1", 10, "1000000000"}, JobPadding{"12345", 3, "12345"}));

// The blanks that fill up the city are cut before the comma. A blank city takes its comma with it.
TEST(CustomerCityLine, JoinsCityStateAndZipOrLeavesTheCityOut) {
  EXPECT_EQ(CustomerCityLine("San Antonio                   ", "TX", "78205"), "San Antonio, TX 78205");
  EXPECT_EQ(CustomerCityLine("   ", "TX", "78205"), "TX 78205");
}

// The last argument is the job's present customer, and 0 selects the wording for a job that has
// none. The job ID loses its trailing blanks, so the full stop follows it directly.
TEST(CustomerConflict, NamesTheJobsCustomerOrSaysThereIsNone) {
  EXPECT_EQ(CustomerConflictText(17, "1001      ", 4),
            "Customer 17 is not currently |associated with job 1001.  Currently, |customer 4 is connected to |"
            "this job.  Would you like to permanently |associate customer 17 with this job?");
  EXPECT_EQ(CustomerConflictText(17, "1001", 0),
            "Customer 17 is not currently |associated with job 1001.  Currently, |there is no customer is "
            "connected to this job.  |Would you like to permanently associate customer 17|with this job?");
}

// An address line of blanks counts as missing, and its bar goes too, so no empty line is left. Two
// blanks separate state and zip here, against one in CustomerCityLine.
TEST(CustomerDetails, ShowTheSecondAddressLineOnlyWhenThereIsOne) {
  CustomerDetails customer{"Smith Electric", "12 Main St", "Suite 4", "Austin    ", "TX", "78701",
                           "(512) 555-0100", "(512) 555-0101"};
  EXPECT_EQ(AdditionalCustomerInformation(customer),
            "Smith Electric|12 Main St|Suite 4|Austin, TX  78701||Phone: (512) 555-0100|Fax: (512) 555-0101");
  customer.address2 = "   ";
  EXPECT_EQ(AdditionalCustomerInformation(customer),
            "Smith Electric|12 Main St|Austin, TX  78701||Phone: (512) 555-0100|Fax: (512) 555-0101");
}

// The two switches are independent: warnExpired governs a permit that has run out, warnAdvance one
// that soon will.
struct PermitCase {
  int daysToExpiry;  // from today; 0 expires today
  bool warnExpired, warnAdvance;
  const char* caption;  // "" none
};

class Permit : public ::testing::TestWithParam<PermitCase> {};

// Dates are whole day numbers, so the offset is simply added to today. No warning is compared as
// an empty caption.
TEST_P(Permit, WarnsWhenExpiredOrWithinThirtyDays) {
  LONG today = DATE(1, 15, 2026);
  std::optional<CustomerWarning> warning =
      PermitWarning(GetParam().warnExpired, GetParam().warnAdvance, today + GetParam().daysToExpiry, today);
  EXPECT_EQ(warning ? warning->caption : "", GetParam().caption);
}

// Day 30 still warns and day 31 does not, while a permit that expires today already counts as
// expired. With warnExpired off, that permit gets no advance warning in its place.
INSTANTIATE_TEST_SUITE_P(Days, Permit,
                         ::testing::Values(PermitCase{30, true, true, "Permit Expiring Soon"},
                                           PermitCase{31, true, true, ""},
                                           PermitCase{0, true, true, "Permit Expired"},
                                           PermitCase{-5, true, true, "Permit Expired"},
                                           PermitCase{0, false, true, ""},
                                           PermitCase{10, true, false, ""}));

// February 14 is 30 days after January 15, the last day that warns in advance. An expiry of 0
// means no date and gives no warning, although as a number it lies before today.
TEST(Permit, TextsGiveTheDate) {
  LONG today = DATE(1, 15, 2026);
  EXPECT_EQ(PermitWarning(true, true, DATE(1, 10, 2026), today)->text,
            "This customer's Non Tax Permit |expired on 01/10/26.");
  EXPECT_EQ(PermitWarning(true, true, DATE(2, 14, 2026), today)->text,
            "This customer's Non Tax Permit |will expire on 02/14/26.");
  EXPECT_FALSE(PermitWarning(true, true, 0, today));
}

struct CreditCase {
  bool hold;
  long long limit, balance;
  const char* caption;
};

class Credit : public ::testing::TestWithParam<CreditCase> {};

// The caption shows which of the two questions was chosen, since at most one comes back.
TEST_P(Credit, AsksAboutHoldFirstAndALimitOnlyWhenThereIsOne) {
  std::optional<CustomerWarning> question =
      CreditQuestion(GetParam().hold, Decimal(GetParam().limit), Decimal(GetParam().balance));
  EXPECT_EQ(question ? question->caption : "", GetParam().caption);
}

// A hold wins over an exceeded limit and is asked about even without one. The balance must be
// above the limit, so 1000 against 1000 asks nothing. A limit of 0 means none, so a balance of
// 5000 passes.
INSTANTIATE_TEST_SUITE_P(Customers, Credit,
                         ::testing::Values(CreditCase{true, 1000, 5000, "Credit Hold Warning"},
                                           CreditCase{true, 0, 0, "Credit Hold Warning"},
                                           CreditCase{false, 1000, 5000, "Credit Limit Reached"},
                                           CreditCase{false, 1000, 1000, ""},
                                           CreditCase{false, 0, 5000, ""}));

// 523450 scaled by 2 places is 5,234.50. The limit is given as a whole number and is still shown
// with cents.
TEST(Credit, TheLimitQuestionShowsBothAmounts) {
  EXPECT_EQ(CreditQuestion(false, Decimal(1000), Decimal::fromScaled(523450, 2))->text,
            "This customer has an outstanding balance of $5,234.50|which is above their credit limit of "
            "$1,000.00.|Are you sure you wish to enter an invoice at this time?");
}

}  // namespace
}  // namespace kv
