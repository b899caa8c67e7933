#include "platform/dictionary/CSAUTHB.h"

namespace kv {

namespace CSAUTHBInternal {

// Enciphered or not, a card number and its expiry are never shown whole.
RecordLayout csauthbLayout = RecordLayout{std::type_identity<CSAUTHBRecord>{},
                                          KV_RECORD_FIELDS(CSAUTHBRecord, RECORDID, HEADERID, INVOICEID, CARDTYPE,
                                                           TRANTYPE, CARDNO, AMOUNT, REFNO, AUTHCODE, RESULTMESSAGE,
                                                           RESULTTEXT, ACQREFDATA, Date, Time, TRANSACTIONREFERENCE,
                                                           EXPIRATION, RECEIPTID, TRANSACTIONID, ACCOUNTENTRYMETHOD)}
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
