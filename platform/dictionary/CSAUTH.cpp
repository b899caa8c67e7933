/*
 * Defines the file of posted card transactions with a primary key and two lookups, by receipt and
 * by register sale. The secret field is marked while the layout is being built, before the file
 * object takes it.
 */
#include "platform/dictionary/CSAUTH.h"

namespace kv {

namespace CSAUTHInternal {

// Masked or not, a card number is never shown whole.
RecordLayout csauthLayout =
    RecordLayout{std::type_identity<CSAUTHRecord>{},
                 KV_RECORD_FIELDS(CSAUTHRecord, RECORDID, CREDITCARDSYSTEM, HEADERID, RECEIPTID, INVOICEID, TRANTYPE,
                                  TRANCODE, CARDTYPE, CARDNO, AMOUNT, CHECKNO, REFNO, AUTHCODE, AVSRESULT, CVVRESULT,
                                  MEMO, ACQREFDATA, Date, Time, TRANSACTIONID, TIPAMOUNT, EXPIRATION,
                                  TRANSACTIONREFERENCE, CASHIER, CUSTOMERREF, PAYMENTID, AMOUNTBALANCE,
                                  AVSRESPONSETEXT, BILLINGNAME, CVVRESPONSETEXT, RESULTMESSAGE, SIGNATURE,
                                  TRANSACTIONTYPE, ACCOUNTENTRYMETHOD, GATEWAYTRANSACTIONID)}
        .keepSecret("CARDNO");

}  // namespace CSAUTHInternal

KV_DEFINE_FILE(CSAUTH, CSA, CSAUTHRecord, "CSAuth", CSAUTHInternal::csauthLayout)

const Key CSAUTHRecord::KEYRECORDID =
    CSAUTH.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CSAUTHRecord::RECORDID));
// Not primary: a receipt paid with two cards has two rows under one number. INVOICEID has no key,
// so keyed lookups go by receipt or sale.
const Key CSAUTHRecord::KEYRECEIPTID = CSAUTH.key("KEYRECEIPTID", 0, Asc(&CSAUTHRecord::RECEIPTID));
const Key CSAUTHRecord::KEYHEADERID = CSAUTH.key("KEYHEADERID", 0, Asc(&CSAUTHRecord::HEADERID));

}  // namespace kv
