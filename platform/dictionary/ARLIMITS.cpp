/*
 * Stores saved report formats and the other option sets that share their record, and gives them
 * two ways in. A record is fetched by its number when that is known, or found among those of its
 * kind by title.
 */
#include "platform/dictionary/ARLIMITS.h"

namespace kv {

namespace {

RecordLayout arlimitsLayout{
    std::type_identity<ARLIMITSRecord>{},
    KV_RECORD_FIELDS(ARLIMITSRecord, LimitID, USERID, REPORT, ReportTitle, Reserved5, MODIFYDATE, SELECTEDCUSTOMERS,
                     CUSTOMERFROM, CUSTOMERTO, CUSTOMERTYPE, CustomerList, Reserved12, SELECTEDJOBS, JobFrom, JobTo,
                     NONJOB, PAYSTATUSOPEN, PAYSTATUSREADY, PAYSTATUSPAID, Reserved20, DATELIMITTYPE, SELECTEDDATES,
                     DATEFROM, DATETO, SELECTEDFP, FPFROM, FPTO, REPORTFORMAT, REPORTTYPE, INCLUDERECONCILEDITEMS,
                     SEPARATEBYJOB, CUSTOMERSWITHNOINVOICES, RETENTIONINAGING, RETENTIONINAPPROVEDAMOUNT, Reserved35,
                     SELECTEDINVOICES, Reserved39, SELECTEDREF, REFFROM, REFTO, PRINTORDER, PAYSTATUSUNPOSTED,
                     TRADEINVOICES, TMBILLINGS, PROGRESSBILLINGS, INVOICERECEIPTS, TMRECEIPTS, PROGRESSBILLINGRECEIPTS,
                     CHANGEORDERS, STATEMENTPROCESS, SORTDETAILBYJOB, LABELFORMAT, NameFrom, NameTo, HISTORICALAGING,
                     HISTORICALFP, HISTORICALDATE, LOCKED, COLORBARS, BarColor, ORIENTATION, SAVEDBYFORMS,
                     MemoField, HeadingCity, HeadingState, HeadingZip,
                     HeadingPhone, HeadingFax)};

}  // namespace

KV_DEFINE_FILE(ARLIMITS, ARL, ARLIMITSRecord, "ARLimits", arlimitsLayout)

const Key ARLIMITSRecord::KEYLIMITID =
    ARLIMITS.key("KEYLIMITID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARLIMITSRecord::LimitID));
// Neither unique nor split by user: formats of one kind may share a title, and those of different
// owners stand side by side. LimitID tells equal titles apart, and USERID must be tested where
// only one user's records are wanted. Case is ignored, so "Aging" and "AGING" sort as the same
// title.
const Key ARLIMITSRecord::KEYREPORT =
    ARLIMITS.key("KEYREPORT", KeyFlag::NoCase, Asc(&ARLIMITSRecord::REPORT), Asc(&ARLIMITSRecord::ReportTitle));

}  // namespace kv
