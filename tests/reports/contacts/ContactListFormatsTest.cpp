// The contact listing formats' list and form on the demo company: only
// contact formats are listed, one format alone when a caller names it, a
// new format takes the contact defaults and the group chosen by name, and a
// favourite is added once.
#include <gtest/gtest.h>

#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/MEMLIMIT.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

class ContactListFormats : public MiscWindowsTest {
protected:
  // The contact formats on file, by title.
  std::vector<ARLIMITSRecord> contactFormats() {
    std::vector<ARLIMITSRecord> found;
    eachRecord(ARLIMITS, [&] {
      if (CLIP(ARL.REPORT.view()) == ContactListKind) found.push_back(ARL);
    });
    return found;
  }
  ULONG idOf(const std::string& title) {
    for (const ARLIMITSRecord& f : contactFormats()) {
      if (CLIP(f.ReportTitle.view()) == title) return f.LimitID;
    }
    return 0;
  }
};

// The demo's two contact formats are listed, and no format of another kind;
// a format named by the caller is shown alone, without Add, Delete and the
// favourite button, and the name is given back.
TEST_F(ContactListFormats, TheListShowsContactFormatsOrOneAlone) {
  ULONG labels = idOf("Contact Labels - All Contacts");
  ASSERT_NE(labels, 0u);
  Run all = run("BrowseContactListing", 0, R"(window "Contact Listings"
expect rows ?BROWSE:1 2
expect row ?BROWSE:1 1 "Architects and Prospects - Activities"
press ?Close
)");
  ASSERT_EQ(all.result.status, 0) << all.result.failure;
  Run one = run("BrowseContactListing", 0, "global GLOBALREPORTLIMIT \"" + std::to_string(labels) + R"("
expect rows ?BROWSE:1 1
expect row ?BROWSE:1 1 "Contact Labels - All Contacts"
expect hidden ?Insert
expect hidden ?Delete
expect hidden ?AddFavorite
expect value GLOBALREPORTLIMIT "0"
press ?Close
)");
  ASSERT_EQ(one.result.status, 0) << one.result.failure;
}

// Add: the new format is a contact listing on sheet 5160, owned by the
// user; the group is chosen by name and kept by its number.
TEST_F(ContactListFormats, ANewFormatTakesTheContactDefaultsAndTheGroupChosen) {
  Run r = run("BrowseContactListing", 0, R"S(press ?Insert
window "Adding a Contact Listing  (New)"
type ?ARL:ReportTitle "Prospects by group"
select ?ARL:SEPARATEBYJOB 3
select ?LOC:GroupName 1
press ?OK
press ?Close
)S");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ULONG id = idOf("Prospects by group");
  ASSERT_NE(id, 0u);
  for (ARLIMITSRecord f : contactFormats()) {
    if (f.LimitID != id) continue;
    ContactListFormat format(f);
    EXPECT_EQ(format.Layout().str(), "C");
    EXPECT_EQ(CLIP(format.LabelSheet().view()), "5160");
    EXPECT_EQ(CLIP(format.Owner().view()), "JD");
    EXPECT_EQ(format.Contacts(), 2);
    EXPECT_EQ(format.GroupId(), 1u) << "Architects and Prospects, first by name";
  }
}

// A favourite is added once; the second time the user is told.
TEST_F(ContactListFormats, AFavouriteIsAddedOnce) {
  Run r = run("BrowseContactListing", 0, R"(select ?BROWSE:1 1
press ?AddFavorite
expect message "has now been added to your Favorite Report list"
answer 1
press ?AddFavorite
expect message "This report has already been added to your Favorite Report list."
answer 1
press ?Close
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  int favourites = 0;
  eachRecord(MEMLIMIT, [&] {
    if (CLIP(ML.ReportName.view()) == "Contact Listing") ++favourites;
  });
  EXPECT_EQ(favourites, 1);
}

}  // namespace
}  // namespace kv::testing
