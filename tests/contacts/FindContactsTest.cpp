// The contact search asks the database for its candidates: it must list
// what testing every contact in company-name order lists, for any text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contacts/SearchContact.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

// Runs FindContacts() on a small contact file and compares the record numbers, order included,
// with a slower reference: the file read in company-name key order and passed through
// MatchingContacts(). The rows are added out of name order, so an answer in the order of adding
// would not pass.
class FindContactsTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(CMMASTER);
    // Two names differ only in case, accented letters stand as single bytes beside the plain
    // ETIENNE CAFE, and some rows hold %, _ or a backslash, which SQL LIKE patterns can treat
    // specially. Record 0 has "Smith" in its name but must stay out of the results.
    const struct {
      ULONG id;
      const char* company;
      const char* contact;
    } rows[] = {{7, "smith electric", ""},          {3, "Smith Electric", "Mary Smith"},
                {9, "Walker Supply", "Joan Goldsmith"}, {4, "\xC9tienne Caf\xE9", "\xE9lise Roy"},
                {5, "100% Roofing", "Al_Ray"},        {6, "Back\\Slash Ltd", ""},
                {0, "Smith Placeholder", ""},         {8, "Ace Plumbing", "Tom Ace"},
                {2, "ETIENNE CAFE", ""},              {1, "Zeta", "Smithers"}};
    for (const auto& r : rows) {
      CLEAR(CMMASTER);
      CMM.RecordID = r.id;
      CMM.Name = r.company;
      CMM.Contact = r.contact;
      ADD(CMMASTER);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    }
  }

  // Every contact in company-name order, each tested in memory.
  static std::vector<LONG> testedInKeyOrder(const std::string& typed) {
    std::vector<ContactSearchRow> all;
    SET(CMMASTERRecord::KEYCOMPANY);
    for (NEXT(CMMASTER); ERRORCODE() == 0; NEXT(CMMASTER)) {
      if (CMM.RecordID != 0) all.push_back({CLIP(CMM.Name.view()), CLIP(CMM.Contact.view()), static_cast<LONG>(CMM.RecordID)});
    }
    std::vector<LONG> ids;
    for (const ContactSearchRow& row : MatchingContacts(all, typed)) ids.push_back(row.recordId);
    return ids;
  }
};

TEST_F(FindContactsTest, ListsWhatTestingEveryContactInCompanyOrderLists) {
  for (const std::string typed : {"", "smith", "SMITH  ", " smith", "\xC9", "\xE9tienne", "etienne", "%", "_", "\\",
                                  "al_", "0%", "zzz"}) {
    SCOPED_TRACE("\"" + typed + "\"");
    std::vector<LONG> expected = testedInKeyOrder(typed);
    std::vector<LONG> found;
    for (const ContactSearchRow& row : FindContacts(typed)) found.push_back(row.recordId);
    EXPECT_EQ(ERRORCODE(), 0) << ERROR();
    EXPECT_EQ(found, expected);
  }
  // A fixed answer, so that both sides being wrong in the same way would still fail. Records 9 and
  // 1 match through their contacts, Goldsmith and Smithers.
  EXPECT_EQ(testedInKeyOrder("smith"), (std::vector<LONG>{7, 3, 9, 1})) << "equal names in the order added";
}

}  // namespace
}  // namespace kv::testing
