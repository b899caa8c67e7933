// Who a mailed application goes to: the customer's address and its
// contacts', the choice in "Select Email Recipient(s)", the message that
// leaves; and the envelope requests of the draw form's envelope window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "draws/printing/DrawRecipients.h"
#include "tests/draws/printing/DrawPrintFixture.h"

namespace kv::testing {
namespace {

// The scripted presses are keyed by this window title, so it has to stay the same text as the
// title the program gives the window.
constexpr const char* SelectWindow = "Select Email Recipient(s)";

class DrawRecipientsTest : public DrawPrintTest {
protected:
  // Customer 240 is the one the tests collect for, so a contact added here belongs to that list;
  // an empty email is allowed and makes a contact that cannot be mailed.
  static void addContact(ULONG id, const char* first, const char* last, const char* email) {
    CLEAR(CONTACT);
    CON.CUSTOMERID = 240;
    CON.CONTACTID = id;
    CON.FirstName = first;
    CON.LastName = last;
    CON.EMAIL = email;
    ADD(CONTACT);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // The record is fetched by its key before the change, so PUT rewrites it with its other fields
  // kept.
  static void setCustomerEmail(const char* email) {
    CLEAR(ARCUST);
    ARC.CustomerID = 240;
    GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
    ARC.Email = email;
    ARC.Contact = "Ruth Hale";
    PUT(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
  // Tick and icon run together as the first two digits: "12" is TAG 1 with TAGICON 2, a ticked
  // row, and "01" is TAG 0 with TAGICON 1, an unticked one.
  static std::vector<std::string> rowsShown() {
    std::vector<std::string> rows;
    for (const DrawRecipientRow& r : DrawEmailRecipients()) {
      rows.push_back(std::to_string(r.TAG) + std::to_string(r.TAGICON) + " " + r.NAME + " <" + r.ADDRESS + ">");
    }
    return rows;
  }
  std::vector<std::string> outboxTexts() const {
    std::vector<std::string> texts;
    for (const auto& file : filesIn(outbox)) {
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      texts.push_back(text.str());
    }
    return texts;
  }
};

// Whoever has no email is left out, and the tick goes to the first row that remains: with the
// customer's address empty, Ann Lee moves up from "01" to "12".
TEST_F(DrawRecipientsTest, CustomerFirstThenContactsOnlyTheFirstTicked) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"office@clinic.org",
       {"12 Ruth Hale <office@clinic.org>", "01 Ann Lee <ann@clinic.org>", "01 Bo Kent <bo@clinic.org>"}},
      {"", {"12 Ann Lee <ann@clinic.org>", "01 Bo Kent <bo@clinic.org>"}},
  };
  addContact(1, "Ann", "Lee", "ann@clinic.org");
  addContact(2, "Bo", "Kent", "bo@clinic.org");
  addContact(3, "No", "Mail", "");
  for (const auto& [email, rows] : cases) {
    setCustomerEmail(email);
    // The second case expects two rows, not five, so each collection has to replace the list of
    // the one before.
    CollectDrawRecipients(240);
    EXPECT_EQ(rowsShown(), rows) << email;
  }
  // With no customer the list still holds one ticked row, a prompt with an empty address.
  CollectDrawRecipients(0);
  EXPECT_EQ(rowsShown(), (std::vector<std::string>{"12 add recipient here ... <>"}));
}

TEST_F(DrawRecipientsTest, MailedApplicationGoesToTheTickedRecipientsOnly) {
  setCustomerEmail("office@clinic.org");
  addContact(1, "Ann", "Lee", "ann@clinic.org");
  addContact(2, "Bo", "Kent", "bo@clinic.org");
  prepare();
  // The press is set before the printout starts, because the window opens and closes inside the
  // print call.
  user.pressInWindow[SelectWindow] = "?PROCEED";
  print("PrintAIADraw", PreviewAnswer::Email);
  // Proceeding drops the unticked contacts from the shared list, so the rows left are those the
  // message went to.
  EXPECT_EQ(rowsShown(), (std::vector<std::string>{"12 Ruth Hale <office@clinic.org>"}));
  const std::vector<std::string> mails = outboxTexts();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].find("office@clinic.org"), std::string::npos);
  EXPECT_EQ(mails[0].find("ann@clinic.org"), std::string::npos);
  EXPECT_NE(mails[0].find("Application for Payment from Larchmont Builders"), std::string::npos);
  EXPECT_NE(mails[0].find("Draw Application.pdf"), std::string::npos);
}

TEST_F(DrawRecipientsTest, NoneTickedAsksAndNoKeepsTheWindowOpen) {
  DrawEmailRecipients() = {{0, 1, "Ruth Hale", "office@clinic.org"}, {0, 1, "Ann Lee", "ann@clinic.org"}};
  EMAILME = 1;
  user.pressInWindow[SelectWindow] = "?PROCEED";
  user.messageAnswers = {2, 1};  // No: the window stays; Proceed again, Yes
  CallProcedure("DrawEmailSelect");
  const std::vector<std::string> asked = messageTexts();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[0].find("the application will"), std::string::npos);
  // Yes after an empty choice clears the list and takes back EMAILME, which was set to 1 above.
  EXPECT_TRUE(DrawEmailRecipients().empty());
  EXPECT_EQ(EMAILME, 0);
}

TEST_F(DrawRecipientsTest, EnvelopeRequestsNameTheirRecord) {
  DrawJobRows::fetchJob();
  CLEAR(ARCUST);
  ARC.CustomerID = 240;
  std::vector<std::string> requests;
  const std::pair<const char*, const char*> buttons[] = {
      {"?OWNER", "ARCust    240"}, {"?ARCHITECT", "JCArch    102400    "}, {"?JOBSITE", "JCHeader  102400    "}};
  auto kept = ProcedureRegistry::instance().replace("BrowseEnvelope", [&] {
    requests.push_back(std::string(REPORTFILTER.view()).substr(0, 20));
    user.pressInWindow["Print Envelope / Label"] = "?CANCEL";
  });
  for (const auto& [button, request] : buttons) {
    user.pressInWindow["Print Envelope / Label"] = button;
    CallProcedure("PrintDrawEnvelope");
  }
  // The registry is shared by the whole process, so the kept procedure goes back for the tests
  // that follow.
  ProcedureRegistry::instance().replace("BrowseEnvelope", kept);
  ASSERT_EQ(requests.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(CLIP(requests[i]), CLIP(buttons[i].second));
  // Compared without CLIP: file name and job number are each padded to ten characters, twenty in
  // all.
  EXPECT_EQ(requests[1], "JCArch    102400    ");
}

}  // namespace
}  // namespace kv::testing
