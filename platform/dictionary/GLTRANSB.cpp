/*
 * Binds the lines of unposted groups to the file "GLTransB", each numbered for itself and also
 * found through its group.
 */
#include "platform/dictionary/GLTRANSB.h"

namespace kv {

namespace {

RecordLayout gltransbLayout{
    std::type_identity<GLTRANSBRecord>{},
    KV_RECORD_FIELDS(GLTRANSBRecord, TransID, GroupID, Account, FiscalPeriod, PeriodLabel, Journal, Reserved7,
                     LineNumber, EntryDate, Reserved10, Reference, LineStatus, DistributionName, DistributionType,
                     JobCostKey, JobID, CostCode, CostCategory, Reserved19, Description, DebitCredit, Amount,
                     Reserved23, CustomerID, Reserved25, UserID)};

}  // namespace

KV_DEFINE_FILE(GLTRANSB, GLTB, GLTRANSBRecord, "GLTransB", gltransbLayout)

const Key GLTRANSBRecord::KEYTRANSID =
    GLTRANSB.key("KEYTRANSID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&GLTRANSBRecord::TransID));
// LineNumber as the second part returns a group's lines from 1 upwards; GroupID alone would leave
// their order open.
const Key GLTRANSBRecord::KEYGROUPID =
    GLTRANSB.key("KEYGROUPID", 0, Asc(&GLTRANSBRecord::GroupID), Asc(&GLTRANSBRecord::LineNumber));

}  // namespace kv
