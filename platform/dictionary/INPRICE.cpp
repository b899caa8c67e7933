/*
 * Describes the INPRICE table, in which item and level together form the primary key: an item
 * priced at levels 1, 2 and 3 has three rows, which sort next to each other.
 */
#include "platform/dictionary/INPRICE.h"

namespace kv {

namespace INPRICEInternal {

RecordLayout inpriceLayout{std::type_identity<INPRICERecord>{},
                           KV_RECORD_FIELDS(INPRICERecord, ItemID, PriceLevel, Price)};

}  // namespace INPRICEInternal

KV_DEFINE_FILE(INPRICE, INP, INPRICERecord, "INPrice", INPRICEInternal::inpriceLayout)

const Key INPRICERecord::KEYITEMLEVEL = INPRICE.key("KEYITEMLEVEL", KeyFlag::Primary | KeyFlag::NoCase,
                                                    Asc(&INPRICERecord::ItemID), Asc(&INPRICERecord::PriceLevel));

}  // namespace kv
