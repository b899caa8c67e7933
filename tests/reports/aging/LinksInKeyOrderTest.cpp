// A report reads the receipt links of the documents it walks in one pass
// over the links' key: whatever order it asks in, each document gets
// exactly its own links, as a keyed read gives them.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/data/FaultInjection.h"
#include "platform/data/FileStatements.h"
#include "receivables/ReceiptAmounts.h"
#include "reports/aging/LinksInKeyOrder.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/Money.h"

namespace kv {
namespace testing {
namespace {

// Links of receipts 50-53 to invoices 2-9, added out of key order; invoices
// 1, 5 and 10 have none.
class LinksOnFile : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARINVREC);
    struct Link {
      ULONG receipt, invoice;
      const char* amount;
    };
    ULONG id = 0;
    for (const Link& l : {Link{52, 9, "9.00"}, Link{50, 2, "1.00"}, Link{51, 4, "2.50"}, Link{50, 4, "3.00"},
                          Link{53, 6, "70.00"}, Link{51, 2, "0.25"}, Link{52, 8, "8.00"}, Link{50, 3, "4.00"}}) {
      CLEAR(ARINVREC);
      ARIR.RECORDID = ++id;
      ARIR.ReceiptNumber = l.receipt;
      ARIR.InvoiceID = l.invoice;
      ARIR.AmountReceived = testsupport::money(l.amount);
      ADD(ARINVREC);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // What each document asked for received, in the order asked.
  std::vector<std::string> readAll(LinksInKeyOrder& links, const std::vector<ULONG>& order, bool byReceipt) {
    std::vector<std::string> got;
    for (ULONG number : order) {
      Applications applied;
      bool read = links.read(number, [&](const ARINVRECRecord& link) { AddApplication(applied, link); });
      EXPECT_TRUE(read) << ERROR();
      Applications keyed;
      ScanResult scan = byReceipt ? ReadApplicationsOfReceipt(number, std::nullopt, keyed)
                                  : ReadApplicationsToInvoice(number, std::nullopt, keyed);
      EXPECT_FALSE(scan.failed());
      EXPECT_EQ(applied.amount, keyed.amount) << "document " << number;
      got.push_back(std::to_string(number) + ":" + applied.amount.toString(2));
    }
    return got;
  }
};

// Each case runs with the links read by the key as asked, and with every
// link read at once (the fields AddApplication reads).
struct Reading {
  const char* name;
  bool everyLink;
};
constexpr Reading Readings[] = {{"by the key", false}, {"every link at once", true}};

LinksInKeyOrder linksOf(const Key& key, ULONG ARINVRECRecord::*number, bool everyLink) {
  return everyLink ? LinksInKeyOrder(key, number, ApplicationFields()) : LinksInKeyOrder(key, number);
}

TEST_F(LinksOnFile, InvoicesAskedInRisingOrderGetTheirOwnLinks) {
  for (const Reading& reading : Readings) {
    SCOPED_TRACE(reading.name);
    LinksInKeyOrder links = linksOf(ARINVRECRecord::KEYINVOICEID, &ARINVRECRecord::InvoiceID, reading.everyLink);
    std::vector<std::string> got = readAll(links, {1, 2, 3, 4, 5, 6, 8, 9, 10}, false);
    EXPECT_EQ(got, (std::vector<std::string>{"1:0.00", "2:1.25", "3:4.00", "4:5.50", "5:0.00", "6:70.00", "8:8.00", "9:9.00", "10:0.00"}));
  }
}

TEST_F(LinksOnFile, DocumentsAskedOutOfOrderOrTwiceGetTheSameLinks) {
  for (const Reading& reading : Readings) {
    SCOPED_TRACE(reading.name);
    LinksInKeyOrder links = linksOf(ARINVRECRecord::KEYINVOICEID, &ARINVRECRecord::InvoiceID, reading.everyLink);
    std::vector<std::string> got = readAll(links, {8, 3, 4, 4, 2, 9, 6}, false);
    EXPECT_EQ(got, (std::vector<std::string>{"8:8.00", "3:4.00", "4:5.50", "4:5.50", "2:1.25", "9:9.00", "6:70.00"}));
  }
}

TEST_F(LinksOnFile, ReceiptsAreReadThroughTheirOwnKey) {
  for (const Reading& reading : Readings) {
    SCOPED_TRACE(reading.name);
    LinksInKeyOrder links = linksOf(ARINVRECRecord::KEYRECEIPTNUMBER, &ARINVRECRecord::ReceiptNumber, reading.everyLink);
    std::vector<std::string> got = readAll(links, {49, 50, 51, 52, 53, 54}, true);
    EXPECT_EQ(got, (std::vector<std::string>{"49:0.00", "50:8.00", "51:2.75", "52:17.00", "53:70.00", "54:0.00"}));
  }
}

// Links read at once are handed over in the key's order, the links of one
// document in the order added, as the key holds them.
TEST_F(LinksOnFile, EveryLinkReadAtOnceComesInTheKeysOrder) {
  LinksInKeyOrder links(ARINVRECRecord::KEYINVOICEID, &ARINVRECRecord::InvoiceID, ApplicationFields());
  std::vector<std::string> got;
  for (ULONG invoice = 1; invoice <= 10; ++invoice) {
    ASSERT_TRUE(links.read(invoice, [&](const ARINVRECRecord& link) {
      got.push_back(std::to_string(link.InvoiceID) + ":" + Decimal(link.AmountReceived).toString(2));
    }));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"2:1.00", "2:0.25", "3:4.00", "4:2.50", "4:3.00", "6:70.00", "8:8.00", "9:9.00"}));
}

TEST_F(LinksOnFile, AFailedReadIsToldAndNeverNoLinks) {
  for (const Reading& reading : Readings) {
    SCOPED_TRACE(reading.name);
    LinksInKeyOrder links = linksOf(ARINVRECRecord::KEYINVOICEID, &ARINVRECRecord::InvoiceID, reading.everyLink);
    FailNext(ARINVREC, FileOperation::Read, ErrorCode::DriverError, "11", "database disk image is malformed");
    EXPECT_FALSE(links.read(2, [](const ARINVRECRecord&) {}));
    EXPECT_EQ(ERRORFILE(), "ARInvRec");
  }
}

// Links of more documents than a page of the work file holds, added in
// falling order: each document asked, in rising order or from the top
// down, gets its own.
TEST_F(LinksOnFile, ManyLinksReadAtOnceAnswerEveryOrderOfAsking) {
  constexpr ULONG Invoices = 1000;
  for (ULONG invoice = Invoices; invoice >= 100; --invoice) {
    CLEAR(ARINVREC);
    ARIR.RECORDID = invoice + 100;
    ARIR.ReceiptNumber = 60;
    ARIR.InvoiceID = invoice;
    ARIR.AmountReceived = Decimal::fromScaled(invoice, 2);
    ADD(ARINVREC);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  std::vector<ULONG> rising, falling;
  for (ULONG invoice = 1; invoice <= Invoices + 1; invoice += 7) rising.push_back(invoice);
  falling.assign(rising.rbegin(), rising.rend());
  for (const std::vector<ULONG>& order : {rising, falling}) {
    LinksInKeyOrder links(ARINVRECRecord::KEYINVOICEID, &ARINVRECRecord::InvoiceID, ApplicationFields());
    readAll(links, order, false);
  }
}

}  // namespace
}  // namespace testing
}  // namespace kv
