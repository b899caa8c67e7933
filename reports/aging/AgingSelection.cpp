#include "reports/aging/AgingSelection.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"
#include "reports/formats/FormatJobSelection.h"
#include "receivables/AgingRule.h"

namespace kv {

namespace AgingSelectionInternal {

constexpr BYTE ListRange = 1;
constexpr BYTE ListRows = 2;
constexpr int DaysAheadOfAnOpenDate = 1000;

// A receivables account is digits kept as text; it is compared as a number.
Decimal accountNumber(std::string_view text) {
  std::optional<Decimal> n = Decimal::parse(TRIM(text));
  return n ? *n : Decimal();
}

long long whole(const Decimal& d) { return d.toInt64(); }

// Whether a text is blanks only, compared a block at a time rather than a
// character at a time.
bool allBlank(std::string_view text) {
  static const std::string block(256, ' ');
  for (; text.size() > block.size(); text.remove_prefix(block.size())) {
    if (text.substr(0, block.size()) != block) return false;
  }
  return text == std::string_view(block).substr(0, text.size());
}

bool typeIncluded(const ARLIMITSRecord& f, BYTE type) {
  switch (type) {
    case 0: return f.TRADEINVOICES != 0;
    case 1: return f.TMBILLINGS != 0;
    case 2: return f.PROGRESSBILLINGS != 0;
    case 3: return f.SELECTEDINVOICES != 0;
    default: return true;
  }
}

bool accountSelected(const ARLIMITSRecord& f, std::string_view account) {
  if (f.SELECTEDREF != 1) return true;
  Decimal n = accountNumber(account);
  return Decimal(f.REFFROM) <= n && n <= Decimal(f.REFTO);
}

bool periodSelected(const ARLIMITSRecord& f, USHORT period) {
  if (f.SELECTEDFP != 1) return true;
  return whole(f.FPFROM) <= period && period <= whole(f.FPTO);
}

bool dateWithin(const ARLIMITSRecord& f, LONG date) {
  return static_cast<LONG>(f.DATEFROM) <= date && date <= static_cast<LONG>(f.DATETO);
}

bool invoiceDateSelected(const ARLIMITSRecord& f, const ARINVRecord& invoice, LONG today) {
  if (f.SELECTEDDATES != 1) return true;
  if (f.DATELIMITTYPE.str() == "I") return dateWithin(f, invoice.InvoiceDate);
  std::string range = f.LABELFORMAT.str();
  if (range != "User") {
    // A range the form never offers limits nothing rather than everything.
    return InOverdueRange(range, static_cast<long>(today) - static_cast<long>(invoice.DueDate)).value_or(true);
  }
  return dateWithin(f, invoice.DueDate);
}

}  // namespace AgingSelectionInternal

bool FormatListRows::hasCustomerUserDefined() const {
  return std::any_of(userDefined.begin(), userDefined.end(), [](const UserDefinedListRow& r) { return !r.job; });
}
bool FormatListRows::hasJobUserDefined() const {
  return std::any_of(userDefined.begin(), userDefined.end(), [](const UserDefinedListRow& r) { return r.job; });
}

FormatListRows ReadFormatListRows(ULONG limitId) {
  FormatListRows rows;
  CLEAR(LIMLIST);
  LL.Source = ARLimitsSource;
  LL.LimitID = limitId;
  SET(LL.KEYLIMIT, LL.KEYLIMIT);
  for (NEXT(LIMLIST); ERRORCODE() == 0; NEXT(LIMLIST)) {
    if (LL.LimitID != limitId || LL.Source.str() != ARLimitsSource) break;
    std::string list = LL.ListName.str();
    if (list == "CustomerID") {
      rows.customers.insert(LL.NumericValue);
      rows.customersInOrder.push_back(LL.NumericValue);
    } else if (list == "JobID") {
      rows.jobs.insert(FormatJobListKey(LL.TextValue.view()));
      rows.jobsInOrder.push_back(CLIP(LL.TextValue.view()));
    } else if (list == "ARCustUD" || list == "JCHeaderUD") {
      rows.userDefined.push_back({list == "JCHeaderUD", LL.NumericValue, CLIP(LL.TextValue.str().substr(0, 30))});
    }
  }
  return rows;
}

ARLIMITSRecord ClosedRanges(const ARLIMITSRecord& format, LONG today) {
  using namespace AgingSelectionInternal;
  ARLIMITSRecord f = format;
  if (f.SELECTEDCUSTOMERS == ListRange && f.CUSTOMERTO == 0) f.CUSTOMERTO = 99999999;
  if (f.SELECTEDJOBS == ListRange && TRIM(f.JobTo.view()).empty()) f.JobTo = "ZZZZZZZZZZ";
  if (f.SELECTEDREF == 1 && Decimal(f.REFTO).isZero()) f.REFTO = Decimal(99999999);
  if (f.SELECTEDDATES == 1 && static_cast<LONG>(f.DATETO) == 0) f.DATETO = today + DaysAheadOfAnOpenDate;
  if (f.SELECTEDFP == 1 && Decimal(f.FPTO).isZero()) f.FPTO = Decimal(99999);
  if (f.SORTDETAILBYJOB < 1 || f.SORTDETAILBYJOB > 3) f.SORTDETAILBYJOB = 1;
  return f;
}

bool InvoiceSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARINVRecord& invoice, LONG today) {
  using namespace AgingSelectionInternal;
  if (!typeIncluded(f, invoice.Type)) return false;
  // The sales rep field is a thousand characters, mostly left blank: it is
  // looked at only when it holds something.
  std::string_view repField = f.MemoField.view();
  if (!allBlank(repField)) {
    std::string rep = UPPER(TRIM(repField));
    if (!rep.empty() && rep != UPPER(TRIM(invoice.SalesRep.view()))) return false;
  }
  if (!accountSelected(f, invoice.ARAccount.view())) return false;
  if (!FormatJobSelected(f, lists.jobs, invoice.JobID.view())) return false;
  if (f.RETENTIONINAPPROVEDAMOUNT == 1) {
    // Invoice numbers compare blank-padded, as the format keeps its ends.
    std::string number = LEFT(invoice.InvoiceNo.str(), 100);
    if (number < LEFT(CLIP(f.CustomerList.view()), 100) || number > LEFT(CLIP(f.NameTo.view()), 100)) return false;
  }
  if (!periodSelected(f, invoice.FPPosted)) return false;
  if (!invoiceDateSelected(f, invoice, today)) return false;
  return invoice.PayStatusFlag.str() != "P" && invoice.Voided == 0;
}

bool ReceiptSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARRCPTRecord& receipt) {
  using namespace AgingSelectionInternal;
  if (receipt.MiscReceipt != 0) return false;
  if (!FormatJobSelected(f, lists.jobs, receipt.JobID.view())) return false;
  if (receipt.ProgressBillingReceipt == 1 ? f.PROGRESSBILLINGRECEIPTS == 0 : f.INVOICERECEIPTS == 0) return false;
  if (!accountSelected(f, receipt.ARAccount.view())) return false;
  if (!periodSelected(f, receipt.FPPosted)) return false;
  if (f.SELECTEDDATES == 1 && !dateWithin(f, receipt.ReceiptDate)) return false;
  return receipt.Posted == 1 && receipt.VoidID == 0;
}

bool CustomerSelected(const ARLIMITSRecord& f, const FormatListRows& lists, const ARCUSTRecord& customer,
                      std::string_view stateCode) {
  using namespace AgingSelectionInternal;
  if (f.SELECTEDCUSTOMERS == ListRange && (customer.CustomerID < f.CUSTOMERFROM || customer.CustomerID > f.CUSTOMERTO))
    return false;
  if (f.SELECTEDCUSTOMERS == ListRows && lists.customers.count(customer.CustomerID) == 0) return false;
  std::string type = f.CUSTOMERTYPE.str();
  if ((type == "B" || type == "O") && customer.Type.str() != type) return false;
  if (!stateCode.empty() && UPPER(customer.State.str()) != UPPER(stateCode)) return false;
  return true;
}

std::string InvoiceReferenceText(const ARINVRecord& invoice) {
  std::string number = TRIM(invoice.InvoiceNo.view());
  return number.empty() ? "Invoice" : "Inv. " + number;
}

std::string ReceiptReferenceText(const ARRCPTRecord& receipt) {
  std::string check = TRIM(receipt.CheckNumber.view());
  if (!check.empty()) return "Rcpt. Ck# " + check;
  std::string deposit = TRIM(receipt.DepositRef.view());
  if (!deposit.empty()) return "Rcpt. Ref# " + deposit;
  return "Receipt " + std::to_string(receipt.ReceiptNumber);
}

std::string SalesRepInitials(std::string_view name) {
  std::string_view clipped = clipView(name);
  if (clipped.size() < 4) return std::string(clipped);
  std::string_view text = clipped.substr(clipped.find_first_not_of(' '));
  std::string initials(1, text.front());
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == ' ' && text[i + 1] != ' ') initials += text[i + 1];
  }
  return initials;
}

std::string CustomerSortName(std::string_view name, ULONG customerId) {
  char id[16];
  std::snprintf(id, sizeof id, "%06lu", static_cast<unsigned long>(customerId));
  return UPPER(CLIP(name)) + " " + id;
}

}  // namespace kv
