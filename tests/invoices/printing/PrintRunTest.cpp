// A print run over tagged batches: which invoices it takes and in what
// order, how it numbers them from the company's counter, what a reprint of
// a customer selects, the company heading, the date change of tagged
// batches on file, and one print at a time per user.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintFillFixture.h"
#include "invoices/printing/CompanyHeading.h"
#include "invoices/printing/InvoiceDateChange.h"
#include "invoices/printing/InvoiceNumberCounter.h"
#include "invoices/printing/InvoicePrintRows.h"
#include "frame/PrintRunGuard.h"
#include "invoices/printing/UsersPrintRows.h"
#include "invoices/printing/WaitingRetentionBillings.h"
#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/runtime/DateTime.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace {

using testsupport::addCustomer;

// Adds customers 8 and 9 to the fixture's customer 7. The helpers work through the shared record
// buffers (ARIB, SYS) and the shared TAGQUE, so each call overwrites what an earlier one left
// there. Tests should keep returned values, not read a buffer later.
class PrintRunTest : public PrintFillTest {
protected:
  void SetUp() override {
    PrintFillTest::SetUp();
    addCustomer({.id = 8, .name = "Baker Supply"});
    addCustomer({.id = 9, .name = "Avery Roofing"});
  }

  // Clears the buffer first, so a field not passed here, such as the job, is blank and not left
  // over from the invoice before. The batch is stored as text. A failed ASSERT_EQ leaves only this
  // helper; the calling test runs on.
  static void addUnposted(ULONG id, LONG batch, const char* number, ULONG customer, BYTE type = 0,
                          BYTE printed = 0, LONG date = 0) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    ARIB.BatchNo = std::to_string(batch);
    ARIB.InvoiceNo = number;
    ARIB.CustomerID = customer;
    ARIB.TYPE = type;
    ARIB.PrintFlag = printed;
    ARIB.INVOICEDATE = date;
    ADD(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Replaces the tagged batches: without Free a second call in one test would add to the first.
  static void tag(std::initializer_list<LONG> batches) {
    TAGQUE.Free();
    for (LONG batch : batches) {
      TAGQUE.ID = batch;
      TAGQUE.Add();
    }
  }

  static void setCounter(ULONG next) {
    SET(SYSTEMS);
    // PUT writes back the record last read, so the company record has to be read before its
    // counter is changed. The fixture adds exactly one such record.
    NEXT(SYSTEMS);
    SYS.NextInvoiceNo = next;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  static ULONG counter() {
    // Reads the record from the file again, so the result is what was stored by the code under
    // test and not what a test last put into SYS.
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    return SYS.NextInvoiceNo;
  }

  // The trade pass of a batch run with the options.
  void fillTagged(const PrintOptions& options) {
    // The options are copied into this thread's run, so what a fill changes there, such as the
    // next InvoiceNumber, does not reach the caller's options. The zero in DECIMALVARIABLE is the
    // request that makes the fill take the tagged batches.
    PrintRun& run = ThisThreadPrintRun();
    run.Options = options;
    run.Pass = 'T';
    DECIMALVARIABLE = Decimal();
    FillPrintRows(run);
  }

  // Returns a copy, so two invoices can be compared although both pass through the one ARIB
  // buffer. The check is EXPECT because ASSERT cannot be used in a function that returns a value;
  // after a failed GET the record returned means nothing.
  static ARINVBRecord unposted(ULONG id) {
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    GET(ARINVB, ARINVBRecord::KEYINVOICEID);
    EXPECT_EQ(ERRORCODE(), 0) << id;
    return ARIB;
  }

  // Follows the order of headers(), by user and then by row number, which for a single user's rows
  // is the order they were filled in. The rows are not filtered: if two users have rows, both
  // users' numbers come back.
  std::vector<std::string> printedNumbers() {
    std::vector<std::string> numbers;
    for (const ARINVPRTRecord& row : headers()) numbers.push_back(row.InvoiceNo.str());
    return numbers;
  }

  std::vector<ULONG> printedCustomers() {
    std::vector<ULONG> customers;
    for (const ARINVPRTRecord& row : headers()) customers.push_back(row.CustomerID);
    return customers;
  }
};

// Numbers are given in print order, and the order is the invoice numbers'
// as text: "" < "10" < "9".
TEST_F(PrintRunTest, AssigningAllNumbersFollowsTheTextOrderAndMovesTheCounterOn) {
  // The IDs run against the text order on purpose: by number text the order is 3 (blank), 2
  // ("10"), 1 ("9"), so they get 1001, 1002 and 1003. Numbering by ID or by numeric value would
  // give other results.
  addUnposted(1, 5, "9", 7);
  addUnposted(2, 5, "10", 7);
  addUnposted(3, 5, "", 7);
  addUnposted(4, 6, "", 7);  // a batch not tagged
  tag({5});
  PrintOptions options;
  options.AssignInvoiceNumber = 'A';
  options.InvoiceNumber = 1001;
  fillTagged(options);
  for (const MessageRequest& m : messages.shown) ADD_FAILURE() << m.text;
  EXPECT_EQ(unposted(3).InvoiceNo.str(), "1001");
  EXPECT_EQ(unposted(2).InvoiceNo.str(), "1002");
  EXPECT_EQ(unposted(1).InvoiceNo.str(), "1003");
  EXPECT_EQ(unposted(4).InvoiceNo.str(), "");
  // The printed flag waits for the print: the fill only names the invoices.
  for (ULONG id : {1u, 2u, 3u, 4u}) EXPECT_EQ(unposted(id).PrintFlag, 0) << id;
  std::vector<ULONG> marked;
  for (const PrintMark& mark : ThisThreadPrintRun().PendingMarks) {
    EXPECT_FALSE(mark.Posted);
    marked.push_back(mark.InvoiceID);
  }
  // The marks stand in print order, not ID order, and invoice 4 has none because its batch is not
  // tagged.
  EXPECT_EQ(marked, (std::vector<ULONG>{3, 2, 1}));
  EXPECT_EQ(counter(), 1004u);
  // The run's own options move on with the counter, to one past the last number given: 1001 + 3 =
  // 1004.
  EXPECT_EQ(ThisThreadPrintRun().Options.InvoiceNumber, 1004u);
  EXPECT_EQ(printedNumbers(), (std::vector<std::string>{"1001", "1002", "1003"}));
}

TEST_F(PrintRunTest, BlankNumbersOnlyAndNoNumbers) {
  addUnposted(1, 5, "77", 7);
  addUnposted(2, 5, "", 7);
  addUnposted(3, 5, "DRAW 4", 7);  // a draw's placeholder is no number
  tag({5});
  setCounter(500);
  PrintOptions options;
  // The 'N' fill comes first because it must leave the invoices as they are for the 'B' fill after
  // it.
  options.AssignInvoiceNumber = 'N';
  options.InvoiceNumber = 500;
  fillTagged(options);
  EXPECT_EQ(unposted(2).InvoiceNo.str(), "");
  EXPECT_EQ(counter(), 500u);
  // In text order the blank comes first, then "77", then "DRAW 4". The blank takes 500, "77" keeps
  // its number and uses none up, and the draw takes 501, so the counter ends at 502 and not 503.
  options.AssignInvoiceNumber = 'B';
  fillTagged(options);
  EXPECT_EQ(unposted(1).InvoiceNo.str(), "77");
  EXPECT_EQ(unposted(2).InvoiceNo.str(), "500");
  EXPECT_EQ(unposted(3).InvoiceNo.str(), "501");
  EXPECT_EQ(counter(), 502u);
}

// A start below the counter would give numbers given already: the counter
// wins, the user is told where the numbers start, and nothing moves the
// counter back.
TEST_F(PrintRunTest, ALowerStartNeitherRepeatsNumbersNorMovesTheCounterBack) {
  addUnposted(1, 5, "", 7);
  addUnposted(2, 5, "", 8);
  tag({5});
  setCounter(2000);
  PrintOptions options;
  options.AssignInvoiceNumber = 'B';
  options.InvoiceNumber = 1001;
  fillTagged(options);
  EXPECT_EQ(unposted(1).InvoiceNo.str(), "2000");
  EXPECT_EQ(unposted(2).InvoiceNo.str(), "2001");
  EXPECT_EQ(counter(), 2002u);
  // The user is told the number the invoices start from, once.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "The Beginning Invoice Number 1001 has already been given.|The invoices are numbered from 2000.");
  // True does not mean the counter moved: 1500 lies below 2002, so the call succeeds and changes
  // nothing. Only a higher number, like 3000, is stored.
  EXPECT_TRUE(RaiseNextInvoiceNumber(1500));
  EXPECT_EQ(counter(), 2002u);
  EXPECT_TRUE(RaiseNextInvoiceNumber(3000));
  EXPECT_EQ(counter(), 3000u);
  // A run that starts where the counter stands says nothing.
  messages.shown.clear();
  // 'A' numbers again an invoice that has a number already: invoice 1 goes from 2000 to 3000.
  options.AssignInvoiceNumber = 'A';
  options.InvoiceNumber = 3000;
  fillTagged(options);
  EXPECT_EQ(unposted(1).InvoiceNo.str(), "3000");
  EXPECT_TRUE(messages.shown.empty());
}

// Another station numbering between two of this run's numbers: each number
// comes from the counter as it stands, so none is given twice.
TEST_F(PrintRunTest, NumbersTakenBetweenByAnotherStationAreNotGivenAgain) {
  setCounter(1001);
  // The argument is the lowest number wanted. The call gives the higher of it and the counter, and
  // sets the counter one past that: 1001 leaves 1002, the other station's 1 gives 1002, and this
  // run's 1002 then gives 1003.
  EXPECT_EQ(TakeInvoiceNumber(1001), 1001u);
  ULONG otherStation = TakeInvoiceNumber(1);
  EXPECT_EQ(otherStation, 1002u);
  EXPECT_EQ(TakeInvoiceNumber(1002), 1003u);
  EXPECT_EQ(counter(), 1004u);
}

TEST_F(PrintRunTest, ThePrintConditionAndThePassChooseTheInvoices) {
  addUnposted(1, 5, "A1", 7, 0, 0);
  addUnposted(2, 5, "A2", 7, 0, 1);
  addUnposted(3, 5, "A3", 7, 4, 0);  // type 4 prints with the trade invoices
  addUnposted(4, 5, "A4", 7, 2, 0);
  tag({5});
  // 'U' takes the invoices whose printed flag is 0, 'P' those whose flag is 1, and 'A' both. A4 is
  // of type 2 and so is in none of these lists, as all three fills are trade passes.
  struct Case {
    char condition;
    std::vector<std::string> printed;
  };
  for (const Case& c : {Case{'U', {"A1", "A3"}}, Case{'P', {"A2"}}, Case{'A', {"A1", "A2", "A3"}}}) {
    SCOPED_TRACE(c.condition);
    PrintOptions options;
    options.PrintCondition = c.condition;
    options.SetPrintedFlag = 0;
    fillTagged(options);
    EXPECT_EQ(printedNumbers(), c.printed);
  }
  // The fill is called directly because fillTagged would set the pass to 'T'. DECIMALVARIABLE is
  // not set again here, so this pass depends on the fillTagged calls before it.
  PrintRun& run = ThisThreadPrintRun();
  run.Options = PrintOptions{};
  run.Pass = 'P';
  FillPrintRows(run);
  EXPECT_EQ(printedNumbers(), (std::vector<std::string>{"A4"}));
}

TEST_F(PrintRunTest, TheSortOrdersInvoicesOfAllTaggedBatches) {
  addUnposted(1, 5, "300", 9);
  addUnposted(2, 6, "100", 8);
  addUnposted(3, 5, "200", 7);
  tag({5, 6});
  // Sort 0 goes by invoice number across both batches (100, 200, 300), 1 by customer name and 2 by
  // customer ID. Customer 7 is stored as "Smith; Anna" and so comes last by name; sorted as
  // printed, "Anna Smith" would come first.
  struct Case {
    BYTE sort;
    std::vector<ULONG> customers;
  };
  // Customer 7 prints as "Anna Smith", 8 is Baker Supply, 9 Avery Roofing;
  // the name sort compares the names as stored.
  for (const Case& c : {Case{0, {8, 7, 9}}, Case{1, {9, 8, 7}}, Case{2, {7, 8, 9}}}) {
    SCOPED_TRACE(int(c.sort));
    PrintOptions options;
    options.InvoiceSort = c.sort;
    fillTagged(options);
    EXPECT_EQ(printedCustomers(), c.customers);
  }
}

// Gives customer 7 four posted invoices that are already flagged as printed. Their type stays 0
// from the CLEAR, which puts them in the trade pass that reprinted() runs.
class ReprintTest : public PrintRunTest {
protected:
  void SetUp() override {
    PrintRunTest::SetUp();
    post(11, "1", DATE(1, 10, 2026), "J1");
    post(12, "100", DATE(1, 20, 2026), "J2");
    post(13, "2", DATE(1, 31, 2026), "J3");
    post(14, "3", DATE(2, 1, 2026), "J1");
  }

  static void post(ULONG id, const char* number, LONG date, const char* job) {
    CLEAR(ARINV);
    ARI.InvoiceID = id;
    ARI.CustomerID = 7;
    ARI.InvoiceNo = number;
    ARI.InvoiceDate = date;
    ARI.JobID = job;
    ARI.PrintFlag = 1;
    ADD(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  std::vector<std::string> reprinted(const ReprintRanges& ranges) {
    PrintRun& run = ThisThreadPrintRun();
    run.Options = PrintOptions{};
    run.Options.Reprint = ranges;
    run.Pass = 'T';
    // The request code says that this is a reprint, and GLOBALREPORTLIMIT says for which customer;
    // both must be set before the fill.
    DECIMALVARIABLE = Decimal::fromScaled(ReprintRequestCents, 2);
    GLOBALREPORTLIMIT = 7;
    FillPrintRows(run);
    std::vector<std::string> numbers = printedNumbers();
    // Sorted as text, so the expected lists state only which invoices were chosen and do not
    // depend on the print order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }
};

TEST_F(ReprintTest, EachRangeInUseNarrowsTheCustomersPostedInvoices) {
  auto dates = [](LONG from, LONG to) {
    ReprintRanges r;
    r.SelectedDates = 1;
    r.DateFrom = from;
    r.DateTo = to;
    return r;
  };
  auto numbers = [](const char* from, const char* to) {
    ReprintRanges r;
    r.SelectedInvoices = 1;
    r.InvoiceFrom = from;
    r.InvoiceTo = to;
    return r;
  };
  auto jobs = [](const char* from, const char* to) {
    ReprintRanges r;
    r.SelectedJobs = 1;
    r.JobFrom = from;
    r.JobTo = to;
    return r;
  };
  // These dates would match no invoice. With the switch off all four must still print, which shows
  // that the switch and not a filled-in date puts a range to use.
  ReprintRanges unused = dates(DATE(1, 1, 2030), DATE(1, 2, 2030));
  unused.SelectedDates = 0;
  ReprintRanges reversed = numbers("3", "1");
  struct Case {
    const char* name;
    ReprintRanges ranges;
    std::vector<std::string> printed;
  };
  // By date, January 10 and February 1 fall outside January 20 to 31, which leaves "100" and "2".
  // A reversed range is not turned round: nothing is both at least "3" and at most "1". J1 has the
  // first and the last invoice.
  const Case cases[] = {
      {"no range in use", unused, {"1", "100", "2", "3"}},
      {"dates, both ends included", dates(DATE(1, 20, 2026), DATE(1, 31, 2026)), {"100", "2"}},
      {"numbers as text: 100 lies between 1 and 2", numbers("1", "2"), {"1", "100", "2"}},
      {"a From after its To", reversed, {}},
      {"jobs", jobs("J1", "J1"), {"1", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reprinted(c.ranges), c.printed);
  }
}

TEST_F(ReprintTest, AReprintKeepsTheInvoiceNumbers) {
  setCounter(900);
  reprinted(ReprintRanges{});
  CLEAR(ARINV);
  ARI.InvoiceID = 12;
  GET(ARINV, ARINVRecord::KEYINVOICEID);
  EXPECT_EQ(ARI.InvoiceNo.str(), "100");
  EXPECT_EQ(counter(), 900u);
}

TEST(CompanyHeadingTest, TheHeadingClosesUpBlankLinesAndShowsWhatItsFlagsSay) {
  SYSTEMSRecord company{};
  company.CompanyName = "Korvane Test Co";
  company.Address1 = "12 Mill Road";
  company.City = "Dover";
  company.State = "DE";
  company.Zip = "19901";
  company.Phone = "302-555-0100";
  company.Fax = "302-555-0101";
  company.ExtraHeadingLine = "Licensed and bonded";
  struct Case {
    BYTE flags;
    std::vector<std::string> lines;
  };
  // Flag 1 shows the phone, 2 the fax and 16 the extra line; phone and fax together share one
  // line. Address2 is left blank, so the city line has to move up to second place.
  const Case cases[] = {
      {0, {"12 Mill Road", "Dover, DE  19901"}},
      {1, {"12 Mill Road", "Dover, DE  19901", "Phone: 302-555-0100"}},
      {2, {"12 Mill Road", "Dover, DE  19901", "Fax: 302-555-0101"}},
      {3 | 16, {"12 Mill Road", "Dover, DE  19901", "Phone: 302-555-0100  Fax: 302-555-0101", "Licensed and bonded"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.flags));
    company.HeadingFlags = c.flags;
    CompanyHeading heading = HeadingOfCompany(company);
    EXPECT_EQ(heading.Name, "Korvane Test Co");
    std::vector<std::string> lines;
    for (const std::string& line : heading.Lines)
      if (!line.empty()) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    // The loop above skips blank lines and so would not notice a gap. With a gap among the lines,
    // a filled one would stand at this index.
    EXPECT_EQ(heading.Lines[c.lines.size()], "");
  }
  // Without a city the comma goes too.
  EXPECT_EQ(HeadingCityLine("", "DE", "19901"), "DE  19901");
}

// A customer's alternate address prints its name, first address line, city
// line and the phone and fax the company's flags show, and keeps the
// company's phone and fax texts.
TEST(CompanyHeadingTest, AnAlternateHeadingPrintsItsOwnCityPhoneAndFax) {
  SYSTEMSRecord company{};
  company.Phone = "302-555-0100";
  company.HeadingFlags = 1 | 2;
  CompanyHeading previous = HeadingOfCompany(company);
  ARLIMITSRecord alternate{};
  alternate.ReportTitle = "Korvane West";
  // The alternate address is kept in fields with other names: the memo is the street line,
  // CustomerList the city, JobFrom and JobTo the state and zip, NameFrom and NameTo the phone and
  // fax. The memo is longer than the heading line takes: only its first 49 characters are
  // expected, and the next one is a blank.
  alternate.MemoField = "400 Harbor Way, Suite 12, where the trucks unload after five";
  alternate.CustomerList = "Long Beach";
  alternate.JobFrom = "CA";
  alternate.JobTo = "90802";
  alternate.NameFrom = "562-555-0199";
  alternate.NameTo = "562-555-0198";
  CompanyHeading heading = HeadingOfAlternate(alternate, company, previous);
  EXPECT_EQ(heading.Name, "Korvane West");
  EXPECT_EQ(heading.Lines[0], "400 Harbor Way, Suite 12, where the trucks unload");
  EXPECT_EQ(heading.Lines[1], "Long Beach, CA  90802");
  EXPECT_EQ(heading.Lines[2], "Phone: 562-555-0199  Fax: 562-555-0198");
  EXPECT_EQ(heading.Lines[3], "");
  EXPECT_EQ(heading.Phone, previous.Phone);
  company.HeadingFlags = 2;
  EXPECT_EQ(HeadingOfAlternate(alternate, company, previous).Lines[2], "Fax: 562-555-0198");
}

TEST_F(PrintRunTest, AChangeOfDatesMovesOnlyTheTaggedBatchesInvoices) {
  addUnposted(1, 5, "", 7, 0, 0, DATE(1, 31, 2026));
  addUnposted(2, 6, "", 7, 0, 0, DATE(1, 31, 2026));
  addUnposted(3, 5, "", 8, 0, 0, DATE(1, 31, 2026));
  DateChangeChoices change;
  // 'M' moves by months, and a day the new month lacks becomes its last: January 31 goes to
  // February 28. Invoice 2 stays because of its batch and invoice 3 because of its customer. An
  // empty result means success.
  change.ChangeType = 'M';
  change.Count = 1;
  change.SelectCustomers = 1;
  change.FirstCustomer = change.LastCustomer = 7;
  EXPECT_EQ(ChangeBatchInvoiceDates({5}, change), "");
  EXPECT_EQ(LONG(unposted(1).INVOICEDATE), LONG(DATE(2, 28, 2026)));
  EXPECT_EQ(LONG(unposted(2).INVOICEDATE), LONG(DATE(1, 31, 2026)));
  EXPECT_EQ(LONG(unposted(3).INVOICEDATE), LONG(DATE(1, 31, 2026)));
}

// The change is one transaction: a failed write stops it, and a commit that
// fails after every invoice was written leaves all of them as they were;
// either way the failure is said.
TEST_F(PrintRunTest, AFailedWriteOrCommitChangesNoDate) {
  struct Case {
    const char* name;
    void (*fault)();
    const char* told;
  };
  // A failed commit is told with the same text as a failed write, so the two cases differ only in
  // where the fault strikes: at a write of an invoice, or after both are written.
  const Case cases[] = {
      {"write", [] { FailNext(ARINVB, FileOperation::Write, ErrorCode::AccessDenied); }, "Saving ARInvB"},
      {"commit", [] { FailNextCommit(ErrorCode::AccessDenied); }, "Saving ARInvB"},
  };
  addUnposted(1, 5, "", 7, 0, 0, DATE(1, 31, 2026));
  addUnposted(2, 5, "", 8, 0, 0, DATE(1, 31, 2026));
  DateChangeChoices change;
  change.ChangeType = 'A';
  change.Count = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.fault();
    std::string failure = ChangeBatchInvoiceDates({5}, change);
    EXPECT_NE(failure.find(c.told), std::string::npos) << failure;
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(LONG(unposted(1).INVOICEDATE), LONG(DATE(1, 31, 2026)));
    EXPECT_EQ(LONG(unposted(2).INVOICEDATE), LONG(DATE(1, 31, 2026)));
  }
  // 'A' with a count of 10 adds days: January 31 becomes February 10. A later date would mean that
  // one of the failed tries had left its change behind.
  EXPECT_EQ(ChangeBatchInvoiceDates({5}, change), "");
  EXPECT_EQ(LONG(unposted(1).INVOICEDATE), LONG(DATE(2, 10, 2026)));
}

// A user's rows are all of one fill or none: a write or commit that fails
// anywhere in a fill is told, and every user's rows, the invoices and the
// counter stay as they were before it.
TEST_F(PrintRunTest, AFailedFillLeavesEveryonesRowsAsTheyWere) {
  struct Case {
    const char* name;
    const char* user;  // who prints: "V" has no rows yet
    void (*fault)();
    const char* told;
  };
  // The user decides which write is hit first. "U" has rows from the fill below, so the first
  // write to a print file is the delete of an old row; "V" has none, so it is the numbering of a
  // new one.
  const Case cases[] = {
      {"deleting an old line", "U", [] { FailNext(ARDETPRT, FileOperation::Write, ErrorCode::AccessDenied); },
       "Deleting ARDetPrt"},
      {"deleting an old header", "U", [] { FailNext(ARINVPRT, FileOperation::Write, ErrorCode::AccessDenied); },
       "Deleting ARInvPrt"},
      {"numbering a line", "V", [] { FailNext(ARDETPRT, FileOperation::Write, ErrorCode::AccessDenied); },
       "Autoincrementing ARDetPrt"},
      {"numbering a header", "V", [] { FailNext(ARINVPRT, FileOperation::Write, ErrorCode::AccessDenied); },
       "Autoincrementing ARInvPrt"},
      {"saving an invoice", "U", [] { FailNext(ARINVB, FileOperation::Write, ErrorCode::AccessDenied); },
       "Saving ARInvB"},
      {"committing", "U", [] { FailNextCommit(ErrorCode::AccessDenied); }, "Saving ARInvPrt"},
  };
  addUnposted(1, 5, "", 7);
  addUnposted(2, 5, "", 8);
  for (ULONG line = 1; line <= 2; ++line) {
    CLEAR(ARDETB);
    ARDB.DETAILID = line;
    ARDB.INVOICEID = 1;
    ARDB.SEQUENCENO = line;
    ARDB.Description = "Line " + std::to_string(line);
    ADD(ARDETB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  setCounter(500);
  tag({5});
  PrintOptions keepNumbers;
  keepNumbers.SetPrintedFlag = 0;
  // This fill makes the rows that every failed fill must leave alone: two headers and the two
  // lines of invoice 1. It gives no numbers, so both invoices are still blank when the cases
  // start.
  fillTagged(keepNumbers);
  ASSERT_TRUE(ThisThreadPrintRun().RowsFilled);
  std::vector<ARINVPRTRecord> headersBefore = headers();
  std::vector<ARDETPRTRecord> linesBefore = lines();
  ASSERT_EQ(headersBefore.size(), 2u);
  ASSERT_EQ(linesBefore.size(), 2u);

  PrintOptions numberAndFlag;
  numberAndFlag.AssignInvoiceNumber = 'A';
  numberAndFlag.InvoiceNumber = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserID = c.user;
    messages.shown.clear();
    c.fault();
    fillTagged(numberAndFlag);
    // Cleared before the checks, so that a fault the fill did not reach cannot strike in the next
    // case.
    ClearFaults();
    EXPECT_FALSE(ThisThreadPrintRun().RowsFilled);
    EXPECT_TRUE(ThisThreadPrintRun().PendingMarks.empty());
    EXPECT_FALSE(InTransaction());
    bool told = std::any_of(messages.shown.begin(), messages.shown.end(),
                            [&](const MessageRequest& m) { return m.text.find(c.told) != std::string::npos; });
    EXPECT_TRUE(told);
    std::vector<ARINVPRTRecord> headersAfter = headers();
    std::vector<ARDETPRTRecord> linesAfter = lines();
    ASSERT_EQ(headersAfter.size(), headersBefore.size());
    ASSERT_EQ(linesAfter.size(), linesBefore.size());
    for (std::size_t i = 0; i < headersAfter.size(); ++i) {
      // Equal record numbers show that the old rows are still there and were not deleted and
      // written anew. The user check shows that none of V's half-made rows stayed.
      EXPECT_EQ(headersAfter[i].RecordID, headersBefore[i].RecordID);
      EXPECT_EQ(headersAfter[i].UserID.str(), "U");
    }
    for (std::size_t i = 0; i < linesAfter.size(); ++i) {
      EXPECT_EQ(linesAfter[i].RecordID, linesBefore[i].RecordID);
      EXPECT_EQ(linesAfter[i].InvoiceID, linesBefore[i].InvoiceID);
    }
    EXPECT_EQ(unposted(1).InvoiceNo.str(), "");
    EXPECT_EQ(unposted(1).PrintFlag, 0);
    EXPECT_EQ(counter(), 500u);
  }
  UserID = "U";
  messages.shown.clear();
  // The same fill without a fault now starts at 500, so the failed ones used up no numbers.
  fillTagged(numberAndFlag);
  EXPECT_TRUE(ThisThreadPrintRun().RowsFilled);
  EXPECT_EQ(printedNumbers(), (std::vector<std::string>{"500", "501"}));
  EXPECT_EQ(counter(), 502u);
}

// The rows of one fill are numbered on from the highest stored, each line
// under its own header, and the clean-up takes every row of its user, a
// line left without its header too, and no other user's.
TEST_F(PrintRunTest, TheUsersRowsAreNumberedOnAndClearedWhole) {
  addUnposted(1, 5, "1", 7);
  addUnposted(2, 5, "2", 8);
  for (ULONG line = 1; line <= 4; ++line) {
    CLEAR(ARDETB);
    ARDB.DETAILID = line;
    ARDB.INVOICEID = line <= 2 ? 1 : 2;
    ARDB.SEQUENCENO = line;
    ARDB.Description = "Line " + std::to_string(line);
    ADD(ARDETB);
  }
  // A line of user U whose invoice 99 has no header. Its number, 40, is also the highest stored,
  // so V's lines have to start at 41.
  CLEAR(ARDETPRT);
  ARDP.RecordID = 40;
  ARDP.UserID = "U";
  ARDP.InvoiceID = 99;
  ADD(ARDETPRT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  tag({5});
  UserID = "V";
  fillTagged(PrintOptions{});
  UserID = "U";
  fillTagged(PrintOptions{});
  ASSERT_TRUE(ThisThreadPrintRun().RowsFilled);
  std::vector<ARINVPRTRecord> all = headers();
  ASSERT_EQ(all.size(), 4u);
  std::vector<ULONG> numbers;
  for (const ARINVPRTRecord& row : all) numbers.push_back(row.RecordID);
  // By user, then number: V filled first.
  EXPECT_EQ(numbers, (std::vector<ULONG>{3, 4, 1, 2}));
  // A line is joined to its header by the InvoiceID of the print rows, which must differ between U
  // and V although both printed the same invoices. The ASSERT_NE keeps the end iterator from being
  // dereferenced below.
  for (const ARDETPRTRecord& line : lines()) {
    auto header = std::find_if(all.begin(), all.end(),
                               [&](const ARINVPRTRecord& h) { return h.InvoiceID == line.InvoiceID; });
    ASSERT_NE(header, all.end()) << line.RecordID;
    EXPECT_EQ(header->UserID.str(), line.UserID.str());
    EXPECT_EQ(line.Description.str(), header->InvoiceNo.str() == "1" ? (line.SequenceNo == 1 ? "Line 1" : "Line 2")
                                                                     : (line.SequenceNo == 3 ? "Line 3" : "Line 4"));
  }
  std::vector<ULONG> lineNumbers;
  for (const ARDETPRTRecord& line : lines()) lineNumbers.push_back(line.RecordID);
  std::sort(lineNumbers.begin(), lineNumbers.end());
  // V's four lines take 41 to 44 and U's 45 to 48. Number 40 is missing because U's own fill
  // removed the stray line.
  EXPECT_EQ(lineNumbers, (std::vector<ULONG>{41, 42, 43, 44, 45, 46, 47, 48}));

  // The clean-up runs inside a transaction that its caller opens over both print files and
  // commits. UserID is still "U", so only U's rows go.
  LOGOUT(5, ARINVPRT, ARDETPRT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_TRUE(DeleteUsersPrintRows());
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  for (const ARINVPRTRecord& row : headers()) EXPECT_EQ(row.UserID.str(), "V");
  EXPECT_EQ(headers().size(), 2u);
  for (const ARDETPRTRecord& line : lines()) EXPECT_EQ(line.UserID.str(), "V");
  EXPECT_EQ(lines().size(), 4u);
}

TEST_F(PrintRunTest, TheRetentionBillingsWaitingAreFoundByJob) {
  // A reference to the shared list, so each read below shows in it at once; the search by job is
  // given no list.
  std::vector<WaitingRetentionBilling>& waiting = WaitingRetentionBillings();
  ASSERT_TRUE(ReadWaitingRetentionBillings(waiting));
  EXPECT_TRUE(waiting.empty());
  addUnposted(1, 5, "", 7, 3);
  addUnposted(2, 12, "", 7, 2);
  addUnposted(3, 12, "", 8, 3);
  // addUnposted sets no job, so invoice 3 is read back and given J7 here. Invoice 2 has type 2,
  // not 3, and must stay out of the list.
  CLEAR(ARINVB);
  ARIB.InvoiceID = 3;
  GET(ARINVB, ARINVBRecord::KEYINVOICEID);
  ARIB.JobID = "J7";
  PUT(ARINVB);
  ASSERT_TRUE(ReadWaitingRetentionBillings(waiting));
  ASSERT_EQ(waiting.size(), 2u);
  const WaitingRetentionBilling* found = WaitingRetentionBillingOf("J7");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->invoiceID, 3u);
  EXPECT_EQ(found->batch, 12u);
  EXPECT_EQ(WaitingRetentionBillingOf("J8"), nullptr);
}

TEST_F(PrintFillTest, OneUserPrintsOnceAtATime) {
  {
    // The guard holds the user's place until it goes out of scope, so the inner block ends the
    // first print. The refused guard shows the message itself, and its end must not stop a later
    // print of the same user.
    PrintRunGuard first("U");
    ASSERT_TRUE(first.held());
    PrintRunGuard second("U");
    EXPECT_FALSE(second.held());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, PrintRunningText("U"));
    PrintRunGuard otherUser("V");
    EXPECT_TRUE(otherUser.held());
  }
  PrintRunGuard afterwards("U");
  EXPECT_TRUE(afterwards.held());
}

}  // namespace
}  // namespace kv::testing
