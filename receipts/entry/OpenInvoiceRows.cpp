#include "receipts/entry/OpenInvoiceRows.h"

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace OpenInvoiceRowsInternal {

thread_local ReconcileHandOff* current = nullptr;

}  // namespace OpenInvoiceRowsInternal

std::vector<FieldRef> OpenInvoiceRow::kvFields() {
  return {fieldRef(TQMARKED),        fieldRef(TQINVOICENO),       fieldRef(TQJOBID),        fieldRef(TQINVOICEDATE),
          fieldRef(TQDUEDATE),       fieldRef(TQORIGINALAMT),     fieldRef(TQREMAININGAMOUNT), fieldRef(TQDISCRETAMT),
          fieldRef(TQDISCEXPIRES),   fieldRef(TQRECEIVEDAMT),     fieldRef(TQDISCRETRECEIVED), fieldRef(TQINVOICEID),
          fieldRef(TQWRITEOFF),      fieldRef(TQINCREASE),        fieldRef(TQSORTID),       fieldRef(TQARACCOUNT),
          fieldRef(TQRETREMAINING),  fieldRef(TQMARKICON)};
}

std::string RetentionText(const Decimal& retention) { return LTRIM(FORMAT(retention, "@n-17.2")); }

ReconcileHandOff* CurrentReconcileHandOff() { return OpenInvoiceRowsInternal::current; }

ReconcileHandOffScope::ReconcileHandOffScope(ReconcileHandOff& handOff) : previous_(OpenInvoiceRowsInternal::current) {
  OpenInvoiceRowsInternal::current = &handOff;
}

ReconcileHandOffScope::~ReconcileHandOffScope() { OpenInvoiceRowsInternal::current = previous_; }

}  // namespace kv
