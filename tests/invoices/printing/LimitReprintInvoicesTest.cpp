// The reprint window of a customer's invoices run in this process, where
// the library's store of typed entries is open: the ranges a user types
// are offered again in the range fields the next time.
#include <filesystem>

#include "platform/ui/EASYAUTOENTRYCLASS.h"
#include "tests/invoices/entry/InvoiceFieldsFixture.h"

namespace kv::invoicefields {
namespace {

class ReprintEntries : public InvoiceFieldsTest {
protected:
  void SetUp() override {
    InvoiceFieldsTest::SetUp();
    store = std::filesystem::temp_directory_path() / ("kv-reprint-entries-" + std::to_string(::getpid()));
    std::filesystem::create_directories(store);
    library.INITGLOBALS((store / "EasyAutoEntry.tps").string(), 1, "");
    library.SETSTATUS(1, 0);
  }
  void TearDown() override {
    library.CLOSEWINDOW();
    std::filesystem::remove_all(store);
    InvoiceFieldsTest::TearDown();
  }

  std::filesystem::path store;
  EASYAUTOENTRYCLASS library;
};

TEST_F(ReprintEntries, TheRangesTypedAreRememberedForTheirFields) {
  const char* script = R"(fetch ARCUST KEYCUSTOMERID "1"
window "Select Invoices to Reprint"
check ?SELECTEDINVOICES
type ?InvoiceFrom "1005"
type ?InvoiceTo "1009"
check ?SELECTEDJOBS
type ?JobFrom "100200"
type ?JobTo "100900"
press ?CANCEL
)";
  Run r = run("LimitReprintInvoices", 0, script);
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  EXPECT_EQ(EASYAUTOENTRYCLASS::Remembered("LimitReprintInvoices", "?InvoiceFrom"), std::vector<std::string>{"1005"});
  EXPECT_EQ(EASYAUTOENTRYCLASS::Remembered("LimitReprintInvoices", "?InvoiceTo"), std::vector<std::string>{"1009"});
  EXPECT_EQ(EASYAUTOENTRYCLASS::Remembered("LimitReprintInvoices", "?JobFrom"), std::vector<std::string>{"100200"});
  EXPECT_EQ(EASYAUTOENTRYCLASS::Remembered("LimitReprintInvoices", "?JobTo"), std::vector<std::string>{"100900"});
}

}  // namespace
}  // namespace kv::invoicefields
