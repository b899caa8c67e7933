/*
 * Sets up three related tables for the data tests: orders, their lines and their payments. Each
 * layout feeds a file definition, the keys are then made through the file objects, and the
 * relations join those files through their keys. Objects at namespace scope are initialized from
 * top to bottom, so this order of definitions must stay.
 */
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {

namespace {

RecordLayout orderLayout{std::type_identity<TORDERRecord>{}, KV_RECORD_FIELDS(TORDERRecord, OrderNo, Customer)};
RecordLayout lineLayout{std::type_identity<TLINERecord>{},
                        KV_RECORD_FIELDS(TLINERecord, OrderNo, LineNo, Code, Day, Amount, Note)};
RecordLayout payLayout{std::type_identity<TPAYRecord>{}, KV_RECORD_FIELDS(TPAYRecord, PayNo, OrderNo, Amount)};

}  // namespace

KV_DEFINE_FILE(TORDER, TOR, TORDERRecord, "TOrder", orderLayout)
KV_DEFINE_FILE(TLINE, TLI, TLINERecord, "TLine", lineLayout)
KV_DEFINE_FILE(TPAY, TPA, TPAYRecord, "TPay", payLayout)

const Key TORDERRecord::KEYORDERNO =
    TORDER.key("KEYORDERNO", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&TORDERRecord::OrderNo));

const Key TLINERecord::KEYLINE = TLINE.key("KEYLINE", KeyFlag::Primary | KeyFlag::AutoNumber,
                                           Asc(&TLINERecord::OrderNo), Asc(&TLINERecord::LineNo));
// Codes that differ only in ASCII letter case are duplicates within one order: while order 1 holds
// "a", adding "A" to it gives DuplicateKey.
const Key TLINERecord::KEYORDERCODE = TLINE.key("KEYORDERCODE", KeyFlag::Unique | KeyFlag::NoCase,
                                                Asc(&TLINERecord::OrderNo), Asc(&TLINERecord::Code));
const Key TLINERecord::KEYDAYDESC = TLINE.key("KEYDAYDESC", 0, Desc(&TLINERecord::Day));
// Without NoCase, "Apple" sorts before "apple"; without Unique, two lines may both hold "Apple".
const Key TLINERecord::KEYNOTE = TLINE.key("KEYNOTE", 0, Asc(&TLINERecord::Note));

const Key TPAYRecord::KEYPAYNO = TPAY.key("KEYPAYNO", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&TPAYRecord::PayNo));
const Key TPAYRecord::KEYORDERNO = TPAY.key("KEYORDERNO", 0, Asc(&TPAYRecord::OrderNo));

namespace {

// Lines follow their order; payments keep an order from being deleted, and
// lose their link when the order's number changes.
const RelationDeclaration orderLines{TORDER,
                                     TLINE,
                                     TLINERecord::KEYLINE,
                                     {Link(&TORDERRecord::OrderNo, &TLINERecord::OrderNo)},
                                     RelationAction::Cascade,
                                     RelationAction::Cascade};
// The first action answers a change of the order's number, the second its deletion. The key is not
// unique, so one order can have several payments.
const RelationDeclaration orderPayments{TORDER,
                                        TPAY,
                                        TPAYRecord::KEYORDERNO,
                                        {Link(&TORDERRecord::OrderNo, &TPAYRecord::OrderNo)},
                                        RelationAction::Clear,
                                        RelationAction::Restrict};

}  // namespace

}  // namespace kv::testing
