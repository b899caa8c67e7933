// The statement work files of a run: the customer rows with their names,
// mailing blocks, captions and buckets aged from the statement date, the
// lines in the order the readers rely on, the unapplied amount of a
// receipt with a card fee, the runs of two users kept apart, the clearing
// process, and the e-mail queue a mailed run fills.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETAIL.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/dictionary/ARSPCUST.h"
#include "platform/dictionary/ARSPINV.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementRun.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace StatementWorkFilesTestInternal {

using testsupport::money;

const LONG March15 = DATE(3, 15, 2026);

class StatementWorkFilesTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : files()) {
      CREATE(*f);
      OPEN(*f);
    }
    // Today lies well after the statement date: every age must come from
    // the statement date.
    clock::fixToday(DATE(4, 20, 2026));
    CLEAR(SYSTEMS);
    SYS.AgingDays1 = 30;
    SYS.AgingDays2 = 60;
    SYS.AgingDays3 = 90;
    SYS.AgingDays4 = 120;
    SYS.CompanyName = "Larchmont Supply";
    ADD(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    addCustomer(1, "Smith;John", "12 Elm Street", "", "", "", "", "555-0101");
    addCustomer(2, "Baker Tools", "4 Mill Road", "Suite 9", "Salem", "OR", "97301", "555-0102");
    // Customer 1: an open invoice, an unapplied receipt 45 days old, and a
    // receipt of 1,000.00 with a 30.00 card fee of which 600.00 is applied.
    addInvoice(10, 1, DATE(3, 1, 2026), "250.00");
    addInvoice(11, 1, DATE(1, 10, 2026), "600.00");
    addReceipt(20, 1, DATE(1, 29, 2026), "100.00", "0");
    addReceipt(21, 1, DATE(3, 1, 2026), "1000.00", "30.00");
    apply(21, 11, "600.00");
    // Customer 2: one invoice only, paid off but for 40.00.
    addInvoice(12, 2, DATE(2, 1, 2026), "140.00");
    addReceipt(22, 2, DATE(2, 20, 2026), "100.00", "0");
    apply(22, 12, "100.00");
    CLEAR(ARLIMITS);
    StatementFormat format(ARL);
    format.Id() = 7;
    format.Kind() = StatementKind;
    format.Title() = "Two customers";
    format.Process() = "U";
    format.ExcludeVoidedItems() = 1;
    ARL.PRINTORDER = "I";
    ARL.SELECTEDCUSTOMERS = 1;
    ARL.CUSTOMERFROM = 1;
    ARL.CUSTOMERTO = 2;
    ADD(ARLIMITS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    StatementPrintDate = March15;
    StatementEmailRun = 0;
    StatementEmailQ.clear();
  }
  void TearDown() override {
    for (File* f : files()) {
      while (IsOpen(*f)) CLOSE(*f);
    }
    clock::reset();
    StatementPrintDate = 0;
    StatementEmailRun = 0;
    ReportFrameTest::TearDown();
  }
  static std::vector<File*> files() {
    return {&SYSTEMS, &ARLIMITS, &LIMLIST, &ARINV, &ARRCPT, &ARINVREC, &ARDETAIL, &ARSPCUST, &ARSPINV, &CONTACT};
  }

  void addCustomer(ULONG id, const char* name, const char* address, const char* address2, const char* city,
                   const char* state, const char* zip, const char* phone) {
    testsupport::addCustomer({.id = id, .name = name, .address = address, .address2 = address2, .city = city,
                              .state = state, .zip = zip, .phone = phone, .printStatements = 1});
  }
  // An invoice numbered after its ID, dated 30 days before it is due.
  void addInvoice(ULONG id, ULONG customer, LONG due, const char* amount) {
    testsupport::addInvoice({.id = id, .customer = customer, .number = std::to_string(id), .date = due - 30,
                             .due = due, .amount = amount});
  }
  void addReceipt(ULONG number, ULONG customer, LONG date, const char* amount, const char* fee) {
    testsupport::addReceipt({.number = number, .customer = customer, .date = date, .amount = amount, .fee = fee});
  }
  void apply(ULONG receipt, ULONG invoice, const char* amount) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = receipt * 1000 + invoice;
    ARIR.ReceiptNumber = receipt;
    ARIR.InvoiceID = invoice;
    ARIR.AmountReceived = money(amount);
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void runAs(const char* user, ULONG single = 0) {
    UserID = user;
    REPORTFILTER = "7";
    DECIMALVARIABLE = Decimal(static_cast<long long>(single));
    ASSERT_TRUE(CallProcedure("CREATEARSCUST"));
    DECIMALVARIABLE = Decimal();
  }
  std::vector<ARSPCUSTRecord> customerRows(const char* user) {
    std::vector<ARSPCUSTRecord> rows;
    if (!IsOpen(ARSPCUST)) OPEN(ARSPCUST);
    CLEAR(ARSPCUST);
    ARSC.UserID = user;
    EXPECT_FALSE(ScanMatching(ARSC.KEYUSERID, 1, [&] { rows.push_back(ARSC); }).failed());
    return rows;
  }
  std::vector<ARSPINVRecord> lines(const char* user, ULONG customer) {
    std::vector<ARSPINVRecord> rows;
    CLEAR(ARSPINV);
    ARSI.UserID = user;
    ARSI.CustomerID = customer;
    EXPECT_FALSE(ScanMatching(ARSI.KEYCUSTOMERID, 2, [&] { rows.push_back(ARSI); }).failed());
    return rows;
  }
  static std::string types(const std::vector<ARSPINVRecord>& rows) {
    std::string text;
    for (const ARSPINVRecord& r : rows) text += (text.empty() ? "" : " ") + r.DetailType.str();
    return text;
  }
};

TEST_F(StatementWorkFilesTest, CustomerRowsShowNameAddressCaptionsAndBucketsFromTheStatementDate) {
  runAs("ABC");
  std::vector<ARSPCUSTRecord> rows = customerRows("ABC");
  ASSERT_EQ(rows.size(), 2u);
  const ARSPCUSTRecord& smith = rows[0];
  EXPECT_EQ(smith.CustomerName.str(), "John Smith");
  EXPECT_EQ(smith.AddressLine1.str(), "12 Elm Street");
  EXPECT_EQ(smith.AddressLine2.str(), "555-0101");  // one address line, no city line: the phone
  EXPECT_EQ(smith.AddressLine3.str(), "");
  EXPECT_EQ(smith.Aging1Desc.str(), "1 to 30 Days");
  EXPECT_EQ(smith.Aging2Desc.str(), "31 to 60 Days");
  EXPECT_EQ(smith.Aging3Desc.str(), "61 to 90 Days");
  EXPECT_EQ(smith.Aging4Desc.str(), "Over 90 Days");
  // 250.00 due March 1 (14 days); the receipt of 100.00 of January 29 (45
  // days) is a credit in 31 to 60; 400.00 of the other receipt is unapplied
  // (March 1, 14 days); the invoice of January 10 is paid.
  EXPECT_EQ(Decimal(smith.Aging0), Decimal());
  EXPECT_EQ(Decimal(smith.Aging1), money("-150.00"));
  EXPECT_EQ(Decimal(smith.Aging2), money("-100.00"));
  EXPECT_EQ(Decimal(smith.ReceiptTotal), money("500.00"));
  EXPECT_EQ(Decimal(smith.ReceiptCreditCardFeeTotal), money("30.00"));
  EXPECT_EQ(Decimal(smith.GrandTotal), money("-250.00"));
  EXPECT_EQ(Decimal(smith.Aging0) + smith.Aging1 + smith.Aging2 + smith.Aging3 + smith.Aging4,
            Decimal(smith.GrandTotal));
  const ARSPCUSTRecord& baker = rows[1];
  EXPECT_EQ(baker.AddressLine1.str(), "4 Mill Road");
  EXPECT_EQ(baker.AddressLine2.str(), "Suite 9");
  EXPECT_EQ(baker.AddressLine3.str(), "Salem, OR  97301");
}

TEST_F(StatementWorkFilesTest, LinesFollowTheOrderTheReadersRelyOn) {
  runAs("ABC");
  std::vector<ARSPINVRecord> smith = lines("ABC", 1);
  EXPECT_EQ(types(smith), "IH ID IT RH RD RD RT");
  ASSERT_EQ(smith.size(), 7u);
  EXPECT_EQ(smith[1].InvoiceNo.str(), "10");
  EXPECT_EQ(smith[1].DaysPastDue, 14);
  EXPECT_EQ(Decimal(smith[1].Balance), money("250.00"));
  EXPECT_EQ(Decimal(smith[4].Balance), money("100.00"));
  // 1,000.00 less 600.00 applied and no refund; the card fee is on top.
  EXPECT_EQ(smith[5].ReceiptNumber, 21u);
  EXPECT_EQ(Decimal(smith[5].Balance), money("400.00"));
  EXPECT_EQ(Decimal(smith[5].ReceiptAmount), money("1030.00"));
  EXPECT_EQ(Decimal(smith[5].Allocated), money("600.00"));
  // Baker's only receipt is used up: its receipt section goes. Rows are
  // numbered in one sequence with the customers' rows, the sections left
  // out keeping their numbers.
  std::vector<ARSPINVRecord> baker = lines("ABC", 2);
  EXPECT_EQ(types(baker), "IH ID IT");
  std::vector<ULONG> numbers;
  for (const auto& rows : {smith, baker}) {
    for (const ARSPINVRecord& r : rows) numbers.push_back(r.RecordID);
  }
  EXPECT_EQ(numbers, (std::vector<ULONG>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11}));
  std::vector<ULONG> customers;
  for (const ARSPCUSTRecord& r : customerRows("ABC")) customers.push_back(r.RecordID);
  EXPECT_EQ(customers, (std::vector<ULONG>{8, 14}));
}

// A customer with more invoices than the data layer lists, reads or holds
// at a time has a line for each open one, once (invoice 11 is paid); the
// next customer's statement is as it was.
TEST_F(StatementWorkFilesTest, ACustomerOfThousandsOfInvoicesHasALineForEach) {
  constexpr ULONG added = 1000;
  LOGOUT(5, ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  for (ULONG n = 1; n <= added; ++n) addInvoice(1000 + n, 1, DATE(3, 1, 2026), "1.00");
  COMMIT();
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  runAs("ABC");
  std::multiset<std::string> invoices;
  for (const ARSPINVRecord& line : lines("ABC", 1)) {
    if (line.DetailType.str() == "ID") invoices.insert(line.InvoiceNo.str());
  }
  EXPECT_EQ(invoices.size(), added + 1);
  EXPECT_EQ(invoices.count("11"), 0u);
  for (ULONG id : {10ul, 1001ul, 1064ul, 1065ul, 1512ul, 1513ul, 2000ul})
    EXPECT_EQ(invoices.count(std::to_string(id)), 1u) << id;
  EXPECT_EQ(types(lines("ABC", 2)), "IH ID IT");
}

// Sorted by job, a customer's invoices and receipts come by job and, within
// a job, in the order the file stores them; another customer's never.
TEST_F(StatementWorkFilesTest, ByJobTheLinesComeByJobThenInStoredOrder) {
  auto setJob = [](File& file, const Key& key, auto& record, auto& number, ULONG value, const char* job) {
    number = value;
    GET(file, key);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    record.JobID = job;
    PUT(file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  };
  addInvoice(31, 1, DATE(3, 5, 2026), "5.00");  // stored before 30, due after it
  addInvoice(30, 1, DATE(3, 3, 2026), "6.00");
  addReceipt(40, 1, DATE(3, 4, 2026), "7.00", "0");
  for (auto [id, job] : {std::pair{10u, "B"}, {11u, "A"}, {31u, "A"}, {30u, "A"}, {12u, "A"}}) {
    CLEAR(ARINV);
    setJob(ARINV, ARI.KEYINVOICEID, ARI, ARI.InvoiceID, id, job);
  }
  for (auto [number, job] : {std::pair{20u, "B"}, {21u, "A"}, {40u, "A"}}) {
    CLEAR(ARRCPT);
    setJob(ARRCPT, ARR.KEYRECEIPTNUMBER, ARR, ARR.ReceiptNumber, number, job);
  }
  CLEAR(ARLIMITS);
  ARL.LimitID = 7;
  GET(ARLIMITS, ARL.KEYLIMITID);
  ARL.SORTDETAILBYJOB = 1;
  PUT(ARLIMITS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  runAs("ABC");
  std::vector<std::string> order;
  for (const ARSPINVRecord& r : lines("ABC", 1)) {
    if (r.DetailType.str() == "ID") order.push_back("I" + std::to_string(r.InvoiceID));
    if (r.DetailType.str() == "RD") order.push_back("R" + std::to_string(r.ReceiptNumber));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"I31", "I30", "I10", "R21", "R40", "R20"}));
}

// A line carries every field it copies from its invoice or receipt, the
// figures come from the amounts, taxes and retention of the document, and
// a voided invoice, a receipt taking part in a void and a miscellaneous
// receipt leave no line.
TEST_F(StatementWorkFilesTest, LinesCarryTheFieldsAndFiguresOfTheirDocuments) {
  auto change = [](File& file, const Key& key, auto setKey, auto edit) {
    setKey();
    GET(file, key);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    edit();
    PUT(file);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  };
  // Invoice 12 of Baker: a progress billing of 140.00 with 15.00 of taxes,
  // 20.00 retention of which 3.00 reconciled and 4.00 billed since, 2.00
  // discount reconciled; 100.00 paid by receipt 22.
  change(ARINV, ARI.KEYINVOICEID, [] { CLEAR(ARINV); ARI.InvoiceID = 12; }, [] {
    ARI.BatchNo = "B-77";
    ARI.FPPosted = 4;
    ARI.FPPostedLabel = "04/26";
    ARI.WorkOrder = "WO-5";
    ARI.PurchaseOrderID = "PO-88";
    ARI.Terms = "Net 30";
    ARI.EnterDate = DATE(1, 3, 2026);
    ARI.Type = 2;
    ARI.AIADraw = 3;
    ARI.PayStatusFlag = "P";
    ARI.DuePaidHist = "H1";
    ARI.DiscountFlag = 1;
    ARI.PartialPayment = 1;
    ARI.DueDays = 30;
    ARI.DiscountDays = 10;
    ARI.JobID = "J-12";
    ARI.CostCode = "CC-1";
    ARI.GLAccount = "1200";
    ARI.FPPaid = "5";
    ARI.FPPaidLabel = "05/26";
    ARI.Tax1 = money("1.00");
    ARI.Tax2 = money("2.00");
    ARI.Tax3 = money("3.00");
    ARI.Tax4 = money("4.00");
    ARI.Tax5 = money("5.00");
    ARI.Discount = money("7.00");
    ARI.Retention = money("20.00");
    ARI.RetentionReconciled = money("3.00");
    ARI.RetentionBillingsApplied = money("4.00");
    ARI.DiscountReconciled = money("2.00");
    ARI.DiscountExpires = DATE(2, 10, 2026);
    ARI.Description = "Phase two";
    ARI.Freight = money("6.50");
    ARI.MiscCharge = money("1.25");
    ARI.DiscTerms = "2% 10";
    ARI.PercentBilled = 0.5;
    ARI.PreTaxAmount = money("125.00");
    ARI.Memo = "Second draw";
    ARI.TaxCode = "TX";
    ARI.AutoBillPosition = 9;
    ARI.TaxOnFreight = money("0.50");
    ARI.UnitPriceBilling = 1;
  });
  addInvoice(13, 2, DATE(2, 1, 2026), "50.00");
  change(ARINV, ARI.KEYINVOICEID, [] { CLEAR(ARINV); ARI.InvoiceID = 13; }, [] { ARI.Voided = 5; });
  addReceipt(23, 2, DATE(3, 2, 2026), "50.00", "1.50");
  change(ARRCPT, ARR.KEYRECEIPTNUMBER, [] { CLEAR(ARRCPT); ARR.ReceiptNumber = 23; }, [] {
    ARR.REFUNDAMOUNT = money("10.00");
    ARR.DiscountTaken = money("5.00");
    ARR.RetentionPaid = money("2.00");
    ARR.CheckNumber = "CHK-23";
    ARR.DepositRef = "DEP-9";
    ARR.JobID = "J-12";
  });
  addReceipt(24, 2, DATE(3, 2, 2026), "60.00", "0");
  change(ARRCPT, ARR.KEYRECEIPTNUMBER, [] { CLEAR(ARRCPT); ARR.ReceiptNumber = 24; }, [] { ARR.VoidID = 3; });
  addReceipt(25, 2, DATE(3, 2, 2026), "70.00", "0");
  change(ARRCPT, ARR.KEYRECEIPTNUMBER, [] { CLEAR(ARRCPT); ARR.ReceiptNumber = 25; }, [] { ARR.MiscReceipt = 1; });
  runAs("ABC");
  std::vector<ARSPINVRecord> baker = lines("ABC", 2);
  ASSERT_EQ(types(baker), "IH ID IT RH RD RT");
  const ARSPINVRecord& i = baker[1];
  EXPECT_EQ(i.InvoiceID, 12u);
  EXPECT_EQ(i.BatchNo.str(), "B-77");
  EXPECT_EQ(i.FPPosted.str(), "4");
  EXPECT_EQ(i.FPPostedLabel.str(), "04/26");
  EXPECT_EQ(i.WorkOrder.str(), "WO-5");
  EXPECT_EQ(i.PurchaseOrderID.str(), "PO-88");
  EXPECT_EQ(i.Terms.str(), "Net 30");
  EXPECT_EQ(i.EnterDate, DATE(1, 3, 2026));
  EXPECT_EQ(i.Type, 2);
  EXPECT_EQ(i.AIADraw, 3);
  EXPECT_EQ(i.InvoiceNo.str(), "12");
  EXPECT_EQ(i.InvoiceDate, DATE(2, 1, 2026) - 30);
  EXPECT_EQ(i.PayStatusFlag.str(), "P");
  EXPECT_EQ(i.DuePaidHist.str(), "H1");
  EXPECT_EQ(i.DiscountFlag, 1);
  EXPECT_EQ(i.PartialPayment, 1);
  EXPECT_EQ(i.DueDate, DATE(2, 1, 2026));
  EXPECT_EQ(i.DueDays, 30);
  EXPECT_EQ(i.DiscountDays, 10);
  EXPECT_EQ(i.JobID.str(), "J-12");
  EXPECT_EQ(i.CostCode.str(), "CC-1");
  EXPECT_EQ(i.GLAccount.str(), "1200");
  EXPECT_EQ(i.FPPaid.str(), "5");
  EXPECT_EQ(i.FPPaidLabel.str(), "05/26");
  EXPECT_EQ(Decimal(i.Discount), money("7.00"));
  EXPECT_EQ(Decimal(i.Retention), money("20.00"));
  EXPECT_EQ(i.DiscountExpires, DATE(2, 10, 2026));
  EXPECT_EQ(i.Description.str(), "Phase two");
  EXPECT_EQ(Decimal(i.Freight), money("6.50"));
  EXPECT_EQ(Decimal(i.MiscCharge), money("1.25"));
  EXPECT_EQ(i.DiscTerms.str(), "2% 10");
  EXPECT_EQ(Decimal(i.Amount), money("140.00"));
  EXPECT_EQ(i.PercentBilled, 0.5);
  EXPECT_EQ(Decimal(i.PreTaxAmount), money("125.00"));
  EXPECT_EQ(i.Memo.str(), "Second draw");
  EXPECT_EQ(i.TaxCode.str(), "TX");
  EXPECT_EQ(i.AutoBillPosition, 9u);
  EXPECT_EQ(Decimal(i.TaxOnFreight), money("0.50"));
  EXPECT_EQ(i.UnitPriceBilling, 1);
  // Billed 140.00 + 15.00 - 4.00 - 2.00; retained 20.00 - 3.00 - 4.00.
  EXPECT_EQ(Decimal(i.AmountBilled), money("149.00"));
  EXPECT_EQ(Decimal(i.Retained), money("13.00"));
  EXPECT_EQ(Decimal(i.Paid), money("100.00"));
  EXPECT_EQ(Decimal(i.Balance), money("36.00"));
  const ARSPINVRecord& r = baker[4];
  EXPECT_EQ(r.ReceiptNumber, 23u);
  EXPECT_EQ(r.ReceiptDate, DATE(3, 2, 2026));
  EXPECT_EQ(r.JobID.str(), "J-12");
  EXPECT_EQ(r.CheckNumber.str(), "CHK-23");
  EXPECT_EQ(r.DepositRef.str(), "DEP-9");
  EXPECT_EQ(Decimal(r.ReceiptAmount), money("51.50"));
  EXPECT_EQ(Decimal(r.DiscountTaken), money("5.00"));
  EXPECT_EQ(Decimal(r.RetentionPaid), money("2.00"));
  EXPECT_EQ(Decimal(r.DiscountAllowed), money("-7.00"));
  EXPECT_EQ(Decimal(r.Allocated), money("10.00"));
  EXPECT_EQ(Decimal(r.RefundAmount), money("10.00"));
  EXPECT_EQ(Decimal(r.CreditCardFee), money("1.50"));
  EXPECT_EQ(Decimal(r.Balance), money("40.00"));
  ASSERT_EQ(customerRows("ABC").size(), 2u);
  EXPECT_EQ(Decimal(customerRows("ABC")[1].GrandTotal), money("-4.00"));
}

// The customer row's invoice discount total is the total the paper
// statement prints under the same lines: the whole discount of each open
// invoice, not what is left of it after the discounts taken.
TEST_F(StatementWorkFilesTest, TheInvoiceDiscountTotalIsTheDiscountOfTheOpenInvoices) {
  addInvoice(14, 2, DATE(3, 1, 2026), "1000.00");
  CLEAR(ARINV);
  ARI.InvoiceID = 14;
  GET(ARINV, ARI.KEYINVOICEID);
  ARI.PayStatusFlag = "O";
  ARI.Discount = money("20.00");
  PUT(ARINV);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  addReceipt(26, 2, DATE(3, 5, 2026), "490.00", "0");
  apply(26, 14, "490.00");
  ARIR.DiscountTaken = money("10.00");
  PUT(ARINVREC);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  runAs("ABC");
  Decimal shown;
  for (const ARSPINVRecord& line : lines("ABC", 2)) {
    if (line.DetailType.str() == "ID") shown += line.Discount;
  }
  EXPECT_EQ(shown.toString(), "20.00");
  std::vector<ARSPCUSTRecord> rows = customerRows("ABC");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Decimal(rows[1].InvoiceDiscountTotal).toString(), "20.00");
}

// A receipt of another customer pays an invoice when it is posted and not
// when it is not, as the customer's own receipts do.
TEST_F(StatementWorkFilesTest, ReceiptsOfOtherCustomersPayTheInvoicesOnlyWhenPosted) {
  addReceipt(26, 1, DATE(3, 3, 2026), "40.00", "0");
  apply(26, 12, "40.00");
  addReceipt(27, 2, DATE(3, 3, 2026), "30.00", "0");
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 27;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  ARR.Posted = 0;
  PUT(ARRCPT);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  apply(27, 10, "30.00");
  runAs("ABC");
  std::vector<ARSPINVRecord> smith = lines("ABC", 1);
  ASSERT_EQ(types(smith), "IH ID IT RH RD RD RT");
  EXPECT_EQ(smith[1].InvoiceID, 10u);
  EXPECT_EQ(Decimal(smith[1].Paid), money("0.00"));
  EXPECT_EQ(Decimal(smith[1].Balance), money("250.00"));
  // Baker's invoice is paid off by its own receipt and Smith's: nothing to show.
  EXPECT_EQ(types(lines("ABC", 2)), "IH IT RH RT");
  ASSERT_EQ(customerRows("ABC").size(), 1u);
  EXPECT_EQ(customerRows("ABC")[0].CustomerID, 1u);
}

TEST_F(StatementWorkFilesTest, AnotherUsersRunLeavesTheRowsAsTheyWere) {
  runAs("ABC");
  std::vector<ARSPINVRecord> before = lines("ABC", 1);
  runAs("XYZ", 2);
  runAs("XYZ", 2);
  EXPECT_EQ(customerRows("ABC").size(), 2u);
  std::vector<ARSPINVRecord> after = lines("ABC", 1);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].RecordID, before[i].RecordID) << i;
  // The second run of XYZ replaced its first.
  ASSERT_EQ(customerRows("XYZ").size(), 1u);
  EXPECT_EQ(customerRows("XYZ")[0].CustomerID, 2u);
  EXPECT_EQ(types(lines("XYZ", 2)), "IH ID IT");
}

// A user's second run leaves exactly its own rows: here the first run had
// both customers and the second only customer 2, whose rows are as a first
// run of the user would make them. Another user's rows stay, row for row.
TEST_F(StatementWorkFilesTest, ASecondRunOfTheSameUserLeavesExactlyItsRowsAndAnotherUsersStay) {
  runAs("XYZ", 2);
  std::vector<ARSPINVRecord> fresh = lines("XYZ", 2);
  runAs("ABC");
  runAs("XYZ");
  std::vector<ARSPINVRecord> otherBefore = lines("XYZ", 1);
  runAs("ABC", 2);
  ASSERT_EQ(customerRows("ABC").size(), 1u);
  EXPECT_EQ(customerRows("ABC")[0].CustomerID, 2u);
  EXPECT_TRUE(lines("ABC", 1).empty());
  EXPECT_EQ(types(lines("ABC", 2)), types(fresh));
  EXPECT_EQ(customerRows("XYZ").size(), 2u);
  std::vector<ARSPINVRecord> otherAfter = lines("XYZ", 1);
  ASSERT_EQ(otherAfter.size(), otherBefore.size());
  for (std::size_t i = 0; i < otherAfter.size(); ++i) EXPECT_EQ(otherAfter[i].RecordID, otherBefore[i].RecordID) << i;
}

// The last run's rows that cannot be removed are told, and the user's rows
// stay as the last run left them.
TEST_F(StatementWorkFilesTest, RowsOfTheLastRunThatCannotBeRemovedAreToldAndStay) {
  for (auto [file, message] : {std::pair{&ARSPCUST, "File System Error Deleting ARSPCust"},
                               {&ARSPINV, "File System Error Deleting ARSPInv"}}) {
    SCOPED_TRACE(message);
    runAs("ABC");
    std::vector<ARSPINVRecord> before = lines("ABC", 1);
    user.messages.clear();
    FailNext(*file, FileOperation::Write, ErrorCode::DriverError, "13", "database or disk is full");
    runAs("ABC", 2);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{message});
    EXPECT_EQ(customerRows("ABC").size(), 2u);
    EXPECT_EQ(types(lines("ABC", 1)), types(before));
    ClearFaults();
  }
}

// A line that cannot be written fails the run whole: the user is told
// which file and why, no row of the run is kept, and another user's rows
// stay as they were.
TEST_F(StatementWorkFilesTest, ALineThatCannotBeWrittenIsToldAndNothingOfTheRunIsKept) {
  runAs("ABC");
  std::vector<ARSPINVRecord> before = lines("ABC", 1);
  user.messages.clear();
  FailNext(ARSPINV, FileOperation::Write, ErrorCode::DriverError, "13", "database or disk is full");
  UserID = "XYZ";
  REPORTFILTER = "7";
  CallProcedure("CREATEARSCUST");
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"File System Error Inserting ARSPInv"});
  EXPECT_TRUE(customerRows("XYZ").empty());
  EXPECT_TRUE(lines("XYZ", 1).empty());
  EXPECT_TRUE(lines("XYZ", 2).empty());
  EXPECT_EQ(customerRows("ABC").size(), 2u);
  EXPECT_EQ(types(lines("ABC", 1)), types(before));
}

// So does a customer's row: its lines written before it are not kept either.
TEST_F(StatementWorkFilesTest, ACustomerRowThatCannotBeWrittenIsToldAndNothingOfTheRunIsKept) {
  runAs("ABC");
  std::vector<ARSPINVRecord> before = lines("ABC", 1);
  user.messages.clear();
  FailNext(ARSPCUST, FileOperation::Write, ErrorCode::DriverError, "13", "database or disk is full");
  UserID = "XYZ";
  REPORTFILTER = "7";
  CallProcedure("CREATEARSCUST");
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"File System Error Inserting ARSPCust"});
  EXPECT_TRUE(customerRows("XYZ").empty());
  EXPECT_TRUE(lines("XYZ", 1).empty());
  EXPECT_TRUE(lines("XYZ", 2).empty());
  EXPECT_EQ(customerRows("ABC").size(), 2u);
  EXPECT_EQ(types(lines("ABC", 1)), types(before));
}

TEST_F(StatementWorkFilesTest, ClearingWritesNoCustomerRowAndMarksTheSettledItemsOnce) {
  CLEAR(ARLIMITS);
  ARL.LimitID = 7;
  GET(ARLIMITS, ARL.KEYLIMITID);
  ARL.STATEMENTPROCESS = "C";
  PUT(ARLIMITS);
  ASSERT_EQ(ERRORCODE(), 0);
  runAs("ABC");
  EXPECT_TRUE(customerRows("ABC").empty());
  ASSERT_EQ(messageTexts().size(), 1u);
  EXPECT_EQ(messageTexts()[0], "Reconciled Items have been|cleared from future statements");
  auto printed = [](ULONG invoice) {
    CLEAR(ARINV);
    ARI.InvoiceID = invoice;
    GET(ARINV, ARI.KEYINVOICEID);
    return ARI.StatementPrinted;
  };
  EXPECT_EQ(printed(11), 1);  // paid off
  EXPECT_EQ(printed(10), 0);  // open
  CLEAR(ARRCPT);
  ARR.ReceiptNumber = 22;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  EXPECT_EQ(ARR.StatementPrinted, 1);
  ARR.ReceiptNumber = 21;
  GET(ARRCPT, ARR.KEYRECEIPTNUMBER);
  EXPECT_EQ(ARR.StatementPrinted, 0);
}

// A mailed run gives each customer one page, counted by customers: the
// contacts of an earlier customer do not push a later one's page on.
TEST_F(StatementWorkFilesTest, MailedRunNumbersPagesByCustomerNotByRow) {
  CLEAR(CONTACT);
  CON.CONTACTID = 1;
  CON.CUSTOMERID = 1;
  CON.FirstName = "Ann";
  CON.LastName = "Lee";
  CON.EMAIL = "ann.lee@example.com";
  CON.EMAILSTATEMENT = 1;
  ADD(CONTACT);
  ASSERT_EQ(ERRORCODE(), 0);
  StatementEmailRun = 1;
  runAs("ABC");
  ASSERT_EQ(StatementEmailQ.size(), 3u);
  EXPECT_EQ(StatementEmailQ[0].EQCUSTID, 1u);
  EXPECT_EQ(StatementEmailQ[0].EQPROBLEM, "Missing");
  EXPECT_EQ(StatementEmailQ[1].EQContact, "Ann Lee");
  EXPECT_EQ(StatementEmailQ[1].EQOK, 1);
  EXPECT_EQ(StatementEmailQ[1].EQPAGERANGE, "1 - 1");
  EXPECT_EQ(StatementEmailQ[2].EQCUSTID, 2u);
  EXPECT_EQ(StatementEmailQ[2].EQPAGEFROM, "2");
  EXPECT_EQ(StatementEmailQ[2].EQPAGERANGE, "2 - 2");
}

// One customer from the customer form: a cleared format (not the format's
// own range) and never mailed.
TEST_F(StatementWorkFilesTest, OneCustomerRunIgnoresTheFormatsMailing) {
  StatementEmailRun = 1;
  runAs("ABC", 2);
  EXPECT_EQ(StatementEmailRun, 0);
  EXPECT_TRUE(StatementEmailQ.empty());
  ASSERT_EQ(customerRows("ABC").size(), 1u);
  EXPECT_EQ(StatementEmailAddress.str(), "...");
}

}  // namespace StatementWorkFilesTestInternal
}  // namespace kv::testing
