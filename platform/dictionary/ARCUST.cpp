/*
 * Binds the customer record to its stored file "ARCust" and opens a second name, ARCUSTALIAS, on
 * the same file. The customer keys are built from ARCUST first, and the alias then derives its own
 * from them, so that code can read a second customer without disturbing the one in ARCUST's
 * buffer. CustomerID is also the parent side of the relations that cards and posted invoices
 * declare.
 */
#include "platform/dictionary/ARCUST.h"

namespace kv {

namespace {

RecordLayout arcustLayout{
    std::type_identity<ARCUSTRecord>{},
    KV_RECORD_FIELDS(ARCUSTRecord, CustomerID, ExternalID, Reserved3, OneTimeCustomer, CustomerName, Address,
                     Address2, City, State, Zip, PROVINCE, COUNTRY, Reserved13, Reserved14, Phone, Extension, Fax,
                     Email, WebSite, Contact, Type, Active, TaxRate, TaxRate2, TaxRate3, TaxDesc, TaxDesc2, TaxDesc3,
                     CurrentBalance, AmountLastPayment, DateLastPayment, DueTerms, DueType, DueDays, DiscountTerms,
                     DiscountType, DiscountDays, DiscountRate, FinanceCharge, CreditLimit, QualifierField,
                     PriceLevel, Comment1, Comment2, Aging0, Aging1, Aging2, Aging3, Aging4, Aging5, Reserved51,
                     Reserved52, UD1, UD2, UD3, UD4, UD5, UD6, UD7, UD8, UD9, UD10, UD11, UD12, UD13, UD14, UD15,
                     ShipToName, ShipToAddress1, ShipToAddress2, ShipToCity, ShipToState, ShipToZip, TaxCode,
                     CurrentFinanceCharge, NonTaxPermit, NonTaxPermitExpires, YTDSales, PYSales, CREDITHOLD,
                     PRINTSTATEMENTS, MAILINGLIST, IncomeAccount, EMAILSTATEMENT, Reserved85, ARAccount, SalesRep,
                     Reserved88, Reserved89, Reserved90, Reserved91, ATTACHMENTS, Reserved93, WARNINVOICE,
                     WARNADVANCE, TAXEXEMPT)};

}  // namespace

KV_DEFINE_FILE(ARCUST, ARC, ARCUSTRecord, "ARCust", arcustLayout)
KV_DEFINE_ALIAS(ARCUSTALIAS, ARCA, ARCUSTALIASRecord, ARCUST)

const Key ARCUSTRecord::KEYCUSTOMERID =
    ARCUST.key("KEYCUSTOMERID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARCUSTRecord::CustomerID));
// Unlike the vendor name key, this has no number as a second part, so the key itself sets no order
// among customers of the same name.
const Key ARCUSTRecord::KEYCUSTOMERNAME =
    ARCUST.key("KEYCUSTOMERNAME", KeyFlag::NoCase, Asc(&ARCUSTRecord::CustomerName));
const Key ARCUSTRecord::KEYEXTERNALID = ARCUST.key("KEYEXTERNALID", KeyFlag::NoCase, Asc(&ARCUSTRecord::ExternalID));

// keyOf takes the finished ARCUST key, so these definitions must stay below those above: objects
// in one source file are initialized in order of definition.
const Key ARCUSTALIASRecord::KEYCUSTOMERID = ARCUSTALIAS.keyOf(ARCUSTRecord::KEYCUSTOMERID);
const Key ARCUSTALIASRecord::KEYCUSTOMERNAME = ARCUSTALIAS.keyOf(ARCUSTRecord::KEYCUSTOMERNAME);
const Key ARCUSTALIASRecord::KEYEXTERNALID = ARCUSTALIAS.keyOf(ARCUSTRecord::KEYEXTERNALID);

}  // namespace kv
