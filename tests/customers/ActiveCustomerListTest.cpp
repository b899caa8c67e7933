/*
 * Checks how KeepActiveCustomerCurrent keeps the shared in-memory list of active customers in step
 * with one saved customer. Each test starts from three rows in name order, makes its calls and
 * reads the names back row by row. The list outlives a test, so it is emptied before and after
 * each one.
 */
#include <gtest/gtest.h>

#include "customers/ActiveCustomerList.h"

namespace kv {
namespace {

class ActiveCustomerList : public ::testing::Test {
protected:
  void SetUp() override {
    ActiveCustomers().Free();
    for (auto [id, name] : {std::pair{1u, "abbott Mechanical"}, {2u, "Bayside Electric"}, {3u, "Cascade Plumbing"}}) {
      ActiveCustomers().CustomerID = id;
      ActiveCustomers().Name = name;
      ActiveCustomers().Add();
    }
  }
  void TearDown() override { ActiveCustomers().Free(); }

  static std::vector<std::string> names() {
    std::vector<std::string> shown;
    // Rows are numbered from 1, so the last one is records() itself.
    for (std::size_t r = 1; r <= ActiveCustomers().records(); ++r) shown.push_back(ActiveCustomers().row(r).Name.str());
    return shown;
  }
};

// Compared byte by byte, BENSON would come before Bayside, as E sorts before a. Ignoring case puts
// it after.
TEST_F(ActiveCustomerList, ANewCustomerJoinsInNameOrderWhateverItsLetterCase) {
  KeepActiveCustomerCurrent(9, "BENSON Excavating", true);
  EXPECT_EQ(names(), (std::vector<std::string>{"abbott Mechanical", "Bayside Electric", "BENSON Excavating",
                                               "Cascade Plumbing"}));
}

TEST_F(ActiveCustomerList, ARenamedCustomerMovesToItsNewPlace) {
  KeepActiveCustomerCurrent(1, "Zenith Mechanical", true);
  EXPECT_EQ(names(), (std::vector<std::string>{"Bayside Electric", "Cascade Plumbing", "Zenith Mechanical"}));
  // The number moved along with the name, from row 1 to row 3, and no second entry was left
  // behind.
  EXPECT_EQ(ActiveCustomers().row(3).CustomerID, 1u);
}

// A name of blanks counts as no name. Customer 8 was not in the list, so removing it must change
// nothing.
TEST_F(ActiveCustomerList, AnInactiveOrNamelessCustomerLeavesIt) {
  KeepActiveCustomerCurrent(2, "Bayside Electric", false);
  KeepActiveCustomerCurrent(3, "   ", true);
  KeepActiveCustomerCurrent(8, "Dormant Co", false);
  EXPECT_EQ(names(), (std::vector<std::string>{"abbott Mechanical"}));
}

// An empty list means not loaded yet. A single added row would make it look filled and hide the
// other customers.
TEST_F(ActiveCustomerList, AListNotYetFilledStaysEmptyForItsFirstUse) {
  ActiveCustomers().Free();
  KeepActiveCustomerCurrent(9, "Benson Excavating", true);
  EXPECT_EQ(ActiveCustomers().records(), 0u);
}

}  // namespace
}  // namespace kv
