/*
 * Decides which sales and items a cash sales history format selects, and words that selection for
 * the listing's page footer. The constructor reads the item range once; takesHeader tests a sale's
 * own fields, while takesItem is left to the caller because it needs the sale's lines.
 * SaleNumberOf turns invoice text into a number so that invoices compare by value.
 * CashSalesHistoryLines rereads the same format, so a limit added to the filter needs its line
 * there too.
 */
#include "pointofsale/CashSalesHistorySelection.h"

#include <cctype>
#include <utility>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatKinds.h"

namespace kv {

namespace CashSalesHistorySelectionInternal {

constexpr std::size_t LineLength = 50;

std::string cut(std::string line) { return line.size() > LineLength ? line.substr(0, LineLength) : line; }

std::string numberText(const Decimal& number) { return std::to_string(number.toInt64()); }

std::string dateText(LONG date) { return CLIP(LEFT(FORMAT(Value(date), "@d01b"))); }

// Both ends count as inside; a range whose start exceeds its end takes nothing.
bool within(long long value, const Decimal& from, const Decimal& to) {
  return value >= from.toInt64() && value <= to.toInt64();
}

// Expects mode 1 or 2, which the caller checks. Listed IDs come out ascending, as the set orders
// them.
std::string customerLine(const CashSalesHistorySelection& s) {
  if (s.format.SELECTEDCUSTOMERS == 1) {
    return "Customers from " + std::to_string(s.format.CUSTOMERFROM) + " to " + std::to_string(s.format.CUSTOMERTO);
  }
  std::string line = "Customers:";
  for (ULONG customer : s.listedCustomers) line += " " + std::to_string(customer);
  return line;
}

// Capping the name at 32 lets "User: " with a 9-character ID fit the 50-character line exactly: 6
// + 12 + 32.
std::string userText(std::string_view id, const std::function<std::string(std::string_view)>& userName) {
  std::string name = userName(id);
  if (name.empty()) name = "Unknown User";
  return "(" + std::string(id) + ") " + (name.size() > 32 ? name.substr(0, 32) : name);
}

}  // namespace CashSalesHistorySelectionInternal

CashSalesHistorySelection::CashSalesHistorySelection(const ARLIMITSRecord& f, std::set<ULONG> customers)
    : format(f), listedCustomers(std::move(customers)) {
  PosHistoryFormat chosen(format);
  itemLimit_ = chosen.ItemLimit() != 0;
  firstItem_ = CLIP(chosen.FirstItem().view());
  lastItem_ = CLIP(chosen.LastItem().view());
}

bool CashSalesHistorySelection::takesHeader(const CSHEADERRecord& sale) const {
  using namespace CashSalesHistorySelectionInternal;
  ARLIMITSRecord f = format;
  PosHistoryFormat chosen(f);
  // Customer 0 marks a cash sale. It answers only to the cash sales choice and skips the customer
  // range and list, so a range of 100 to 200 still lets it through.
  if (sale.CUSTOMERID == 0) {
    if (chosen.IncludeCashSales() == 0) return false;
  } else if (f.SELECTEDCUSTOMERS == 1) {
    if (sale.CUSTOMERID < f.CUSTOMERFROM || sale.CUSTOMERID > f.CUSTOMERTO) return false;
  } else if (f.SELECTEDCUSTOMERS == 2) {
    if (!listedCustomers.contains(sale.CUSTOMERID)) return false;
  }
  if (chosen.DateLimit() != 0 && (sale.Date < chosen.FirstDate() || sale.Date > chosen.LastDate())) return false;
  if (chosen.RegisterLimit() != 0 && !within(sale.BATCHID, chosen.FirstRegister(), chosen.LastRegister())) {
    return false;
  }
  if (chosen.InvoiceLimit() != 0 &&
      !within(SaleNumberOf(sale.INVOICENO.view()), chosen.FirstInvoice(), chosen.LastInvoice())) {
    return false;
  }
  if (chosen.UserLimit() != 0) {
    const std::string user = CLIP(sale.SoldBy.view());
    if (user < CLIP(chosen.FirstUser().view()) || user > CLIP(chosen.LastUser().view())) return false;
  }
  return true;
}

// Doesn't look at the limit switch, so ask limitsItems() first: a blank last item would turn away
// every nonblank ID. Text order applies, so "10" lies within "1" to "2".
bool CashSalesHistorySelection::takesItem(std::string_view itemId) const {
  const std::string item = CLIP(itemId);
  return item >= firstItem_ && item <= lastItem_;
}

long long SaleNumberOf(std::string_view invoiceNo) {
  const std::string text = CLIP(LEFT(invoiceNo));
  long long number = 0;
  for (char c : text) {
    // Stops at the first non-digit: "1005-2" reads as 1005 and "A17" as 0, which passes an invoice
    // limit only if the range includes 0. The cast is needed because isdigit is undefined for
    // negative char values.
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::vector<std::string> CashSalesHistoryLines(const CashSalesHistorySelection& selection,
                                               const std::function<std::string(std::string_view)>& userName) {
  using namespace CashSalesHistorySelectionInternal;
  ARLIMITSRecord f = selection.format;
  PosHistoryFormat chosen(f);
  std::vector<std::string> lines{"Cash Sales > Reports > Cash Sales History Listing",
                                 "Report Title: " + CLIP(f.ReportTitle.view()),
                                 chosen.IncludeCashSales() != 0 ? "Cash Sales Included" : "Cash Sales Excluded"};
  if (f.SELECTEDCUSTOMERS == 1 || f.SELECTEDCUSTOMERS == 2) lines.push_back(customerLine(selection));
  if (chosen.InvoiceLimit() != 0) {
    lines.push_back("Invoices from " + numberText(chosen.FirstInvoice()) + " to " + numberText(chosen.LastInvoice()));
  }
  if (chosen.DateLimit() != 0) {
    // Equal bounds are worded as a single value, here and for items, registers and users.
    lines.push_back(chosen.FirstDate() == chosen.LastDate()
                        ? "Sale Date: " + dateText(chosen.FirstDate())
                        : "Sale Dates from " + dateText(chosen.FirstDate()) + " to " + dateText(chosen.LastDate()));
  }
  if (chosen.ItemLimit() != 0) {
    const std::string first = CLIP(chosen.FirstItem().view()), last = CLIP(chosen.LastItem().view());
    lines.push_back(first == last ? "Item: " + first : "Items from " + first + " to " + last);
  }
  if (chosen.RegisterLimit() != 0) {
    const std::string first = numberText(chosen.FirstRegister()), last = numberText(chosen.LastRegister());
    lines.push_back(first == last ? "Register #" + first : "Register #s " + first + " to " + last);
  }
  if (chosen.UserLimit() != 0) {
    const std::string first = CLIP(chosen.FirstUser().view()), last = CLIP(chosen.LastUser().view());
    lines.push_back(first == last ? "User: " + userText(first, userName)
                                  : "Users from " + userText(first, userName) + " to " + userText(last, userName));
  }
  // Cutting comes last so that it covers every line, the report title included. A long customer
  // list loses its tail: after "Customers:", eight four-digit IDs fill the 50 characters and a
  // ninth is dropped.
  for (std::string& line : lines) line = cut(std::move(line));
  return lines;
}

}  // namespace kv
