// What a job's settings change on the application's cover and sheets: the
// contractor's typed or pictured signature, the readability bars of the
// continuation sheets, the hidden certification, the customizable cover's
// own texts and the fill-in cover at the user's margins.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/pages/PageState.h"
#include "tests/draws/printing/DrawPrintFixture.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {
namespace {

// A picture drawn on a page, in thousandths of an inch from the page's corner.
struct DrawnPicture {
  int left = 0, top = 0, width = 0, height = 0;
};

// The pictures and the fill colours of the filled boxes a page file draws.
struct PageDrawing {
  std::vector<DrawnPicture> pictures;
  std::vector<std::uint32_t> fills;
};

PageDrawing drawingOf(const std::string& file) {
  PageDrawing drawing;
  pages::PageReadResult read = pages::readPageFile(file);
  if (!read) return drawing;
  pages::PageState state(*read.page);
  const double toThousandths = 1000.0 / read.page->unitsPerInch;
  auto at = [&](double units) { return static_cast<int>(std::lround(units * toThousandths)); };
  for (const pages::PageRecordAt& record : read.page->records) {
    if (state.apply(record.record)) continue;
    if (const auto* picture = std::get_if<pages::StretchDib>(&record.record)) {
      const int left = at(state.pageX(picture->destination.left));
      const int top = at(state.pageY(picture->destination.top));
      drawing.pictures.push_back({left, top, at(state.pageX(picture->destination.right)) - left,
                                  at(state.pageY(picture->destination.bottom)) - top});
    } else if (std::holds_alternative<pages::Rectangle>(record.record) &&
               state.brush().style == pages::BrushStyle::Solid) {
      drawing.fills.push_back(state.brush().color.colorRef());
    }
  }
  return drawing;
}

class DrawCoverSettingsTest : public DrawPrintTest {
protected:
  static bool contains(const std::string& dump, const std::string& text) {
    return dump.find(text) != std::string::npos;
  }

  // The job's signature record, numbered 7, as the change makes it.
  template <class Change>
  void signWith(Change change) {
    EMPTY(IMAGES);
    CLEAR(IMAGES);
    IMG.RECORDID = 7;
    IMG.Type = "JCHeader";
    change(IMG);
    ADD(IMAGES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    changeJob([](JCHEADERRecord& job) { job.SignatureID = 7; });
  }

  void addJobNote(const char* kind, const char* text) {
    CLEAR(NOTES);
    NOTE.RECORDID = static_cast<ULONG>(RECORDS(NOTES) + 1);
    NOTE.Filename = kind;
    NOTE.EntityID = "102400";
    NOTE.NOTE = text;
    ADD(NOTES);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // The signature picture: a screenshot of 653 x 333 pixels copied under the name given.
  std::filesystem::path pictureNamed(const std::string& name) {
    const std::filesystem::path copy = root / name;
    std::filesystem::copy_file(kv::testsupport::sourceDir() / "docs" / "screenshots" / "shipto-list.png", copy,
                               std::filesystem::copy_options::overwrite_existing);
    return copy;
  }
};

TEST_F(DrawCoverSettingsTest, TypedSignaturePrintsInItsOwnFontOverTheContractorsLine) {
  signWith([](IMAGESRecord& image) {
    image.TypedSignature = 1;
    image.SignatureText = "Dana R. Whitcombe, President of Larchmont Builders Inc";
    // A face name longer than its first part goes on in the second.
    image.SignatureFont1 = "Liberation Serif Ita";
    image.SignatureFont2 = "lic";
    image.SignatureFontSize = 16;
    image.SignatureFontColor = 0x800000;  // dark blue
    image.SignatureFontStyle = 700;
  });
  prepare();
  print("PrintAIADraw");
  std::vector<pages::TextItem> signed_;
  for (const pages::TextItem& item : textOf(user.keptPages)) {
    if (item.text.find("Whitcombe") != std::string::npos) signed_.push_back(item);
  }
  ASSERT_EQ(signed_.size(), 1u) << "printed once";
  EXPECT_EQ(TRIM(signed_.front().text), "Dana R. Whitcombe, President o") << "cut to 30 characters";
  const pages::TextItem& text = signed_.front();
  EXPECT_EQ(text.page, 1);
  EXPECT_EQ(text.face, "Liberation Serif Italic");
  EXPECT_DOUBLE_EQ(text.points, 16.0);
  EXPECT_EQ(text.color, 0x800000u);
  EXPECT_TRUE(text.bold);
  EXPECT_TRUE(drawingOf(user.keptPages.front()).pictures.empty());
}

TEST_F(DrawCoverSettingsTest, TypedSignatureWithoutAFontNamePrintsNothing) {
  signWith([](IMAGESRecord& image) {
    image.TypedSignature = 1;
    image.SignatureText = "Dana R. Whitcombe";
    image.SignatureFontSize = 16;
  });
  prepare();
  const std::string dump = print("PrintAIADraw");
  EXPECT_FALSE(contains(dump, "Dana R. Whitcombe")) << dump;
}

TEST_F(DrawCoverSettingsTest, SignaturePictureFitsItsBoxOrPrintsNothing) {
  struct Case {
    const char* name;  // the stored file's name; "" a path that does not exist
    bool printed;
  };
  // Only the extension decides the kind, in any case; the stored copy is
  // used when the path is gone (and here there is none).
  const Case cases[] = {{"signature.png", true}, {"signature.PNG", true}, {"signature.tif", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = *c.name ? pictureNamed(c.name).string() : (root / "gone.png").string();
    signWith([&](IMAGESRecord& image) { image.FILENAME = file; });
    prepare();
    user.keptPages.clear();
    print("PrintAIADraw");
    ASSERT_FALSE(user.keptPages.empty());
    const std::vector<DrawnPicture> pictures = drawingOf(user.keptPages.front()).pictures;
    if (!c.printed) {
      EXPECT_TRUE(pictures.empty());
      continue;
    }
    ASSERT_EQ(pictures.size(), 1u);
    const DrawnPicture& p = pictures.front();
    // Limited to the box's height (0.448 inch), its proportions kept, centred across the box.
    EXPECT_NEAR(p.height, 448, 2);
    EXPECT_NEAR(static_cast<double>(p.width) / p.height, 653.0 / 333.0, 0.02);
    const int boxLeft = 500 + 5500;  // the cover's corner plus the box's place in it
    EXPECT_NEAR(p.left - boxLeft, (2229 - p.width) / 2, 3);
  }
}

TEST_F(DrawCoverSettingsTest, ReadabilityBarsNeedTheSwitchAndAColour) {
  struct Case {
    BYTE on;
    long color;
    std::size_t bars;  // boxes filled with the colour on the continuation sheet
  };
  const Case cases[] = {{1, 0xC0F0C0, 7}, {1, 0, 0}, {0, 0xC0F0C0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.on) + " " + std::to_string(c.color));
    changeJob([&](JCHEADERRecord& job) {
      job.AIAReadabilityBars = c.on;
      job.AIAReadabilityBarColor = c.color;
    });
    prepare();
    user.keptPages.clear();
    print("PrintAIADraw");
    ASSERT_EQ(user.keptPages.size(), 2u);
    const std::vector<std::uint32_t> fills = drawingOf(user.keptPages[1]).fills;
    EXPECT_EQ(std::count(fills.begin(), fills.end(), 0xC0F0C0u), static_cast<long>(c.bars));
    // The layout's own grey never shows: hidden bars are not drawn at all.
    EXPECT_EQ(std::count(fills.begin(), fills.end(), 0xE0E0E0u), 0);
  }
}

TEST_F(DrawCoverSettingsTest, HiddenCertificationLeavesTheContractorsOwn) {
  struct Case {
    BYTE cover;
    const char* hidden;  // the certifying group's first line
  };
  const Case cases[] = {{0, "The Architect’s signature here certifies"},
                        {1, "The Construction Manager and Architect signatures here certifiy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hidden);
    changeJob([&](JCHEADERRecord& job) {
      job.AIAPrintArchitect = c.cover;
      job.CERTIFIEDOMITSIGNATURE = 0;
    });
    prepare();
    user.keptPages.clear();
    EXPECT_TRUE(contains(print("PrintAIADraw"), c.hidden));
    changeJob([](JCHEADERRecord& job) { job.CERTIFIEDOMITSIGNATURE = 1; });
    prepare();
    user.keptPages.clear();
    const std::string dump = print("PrintAIADraw");
    EXPECT_FALSE(contains(dump, c.hidden)) << dump;
    EXPECT_TRUE(contains(dump, "The Contractor’s signature here certifies")) << dump;
  }
}

TEST_F(DrawCoverSettingsTest, CustomizableCoverPrintsTheJobsOwnCertifications) {
  addJobNote("DrawCont1", "Contractor's Statement");
  addJobNote("DrawCont2", "We certify the work listed was done under the contract.");
  addJobNote("DrawArch1", "Owner's Representative");
  // No "DrawArch2": that section stays blank.
  changeJob([](JCHEADERRecord& job) { job.AIAPrintArchitect = 4; });
  prepare();
  const std::string dump = print("PrintAIADraw");
  expectGoldenDump("PrintAIADraw-customizable-cover.txt", dump);
  for (const char* text : {"Contractor's Statement", "We certify the work listed was done under the contract.",
                           "Owner's Representative", "125,000.00", "22,950.00"}) {
    EXPECT_TRUE(contains(dump, text)) << text << "\n" << dump;
  }
  for (const char* text : {"The Contractor’s signature here certifies", "The Architect’s signature here certifies"}) {
    EXPECT_FALSE(contains(dump, text)) << text << "\n" << dump;
  }
}

TEST_F(DrawCoverSettingsTest, FillInCoverPrintsFiguresAtTheUsersMargins) {
  changeJob([](JCHEADERRecord& job) { job.AIAPrintArchitect = 3; });
  prepare();
  const std::string atHalfInch = print("PrintAIADraw");
  expectGoldenDump("PrintAIADraw-fill-in-cover.txt", atHalfInch);
  EXPECT_FALSE(contains(atHalfInch, "Application For Payment")) << atHalfInch;
  std::vector<pages::TextItem> before = itemsNamed(textOf(user.keptPages), "125,000.00");
  ASSERT_FALSE(before.empty());

  // Top 0.75 inch, left 0.60 inch, as the draw form keeps them.
  changeJob([](JCHEADERRecord& job) { job.Longitude = " 0.75 0.60"; });
  prepare();
  user.keptPages.clear();
  print("PrintAIADraw");
  std::vector<pages::TextItem> after = itemsNamed(textOf(user.keptPages), "125,000.00");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.front().x - before.front().x, 100);
  EXPECT_EQ(after.front().y - before.front().y, 250);
}

}  // namespace
}  // namespace kv::testing
