/*
 * Defines the quote-line file, its keys and its place below quotes and bundles. A line hangs from
 * one parent, through QUOTEID for plain and text lines or ASSEMBLYID for components. Each of these
 * fields leads a key that also sorts by SEQUENCENO, and a cascading relation uses that key to
 * reach the parent's lines.
 */
#include "platform/dictionary/ORQDET.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ORQASHD.h"
#include "platform/dictionary/ORQHEAD.h"

namespace kv {

namespace ORQDETInternal {

RecordLayout orqdetLayout{
    std::type_identity<ORQDETRecord>{},
    KV_RECORD_FIELDS(ORQDETRecord, DETAILID, QUOTEID, ASSEMBLYID, Type, ITEMID, Date, Description, QUOTEQUANTITY,
                     EXTQUANTITY, QUOTEUNITPRICE, QUOTEAMOUNT, UnitName, DISCOUNT, TAXABLE, LOCATIONID, BINID, Status,
                     SEQUENCENO, Reserved19, TEXTFLAG, OrderComponentByte, CostCode, TEXT)};

}  // namespace ORQDETInternal

KV_DEFINE_FILE(ORQDET, ORQD, ORQDETRecord, "ORQDet", ORQDETInternal::orqdetLayout)

const Key ORQDETRecord::KEYDETAILID =
    ORQDET.key("KEYDETAILID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ORQDETRecord::DETAILID));
const Key ORQDETRecord::KEYQUOTEID =
    ORQDET.key("KEYQUOTEID", 0, Asc(&ORQDETRecord::QUOTEID), Asc(&ORQDETRecord::SEQUENCENO));
const Key ORQDETRecord::KEYASSEMBLYID =
    ORQDET.key("KEYASSEMBLYID", 0, Asc(&ORQDETRecord::ASSEMBLYID), Asc(&ORQDETRecord::SEQUENCENO));
// Uniqueness spans the file, not one quote: while a line of one quote holds 10, no line of another
// can, so a copied line needs a new number.
const Key ORQDETRecord::KEYSEQUENCENO = ORQDET.key("KEYSEQUENCENO", KeyFlag::Unique, Asc(&ORQDETRecord::SEQUENCENO));

namespace ORQDETInternal {

// A quote's plain and text lines belong to it, and a bundle's components
// to their bundle: they go when it is deleted.
const RelationDeclaration quoteLines{ORQHEAD,
                                     ORQDET,
                                     ORQDETRecord::KEYQUOTEID,
                                     {Link(&ORQHEADRecord::QUOTEID, &ORQDETRecord::QUOTEID)},
                                     RelationAction::Cascade,
                                     RelationAction::Cascade};
// Components carry QUOTEID 0, so quoteLines does not match them. Deleting a quote reaches them in
// two steps: its bundles go first by their own cascade, then each bundle takes its components
// through this one.
const RelationDeclaration quoteBundleComponents{ORQASHD,
                                                ORQDET,
                                                ORQDETRecord::KEYASSEMBLYID,
                                                {Link(&ORQASHDRecord::ASSEMBLYID, &ORQDETRecord::ASSEMBLYID)},
                                                RelationAction::Cascade,
                                                RelationAction::Cascade};

}  // namespace ORQDETInternal

}  // namespace kv
