// Deleting an unposted invoice from the batch list: what its lines held is
// given back in the same transaction, and the deletion is logged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InvoiceDeleteFixture.h"
#include "invoices/batches/BatchActivityLog.h"
#include "platform/data/FaultInjection.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/NOTES.h"

namespace kv {
namespace {

class InvoiceDeleteTest : public InvoiceDeleteFixture {
 protected:
  // A phase of job 100100 whose last draw billing added 100.00 billed,
  // 20.00 stored material, 10.00 retainage, 5 units and 90.00 due to the
  // prior figures.
  static void addDrawPhase(ULONG id, const char* currentBilled) {
    emptyFile(JCPHASE);  // the demo's draw jobs keep lines of their own
    addRow(JCPHASE, [&] {
      JCP.RECORDID = id;
      JCP.JOBID = "100100";
      JCP.PRIORBILLED = *Decimal::parse("300.00");
      JCP.PRIORSTOREDMATERIALS = *Decimal::parse("50.00");
      JCP.PRIORRETAINAGE = *Decimal::parse("30.00");
      JCP.PRIORQUANTITY = *Decimal::parse("15.00");
      JCP.PRIORAMOUNTDUE = *Decimal::parse("270.00");
      JCP.CURRENTBILLED = *Decimal::parse(currentBilled);
      JCP.CURRENTSTOREDMATERIAL = *Decimal::parse("1.00");
      JCP.LASTBILLED = *Decimal::parse("100.00");
      JCP.LASTSTOREDMATERIAL = *Decimal::parse("20.00");
      JCP.LASTRETAINAGE = *Decimal::parse("10.00");
      JCP.LASTQUANTITY = *Decimal::parse("5.00");
      JCP.LASTAMOUNTDUE = *Decimal::parse("90.00");
    });
  }

  Run deleteSecondInvoice(const std::string& answers) {
    CloseIdleConnections();
    return run("BrowseARBatch", 0,
               "global GLO:LOGUSERACTIVITY \"2\"\nwindow \"Accounts Receivable "
               "Invoices\"\nselect ?INVOICELIST 2\n"
               "press ?DELETEINVOICE\nexpect message \"Are you sure you want "
               "to delete the highlighted record?\"\n" +
                   answers + "close\n");
  }
};

TEST_F(InvoiceDeleteTest, DeletingGivesBackTheCommittedQuantitiesRemovesTheLinesAndLogsIt) {
  std::string copperBefore = committed("CU-L-075");
  Run r = deleteSecondInvoice("answer \"Yes\"\nexpect rows ?INVOICELIST 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(column(dump("ARDETB"), "INVOICEID"), (std::vector<std::string>{"1", "1", "3", "3"}));
  EXPECT_EQ(std::stod(copperBefore) - std::stod(committed("CU-L-075")), 40.0) << copperBefore;
  std::string log = dump("USERLOG");
  std::vector<std::string> actions = column(log, "Action");
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].rfind("Deleted invoice #997 for customer (1) ", 0), 0u) << actions[0];
  EXPECT_EQ(column(log, "Title"), (std::vector<std::string>{"AR Invoices"}));
}

TEST_F(InvoiceDeleteTest, AnsweringNoOrAFailedWriteLeavesTheInvoiceAndItsSourcesAsTheyWere) {
  std::string copperBefore = committed("CU-L-075");
  Run no = deleteSecondInvoice("answer \"No\"\n");
  ASSERT_EQ(no.result.status, 0) << no.result.failure;
  FailNext(ARINVB, FileOperation::Write, 90, "10", "disk I/O error");
  Run failed = deleteSecondInvoice(
      "answer \"Yes\"\nexpect message \"The "
      "invoice was not deleted.\"\nanswer 1\n");
  ClearFaults();
  EXPECT_NE(failed.result.status, 0);
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(column(dump("ARDETB"), "DETAILID").size(), 9u);
  EXPECT_EQ(committed("CU-L-075"), copperBefore);
  EXPECT_EQ(column(dump("USERLOG"), "Action").size(), 0u);
}

// A draw billing gives the job's phases back what it added to their prior
// figures; Reset also puts back the current figures it started from, Keep
// leaves them (another draw has been started), and the job's application
// number goes back by one either way.
TEST_F(InvoiceDeleteTest, ADrawBillingGivesBackItsDrawFiguresAsTheUserChooses) {
  struct Case {
    const char* currentBilled;  // not 0: another draw has been started
    const char* question;
    const char* answer;
    const char* expectedCurrentBilled;
    const char* expectedCurrentRetainage;
  };
  const Case cases[] = {
      {"0.00", "It will also restore the draw figures", "Yes", "80.00", "10.0000"},
      {"40.00", "another draw has been initiated", "Reset", "80.00", "10.0000"},
      {"40.00", "another draw has been initiated", "Keep", "40.00", "0.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    TearDown();
    SetUp();
    addDrawPhase(1, c.currentBilled);
    changeInvoice(2, [] {
      ARIB.AIADRAW = 1;
      ARIB.JobID = "100100";
    });
    OPEN(JCHEADER);
    CLEAR(JCHEADER);
    JCH.JobID = "100100";
    GET(JCHEADER, JCH.KEYJOBID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    JCH.AppNo = "4";
    JCH.PrevAppDate = DATE(3, 1, 2025);
    JCH.LastAppDate = DATE(4, 1, 2025);
    PUT(JCHEADER);
    CLOSE(JCHEADER);
    CloseIdleConnections();
    Run r = run("BrowseARBatch", 0,
                std::string("window \"Accounts Receivable Invoices\"\nselect "
                            "?INVOICELIST 2\npress ?DELETEINVOICE\n"
                            "expect message \"") +
                    c.question + "\"\nanswer \"" + c.answer + "\"\nexpect rows ?INVOICELIST 2\nclose\n");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    std::string phase = dump("JCPHASE");
    EXPECT_EQ(column(phase, "PRIORBILLED"), std::vector<std::string>{"200.00"});
    EXPECT_EQ(column(phase, "PRIORSTOREDMATERIALS"), std::vector<std::string>{"30.00"});
    EXPECT_EQ(column(phase, "PRIORRETAINAGE"), std::vector<std::string>{"20.0000"});
    EXPECT_EQ(column(phase, "PRIORQUANTITY"), std::vector<std::string>{"10.00"});
    EXPECT_EQ(column(phase, "PRIORAMOUNTDUE"), std::vector<std::string>{"180.00"});
    EXPECT_EQ(column(phase, "CURRENTBILLED"), std::vector<std::string>{c.expectedCurrentBilled});
    EXPECT_EQ(column(phase, "CURRENTRETAINAGE"), std::vector<std::string>{c.expectedCurrentRetainage});
    EXPECT_EQ(column(phase, "LASTBILLED"), std::vector<std::string>{"0.00"});
    EXPECT_EQ(column(phase, "LASTRETAINAGE"), std::vector<std::string>{"0.0000"});
    std::string jobs = dump("JCHEADER");
    EXPECT_EQ(column(jobs, "AppNo").at(0), "3");
    EXPECT_EQ(column(jobs, "LastAppDate").at(0), "2025-03-01");
    EXPECT_EQ(column(dump("ARINVB"), "InvoiceID"), (std::vector<std::string>{"1", "3"}));
  }
}

// A retention billing gives the earlier invoices their retention back: its
// shares go, and the posted invoices of its job and customer wait for no
// retention any more; invoices of another job keep theirs.
TEST_F(InvoiceDeleteTest, ARetentionBillingGivesTheEarlierInvoicesTheirRetentionBack) {
  changeInvoice(2, [] {
    ARIB.TYPE = 3;
    ARIB.JobID = "100100";
  });
  const struct {
    ULONG id;
    const char* job;
  } posted[] = {{501, "100100"}, {502, "100100"}, {503, "100200"}};
  for (const auto& p : posted) {
    addRow(ARINV, [&] {
      ARI.InvoiceID = p.id;
      ARI.CustomerID = 1;
      ARI.JobID = p.job;
      ARI.Posted = 1;
      ARI.RetentionToBePosted = *Decimal::parse("25.00");
    });
  }
  addRow(ARRETRECB, [] {
    ARRRB.RecordID = 1;
    ARRRB.InvoiceID = 2;
    ARRRB.InvoiceReconciled = 501;
    ARRRB.Amount = *Decimal::parse("25.00");
  });
  addRow(ARRETRECB, [] {
    ARRRB.RecordID = 2;
    ARRRB.InvoiceID = 3;
    ARRRB.InvoiceReconciled = 503;
    ARRRB.Amount = *Decimal::parse("25.00");
  });
  Run r = deleteSecondInvoice("answer \"Yes\"\nexpect rows ?INVOICELIST 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("ARRETRECB"), "InvoiceID"), std::vector<std::string>{"3"});
  std::string postedRows = dump("ARINV");
  std::vector<std::string> ids = column(postedRows, "InvoiceID"), waiting = column(postedRows, "RetentionToBePosted");
  std::vector<std::string> ours;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == "501" || ids[i] == "502" || ids[i] == "503") ours.push_back(ids[i] + " " + waiting[i]);
  }
  EXPECT_EQ(ours, (std::vector<std::string>{"501 0.00", "502 0.00", "503 25.00"}));
}

// The invoice's notes and attachments go with it; a note of another kind of
// owner that happens to carry the same number stays.
TEST_F(InvoiceDeleteTest, TheInvoicesNotesAndAttachmentsGoWithItAndOnlyThose) {
  const struct {
    const char* kind;
    const char* entity;
  } notes[] = {{"ARInvB", "2"}, {"ARInvB", "3"}, {"ARCust", "2"}};
  ULONG id = 9000;
  for (const auto& n : notes) {
    addRow(NOTES, [&] {
      NOTE.RECORDID = ++id;
      NOTE.Filename = n.kind;
      NOTE.EntityID = n.entity;
      NOTE.NOTE = "note";
    });
  }
  for (ULONG owner : {2u, 3u}) {
    addRow(IMAGES, [&] {
      IMG.RECORDID = 9000 + owner;
      IMG.Type = "ARInvB";
      IMG.NUMERICID = owner;
      IMG.CAPTION = "scan";
    });
  }
  Run r = deleteSecondInvoice("answer \"Yes\"\nexpect rows ?INVOICELIST 2\n");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // Only the rows added here are looked at; the demo has notes of its own.
  auto added = [this](const char* label, const char* first, const char* second) {
    std::string rows = dump(label);
    std::vector<std::string> ids = column(rows, "RECORDID"), a = column(rows, first), b = column(rows, second);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (std::stoul(ids[i]) > 9000) kept.push_back(a[i] + " " + b[i]);
    }
    return kept;
  };
  EXPECT_EQ(added("NOTES", "Filename", "EntityID"), (std::vector<std::string>{"ARInvB 3", "ARCust 2"}));
  EXPECT_EQ(added("IMAGES", "Type", "NUMERICID"), std::vector<std::string>{"ARInvB 3"});
}

// The batch's "Delete": a batch holding a generated invoice is refused, the
// last such invoice naming the kind; otherwise the invoices go with their
// sources given back, and with "&Batch" the batch too, each logged.
TEST_F(InvoiceDeleteTest, DeletingABatchRefusesGeneratedInvoicesAndElseTakesItsInvoicesAndMaybeItself) {
  changeInvoice(1, [] { ARIB.AUTOBILLPOSITION = 7; });
  changeInvoice(3, [] { ARIB.TIMEBILLPOSITION = 9; });
  CloseIdleConnections();
  Run refused = run("BrowseARBatch", 0,
                    "window \"Accounts Receivable Invoices\"\npress ?DELETEBATCH\n"
                    "expect message \"at least one Time Billing invoice\"\nanswer "
                    "1\nclose\n");
  ASSERT_EQ(refused.result.status, 0) << refused.result.failure;
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 3u);

  changeInvoice(1, [] { ARIB.AUTOBILLPOSITION = 0; });
  changeInvoice(3, [] { ARIB.TIMEBILLPOSITION = 0; });
  std::string copperBefore = committed("CU-L-075");
  for (const char* answer : {"Cancel", "Batch"}) {
    CloseIdleConnections();
    Run r = run("BrowseARBatch", 0,
                std::string("global GLO:LOGUSERACTIVITY \"2\"\nwindow "
                            "\"Accounts Receivable Invoices\"\n"
                            "press ?DELETEBATCH\nexpect message \"Do you wish "
                            "to delete just the invoices\"\n"
                            "answer \"") +
                    answer + "\"\n" +
                    (std::string(answer) == "Batch" ? "window \"Update the ARBatch File\"\npress ?OK\nexpect message "
                                                      "\"Press OK to confirm deletion\"\nanswer 1\n"
                                                    : "") +
                    "close\n");
    ASSERT_EQ(r.result.status, 0) << answer << ": " << r.result.failure;
  }
  EXPECT_EQ(column(dump("ARINVB"), "InvoiceID").size(), 0u);
  EXPECT_EQ(column(dump("ARDETB"), "DETAILID").size(), 0u);
  EXPECT_EQ(column(dump("ARBATCH"), "BatchID").size(), 0u);
  EXPECT_EQ(std::stod(copperBefore) - std::stod(committed("CU-L-075")), 40.0);
  std::vector<std::string> actions = column(dump("USERLOG"), "Action");
  ASSERT_EQ(actions.size(), 4u);
  // The log is in the order the actions were taken: by date and time, and
  // the actions of one hundredth of a second in the order they were logged.
  EXPECT_EQ(actions[3], "Deleted invoice batch (1) Trade invoices");
}

TEST(BatchActivityLog, TheDeletedInvoiceTextNamesNumberCustomerAndAmount) {
  struct Case {
    const char* number;
    const char* amount;
    const char* text;
  };
  const Case cases[] = {
      {"1002", "50.00",
       "Deleted invoice #1002 for customer (9) Delgado Concrete & Masonry for "
       "$50.00"},
      {"", "1234.5",
       "Deleted invoice for customer (9) Delgado Concrete & Masonry for "
       "$1,234.50"},
      {"CM-7", "-12.30",
       "Deleted invoice #CM-7 for customer (9) Delgado Concrete & Masonry for "
       "-$12.30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeletedInvoiceAction(c.number, 9, "Delgado Concrete & Masonry   ", *Decimal::parse(c.amount)), c.text);
  }
  EXPECT_EQ(DeletedBatchAction(4, "Monthly service  "), "Deleted invoice batch (4) Monthly service");
}

}  // namespace
}  // namespace kv
