// Two stations add a trade invoice on the demo company at once, each a
// process of its own working the invoice form: both forms are given the
// company's next number 46502 as they open, and both users press OK at the
// same moment. One invoice keeps 46502; the other takes 46503 and its user
// is told; the company's next number moves on by two, never handing one
// out twice.
#include <sys/mman.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "platform/ui/UiSession.h"
#include "tests/invoices/entry/InvoiceFormFixture.h"
#include "tests/support/StationsAtOnce.h"

namespace kv {
void UpdateARInv();
}

namespace kv::testing {
namespace {

// The form's driver at one station: once its invoice is filled in it waits
// (up to a while) until the other station's is too, and it takes the
// notice of a changed number whether or not it comes, since which station
// gets it is the race's. So with the warning that the number was issued
// already, which comes when the other station saved before this one's
// checks ran: the user keeps the number, and the save then renumbers.
class StationDriver : public ScriptedDriver {
public:
  StationDriver(Script script, std::atomic<int>* filledIn)
      : ScriptedDriver(std::move(script), ReadNamedValue), filledIn_(filledIn) {}

  int message(const MessageRequest& request) override {
    if (request.caption == "Invoice Number Change") {
      told += request.text;
      return Button::OK;
    }
    if (request.caption == "Duplicate Invoice Warning") return 1;
    if (!waited_ && request.text.find("One new line item was created.") != std::string::npos) {
      waited_ = true;
      filledIn_->fetch_add(1);
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (filledIn_->load() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ScriptedDriver::message(request);
  }

  std::string told;

private:
  std::atomic<int>* filledIn_;
  bool waited_ = false;
};

class TwoStationsNumbering : public InvoiceFormTest {
protected:
  void SetUp() override {
    InvoiceFormTest::SetUp();
    void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    filledIn = new (shared) std::atomic<int>(0);
  }
  void TearDown() override {
    ::munmap(filledIn, sizeof(std::atomic<int>));
    InvoiceFormTest::TearDown();
  }

  // One station's new invoice for customer 9, saved: "saved", with what
  // its user was told of the number, or the step that did not hold.
  std::string addInvoiceAtStation() {
    Script script = ParseScript(
        "fetch ARBATCH KEYBATCHID \"1\"\nwindow \"Adding a Trade Invoice in Batch (1) Trade invoices\"\n"
        "expect field ?ARIB:InvoiceNo \"46502\"\ntype ?ENTEREDCUSTOMER \"9\"\n" +
        pasteLines({{"Anchor bolts", "2", "50.00", 1}}) + "press ?OK\nclose\n");
    StationDriver driver(script, filledIn);
    UiSession session(driver);
    ScopedUiSession scope(session);
    try {
      GLOBALREQUEST = 1;
      ApplyScriptContext(script);
      UpdateARInv();
      driver.finish(GLOBALRESPONSE);
    } catch (const std::exception& e) {
      return std::string("failed ") + e.what();
    }
    return driver.told.empty() ? "saved" : "saved, told: " + driver.told;
  }

  std::atomic<int>* filledIn = nullptr;
};

TEST_F(TwoStationsNumbering, TwoInvoicesAddedAtOnceTakeTwoNumbersAndTheLaterIsTold) {
  std::vector<testsupport::StationEnd> ends =
      testsupport::RunStationsAtOnce(2, [this] { return addInvoiceAtStation(); });
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].outcome, "saved");
  EXPECT_EQ(ends[1].outcome,
            "saved, told: The automatically assigned Invoice Number will be changed |from 46502 to 46503.");
  std::multiset<std::string> numbers;
  for (DumpRow& invoice : dump("ARINVB", "ARIB:CUSTOMERID=9 AND ARIB:InvoiceID>=" + std::to_string(newInvoice)))
    numbers.insert(invoice["InvoiceNo"]);
  EXPECT_EQ(numbers, (std::multiset<std::string>{"46502", "46503"}));
  EXPECT_EQ(dump("SYSTEMS").front()["NextInvoiceNo"], "46504");
}

}  // namespace
}  // namespace kv::testing
