// The card-on-file form run as a user runs it.
#include "platform/dictionary/ARCCARD.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "tests/customers/UpdateARCustTestSupport.h"

namespace kv::testing {
namespace {

// The tests look for this whole value in the trace and in the table; only its last four characters
// may be shown.
constexpr const char* token = "tok_live_9f8e7d6c5b4a";

class UpdateARCCardScripts : public CustomerFormTest {
protected:
  void SetUp() override {
    CustomerFormTest::SetUp();
    use(ARCCARD);
    card(1, "Visa", "4242", "11/29", "");
    card(2, "MasterCard", "5454", "08/27", token);
    // Seeding ends by closing the table and the idle connections, so the test holds neither open
    // while the form runs.
    CLOSE(ARCCARD);
    CloseIdleConnections();
  }

  // Adds a card for customer 2 through the shared ARCC buffer. CLEAR comes first so that nothing
  // of the card added before it carries over.
  static void card(ULONG id, const char* brand, const char* digits, const char* expiry, const char* cardToken) {
    CLEAR(ARCCARD);
    ARCC.RECORDID = id;
    ARCC.CUSTOMERID = 2;
    ARCC.BRAND = brand;
    ARCC.MaskedAccount = digits;
    ARCC.EXPIRYDATE = expiry;
    ARCC.AccountToken = cardToken;
    add(ARCCARD);
  }

  std::string everythingShown() {
    std::ifstream in(root / "trace.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// A new card comes with its customer's number; the checks come one at a
// time in the order of the window.
TEST_F(UpdateARCCardScripts, ANewCardIsCheckedThenSavedWithItsExpiry) {
  // Fetching card 1 leaves customer 2 in the buffer, which is the number the new card is expected
  // to take. Each refused ?OK leaves the form open, so one run walks through all four checks.
  ProgramRun r = run("UpdateARCCard", 1, R"script(
fetch ARCCARD KEYRECORDID "1"
window "Adding a Credit Card"
expect field ?LOC:EXPIRATIONYEAR ""
press ?OK
expect message "Please supply a card brand."
answer 1
select ?ARCC:BRAND 3
press ?OK
expect message "Please supply the last four digist of the card number."
answer 1
type ?ARCC:MaskedAccount "6011"
press ?OK
expect message "Please supply an expiration month."
answer 1
select ?LOC:EXPIRATIONMONTH 3
press ?OK
expect message "Please supply an expiration year."
answer 1
select ?LOC:EXPIRATIONYEAR 6
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<DumpRow> cards = dump("ARCCARD");
  ASSERT_EQ(cards.size(), 3u);
  // Entry 6 of a new card's year list is five years after the current one, since the list starts
  // with this year: run in 2030, it picks 2035 and the stored expiry is 03/35.
  int year = YEAR(TODAY()) + 5 - 2000;
  EXPECT_EQ(cards[2]["CUSTOMERID"], "2");
  EXPECT_EQ(cards[2]["BRAND"], "Discover");
  EXPECT_EQ(cards[2]["MaskedAccount"], "6011");
  EXPECT_EQ(cards[2]["EXPIRYDATE"], "03/" + std::string(year < 10 ? "0" : "") + std::to_string(year));
  EXPECT_EQ(cards[2]["AccountToken"], "");
}

TEST_F(UpdateARCCardScripts, AStoredExpiryOpensAsMonthAndYearAndItsYearsFollow) {
  ProgramRun r = run("UpdateARCCard", 2, R"script(
fetch ARCCARD KEYRECORDID "1"
window "Changing a Credit Card"
expect field ?LOC:EXPIRATIONMONTH "November"
expect field ?LOC:EXPIRATIONYEAR "2029"
expect hidden ?ARCC:ACCOUNTTOKEN
select ?LOC:EXPIRATIONYEAR 12
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  // Here the list starts at the stored year, not the current one, so entry 12 is 2029 + 11 = 2040
  // whatever the date of the run.
  EXPECT_EQ(dump("ARCCARD")[0]["EXPIRYDATE"], "11/40");
}

// The processor's token is shown masked, cannot be typed over, and the
// card's other data stay as the processor stored them.
TEST_F(UpdateARCCardScripts, AStoredTokenShowsMaskedAndNothingOfTheCardCanBeChanged) {
  ProgramRun r = run("UpdateARCCard", 2, R"script(
fetch ARCCARD KEYRECORDID "2"
expect field ?ARCC:ACCOUNTTOKEN "*****************5b4a"
press ?OK
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(everythingShown().find(token), std::string::npos);
  // Each step gets a run of its own, so that one refusal cannot hide whether the other step is
  // refused too.
  for (const char* step : {"type ?ARCC:MaskedAccount \"1111\"", "type ?ARCC:ACCOUNTTOKEN \"tok_other\""}) {
    ProgramRun typed = run("UpdateARCCard", 2, std::string("fetch ARCCARD KEYRECORDID \"2\"\n") + step + "\n");
    EXPECT_NE(typed.status, 0) << step;
  }
  DumpRow stored = dump("ARCCARD")[1];
  EXPECT_EQ(stored["MaskedAccount"], "5454");
  EXPECT_EQ(stored["AccountToken"], "*****************5b4a");  // the dump masks it too
  // The dump shows only the masked token, so the record is read directly to prove that pressing
  // ?OK did not write the mask over the real value. CLIP drops the field's trailing padding before
  // the comparison.
  use(ARCCARD);
  CLEAR(ARCCARD);
  ARCC.RECORDID = 2;
  GET(ARCCARD, ARCCARDRecord::KEYRECORDID);
  ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  EXPECT_EQ(CLIP(ARCC.AccountToken.view()), token);
  CLOSE(ARCCARD);
}

TEST_F(UpdateARCCardScripts, ViewModeChangesNothing) {
  // Request 6 opens the form for viewing; F10 ends it with 2, where a saved form answers 1.
  ProgramRun r = run("UpdateARCCard", 6, R"script(
fetch ARCCARD KEYRECORDID "1"
window "View Record"
key F10
expect closed 2
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dump("ARCCARD")[0]["EXPIRYDATE"], "11/29");
}

TEST_F(UpdateARCCardScripts, DeletingRemovesTheCard) {
  ProgramRun r = run("UpdateARCCard", 3, R"script(
fetch ARCCARD KEYRECORDID "1"
press ?OK
expect message "delete the highlighted record"
answer "OK"
expect closed 1
)script");
  ASSERT_EQ(r.status, 0) << r.err;
  // Card 2 belongs to the same customer, so its survival shows that only the fetched card was
  // deleted.
  EXPECT_EQ(column("ARCCARD", "RECORDID"), (std::vector<std::string>{"2"}));
}

}  // namespace
}  // namespace kv::testing
