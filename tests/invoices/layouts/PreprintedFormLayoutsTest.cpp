// The layouts of the pre-printed form "13006": answered "Form" they print
// the invoice's data alone into the spaces of the stock, answered "Preview"
// the whole form with its letterhead, boxes and logo; the run's PDF is
// named either way. Golden dumps of both answers, the export lines, the
// ship-to and retention captions.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <variant>

#include "platform/kits/ZunMisc.h"
#include "platform/pages/PageReader.h"
#include "platform/runtime/Procedures.h"
#include "tests/invoices/layouts/StandardLayoutFixture.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing::standardlayouts {
namespace {

// How many pictures and how many rules and boxes the pages draw.
struct Drawing {
  // Counts the StretchDib records, the bitmaps drawn on the pages.
  int pictures = 0;
  // Lines and rectangles count together, so 0 means that a run drew neither.
  int rules = 0;
};

// Sums the counts over all the page files. A file that cannot be read fails the test but is
// skipped, so the others are still counted.
Drawing drawingOf(const std::vector<std::string>& pages) {
  Drawing drawing;
  for (const std::string& file : pages) {
    pages::PageReadResult read = pages::readPageFile(file);
    EXPECT_TRUE(read) << read.error;
    if (!read) continue;
    for (const pages::PageRecordAt& at : read.page->records) {
      if (std::holds_alternative<pages::StretchDib>(at.record)) ++drawing.pictures;
      if (std::holds_alternative<pages::LineTo>(at.record) || std::holds_alternative<pages::Rectangle>(at.record)) {
        ++drawing.rules;
      }
    }
  }
  return drawing;
}

// Sets the invoice format to 13006 and stores a logo under that same code before each test, so
// that the two answers can differ in their pictures.
class PreprintedFormLayouts : public StandardLayoutTest {
protected:
  void SetUp() override {
    StandardLayoutTest::SetUp();
    CLEAR(SYSTEMS);
    SET(SYSTEMS);
    // SET without a key and NEXT read the first SYSTEMS record; PUT rewrites the record last read,
    // so it has to follow NEXT.
    NEXT(SYSTEMS);
    SYS.InvoiceFormat = "13006";
    PUT(SYSTEMS);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    addLogo();
  }

  // The company's logo for the form, centred above its letterhead.
  static void addLogo() {
    CLEAR(IMAGES);
    IMG.RECORDID = 1;
    IMG.FILENAME = (kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png").string();
    // Takes no argument, so the record's FILENAME has to be filled before it and ADD has to come
    // after it.
    STOREIMAGEFILE();
    IMG.Type = "ARInvoice";
    IMG.STRINGID = "13006";
    IMG.PLACEMENT = "C";
    IMG.TEXTPOSITION = "Above";
    IMG.SCALE = 100;
    ADD(IMAGES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
};

TEST_F(PreprintedFormLayouts, ATradeInvoiceOnTheStockCarriesItsDataAloneAndAPreviewTheWholeForm) {
  // The 30 text lines carry the first invoice onto a second page and the other invoice takes one,
  // which gives the three PDF pages expected below.
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 30);
  addTradeInvoice(2, 2, "1002", DATE(7, 1, 2025), 0);
  std::filesystem::path pdf = pdfFolder / "Invoice ABC.pdf";
  for (bool preview : {true, false}) {
    SCOPED_TRACE(preview ? "Preview" : "Form");
    // Removed before each run, so that the file found afterwards was written under this answer and
    // not left by the pass before.
    std::filesystem::remove(pdf);
    runAnswered("ART13006", preview);
    std::string pages = pagesShown();
    expectGoldenDump(preview ? "invoice-13006-trade-preview-pages.txt" : "invoice-13006-trade-form-pages.txt", pages);
    // The title has a fixed place in the preview; on the stock the text must not be drawn at all,
    // which placeOf reports as nullopt.
    EXPECT_EQ(placeOf(user.keptPages, "INVOICE"), preview ? std::optional(std::pair{5208, 313}) : std::nullopt);
    EXPECT_EQ(placeOf(user.keptPages, "Larchmont Supply").has_value(), preview) << pages;
    Drawing drawing = drawingOf(user.keptPages);
    EXPECT_EQ(drawing.pictures > 0, preview) << "the logo";
    EXPECT_EQ(drawing.rules > 0, preview) << "the form's boxes and rules";
    // The data print the same with either answer.
    EXPECT_EQ(placeOf(user.keptPages, "1001"), std::optional(std::pair{6083, 1031})) << pages;
    EXPECT_EQ(placeOf(user.keptPages, "2"), std::optional(std::pair{7823, 3823})) << "page count\n" << pages;
    for (const char* shown : {"Tax (8.0000%):", "Subtotal:", "$138.00", "Delivery note 30"}) {
      EXPECT_TRUE(contains(pages, shown)) << shown;
    }
    // The run's own PDF, whatever the answer.
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(pageCount(pdf.string()), 3);
    EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 792 pts"));
  }
  // Read once after the loop, so this compares the export as it stands after the second answer,
  // Form.
  expectGoldenDump("invoice-13006-trade-export.txt", exportDumpOf());
}

TEST_F(PreprintedFormLayouts, ABillingOnTheStockCarriesItsDataAloneAndAPreviewTheWholeForm) {
  addJob();
  addBilling(1, 2, "B-501");
  addBilling(2, 3, "B-502");
  // Against prior billings of 40,000.00, a prior retention of 4,000.00 gives the 10.00% looked for
  // below.
  updateInvoice(1, [] { ARIP.PriorRetention = money("4000.00"); });
  std::filesystem::path pdf = pdfFolder / "Billing ABC.pdf";
  for (bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "Preview" : "Form");
    std::filesystem::remove(pdf);
    runAnswered("ARP13006", preview);
    std::string pages = pagesShown();
    expectGoldenDump(preview ? "invoice-13006-billing-preview-pages.txt" : "invoice-13006-billing-form-pages.txt",
                     pages);
    // One page for each billing: index 0 is the progress billing and index 1 the retention
    // billing. The ASSERT also guards the indexing that follows.
    ASSERT_EQ(user.keptPages.size(), 2u);
    EXPECT_EQ(placeOf(user.keptPages, "BILLING"), preview ? std::optional(std::pair{5281, 323}) : std::nullopt);
    Drawing drawing = drawingOf(user.keptPages);
    EXPECT_EQ(drawing.pictures > 0, preview) << "the logo";
    std::string progress = pageDumpOf({user.keptPages[0]});
    // The figures agree with each other: 1,500.00 and 13,500.00 make 15,000.00, of which 10% is
    // retained. With the prior 40,000.00 that is 55,000.00, or 55% of the 100,000.00 contract that
    // the 40.00% implies.
    for (const char* shown : {"Prior Billings: [6135] 40.00% [8229] 40,000.00",
                              "Prior Retention: [6135] 10.00% [8229] 4,000.00", "[7198] x   55.00%",
                              "Less: 10.00% Retention: [8229] 1,500.00", "Net Billing: [8229] 13,500.00",
                              "[8240] $13,500.00"}) {
      EXPECT_TRUE(contains(progress, shown)) << shown << "\n" << progress;
    }
    EXPECT_TRUE(contains(pageDumpOf({user.keptPages[1]}), "Final Retention Billing"));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_TRUE(contains(pdfInfo(pdf.string(), "Page size"), "612 x 792 pts"));
  }
  expectGoldenDump("invoice-13006-billing-export.txt", exportDumpOf());
}

// The place of a text on one page, or none.
std::optional<std::pair<int, int>> placeOnPage(const std::vector<std::string>& pages, int page,
                                               const std::string& text) {
  // Pages count from 1 here, while keptPages is indexed from 0. The first match on the page wins.
  for (const pages::TextItem& item : textOf(pages)) {
    if (item.page == page && item.text == text) return std::pair{item.x, item.y};
  }
  return std::nullopt;
}

// The caption beside the ship-to tells a job's own address from another
// place; an invoice without a ship-to has none.
TEST_F(PreprintedFormLayouts, TheShipToCaptionTellsTheJobsAddressFromAnotherPlace) {
  addJob();
  JCH.Address = "18 Harbour Road";
  PUT(JCHEADER);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  // A null over stands for no caption; the check loop tests over alone, so under must be null with
  // it.
  struct Case {
    const char* jobID;
    const char* shipTo;
    const char* over;
    const char* under;
  };
  // In turn: the job's own address, another address on the same job, the job's address on an
  // invoice without a job, and no ship-to. The third shows that a matching address is not enough
  // without the job.
  const Case cases[] = {{"J-100", "18 Harbour Road", "JOB", "ADDRESS:"},
                        {"J-100", "2 Mill Lane", "SHIP", "TO:"},
                        {"", "18 Harbour Road", "SHIP", "TO:"},
                        {"J-100", "", nullptr, nullptr}};
  ULONG id = 0;
  for (const Case& c : cases) {
    ++id;
    // With no text lines each invoice fills one page, so page n belongs to case n; the numbers run
    // from 1001 to 1004.
    addTradeInvoice(id, 1, ("100" + std::to_string(id)).c_str(), DATE(7, 1, 2025), 0);
    updateInvoice(id, [&] {
      ARIP.JobID = c.jobID;
      ARIP.ShipTo1 = c.shipTo;
    });
  }
  runAnswered("ART13006", false);
  ASSERT_EQ(user.keptPages.size(), std::size(cases));
  int page = 0;
  for (const Case& c : cases) {
    ++page;
    SCOPED_TRACE(std::string(c.jobID) + " / " + c.shipTo);
    std::string shown = pageDumpOf({user.keptPages[page - 1]});
    if (!c.over) {
      // Words of both captions are tried, so half a caption left behind fails too.
      for (const char* caption : {"SHIP", "JOB", "TO:", "ADDRESS:"}) {
        EXPECT_FALSE(placeOnPage(user.keptPages, page, caption)) << caption << "\n" << shown;
      }
      continue;
    }
    // Both words start at the same x, the second 145 units lower, whichever caption is chosen.
    EXPECT_EQ(placeOnPage(user.keptPages, page, c.over), std::optional(std::pair{4615, 2365})) << shown;
    EXPECT_EQ(placeOnPage(user.keptPages, page, c.under), std::optional(std::pair{4615, 2510})) << shown;
  }
}

// This form words the retention from the amount retained: a rate alone
// prints nothing.
TEST_F(PreprintedFormLayouts, RetentionIsWordedOnlyWhenThereIsRetention) {
  // Both invoices get the rate 10 and only the second an amount, so the amount alone accounts for
  // any difference between their pages.
  addTradeInvoice(1, 1, "1001", DATE(7, 1, 2025), 0);
  addTradeInvoice(2, 2, "1002", DATE(7, 1, 2025), 0);
  updateInvoice(1, [] { ARIP.RetentionRate = 10; });
  updateInvoice(2, [] {
    ARIP.RetentionRate = 10;
    ARIP.Retention = money("13.80");
  });
  runAnswered("ART13006", false);
  ASSERT_EQ(user.keptPages.size(), 2u);
  // Searches the whole page dump for the bare word, so a caption with an empty or zero figure
  // would fail as well.
  EXPECT_FALSE(contains(pageDumpOf({user.keptPages[0]}), "Retention")) << pageDumpOf({user.keptPages[0]});
  // The caption's 10% matches the rate and 13.80 the stored amount, so both fields must reach the
  // line.
  EXPECT_TRUE(contains(pageDumpOf({user.keptPages[1]}), "10% Retention: [8098] 13.80"))
      << pageDumpOf({user.keptPages[1]});
}

}  // namespace
}  // namespace kv::testing::standardlayouts
