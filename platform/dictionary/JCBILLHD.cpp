/*
 * Describes the table of draw-history headers and controls how they are numbered. A new BILLINGID
 * is chosen with the lines' KEYBILLINGID in view: if headers end at 7 but a line still names 8,
 * then 8 is passed over, and the new header does not take on that line. This is why the detail
 * table's header is included here.
 */
#include "platform/dictionary/JCBILLHD.h"

#include "platform/dictionary/JCBILLDET.h"

namespace kv {

namespace JCBILLHDInternal {

RecordLayout jcbillhdLayout{
    std::type_identity<JCBILLHDRecord>{},
    KV_RECORD_FIELDS(JCBILLHDRecord, BILLINGID, JOBID, AppNo, BILLED, APPDATE, PERIODTO, AIASTATE, AIACOUNTY,
                     AIAPRINTARCHITECT, AIAEXTRACOLUMNS, DISTOWNER, DISTARCHITECT, DISTCONTRACTOR, DISTOTHER1,
                     DISTOTHER2, DISTOTHER1DESC, DISTOTHER2DESC, ORIGINALCONTRACTSUM, NETCHANGE, CONTRACTSUMTODATE,
                     COMPLETEDSTOREDTODATE, PERCENTRETAINEDWORK, RETAINAGEWORK, PERCENTRETAINEDSTORED,
                     RETAINAGESTORED, TOTALRETAMT, EARNEDLESSRETAINAGE, PREVIOUSCERTIFICATES, CURRENTPAYMENTDUE,
                     BALANCETOFINISH, PREVADD, CURRENTADD, TOTALADD, PREVDED, CURRENTDED, TOTALDED, NETCHANGES,
                     INVOICEPOSTED, InvoiceID)};

}  // namespace JCBILLHDInternal

KV_DEFINE_FILE(JCBILLHD, JCBH, JCBILLHDRecord, "JCBillHd", JCBILLHDInternal::jcbillhdLayout)

const Key JCBILLHDRecord::KEYBILLINGID =
    JCBILLHD.key("KEYBILLINGID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCBILLHDRecord::BILLINGID));
// The second part is BILLINGID, not AppNo, so this key cannot seek an application number directly:
// a reader goes through the job's headers and compares AppNo.
const Key JCBILLHDRecord::KEYJOBID =
    JCBILLHD.key("KEYJOBID", KeyFlag::NoCase, Asc(&JCBILLHDRecord::JOBID), Asc(&JCBILLHDRecord::BILLINGID));

namespace JCBILLHDInternal {

// A new history header takes a number no history line still names.
const NumberingDeclaration drawHistoryNumbers{JCBILLHD, {&JCBILLDETRecord::KEYBILLINGID}};

}  // namespace JCBILLHDInternal

}  // namespace kv
