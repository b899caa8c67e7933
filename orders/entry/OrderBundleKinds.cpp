/*
 * Describes the order's and the quote's bundle forms as two constant tables, so that one form can
 * run on either. Each table pairs a file set from OrderFileSet with functions that reach the
 * record buffers when called, not when the table is built. The two differ in their files, field
 * names and question text, and in fulfilment, which only the order's table supplies.
 */
#include "orders/entry/OrderBundleKinds.h"

#include "platform/data/RelationManager.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"
#include "platform/dictionary/ORQHEAD.h"

namespace kv {

namespace OrderBundleKindsInternal {

// An order's component relieves inventory when it is filled; one that
// needs no filling counts as shipped complete, whatever its quantity, and
// a new one that does starts with nothing shipped.
void orderComponentFulfilment(bool fresh) {
  ORD.RelieveInventory = 1;
  // A component that needs no filling and orders 10 gets status 2 and 10 shipped, new or not. One
  // that needs filling is reset only when fresh; on a later save its status and shipped quantity
  // stay as they are, so shipments already recorded are not lost.
  if (OrderComponentNeedsNoFilling()) {
    ORD.Status = 2;
    ORD.QUANTITYSHIPPED = ORD.EXTQUANTITY;
  } else if (fresh) {
    ORD.Status = 0;
    ORD.QUANTITYSHIPPED = 0;
  }
}

}  // namespace OrderBundleKindsInternal

const BundleFormKind& OrderBundleKind() {
  // Built on the first call and shared by every later one, which also ensures that
  // SalesOrderFiles() is ready when it is used here. The initializers must keep the order in which
  // BundleFormKind declares its members.
  static const BundleFormKind kind{
      .procedure = "UpdateORAsHd",
      .componentProcedure = "UpdateORDetA",
      .files = SalesOrderFiles(),
      .bundlesFile = []() -> RELATIONMANAGER& { return RELATE::ORASHD; },
      .linesFile = []() -> RELATIONMANAGER& { return RELATE::ORDETAIL; },
      .header = [] {
        // The fields are matched by position, not by name: swapping two of the same type, such as
        // unit price and amount, could compile and still mix up the values.
        return BundleHeaderFields{ORA.ITEMID, ORA.Description, ORA.LOCATIONID, ORA.BINID,
                                  ORA.UnitName, ORA.QUANTITY,  ORA.UNITPRICE,  ORA.AMOUNT};
      },
      .component = [] {
        return BundleComponentFields{ORD.ITEMID, ORD.Description, ORD.QUANTITY,   ORD.EXTQUANTITY, ORD.UNITPRICE,
                                     ORD.AMOUNT, ORD.UnitName,    ORD.LOCATIONID, ORD.BINID};
      },
      .ownerID = [] { return ORH.ORDERID; },
      .customerID = [] { return ORH.CUSTOMERID; },
      .ownerTaxable = [] { return ORH.TAXABLE; },
      .headerPrefix = "?ORA:",
      .componentPrefix = "?ORD:",
      .quantityField = "QUANTITY",
      .unitPriceField = "UNITPRICE",
      .nonBundleQuestion = "The selected Item is not designated as a 'Bundle' item.  |Would you like to continue and "
                           "use this Item for your bundle |header and enter component items by hand?",
      .fulfilmentState = OrderBundleKindsInternal::orderComponentFulfilment,
      .help = "UpdateORQAsHd",
      .componentHelp = "UpdateORQDetA",
  };
  return kind;
}

const BundleFormKind& QuoteBundleKind() {
  static const BundleFormKind kind{
      .procedure = "UpdateORQAsHd",
      .componentProcedure = "UpdateORQDetA",
      .files = QuoteFiles(),
      .bundlesFile = []() -> RELATIONMANAGER& { return RELATE::ORQASHD; },
      .linesFile = []() -> RELATIONMANAGER& { return RELATE::ORQDET; },
      .header = [] {
        return BundleHeaderFields{ORQA.ITEMID,   ORQA.Description, ORQA.LOCATIONID, ORQA.BINID,
                                  ORQA.UnitName, ORQA.QUANTITY,    ORQA.UNITPRICE,  ORQA.AMOUNT};
      },
      .component = [] {
        // Same positions as in the order's table, but a quote line keeps its quantity, unit price
        // and amount in the QUOTE fields. The names given below for quantityField and
        // unitPriceField follow these, so change them together.
        return BundleComponentFields{ORQD.ITEMID,      ORQD.Description, ORQD.QUOTEQUANTITY,
                                     ORQD.EXTQUANTITY, ORQD.QUOTEUNITPRICE, ORQD.QUOTEAMOUNT,
                                     ORQD.UnitName,    ORQD.LOCATIONID,  ORQD.BINID};
      },
      .ownerID = [] { return ORQH.QUOTEID; },
      .customerID = [] { return ORQH.CUSTOMERID; },
      .ownerTaxable = [] { return ORQH.TAXABLE; },
      .headerPrefix = "?ORQA:",
      .componentPrefix = "?ORQD:",
      .quantityField = "QUOTEQUANTITY",
      .unitPriceField = "QUOTEUNITPRICE",
      .nonBundleQuestion = "The selected Item is not designated as a 'Bundle' item.  |Would you like to continue and "
                           "use this Item for your |bundle header and enter component items by hand?",
      .fulfilmentState = nullptr,
      .help = "UpdateORQAsHd",
      .componentHelp = "UpdateORQDetA",
  };
  return kind;
}

}  // namespace kv
