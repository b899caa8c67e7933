/*
 * Binds the record buffers of the sales order and quote files to one common set of header fields,
 * so that the shared form code works on either without knowing which. Writing a field of the
 * returned header writes the record buffer itself, even through a temporary.
 */
#include "orders/entry/OrderHeader.h"

#include "platform/dictionary/ORHEADER.h"
#include "platform/dictionary/ORQHEAD.h"

namespace kv {

OrderHeader SalesOrderHeader() {
  // The values bind by position, so their order must follow the members of OrderHeader; two fields
  // of one type swapped here would still compile.
  return {ORH.ORDERID,     ORH.OrderNumber,   ORH.CUSTOMERID,    ORH.CustName,    ORH.CustAdd1,
          ORH.CustAdd2,    ORH.CustCity,      ORH.CustState,     ORH.CustZip,     ORH.CustPhone,
          ORH.CustFax,     ORH.CustEmail,     ORH.SHIPTOSAME,    ORH.ShipToName,  ORH.ShipToAdd1,
          ORH.ShipToAdd2,  ORH.ShipToCity,    ORH.ShipToState,   ORH.ShipToZip,   ORH.TYPE,
          ORH.Status,      ORH.OrderDate,     ORH.ORDERREQUIREDDATE, ORH.Description, ORH.FOB,
          ORH.ORDERSUBTOTAL, ORH.TAXABLE,     ORH.TAXPERCENT,    ORH.TaxCode,     ORH.TAX,
          ORH.SHIPPING,    ORH.OTHER,         ORH.AMOUNT,        ORH.ORDERRELEASEDATE, ORH.Terms};
}

OrderHeader QuoteHeader() {
  // Same positions as for the order; the quote's expiration date stands where the order has its
  // release date.
  return {ORQH.QUOTEID,     ORQH.QuoteNumber,  ORQH.CUSTOMERID,  ORQH.CustName,    ORQH.CustAdd1,
          ORQH.CustAdd2,    ORQH.CustCity,     ORQH.CustState,   ORQH.CustZip,     ORQH.CustPhone,
          ORQH.CustFax,     ORQH.CustEmail,    ORQH.SHIPTOSAME,  ORQH.ShipToName,  ORQH.ShipToAdd1,
          ORQH.ShipToAdd2,  ORQH.ShipToCity,   ORQH.ShipToState, ORQH.ShipToZip,   ORQH.TYPE,
          ORQH.Status,      ORQH.QuoteDate,    ORQH.QUOTEREQUIREDDATE, ORQH.Description, ORQH.FOB,
          ORQH.QUOTESUBTOTAL, ORQH.TAXABLE,    ORQH.TAXPERCENT,  ORQH.TaxCode,     ORQH.TAX,
          ORQH.SHIPPING,    ORQH.OTHER,        ORQH.AMOUNT,      ORQH.QuoteExpirationDate, ORQH.Terms};
}

ShipToLines ShipToDisplayLines(const OrderHeader& h) {
  std::string place = h.shipToCity.str();
  if (!place.empty()) place += ", ";
  place += h.shipToState.str();
  if (!h.shipToZip.empty()) place += "  " + h.shipToZip.str();
  const std::string lines[4] = {h.shipToName.str(), h.shipToAdd1.str(), h.shipToAdd2.str(), place};
  ShipToLines shown;
  int next = 0;
  for (const std::string& line : lines) {
    // Empty lines close up: with no second address, "Reno, NV  89501" moves from the fourth line
    // to the third and the fourth keeps its initial value.
    if (!line.empty()) shown.line[next++] = line;
  }
  return shown;
}

}  // namespace kv
