/*
 * Turns unposted and posted sales into one common form and prints them through variables the
 * report layout reads by name. The ListedRegisterSaleOf and ListedSaleLineOf overloads do the
 * conversion, so the printing code never sees which file a sale came from. For each register the
 * caller prints the heading, then the rows, then the totals; each row's figures are added to a
 * running register sum, which the totals step may add to the grand sum. Every print step first
 * copies its values into the bound members, because a band shows what they hold at that moment.
 */
#include "pointofsale/RegisterSalesListing.h"

#include <utility>

#include "platform/expression/Bindings.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Strings.h"
#include "receivables/RegisterTotals.h"

namespace kv {

namespace RegisterSalesListingInternal {

// Serial numbers sold with a line are kept in its text, after "Serial".
bool holdsSerialNumbers(const std::string& text) { return LEFT(text).starts_with("Serial"); }

// The fields an unposted and a posted sale header spell alike; the three
// they spell apart come from the caller.
struct SpeltApart {
  // Filled by position in the calls below, so the order of these three must match: bill-to,
  // invoice number, purchase order.
  std::string billTo, invoiceNo, purchaseOrder;
};

// A template because the two header records are separate types that share these field names; a
// field spelt differently in one of them has to come in through SpeltApart.
template <class SaleRecord>
ListedRegisterSale listedSale(const SaleRecord& sale, SpeltApart texts) {
  return {.date = sale.Date,
          .time = sale.Time,
          .invoiceNo = std::move(texts.invoiceNo),
          .purchaseOrder = std::move(texts.purchaseOrder),
          .soldBy = sale.SoldBy.str(),
          .billTo = std::move(texts.billTo),
          .confirmedBy = sale.TRANSITUSERID.str(),
          .taxCode = sale.TaxCode.str(),
          .customerId = sale.CUSTOMERID,
          .subtotal = sale.SUBTOTAL,
          .discount = sale.DISCOUNTAMT,
          .taxable = sale.TAXABLETOTAL,
          .tax = sale.TAX,
          .total = sale.TOTAL,
          .creditCard = sale.CreditCardAmount,
          .debitCard = sale.DEBITCARDAMOUNT,
          .check = sale.CHECKAMOUNT,
          .cashTendered = sale.CASHTENDERED,
          .change = sale.CHANGE,
          .figures = RegisterRowFiguresOf(sale)};
}

// Same approach for the lines: the item ID and description are spelt differently in the two detail
// records, so the caller passes them in.
template <class LineRecord>
ListedSaleLine listedLine(const LineRecord& line, std::string itemId, std::string description) {
  return {.itemId = std::move(itemId),
          .description = std::move(description),
          .location = line.LocationID.str(),
          .bin = line.BinID.str(),
          .text = line.TEXT.str(),
          .upc = line.UPC,
          .amount = line.AMOUNT,
          .quantity = line.QUANTITY,
          .unitPrice = line.UNITPRICE,
          .taxable = line.TAXABLE != 0,
          .textLine = line.TEXTFLAG != 0};
}

}  // namespace RegisterSalesListingInternal

ListedRegisterSale ListedRegisterSaleOf(const CSHEADBRecord& sale) {
  using namespace RegisterSalesListingInternal;
  return listedSale(sale, {sale.BillToLine1.str(), sale.InvoiceNo.str(), sale.PurchaseOrder.str()});
}

ListedRegisterSale ListedRegisterSaleOf(const CSHEADERRecord& sale) {
  using namespace RegisterSalesListingInternal;
  return listedSale(sale, {sale.BILLTOLINE1.str(), sale.INVOICENO.str(), sale.PURCHASEORDER.str()});
}

ListedSaleLine ListedSaleLineOf(const CSDETBRecord& line) {
  using namespace RegisterSalesListingInternal;
  return listedLine(line, line.ItemID.str(), line.Description.str());
}

ListedSaleLine ListedSaleLineOf(const CSDETAILRecord& line) {
  using namespace RegisterSalesListingInternal;
  return listedLine(line, line.ITEMID.str(), line.DESCRIPTION.str());
}

std::string RegisterSaleTaxPrompt(std::string_view taxCode) { return SaleTaxRateCaption(taxCode) + ":"; }

// Ties the layout's names to this object's members, once. Later steps only assign to the members,
// so the object has to live as long as the report prints from these names.
RegisterSalesListing::RegisterSalesListing(Bindings& names) {
  // The register's number and name head its section and its totals.
  names.bindVariable("LOC:REGISTER", registerId_);
  names.bindVariable("LOC:REGISTERNAME", registerDescription_);
  names.bindVariable("LOC:TOTALSREGISTER", registerId_);
  names.bindVariable("LOC:TOTALSREGISTERNAME", registerDescription_);
  // A drawer row shows the fields of a sale it has under names of its own.
  names.bindVariable("LOC:DRAWERDATE", date_);
  names.bindVariable("LOC:DRAWERTIME", time_);
  names.bindVariable("LOC:DRAWERTEXT", billTo_);
  names.bindVariable("LOC:DRAWERUSER", soldBy_);
  names.bindVariable("LOC:DRAWERAMOUNT", total_);
  names.bindVariable("LOC:DATE", date_);
  names.bindVariable("LOC:TIME", time_);
  names.bindVariable("LOC:INVOICENO", invoiceNo_);
  names.bindVariable("LOC:TOTALSINVOICENO", invoiceNo_);
  names.bindVariable("LOC:PURCHASEORDER", purchaseOrder_);
  names.bindVariable("LOC:SOLDBY", soldBy_);
  names.bindVariable("LOC:CONFIRMEDBY", confirmedBy_);
  names.bindVariable("LOC:CUSTOMERID", customerId_);
  names.bindVariable("LOC:BILLTO", billTo_);
  names.bindVariable("LOC:TAXPROMPT", taxPrompt_);
  names.bindVariable("LOC:SUBTOTAL", subtotal_);
  names.bindVariable("LOC:DISCOUNT", discount_);
  names.bindVariable("LOC:TAXABLETOTAL", taxable_);
  names.bindVariable("LOC:TAX", tax_);
  names.bindVariable("LOC:TOTAL", total_);
  names.bindVariable("LOC:CREDITCARD", creditCard_);
  names.bindVariable("LOC:DEBITCARD", debitCard_);
  names.bindVariable("LOC:CHECK", check_);
  names.bindVariable("LOC:CASHTENDERED", cashTendered_);
  names.bindVariable("LOC:CHANGE", change_);
  names.bindVariable("LOC:ITEMID", itemId_);
  names.bindVariable("LOC:DESCRIPTION", description_);
  names.bindVariable("LOC:UPC", upc_);
  names.bindVariable("LOC:LOCATIONID", location_);
  names.bindVariable("LOC:BINID", bin_);
  names.bindVariable("LOC:QUANTITY", quantity_);
  names.bindVariable("LOC:UNITPRICE", unitPrice_);
  names.bindVariable("LOC:AMOUNT", amount_);
  names.bindVariable("LOC:TAXABLEFLAG", taxableMark_);
  names.bindVariable("LOC:SERIALTEXT", serialText_);
  // The BATCH names show the figures of one register, set in printRegisterTotals; the GRAND names
  // show the sums over registers, set in printGrandTotals.
  names.bindVariable("BATCHSUBTOTAL", batchSubtotal_);
  names.bindVariable("BATCHDISCOUNT", batchDiscount_);
  names.bindVariable("BATCHTAXABLETOTAL", batchTaxable_);
  names.bindVariable("BATCHTAX", batchTax_);
  names.bindVariable("BATCHTOTALSALES", batchSales_);
  names.bindVariable("BATCHCASHSALES", batchCashSales_);
  names.bindVariable("BATCHINOUT", batchInOut_);
  names.bindVariable("BATCHSALECOUNT", batchSaleCount_);
  names.bindVariable("BATCHCHECKS", batchChecks_);
  names.bindVariable("BATCHCHANGE", batchChange_);
  names.bindVariable("BATCHDRAWERTOTAL", batchDrawerTotal_);
  names.bindVariable("LOC:FLOAT", floatAmount_);
  names.bindVariable("GRANDSUBTOTAL", grandSubtotal_);
  names.bindVariable("GRANDDISCOUNT", grandDiscount_);
  names.bindVariable("GRANDTAXABLE", grandTaxable_);
  names.bindVariable("GRANDTAX", grandTax_);
  names.bindVariable("GRANDTOTAL", grandSales_);
  names.bindVariable("GRANDCASHSALES", grandCashSales_);
  names.bindVariable("GRANDSALECOUNT", grandSaleCount_);
  names.bindVariable("GRANDCHECKS", grandChecks_);
  names.bindVariable("GRANDCHANGE", grandChange_);
}

// Starts a register: its sum is emptied here, so rows must be printed or counted after this call
// and before printRegisterTotals.
void RegisterSalesListing::printRegisterHeading(Report& report, LONG registerId, std::string_view description) {
  registerId_ = registerId;
  registerDescription_ = std::string(description);
  register_ = {};
  report.print("?REGISTER");
}

// Prints one record and adds it to the register's sum. A drawer row prints a single band and its
// lines are ignored; any other record prints as a sale. Both kinds are added through the same
// figures.
void RegisterSalesListing::printRow(Report& report, const ListedRegisterSale& sale, const std::vector<ListedSaleLine>& lines) {
  show(sale);
  if (sale.figures.drawerRow) report.print("?DRAWER");
  else printSale(report, sale, lines);
  AddRegisterRow(register_, sale.figures);
}

// Adds a record to the register's sum without printing it, so the totals can include more than the
// rows on the page.
void RegisterSalesListing::countUnlistedRow(const RegisterRowFigures& figures) { AddRegisterRow(register_, figures); }

// Copies all header values on each call, so nothing of the previous sale is left in the bound
// variables.
void RegisterSalesListing::show(const ListedRegisterSale& sale) {
  date_ = sale.date;
  time_ = sale.time;
  invoiceNo_ = sale.invoiceNo;
  purchaseOrder_ = sale.purchaseOrder;
  soldBy_ = sale.soldBy;
  confirmedBy_ = sale.confirmedBy;
  customerId_ = sale.customerId;
  billTo_ = sale.billTo;
  subtotal_ = sale.subtotal;
  discount_ = sale.discount;
  taxable_ = sale.taxable;
  tax_ = sale.tax;
  total_ = sale.total;
  creditCard_ = sale.creditCard;
  debitCard_ = sale.debitCard;
  check_ = sale.check;
  cashTendered_ = sale.cashTendered;
  change_ = sale.change;
}

// The sale's band comes first, then its lines, then its totals. A sale without lines still prints
// both outer bands.
void RegisterSalesListing::printSale(Report& report, const ListedRegisterSale& sale, const std::vector<ListedSaleLine>& lines) {
  report.print("?SALE");
  for (const ListedSaleLine& line : lines) {
    // Text lines are left out here, so callers can pass a sale's lines unfiltered.
    if (!line.textLine) printLine(report, line);
  }
  // Has to be set before the totals band prints, or the variable would still hold the previous
  // sale's caption.
  taxPrompt_ = RegisterSaleTaxPrompt(sale.taxCode);
  report.print("?SALETOTALS");
}

void RegisterSalesListing::printLine(Report& report, const ListedSaleLine& line) {
  using namespace RegisterSalesListingInternal;
  itemId_ = line.itemId;
  description_ = line.description;
  upc_ = line.upc;
  location_ = line.location;
  bin_ = line.bin;
  quantity_ = line.quantity;
  unitPrice_ = line.unitPrice;
  amount_ = line.amount;
  taxableMark_ = line.taxable ? "T" : "";
  report.print("?LINE");
  // The serial band follows only a line whose text starts with "Serial" after any leading blanks:
  // "  Serial 42" prints it, "Blue, Serial 42" does not. Because of this return, an older text in
  // serialText_ is never printed for another line.
  if (!holdsSerialNumbers(line.text)) return;
  serialText_ = line.text;
  report.print("?SERIAL");
}

// Closes a register: shows its sum, adds it to the grand sum when several registers are listed,
// and empties it. The float enters only the drawer total and its own field, not the sum that is
// carried on.
void RegisterSalesListing::printRegisterTotals(Report& report, const Decimal& drawerFloat, bool severalRegisters) {
  batchSubtotal_ = register_.subtotal;
  batchDiscount_ = register_.discount;
  batchTaxable_ = register_.taxable;
  batchTax_ = register_.tax;
  batchSales_ = register_.totalSales;
  batchCashSales_ = register_.cashSales;
  batchInOut_ = CashInOut(register_);
  batchSaleCount_ = static_cast<LONG>(register_.sales);
  batchChecks_ = register_.checks;
  batchChange_ = register_.change;
  batchDrawerTotal_ = DrawerTotal(register_, drawerFloat);
  floatAmount_ = drawerFloat;
  report.print("?REGISTERTOTALS");
  // The caller has to pass the same answer for every register of a run. With registers 2 and 5
  // both calls pass true and the grand sum holds both; with register 2 alone nothing is added, and
  // no grand totals are needed.
  if (severalRegisters) AddRegisterToGrandTotals(grand_, register_);
  // Emptied only after the grand sum has taken it, so a register is not counted twice.
  register_ = {};
}

// Called once, after the last register's totals. Cash in and out, the float and the drawer total
// are shown per register only and have no grand figure.
void RegisterSalesListing::printGrandTotals(Report& report) {
  grandSubtotal_ = grand_.subtotal;
  grandDiscount_ = grand_.discount;
  grandTaxable_ = grand_.taxable;
  grandTax_ = grand_.tax;
  grandSales_ = grand_.totalSales;
  grandCashSales_ = grand_.cashSales;
  grandSaleCount_ = static_cast<LONG>(grand_.sales);
  grandChecks_ = grand_.checks;
  grandChange_ = grand_.change;
  report.print("?GRANDTOTALS");
}

}  // namespace kv
