// The print rows a fill writes: the alignment sample, a posted progress
// billing's figures on both roads, copies with their labels, and what the
// driver reads from a request code and a format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PrintFillFixture.h"
#include "invoices/printing/InvoiceLayoutChoice.h"
#include "invoices/printing/PrintRequest.h"
#include "platform/runtime/Procedures.h"

namespace kv::testing {
namespace {

TEST_F(PrintFillTest, TheTradeSampleHasItsTotalsAndThreeLinesInOrder) {
  DECIMALVARIABLE = Decimal(999999999LL);
  FillPrintRows(ThisThreadPrintRun());
  for (const MessageRequest& m : messages.shown) ADD_FAILURE() << m.text;
  std::vector<ARINVPRTRecord> rows = headers();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].UserID.str(), "U");
  EXPECT_EQ(rows[0].InvoiceNo.str(), "88888888");
  EXPECT_EQ(rows[0].InvoiceID, 0u);
  EXPECT_EQ(Decimal(rows[0].PreTaxAmount).toString(), "100000.00");
  EXPECT_EQ(Decimal(rows[0].Amount).toString(), "105800.00");
  std::vector<ARDETPRTRecord> sampleLines = lines();
  ASSERT_EQ(sampleLines.size(), 3u);
  EXPECT_EQ(sampleLines[0].ItemID.str(), "Item 2");
  EXPECT_EQ(Decimal(sampleLines[0].TotalAmount).toString(), "10500.00");
  EXPECT_EQ(sampleLines[1].ItemID.str(), "Item 1");
  EXPECT_EQ(Decimal(sampleLines[1].TotalAmount).toString(), "94500.00");
  EXPECT_EQ(sampleLines[2].TextFlag, 1);
}

// A retention billing is no billing of the contract: its amount comes off
// the retention held before, on the single print and the reprint alike.
TEST_F(PrintFillTest, APostedBillingPrintsTheSameFiguresAloneAndInAReprint) {
  CLEAR(JCHEADER);
  JCH.RecordID = 1;
  JCH.JobID = "J1";
  JCH.CurrentContract = Decimal(100000);
  ADD(JCHEADER);
  postInvoice(1, 2, 3000000, 300000);
  postInvoice(2, 3, 100000, 0);
  postInvoice(3, 2, 2000000, 0);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  SYS.InvoiceCopies = 3;
  SYS.CopyLabel1 = "Original";
  SYS.CopyLabel2 = "Office";
  SYS.CopyLabel3 = "File";
  PUT(SYSTEMS);
  struct Road {
    const char* name;
    long long code;
    LONG limit;
  };
  for (Road road : {Road{"alone", 300, 0}, Road{"reprint", ReprintRequestCents, 7}}) {
    SCOPED_TRACE(road.name);
    DECIMALVARIABLE = Decimal::fromScaled(road.code, 2);
    GLOBALREPORTLIMIT = road.limit;
    ThisThreadPrintRun().Pass = 'P';
    FillPrintRows(ThisThreadPrintRun());
    std::vector<ARINVPRTRecord> all = headers();
    std::vector<ARINVPRTRecord> third;
    for (const ARINVPRTRecord& row : all)
      if (row.InvoiceNo.str() == "3") third.push_back(row);
    ASSERT_EQ(third.size(), 3u);
    EXPECT_EQ(Decimal(third[0].PriorBillings).toString(), "30000.00");
    EXPECT_EQ(Decimal(third[0].CurrentTotalBilling).toString(), "50000.00");
    EXPECT_EQ(Decimal(third[0].PriorRetention).toString(), "2000.00");
    EXPECT_EQ(Decimal(third[0].PriorBillingsPercent).toString(), "30.00");
    EXPECT_EQ(Decimal(third[0].PriorRetentionPercent).toString(), "6.67");
    EXPECT_EQ(third[0].CopyLabel.str(), "Original");
    EXPECT_EQ(third[1].CopyLabel.str(), "Office");
    EXPECT_EQ(third[2].CopyLabel.str(), "File");
    EXPECT_LT(third[0].InvoiceID, third[1].InvoiceID);
  }
}

// A billing's percents too large for the print row's fields print at
// their limit, either way, and the print goes on: a progress billing of
// 1,500 % (or -1,500 %) of its contract on a job whose retention held is
// twenty times what it billed before.
TEST_F(PrintFillTest, PercentsBeyondTheirFieldsPrintAtTheirLimit) {
  CLEAR(JCHEADER);
  JCH.RecordID = 1;
  JCH.JobID = "J1";
  JCH.CurrentContract = Decimal(1000);
  JCH.Billed = Decimal(20000);
  JCH.Retained = Decimal(-400000);
  ADD(JCHEADER);
  struct Case {
    double percentBilled;
    const char* currentPercent;
  };
  ULONG id = 1234;
  for (Case c : {Case{1500, "999.99"}, Case{-1500, "-999.99"}, Case{55.5, "55.50"}}) {
    SCOPED_TRACE(c.percentBilled);
    ++id;
    CLEAR(ARINVB);
    ARIB.InvoiceID = id;
    ARIB.CustomerID = 7;
    ARIB.TYPE = 2;
    ARIB.JobID = "J1";
    ARIB.InvoiceNo = std::to_string(id);
    ARIB.PERCENTBILLED = c.percentBilled;
    ARIB.AMOUNT = Decimal(100);
    ADD(ARINVB);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // The one unposted invoice: its ID with a fraction that is not .00.
    DECIMALVARIABLE = Decimal::fromScaled(static_cast<long long>(id) * 100 + 90, 2);
    ThisThreadPrintRun().Pass = 'P';
    EXPECT_TRUE(FillPrintRows(ThisThreadPrintRun()));
    std::vector<ARINVPRTRecord> rows = headers();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Decimal(rows[0].CurrentPercentComplete).toString(), c.currentPercent);
    EXPECT_EQ(Decimal(rows[0].PriorBillingsPercent).toString(), "999.99");
    EXPECT_EQ(Decimal(rows[0].PriorRetentionPercent).toString(), "-999.99");
  }
}

TEST(PrintRequestTest, ModeFractionsAndRequestKinds) {
  struct Case {
    long long cents;
    PrintRequestKind kind;
    int stamp;
    ULONG invoice;
  };
  const Case cases[] = {
      {123410, PrintRequestKind::OnePosted, 1, 1234},     {123420, PrintRequestKind::OnePosted, 2, 1234},
      {123490, PrintRequestKind::OneUnposted, 0, 1234},   {123415, PrintRequestKind::OneUnposted, 0, 1234},
      {10, PrintRequestKind::TaggedBatches, 1, 0},        {9999, PrintRequestKind::Reprint, 0, 0},
      {99999888800, PrintRequestKind::AlignmentBoth, 0, 999998888},
      {88888888800, PrintRequestKind::AlignmentProgress, 0, 888888888},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cents);
    PrintRequest request = ReadPrintRequest(Decimal::fromScaled(c.cents, 2));
    EXPECT_EQ(request.kind, c.kind);
    EXPECT_EQ(request.pastDueStamp, c.stamp);
    if (c.invoice != 0) EXPECT_EQ(request.invoiceID, c.invoice);
  }
}

TEST(InvoiceLayoutChoiceTest, FormatsNameTheirLayoutsExactly) {
  EXPECT_EQ(InvoiceLayoutName("13006C", true, ""), "ART13006C");
  EXPECT_EQ(InvoiceLayoutName("13006C    ", false, ""), "ARP13006C");
  EXPECT_EQ(InvoiceLayoutName("Blank Page", true, ""), "ART66L");
  EXPECT_EQ(InvoiceLayoutName("default", true, ""), "");
  EXPECT_EQ(InvoiceLayoutName("Custom", true, ""), "");
  EXPECT_EQ(InvoiceLayoutName("Custom", false, "Brenlock"), "ARPBrenlock");
  EXPECT_TRUE(AsksForPrintType("9040"));
  EXPECT_FALSE(AsksForPrintType("13006PF"));
}

// A user-designed form runs with its folder and name in the report
// builder's globals; a form that is not on disk is told and not run.
TEST_F(PrintFillTest, AUserDesignedFormRunsFromTheReportBuildersGlobals) {
  std::filesystem::create_directories(folder / "forms");
  // Not a form: the form procedure reached names the file it read.
  std::ofstream(folder / "forms" / "invoice.rpt") << "form";
  std::string formFolder = folder.string() + "\\forms\\";
  InvoiceFormat format{"Quillet", formFolder + "invoice.rpt", formFolder + "billing.rpt"};
  FRB_REPORTEDITACTION = 1;
  EXPECT_TRUE(RunInvoiceLayout(format, true, ThisThreadPrintRun()));
  EXPECT_EQ(FRB_REPORTSEARCHPATH.str(), formFolder);
  EXPECT_EQ(FRB_REPORTFILENAME.str(), "invoice.rpt");
  EXPECT_EQ(FRB_REPORTEDITACTION, 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, formFolder + "invoice.rpt: Line 1: unknown setting \"form\"");

  messages.shown.clear();
  EXPECT_TRUE(RunInvoiceLayout(format, false, ThisThreadPrintRun()));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Quillet filename: " + formFolder + "billing.rpt does not exist.");
  EXPECT_EQ(ThisThreadPrintRun().Pass, 'P');
}

TEST(InvoiceEmailSubjectTest, TheFirstCompanyTagInAnyCaseTakesTheName) {
  EXPECT_EQ(InvoiceEmailSubjectOf("Invoice from [company] ([COMPANY])", "Acme  "), "Invoice from Acme ([COMPANY])");
  EXPECT_EQ(InvoiceEmailSubjectOf("Your Invoice", "Acme"), "Your Invoice");
}

}  // namespace
}  // namespace kv::testing
