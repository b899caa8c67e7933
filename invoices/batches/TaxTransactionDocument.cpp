#include "invoices/batches/TaxTransactionDocument.h"

#include <cstdio>
#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace TaxTransactionDocumentInternal {

using nlohmann::json;

constexpr std::size_t DescriptionLength = 150;

// Record texts are code page 1252; the document is UTF-8.
std::string text(std::string_view field) { return toUtf8(CLIP(field)); }

// Every line break, CR LF or a lone CR or LF, becomes one LF.
std::string oneLineBreak(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// A text line speaks through its text, any other through its description;
// cut before it is escaped, so that no escape is cut in half.
std::string lineDescription(const ARDETBRecord& line) {
  std::string source = line.TEXTFLAG != 0 ? std::string(line.TEXT.view().substr(0, DescriptionLength))
                                          : std::string(line.Description.view());
  std::string broken = oneLineBreak(CLIP(source));
  return toUtf8(broken.substr(0, DescriptionLength));
}

// A plain JSON number of the exact amount: whole amounts as integers, others
// through the double whose shortest form is the amount's own digits (record
// amounts have at most 15 significant digits, which a double keeps).
json number(const Decimal& value) {
  if (value == value.rounded(0)) return json(std::stoll(value.rounded(0).toString()));
  return json(value.toDouble());
}

std::string isoDate(LONG date) {
  if (date == 0) return "";
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", YEAR(date), MONTH(date), DAY(date));
  return out;
}

json address(const ARINVBRecord& invoice, const ARCUSTRecord& customer) {
  bool shipTo = CLIP(invoice.SHIPTOTYPE.view()) != "None";
  std::string line1 = shipTo ? text(invoice.ShipToAddress1.view()) : text(customer.Address.view());
  std::string line2 = shipTo ? text(invoice.ShipToAddress2.view()) : text(customer.Address2.view());
  std::string city = shipTo ? text(invoice.ShipToCity.view()) : text(customer.City.view());
  std::string region = shipTo ? text(invoice.ShipToState.view()) : text(customer.State.view());
  std::string country = shipTo ? text(invoice.ShipToCountry.view()) : text(customer.COUNTRY.view());
  std::string zip = shipTo ? text(invoice.ShipToZip.view()) : text(customer.Zip.view());
  json place = json::object();
  place["line1"] = line1;
  if (!line2.empty()) place["line2"] = line2;
  place["city"] = city;
  place["region"] = region;
  place["country"] = country.empty() ? "US" : country;
  place["postalCode"] = zip;
  return place;
}

}  // namespace TaxTransactionDocumentInternal

nlohmann::json TaxTransactionDocument(const ARINVBRecord& invoice, const std::vector<ARDETBRecord>& lines,
                                      const ARCUSTRecord& customer) {
  using namespace TaxTransactionDocumentInternal;
  json list = json::array();
  int counter = 0;
  for (const ARDETBRecord& line : lines) {
    json entry = json::object();
    entry["number"] = std::to_string(++counter);
    entry["quantity"] = number(Decimal(line.QUANTITY));
    entry["amount"] = number(Decimal(line.AMOUNT));
    entry["taxCode"] = text(invoice.TaxCode.view());
    entry["itemCode"] = text(line.ItemID.view());
    entry["description"] = lineDescription(line);
    list.push_back(entry);
  }
  json document = json::object();
  document["lines"] = list;
  document["type"] = "SalesInvoice";
  document["companyCode"] = "DEFAULT";
  document["date"] = isoDate(invoice.INVOICEDATE);
  document["customerCode"] = std::to_string(customer.CustomerID);
  document["purchaseOrderNo"] = text(invoice.PurchaseOrderID.view());
  document["addresses"] = json{{"singleLocation", address(invoice, customer)}};
  document["commit"] = false;
  document["currencyCode"] = "USD";
  document["description"] = text(invoice.Description.view());
  return document;
}

std::vector<ARDETBRecord> TaxDocumentLines(ULONG invoiceID, std::string& failure) {
  std::vector<ARDETBRecord> lines;
  ARDETBRecord kept = ARDB;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  ScanResult scan = ScanMatching(ARDB.KEYINVOICEID, 1, [&lines] { lines.push_back(ARDB); });
  if (scan.failed()) {
    failure = ERROR() + " Reading ARDetB";
    lines.clear();
  }
  ARDB = kept;
  return lines;
}

}  // namespace kv
