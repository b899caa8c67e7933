#include "platform/dictionary/APINVB.h"

namespace kv {

namespace APINVBInternal {

RecordLayout apinvbLayout{std::type_identity<APINVBRecord>{},
                          KV_RECORD_FIELDS(APINVBRecord, InvoiceID, VendorID, JobID, AMOUNT, ARINVOICEID)};

}  // namespace APINVBInternal

KV_DEFINE_FILE(APINVB, APIB, APINVBRecord, "APInvB", APINVBInternal::apinvbLayout)

const Key APINVBRecord::KEYINVOICEID =
    APINVB.key("KEYINVOICEID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&APINVBRecord::InvoiceID));
const Key APINVBRecord::KEYJOBID = APINVB.key("KEYJOBID", KeyFlag::NoCase, Asc(&APINVBRecord::JobID));

}  // namespace kv
