// The layouts of the pre-printed Letter form "13405": answered "Form" they
// print the invoice's data alone onto the stock, answered "Preview" the
// form's own printing and the logo too. Golden dumps of both answers; the
// trade layout makes no export; its other-charge caption follows any misc
// charge or profit; the billing's job note, change orders and note.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "frame/ApplyReportAppearance.h"
#include "platform/kits/ZunMisc.h"
#include "platform/pages/PageReader.h"
#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"
#include "tests/support/FigureChecks.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing::standardlayouts {
namespace {

int picturesOn(const std::vector<std::string>& pages) {
  int pictures = 0;
  for (const std::string& file : pages) {
    pages::PageReadResult read = pages::readPageFile(file);
    EXPECT_TRUE(read) << read.error;
    if (!read) continue;
    for (const pages::PageRecordAt& at : read.page->records) {
      if (std::holds_alternative<pages::StretchDib>(at.record)) ++pictures;
    }
  }
  return pictures;
}

class Form13405Layouts : public StandardLayoutTest {
protected:
  void SetUp() override {
    StandardLayoutTest::SetUp();
    CLEAR(SYSTEMS);
    SET(SYSTEMS);
    NEXT(SYSTEMS);
    SYS.InvoiceFormat = "13405";
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    REPORTFOOTERMESSAGE = "Printed by Larchmont";
    CLEAR(IMAGES);
    IMG.RECORDID = 1;
    IMG.FILENAME = (kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
    STOREIMAGEFILE();
    IMG.Type = "ARInvoice";
    IMG.STRINGID = "13405";
    IMG.PLACEMENT = "C";
    IMG.TEXTPOSITION = "Beside";
    IMG.SCALE = 100;
    ADD(IMAGES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  void TearDown() override {
    REPORTFOOTERMESSAGE = "";
    StandardLayoutTest::TearDown();
  }
};

TEST_F(Form13405Layouts, ATradeInvoiceOnTheStockCarriesItsDataAloneAndAPreviewTheWholeFormWithItsLogo) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  updateInvoice(1, [] {
    ARIP.MiscCharge = money("25.00");
    ARIP.Memo = "Thank you for the order";
  });
  std::filesystem::path pdf = pdfFolder / "Invoice ABC.pdf";
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "Preview" : "Form");
    std::filesystem::remove(pdf);
    EXPORTME = 1;
    runAnswered("ART13405", preview);
    std::string pages = pagesShown();
    expectGoldenDump(preview ? "invoice-13405-trade-preview-pages.txt" : "invoice-13405-trade-form-pages.txt", pages);
    EXPECT_EQ(placeOf(user.keptPages, "Invoice"), preview ? std::optional(std::pair{4792, 281}) : std::nullopt);
    EXPECT_EQ(placeOf(user.keptPages, "1001"), std::optional(std::pair{5000, 1333})) << pages;
    EXPECT_EQ(placeOf(user.keptPages, "Sales Tax (8.0000%)").has_value(), preview) << pages;
    EXPECT_EQ(placeOf(user.keptPages, "Larchmont Supply").has_value(), preview) << pages;
    EXPECT_EQ(picturesOn(user.keptPages) > 0, preview) << "the logo";
    for (const char* data : {"Other", "Printed by Larchmont", "Thank you for the order"}) {
      EXPECT_TRUE(placeOf(user.keptPages, data).has_value()) << data << "\n" << pages;
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 792 pts"));
    // Even a run after one that asked for an export neither offers nor
    // writes one.
    ASSERT_FALSE(user.previews.empty());
    EXPECT_FALSE(user.previews.back().canExport);
    EXPECT_TRUE(exportLines().empty());
  }
}

// The other-charge caption stands beside any misc charge or profit; the
// line carries both, so that the printed lines add up to the amount due.
TEST_F(Form13405Layouts, TheOtherChargeCaptionFollowsAMiscChargeOrAProfit) {
  struct Case {
    const char* misc;
    const char* profit;
    std::optional<std::string> caption;
    const char* amount;
  };
  const Case cases[] = {{"0.00", "100.00", "10.0% Profit", "100.00"},
                        {"0.00", "0.00", std::nullopt, "0.00"},
                        {"25.00", "0.00", "Other", "25.00"},
                        {"50.00", "100.00", "9.5% Profit", "150.00"}};
  ULONG id = 0;
  for (const Case& c : cases) {
    ++id;
    addTradeInvoice(id, 1, ("100" + std::to_string(id)).c_str(), DATE(7, 1, 2025), 0);
    updateInvoice(id, [&] {
      ARIP.Tax1 = ARIP.Tax2 = ARIP.Tax3 = ARIP.Freight = 0;
      ARIP.PreTaxAmount = money("1000.00");
      ARIP.MiscCharge = money(c.misc);
      ARIP.Profit = money(c.profit);
    });
  }
  runAnswered("ART13405", false);
  ASSERT_EQ(user.keptPages.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.misc) + " " + c.profit);
    std::string shown = page(i);
    EXPECT_TRUE(contains(shown, "y9354: [7985] " + std::string(c.amount) + "\n")) << shown;
    if (c.caption) {
      EXPECT_TRUE(contains(shown, "y9375: [6574] " + *c.caption + "\n")) << shown;
    } else {
      EXPECT_FALSE(contains(shown, "y9375:")) << shown;
    }
  }
}

// Lines beyond the item area go on under the repeated heading, numbered n
// of m; the totals print once, on the last page. An exempt invoice shows
// its tax code in place of the tax; retention without a rate is still
// worded.
TEST_F(Form13405Layouts, TheTotalsCloseTheLastPageWithTheTaxCodeOrRetentionTheyCarry) {
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 30);
  addTradeInvoice(2, 1, "1002", DATE(7, 1, 2025), 0);
  addTradeInvoice(3, 1, "1003", DATE(7, 1, 2025), 0);
  updateInvoice(2, [] { ARIP.TaxCode = "Exempt"; });
  updateInvoice(3, [] {
    ARIP.Retention = money("10.00");
    ARIP.RetentionRate = 0;
  });
  runAnswered("ART13405", false);
  std::string pages = pagesShown();
  ASSERT_EQ(user.keptPages.size(), 4u) << pages;
  EXPECT_TRUE(contains(page(0), "[6900] Page [7494] 1 [7534] of [7690] 2")) << pages;
  EXPECT_TRUE(contains(page(1), "[6900] Page [7494] 2 [7534] of [7690] 2")) << pages;
  EXPECT_FALSE(contains(page(0), "$138.00")) << pages;
  EXPECT_TRUE(contains(page(1), "y9906: [7991] $138.00\n")) << pages;
  EXPECT_TRUE(contains(page(1), "Delivery note 30")) << pages;
  EXPECT_TRUE(contains(page(2), "[6900] Page [7494] 1 [7534] of [7690] 1")) << pages;
  EXPECT_TRUE(contains(page(2), "y9187: [7980] Exempt\n")) << pages;
  EXPECT_TRUE(contains(page(3), "y8875: [6574] 0% Retention:\n")) << pages;
  EXPECT_TRUE(contains(page(3), "[7985] 10.00\n")) << pages;
}

TEST_F(Form13405Layouts, ABillingPrintsItsJobNoteChangeOrdersAndNoteOnTheStockAndOnAPreview) {
  addJob();
  reopenFiles();
  JCH.JobID = "J-100";
  GET(JCHEADER, JCH.KEYJOBID);
  JCH.ListChangeOrdersOnBillings = 1;
  PUT(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  CLEAR(NOTES);
  NOTE.RECORDID = 1;
  NOTE.Filename = "JCHeader";
  NOTE.EntityID = "J-100";
  NOTE.OPTIONS = "E";
  NOTE.NOTE = "Bill the owner's rep";
  ADD(NOTES);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  addBilling(1, 2, "B-501");
  addLine(11, 1, {"0", "0", "2500.00", 0});
  addBilling(2, 3, "B-502");
  updateInvoice(1, [] {
    ARIP.PriorRetention = money("4000.00");
    ARIP.Memo = "First draw";
  });
  ThisThreadPrintRun().InvoiceNotesQueue.push_back(PrintedInvoiceNote{"Call before delivery", 1});
  std::filesystem::path pdf = pdfFolder / "Billing ABC.pdf";
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "Preview" : "Form");
    std::filesystem::remove(pdf);
    runAnswered("ARP13405", preview);
    std::string pages = pagesShown();
    expectGoldenDump(preview ? "invoice-13405-billing-preview-pages.txt" : "invoice-13405-billing-form-pages.txt",
                     pages);
    ASSERT_EQ(user.keptPages.size(), 2u) << pages;
    for (const char* shown : {"Bill the owner's rep", "Call before delivery", "First draw",
                              "Net Billing: [7970] 13,500.00"}) {
      EXPECT_TRUE(contains(page(0), shown)) << shown << "\n" << pages;
    }
    EXPECT_TRUE(testsupport::figureBeside(page(0), "Gravel, per ton", "2,500.00"));
    // Each page's footer tells the billing that began on it, also when the
    // next billing's heading did not fit and ended the page.
    EXPECT_TRUE(contains(page(0), "y9823: [7980] $13,500.00\n")) << pages;
    EXPECT_TRUE(contains(page(1), "Final Retention Billing")) << pages;
    EXPECT_TRUE(contains(page(1), "y9823: [7980] $5,000.00\n")) << pages;
    EXPECT_FALSE(contains(page(1), "First draw")) << pages;
    EXPECT_EQ(placeOf(user.keptPages, "Invoice").has_value(), preview) << pages;
    EXPECT_EQ(picturesOn(user.keptPages) > 0, preview) << "the logo";
    EXPECT_EQ(contains(pages, "Printed by Larchmont"), preview) << pages;
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 792 pts"));
  }
  expectGoldenDump("invoice-13405-billing-export.txt", exportDumpOf());
}

}  // namespace
}  // namespace kv::testing::standardlayouts
