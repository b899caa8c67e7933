/*
 * Finds unused IDs for demo invoices and their lines, and fills the record buffers that the
 * calling step then adds to the files. PrimeDemoBatchLine advances the line ID but not the invoice
 * ID, so a step primes and adds an invoice's lines first and moves ids.invoice on when it primes
 * the invoice itself. The buffers are shared: each record must be added before the next one of its
 * file is primed.
 */
#include "demo/invoices/printing/DemoInvoiceIDs.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"

namespace kv {

namespace DemoInvoiceIDsInternal {

// The highest value `of` gives over the file's records, 0 for an empty file;
// nothing when the file cannot be read to its end.
template <typename Of>
std::optional<ULONG> highest(File& file, Of of, DemoContext& demo) {
  ULONG most = 0;
  SET(file);
  // Only running out of records ends the scan well; after another error the highest so far could
  // be too low, and new IDs would collide.
  for (NEXT(file); ERRORCODE() == 0; NEXT(file)) most = std::max<ULONG>(most, of());
  if (ERRORCODE() == ErrorCode::RecordNotAvailable) return most;
  demo.out << "  next invoice IDs: " << file.name() << ": " << ErrorDescription() << '\n';
  return std::nullopt;
}

}  // namespace DemoInvoiceIDsInternal

std::optional<DemoInvoiceIDs> NextDemoInvoiceIDs(DemoContext& demo) {
  using DemoInvoiceIDsInternal::highest;
  std::optional<ULONG> invoice = highest(ARINVB, [] { return ULONG(ARIB.InvoiceID); }, demo);
  if (!invoice) return std::nullopt;
  std::optional<ULONG> detail = highest(ARDETB, [] { return ULONG(ARDB.DETAILID); }, demo);
  if (!detail) return std::nullopt;
  return DemoInvoiceIDs{*invoice + 1, *detail + 1};
}

bool FillDemoInvoiceBatch(std::string_view step, DemoContext& demo, const std::function<bool()>& fill) {
  File* files[] = {&ARBATCH, &ARINVB, &ARDETB};
  std::size_t opened = 0;
  while (opened < std::size(files) && OpenDemoFile(*files[opened], demo, step)) ++opened;
  // Runs fill only with all three files open. The loop below closes just those that were opened,
  // last first: if ARDETB fails, ARINVB and then ARBATCH.
  bool filled = opened == std::size(files) && fill();
  while (opened > 0) CLOSE(*files[--opened]);
  return filled;
}

Decimal PrimeDemoBatchLine(DemoInvoiceIDs& ids, const char* description, const Decimal& quantity,
                           const Decimal& price, const char* account) {
  // For example 12 x 61.50 = 738.00, returned so that the step can total its lines.
  Decimal lineAmount = (quantity * price).rounded(2);
  CLEAR(ARDETB);
  ARDB.DETAILID = ids.detail++;
  ARDB.INVOICEID = ids.invoice;
  ARDB.Description = description;
  ARDB.QUANTITY = quantity;
  ARDB.UNITPRICE = price;
  ARDB.AMOUNT = lineAmount;
  ARDB.TOTALAMOUNT = lineAmount;
  ARDB.GLAccount = account;
  ARDB.IncomeAccount = account;
  return lineAmount;
}

void PrimeDemoBatchInvoice(ULONG id, USHORT batch, ULONG customer, const char* number, const char* description,
                           LONG day, const char* account) {
  // Wipes whatever the step put in ARIB before, so amounts, type and job are set after this call.
  CLEAR(ARINVB);
  ARIB.InvoiceID = id;
  ARIB.BatchNo = std::to_string(batch);
  ARIB.CustomerID = customer;
  ARIB.SHIPTOTYPE = "None";
  ARIB.Terms = "Net 30";
  ARIB.InvoiceNo = number;
  ARIB.Description = description;
  ARIB.EnterDate = day;
  ARIB.INVOICEDATE = day;
  ARIB.DUEDATE = day + 30;
  ARIB.DueDays = 30;
  ARIB.IncomeAccount = account;
  ARIB.CheckingAccount = "1000-00";
  ARIB.ARAccount = "1200-00";
  ARIB.SalesRep = "Dana Whitfield";
}

}  // namespace kv
