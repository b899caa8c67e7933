/*
 * Lays out the billing phase record, defines its file over that layout and makes three keys on it.
 * Both job keys end in RECORDID, so lines that agree in the other parts still have a fixed order.
 */
#include "platform/dictionary/JCPHASE.h"

namespace kv {

namespace JCPHASEInternal {

// Reserved runs count toward the places: LASTRETAINAGE at 673 takes 8 bytes and Reserved681 24,
// which puts AIARETAINAGE at 705.
RecordLayout jcphaseLayout{
    std::type_identity<JCPHASERecord>{},
    KV_RECORD_FIELDS(JCPHASERecord, JOBID, PHASENUMBER, PHASENUMERIC, CHANGEORDERID, COID, ORIGINALCONTRACTAMOUNT,
                     CHANGEORDERTOTAL, CONTRACTAMOUNT, DESCRIPTION, UNITNAME, Reserved565, PRIORBILLED,
                     PRIORSTOREDMATERIALS, PRIORRETAINAGE, CURRENTBILLED, CURRENTSTOREDMATERIAL, CURRENTRETAINAGE,
                     LASTBILLED, LASTSTOREDMATERIAL, LASTRETAINAGE, Reserved681, AIARETAINAGE, Reserved713,
                     INCOMEACCOUNT, STOREDTOTRANSFER, UNITPRICE, ESTIMATEDQUANTITY, PRIORQUANTITY, CURRENTQUANTITY,
                     LASTQUANTITY, Reserved893, PRIORAMOUNTDUE, CURRENTAMOUNTDUE, LASTAMOUNTDUE, Reserved925, SORTID,
                     RECORDID, TEXTFLAG, Reserved940, TEXT, ThisPeriodBilled, CostCode, LaborMarkup,
                     MaterialMarkup, SubcontractMarkup, EquipmentMarkup, GeneralMarkup, BurdenMarkup, LaborFlag,
                     MaterialFlag, SubcontractFlag, EquipmentFlag, GeneralFlag, BurdenFlag)};

}  // namespace JCPHASEInternal

KV_DEFINE_FILE(JCPHASE, JCP, JCPHASERecord, "JCPhase", JCPHASEInternal::jcphaseLayout)

const Key JCPHASERecord::KEYRECORDID =
    JCPHASE.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCPHASERecord::RECORDID));
// Two lines of a job with the same SORTID come in the order of their record numbers.
const Key JCPHASERecord::KEYJOBID = JCPHASE.key("KEYJOBID", KeyFlag::NoCase, Asc(&JCPHASERecord::JOBID),
                                                Asc(&JCPHASERecord::SORTID), Asc(&JCPHASERecord::RECORDID));
// PHASENUMBER is text, so "10" sorts before "9"; the numeric form, PHASENUMERIC, plays no part
// here.
const Key JCPHASERecord::KEYJOBPHASE = JCPHASE.key("KEYJOBPHASE", KeyFlag::NoCase, Asc(&JCPHASERecord::JOBID),
                                                   Asc(&JCPHASERecord::PHASENUMBER), Asc(&JCPHASERecord::RECORDID));

}  // namespace kv
