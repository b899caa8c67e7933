// The customer-name list of the invoice forms (CustomerNameList.h).
#include "invoices/entry/CustomerNameList.h"

#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CustomerNameListInternal {

std::string upperName(const CustomerNameRow& row) { return UPPER(row.CustomerName.clip()); }

// Keys are upper-cased for the comparison alone; the rows keep the name as it was typed.
void sortByName(Queue<CustomerNameRow>& list) { list.Sort({ascending<CustomerNameRow>(&upperName)}); }

}  // namespace CustomerNameListInternal

std::vector<FieldRef> CustomerNameRow::kvFields() { return {fieldRef(CustomerName), fieldRef(CustomerID)}; }

Queue<CustomerNameRow>& CustomerNameList() {
  // Built on a thread's first call and returned by reference, so callers on one thread share the
  // rows and also the queue's current-row fields.
  static thread_local Queue<CustomerNameRow> list;
  return list;
}

void FillCustomerNameList() {
  using namespace CustomerNameListInternal;
  Queue<CustomerNameRow>& list = CustomerNameList();
  // Once filled, the list is not read again from the file; later changes reach it through
  // RememberCustomerName.
  if (list.Records() != 0) return;
  // The caller's customer stays in the buffer.
  ARCUSTRecord kept = ARC;
  bool opened = ACCESS::ARCUST.Open() == Level::Benign;
  CLEAR(ARCUST);
  SET(ARC.KEYCUSTOMERNAME);
  for (NEXT(ARCUST); ERRORCODE() == 0; NEXT(ARCUST)) {
    if (ARC.Active != 1 || ARC.CustomerName.empty()) continue;
    list.CustomerName = ARC.CustomerName;
    list.CustomerID = ARC.CustomerID;
    list.Add();
  }
  sortByName(list);
  if (opened) ACCESS::ARCUST.Close();
  ARC = kept;
}

long CustomerNameRowOf(ULONG customerID) {
  Queue<CustomerNameRow>& list = CustomerNameList();
  for (std::size_t r = 1; r <= list.records(); ++r) {
    if (list.row(r).CustomerID == customerID) return static_cast<long>(r);
  }
  return 0;
}

void RememberCustomerName(ULONG customerID, std::string_view name) {
  using namespace CustomerNameListInternal;
  Queue<CustomerNameRow>& list = CustomerNameList();
  // Looked up by number, not name, so two customers of the same name keep a row each.
  long row = CustomerNameRowOf(customerID);
  if (row != 0) {
    // Get loads the row into the queue's fields, so that Put rewrites that row with its number
    // unchanged.
    list.Get(row);
    if (list.CustomerName == name) return;
    list.CustomerName = name;
    list.Put();
  } else {
    list.CustomerName = name;
    list.CustomerID = customerID;
    list.Add();
  }
  // Sorting can shift rows, so a row number taken before this call may now belong to another
  // customer.
  sortByName(list);
}

}  // namespace kv
