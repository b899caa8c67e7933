#include "platform/dictionary/ARCCARD.h"

#include "platform/data/Relations.h"
#include "platform/dictionary/ARCUST.h"

namespace kv {

namespace {

// The processor's token pays with the card: it is shown masked, as on the form.
RecordLayout arccardLayout = RecordLayout{std::type_identity<ARCCARDRecord>{},
                                          KV_RECORD_FIELDS(ARCCARDRecord, RECORDID, CUSTOMERID, MaskedAccount,
                                                           CARDTYPE, EXPIRYDATE, AccountToken, Reserved7, BRAND,
                                                           SealedToken)}
                                 .keepSecret("AccountToken")
                                 .keepSecret("SealedToken");

}  // namespace

KV_DEFINE_FILE(ARCCARD, ARCC, ARCCARDRecord, "ARCCard", arccardLayout)

const Key ARCCARDRecord::KEYCUSTOMERID = ARCCARD.key("KEYCUSTOMERID", 0, Asc(&ARCCARDRecord::CUSTOMERID));
const Key ARCCARDRecord::KEYRECORDID =
    ARCCARD.key("KEYRECORDID", KeyFlag::Primary | KeyFlag::AutoNumber, Asc(&ARCCARDRecord::RECORDID));

namespace {

// A customer's cards belong to it: they follow a change of its number and go
// when it is deleted.
const RelationDeclaration customerCards{ARCUST,
                                        ARCCARD,
                                        ARCCARDRecord::KEYCUSTOMERID,
                                        {Link(&ARCUSTRecord::CustomerID, &ARCCARDRecord::CUSTOMERID)},
                                        RelationAction::Cascade,
                                        RelationAction::Cascade};

}  // namespace

}  // namespace kv
