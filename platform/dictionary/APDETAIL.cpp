/*
 * Defines the file over "APDetail" from its field layout, then its two keys, which are built from
 * the file object and so must follow it.
 */
#include "platform/dictionary/APDETAIL.h"

namespace kv {

namespace APDETAILInternal {

RecordLayout layout{std::type_identity<APDETAILRecord>{}, KV_RECORD_FIELDS(APDETAILRecord, DetailID, InvoiceID, Description, Amount, UseTax, UseTaxCode, TaxCode)};

}  // namespace APDETAILInternal

KV_DEFINE_FILE(APDETAIL, APD, APDETAILRecord, "APDetail", APDETAILInternal::layout)

const Key APDETAILRecord::KEYDETAILID = APDETAIL.key("KEYDETAILID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&APDETAILRecord::DetailID));
// No flags: neither primary nor numbered, so lines of one invoice can share an InvoiceID.
const Key APDETAILRecord::KEYINVOICEID = APDETAIL.key("KEYINVOICEID", 0, Asc(&APDETAILRecord::InvoiceID));

}  // namespace kv
