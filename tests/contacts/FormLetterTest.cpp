// Form letters: merge fields filled from the recipient, values kept as the
// text they are, line breaks kept as paragraphs.
#include <gtest/gtest.h>

#include <string>

#include "contacts/PrintFormLetter.h"
#include "contacts/SetMargins.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/reportengine/RtfDocument.h"
#include "platform/reportengine/RtfText.h"
#include "platform/runtime/DateTime.h"
#include "platform/data/FileStatements.h"

namespace kv {
namespace {

// Fills letter templates from the global record buffers CMM, ARC and APV and checks the outcome as
// plain text, along with RTF escaping, line breaks and page margins. plainText() parses the RTF
// and joins its runs, with "|" for an ended paragraph, so a value that disturbed the markup shows
// up as changed text or "(not RTF)". The merge gets its source and date as arguments, and no data
// file is opened.
std::string plainText(const std::string& rtf) {
  std::optional<RtfDocument> document = ParseRtf(rtf);
  std::string text;
  if (!document) return "(not RTF)";
  for (const RtfParagraph& paragraph : document->paragraphs) {
    for (const RtfRun& run : paragraph.runs) text += run.text;
    if (paragraph.ended) text += "|";
  }
  return text;
}

TEST(RtfText, EscapesWhatRtfWouldReadAsControl) {
  struct Case {
    std::string text;
    std::string rtf;
  };
  // A tab becomes the control word \tab, whose trailing space ends the word and is not text. The
  // CR LF pair is dropped, so b and c join; that text cannot read back unchanged and is left out
  // of the loop below.
  const Case cases[] = {
      {"Lee {Jr}", "Lee \\{Jr\\}"},
      {"C:\\par", "C:\\\\par"},
      {"M\xfcller & Sons", "M\\'fcller & Sons"},
      {"a\tb\r\nc", "a\\tab bc"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeRtfText(c.text), c.rtf) << c.text;
  // What the escaper writes reads back as the text it was given.
  for (const char* text : {"Lee {Jr}", "C:\\par", "M\xfcller & Sons"}) {
    EXPECT_EQ(plainText("{\\rtf1 " + EscapeRtfText(text) + "}"), text);
  }
}

class MergeTest : public ::testing::Test {
protected:
  // The buffers are global and could still hold values from an earlier test.
  void SetUp() override {
    CLEAR(CMMASTER);
    CLEAR(ARCUST);
    CLEAR(APVENDOR);
  }
  LONG today = DATE(12, 18, 2026);
};

TEST_F(MergeTest, AContactsValuesPrintAsWritten) {
  CMM.Contact = "Lee {Jr}";
  CMM.Name = "Back\\slash Supply";
  CMM.NextContact = DATE(1, 5, 2027);
  // {Date} brings its own leading space and {Next Contact Date} does not, hence "on 12/18/26" but
  // "due01/05/27". {Salutation} is blank in the cleared record and vanishes, while {Home Phone}
  // stays as a token.
  std::string letter =
      "{\\rtf1\\ansi Dear \\{Contact\\},\\par \\{Company Name\\} due\\{Next Contact Date\\} on\\{Date\\}\\par "
      "\\{Salutation\\}\\{Home Phone\\}}";
  std::string merged = MergeLetterFields(letter, "Contacts", today, "Pat Q. Jones");
  EXPECT_EQ(plainText(merged), "Dear Lee {Jr},|Back\\slash Supply due01/05/27 on 12/18/26|{Home Phone}");
}

// Both buffers are filled, so the source name alone decides that {Company Name} is Acme Roofing or
// Nails Inc. {USD:U3} is filled for customers and left standing for vendors.
TEST_F(MergeTest, ATokenTheSourceDoesNotKnowStays) {
  ARC.CustomerName = "Acme Roofing";
  ARC.UD3 = "Gold";
  APV.VendorName = "Nails Inc";
  std::string letter = "{\\rtf1 \\{Company Name\\} \\{USD:U3\\} \\{User Defined 3\\} \\{Contact First Name\\}}";
  EXPECT_EQ(plainText(MergeLetterFields(letter, "Customers", today, "")),
            "Acme Roofing Gold {User Defined 3} {Contact First Name}");
  EXPECT_EQ(plainText(MergeLetterFields(letter, "Vendors", today, "")),
            "Nails Inc {USD:U3} {User Defined 3} {Contact First Name}");
}

TEST_F(MergeTest, ALongMergedLetterIsNeverCut) {
  CMM.Name = std::string(50, 'N');
  // The token and its space take 17 characters and the opening 7, so the loop stops at 465 tokens
  // and the finished template has 7,916. With fifty letters per name the merged letter would reach
  // 23,726.
  std::string letter = "{\\rtf1 ";
  while (letter.size() < 7900) letter += "\\{Company Name\\} ";
  letter += "end}";
  std::string merged = MergeLetterFields(letter, "Contacts", today, "");
  EXPECT_GT(merged.size(), 8000u);
  EXPECT_EQ(merged.substr(merged.size() - 4), "end}");
}

// The space after \line only ends the control word, so it goes with it. The whole word has to
// match: \linebetcol begins the same way and stays.
TEST(LineBreaks, ALineBreakBecomesAParagraph) {
  EXPECT_EQ(LineBreaksAsParagraphs("Dear \\{Contact\\},\\line Thanks"), "Dear \\{Contact\\},\\par\r\nThanks");
  EXPECT_EQ(LineBreaksAsParagraphs("a\\line\\line b"), "a\\par\r\n\\par\r\nb");
  EXPECT_EQ(LineBreaksAsParagraphs("a\\linebetcol b"), "a\\linebetcol b");
  EXPECT_EQ(LineBreaksAsParagraphs("no breaks"), "no breaks");
}

TEST(LetterMargins, AtLeastAnInchOfTextAcrossAndDown) {
  struct Case {
    const char* top;
    const char* left;
    const char* right;
    const char* bottom;
    const char* problem;
  };
  // The limits fit a page of 8.5 by 11 inches: 3.75 and 3.75 leave exactly one inch across, 3.76
  // leaves 0.99, and 5 with 5.01 leaves 0.99 down. Zero margins are accepted.
  const Case cases[] = {
      {"1", "1", "1", "1", ""},
      {"0", "0", "0", "0", ""},
      {"1", "3.75", "3.75", "1", ""},
      {"1", "3.76", "3.75", "1", "The left and right margins leave less than one inch for the letter."},
      {"5", "1", "1", "5.01", "The top and bottom margins leave less than one inch for the letter."},
      {"-0.5", "1", "1", "1", "A margin cannot be less than zero."},
  };
  auto inches = [](const char* text) { return Decimal::fromDouble(std::stod(text), 2); };
  for (const Case& c : cases) {
    EXPECT_EQ(MarginsProblem({inches(c.top), inches(c.left), inches(c.right), inches(c.bottom)}), c.problem)
        << c.top << " " << c.left << " " << c.right << " " << c.bottom;
  }
}

// The page's top edge lies at 10 and its left edge at 145. A top margin of 2 gives 10 + 20 = 30,
// and a bottom margin of 1 gives 10 + 110 - 10 = 110. Across, 145 + 10 = 155 and 145 + 85 - 5 =
// 225.
TEST(LetterMargins, TheGuideLinesStandTenUnitsToTheInch) {
  MarginLines lines = MarginGuideLines({Decimal(2), Decimal(1), Decimal::fromDouble(0.5, 2), Decimal(1)});
  EXPECT_EQ(lines.top, 30);
  EXPECT_EQ(lines.bottom, 110);
  EXPECT_EQ(lines.left, 155);
  EXPECT_EQ(lines.right, 225);
}

}  // namespace
}  // namespace kv
