#include "platform/dictionary/ORQHEAD.h"

#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQDET.h"

namespace kv {

namespace {

RecordLayout orqheadLayout{
    std::type_identity<ORQHEADRecord>{},
    KV_RECORD_FIELDS(ORQHEADRecord, QUOTEID, QuoteNumber, CUSTOMERID, CustName, CustAdd1, CustAdd2, CustCity,
                     CustState, CustZip, Reserved10, CustPhone, CustFax, CustEmail, SHIPTOSAME, ShipToName, ShipToAdd1,
                     ShipToAdd2, ShipToCity, ShipToState, ShipToZip, Reserved22, ShipToContact, ShipToPhone, TYPE,
                     Status, QuoteDate, QUOTEREQUIREDDATE, QuoteExpirationDate, Description, Probability, ShipVia, FOB,
                     Terms, SalesRep, PurchaseOrder, QUOTESUBTOTAL, TAXABLE, TAXPERCENT, TaxCode, TAX, SHIPPING, OTHER,
                     AMOUNT, PrintCount, NOTES, Reserved48)};

}  // namespace

KV_DEFINE_FILE(ORQHEAD, ORQH, ORQHEADRecord, "ORQHead", orqheadLayout)

const Key ORQHEADRecord::KEYQUOTEID =
    ORQHEAD.key("KEYQUOTEID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORQHEADRecord::QUOTEID));
const Key ORQHEADRecord::KEYQUOTENUMBER =
    ORQHEAD.key("KEYQUOTENUMBER", KeyFlag::NoCase, Asc(&ORQHEADRecord::QuoteNumber));
const Key ORQHEADRecord::KEYCUSTOMERID = ORQHEAD.key("KEYCUSTOMERID", 0, Asc(&ORQHEADRecord::CUSTOMERID));
const Key ORQHEADRecord::KEYCUSTOMERNAME =
    ORQHEAD.key("KEYCUSTOMERNAME", KeyFlag::NoCase, Asc(&ORQHEADRecord::CustName));
const Key ORQHEADRecord::KEYCUSTOMERDATE =
    ORQHEAD.key("KEYCUSTOMERDATE", 0, Asc(&ORQHEADRecord::CUSTOMERID), Asc(&ORQHEADRecord::QuoteDate));

namespace {

// A new quote takes a number no line or bundle still names: rows left
// behind under a number given back would otherwise become the new quote's.
// The number is claimed while the quote is entered, so that its placeholder,
// which carries the quote number proposed to it, is told from a saved quote.
const NumberingDeclaration quoteNumbers{ORQHEAD, {&ORQDETRecord::KEYQUOTEID, &ORQASHDRecord::KEYQUOTEID},
                                        Reservations::Claimed};

}  // namespace

}  // namespace kv
