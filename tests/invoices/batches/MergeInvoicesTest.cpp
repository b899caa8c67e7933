// Merging the invoices of a batch that belong together, run by script on
// the demo company and checked in its files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchScriptTest.h"
#include "invoices/batches/InvoiceMerge.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/DateTime.h"
#include "tests/support/RecordBuilders.h"

namespace kv {
namespace {

// Describes one invoice to put on file. Two of these with the defaults left alone agree in
// description, tax code, job, kind and prepayment, so a test overrides just the field it is about.
// The id, batch and date have no default and must be given; designated initialisers have to follow
// the order of the fields here.
struct WantedInvoice {
  ULONG id;
  USHORT batch;
  LONG date;
  const char* description = "Monthly service";
  const char* taxCode = "TX-BEXA";
  Decimal freight = Decimal();
  Decimal pretax = Decimal();  // the sum of its lines, as the form keeps it
  const char* jobID = "";
  BYTE type = 0;
  BYTE prepaid = 0;
};

class MergeInvoicesTest : public BatchScriptTest {
protected:
  // Gives customer 9, to whom addInvoice bills, terms of 30 days before any test runs. The due
  // date the first test expects rests on this: 1 March 2025 plus 30 days is 31 March.
  void SetUp() override {
    BatchScriptTest::SetUp();
    OPEN(ARCUST);
    CLEAR(ARCUST);
    ARC.CustomerID = 9;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARC.DueType = "N";
    ARC.DueDays = 30;
    PUT(ARCUST);
    CLOSE(ARCUST);
  }

  // Stores the header alone; the lines come from addLine, so the caller must pass a pretax that
  // agrees with them. The due date is set equal to the invoice date, not 30 days on, so a test can
  // tell a due date the merge worked out from one it left as it was.
  static void addInvoice(const WantedInvoice& wanted) {
    OPEN(ARINVB);
    testsupport::addBatchInvoice({.id = wanted.id,
                                  .batch = std::to_string(wanted.batch),
                                  .customer = 9,
                                  .type = wanted.type,
                                  .date = wanted.date,
                                  .due = wanted.date,
                                  .pretax = wanted.pretax.toString(),
                                  .freight = wanted.freight.toString(),
                                  .tax = "99.99",  // typed earlier; the merge works it out again
                                  .taxCode = wanted.taxCode,
                                  .job = wanted.jobID,
                                  .description = wanted.description,
                                  .purchaseOrder = "PO-77",
                                  .prepaid = wanted.prepaid});
    CLOSE(ARINVB);
  }

  // The detail number doubles as the sequence number, so lines sort in the order of their detail
  // numbers. The amount must be text that Decimal can parse, since the result is dereferenced
  // unchecked. A nonzero text flag makes it a text line with a fixed wording.
  static void addLine(ULONG detail, ULONG invoice, const char* amount, BYTE taxable, BYTE text = 0) {
    OPEN(ARDETB);
    CLEAR(ARDETB);
    ARDB.DETAILID = detail;
    ARDB.INVOICEID = invoice;
    ARDB.SEQUENCENO = detail;
    ARDB.AMOUNT = *Decimal::parse(amount);
    ARDB.TAXABLE = taxable;
    ARDB.TEXTFLAG = text;
    if (text) ARDB.TEXT = "Work done on site";
    ADD(ARDETB);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(ARDETB);
  }

  // Invoices 501 (3 March) and 502 (1 March) of batch 7 belong together.
  void addPair() {
    // The lower number carries the later date on purpose: which invoice survives and which date it
    // takes can then be told apart. The pretax of 502 is 50.00 + 0 + 20.00 = 70.00, its three
    // lines being one taxable, one of text and one not taxable.
    addBatch(7, "ADM", 0, 70);
    addInvoice({.id = 501, .batch = 7, .date = DATE(3, 3, 2025), .freight = *Decimal::parse("5.00"),
                .pretax = *Decimal::parse("100.00")});
    addLine(901, 501, "100.00", 1);
    addInvoice({.id = 502, .batch = 7, .date = DATE(3, 1, 2025), .freight = *Decimal::parse("2.50"),
                .pretax = *Decimal::parse("70.00")});
    addLine(902, 502, "50.00", 1);
    addLine(903, 502, "0", 0, 1);
    addLine(904, 502, "20.00", 0);
  }

  // The steps start with the merge window already open on the fetched batch, so they must carry on
  // from there and close it themselves.
  Run merge(USHORT batch, const std::string& steps) {
    CloseIdleConnections();
    return run("MergeInvoices", 0,
               "fetch ARBATCH KEYBATCHID \"" + std::to_string(batch) + "\"\nwindow \"Merge Invoices\"\n" + steps);
  }

  std::vector<std::string> invoiceIDs() { return column(dump("ARINVB"), "InvoiceID"); }
  std::string field(const std::string& label, const std::string& name, const std::string& keyName,
                    const std::string& key) {
    std::string rows = dump(label);
    std::vector<std::string> keys = column(rows, keyName), values = column(rows, name);
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return values[i];
    return "<none>";
  }
};

TEST_F(MergeInvoicesTest, TheEarliestDateKeepsTheFirstInvoiceWithBothInvoicesLinesFreightDependantsAndNewTaxes) {
  addPair();
  OPEN(NOTES);
  CLEAR(NOTES);
  // The note and the commission row both hang on 502, the invoice that is absorbed; rows on 501
  // would name the right invoice even if the merge moved nothing.
  NOTE.RECORDID = 801;
  NOTE.Filename = "ARInvB";
  NOTE.EntityID = "502";
  NOTE.HEADING = "Gate code";
  ADD(NOTES);
  CLOSE(NOTES);
  OPEN(ARINVC);
  CLEAR(ARINVC);
  ARIC.COMMISSIONID = 701;
  ARIC.INVOICEID = 502;
  ARIC.EmployeeID = 3;
  ADD(ARINVC);
  CLOSE(ARINVC);
  Run r = merge(7, "press ?PROCEED\nexpect message \"The system has found one invoice that can be merged|into a "
                   "matching invoice.|Do you wish to proceed?\"\nanswer \"Yes\"\n"
                   "expect message \"The merge process has been completed.\"\nanswer 1\nexpect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoiceIDs(), (std::vector<std::string>{"1", "2", "3", "501"}));
  std::string lines = dump("ARDETB");
  std::vector<std::string> details = column(lines, "DETAILID"), owners = column(lines, "INVOICEID");
  for (std::size_t i = 0; i < details.size(); ++i) {
    // This compares text, which works because the added details all have three digits; a one-digit
    // number such as "9" sorts before "901".
    if (details[i] >= "901" && details[i] <= "904") EXPECT_EQ(owners[i], "501") << details[i];
  }
  // 150.00 taxable at 6.25 %, 1 % and 0.75 %; the 20.00 line is not taxable.
  const std::pair<const char*, const char*> expected[] = {
      {"INVOICEDATE", "2025-03-01"}, {"DUEDATE", "2025-03-31"}, {"FREIGHT", "7.50"},  {"PRETAXAMOUNT", "170.00"},
      {"TAX1", "9.38"},              {"Tax2", "1.50"},          {"Tax3", "1.13"},     {"AMOUNT", "189.51"},
  };
  // The taxes round to the cent one by one: 9.375 gives 9.38 and 1.125 gives 1.13. The amount is
  // then 170.00 + 7.50 + 9.38 + 1.50 + 1.13 = 189.51, with nothing left of the 99.99 typed
  // earlier.
  for (const auto& [name, value] : expected) EXPECT_EQ(field("ARINVB", name, "InvoiceID", "501"), value) << name;
  EXPECT_EQ(field("NOTES", "EntityID", "RECORDID", "801"), "501");
  EXPECT_EQ(field("ARINVC", "INVOICEID", "COMMISSIONID", "701"), "501");
}

// Invoices that differ in any of these stay apart, and nothing is asked.
TEST_F(MergeInvoicesTest, InvoicesThatDifferInCaseJobKindPrepaymentOrCardPaymentAreNotMerged) {
  struct Case {
    const char* name;
    WantedInvoice second;
    bool card;
  };
  const LONG day = DATE(3, 1, 2025);
  // The zero ids and batches are filled in by the loop. The last case differs in no field of the
  // invoice, only in the card row added for it.
  const Case cases[] = {
      {"description case", {.id = 0, .batch = 0, .date = day, .description = "MONTHLY SERVICE"}, false},
      {"job", {.id = 0, .batch = 0, .date = day, .jobID = "J-100"}, false},
      {"kind", {.id = 0, .batch = 0, .date = day, .type = 1}, false},
      {"prepaid", {.id = 0, .batch = 0, .date = day, .prepaid = 1}, false},
      {"card paid", {.id = 0, .batch = 0, .date = day}, true},
  };
  USHORT batch = 10;
  ULONG id = 600;
  for (const Case& c : cases) {
    addBatch(batch, "ADM", 0, batch * 10);
    addInvoice({.id = id, .batch = batch, .date = day});
    addLine(id * 10, id, "10.00", 1);
    WantedInvoice second = c.second;
    second.id = id + 1;
    second.batch = batch;
    addInvoice(second);
    addLine(id * 10 + 1, id + 1, "10.00", 1);
    if (c.card) {
      OPEN(CSAUTHB);
      CLEAR(CSAUTHB);
      CSAB.RECORDID = id;
      // Only the second invoice of the pair gets the card payment.
      CSAB.INVOICEID = id + 1;
      ADD(CSAUTHB);
      EXPECT_EQ(ERRORCODE(), 0) << ERROR();
      CLOSE(CSAUTHB);
    }
    Run r = merge(batch, "press ?PROCEED\npress ?CANCEL\nexpect closed 2\n");
    EXPECT_EQ(r.result.status, 0) << c.name << ": " << r.result.failure;
    EXPECT_EQ(field("ARINVB", "InvoiceID", "InvoiceID", std::to_string(id + 1)), std::to_string(id + 1)) << c.name;
    ++batch;
    id += 10;
  }
}

TEST_F(MergeInvoicesTest, AnsweringNoLeavesEveryInvoiceAndLineAsItWas) {
  addPair();
  // Both files are compared as whole dumps, so a change to any dumped column, such as a tax or a
  // line's owner, shows as well as a missing row.
  std::string before = dump("ARINVB") + dump("ARDETB");
  Run r = merge(7, "press ?PROCEED\nanswer \"No\"\npress ?CANCEL\nexpect closed 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("ARINVB") + dump("ARDETB"), before);
}

// A line-less invoice is still absorbed; a blank specified date keeps the
// survivor's own dates; a code no longer on file is blanked with no tax.
TEST_F(MergeInvoicesTest, ALinelessInvoiceIsMergedABlankDateKeepsTheDatesAndAMissingTaxCodeTaxesNothing) {
  addBatch(7, "ADM", 0, 70);
  addInvoice({.id = 501, .batch = 7, .date = DATE(3, 3, 2025), .taxCode = "GONE", .pretax = *Decimal::parse("100.00")});
  addLine(901, 501, "100.00", 1);
  // This invoice gets no line. Its date is earlier than the survivor's, so taking the earliest
  // date would show as 1 March.
  addInvoice({.id = 502, .batch = 7, .date = DATE(3, 1, 2025), .taxCode = "GONE"});
  Run r = merge(7, "select ?LOC:INVOICEDATESELECTION 3\npress ?PROCEED\nexpect message \"one invoice\"\n"
                   "answer \"Yes\"\nanswer 1\nexpect closed 1\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(field("ARINVB", "InvoiceID", "InvoiceID", "502"), "<none>");
  // The due date stays 3 March, without the customer's 30 days, because the dates are not touched.
  // The line is taxable, so the zero tax comes from the missing code, and the amount falls back to
  // the 100.00 of the line.
  const std::pair<const char*, const char*> expected[] = {{"INVOICEDATE", "2025-03-03"},
                                                          {"DUEDATE", "2025-03-03"},
                                                          {"TaxCode", ""},
                                                          {"TAX1", "0.00"},
                                                          {"AMOUNT", "100.00"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(field("ARINVB", name, "InvoiceID", "501"), value) << name;
}

// Needs no company files, hence no fixture. The count is of invoices absorbed, not of those
// involved: merging 502 into 501 counts as one. One is spelt out with a singular ending, while
// larger counts are digits with a plural.
TEST(InvoiceMerge, TheQuestionCountsTheInvoicesMerged) {
  EXPECT_EQ(MergeQuestion(1),
            "The system has found one invoice that can be merged|into a matching invoice.|Do you wish to proceed?");
  EXPECT_EQ(MergeQuestion(3),
            "The system has found 3 invoices that can be merged|into matching invoices.|Do you wish to proceed?");
}

}  // namespace
}  // namespace kv
