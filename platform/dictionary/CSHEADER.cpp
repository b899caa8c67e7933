/*
 * Defines the file of posted register sales with four access orders. RECORDID is primary but not
 * AutoNumber, because a sale keeps the number it had while unposted.
 */
#include "platform/dictionary/CSHEADER.h"

namespace kv {

namespace {

// FPPosted, Reserved35 and HistoryListed, 1 + 7 + 1 bytes, are not in CSHEADB, so the fields after
// CHANGE sit 9 bytes further on here.
RecordLayout csheaderLayout{
    std::type_identity<CSHEADERRecord>{},
    KV_RECORD_FIELDS(CSHEADERRecord, RECORDID, BATCHID, SoldBy, CUSTOMERID, BILLTOLINE1, BILLTOLINE2, BILLTOLINE3,
                     BILLTOLINE4, BILLTOLINE5, INVOICENO, SUBTOTAL, TAXABLETOTAL, TAX, StateTax, LocalTax1, LocalTax2,
                     LocalTax3, LocalTax4, TaxCode, TOTAL, DueAdjustment, DrawerAmount, Date, Time, DISCOUNTAMT,
                     Suspended, CASHTENDERED, CHECKAMOUNT, CreditCardAmount, DEBITCARDAMOUNT, PrepaidAmount,
                     OtherTender, CHANGE, FPPosted, Reserved35, HistoryListed, TRANSITUSERID, TransitDestination,
                     TransitAccount, PURCHASEORDER)};

}  // namespace

KV_DEFINE_FILE(CSHEADER, CSH, CSHEADERRecord, "CSHeader", csheaderLayout)

const Key CSHEADERRecord::KEYRECORDID = CSHEADER.key("KEYRECORDID", KeyFlag::Primary, Asc(&CSHEADERRecord::RECORDID));
const Key CSHEADERRecord::KEYCUSTOMERID = CSHEADER.key("KEYCUSTOMERID", 0, Asc(&CSHEADERRecord::CUSTOMERID));
const Key CSHEADERRecord::KEYTAXCODE = CSHEADER.key("KEYTAXCODE", 0, Asc(&CSHEADERRecord::TaxCode));
// Gives one customer's sales in time order, with Time separating those of the same day. Cash sales
// all fall under customer 0.
const Key CSHEADERRecord::KEYCUSTOMERDATE = CSHEADER.key("KEYCUSTOMERDATE", 0, Asc(&CSHEADERRecord::CUSTOMERID),
                                                         Asc(&CSHEADERRecord::Date), Asc(&CSHEADERRecord::Time));

}  // namespace kv
