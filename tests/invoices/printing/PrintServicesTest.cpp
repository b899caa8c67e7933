// The print road's small services: the mail address check both e-mail
// lists share, the e-mail queue row of a printed invoice, the tax-rate text
// and the date change of one invoice.
#include <gtest/gtest.h>

#include <string>

#include "invoices/printing/InvoiceDateChange.h"
#include "invoices/printing/InvoiceEmailServices.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/EmailAddress.h"

namespace kv::testing {
namespace {

// Calls the mail address check, the e-mail queue, the tax-rate text and the date change directly,
// mostly from tables that pair inputs with the expected result. Only the queue test works on
// shared state: it fills the ARCUST and ARINVPRT buffers and reads the row back from the calling
// thread's PrintRun, which it empties before and after. The date change is asked in three separate
// steps: whether the choices are refused, whether an invoice is passed over, and what its new
// dates are.
TEST(MailableAddressTest, AddressesAsMailServersTakeThem) {
  struct Case {
    const char* address;
    bool valid;
  };
  const Case cases[] = {
      {"anna@korvane.com", true},
      {"  Anna.Smith@Mail.Korvane.COM ", true},
      {"anna+invoices@korvane.com", true},         // a plus in the local part
      {"billing@korvane.construction", true},      // a top-level domain of twelve letters
      {"o'neil@korvane.ie", true},
      {"anna@korvanecom", false},                  // a domain without a dot
      {"anna.korvane.com", false},                 // no at sign
      {"anna smith@korvane.com", false},           // a blank before the at sign
      {"anna@@korvane.com", false},
      {"anna@korvane..com", false},
      {".anna@korvane.com", false},
      {"anna.@korvane.com", false},
      {"anna@-korvane.com", false},
      {"anna@korvane.c", false},                   // a one-letter top-level domain
      {"anna@korvane.c0m", false},
      {"anna(at)korvane.com", false},
      {"", false},
  };
  // The quotes make blanks and the empty address visible in a failure. Blanks around an address
  // are accepted, as the second case shows, while one inside it is not.
  for (const Case& c : cases) EXPECT_EQ(IsMailableAddress(c.address), c.valid) << "'" << c.address << "'";
}

// The status follows from the address alone: none gives "Missing", one that fails the address
// check gives "Invalid". The kind follows from the invoice type: 0 and 4 give "T", 2 and 3 give
// "P".
TEST(InvoiceEmailRowTest, StatusTagKindAndPagesOfOneCopy) {
  struct Case {
    const char* email;
    const char* status;
    BYTE type;
    const char* kind;
  };
  const Case cases[] = {
      {"ap@ortiz-drywall.com", "Valid", 0, "T"},
      {"ap at ortiz", "Invalid", 2, "P"},
      {"", "Missing", 3, "P"},
      {"ap@ortiz-drywall.com", "Valid", 4, "T"},  // a type-4 invoice is a trade invoice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    ARCUSTRecord customer{};
    customer.CustomerID = 42;
    customer.CustomerName = "Ortiz Drywall";
    customer.Email = c.email;
    customer.Contact = "Rosa Ortiz";
    ARINVPRTRecord header{};
    header.InvoiceNo = "1001";
    header.Type = c.type;
    header.InvoiceID = 17;
    InvoiceEmailRow row = InvoiceEmailRowOf(customer, header, 3, 5);
    EXPECT_EQ(row.Status, c.status);
    bool valid = std::string(c.status) == "Valid";
    // Only a row with a usable address starts out tagged; "Missing" and "Invalid" rows are still
    // built, but with tag 0 and the other icon.
    EXPECT_EQ(row.Tag, valid ? 1 : 0);
    EXPECT_EQ(row.TagIcon, valid ? 2 : 1);
    EXPECT_EQ(row.Kind, c.kind);
    EXPECT_EQ(row.PageRange, "3-5");
    EXPECT_EQ(row.InvoiceID, 17u);
    // Without an address the contact stands alone, with no empty angle brackets. An invalid
    // address is still written out, so the list shows what was entered.
    EXPECT_EQ(row.FullAddressList, std::string(c.email).empty() ? "Rosa Ortiz" : "Rosa Ortiz <" + std::string(c.email) + ">");
  }
}

// The number is blank here, so the date takes its place with the month first: March 9, 2026
// becomes "03/09/26".
TEST(InvoiceEmailRowTest, AnInvoiceWithoutANumberIsListedByItsDate) {
  ARCUSTRecord customer{};
  ARINVPRTRecord header{};
  header.InvoiceDate = DATE(3, 9, 2026);
  EXPECT_EQ(InvoiceEmailRowOf(customer, header, 1, 1).Invoice, "03/09/26");
}

TEST(InvoiceEmailRowTest, AddingARowMarksTheRunsMailShort) {
  PrintRun& run = ThisThreadPrintRun();
  // The run is a reference to the thread's own state, so rows left by earlier work would upset the
  // count below.
  run = PrintRun{};
  CLEAR(ARCUST);
  CLEAR(ARINVPRT);
  // ADDTOINVOICEEMAILQ is given only the two page numbers; customer and invoice come from the
  // global record buffers, which must be filled before the call.
  ARC.Email = "ap@ortiz-drywall.com";
  ADDTOINVOICEEMAILQ(1, 2);
  ADDTOINVOICEEMAILQ(3, 3);
  // Two rows were added and the value is still 1: it is a mark, not a count.
  EXPECT_EQ(run.ShortEmail, 1);
  ASSERT_EQ(run.InvoiceEmailQueue.size(), 2u);
  EXPECT_EQ(run.InvoiceEmailQueue[1].PageRange, "3-3");
  run = PrintRun{};
}

TEST(TaxRateDisplayTest, RatesAndAmountsAsOnePercentage) {
  // The parse result is dereferenced unchecked, so the table may hold only texts that are valid
  // decimals.
  auto d = [](const char* text) { return *Decimal::parse(text); };
  struct Case {
    const char* base;
    const char* amount2;
    const char* amount3;
    const char* rate;
    int decimals;
    const char* text;
  };
  // With a base, the two amounts become a percentage of it and are added to the rate: (3.00 +
  // 1.00) / 200.00 is 2%, plus 5 gives 7.0000%. A total of zero gives an empty text, and so does a
  // request for 5 decimals, where 2, 3 and 4 are accepted.
  const Case cases[] = {
      {"0", "0", "0", "5", 4, "(5.0000%)"},
      {"0", "0", "0", "5", 2, "(5.00%)"},
      {"0", "0", "0", "5", 3, "(5.000%)"},
      {"0", "0", "0", "5", 5, ""},
      {"0", "12.00", "3.00", "0", 4, ""},          // no base: the amounts are left out, no division
      {"200.00", "3.00", "1.00", "5", 4, "(7.0000%)"},
      {"300.00", "1.00", "0", "0", 4, "(0.3333%)"},
      {"100.00", "0", "0", "0", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " " + c.amount2 + " " + c.amount3 + " " + c.rate);
    EXPECT_EQ(TaxRateDisplay(d(c.base), d(c.amount2), d(c.amount3), d(c.rate), Decimal(), Decimal(), c.decimals),
              c.text);
  }
  // The three rates add up.
  EXPECT_EQ(TaxRateDisplay(Decimal(), Decimal(), Decimal(), d("4"), d("1.5"), d("0.25"), 2), "(5.75%)");
}

TEST(InvoiceDateChangeTest, EachKindMovesTheDatesItShould) {
  // Takes year, month, day and reorders them for DATE, which wants the month first. In the tables
  // a plain 0 stands for a blank date.
  auto on = [](int y, int m, int d) { return LONG(DATE(m, d, y)); };
  struct Case {
    const char* name;
    char kind;
    SHORT count;
    LONG newDate;
    InvoiceDates before;
    InvoiceDates after;
  };
  // 'M' moves each date by calendar months on its own, cutting the day to the month's end, and 'A'
  // adds days. 'C' sets the invoice date and shifts the due date by the same distance: March 1 to
  // April 10 is 40 days, so March 31 becomes May 10. Without an invoice date there is no distance,
  // and the due date stays. A blank date stays blank under 'M' and 'A'.
  const Case cases[] = {
      {"a month on from the 31st ends the month", 'M', 1, 0, {on(2026, 1, 31), on(2026, 3, 2), 0},
       {on(2026, 2, 28), on(2026, 4, 2), 0}},
      {"leap February", 'M', 1, 0, {on(2024, 1, 31), 0, 0}, {on(2024, 2, 29), 0, 0}},
      {"a month back into the year before", 'M', -1, 0, {on(2026, 1, 15), on(2026, 2, 14), on(2026, 1, 25)},
       {on(2025, 12, 15), on(2026, 1, 14), on(2025, 12, 25)}},
      {"thirty days", 'A', 30, 0, {on(2026, 3, 1), on(2026, 3, 31), on(2026, 3, 11)},
       {on(2026, 3, 31), on(2026, 4, 30), on(2026, 4, 10)}},
      {"a week back", 'A', -7, 0, {on(2026, 3, 1), 0, on(2026, 3, 11)}, {on(2026, 2, 22), 0, on(2026, 3, 4)}},
      {"to a date keeps the terms", 'C', 0, on(2026, 4, 10), {on(2026, 3, 1), on(2026, 3, 31), 0},
       {on(2026, 4, 10), on(2026, 5, 10), 0}},
      {"to a date without an invoice date", 'C', 0, on(2026, 4, 10), {0, on(2026, 3, 31), 0},
       {on(2026, 4, 10), on(2026, 3, 31), 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DateChangeChoices change;
    change.ChangeType = c.kind;
    change.Count = c.count;
    change.NewDate = c.newDate;
    InvoiceDates after = ChangedInvoiceDates(c.before, change);
    EXPECT_EQ(after.invoice, c.after.invoice);
    EXPECT_EQ(after.due, c.after.due);
    EXPECT_EQ(after.discount, c.after.discount);
  }
}

TEST(InvoiceDateChangeTest, AChangeToABlankDateIsRefused) {
  DateChangeChoices change;
  change.ChangeType = 'C';
  // NewDate has not been set yet, so this also relies on new choices starting with a blank date.
  // An empty text means the change may go ahead.
  EXPECT_FALSE(DateChangeRefusal(change).empty());
  change.NewDate = DATE(4, 10, 2026);
  EXPECT_EQ(DateChangeRefusal(change), "");
  change.ChangeType = 'M';
  // A move by months does not use NewDate, so a blank one is no reason to refuse.
  change.NewDate = 0;
  EXPECT_EQ(DateChangeRefusal(change), "");
}

TEST(InvoiceDateChangeTest, RangesIncludeTheirEnds) {
  DateChangeChoices change;
  change.SelectCustomers = 1;
  change.FirstCustomer = change.LastCustomer = 7;
  change.SelectDates = 1;
  change.FirstDate = DATE(3, 1, 2026);
  change.LastDate = DATE(3, 31, 2026);
  // True means the invoice is skipped, so the two end dates must give false.
  EXPECT_FALSE(DateChangePassesOver(change, 7, DATE(3, 1, 2026)));
  EXPECT_FALSE(DateChangePassesOver(change, 7, DATE(3, 31, 2026)));
  EXPECT_TRUE(DateChangePassesOver(change, 7, DATE(4, 1, 2026)));
  // The date lies inside the range, but customer 8 does not: failing one selection is enough to be
  // passed over.
  EXPECT_TRUE(DateChangePassesOver(change, 8, DATE(3, 15, 2026)));
  // The bounds stay filled in; with both switches off they no longer count, and an invoice outside
  // both ranges is taken.
  change.SelectCustomers = change.SelectDates = 0;
  EXPECT_FALSE(DateChangePassesOver(change, 8, DATE(4, 1, 2026)));
}

}  // namespace
}  // namespace kv::testing
