// The receipt form lists a customer's invoices from the fields named by
// OpenInvoiceRowFields alone. On an invoice whose every field holds a value,
// each row built from that partial reading must equal the row built from the
// whole record: a field the rows show and the list leaves out would come out
// blank here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReceiptBatchFixture.h"
#include "frame/NextTabStopClass.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVREB.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"
#include "receipts/entry/UpdateARRecpt.h"

namespace kv {
namespace {

constexpr ULONG listCustomer = 4712;
constexpr ULONG listReceipt = 80011;
constexpr ULONG listInvoice = 9201;

class OpenInvoiceRowFieldsTest : public ReceiptBatchTest, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    ReceiptBatchTest::SetUp();
    openMade(ARINV);
    openMade(ARINVREB);
  }
  void TearDown() override {
    CLOSE(ARINV);
    CLOSE(ARINVREB);
    ReceiptBatchTest::TearDown();
  }

  // Every field a value of its own, then what keeps the invoice on the
  // receipt's list: this receipt holds it, its discount (none on a job
  // billing receipt, which lists only undiscounted job invoices) expires in
  // five days, and it is a progress billing so that its taxes count.
  static void addInvoiceWithEveryFieldSet(bool billing) {
    CLEAR(ARINV);
    auto fields = ARINV.layout().fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      FieldRef field = fields[i].at(&ARI);
      if (fields[i].isText() || fields[i].type == FieldType::Bytes) field.set("Q" + std::to_string(i));
      else field.set(Value(static_cast<int>(i + 1)));
    }
    ARI.InvoiceID = listInvoice;
    ARI.CustomerID = listCustomer;
    ARI.CurrentReceipt = listReceipt;
    ARI.Type = 2;
    ARI.DiscountExpires = TODAY() + 5;
    if (billing) ARI.Discount = Decimal();
    ADD(ARINV);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  // Each row of the form's list, every column as text.
  static std::vector<std::string> rowsOf(UpdateARRecptWindow& form) {
    std::vector<std::string> rows;
    for (long i = 1; i <= form.OpenInvoices.Records(); ++i) {
      form.OpenInvoices.Get(i);
      OpenInvoiceRow row = form.OpenInvoices;
      std::string text;
      for (const FieldRef& field : row.kvFields()) text += field.display() + "|";
      rows.push_back(text);
    }
    return rows;
  }
};

TEST_P(OpenInvoiceRowFieldsTest, TheRowsReadInPartEqualTheRowsReadWhole) {
  const bool billing = GetParam();
  addInvoiceWithEveryFieldSet(billing);
  NextTabStopClass navigation;
  Window window("zunar$zunarrcp", "P158$QUICKWINDOW");
  UpdateARRecptWindow form(window, navigation);
  CLEAR(ARRCPTB);
  ARRB.ReceiptNumber = listReceipt;
  ARRB.CUSTOMERID = listCustomer;
  ARRB.PROGRESSBILLINGRECEIPT = billing ? 1 : 0;

  form.listCustomerInvoices();
  std::vector<std::string> inPart = rowsOf(form);
  form.gatherOpenInvoices();
  form.fillOpenInvoiceList();
  std::vector<std::string> whole = rowsOf(form);

  ASSERT_EQ(whole.size(), 1u) << "the fixture's invoice must be listed";
  EXPECT_EQ(inPart, whole);
  if (!billing) EXPECT_EQ(CLIP(form.OpenInvoices.TQDISCEXPIRES.view()), "5 Days");
}

INSTANTIATE_TEST_SUITE_P(ReceiptKinds, OpenInvoiceRowFieldsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& kind) {
                           return kind.param ? std::string("JobBilling") : std::string("Invoice");
                         });

}  // namespace
}  // namespace kv
