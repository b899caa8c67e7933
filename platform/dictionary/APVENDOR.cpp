/*
 * Binds the vendor record to its stored file "APVendor" and builds its two keys. The layout comes
 * first because the file definition takes it, and both keys are made from the file object.
 */
#include "platform/dictionary/APVENDOR.h"

namespace kv {

namespace {

RecordLayout apvendorLayout{std::type_identity<APVENDORRecord>{},
                            KV_RECORD_FIELDS(APVENDORRecord, VendorID, VendorName, Address, Address2, City, State, Zip,
                                             Phone, Fax, Email, WebSite, Contact, Active, DueType, DueDays, CutoffDay,
                                             RetainagePercent, InvoiceFlag, APAccount, SubcontractAccount)};

}  // namespace

KV_DEFINE_FILE(APVENDOR, APV, APVENDORRecord, "APVendor", apvendorLayout)

const Key APVENDORRecord::KEYVENDORID =
    APVENDOR.key("KEYVENDORID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&APVENDORRecord::VendorID));
// VendorID breaks ties: two vendors named "Acme" and "ACME", numbered 12 and 40, compare equal by
// name and come out as 12, then 40.
const Key APVENDORRecord::KEYVENDORNAME =
    APVENDOR.key("KEYVENDORNAME", KeyFlag::NoCase, Asc(&APVENDORRecord::VendorName), Asc(&APVENDORRecord::VendorID));

}  // namespace kv
