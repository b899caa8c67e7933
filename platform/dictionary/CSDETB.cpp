/*
 * Defines the file of unposted sale lines and makes each line depend on its sale header through a
 * cascading relation.
 */
#include "platform/dictionary/CSDETB.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/CSHEADB.h"

namespace kv {

namespace CSDETBInternal {

// Reserved19 has no counterpart in CSDETAIL: the 1,230 bytes here become 1,214 there, and TEXT
// starts 16 bytes earlier.
RecordLayout csdetbLayout{
    std::type_identity<CSDETBRecord>{},
    KV_RECORD_FIELDS(CSDETBRecord, DETAILID, HeaderID, ItemID, UPC, Description, QUANTITY, UNIT, UNITPRICE, DISCOUNT,
                     AMOUNT, TAXABLE, SerialID, RelieveInventory, LocationID, BinID, TEXTFLAG, CostOfGoodsSold,
                     Reserved18, Reserved19, TEXT)};

}  // namespace CSDETBInternal

KV_DEFINE_FILE(CSDETB, CSDB, CSDETBRecord, "CSDetB", CSDETBInternal::csdetbLayout)

const Key CSDETBRecord::KEYDETAILID =
    CSDETB.key("KEYDETAILID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&CSDETBRecord::DETAILID));
const Key CSDETBRecord::KEYHEADERID =
    CSDETB.key("KEYHEADERID", 0, Asc(&CSDETBRecord::HeaderID), Asc(&CSDETBRecord::DETAILID));

namespace CSDETBInternal {

// A sale's lines belong to it: they go when it is deleted.
const RelationDeclaration saleLines{CSHEADB,
                                    CSDETB,
                                    CSDETBRecord::KEYHEADERID,
                                    {Link(&CSHEADBRecord::RECORDID, &CSDETBRecord::HeaderID)},
                                    RelationAction::Cascade,
                                    RelationAction::Cascade};

}  // namespace CSDETBInternal

}  // namespace kv
