/*
 * Defines the timesheet file with a single primary key that is not numbered automatically, so a
 * new row must bring its own TimesheetID.
 */
#include "platform/dictionary/PRTIMHD.h"

namespace kv {

namespace PRTIMHDInternal {

RecordLayout prtimhdLayout{std::type_identity<PRTIMHDRecord>{}, KV_RECORD_FIELDS(PRTIMHDRecord, TimesheetID, BatchNo)};

}  // namespace PRTIMHDInternal

KV_DEFINE_FILE(PRTIMHD, PRTH, PRTIMHDRecord, "PRTimHd", PRTIMHDInternal::prtimhdLayout)

const Key PRTIMHDRecord::KEYTIMESHEETID =
    PRTIMHD.key("KEYTIMESHEETID", KeyFlag::Primary, Asc(&PRTIMHDRecord::TimesheetID));

}  // namespace kv
