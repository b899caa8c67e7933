/*
 * Maps vouchers onto "APInvB" through a layout that names the filler as well as the used fields;
 * the file object takes it, and the keys come last because they are made from that object.
 */
#include "platform/dictionary/APINVB.h"

namespace kv {

namespace APINVBInternal {

// The fillers hold later fields at their byte places: BatchNo starts at 4 and takes 10 bytes,
// Reserved14 takes 12, so VendorID lands at 26.
RecordLayout apinvbLayout{
    std::type_identity<APINVBRecord>{},
    KV_RECORD_FIELDS(APINVBRecord, InvoiceID, BatchNo, Reserved14, VendorID, EntryDate, Type, InvoiceNo, InvoiceDate,
                     Status, Reserved70, DueDate, JobID, CostCode, Reserved139, Quantity, Reserved240, Retainage,
                     Reserved290, Description, Reserved344, Amount, Reserved371, ARBilledAmount, Reserved411,
                     InvoiceFlag, Reserved510, ARInvoiceID, Reserved521, APAccount, SubcontractAccount)};

}  // namespace APINVBInternal

KV_DEFINE_FILE(APINVB, APIB, APINVBRecord, "APInvB", APINVBInternal::apinvbLayout)

const Key APINVBRecord::KEYINVOICEID =
    APINVB.key("KEYINVOICEID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&APINVBRecord::InvoiceID));
const Key APINVBRecord::KEYJOBID = APINVB.key("KEYJOBID", KeyFlag::NoCase, Asc(&APINVBRecord::JobID));
const Key APINVBRecord::KEYBATCHNO = APINVB.key("KEYBATCHNO", KeyFlag::NoCase, Asc(&APINVBRecord::BatchNo));

}  // namespace kv
