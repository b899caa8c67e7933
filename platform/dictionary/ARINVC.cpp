/*
 * Binds the commission record to its stored file and gives it a numbered identity and a lookup by
 * invoice.
 */
#include "platform/dictionary/ARINVC.h"

namespace kv {

namespace ARINVCInternal {

RecordLayout arinvcLayout{std::type_identity<ARINVCRecord>{},
                          KV_RECORD_FIELDS(ARINVCRecord, COMMISSIONID, EmployeeID, INVOICEID, InvoicePosted,
                                           COMMISSIONABLE, Reserved6, COMMISSIONPERCENT, COMMISSIONAMOUNT, JobID,
                                           AmountReleased, AmountSelected, TimesheetID, Paid)};

}  // namespace ARINVCInternal

KV_DEFINE_FILE(ARINVC, ARIC, ARINVCRecord, "ARInvC", ARINVCInternal::arinvcLayout)

const Key ARINVCRecord::KEYCOMMISSIONID =
    ARINVC.key("KEYCOMMISSIONID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARINVCRecord::COMMISSIONID));
// InvoicePosted is not part of this key, so a reader of one invoice's commissions must test that
// flag on each row.
const Key ARINVCRecord::KEYINVOICEID = ARINVC.key("KEYINVOICEID", 0, Asc(&ARINVCRecord::INVOICEID));

}  // namespace kv
