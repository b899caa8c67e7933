/*
 * Binds the posted transactions to the file "GLTrans" and lets them be read singly, by job or by
 * cost record. The two group keys end in RECORDID, so the lines of one job or cost record come in
 * the order of their numbers.
 */
#include "platform/dictionary/GLTRANS.h"

namespace kv {

namespace GLTRANSInternal {

RecordLayout gltransLayout{
    std::type_identity<GLTRANSRecord>{},
    KV_RECORD_FIELDS(GLTRANSRecord, RECORDID, JobID, AMOUNT, BILLED, AMOUNTBILLED, BILLINGINVOICEID, FiscalPeriod,
                     FISCALPERIODLABEL, JOURNALID, JOURNALNO, LINENO, TRANSDATE, SubsidiaryID, SubsidiaryCode,
                     CODETYPEGROUP, CostCode, CostType, GroupCode, Quantity, SUBSIDIARYUNIT, Description, DebitCredit,
                     VendorID, EmployeeID, CustomerID, APInvoiceID, APDetailID, ItemID, PRTransID, BillingCraftCode,
                     CODID)};

}  // namespace GLTRANSInternal

KV_DEFINE_FILE(GLTRANS, GLT, GLTRANSRecord, "GLTrans", GLTRANSInternal::gltransLayout)

const Key GLTRANSRecord::KEYRECORDID =
    GLTRANS.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&GLTRANSRecord::RECORDID));
const Key GLTRANSRecord::KEYJOBID =
    GLTRANS.key("KEYJOBID", KeyFlag::NoCase, Asc(&GLTRANSRecord::JobID), Asc(&GLTRANSRecord::RECORDID));
// SubsidiaryCode joins job, cost code, type and group, 10 + 10 + 1 + 3 = 24 characters, so this
// order also keeps a job's cost records together, sorted by cost code.
const Key GLTRANSRecord::KEYSUBSIDIARYCODE = GLTRANS.key("KEYSUBSIDIARYCODE", KeyFlag::NoCase,
                                                         Asc(&GLTRANSRecord::SubsidiaryCode),
                                                         Asc(&GLTRANSRecord::RECORDID));

}  // namespace kv
