// The customer-name list as the invoice forms use it: the active customers with a name,
// in order of the name in any letter case; a chosen customer joins it or
// renames its row.
#include "customers/ActiveCustomerList.h"

#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "tests/invoices/entry/InvoiceFieldsFixture.h"

namespace kv::invoicefields {
namespace {

// Checks the shared customer list by looking at a row together with its neighbours, which shows
// the order without depending on the rest of the demo data. The range is cut at both ends of the
// list, so the first or last row gives fewer than three names. The tests fill the list, put chosen
// customers into it and compare places and counts.
std::vector<std::string> namesAround(ULONG customer) {
  Queue<ActiveCustomerRow>& list = ActiveCustomers();
  long row = ActiveCustomerRowOf(customer);
  std::vector<std::string> names;
  for (long r = std::max(1L, row - 1); r <= std::min(list.Records(), row + 1); ++r) {
    names.push_back(list.row(static_cast<std::size_t>(r)).Name.str());
  }
  return names;
}

class CustomerNames : public InvoiceFieldsTest {
protected:
  void SetUp() override {
    InvoiceFieldsTest::SetUp();
    // The list is shared and filling leaves a list with rows alone, so rows from an earlier test
    // would otherwise stay.
    ActiveCustomers().Free();
    OPEN(ARCUST);
  }
};

TEST_F(CustomerNames, HoldTheActiveCustomersInNameOrderAndKeepTheCustomerBuffer) {
  // Marks the customer record with an ID, to show that filling the list gives the record back
  // unchanged.
  CLEAR(ARCUST);
  ARC.CustomerID = 4321;
  FillActiveCustomers();
  EXPECT_EQ(ARC.CustomerID, 4321u);
  EXPECT_EQ(namesAround(SmithElectric),
            (std::vector<std::string>{"Silver State Insulation", "Smith Electric", "SMITHERS PLUMBING"}));
  EXPECT_EQ(ActiveCustomerRowOf(SmithsonTile), 0);
  EXPECT_NE(ActiveCustomerRowOf(FailedSearchNumber), 0);
}

TEST_F(CustomerNames, AreFilledOnlyWhenEmpty) {
  // This one row makes the list non-empty, so the fill that follows must add nothing.
  KeepChosenCustomer(SmithsonTile, "Smithson Tile");
  FillActiveCustomers();
  EXPECT_EQ(ActiveCustomers().Records(), 1);
}

TEST_F(CustomerNames, TakeAChosenCustomerInItsPlaceAndFollowARename) {
  FillActiveCustomers();
  long before = ActiveCustomers().Records();
  KeepChosenCustomer(SmithsonTile, "Smithson Tile");
  EXPECT_EQ(ActiveCustomers().Records(), before + 1);
  EXPECT_EQ(namesAround(SmithsonTile),
            (std::vector<std::string>{"SMITHERS PLUMBING", "Smithson Tile", "Sunbelt Irrigation Supply"}));
  // The customer is already listed, so the count stays and the row moves to the front under its
  // new name.
  KeepChosenCustomer(SmithElectric, "Aardvark Electric");
  EXPECT_EQ(ActiveCustomers().Records(), before + 1);
  EXPECT_EQ(ActiveCustomerRowOf(SmithElectric), 1);
  EXPECT_EQ(ActiveCustomers().row(1).Name.str(), "Aardvark Electric");
}

}  // namespace
}  // namespace kv::invoicefields
