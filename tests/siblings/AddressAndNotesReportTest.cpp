#include <gtest/gtest.h>

#include "platform/dictionary/NOTES.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

using AddressAndNotesReports = MiscWindowsTest;

// The envelope of a customer: the company's name at the top left and the
// customer's name and address in the middle, lines without text left out.
TEST_F(AddressAndNotesReports, AnEnvelopeOfACustomer) {
  Run r = run("BrowseEnvelope", 0, R"(global REPORTFILTER "ARCust    4"
window "Print Envelope/Label"
expect field ?LOC:AddressName "Benson Excavating Inc."
press ?PRINT
preview close
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(textOf(r.pages), R"(1 x=300 y=300 Arial 9pt bold: Harbor Contracting
1 x=4000 y=1800 Arial 10pt: Benson Excavating Inc.
1 x=4000 y=2000 Arial 10pt: RR 2 Box 114
1 x=4000 y=2200 Arial 10pt: Ames, IA  50010
)");
}

// A label of a ship-to address read from the file, while the caller's own
// ship-to buffer holds another address, which it still holds afterwards.
TEST_F(AddressAndNotesReports, ALabelOfAShipToLeavesTheCallersBufferAlone) {
  Run r = run("BrowseEnvelope", 0, R"(fetch ARSHIPTO KEYRECORDID "2"
global REPORTFILTER "ARShipTo  1"
select ?LOC:Form 2
press ?PRINT
preview close
expect closed 1
expect value ARS:RECORDID "2"
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(textOf(r.pages), R"(1 x=200 y=250 Arial 10pt: Abbott Mech - Fairborn Yard
1 x=200 y=450 Arial 10pt: 1260 Kauffman Ave
1 x=200 y=650 Arial 10pt: Fairborn, OH  45324
)");
}

struct NoAddressCase {
  const char* name;
  const char* request;
};

void PrintTo(const NoAddressCase& c, std::ostream* out) { *out << c.name; }

class NoAddress : public MiscWindowsTest, public ::testing::WithParamInterface<NoAddressCase> {};

// A request that names no record with an address prints nothing.
TEST_P(NoAddress, TellsTheUserAndPrintsNothing) {
  Run r = run("BrowseEnvelope", 0, std::string("global REPORTFILTER \"") + GetParam().request + R"("
expect message "There is no address to print."
answer 1
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(r.pages.empty());
}

INSTANTIATE_TEST_SUITE_P(Requests, NoAddress,
                         ::testing::Values(NoAddressCase{"UnknownCustomer", "ARCust    999"},
                                           NoAddressCase{"NotANumber", "ARCust    4x"},
                                           NoAddressCase{"NoNumber", "ARCust"},
                                           NoAddressCase{"OtherFile", "ARInvB    4"}),
                         [](const ::testing::TestParamInfo<NoAddressCase>& info) { return std::string(info.param.name); });

// The customer form asks for "Customer" notes: the customer's notes print,
// with the name it holds in its buffer.
TEST_F(AddressAndNotesReports, TheNotesOfACustomer) {
  Run r = run("LimitPrintNotes", 0, R"(fetch ARCUST KEYCUSTOMERID "1"
global JOBFIELD "Customer"
global REPORTFILTER "1"
preview close
expect closed 1
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(textOf(r.pages), R"(1 x=500 y=500 Arial 10pt bold: Harbor Contracting
1 x=8000 y=500 Arial 8pt align=right: 03/16/26
1 x=500 y=700 Arial 12pt bold: Notes
1 x=500 y=950 Arial 9pt bold: Customer 1 - Abbott Mechanical Contractors
1 x=500 y=1200 Arial 8pt: Date
1 x=1400 y=1200 Arial 8pt: Subject
1 x=3300 y=1200 Arial 8pt: By
1 x=3800 y=1200 Arial 8pt: Reminder
1 x=500 y=1400 Arial 8pt: 02/04/26
1 x=1400 y=1400 Arial 8pt bold: Credit review
1 x=3300 y=1400 Arial 8pt: ADM
1 x=1400 y=1600 Arial 8pt: Credit limit raised to 50,000 after review of the last two years' payments.
1 x=500 y=1725 Arial 8pt: 03/04/26
1 x=1400 y=1725 Arial 8pt bold: Lien waivers
1 x=3300 y=1725 Arial 8pt: ADM
1 x=1400 y=1925 Arial 8pt: Ray asks for conditional lien waivers with every progress billing.
1 x=3833 y=10400 Arial 8pt: Page:
1 x=4500 y=10400 Arial 8pt align=right:   1
1 x=4550 y=10400 Arial 8pt: of 1
)");
}

// Notes of another kind of owner with the same number are not this owner's.
TEST_F(AddressAndNotesReports, AnOwnerWithoutNotesPrintsNothing) {
  // The report reads every note of the company and keeps none of them.
  int notesOnFile = 0;
  eachRecord(NOTES, [&] { ++notesOnFile; });
  Run r = run("LimitPrintNotes", 0, R"(global JOBFIELD "ARInvB"
global REPORTFILTER "1"
expect message "excluded all )" + std::to_string(notesOnFile) + R"( records"
answer 1
expect closed 2
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_TRUE(r.pages.empty());
}

}  // namespace
}  // namespace kv::testing
