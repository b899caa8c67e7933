#include "platform/dictionary/JCPHASE.h"

namespace kv {

namespace JCPHASEInternal {

RecordLayout jcphaseLayout{std::type_identity<JCPHASERecord>{},
                           KV_RECORD_FIELDS(JCPHASERecord, RecordID, JobID, COID, PRIORBILLED, CURRENTBILLED,
                                            ThisPeriodBilled, PRIORSTOREDMATERIALS, PRIORRETAINAGE, PRIORQUANTITY,
                                            PRIORAMOUNTDUE, CURRENTSTOREDMATERIAL, CURRENTRETAINAGE,
                                            CURRENTQUANTITY, CURRENTAMOUNTDUE, LastBilled, LastStoredMaterial,
                                            LastRetainage, LastQuantity, LastAmountDue, SORTID, PHASENUMBER,
                                            DESCRIPTION, IncomeAccount, CostCode, LaborMarkup, MaterialMarkup,
                                            SubcontractMarkup, EquipmentMarkup, GeneralMarkup, BurdenMarkup,
                                            LaborFlag, MaterialFlag, SubcontractFlag, EquipmentFlag, GeneralFlag,
                                            BurdenFlag)};

}  // namespace JCPHASEInternal

KV_DEFINE_FILE(JCPHASE, JCP, JCPHASERecord, "JCPhase", JCPHASEInternal::jcphaseLayout)

const Key JCPHASERecord::KEYRECORDID =
    JCPHASE.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCPHASERecord::RecordID));
const Key JCPHASERecord::KEYJOBID =
    JCPHASE.key("KEYJOBID", KeyFlag::NoCase, Asc(&JCPHASERecord::JobID), Asc(&JCPHASERecord::RecordID));
const Key JCPHASERecord::KEYJOBPHASE = JCPHASE.key("KEYJOBPHASE", KeyFlag::NoCase, Asc(&JCPHASERecord::JobID),
                                                  Asc(&JCPHASERecord::PHASENUMBER));

}  // namespace kv
