// The values the invoice forms share with the other procedures of the
// library (the batch list, the line form, the time-and-material list, the
// bundle prompt, the sales-tax service). Each thread has its own: a form
// runs on its caller's thread, and two users' forms in one process must not
// see each other's requests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

struct ARDETBRecord;

// A component of a bundle that the line form asks to be added as lines.
struct BundleComponent {
  STRING<25> ItemID;
  STRING<60> Description;
  Decimal QuantityPerBundle;
  STRING<8> UnitName;
};

struct InvoiceEntryShared {
  // Time-and-material: the list sets the job and amount before it opens the
  // form to add an invoice; the state is 0 (nothing handled), 1 (the form
  // primed the requested invoice) or 2 (it was primed again after the save).
  STRING<10> TimeAndMaterialJobID;
  Decimal TimeAndMaterialAmount;
  int TimeAndMaterialState = 0;
  STRING<50> TimeAndMaterialBatchDescription;
  // Set with state 2; the form closes its window when it finds it set.
  bool CloseRequest = false;
  // 1 ask, 2 add the serial-number text line without asking, 0 offer no more.
  int SerialNumberMode = 1;
  // 0, 1 or 2: "&Add" pressed in a batch that repeats inserts (1); the line
  // form saved the line (2): the form opens it again for the next line.
  int RepeatAdd = 0;
  // The bundle prompt's answer: the components and the number of bundles.
  bool BundleRequest = false;
  std::vector<BundleComponent> BundleComponents;
  Decimal BundleCount;
  // The line form primed a new line: the focus goes to the tax code next.
  bool TaxCodeFocus = false;
  // The company shows the income account on the lines of job invoices.
  BYTE IncomeAccountOption = 0;
  // The number the form put into a new invoice.
  ULONG AssignedInvoiceNo = 0;
  // The batch list reads its invoices again when this is set.
  bool BatchListRefresh = false;
  // Set by the batch list while a form adds invoices: called after each new
  // invoice is saved, so that the list behind the form, which goes on to the
  // next invoice, shows the one saved at once.
  std::function<void()> EntrySaved;
  // The sequence number the invoice form chose for the line it asks the
  // line form to add (right after the selected line).
  ULONG NextLineSequenceNo = 0;
  // What the line form remembers for the next new line.
  LONG LineDate = 0;
  STRING<10> LineTicketNumber;
  STRING<20> LineJobLocation;
  // What the sales-tax service returned for the invoice.
  Decimal ServiceTaxAmount;
  bool ServiceTaxReturned = false;
  STRING<40> ServiceTaxTransactionCode;  // the service's code of the invoice's transaction
  // Work that whoever opened the form adds to the save of the invoice, done
  // inside the save's transaction after the header is written (combining
  // invoices removes the invoices it combined there): false rolls the whole
  // save back, and the work tells the user why. The opener clears it when
  // the form returns.
  std::function<bool()> WithinSave;
  // Set by the form that has the invoice open: why the invoice could not
  // take the line `after` in place of `before` (null for a new line),
  // because a total it computes would not fit its field; "" when it can.
  // The line form asks it before it saves a line.
  std::function<std::string(const ARDETBRecord* before, const ARDETBRecord& after)> LineRefusal;
  // Set by the form that has an invoice open for a change: what the
  // invoice's lines, as the form opened them, commit of `item` at
  // `location` and `area`. Those stay committed while the form is open (its
  // save takes them back and commits the lines as saved, in one
  // transaction), so the line form counts them as free for this invoice.
  std::function<Decimal(std::string_view item, std::string_view location, std::string_view area)>
      CommittedByOpenInvoice;
};

// This thread's values.
InvoiceEntryShared& SharedInvoiceEntry();

}  // namespace kv
