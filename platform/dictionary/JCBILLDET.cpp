/*
 * Describes the table of draw-history lines and ties each line to its header in JCBILLHD. The tie
 * is a constant at namespace scope, set up when the program starts, and it is built from this
 * file's KEYBILLINGID, so it has to come after the keys. Both of its actions are Cascade: the
 * lines follow what happens to their header.
 */
#include "platform/dictionary/JCBILLDET.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/JCBILLHD.h"

namespace kv {

namespace JCBILLDETInternal {

RecordLayout jcbilldetLayout{
    std::type_identity<JCBILLDETRecord>{},
    KV_RECORD_FIELDS(JCBILLDETRecord, DETAILID, JOBID, BILLINGID, PHASENUMBER, PHASEID, SCHEDULEDVALUE,
                     ESTIMATEDQUANTITY, CURRENTBILLED, CURRENTQUANTITY, CURRENTRETAINAGE, CURRENTSTOREDMATERIAL,
                     PRIORBILLED, COMPLETEDTODATE, QUANTITYTODATE, RETAINAGETODATE, STOREDTODATE, PERCENTTHISPERIOD,
                     RETAINAGEPERCENT, BALANCETOFINISH, TEXTFLAG, TEXT, AMOUNTDUE)};

}  // namespace JCBILLDETInternal

KV_DEFINE_FILE(JCBILLDET, JCBD, JCBILLDETRecord, "JCBillDet", JCBILLDETInternal::jcbilldetLayout)

const Key JCBILLDETRecord::KEYDETAILID =
    JCBILLDET.key("KEYDETAILID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&JCBILLDETRecord::DETAILID));
const Key JCBILLDETRecord::KEYBILLINGID =
    JCBILLDET.key("KEYBILLINGID", 0, Asc(&JCBILLDETRecord::BILLINGID), Asc(&JCBILLDETRecord::DETAILID));

namespace JCBILLDETInternal {

// A draw's history lines belong to its history header.
const RelationDeclaration drawHistoryLines{JCBILLHD,
                                           JCBILLDET,
                                           JCBILLDETRecord::KEYBILLINGID,
                                           {Link(&JCBILLHDRecord::BILLINGID, &JCBILLDETRecord::BILLINGID)},
                                           RelationAction::Cascade,
                                           RelationAction::Cascade};

}  // namespace JCBILLDETInternal

}  // namespace kv
