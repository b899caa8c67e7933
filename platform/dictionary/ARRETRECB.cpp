/*
 * Defines the table of retention shares billed by unposted retention billings and ties each row to
 * its billing in ARINVB. Layout, file, keys and relation are built in this order because each uses
 * one before it, and C++ initialises them in the order they are written.
 */
#include "platform/dictionary/ARRETRECB.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARINVB.h"

namespace kv {

namespace ARRETRECBInternal {

RecordLayout arretrecbLayout{std::type_identity<ARRETRECBRecord>{},
                             KV_RECORD_FIELDS(ARRETRECBRecord, RecordID, InvoiceID, Amount, InvoiceReconciled)};

}  // namespace ARRETRECBInternal

KV_DEFINE_FILE(ARRETRECB, ARRRB, ARRETRECBRecord, "ARRetRecB", ARRETRECBInternal::arretrecbLayout)

const Key ARRETRECBRecord::KEYRECORDID =
    ARRETRECB.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARRETRECBRecord::RecordID));
// Not unique, so a billing that bills the retention of two earlier invoices can hold two rows
// under one InvoiceID. The relation below reaches a billing's rows through this key.
const Key ARRETRECBRecord::KEYINVOICEID = ARRETRECB.key("KEYINVOICEID", 0, Asc(&ARRETRECBRecord::InvoiceID));

namespace ARRETRECBInternal {

// The retention shares a billing bills belong to the billing.
const RelationDeclaration billingRetentionShares{ARINVB,
                                                 ARRETRECB,
                                                 ARRETRECBRecord::KEYINVOICEID,
                                                 {Link(&ARINVBRecord::InvoiceID, &ARRETRECBRecord::InvoiceID)},
                                                 RelationAction::Cascade,
                                                 RelationAction::Cascade};

}  // namespace ARRETRECBInternal

}  // namespace kv
