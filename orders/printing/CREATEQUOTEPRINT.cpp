// CREATEQUOTEPRINT: this user's print copy of one price quote
// (DECIMALVARIABLE its ID), of the sample quote (999999999) or of nothing
// (0). Addresses are packed into print lines, bundles become printable
// rows, and the copied quote counts the print, all in one transaction. The
// quote stays in the ORQHEAD buffer and its customer in ARCUST for the
// designed form.
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "orders/printing/OrderPrintRows.h"
#include "orders/printing/PrintCopyFill.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"
#include "platform/dictionary/ORQPDET.h"
#include "platform/dictionary/ORQPHEAD.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CREATEQUOTEPRINTInternal {

constexpr std::string_view Title = "Quote Printing";

PrintCopyLine lineOfDetail() {
  PrintCopyLine line = SharedLineOfDetail(ORQD);
  line.quantity = ORQD.QUOTEQUANTITY;
  line.unitPrice = Decimal(ORQD.QUOTEUNITPRICE).toDouble();
  line.amount = ORQD.QUOTEAMOUNT;
  return line;
}

void fillLine(ULONG id, const PrintCopyLine& line) {
  FillSharedPrintLine(ORQPD, line);
  ORQPD.QuoteID = id;
  ORQPD.QuoteQuantity = line.quantity;
  ORQPD.QuoteUnitPrice = line.unitPrice;
  ORQPD.QuoteAmount = line.amount;
}

void selectUsersRows() {
  CLEAR(ORQPHEAD);
  CLEAR(ORQPDET);
  ORQPH.UserID = UserID.view();
  ORQPD.UserID = UserID.view();
}

const PrintCopyTwin& quoteTwin() {
  static const PrintCopyTwin twin{ORQPHEAD,  ORQPDET,    ORQPHEADRecord::KEYUSER, ORQPDETRecord::KEYQUOTEID,
                                  ORQHEAD,   "ORQPHead", "ORQPDet",               "ORQHead",
                                  Title,     fillLine,   selectUsersRows};
  return twin;
}

// Built on each call: the record buffers are this thread's.
PrintCopySource<ORQDETRecord, ORQASHDRecord> quoteLines() {
  return {
      ORQDET, ORQD, &ORQDETRecord::QUOTEID,  ORQDETRecord::KEYQUOTEID,  ORQDETRecord::KEYASSEMBLYID,
      ORQASHD, ORQA, &ORQASHDRecord::QUOTEID, ORQASHDRecord::KEYQUOTEID, "ORQDet",
      lineOfDetail};
}

void fillHeader(const ORQHEADRecord& quote) {
  FillSharedPrintHead(ORQPH, quote);
  ORQPH.QuoteID = quote.QUOTEID;
  ORQPH.QuoteNumber = quote.QuoteNumber.view();
  ORQPH.ShipToContact = quote.ShipToContact.view();
  ORQPH.ShipToPhone = quote.ShipToPhone.view();
  ORQPH.QuoteDate = quote.QuoteDate;
  ORQPH.QuoteRequiredDate = quote.QUOTEREQUIREDDATE;
  ORQPH.QuoteExpirationDate = quote.QuoteExpirationDate;
  ORQPH.QuoteSubtotal = quote.QUOTESUBTOTAL;
}

// The quote's customer into ARCUST; a quote without one (or whose customer
// is gone) leaves the buffer clear, so no other customer prints or is
// mailed to.
void readCustomer(ULONG customer) {
  CLEAR(ARCUST);
  if (customer == 0) return;
  ARC.CustomerID = customer;
  GET(ARCUST, ARCUSTRecord::KEYCUSTOMERID);
  if (ERRORCODE() != 0) CLEAR(ARCUST);
}

bool copyQuote(ULONG id) {
  CLEAR(ORQHEAD);
  ORQH.QUOTEID = id;
  GET(ORQHEAD, ORQHEADRecord::KEYQUOTEID);
  if (ERRORCODE() != 0) return true;
  readCustomer(ORQH.CUSTOMERID);
  std::vector<PrintCopyLine> lines;
  if (!ReadPrintCopyLines(quoteLines(), ORQH.QUOTEID, lines)) return false;
  ORQH.PrintCount = RaisedPrintCount(ORQH.PrintCount);
  PUT(ORQHEAD);
  if (ERRORCODE() != 0) {
    MESSAGE(CLIP(ERROR()) + " Saving ORQHead", "", Icon::Hand);
    return false;
  }
  const ORQHEADRecord quote = ORQH;
  return AddPrintCopy(quoteTwin(), id, lines, [&] { fillHeader(quote); });
}

bool copySample() {
  const ARCUSTRecord customer = FirstCustomerForSample();
  const LONG today = TODAY();
  return AddPrintCopy(quoteTwin(), SamplePrintCopyID, SamplePrintLines(today), [&] {
    FillSharedSampleHead(ORQPH, customer);
    ORQPH.QuoteID = SamplePrintCopyID;
    ORQPH.QuoteNumber = "1234568790";
    ORQPH.QuoteDate = today;
    ORQPH.QuoteRequiredDate = today;
    ORQPH.QuoteExpirationDate = today;
    ORQPH.QuoteSubtotal = Decimal(500L);
  });
}

}  // namespace CREATEQUOTEPRINTInternal

bool FillQuotePrintRows() {
  using namespace CREATEQUOTEPRINTInternal;
  // Without what it reads the fill writes nothing (the failed open was told).
  OpenedFor files({&ORQPHEAD.access(), &ORQPDET.access(), &ORQHEAD.access(), &ORQDET.access(), &ORQASHD.access(),
                   &ARCUST.access(), &SYSTEMS.access()});
  if (!files.opened()) return false;
  ReadCompanySetUp();
  FillPrintCompanyLines();
  const long long request = Decimal(DECIMALVARIABLE).toInt64();
  return ReplaceUsersPrintCopy(quoteTwin(), [&] {
    if (request == SamplePrintRequest) return copySample();
    if (request != 0) return copyQuote(static_cast<ULONG>(request));
    return true;
  });
}

void CREATEQUOTEPRINT() { FillQuotePrintRows(); }

KV_EXPORTED_PROCEDURE(CREATEQUOTEPRINT);

}  // namespace kv
