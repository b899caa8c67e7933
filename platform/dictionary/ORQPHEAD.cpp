/*
 * Sets up the file of printable quote headers from a field layout and two keys. RecordID
 * identifies a row by number, while the second key gathers the rows of one user.
 */
#include "platform/dictionary/ORQPHEAD.h"

namespace kv {

namespace ORQPHEADInternal {

// The macro knows only the names listed here, so a field added to the record has to be added to
// this list too.
RecordLayout orqpheadLayout{
    std::type_identity<ORQPHEADRecord>{},
    KV_RECORD_FIELDS(ORQPHEADRecord, RecordID, QuoteID, QuoteNumber, CustomerID, CustName, CustAdd1, CustAdd2,
                     CustCity, CustState, CustZip, Reserved10, AddressLine1, AddressLine2, AddressLine3, AddressLine4,
                     Reserved15, CustPhone, CustFax, CustEmail, ShipToSame, ShipToName, ShipToAdd1, ShipToAdd2,
                     ShipToCity, ShipToState, ShipToZip, Reserved26, ShipToLine1, ShipToLine2, ShipToLine3,
                     ShipToLine4, Reserved31, ShipToContact, ShipToPhone, Type, Status, QuoteDate, QuoteRequiredDate,
                     QuoteExpirationDate, Description, Probability, ShipVia, FOB, Terms, SalesRep, PurchaseOrder,
                     QuoteSubtotal, Taxable, TaxPercent, TaxCode, Tax, Shipping, Other, Amount, UserID, Notes)};

}  // namespace ORQPHEADInternal

KV_DEFINE_FILE(ORQPHEAD, ORQPH, ORQPHEADRecord, "ORQPHead", ORQPHEADInternal::orqpheadLayout)

const Key ORQPHEADRecord::KEYRECORDID =
    ORQPHEAD.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORQPHEADRecord::RecordID));
// RecordID follows UserID, so one user's rows come in number order: rows 3 and 7 of a user are
// neighbours here even when 4 to 6 belong to others.
const Key ORQPHEADRecord::KEYUSER =
    ORQPHEAD.key("KEYUSER", KeyFlag::NoCase, Asc(&ORQPHEADRecord::UserID), Asc(&ORQPHEADRecord::RecordID));

}  // namespace kv
