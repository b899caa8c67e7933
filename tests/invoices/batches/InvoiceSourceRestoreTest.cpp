// Deleting an invoice generated from another record gives that record back
// what the invoice took from it, so that it can be billed again; a
// card-paid invoice does the same, and its payment is reversed or queued.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "InvoiceDeleteFixture.h"
#include "platform/dictionary/APINVB.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/GLAMORT.h"
#include "platform/dictionary/GLLOAN.h"
#include "platform/dictionary/GLTRANS.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/PRDETAIL.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/ProcedureStandIn.h"

namespace kv {
namespace {

class InvoiceSourceRestoreTest : public InvoiceDeleteFixture {
 protected:
  // The demo's timesheet, job cost, order and loan rows belong to the invoices of its
  // other batch, which the fixture takes away: each test starts those files
  // from the rows it adds itself.
  void SetUp() override {
    InvoiceDeleteFixture::SetUp();
    for (File* file : {&PRDETAIL, &GLTRANS, &ORDETAIL, &ORASHD, &GLLOAN, &GLAMORT}) {
      openMade(*file);
      EMPTY(*file);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      CLOSE(*file);
    }
  }

  // Deletes invoice 2 (the demo's #997 of customer 1), answering the
  // question that names `question` with `answer`.
  Run deleteSecondInvoice(const std::string& question, const std::string& answers = "answer \"Yes\"\n") {
    CloseIdleConnections();
    return run("BrowseARBatch", 0,
               "global GLO:LOGUSERACTIVITY \"2\"\nwindow \"Accounts Receivable Invoices\"\nselect ?INVOICELIST 2\n"
               "press ?DELETEINVOICE\nexpect message \"" +
                   question + "\"\n" + answers + "close\n");
  }

  std::vector<std::string> invoices() { return column(dump("ARINVB"), "InvoiceID"); }
};

// The job costs billed on the invoice, from the first one the billing read
// on, are unbilled; those before it, those of another invoice and those
// only marked billed elsewhere stay.
TEST_F(InvoiceSourceRestoreTest, AnAutomaticJobBillingUnbillsTheJobCostsItBilledFromItsPositionOn) {
  const struct {
    ULONG id;
    BYTE billed;
    ULONG invoice;
  } costs[] = {{5, 2, 2}, {7, 2, 2}, {8, 2, 3}, {9, 1, 2}, {12, 2, 2}};
  for (const auto& c : costs) {
    addRow(GLTRANS, [&] {
      GLT.RECORDID = c.id;
      GLT.JobID = "100100";
      GLT.BILLED = c.billed;
      GLT.AMOUNTBILLED = *Decimal::parse("75.00");
      GLT.BILLINGINVOICEID = c.invoice;
    });
  }
  changeInvoice(2, [] { ARIB.AUTOBILLPOSITION = 7; });
  Run r = deleteSecondInvoice("restore the associated G/L |Transactions to their unbilled status");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoices(), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(rows("GLTRANS", {"RECORDID", "BILLED", "AMOUNTBILLED", "BILLINGINVOICEID"}),
            (std::vector<std::string>{"5 2 75.00 2", "7 0 0.00 0", "8 2 75.00 3", "9 1 75.00 2", "12 0 0.00 0"}));
}

TEST_F(InvoiceSourceRestoreTest, ATimeBillingUnbillsItsTimesheetLinesFromItsPositionOn) {
  const struct {
    ULONG id;
    ULONG invoice;
  } lines[] = {{4, 2}, {9, 2}, {10, 3}, {11, 2}};
  for (const auto& l : lines) {
    addRow(PRDETAIL, [&] {
      PRDET.DETAILID = l.id;
      PRDET.BILLED = 1;
      PRDET.AMOUNTBILLED = *Decimal::parse("120.00");
      PRDET.BILLINGINVOICEID = l.invoice;
    });
  }
  changeInvoice(2, [] { ARIB.TIMEBILLPOSITION = 9; });
  Run no = deleteSecondInvoice("restore the associated Timesheets", "answer \"No\"\n");
  ASSERT_EQ(no.result.status, 0) << no.result.failure;
  EXPECT_EQ(invoices().size(), 3u);
  EXPECT_EQ(rows("PRDETAIL", {"DETAILID", "BILLED"}), (std::vector<std::string>{"4 1", "9 1", "10 1", "11 1"}));

  Run r = deleteSecondInvoice("restore the associated Timesheets");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoices(), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(rows("PRDETAIL", {"DETAILID", "BILLED", "AMOUNTBILLED", "BILLINGINVOICEID"}),
            (std::vector<std::string>{"4 1 120.00 2", "9 0 0.00 0", "10 1 120.00 3", "11 0 0.00 0"}));
}

// The phases get their billed-to-date figures back, and the subcontract
// vouchers the billing made for its job go; another billing's vouchers and
// another job's stay.
TEST_F(InvoiceSourceRestoreTest, AUnitPriceBillingRestoresThePhasesAndDeletesItsSubcontractVouchers) {
  emptyFile(JCPHASE);  // the demo's draw jobs keep lines of their own
  addRow(JCPHASE, [] {
    JCP.RECORDID = 1;
    JCP.JOBID = "100100";
    JCP.PRIORBILLED = *Decimal::parse("500.00");
    JCP.PRIORQUANTITY = *Decimal::parse("40.00");
    JCP.CURRENTBILLED = *Decimal::parse("9.00");
    JCP.LASTBILLED = *Decimal::parse("200.00");
    JCP.LASTQUANTITY = *Decimal::parse("16.00");
  });
  const struct {
    const char* job;
    ULONG made;
  } vouchers[] = {{"100100", 2}, {"100100", 3}, {"100200", 2}, {"100100", 2}};
  ULONG voucher = 0;
  for (const auto& v : vouchers) {
    addRow(APINVB, [&] {
      APIB.InvoiceID = ++voucher;
      APIB.VendorID = 7;
      APIB.JobID = v.job;
      APIB.ARInvoiceID = v.made;
    });
  }
  changeInvoice(2, [] {
    ARIB.UNITPRICEBILLING = 1;
    ARIB.JobID = "100100";
  });
  Run r = deleteSecondInvoice("delete any associated unposted Accounts |Payable Subcontract Invoices");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(invoices(), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(rows("JCPHASE", {"PRIORBILLED", "PRIORQUANTITY", "CURRENTBILLED", "CURRENTQUANTITY", "LASTBILLED"}),
            std::vector<std::string>{"300.00 24.00 200.00 16.00 0.00"});
  EXPECT_EQ(rows("APINVB", {"InvoiceID", "JobID", "ARInvoiceID"}),
            (std::vector<std::string>{"2 100100 3", "3 100200 2"}));
}

// The invoice's order lines are less invoiced and open again (or shipped
// and not invoiced), its bundles unbilled, and the order's billed status
// follows what is still billed. Without the order, only the lines change.
TEST_F(InvoiceSourceRestoreTest, ASalesOrderInvoiceReopensTheOrderLinesAndRecomputesTheOrdersBilledStatus) {
  for (bool orderKept : {true, false}) {
    SCOPED_TRACE(orderKept ? "order kept" : "order gone");
    TearDown();
    SetUp();
    if (orderKept) {
      addRow(ORHEADER, [] {
        ORH.ORDERID = 40;
        ORH.OrderNumber = "SO-40";
        ORH.CUSTOMERID = 1;
        ORH.Billed = 2;
      });
    }
    const struct {
      ULONG id;
      double ordered, shipped, invoiced;
      BYTE status;
    } lines[] = {{11, 10, 10, 10, 3}, {12, 5, 3, 3, 3}, {13, 2, 2, 2, 3}};
    for (const auto& l : lines) {
      addRow(ORDETAIL, [&] {
        ORD.DETAILID = l.id;
        ORD.ORDERID = 40;
        ORD.ITEMID = "NOT-ON-FILE";
        ORD.QUANTITY = l.ordered;
        ORD.EXTQUANTITY = l.ordered;
        ORD.QUANTITYSHIPPED = l.shipped;
        ORD.QUANTITYBILLED = l.invoiced;
        ORD.Status = l.status;
        ORD.SEQUENCENO = l.id;
      });
    }
    for (ULONG billedOn : {2u, 3u}) {
      addRow(ORASHD, [&] {
        ORA.ASSEMBLYID = billedOn;
        ORA.ORDERID = 40;
        ORA.ITEMID = "KIT";
        ORA.INVOICEID = billedOn;
      });
    }
    changeInvoice(2, [] { ARIB.ORHID = 40; });
    // The invoice's first two lines came from order lines 11 and 12; the
    // others from no order.
    changeLines(2, [](int index) {
      ARDB.ORDID = index == 0 ? 11 : index == 1 ? 12 : 0;
      if (index < 2) ARDB.QUANTITY = *Decimal::parse(index == 0 ? "4" : "3");
    });
    Run r = deleteSecondInvoice("reset the associated Sales Order line items to an|unbilled status");
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(invoices(), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(rows("ORDETAIL", {"DETAILID", "QUANTITYBILLED", "Status"}),
              (std::vector<std::string>{"11 6 2", "12 0 1", "13 2 3"}));
    if (orderKept) {
      EXPECT_EQ(column(dump("ORASHD"), "INVOICEID"), (std::vector<std::string>{"0", "3"}));
      std::vector<std::string> orders = rows("ORHEADER", {"ORDERID", "Billed"});
      EXPECT_NE(std::find(orders.begin(), orders.end(), "40 1"), orders.end());
    } else {
      EXPECT_EQ(column(dump("ORASHD"), "INVOICEID"), (std::vector<std::string>{"2", "3"}));
    }
  }
}

// A line billed from a sales order leaves its quantity committed: the
// order's shipments that committed it still stand. A relieving line of no
// order gives its quantity back.
TEST_F(InvoiceSourceRestoreTest, AnOrderLinesQuantityStaysCommittedForTheOrdersShipments) {
  addRow(ORDETAIL, [] {
    ORD.DETAILID = 11;
    ORD.ORDERID = 40;
    ORD.ITEMID = "KEPT-ITEM";
    ORD.QUANTITY = 4;
    ORD.EXTQUANTITY = 4;
    ORD.QUANTITYSHIPPED = 4;
    ORD.QUANTITYBILLED = 4;
    ORD.Status = 3;
    ORD.SEQUENCENO = 11;
  });
  addRow(INMASTER, [] {
    INM.ItemID = "KEPT-ITEM";
    INM.QuantityOnHand = *Decimal::parse("20");
    INM.QuantityCommitted = *Decimal::parse("7");
  });
  addRow(INITEM, [] {
    INI.ItemID = "KEPT-ITEM";
    INI.LocationID = "MAIN";
    INI.BinID = "A1";
    INI.QuantityOnHand = *Decimal::parse("20");
    INI.QuantityCommitted = *Decimal::parse("7");
  });
  changeInvoice(2, [] { ARIB.ORHID = 40; });
  changeLines(2, [](int index) {
    ARDB.RELIEVEINVENTORY = index < 2 ? 1 : 0;
    if (index >= 2) return;
    ARDB.TEXTFLAG = 0;
    ARDB.ORDID = index == 0 ? 11 : 0;
    ARDB.ItemID = "KEPT-ITEM";
    ARDB.LocationID = "MAIN";
    ARDB.BinID = "A1";
    ARDB.QUANTITY = *Decimal::parse(index == 0 ? "4" : "3");
  });
  Run r = deleteSecondInvoice("reset the associated Sales Order line items to an|unbilled status");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  const std::vector<std::string> items = rows("INMASTER", {"ItemID", "QuantityCommitted"});
  EXPECT_NE(std::find(items.begin(), items.end(), "KEPT-ITEM 4.0000"), items.end());
  const std::vector<std::string> places = rows("INITEM", {"ItemID", "LocationID", "QuantityCommitted"});
  EXPECT_NE(std::find(places.begin(), places.end(), "KEPT-ITEM MAIN 4.0000"), places.end());
}

// The loan rows the invoice billed give their amounts back to the loan and
// lose their billed mark; a settled row is left alone.
TEST_F(InvoiceSourceRestoreTest, TheLoanRowsItBilledGiveTheirAmountsBackToTheLoan) {
  addRow(GLLOAN, [] {
    GLLO.LOANID = 6;
    GLLO.Description = "Equipment loan";
    GLLO.AMOUNT = *Decimal::parse("1000.00");
  });
  const struct {
    ULONG id;
    BYTE settled;
    ULONG invoice;
  } amortisation[] = {{1, 0, 2}, {2, 1, 2}, {3, 0, 3}};
  for (const auto& a : amortisation) {
    addRow(GLAMORT, [&] {
      GLA.RECORDID = a.id;
      GLA.LOANID = 6;
      GLA.PRINCIPAL = *Decimal::parse("100.00");
      GLA.INTEREST = *Decimal::parse("12.50");
      GLA.POSTED = a.settled;
      GLA.BILLEDID = 77;
      GLA.ARINVOICEID = a.invoice;
      GLA.BILLED = 1;
    });
  }
  Run r = deleteSecondInvoice("Are you sure you want to delete the highlighted record?");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(column(dump("GLLOAN"), "AMOUNT"), std::vector<std::string>{"1112.50"});
  EXPECT_EQ(rows("GLAMORT", {"RECORDID", "BILLEDID", "BILLED"}),
            (std::vector<std::string>{"1 0 0", "2 77 1", "3 77 1"}));
}

// The draw applications the billing invoiced are no longer invoiced, unless
// the invoice of the application was posted.
TEST_F(InvoiceSourceRestoreTest, ADrawBillingFreesTheDrawApplicationsItInvoiced) {
  const struct {
    const char* job;
    BYTE posted;
    ULONG invoice;
  } history[] = {{"100100", 0, 2}, {"100100", 1, 2}, {"100100", 0, 3}, {"100200", 0, 2}};
  ULONG application = 0;
  for (const auto& h : history) {
    addRow(JCBILLHD, [&] {
      JCBH.BILLINGID = ++application;
      JCBH.JOBID = h.job;
      JCBH.BILLED = 1;
      JCBH.INVOICEPOSTED = h.posted;
      JCBH.InvoiceID = h.invoice;
    });
  }
  changeInvoice(2, [] {
    ARIB.AIADRAW = 1;
    ARIB.JobID = "100100";
  });
  Run r = deleteSecondInvoice("It will also restore the draw figures");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(rows("JCBILLHD", {"BILLINGID", "BILLED", "InvoiceID"}),
            (std::vector<std::string>{"1 0 0", "2 1 2", "3 1 3", "4 1 2"}));
}

// What the card procedures were handed, and whether the fake processor
// approves the void.
struct CardRequest {
  std::string filter, tranCode, amount, card;
};
bool processorApproves = false;
std::vector<CardRequest> cardRequests;

void fakeCardTransaction() {
  cardRequests.push_back({REPORTFILTER.str(), CardTranCode.str(), Decimal(DECIMALVARIABLE).toString(2), GLO.CARDNUMBER.str()});
  GLO.REFNO = processorApproves ? "VOID-1" : "";
}

class CardPaidDeleteTest : public InvoiceSourceRestoreTest {
 protected:
  // The authorisations of invoices and register sales as "RECORDID
  // HEADERID INVOICEID"; the demo's receipts keep theirs apart.
  std::vector<std::string> saleAuthorisations() {
    std::vector<std::string> kept;
    std::vector<std::string> all = rows("CSAUTHB", {"RECORDID", "HEADERID", "INVOICEID", "RECEIPTID"});
    for (const std::string& row : all) {
      if (row.substr(row.rfind(' ') + 1) == "0") kept.push_back(row.substr(0, row.rfind(' ')));
    }
    return kept;
  }
  static void useProcessor(BYTE processor) {
    OPEN(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    SYS.CREDITCARDSYSTEM = processor;
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    CLOSE(SYSTEMS);
  }

  static void payByCard(const char* entry) {
    addRow(CSAUTHB, [&] {
      CSAB.RECORDID = 31;
      CSAB.CREDITCARDSYSTEM = 1;
      CSAB.INVOICEID = 2;
      CSAB.TRANTYPE = "Debit";
      CSAB.TRANCODE = entry;
      CSAB.CARDNO = "ENCIPHERED";
      CSAB.AMOUNT = *Decimal::parse("50.00");
      CSAB.REFNO = "R-77";
    });
  }
};

constexpr const char* CardQuestion = "If you delete the invoice, the |transaction will be reversed.";

// The invoice goes with its sources given back whatever the payment; the
// payment is reversed when the processor approves, else it waits under the
// holding register sale 100 with its invoice link cleared.
TEST_F(CardPaidDeleteTest, ACardPaidInvoiceGivesBackItsSourcesAndItsPaymentIsReversedOrQueued) {
  // The device client stands aside for the fake processor for this test.
  testsupport::ProcedureStandIn device("ProcessCardTransaction", fakeCardTransaction);
  struct Case {
    BYTE processor;
    bool approves;
    const char* extraAnswers;
    bool queued;
  };
  const Case cases[] = {
      {1, true, "", false},
      {1, false, "expect message \"will be processed automatically at a later time\"\nanswer 1\n", true},
      // The company has since changed processors: the payment still goes
      // back through the device client that took it.
      {2, false, "expect message \"will be processed automatically at a later time\"\nanswer 1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.processor) + (c.approves ? " approves" : " declines"));
    TearDown();
    SetUp();
    useProcessor(c.processor);
    payByCard("Swiped");
    processorApproves = c.approves;
    cardRequests.clear();
    std::string copperBefore = committed("CU-L-075");
    Run no = deleteSecondInvoice(CardQuestion, "answer \"No\"\n");
    ASSERT_EQ(no.result.status, 0) << no.result.failure;
    EXPECT_EQ(invoices().size(), 3u);
    Run r = deleteSecondInvoice(CardQuestion, std::string("answer \"Yes\"\n") + c.extraAnswers);
    ASSERT_EQ(r.result.status, 0) << r.result.failure;
    EXPECT_EQ(invoices(), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(std::stod(copperBefore) - std::stod(committed("CU-L-075")), 40.0) << copperBefore;
    EXPECT_EQ(column(dump("USERLOG"), "Action").size(), 1u);
    {
      ASSERT_EQ(cardRequests.size(), 1u);
      EXPECT_EQ(cardRequests[0].filter, "Debit Card");
      EXPECT_EQ(cardRequests[0].tranCode, "VoidSale");
      EXPECT_EQ(cardRequests[0].amount, "50.00");
      EXPECT_EQ(cardRequests[0].card, "ENCIPHERED");
    }
    // The demo's register sales stand beside the holder of register 100.
    std::string registers = dump("CSHEADB");
    std::vector<std::string> batches = column(registers, "BATCHID");
    std::vector<std::string> ids = column(registers, "RECORDID");
    std::vector<std::string> holders;
    for (std::size_t i = 0; i < batches.size(); ++i)
      if (batches[i] == "100") holders.push_back(ids.at(i));
    if (c.queued) {
      ASSERT_EQ(holders.size(), 1u);
      EXPECT_EQ(saleAuthorisations(), std::vector<std::string>{"31 " + holders[0] + " 0"});
    } else {
      EXPECT_EQ(saleAuthorisations().size(), 0u);
      EXPECT_TRUE(holders.empty());
    }
  }
}

// A voice authorisation was never sent: the first delete removes only it,
// the second the invoice.
TEST_F(CardPaidDeleteTest, AVoiceAuthorisedInvoiceNeedsTwoDeletes) {
  // The list sends waiting voice authorisations as it opens: the processor
  // does not take this one.
  testsupport::ProcedureStandIn device("ProcessCardTransaction", fakeCardTransaction);
  processorApproves = false;
  cardRequests.clear();
  useProcessor(1);
  payByCard("<VoiceAuth>");
  std::string copperBefore = committed("CU-L-075");
  Run first = deleteSecondInvoice(CardQuestion);
  ASSERT_EQ(first.result.status, 0) << first.result.failure;
  EXPECT_EQ(invoices().size(), 3u);
  EXPECT_EQ(saleAuthorisations().size(), 0u);
  EXPECT_EQ(committed("CU-L-075"), copperBefore);
  EXPECT_EQ(column(dump("USERLOG"), "Action").size(), 0u);
  Run second = deleteSecondInvoice("Are you sure you want to delete the highlighted record?");
  ASSERT_EQ(second.result.status, 0) << second.result.failure;
  EXPECT_EQ(invoices(), (std::vector<std::string>{"1", "3"}));
}

}  // namespace
}  // namespace kv
