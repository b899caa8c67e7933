/*
 * Defines the billing craft file; its one key is the craft code itself, which is not numbered
 * automatically and is compared without regard to letter case.
 */
#include "platform/dictionary/PRBCRAFT.h"

namespace kv {

namespace PRBCRAFTInternal {

RecordLayout layout{std::type_identity<PRBCRAFTRecord>{}, KV_RECORD_FIELDS(PRBCRAFTRecord, Craft, Description, ChargeRate)};

}  // namespace PRBCRAFTInternal

KV_DEFINE_FILE(PRBCRAFT, PRBC, PRBCRAFTRecord, "PRBCraft", PRBCRAFTInternal::layout)

const Key PRBCRAFTRecord::KEYCRAFT = PRBCRAFT.key("KEYCRAFT", KeyFlag::Primary | KeyFlag::NoCase, Asc(&PRBCRAFTRecord::Craft));

}  // namespace kv
