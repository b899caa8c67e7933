// ADDTOINVOICEEMAILQ and CREATETAXRATEDISPLAY: the two services the invoice
// layouts call once per printed invoice.
#include <cstdlib>
#include <string>

#include "invoices/printing/InvoiceEmailServices.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/reportengine/MailAddresses.h"
#include "platform/runtime/EmailAddress.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {

// Builds the row from the two records it is given and reads no record buffer itself, so the result
// depends on its arguments alone.
InvoiceEmailRow InvoiceEmailRowOf(const ARCUSTRecord& customer, const ARINVPRTRecord& header, LONG firstPage,
                                  LONG lastPage) {
  InvoiceEmailRow row;
  row.CustomerID = customer.CustomerID;
  row.CustomerName = customer.CustomerName.str();
  row.Invoice = CLIP(header.InvoiceNo.view());
  // An unnumbered header is listed by its invoice date, so the row still has something to show.
  if (row.Invoice.empty()) row.Invoice = FORMAT(LONG(header.InvoiceDate), "@d01");
  std::string address = CLIP(customer.Email.view());
  row.EmailTo = address;
  if (address.empty()) row.Status = "Missing";
  else if (IsMailableAddress(address)) row.Status = "Valid";
  else row.Status = "Invalid";
  // Only a Valid row starts tagged; Missing and Invalid rows are queued too, untagged and with
  // icon 1 instead of 2.
  row.Tag = row.Status == "Valid" ? 1 : 0;
  row.TagIcon = row.Tag == 1 ? 2 : 1;
  row.FirstPage = std::to_string(firstPage);
  row.LastPage = std::to_string(lastPage);
  row.PageRange = row.FirstPage + "-" + row.LastPage;
  row.Kind = IsTradeInvoiceType(header.Type) ? "T" : "P";
  row.InvoiceID = header.InvoiceID;
  // Without an address the full list holds the contact name alone, while the short list stays
  // empty.
  row.FullAddressList = address.empty() ? CLIP(customer.Contact.view()) : MailboxEntry(customer.Contact.view(), address);
  row.ShortAddressList = address;
  return row;
}

// The customer and header come from the ARC and ARIP buffers, so both must still hold the printed
// invoice's records when a layout calls this.
void ADDTOINVOICEEMAILQ(LONG firstPage, LONG lastPage) {
  PrintRun& run = ThisThreadPrintRun();
  run.ShortEmail = 1;
  run.InvoiceEmailQueue.push_back(InvoiceEmailRowOf(ARC, ARIP, firstPage, lastPage));
}

std::string TaxRateDisplay(const Decimal& base, const Decimal& amount2, const Decimal& amount3, const Decimal& rate4,
                           const Decimal& rate5, const Decimal& rate6, int decimals) {
  const Decimal hundred(100);
  Decimal total = (rate4 + rate5 + rate6).rounded(4);
  // The amounts become percentages of the base, so a zero base leaves only the three rates. With
  // base 1000, amount2 50, amount3 20 and rate4 7, total goes 7, 12, 14 and at four decimals shows
  // as (14.0000%).
  if (!base.isZero()) {
    if (!amount2.isZero()) total = (amount2 / base * hundred + total).rounded(4);
    if (!amount3.isZero()) total = (amount3 / base * hundred + total).rounded(4);
  }
  if (total.isZero()) return "";
  const char* picture = decimals == 2 ? "@n8.2~%~" : decimals == 3 ? "@n9.3~%~" : decimals == 4 ? "@n10.4~%~" : nullptr;
  // Digit counts other than 2, 3 and 4 have no picture and give an empty text. A non-numeric
  // setting ends here too, since atoi in the caller turns it into 0.
  if (!picture) return "";
  return "(" + CLIP(LTRIM(FORMAT(total, picture))) + ")";
}

std::string CREATETAXRATEDISPLAY(const Decimal& base, const Decimal& amount2, const Decimal& amount3,
                                 const Decimal& rate4, const Decimal& rate5, const Decimal& rate6) {
  std::string digits =
      GETINI("Blenmar Korvane", "AR Tax Percent Digits", "4", SetUpIniFile());
  int decimals = std::atoi(TRIM(digits).c_str());
  return TaxRateDisplay(base, amount2, amount3, rate4, rate5, rate6, decimals);
}

}  // namespace kv
