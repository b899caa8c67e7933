// Envelopes and labels of the contact manager, run by script on a copy of
// the demo company: every window's button prints the contact's address,
// and a group's button prints one label per member.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/runtime/Strings.h"
#include "tests/siblings/MiscWindowsSupport.h"

namespace kv::testing {
namespace {

// Prints envelopes and labels by running the contact windows from scripts, then compares the text
// of the printed pages with the demo company's records. The parameterised suite drives four
// windows through one shared script, each row giving its own opening step and button, and expects
// the same single page from each. The two group tests go through the group window instead and
// expect one page per recipient. Page text reaches the assertions through linesOfPages, which
// keeps one entry per page, so the number of entries is also the number of labels.
class ContactEnvelopeTest : public MiscWindowsTest {
protected:
  // Walks the whole file and keeps the last match; 0 stands for "not found" and fails the test
  // without stopping it.
  ULONG contactNamed(const char* company) {
    ULONG id = 0;
    eachRecord(CMMASTER, [&] {
      if (CLIP(CMM.Name.view()) == company) id = CMM.RecordID;
    });
    EXPECT_NE(id, 0u) << company;
    return id;
  }

  // The lines of each page, without their places.
  static std::vector<std::vector<std::string>> linesOfPages(const std::vector<std::filesystem::path>& pages) {
    std::vector<std::vector<std::string>> result;
    for (const std::filesystem::path& page : pages) {
      std::vector<std::string> lines;
      std::string text = textOf({page});
      for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        // On a last line without a newline, end is npos; end - at is then larger than what is left
        // and substr stops at the end of the text.
        std::string line = text.substr(at, end - at);
        // Only the first ": " separates the place from the words, so a later one stays in the
        // text. A line without one is dropped.
        std::size_t colon = line.find(": ");
        if (colon != std::string::npos) lines.push_back(line.substr(colon + 2));
        at = end == std::string::npos ? text.size() : end + 1;
      }
      result.push_back(lines);
    }
    return result;
  }
};

struct ContactWindow {
  const char* name;
  const char* procedure;
  int request;
  const char* opening;  // what the user does before pressing the button; "@" stands for the contact's number
  const char* button;
};

// googletest finds this by its name and prints the window's name for a failing parameter instead
// of its raw bytes.
void PrintTo(const ContactWindow& w, std::ostream* out) { *out << w.name; }

class ContactEnvelopeButtons : public ContactEnvelopeTest, public ::testing::WithParamInterface<ContactWindow> {};

TEST_P(ContactEnvelopeButtons, PrintTheContactsNameAndAddress) {
  const ContactWindow& w = GetParam();
  std::string opening = w.opening;
  // Only the first "@" is replaced; the two list windows search by name and need no number.
  if (std::size_t at = opening.find('@'); at != std::string::npos) {
    opening.replace(at, 1, std::to_string(contactNamed("Arrowhead Architects")));
  }
  Run r = run(w.procedure, w.request, opening + "\npress " + w.button + R"(
window "Print Envelope/Label"
expect field ?LOC:AddressName "Joan Goldsmith"
press ?PRINT
preview close
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  // Comparing the whole nested list also proves that exactly one page came out, with these five
  // lines in this order.
  EXPECT_EQ(linesOfPages(r.pages),
            (std::vector<std::vector<std::string>>{{"Harbor Contracting", "Joan Goldsmith", "Arrowhead Architects",
                                                    "410 Canyon Rd", "Santa Fe, NM  87501"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ContactEnvelopeButtons,
    ::testing::Values(
        ContactWindow{"MainWindow", "BrowseCMMasterAct", 0, "type ?LOOKUPSTRING \"Arrowhead\"", "?PRINTLABEL"},
        ContactWindow{"ContactsList", "BrowseCMMaster", 0, "type ?LOOKUPSTRING \"Arrowhead\"", "?PRINTENVELOPE"},
        ContactWindow{"ContactForm", "UpdateCMMaster", 2, "fetch CMMASTER KEYRECORDID \"@\"", "?PRINTENVELOPE"},
        ContactWindow{"ActivityForm", "UpdateCMAct", 1, "fetch CMMASTER KEYRECORDID \"@\"", "?PRINTENVELOPE"}),
    [](const ::testing::TestParamInfo<ContactWindow>& info) { return std::string(info.param.name); });

// The group picked by hand holds three contacts: three labels, one each.
TEST_F(ContactEnvelopeTest, AGroupsLabelsPrintOnePerMember) {
  Run r = run("BrowseCMGroup", 0, R"(window "Communicate with Groups"
select ?LIST 1
expect field ?NUMBEROFRECORDS "3 Contacts"
press ?ENVELOPES
window "Print Envelope/Label"
expect field ?LOC:AddressName "Each of 3 recipients"
select ?LOC:Form 2
press ?PRINT
preview close
press ?CLOSE
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::vector<std::vector<std::string>> labels = linesOfPages(r.pages);
  ASSERT_EQ(labels.size(), 3u);
  std::set<std::string> names;
  for (const std::vector<std::string>& label : labels) {
    // Stops before label[0] is read from a page that has no text.
    ASSERT_GE(label.size(), 3u);
    names.insert(label[0]);
  }
  // The set drops repeats: labels for A, A and B would pass the count of three but leave two
  // names.
  EXPECT_EQ(names.size(), 3u) << "each member once";
}

// A filter group of customers: a label for each customer the filter admits.
TEST_F(ContactEnvelopeTest, AFilterGroupsLabelsPrintOnePerCustomer) {
  // Worked out from the customer records rather than written as a fixed list: state CO or TX, and
  // an email address present.
  std::set<std::string> admitted;
  eachRecord(ARCUST, [&] {
    std::string state = CLIP(ARC.State.view());
    if ((state == "CO" || state == "TX") && !CLIP(ARC.Email.view()).empty()) admitted.insert(CLIP(ARC.CustomerName.view()));
  });
  // With one customer or none, the comparison below would say little about one label for each.
  ASSERT_GT(admitted.size(), 1u);
  Run r = run("BrowseCMGroup", 0, R"(window "Communicate with Groups"
select ?LIST 2
press ?ENVELOPES
window "Print Envelope/Label"
select ?LOC:Form 2
press ?PRINT
preview close
press ?CLOSE
)");
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  std::set<std::string> printed;
  for (const std::vector<std::string>& label : linesOfPages(r.pages)) {
    ASSERT_FALSE(label.empty());
    printed.insert(label[0]);
  }
  // The page count catches a customer printed twice, which the set of names below would hide.
  EXPECT_EQ(r.pages.size(), admitted.size());
  EXPECT_EQ(printed, admitted);
}

}  // namespace
}  // namespace kv::testing
