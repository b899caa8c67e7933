#include "platform/dictionary/CSAUTHB.h"

namespace kv {

namespace CSAUTHBInternal {

// Older rows may still hold a whole card number until the receipts list
// masks them: a card number and its expiry are never shown whole.
RecordLayout csauthbLayout =
    RecordLayout{std::type_identity<CSAUTHBRecord>{},
                 KV_RECORD_FIELDS(CSAUTHBRecord, RECORDID, CREDITCARDSYSTEM, HEADERID, RECEIPTID, POSTEDRECEIPTID,
                                  POSTEDINVOICEID, INVOICEID, TRANTYPE, TRANCODE, CARDTYPE, CARDNO, AMOUNT, CHECKNO,
                                  REFNO, AUTHCODE, AVSRESULT, CVVRESULT, MEMO, ACQREFDATA, Date, Time, TRANSACTIONID,
                                  TIPAMOUNT, EXPIRATION, TRANSACTIONREFERENCE, CASHIER, CUSTOMERREF, PAYMENTID,
                                  AMOUNTBALANCE, AVSRESPONSETEXT, BILLINGNAME, CVVRESPONSETEXT, RESULTMESSAGE,
                                  SIGNATURE, TRANSACTIONTYPE, ACCOUNTENTRYMETHOD, GATEWAYTRANSACTIONID)}
        .keepSecret("CARDNO")
        .keepSecret("EXPIRATION");

}  // namespace CSAUTHBInternal

KV_DEFINE_FILE(CSAUTHB, CSAB, CSAUTHBRecord, "CSAuthB", CSAUTHBInternal::csauthbLayout)

const Key CSAUTHBRecord::KEYRECORDID =
    CSAUTHB.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CSAUTHBRecord::RECORDID));
const Key CSAUTHBRecord::KEYHEADERID = CSAUTHB.key("KEYHEADERID", 0, Asc(&CSAUTHBRecord::HEADERID));
const Key CSAUTHBRecord::KEYINVOICEID = CSAUTHB.key("KEYINVOICEID", 0, Asc(&CSAUTHBRecord::INVOICEID));
const Key CSAUTHBRecord::KEYRECEIPTID = CSAUTHB.key("KEYRECEIPTID", 0, Asc(&CSAUTHBRecord::RECEIPTID));

}  // namespace kv
