/*
 * Ties the shared limits record to its file, with one key by number and one by report kind and
 * name.
 */
#include "platform/dictionary/JCLIMITS.h"

namespace kv {

namespace {

// The reserved runs keep the shared places: SELECTEDJOBS at 204 takes 1 byte and Reserved9 10, so
// JOBTO falls at 215.
RecordLayout jclimitsLayout{std::type_identity<JCLIMITSRecord>{},
                            KV_RECORD_FIELDS(JCLIMITSRecord, LIMITID, USERID, REPORT, ReportTitle, Reserved5,
                                             MODIFYDATE, Reserved7, SELECTEDJOBS, Reserved9, JOBTO, Reserved11,
                                             TYPEL, Reserved13, TYPEE, TYPEG, TYPEB, Reserved17, PRINTORDER,
                                             Reserved19, SKIP, Reserved21, APJOURNAL, Reserved23, NameFrom, NameTo,
                                             Reserved26, ImportLayout)};

}  // namespace

KV_DEFINE_FILE(JCLIMITS, JCL, JCLIMITSRecord, "JCLimits", jclimitsLayout)

const Key JCLIMITSRecord::KEYLIMITID =
    JCLIMITS.key("KEYLIMITID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCLIMITSRecord::LIMITID));
// Not unique: two sources may bear the same name, and LIMITID tells them apart.
const Key JCLIMITSRecord::KEYREPORT =
    JCLIMITS.key("KEYREPORT", KeyFlag::NoCase, Asc(&JCLIMITSRecord::REPORT), Asc(&JCLIMITSRecord::ReportTitle));

}  // namespace kv
