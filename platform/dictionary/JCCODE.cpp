/*
 * Describes the company's cost-code table, with the code as its only key. Accounts, percents and
 * rates are listed in one order of cost types: labor, material, subcontract, equipment, general.
 * Burden has an account but no percent or rate, so code that steps through the types has to treat
 * it apart.
 */
#include "platform/dictionary/JCCODE.h"

namespace kv {

namespace JCCODEInternal {

RecordLayout jccodeLayout{std::type_identity<JCCODERecord>{},
                          KV_RECORD_FIELDS(JCCODERecord, CostCode, Description, LaborAccount, MaterialAccount,
                                           SubcontractAccount, EquipmentAccount, GeneralAccount, BurdenAccount,
                                           LaborPercent, MaterialPercent, SubcontractPercent, EquipmentPercent,
                                           GeneralPercent, LaborRate, MaterialRate, SubcontractRate, EquipmentRate,
                                           GeneralRate)};

}  // namespace JCCODEInternal

KV_DEFINE_FILE(JCCODE, JCD, JCCODERecord, "JCCode", JCCODEInternal::jccodeLayout)

const Key JCCODERecord::KEYCOSTCODE =
    JCCODE.key("KEYCOSTCODE", KeyFlag::Primary | KeyFlag::NoCase, Asc(&JCCODERecord::CostCode));

}  // namespace kv
