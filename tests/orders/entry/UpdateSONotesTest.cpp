// The notes editor of orders and quotes: NotesOwner chooses the record
// whose notes the window edits, and OK leaves the typed notes in that
// buffer for the form to save; the file is not written.
#include <gtest/gtest.h>

#include <string>

#include "tests/customers/ShipToFixture.h"

namespace kv {
namespace {

class NotesEditor : public DemoCompanyTest {};

TEST_F(NotesEditor, EditsTheQuotesNotesWhenTheQuoteOwnsThem) {
  Run r = run("UpdateSONotes", 0, R"(
global NotesOwner "Q"
fetch ORQHEAD KEYQUOTEID "1"
fetch ORHEADER KEYORDERID "1"
expect hidden ?ORH:NOTES
expect visible ?ORQH:NOTES
type ?ORQH:NOTES "Price holds until spring."
press ?OK
expect closed 1
expect value ORQH:NOTES "Price holds until spring."
expect value ORH:NOTES ""
)");
  EXPECT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(dump("ORQHEAD").find("Price holds"), std::string::npos);  // the form saves them, not the editor
}

TEST_F(NotesEditor, AnyOtherOwnerEditsTheOrdersNotes) {
  for (const char* owner : {"", "O", "X"}) {
    Run r = run("UpdateSONotes", 0, std::string("global NotesOwner \"") + owner + R"("
fetch ORHEADER KEYORDERID "1"
expect visible ?ORH:NOTES
expect hidden ?ORQH:NOTES
type ?ORH:NOTES "Deliver to the north gate."
press ?OK
expect value ORH:NOTES "Deliver to the north gate."
)");
    EXPECT_EQ(r.result.status, 0) << owner << ": " << r.result.failure;
  }
}

}  // namespace
}  // namespace kv
