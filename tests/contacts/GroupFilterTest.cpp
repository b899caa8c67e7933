// Filter groups: how a stored filter is rewritten into the expression
// language, and which records of the source file it admits.
#include <string>
#include <vector>

#include "contacts/BuildGroupQueue.h"
#include "contacts/LoadFieldLists.h"
#include "contacts/UpdateCMGroup.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/expression/Expression.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/support/RecordBuilders.h"

namespace kv::testing {
namespace {

// Follows a group filter from typed text to recipients: tokens are inserted into it,
// TranslateGroupFilter() turns it into an expression or a problem text, and BuildGroupQueue()
// tries it on the customers. The scan tests pass the filter in the CMG record buffer, need the
// field lists loaded for the same source first, and read the result from the shared queue
// GLOGroupQue. Questions to the user are answered from a prepared list and recorded in messages.
const std::vector<std::pair<std::string, std::string>> customerFields{
    {"Customer Name", "ARC:CustomerName"}, {"Contact Name", "ARC:Contact"}, {"City", "ARC:City"},
    {"State", "ARC:State"},                {"Zip", "ARC:Zip"}};

struct TranslationCase {
  const char* filter;
  const char* expression;  // blank when refused
  const char* problem;
};

TEST(GroupFilterTranslation, RewritesFieldsFunctionsAndContainsOrNamesTheProblem) {
  // The loop ends with 22 conditions and 502 characters. ARC:CustomerName is one character longer
  // than {Customer Name}, so the translated text would have 524.
  const std::string tooLong = [] {
    std::string filter = "{Customer Name}='A'";
    while (filter.size() < 480) filter += " OR {Customer Name}='A'";
    return filter;
  }();
  // "contains" takes the whole operand before it, such as Upper({City}), and upper-cases both
  // sides so that case does not matter. Len clips its argument because fields are padded to a
  // fixed width. {CCMethod} and {RetEarn} are not in the list passed in, yet they are translated.
  // An unknown name, or a known one in other case like {city}, stays in its braces without a
  // problem being reported. Parentheses are counted inside quotes too, so 'Bo(ston' is refused.
  const TranslationCase cases[] = {
      {"{Customer Name} contains 'roof' AND List({State},\"MA\",\"NH\")",
       "INSTRING(UPPER('roof'),UPPER(ARC:CustomerName),1,1) AND INLIST(ARC:State,'MA','NH')", ""},
      {"List({Zip},\"02134\",\"02135\")", "INLIST(ARC:Zip,'02134','02135')", ""},
      {"inlist({Zip},'02134')", "inlist(ARC:Zip,'02134')", ""},
      {"Len({Zip})=5", "Len(CLIP(ARC:Zip))=5", ""},
      {"len(Upper({Zip}))>len({City})", "len(CLIP(Upper(ARC:Zip)))>len(CLIP(ARC:City))", ""},
      {"Mid({Zip},1,3)='021'", "SUB(ARC:Zip,1,3)='021'", ""},
      {"{Contact Name}='A' OR {Contact Name}='B'", "ARC:Contact='A' OR ARC:Contact='B'", ""},
      {"Upper({City}) contains 'BOS'", "INSTRING(UPPER('BOS'),UPPER(Upper(ARC:City)),1,1)", ""},
      {"NOT({City} CONTAINS 'x') AND {State}='MA'", "NOT(INSTRING(UPPER('x'),UPPER(ARC:City),1,1)) AND ARC:State='MA'",
       ""},
      {"{CCMethod}=1 AND {RetEarn}<>''", "SYS:EstimatedCompletionMethod=1 AND CLIP(SYS:RetainedEarnings)<>''", ""},
      {"{Next Contact}<Today()", "{Next Contact}<Today()", ""},
      {"{city}='Boston'", "{city}='Boston'", ""},
      {"({State}='MA'", "", "PROBLEM: Missing Parenthesis"},
      {"{City}='Bo(ston'", "", "PROBLEM: Missing Parenthesis"},
      {"{Zip} contains 02134", "", "PROBLEM: \"contains\" function missing quotes."},
      {"{Zip} contains '02134", "", "PROBLEM: \"contains\" function missing second quote."},
      {"  contains 'x'", "", "PROBLEM: \"contains\" function has incorrect format."},
      {tooLong.c_str(), "", "PROBLEM: Filter is too long to evaluate."},
      {"   ", "", ""},
  };
  for (const TranslationCase& c : cases) {
    GroupFilterTranslation t = TranslateGroupFilter(c.filter, customerFields);
    EXPECT_EQ(t.expression, c.expression) << c.filter;
    EXPECT_EQ(t.problem, c.problem) << c.filter;
  }
}

// Positions count from 1, a selection includes its last character, and a selection end of 0 means
// none. In {City}='Boston' characters 9 to 14 are Boston; replacing them with 0 leaves the
// insertion point at 10, just past the new text.
TEST(GroupFilterBuilder, ATokenGoesInAtTheInsertionPointOrOverTheSelection) {
  struct Case {
    const char* filter;
    std::size_t insertionPoint, selectionEnd;
    const char* token;
    const char* text;
    std::size_t after;
  };
  const Case cases[] = {
      {"{City}='Boston'", 16, 0, " AND ", "{City}='Boston' AND ", 21},
      {"{City}='Boston' AND ", 21, 0, "{Zip}", "{City}='Boston' AND {Zip}", 26},
      {"{City}='Boston'", 9, 14, "0", "{City}='0'", 10},
      {"", 1, 0, "{Zip}", "{Zip}", 6},
      {"{Zip}", 1, 0, "Len(", "Len({Zip}", 5},
      {"{Zip}=5", 6, 0, ")", "{Zip})=5", 7},
  };
  for (const Case& c : cases) {
    FilterEdit edit = InsertFilterToken(c.filter, c.insertionPoint, c.selectionEnd, c.token);
    EXPECT_EQ(edit.text, c.text) << c.filter << " + " << c.token;
    EXPECT_EQ(edit.insertionPoint, c.after) << c.filter << " + " << c.token;
  }
}

class GroupFilterScanTest : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    // USERDEF is needed for the captions when the field lists load further down. SYSTEMS starts
    // without a row.
    openNew(USERDEF, ARCUST, SYSTEMS);
    using testsupport::addCustomer;
    addCustomer({.id = 1, .name = "Acme Roofing", .city = "Boston", .state = "MA", .zip = "02134",
                 .phone = "617-555-0100-ext-42", .contact = "Smith, Jr., John"});
    addCustomer({.id = 2, .name = "Top Roof", .city = "boston", .state = "NH", .zip = "03101-1234"});
    addCustomer({.id = 3, .name = "Roofco", .city = "Austin", .state = "TX", .zip = "73301"});
    addCustomer({.id = 4, .name = "Harbor Glass", .city = "Boston", .state = "MA", .zip = "02110"});
    // The scan relies on these lists to know which fields a filter may name, so they are loaded
    // for the customers before any filter is tried.
    ContactModule::FieldListFile = "ARCust";
    LoadFieldLists();
    // The group exists only in this buffer and is never added to a file; membersOf() fills in the
    // filter.
    CLEAR(CMGROUP);
    CMG.TYPE = "F";
    CMG.SOURCEFILE = "ARCust";
    GLOGroupQue.Free();
  }

  void TearDown() override {
    GLOGroupQue.Free();
    FilterQ.Free();
    MergeField.Free();
    ContactModule::FieldListFile = "";
    DataTest::TearDown();
  }

  static std::vector<std::string> members() {
    std::vector<std::string> names;
    for (long row = 1; row <= GLOGroupQue.Records(); ++row) {
      GLOGroupQue.Get(row);
      names.push_back(CLIP(GLOGroupQue.Company.view()));
    }
    return names;
  }

  // Nothing is freed here between calls, so the exact lists expected from one call after another
  // also show that BuildGroupQueue() starts afresh.
  std::vector<std::string> membersOf(const char* filter) {
    CMG.FILTER = filter;
    BuildGroupQueue();
    return members();
  }
};

TEST_F(GroupFilterScanTest, AdmitsTheRecordsTheFilterDescribesInRecordOrder) {
  struct Case {
    const char* filter;
    std::vector<std::string> members;
  };
  // An equals test respects case, so Top Roof in "boston" is left out of {City}='Boston', while
  // "contains" finds ROOF in any case. Its zip 03101-1234 has ten characters and fails the length
  // test. Matches come in record order whichever side of an OR let them in, and a blank filter
  // admits everybody.
  const Case cases[] = {
      {"{Customer Name} contains 'roof' AND List({State},\"MA\",\"NH\")", {"Acme Roofing", "Top Roof"}},
      {"{Customer Name} contains 'ROOF'", {"Acme Roofing", "Top Roof", "Roofco"}},
      {"{City}='Boston'", {"Acme Roofing", "Harbor Glass"}},
      {"Len({Zip})=5", {"Acme Roofing", "Roofco", "Harbor Glass"}},
      {"Left({Zip},3)='021' OR {State}=\"TX\"", {"Acme Roofing", "Roofco", "Harbor Glass"}},
      {"", {"Acme Roofing", "Top Roof", "Roofco", "Harbor Glass"}},
  };
  for (const Case& c : cases) EXPECT_EQ(membersOf(c.filter), c.members) << c.filter;
  // These filters are all valid, so any message shown counts as a failure.
  for (const MessageRequest& m : messages.shown) ADD_FAILURE() << m.text;
}

// The commas are taken out of "Smith, Jr., John", and the phone is cut after 14 characters, which
// leaves the "e" of "ext".
TEST_F(GroupFilterScanTest, ARecipientCarriesTheCustomersContactWithoutCommasAndAShortPhone) {
  membersOf("{State}='MA'");
  GLOGroupQue.Get(1);
  EXPECT_EQ(CLIP(GLOGroupQue.ContactName.view()), "Smith Jr. John");
  EXPECT_EQ(CLIP(GLOGroupQue.Phone.view()), "617-555-0100-e");
  EXPECT_EQ(GLOGroupQue.RecordID, 1);
  EXPECT_EQ(CLIP(GLOGroupQue.SourceFile.view()), "ARCust");
}

// Four customers but one message: the unbalanced parenthesis is reported for the filter, not once
// per record.
TEST_F(GroupFilterScanTest, ARefusedFilterIsToldOnceAndGathersNobody) {
  EXPECT_TRUE(membersOf("({State}='MA'").empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Illegal Expression in Filter:||({State}='MA'||PROBLEM: Missing Parenthesis");
  EXPECT_EQ(messages.shown[0].caption, "ERROR");
}

TEST_F(GroupFilterScanTest, AFilterThatCannotBeEvaluatedAsksPerRecordAndCancelGathersNobody) {
  messages.answers = {1, 2};  // Ignore the first customer, Cancel at the second
  // Cancel also drops the first customer, whose question had been answered with Ignore.
  EXPECT_TRUE(membersOf("{Balance}>100").empty());
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].customButtons, "&Ignore|&Cancel");
  EXPECT_NE(messages.shown[0].text.find("Illegal Expression:||{Balance}>100||{Balance}>100"), std::string::npos)
      << messages.shown[0].text;

  messages.shown.clear();
  // Ignore admits the record it is asked about, so four of them bring in all four customers.
  messages.answers = {1, 1, 1, 1};
  EXPECT_EQ(membersOf("{Balance}>100").size(), 4u);
}

TEST_F(GroupFilterScanTest, AFilterSeesOnlyItsSourcesFieldsAndTheCompanySetUp) {
  // Names the session has bound for its own windows are out of a stored
  // filter's reach, and so are the source's fields no list offers.
  LONG secret = 1;
  BIND("LOC:Secret", secret);
  // One Cancel for each of the two filters below; each must stop at its first customer.
  messages.answers = {2, 2};
  EXPECT_TRUE(membersOf("LOC:Secret=1").empty());
  EXPECT_TRUE(membersOf("ARC:FinanceCharge=0").empty());
  // Taken back before the local variable it names goes out of scope.
  UNBIND("LOC:Secret");
  EXPECT_EQ(messages.shown.size(), 2u);

  messages.shown.clear();
  CLEAR(SYSTEMS);
  // {CCMethod} reads the company's SYSTEMS row, so one is added before the filters that use it.
  // These must evaluate without a question.
  SYS.EstimatedCompletionMethod = 2;
  ADD(SYSTEMS);
  EXPECT_EQ(membersOf("{CCMethod}=2 AND {State}='TX'"), std::vector<std::string>{"Roofco"});
  EXPECT_TRUE(membersOf("{CCMethod}=1").empty());
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace kv::testing
