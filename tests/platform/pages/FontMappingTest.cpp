/*
 * Looks up one table of face names, each with a pitch-and-family byte, through freeFontFamily and
 * compares the free family that comes back. The test is run once for each row, so a new rule needs
 * just a new row.
 */
#include <gtest/gtest.h>

#include "platform/pages/FontMapping.h"
#include "platform/pages/PageFormat.h"

namespace kv::pages {
namespace {

struct FontCase {
  const char* face;
  std::uint8_t pitchAndFamily;
  std::string_view family;
};

// Case and trailing spaces do not count: "arial  " gives the same family as "Arial". With DontCare
// the name alone must decide, so "Lucida Sans Typewriter" has to come out as FreeMono although it
// also begins with "Lucida Sans".
const FontCase FontCases[] = {
    {"Arial", 0, FreeSans},
    {"arial  ", 0, FreeSans},
    {"Arial Narrow", FontFamily::Swiss, FreeSansNarrow},
    {"ARIAL NARROW ", 0, FreeSansNarrow},
    {"Helvetica Narrow", 0, FreeSansNarrow},
    {"Arial Black", FontFamily::Swiss, FreeSans},
    {"MS Sans Serif", 0, FreeSans},
    {"Times New Roman", 0, FreeSerif},
    {"Courier New", FontFamily::Roman, FreeMono},  // the face knows better than odd family bits
    {"Tahoma", FontFamily::Swiss | FontFamily::VariablePitch, FreeSans},
    {"Book Antiqua", FontFamily::Roman | FontFamily::VariablePitch, FreeSerif},
    {"OCR-B", FontFamily::FixedPitch, FreeMono},
    {"Letter Gothic", FontFamily::Modern, FreeMono},
    {"Garamond", FontFamily::DontCare, FreeSerif},
    {"Lucida Sans Typewriter", FontFamily::DontCare, FreeMono},
    {"Lucida Sans", FontFamily::DontCare, FreeSans},
    {"Wingdings", FontFamily::Decorative, FreeSans},
    {"", 0, FreeSans},
};

class FontChoice : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontChoice, PicksTheFreeFontOfTheFacesKind) {
  EXPECT_EQ(freeFontFamily(GetParam().face, GetParam().pitchAndFamily), GetParam().family);
}

INSTANTIATE_TEST_SUITE_P(Table, FontChoice, ::testing::ValuesIn(FontCases));

}  // namespace
}  // namespace kv::pages
