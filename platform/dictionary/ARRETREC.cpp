#include "platform/dictionary/ARRETREC.h"

namespace kv {

namespace ARRETRECInternal {

RecordLayout arretrecLayout{std::type_identity<ARRETRECRecord>{},
                            KV_RECORD_FIELDS(ARRETRECRecord, RecordID, InvoiceID, Amount, InvoiceReconciled)};

}  // namespace ARRETRECInternal

KV_DEFINE_FILE(ARRETREC, ARRR, ARRETRECRecord, "ARRetRec", ARRETRECInternal::arretrecLayout)

const Key ARRETRECRecord::KEYRECORDID =
    ARRETREC.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARRETRECRecord::RecordID));
const Key ARRETRECRecord::KEYINVOICEID = ARRETREC.key("KEYINVOICEID", 0, Asc(&ARRETRECRecord::InvoiceID));
// By the invoice reconciled, then the billing and the amount: a row that
// repeats the one before it in this order is a duplicate receipts remove.
const Key ARRETRECRecord::KEYINVOICERECONCILED =
    ARRETREC.key("KEYINVOICERECONCILED", 0, Asc(&ARRETRECRecord::InvoiceReconciled),
                 Asc(&ARRETRECRecord::InvoiceID), Asc(&ARRETRECRecord::Amount));

}  // namespace kv
