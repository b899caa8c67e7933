#include "platform/dictionary/ORHEADER.h"

#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"

namespace kv {

namespace {

RecordLayout orheaderLayout{
    std::type_identity<ORHEADERRecord>{},
    KV_RECORD_FIELDS(ORHEADERRecord, ORDERID, OrderNumber, CUSTOMERID, CustName, CustAdd1, CustAdd2, CustCity,
                     CustState, CustZip, Reserved10, CustPhone, CustFax, CustEmail, SHIPTOSAME, ShipToName, ShipToAdd1,
                     ShipToAdd2, ShipToCity, ShipToState, ShipToZip, Reserved22, ShipToContact, ShipToPhone, TYPE,
                     Status, Billed, OrderDate, ORDERREQUIREDDATE, ORDERRELEASEDATE, Description, Probability, ShipVia,
                     FOB, Terms, SalesRep, PurchaseOrder, ORDERSUBTOTAL, TAXABLE, TAXPERCENT, TaxCode, TAX, SHIPPING,
                     OTHER, AMOUNT, PickTicketCount, OrderFormCount, PackSlipCount, PONumber, NOTES, Reserved52)};

}  // namespace

KV_DEFINE_FILE(ORHEADER, ORH, ORHEADERRecord, "ORHeader", orheaderLayout)

const Key ORHEADERRecord::KEYORDERID =
    ORHEADER.key("KEYORDERID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORHEADERRecord::ORDERID));
const Key ORHEADERRecord::KEYORDERNUMBER =
    ORHEADER.key("KEYORDERNUMBER", KeyFlag::NoCase, Asc(&ORHEADERRecord::OrderNumber));
const Key ORHEADERRecord::KEYCUSTOMERID = ORHEADER.key("KEYCUSTOMERID", 0, Asc(&ORHEADERRecord::CUSTOMERID));
const Key ORHEADERRecord::KEYCUSTOMERNAME =
    ORHEADER.key("KEYCUSTOMERNAME", KeyFlag::NoCase, Asc(&ORHEADERRecord::CustName));
const Key ORHEADERRecord::KEYCUSTOMERDATE =
    ORHEADER.key("KEYCUSTOMERDATE", 0, Asc(&ORHEADERRecord::CUSTOMERID), Asc(&ORHEADERRecord::OrderDate));

namespace {

// A new order takes a number no line or bundle still names: rows left
// behind under a number given back would otherwise become the new order's.
// The number is claimed while the order is entered, so that its placeholder,
// which carries the order number proposed to it, is told from a saved order.
const NumberingDeclaration salesOrderNumbers{ORHEADER, {&ORDETAILRecord::KEYORDERID, &ORASHDRecord::KEYORDERID},
                                             Reservations::Claimed};

}  // namespace

}  // namespace kv
