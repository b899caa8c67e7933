// The header fields of the order and quote forms: the customer, the
// contact in a customer's place, the ZIP code with its tax code, the tax
// and the total. The money is the order rules' (receivables/OrderAmounts.h).
#include <functional>
#include <optional>
#include <string>

#include "customers/UpdateARCust.h"
#include "frame/CompanySetUp.h"
#include "invoices/entry/UpdateARInvFieldRules.h"
#include "orders/entry/OrderForm.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARZIPTAX.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WholeComputation.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/OrderAmounts.h"

namespace kv {

namespace OrderFormFieldsInternal {

constexpr ULONG CustomerNotFound = 65532;

bool customerOnFile(ULONG id) {
  CLEAR(ARCUST);
  ARC.CustomerID = id;
  return ACCESS::ARCUST.TryFetch(ARC.KEYCUSTOMERID) == Level::Benign;
}

// The first customer in name order at or after the typed text whose name
// starts with it, any letter case; 0 when none does.
ULONG customerNamed(std::string_view typed) {
  CLEAR(ARCUST);
  ARC.CustomerName = typed;
  SET(ARC.KEYCUSTOMERNAME, ARC.KEYCUSTOMERNAME);
  NEXT(ARCUST);
  if (ERRORCODE() != 0 || !NameStartsWith(ARC.CustomerName.view(), typed)) return 0;
  return ARC.CustomerID;
}

}  // namespace OrderFormFieldsInternal

// A number is the customer's number; the start of a name takes the first
// customer whose name starts so. A name no customer starts with opens the
// customer pick list rather than choosing anyone.
void OrderFormWindow::enteredCustomerAccepted() {
  using namespace OrderFormFieldsInternal;
  if (acceptingAll()) return;
  OrderHeader h = header();
  if (IsCustomerNumberText(ENTEREDCUSTOMER.view())) {
    h.customerID = CustomerNumberOfText(ENTEREDCUSTOMER.view());
    customerIDAccepted();
    return;
  }
  const std::string typed = CLIP(ENTEREDCUSTOMER.view());
  if (typed.empty()) return;
  const ULONG found = customerNamed(typed);
  h.customerID = found == 0 ? CustomerNotFound : found;
  customerIDAccepted();
}

void OrderFormWindow::customerIDAccepted() {
  using namespace OrderFormFieldsInternal;
  if (acceptingAll()) return;
  OrderHeader h = header();
  if (h.customerID == 0) return;
  if (h.customerID == CustomerNotFound || !customerOnFile(h.customerID)) {
    pickCustomer();
    return;
  }
  takeCustomer();
}

// The pick list of customers; cancelled, the customer field has the focus
// again and the record keeps the customer it had.
void OrderFormWindow::pickCustomer() {
  using namespace OrderFormFieldsInternal;
  OrderHeader h = header();
  const ULONG before = ENTEREDCUSTOMER.empty() ? 0 : CustomerNumberOfText(ENTEREDCUSTOMER.view());
  CLEAR(ARCUST);
  ARC.CustomerID = h.customerID == CustomerNotFound ? 0 : h.customerID;
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("BrowseARCust");
  if (GLOBALRESPONSE != RequestCompleted) {
    h.customerID = before;
    DISPLAY();
    SELECT(control("?ENTEREDCUSTOMER"));
    return;
  }
  h.customerID = ARC.CustomerID;
  takeCustomer();
}

// The customer in the ARCUST buffer fills the bill-to block and brings its
// terms and its tax code, or its rate when it has none; a customer exempt
// from sales tax is not taxed at all.
void OrderFormWindow::takeCustomer() {
  OrderHeader h = header();
  h.customerID = ARC.CustomerID;
  ENTEREDCUSTOMER = std::to_string(ARC.CustomerID);
  h.custName = ARC.CustomerName.view();
  h.custAdd1 = ARC.Address.view();
  h.custAdd2 = ARC.Address2.view();
  h.custCity = ARC.City.view().substr(0, 20);
  h.custState = ARC.State.view();
  h.custZip = ARC.Zip.view();
  h.custPhone = ARC.Phone.view();
  h.custFax = ARC.Fax.view();
  h.custEmail = ARC.Email.view();
  if (!ARC.DueTerms.empty()) h.terms = ARC.DueTerms.view();
  customerExempt_ = ARC.TAXEXEMPT == 1;
  bool companyRateUnread = false;
  if (std::optional<REAL> rate =
          ARC.TaxCode.empty() ? std::nullopt : OrderTaxCodeRate(ARC.TaxCode.view(), &companyRateUnread)) {
    h.taxCode = ARC.TaxCode.view();
    h.taxPercent = *rate;
  } else if (companyRateUnread) {
    // The code is on file; the tax below tells that its rate is not known.
    h.taxCode = ARC.TaxCode.view();
  } else if (h.taxCode.empty()) {
    h.taxPercent = ARC.TaxRate;
  }
  // The rate the customer brings marks the record taxable; a rate of 0
  // leaves the flag as it was.
  if (customerExempt_) h.taxable = 0;
  else if (h.taxPercent != 0) h.taxable = 1;
  rebuildList();
  DISPLAY();
}

// "Customer or Contact?": the customer pick list, or a contact of the
// contact manager whose address fills the bill-to block without a customer.
void OrderFormWindow::customerOrContact() {
  switch (MESSAGE("Pick from the Customer File or the Contact List?", "Customer or Contact?", Icon::Question,
                  "&Customer|C&ontact|Ca&ncel")) {
    case 1: pickCustomer(); break;
    case 2: takeContact(); break;
    default: break;
  }
}

void OrderFormWindow::takeContact() {
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("BrowseCMMaster");
  if (GLOBALRESPONSE != RequestCompleted) return;
  OrderHeader h = header();
  h.custName = CMM.Name.view();
  h.custAdd1 = CMM.Address1.view();
  h.custAdd2 = CMM.Address2.view();
  h.custCity = CMM.City.view().substr(0, 20);
  h.custState = CMM.State.view();
  h.custZip = CMM.Zip.view();
  h.custPhone = CMM.Phone.view();
  h.custFax = CMM.Fax.view();
  h.customerID = 0;
  customerExempt_ = false;
  ENTEREDCUSTOMER = "";
  DISPLAY();
}

// A 9-digit ZIP code takes its dash; the ZIP code's tax code, when the
// ZIP tax file has one on file, becomes the record's.
void OrderFormWindow::zipAccepted() {
  if (acceptingAll()) return;
  OrderHeader h = header();
  h.custZip = EDITZIPCODE(h.custZip.view());
  CLEAR(ARZIPTAX);
  ARZ.ZIPCODE = ZipTaxKey(h.custZip.view());
  bool companyRateUnread = false;
  if (ACCESS::ARZIPTAX.TryFetch(ARZ.KEYZIPCODE) == Level::Benign && !ARZ.TAXCODE.empty() &&
      (OrderTaxCodeRate(ARZ.TAXCODE.view(), &companyRateUnread) || companyRateUnread)) {
    h.taxCode = ARZ.TAXCODE.view();
    recomputeTax();
  }
  DISPLAY();
}

// A typed tax code not on file opens the tax code pick list; cancelled,
// the field has the focus again and nothing is recomputed.
void OrderFormWindow::taxCodeAccepted() {
  if (acceptingAll()) return;
  OrderHeader h = header();
  bool companyRateUnread = false;
  if (!h.taxCode.empty() && !OrderTaxCodeRate(h.taxCode.view(), &companyRateUnread) && !companyRateUnread) {
    GLOBALREQUEST = SelectRecord;
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("BROWSETAXCODES");
    if (GLOBALRESPONSE != RequestCompleted) {
      SELECT(headerControl("TaxCode"));
      return;
    }
    h.taxCode = ART.TAXCODE.view();
  }
  recomputeTax();
  DISPLAY();
}

void OrderFormWindow::taxCodeLookup() {
  Update();
  GLOBALREQUEST = SelectRecord;
  GLOBALRESPONSE = RequestCancelled;
  CallProcedure("BROWSETAXCODES");
  if (GLOBALRESPONSE == RequestCompleted) header().taxCode = ART.TAXCODE.view();
  recomputeTax();
  DISPLAY();
}

void OrderFormWindow::taxPercentAccepted() {
  if (acceptingAll()) return;
  OrderHeader h = header();
  computeTotals([&] {
    h.tax = OrderTax(TaxableSubtotal, h.taxPercent);
    applyTotal();
  });
  DISPLAY();
}

// A typed tax gives the percent it stands for; with nothing taxable the
// percent stays and nothing else changes.
void OrderFormWindow::taxAccepted() {
  if (acceptingAll()) return;
  OrderHeader h = header();
  if (std::optional<REAL> percent = OrderTaxPercent(h.tax, TaxableSubtotal)) {
    h.taxPercent = *percent;
    recomputeTotal();
  }
}

// The rate of the record's tax code (a code not on file is cleared, the
// rate staying as it was), the tax on the taxable subtotal, the total.
// While a tax code is set the rate and the tax are not typed. A code whose
// company rate cannot be read is told and keeps its rate and tax as they
// were: a tax without the company's part would be wrong.
void OrderFormWindow::recomputeTax() {
  computeTotals([&] { applyTax(); });
  DISPLAY();
}

void OrderFormWindow::applyTax() {
  OrderHeader h = header();
  bool companyRateUnread = false;
  if (!h.taxCode.empty()) {
    if (std::optional<REAL> rate = OrderTaxCodeRate(h.taxCode.view(), &companyRateUnread)) {
      h.taxPercent = *rate;
    } else if (!companyRateUnread) {
      h.taxCode = "";
    }
  }
  Form[control("?TaxGroup")].disabled = !h.taxCode.empty() || Request == ViewRecord;
  if (companyRateUnread) {
    TellCompanyTaxRateUnread();
  } else {
    h.tax = OrderTax(TaxableSubtotal, h.taxPercent);
  }
  applyTotal();
}

void OrderFormWindow::recomputeTotal() {
  computeTotals([&] { applyTotal(); });
  DISPLAY();
}

void OrderFormWindow::applyTotal() {
  OrderHeader h = header();
  h.amount = OrderTotal(h.subtotal, h.tax, h.freight, h.other);
}

// ---- amounts that must fit ----

void OrderFormWindow::keepTotals(WholeComputation& computation) {
  OrderHeader h = header();
  computation.keep(h.subtotal).keep(TaxableSubtotal).keep(h.taxPercent).keep(h.tax).keep(h.amount);
}

// A computation of the totals that holds whole or not at all. A refusal is
// told when it comes, not again at every refresh while it stands, and the
// record is not saved while it does.
bool OrderFormWindow::computeTotals(const std::function<void()>& compute) {
  WholeComputation totals;
  keepTotals(totals);
  if (totals.run(compute)) {
    TotalsRefusal_.clear();
    return true;
  }
  if (totals.refusal() != TotalsRefusal_) {
    TotalsRefusal_ = totals.refusal();
    MESSAGE(TotalsRefusal_ + "|Take back or change a line or a charge: the " + std::string(kind_.numberName) +
                " cannot be saved as it is.",
            "Amount Too Large", Icon::Exclamation);
  }
  return false;
}

bool OrderFormWindow::totalsFitForSave() const {
  if (TotalsRefusal_.empty()) return true;
  MESSAGE(TotalsRefusal_ + "|The " + std::string(kind_.numberName) + " was not saved.", "Amount Too Large",
          Icon::Exclamation);
  return false;
}

// Why the record could not take the line `detailID` (0 a new one) with
// `amount`: its sums with the line so, and the totals of those, tried on
// the form's own values and put back; "" when all would fit.
std::string OrderFormWindow::refusalOfLine(ULONG detailID, const Decimal& amount, bool taxable) {
  std::optional<OrderRowAmount> before;
  for (const OrderLineRow& row : rows_) {
    if (detailID != 0 && row.kind == OrderRowKind::Line && row.detailID == detailID)
      before = OrderRowAmount{row.amount, row.taxable};
  }
  const OrderSubtotals sums = OrderSumsWithRow(Sums_, before, {amount, taxable});
  OrderHeader h = header();
  WholeComputation trial;
  keepTotals(trial);
  const bool fits = trial.tryOut([&] {
    h.subtotal = sums.subtotal;
    TaxableSubtotal = customerExempt_ ? Decimal() : sums.taxable;
    h.tax = OrderTax(TaxableSubtotal, h.taxPercent);
    applyTotal();
  });
  return fits ? std::string() : trial.refusal();
}

void OrderFormWindow::showShipTo() {
  const OrderHeader h = header();
  const ShipToLines lines = ShipToDisplayLines(h);
  SHIPTO1 = lines.line[0];
  SHIPTO2 = lines.line[1];
  SHIPTO3 = lines.line[2];
  SHIPTO4 = lines.line[3];
  const bool same = h.shipToSame == 1;
  for (const char* use : {"?ShipTo", "?SHIPTO1", "?SHIPTO2", "?SHIPTO3", "?SHIPTO4"}) Form[control(use)].hidden = same;
  DISPLAY();
}

}  // namespace kv
