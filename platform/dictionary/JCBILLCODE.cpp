/*
 * Describes the table that links cost codes to billing phases and can be entered from either side:
 * by job and code to reach the phase, or by the phase's record to list its codes.
 */
#include "platform/dictionary/JCBILLCODE.h"

namespace kv {

namespace JCBILLCODEInternal {

RecordLayout layout{std::type_identity<JCBILLCODERecord>{}, KV_RECORD_FIELDS(JCBILLCODERecord, RecordID, JobID, PhaseNumber, CostCode, JCPRecord)};

}  // namespace JCBILLCODEInternal

KV_DEFINE_FILE(JCBILLCODE, JCB, JCBILLCODERecord, "JCBillCode", JCBILLCODEInternal::layout)

const Key JCBILLCODERecord::KEYRECORDID = JCBILLCODE.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCBILLCODERecord::RecordID));
const Key JCBILLCODERecord::KEYJOBCODE = JCBILLCODE.key("KEYJOBCODE", KeyFlag::NoCase, Asc(&JCBILLCODERecord::JobID), Asc(&JCBILLCODERecord::CostCode));
// Both parts are numbers, so NoCase is not needed. RecordID comes last to put one phase's codes in
// record number order.
const Key JCBILLCODERecord::KEYJCPRECORD = JCBILLCODE.key("KEYJCPRECORD", 0, Asc(&JCBILLCODERecord::JCPRecord), Asc(&JCBILLCODERecord::RecordID));

}  // namespace kv
