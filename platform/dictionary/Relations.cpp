// The relations between the files of the dictionary.
#include "platform/data/Relations.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARSHIPTO.h"

namespace kv {

namespace {

// A customer's ship-to addresses belong to it: they follow a change of its
// number and go when it is deleted.
const RelationDeclaration customerShipTos{ARCUST,
                                          ARSHIPTO,
                                          ARSHIPTORecord::KEYCUSTOMERID,
                                          {Link(&ARCUSTRecord::CustomerID, &ARSHIPTORecord::CUSTOMERID)},
                                          RelationAction::Cascade,
                                          RelationAction::Cascade};

}  // namespace

}  // namespace kv
