/*
 * Ties the user record to its data file and marks two of its fields as secret. The layout comes
 * first, the file definition takes it, and the key is made from the file object.
 */
#include "platform/dictionary/USERFILE.h"

namespace kv {

namespace {

// keepSecret() takes field names as text, which the compiler does not check against the struct, so
// renaming either field means changing its string here too.
RecordLayout userfileLayout = RecordLayout{std::type_identity<USERFILERecord>{},
                            KV_RECORD_FIELDS(USERFILERecord, RECORDID, USERID, FULLNAME, MIDDLEINITIAL, PASSWORD, ENTERTAB,
                                             VendorRights, EmployeeRights, CustomerRights,
                                             CustomerFormTabs, EMAILMESSAGE, EMAILSERVERTYPE, AttachmentsAllowed, EmployeeID,
                                             ManagerRestriction, Options, FirstName, LastName, PostARInvoices,
                                             PostARReceipts, BackupBeforePosting, CommissionAllowed, EMAILSERVER,
                                             EMAILPORT, EMAILLOGIN, EMAILPASSWORD, EMAILSSL, EMAILTLS, EMAILADDRESS,
                                             ImportAddCustomers, ImportAddJobs, PostRegisters)}
        .keepSecret("PASSWORD")
        .keepSecret("EMAILPASSWORD");

}  // namespace

KV_DEFINE_FILE(USERFILE, USR, USERFILERecord, "UserFile", userfileLayout)

const Key USERFILERecord::KEYUSERID =
    USERFILE.key("KEYUSERID", KeyFlag::Primary | KeyFlag::NoCase, Asc(&USERFILERecord::USERID));

}  // namespace kv
