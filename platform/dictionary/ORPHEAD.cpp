/*
 * Makes the per-user print header a keyed file: the field list feeds the file object, from which
 * the keys by number, by order and by user are built.
 */
#include "platform/dictionary/ORPHEAD.h"

namespace kv {

namespace ORPHEADInternal {

RecordLayout orpheadLayout{
    std::type_identity<ORPHEADRecord>{},
    KV_RECORD_FIELDS(ORPHEADRecord, RecordID, OrderID, OrderNumber, CustomerID, CustName, CustAdd1, CustAdd2, CustCity,
                     CustState, CustZip, Reserved10, AddressLine1, AddressLine2, AddressLine3, AddressLine4,
                     Reserved15, CustPhone, CustFax, CustEmail, ShipToSame, ShipToName, ShipToAdd1, ShipToAdd2,
                     ShipToCity, ShipToState, ShipToZip, Reserved26, ShipToLine1, ShipToLine2, ShipToLine3,
                     ShipToLine4, Reserved31, SHIPTOCONTACT, SHIPTOPHONE, Type, Status, Billed, OrderDate,
                     OrderRequiredDate, OrderReleaseDate, Description, Probability, ShipVia, FOB, Terms, SalesRep,
                     PurchaseOrder, OrderSubtotal, Taxable, TaxPercent, TaxCode, Tax, Shipping, Other, Amount,
                     PONumber, UserID, Notes)};

}  // namespace ORPHEADInternal

KV_DEFINE_FILE(ORPHEAD, ORPH, ORPHEADRecord, "ORPHead", ORPHEADInternal::orpheadLayout)

const Key ORPHEADRecord::KEYRECORDID =
    ORPHEAD.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORPHEADRecord::RecordID));
// Duplicates are expected: two users who print order 500 each have a header under it, so a match
// on OrderID alone does not tell whose row it is.
const Key ORPHEADRecord::KEYORDERID = ORPHEAD.key("KEYORDERID", 0, Asc(&ORPHEADRecord::OrderID));
// UserID groups one user's rows, ignoring letter case, and the automatic RecordID keeps them in
// the order they were added.
const Key ORPHEADRecord::KEYUSER =
    ORPHEAD.key("KEYUSER", KeyFlag::NoCase, Asc(&ORPHEADRecord::UserID), Asc(&ORPHEADRecord::RecordID));

}  // namespace kv
