/*
 * Defines the file of posted sale lines, reached through their sale. The key holds HEADERID alone,
 * so it promises no order among one sale's lines; DETAILID has no key.
 */
#include "platform/dictionary/CSDETAIL.h"

namespace kv {

namespace {

RecordLayout csdetailLayout{
    std::type_identity<CSDETAILRecord>{},
    KV_RECORD_FIELDS(CSDETAILRecord, DETAILID, HEADERID, ITEMID, UPC, DESCRIPTION, QUANTITY, UNIT, UNITPRICE, DISCOUNT,
                     AMOUNT, TAXABLE, SerialID, RelieveInventory, LocationID, BinID, TEXTFLAG, CostOfGoodsSold,
                     Reserved18, TEXT)};

}  // namespace

KV_DEFINE_FILE(CSDETAIL, CSD, CSDETAILRecord, "CSDetail", csdetailLayout)

const Key CSDETAILRecord::KEYHEADERID = CSDETAIL.key("KEYHEADERID", 0, Asc(&CSDETAILRecord::HEADERID));

}  // namespace kv
