// The demo company's card receipt prints as the customer's cash receipt:
// its card details with the number masked and its card fee, read back from
// the PDF the user asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/customers/ShipToFixture.h"
#include "platform/data/DataFolder.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "tests/support/PdfTestSupport.h"
#include "tests/support/Money.h"

namespace kv {
namespace CashReceiptDemoTestInternal {

using CashReceiptDemoTest = DemoCompanyTest;

std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

TEST_F(CashReceiptDemoTest, TheDemosCardReceiptPrintsItsCardDetailsAndFee) {
  SetDataFolder(folder);
  UserID = "ADM";
  DECIMALVARIABLE = Decimal(7106) + testsupport::money("0.9");
  ASSERT_TRUE(CallProcedure("CREATEARINVPRTREC"));
  std::filesystem::path pdf = std::filesystem::path(folder) / "receipt-7106.pdf";
  Run r = run("PrintCashReceipt", 0, "global GLO:PRINTPREVIEW \"1\"\npreview pdf\nfile \"" + pdf.string() + "\"\nanswer 2\n");
  DECIMALVARIABLE = Decimal();
  ASSERT_EQ(r.result.status, 0) << r.result.failure;
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::string text;
  for (const std::string& page : pdftest::pageTexts(pdf.string())) text += squeezed(page);
  for (const char* part : {"Payment Method: Credit Card", "Account #: xxxx-xxxx-xxxx-4242", "Logo: VISA",
                           "Merchant ID: 4410-2210-0077", "Approval Code: 084521", "$103.50",
                           "Receipt not applied to any open invoice.", "Credit Card Fee 3.50"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
}

}  // namespace CashReceiptDemoTestInternal
}  // namespace kv
