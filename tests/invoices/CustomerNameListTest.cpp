// The invoice forms' customer-name list: the active customers with a name,
// in order of the name in any letter case; a chosen customer joins it or
// renames its row.
#include "invoices/entry/CustomerNameList.h"

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "tests/invoices/InvoiceFieldsFixture.h"

namespace kv::invoicefields {
namespace {

// Checks the customer-name list through a customer's row and its direct neighbours, which shows
// the order without depending on the rest of the demo data. The list is shared by all callers:
// filling loads it only when empty, and remembering a customer adds or renames one row.
std::vector<std::string> namesAround(ULONG customer) {
  Queue<CustomerNameRow>& list = CustomerNameList();
  long row = CustomerNameRowOf(customer);
  std::vector<std::string> names;
  // Rows count from 1 and the range is cut at both ends, so row 1 gives two names.
  for (long r = std::max(1L, row - 1); r <= std::min(list.Records(), row + 1); ++r) {
    names.push_back(list.row(static_cast<std::size_t>(r)).CustomerName.str());
  }
  return names;
}

class CustomerNames : public InvoiceFieldsTest {
protected:
  void SetUp() override {
    InvoiceFieldsTest::SetUp();
    // Rows left by an earlier test would turn the next fill into a no-op.
    CustomerNameList().Free();
    OPEN(ARCUST);
  }
};

TEST_F(CustomerNames, HoldTheActiveCustomersInNameOrderAndKeepTheCustomerBuffer) {
  CLEAR(ARCUST);
  // This number must survive the fill, which reads customers itself.
  ARC.CustomerID = 4321;
  FillCustomerNameList();
  EXPECT_EQ(ARC.CustomerID, 4321u);
  EXPECT_EQ(namesAround(SmithElectric),
            (std::vector<std::string>{"Silver State Insulation", "Smith Electric", "SMITHERS PLUMBING"}));
  // Row 0 means the customer is not listed.
  EXPECT_EQ(CustomerNameRowOf(SmithsonTile), 0);
  EXPECT_NE(CustomerNameRowOf(FailedSearchNumber), 0);
}

TEST_F(CustomerNames, AreFilledOnlyWhenEmpty) {
  RememberCustomerName(SmithsonTile, "Smithson Tile");
  FillCustomerNameList();
  EXPECT_EQ(CustomerNameList().Records(), 1);
}

TEST_F(CustomerNames, TakeAChosenCustomerInItsPlaceAndFollowARename) {
  FillCustomerNameList();
  long before = CustomerNameList().Records();
  RememberCustomerName(SmithsonTile, "Smithson Tile");
  EXPECT_EQ(CustomerNameList().Records(), before + 1);
  EXPECT_EQ(namesAround(SmithsonTile),
            (std::vector<std::string>{"SMITHERS PLUMBING", "Smithson Tile", "Sunbelt Irrigation Supply"}));
  // A rename also moves the row, here to row 1, without adding another.
  RememberCustomerName(SmithElectric, "Aardvark Electric");
  EXPECT_EQ(CustomerNameList().Records(), before + 1);
  EXPECT_EQ(CustomerNameRowOf(SmithElectric), 1);
  EXPECT_EQ(CustomerNameList().row(1).CustomerName.str(), "Aardvark Electric");
}

}  // namespace
}  // namespace kv::invoicefields
