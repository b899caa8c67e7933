/*
 * Fills the two sets through which shared routines work on an order or a quote without knowing
 * which it is. Each set binds the files and keys by reference and reaches the fields through
 * functions without captures, which look at the record buffer at the moment of the call. A caller
 * must therefore have the wanted record in the buffer before using them.
 */
#include "orders/entry/OrderFileSet.h"

#include <string>

#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"

namespace kv {

namespace OrderFileSetInternal {

// What the list shows of a line: a text line's text (its first 60
// characters), else its description.
template <class Line>
std::string shownDescription(const Line& line) {
  // A template because order and quote lines are different record types that share these field
  // names. A text shorter than 60 characters comes back whole, and an empty one as an empty
  // string.
  if (line.TEXTFLAG == 1) return line.TEXT.str().substr(0, 60);
  return line.Description.str();
}

}  // namespace OrderFileSetInternal

const OrderFileSet& SalesOrderFiles() {
  using namespace OrderFileSetInternal;
  // Functions returning ULONG& or BYTE& let callers write into the buffer; those returning Decimal
  // or a string give copies, so amounts, quantities and prices are only read through the set. The
  // written-out return types are needed: without them the lambdas would return copies and not
  // convert to the declared pointers. A line's quantity goes through fromDouble with 4 decimals,
  // while a bundle's converts directly.
  static const OrderFileSet files{
      .header = ORHEADER,
      .lines = ORDETAIL,
      .bundles = ORASHD,
      .linesOfOwner = ORDETAILRecord::KEYORDERID,
      .linesOfBundle = ORDETAILRecord::KEYASSEMBLYID,
      .lineBySequence = ORDETAILRecord::KEYSEQUENCENO,
      .lineByID = ORDETAILRecord::KEYDETAILID,
      .bundlesOfOwner = ORASHDRecord::KEYORDERID,
      .bundleByID = ORASHDRecord::KEYASSEMBLYID,
      .linesName = "ORDetail",
      .bundlesName = "ORAsHd",
      .lineID = []() -> ULONG& { return ORD.DETAILID; },
      .lineOwner = []() -> ULONG& { return ORD.ORDERID; },
      .lineBundle = []() -> ULONG& { return ORD.ASSEMBLYID; },
      .lineSequence = []() -> ULONG& { return ORD.SEQUENCENO; },
      .lineTextFlag = []() -> BYTE& { return ORD.TEXTFLAG; },
      .lineTaxable = []() -> BYTE& { return ORD.TAXABLE; },
      .lineAmount = [] { return Decimal(ORD.AMOUNT); },
      .lineQuantity = [] { return Decimal::fromDouble(ORD.QUANTITY, 4); },
      .lineUnitPrice = [] { return Decimal(ORD.UNITPRICE); },
      .lineDescription = [] { return shownDescription(ORD); },
      .bundleID = []() -> ULONG& { return ORA.ASSEMBLYID; },
      .bundleOwner = []() -> ULONG& { return ORA.ORDERID; },
      .bundleFirstSequence = []() -> ULONG& { return ORA.FIRSTSEQUENCENO; },
      .bundleLastSequence = []() -> ULONG& { return ORA.LASTSEQUENCENO; },
      .bundleExpanded = []() -> BYTE& { return ORA.EXPANDED; },
      .bundleTaxable = []() -> BYTE& { return ORA.TAXABLE; },
      .bundleAmount = [] { return Decimal(ORA.AMOUNT); },
      .bundleQuantity = [] { return Decimal(ORA.QUANTITY); },
      .bundleUnitPrice = [] { return Decimal(ORA.UNITPRICE); },
      .bundleDescription = [] { return ORA.Description.str(); },
  };
  return files;
}

const OrderFileSet& QuoteFiles() {
  using namespace OrderFileSetInternal;
  // Must answer member for member to the order's set. A function pointer added to OrderFileSet but
  // left out here would be null and fail only when a shared routine calls it for a quote, whereas
  // a forgotten reference does not compile. The owner is QUOTEID here, and the line's amount,
  // quantity and price come from the QUOTE fields.
  static const OrderFileSet files{
      .header = ORQHEAD,
      .lines = ORQDET,
      .bundles = ORQASHD,
      .linesOfOwner = ORQDETRecord::KEYQUOTEID,
      .linesOfBundle = ORQDETRecord::KEYASSEMBLYID,
      .lineBySequence = ORQDETRecord::KEYSEQUENCENO,
      .lineByID = ORQDETRecord::KEYDETAILID,
      .bundlesOfOwner = ORQASHDRecord::KEYQUOTEID,
      .bundleByID = ORQASHDRecord::KEYASSEMBLYID,
      .linesName = "ORQDet",
      .bundlesName = "ORQAsHd",
      .lineID = []() -> ULONG& { return ORQD.DETAILID; },
      .lineOwner = []() -> ULONG& { return ORQD.QUOTEID; },
      .lineBundle = []() -> ULONG& { return ORQD.ASSEMBLYID; },
      .lineSequence = []() -> ULONG& { return ORQD.SEQUENCENO; },
      .lineTextFlag = []() -> BYTE& { return ORQD.TEXTFLAG; },
      .lineTaxable = []() -> BYTE& { return ORQD.TAXABLE; },
      .lineAmount = [] { return Decimal(ORQD.QUOTEAMOUNT); },
      .lineQuantity = [] { return Decimal::fromDouble(ORQD.QUOTEQUANTITY, 4); },
      .lineUnitPrice = [] { return Decimal(ORQD.QUOTEUNITPRICE); },
      .lineDescription = [] { return shownDescription(ORQD); },
      .bundleID = []() -> ULONG& { return ORQA.ASSEMBLYID; },
      .bundleOwner = []() -> ULONG& { return ORQA.QUOTEID; },
      .bundleFirstSequence = []() -> ULONG& { return ORQA.FIRSTSEQUENCENO; },
      .bundleLastSequence = []() -> ULONG& { return ORQA.LASTSEQUENCENO; },
      .bundleExpanded = []() -> BYTE& { return ORQA.EXPANDED; },
      .bundleTaxable = []() -> BYTE& { return ORQA.TAXABLE; },
      .bundleAmount = [] { return Decimal(ORQA.AMOUNT); },
      .bundleQuantity = [] { return Decimal(ORQA.QUANTITY); },
      .bundleUnitPrice = [] { return Decimal(ORQA.UNITPRICE); },
      .bundleDescription = [] { return ORQA.Description.str(); },
  };
  return files;
}

}  // namespace kv
