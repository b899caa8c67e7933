// The ground of the standard layout tests: this user's print rows of trade
// invoices and billings, the company, its customers and the job, and what
// a run leaves to look at (its pages as a golden dump, places of texts).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/Money.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace standardlayouts {

using testsupport::addCustomer;
using testsupport::money;
using pdftest::pageCount;
using pdftest::pdfInfo;

// Reads in binary so that line ends and PDF bytes arrive unchanged. A file that cannot be opened
// gives an empty string, not an error, so a later contains() check is what fails.
inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search is case-sensitive and plain. An empty part is found in every text, so an expectation
// has to name real text.
inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The amounts are decimal strings that addLine passes through money(), so "3.125" reaches the row
// without a detour through floating point here. A non-null text turns the row into a text line.
struct Line {
  const char* quantity;
  const char* unitPrice;
  const char* amount;
  BYTE taxable;
  const char* text = nullptr;  // a text line
};

// Opens whichever of the invoice files is not open, for a test that reads
// or writes them after a run.
inline void reopenFiles() {
  // The same seven files as StandardLayoutTest::files(); a file added to one list belongs in the
  // other too. Files that are still open are left alone, so calling this twice does no harm.
  for (File* f : {&ARINVPRT, &ARDETPRT, &SYSTEMS, &JCHEADER, &CONTACT, &IMAGES, &NOTES}) {
    if (!IsOpen(*f)) OPEN(*f);
  }
}

class StandardLayoutTest : public ReportFrameTest {
protected:
  // The base class sets up first, because the files are created in the surroundings it prepares.
  // TearDown undoes the steps with the base class last.
  void SetUp() override {
    ReportFrameTest::SetUp();
    for (File* f : files()) {
      CREATE(*f);
      OPEN(*f);
    }
    // Pins today to 15 June 2025, so that day counts and dates in the golden dumps do not depend
    // on the day of the run.
    clock::fixToday(DATE(6, 15, 2025));
    CompanyName = "Larchmont Supply";
    // Zero stands for a batch run. The single-invoice tests put the invoice's id in the whole
    // part, such as 17.90 for invoice 17, so a value left by an earlier test would change what the
    // next run prints.
    DECIMALVARIABLE = 0;
    PrintRun& road = ThisThreadPrintRun();
    // The print run outlives a test. Assigning a new one drops queued mail rows, notes and
    // switches left on this thread, and has to come before the heading is filled in.
    road = PrintRun();
    road.Heading.Name = "Larchmont Supply";
    road.Heading.Lines[0] = "12 Quarry Road";
    road.Heading.Lines[1] = "Fenwick, OH 44101";
    // The company is a single SYSTEMS row. setCompanySwitch and the tests find it again by reading
    // the first row, so a second row would make that uncertain.
    CLEAR(SYSTEMS);
    SYS.MarkTaxableLines = 1;
    ADD(SYSTEMS);
    addCustomer({.id = 1, .name = "Baker Supply"});
    addCustomer({.id = 2, .name = "Avery Roofing"});
  }
  // The loop closes each file until IsOpen denies it, so it does not depend on how often a test or
  // a run opened the file.
  void TearDown() override {
    for (File* f : files()) {
      f->relate().Kill();
      f->access().Kill();
      while (IsOpen(*f)) CLOSE(*f);
    }
    clock::reset();
    DECIMALVARIABLE = 0;
    ThisThreadPrintRun() = PrintRun();
    ReportFrameTest::TearDown();
  }
  static std::vector<File*> files() {
    return {&ARINVPRT, &ARDETPRT, &SYSTEMS, &JCHEADER, &CONTACT, &IMAGES, &NOTES};
  }

  // A trade invoice of this user: 2 x 50.00 taxable, 1 x 20.00, freight
  // 10.00, rates 6.25, 1.00 and 0.75 on the taxable 100.00.
  static void addTradeInvoice(ULONG id, ULONG customer, const char* number, LONG due, int textLines) {
    CLEAR(ARINVPRT);
    ARIP.RecordID = id;
    ARIP.InvoiceID = id;
    ARIP.UserID = "ABC";
    ARIP.CustomerID = customer;
    ARIP.Type = 0;
    ARIP.InvoiceNo = number;
    ARIP.InvoiceDate = DATE(6, 1, 2025);
    ARIP.DueDate = due;
    ARIP.AddressLine1 = "Baker Supply";
    ARIP.AddressLine2 = "400 Mill Street";
    ARIP.Terms = "Net 30";
    ARIP.TaxRate1 = 6.25;
    ARIP.TaxRate2 = 1.00;
    ARIP.TaxRate3 = 0.75;
    ARIP.Tax1 = money("6.25");
    ARIP.Tax2 = money("1.00");
    ARIP.Tax3 = money("0.75");
    ARIP.PreTaxAmount = money("120.00");
    ARIP.TaxableAmount = money("100.00");
    ARIP.Freight = money("10.00");
    ARIP.Amount = money("138.00");
    ADD(ARINVPRT);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on with the row
    // missing.
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    // Line ids start at id * 1000 + 1: invoice 1 with 40 text lines takes 1001 to 1042. Lines that
    // a test adds itself need ids beyond that, such as 1901.
    ULONG line = id * 1000;
    addLine(++line, id, {"2", "50.00", "100.00", 1});
    addLine(++line, id, {"1", "20.00", "20.00", 0});
    for (int i = 1; i <= textLines; ++i) {
      std::string text = "Delivery note " + std::to_string(i);
      addLine(++line, id, {"0", "0", "0", 0, text.c_str()});
    }
  }

  // The record id must be new among all detail rows, not only within the invoice. A text line gets
  // a blank description and unit with TextFlag 1; an item line gets the same gravel description
  // each time.
  static void addLine(ULONG record, ULONG invoice, const Line& l) {
    CLEAR(ARDETPRT);
    ARDP.RecordID = record;
    ARDP.InvoiceID = invoice;
    ARDP.UserID = "ABC";
    ARDP.Quantity = money(l.quantity);
    ARDP.UnitPrice = money(l.unitPrice);
    ARDP.Amount = money(l.amount);
    ARDP.Taxable = l.taxable;
    ARDP.Description = l.text ? "" : "Gravel, per ton";
    ARDP.UnitName = l.text ? "" : "TON";
    ARDP.TextFlag = l.text ? 1 : 0;
    ARDP.Text = l.text ? l.text : "";
    ADD(ARDETPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The job of the billings: contract 100,000.00, signed at 95,000.00.
  static void addJob() {
    // RecordID stays at its cleared value, so a test that adds a second job gives that one its own
    // id. The contract less the original gives the 5,000.00 of change orders that the billings
    // show.
    CLEAR(JCHEADER);
    JCH.JobID = "J-100";
    JCH.JobName = "Harbour Mill";
    JCH.OriginalContract = money("95000.00");
    JCH.CurrentContract = money("100000.00");
    ADD(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Type 3 is the retention billing with 5,000.00 due; other types take the progress figures.
  // There 55% of 100,000.00 is 55,000.00, less 40,000.00 billed before leaves 15,000.00, and 10%
  // retention of 1,500.00 leaves 13,500.00 due. The contract amounts come from the job, so addJob
  // belongs before the run.
  static void addBilling(ULONG id, BYTE type, const char* number) {
    CLEAR(ARINVPRT);
    ARIP.RecordID = id;
    ARIP.InvoiceID = id;
    ARIP.UserID = "ABC";
    ARIP.CustomerID = 2;
    ARIP.Type = type;
    ARIP.InvoiceNo = number;
    ARIP.InvoiceDate = DATE(2, 15, 2024);
    ARIP.DueDate = DATE(3, 16, 2024);
    ARIP.JobID = "J-100";
    ARIP.AddressLine1 = "Avery Roofing";
    if (type == 3) {
      ARIP.Amount = money("5000.00");
      ARIP.CurrentTotalBilling = money("55000.00");
      ARIP.Retention = money("5500.00");
    } else {
      ARIP.PriorBillings = money("40000.00");
      ARIP.PercentBilled = 55;
      ARIP.CurrentTotalBilling = money("55000.00");
      ARIP.GrossAmountThisInvoice = money("15000.00");
      ARIP.RetentionRate = 10;
      ARIP.Retention = money("1500.00");
      ARIP.Amount = money("15000.00");
    }
    ADD(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  std::string pagesShown() const { return pageDumpOf(user.keptPages); }
  // A page index beyond the run's pages throws, which fails the test instead of dumping something
  // else.
  std::string page(std::size_t i) const { return pageDumpOf({user.keptPages.at(i)}); }

  // Runs a layout with the user's answer to "Print on pre-printed form or
  // preview for email/pdf?".
  void runAnswered(const char* layout, bool preview) {
    // The files are reopened first because an earlier run may have closed them, and the kept pages
    // are emptied so that the dump holds this run alone. The previewer is answered with Email both
    // times; only PreviewForEmail differs.
    reopenFiles();
    ThisThreadPrintRun().PreviewForEmail = preview ? 1 : 0;
    user.keptPages.clear();
    user.previewAnswer = PreviewAnswer::Email;
    ASSERT_TRUE(CallProcedure(layout));
  }

  // The change works on the ARIP buffer between GET and PUT, so it must not read another invoice
  // or alter RecordID.
  static void updateInvoice(ULONG id, const std::function<void()>& change) {
    reopenFiles();
    ARIP.RecordID = id;
    GET(ARINVPRT, ARIP.KEYRECORDID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    change();
    PUT(ARINVPRT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
};

// Takes the switch as a pointer to member, so one helper serves every BYTE field of the company
// row. CLEAR, SET and NEXT bring the first row into the buffer; PUT then writes back that row with
// its other fields kept.
inline void setCompanySwitch(BYTE SYSTEMSRecord::*field, BYTE value) {
  reopenFiles();
  CLEAR(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  SYS.*field = value;
  PUT(SYSTEMS);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
}

// The place of a text on the first page, or none.
inline std::optional<std::pair<int, int>> placeOf(const std::vector<std::string>& pages, const std::string& text) {
  // Compares whole text items, so "DATE" does not match a longer caption containing it. Pages
  // count from 1 within the given vector, so a later page can be searched by passing it alone.
  for (const pages::TextItem& item : textOf(pages)) {
    if (item.page == 1 && item.text == text) return std::pair{item.x, item.y};
  }
  return std::nullopt;
}

}  // namespace standardlayouts
}  // namespace kv::testing
