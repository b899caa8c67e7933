// The saved-format record keeps the byte places of the shared 1463-byte
// layout, which imports and dumps of other programs read by place.
#include <gtest/gtest.h>

#include "platform/dictionary/ARLIMITS.h"
#include "tests/platform/dictionary/RecordPlaces.h"

namespace kv::testing {
namespace {

struct Place {
  const char* field;  // "" for the record's length
  long expected;
};

class FormatRecordPlaces : public ::testing::TestWithParam<Place> {};

TEST_P(FormatRecordPlaces, FieldStandsAtItsBytePlace) {
  EXPECT_EQ(place(ARLIMITS, GetParam().field), GetParam().expected) << GetParam().field;
}

INSTANTIATE_TEST_SUITE_P(
    Layout, FormatRecordPlaces,
    ::testing::Values(Place{"", 1463}, Place{"USERID", 4}, Place{"REPORT", 14}, Place{"ReportTitle", 44},
                      Place{"MODIFYDATE", 134}, Place{"CustomerList", 148}, Place{"SELECTEDJOBS", 249},
                      Place{"DATELIMITTYPE", 275}, Place{"FPFROM", 286}, Place{"FPTO", 289},
                      Place{"REPORTFORMAT", 292}, Place{"SELECTEDINVOICES", 308}, Place{"REFFROM", 311},
                      Place{"PRINTORDER", 327}, Place{"STATEMENTPROCESS", 336}, Place{"LABELFORMAT", 338},
                      Place{"NameTo", 398}, Place{"HISTORICALAGING", 448}, Place{"HISTORICALFP", 449},
                      Place{"HISTORICALDATE", 451}, Place{"LOCKED", 455}, Place{"BarColor", 457},
                      Place{"ORIENTATION", 461}, Place{"SAVEDBYFORMS", 462}, Place{"MemoField", 463}));

}  // namespace
}  // namespace kv::testing
