/*
 * Caches the numbers and names of active customers per thread, so that later uses need no file
 * read. One pass over the customer alias fills the list; afterwards single rows, found by customer
 * number, are added, renamed or removed. Added and renamed rows are sorted in again, so a row
 * number holds only until the next change.
 */
#include "customers/ActiveCustomerList.h"

#include "platform/data/FileManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace ActiveCustomerListInternal {

thread_local Queue<ActiveCustomerRow> activeCustomers;

// Compares in upper case, so "adams" comes before "Baker", though a lower-case "a" (97) is above
// "B" (66).
const QueueOrder<ActiveCustomerRow>& byUpperName() {
  static const QueueOrder<ActiveCustomerRow> order{
      ascending<ActiveCustomerRow>([](const ActiveCustomerRow& r) { return UPPER(r.Name.view()); })};
  return order;
}

// Searches row by row, since the list is ordered by name, not number. Rows count from 1, which
// leaves 0 to mean not found.
long rowOf(ULONG customerId) {
  for (std::size_t row = 1; row <= activeCustomers.records(); ++row) {
    if (activeCustomers.row(row).CustomerID == customerId) return static_cast<long>(row);
  }
  return 0;
}

}  // namespace ActiveCustomerListInternal

std::vector<FieldRef> ActiveCustomerRow::kvFields() { return {fieldRef(CustomerID), fieldRef(Name)}; }

Queue<ActiveCustomerRow>& ActiveCustomers() { return ActiveCustomerListInternal::activeCustomers; }

long FillActiveCustomers() {
  using namespace ActiveCustomerListInternal;
  if (activeCustomers.Records() > 0) return activeCustomers.Records();
  // The caller need not have the customer file open: the list opens it for
  // as long as it reads.
  bool opened = ACCESS::ARCUSTALIAS.Open() == Level::Benign;
  VIEWMANAGER view(ARCUSTALIAS);
  view.AddSortOrder(ARCA.KEYCUSTOMERNAME);
  view.SetFilter("UPPER(ARCA:CustomerName) NOT= '' and ARCA:Active=1");
  if (view.Open() == Level::Benign) {
    while (view.Next() == Level::Benign) {
      activeCustomers.CustomerID = ARCA.CustomerID;
      activeCustomers.Name = ARCA.CustomerName;
      activeCustomers.Add();
    }
    view.Close();
  }
  if (opened) ACCESS::ARCUSTALIAS.Close();
  activeCustomers.Sort(byUpperName());
  return activeCustomers.Records();
}

void KeepActiveCustomerCurrent(ULONG customerId, std::string_view name, bool active) {
  using namespace ActiveCustomerListInternal;
  // Without this stop the call below could add a lone row, which FillActiveCustomers would then
  // take for a filled list.
  if (activeCustomers.Records() == 0) return;
  long row = rowOf(customerId);
  // CLIP makes a name of blanks count as no name.
  bool belongs = active && !CLIP(name).empty();
  if (!belongs) {
    if (row) {
      activeCustomers.Get(row);
      activeCustomers.Delete();
    }
    return;
  }
  KeepChosenCustomer(customerId, name);
}

long ActiveCustomerRowOf(ULONG customerId) { return ActiveCustomerListInternal::rowOf(customerId); }

void KeepChosenCustomer(ULONG customerId, std::string_view name) {
  using namespace ActiveCustomerListInternal;
  long row = rowOf(customerId);
  if (row) {
    // Get makes this the current row, which Put then rewrites.
    activeCustomers.Get(row);
    if (activeCustomers.Name == name) return;
    activeCustomers.Name = name;
    activeCustomers.Put();
  } else {
    activeCustomers.CustomerID = customerId;
    activeCustomers.Name = name;
    activeCustomers.Add();
  }
  activeCustomers.Sort(byUpperName());
}

}  // namespace kv
