/*
 * Describes the fields of "APInv" once, hands that layout to the file object, and builds the
 * single self-numbering key on InvoiceID from that object.
 */
#include "platform/dictionary/APINV.h"

namespace kv {

namespace APINVInternal {

RecordLayout layout{std::type_identity<APINVRecord>{}, KV_RECORD_FIELDS(APINVRecord, InvoiceID, InvoiceNo, InvoiceDate, Description, VendorID, PaidDate, FPPosted, Voided)};

}  // namespace APINVInternal

KV_DEFINE_FILE(APINV, API, APINVRecord, "APInv", APINVInternal::layout)

const Key APINVRecord::KEYINVOICEID = APINV.key("KEYINVOICEID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&APINVRecord::InvoiceID));

}  // namespace kv
