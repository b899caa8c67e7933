// BatchTags: what the batch lists (the invoice batch list, the receipts
// list, the cash registers) share about tagged batches and batches in use.
// A list tags batches in TAGQUE, in the order the user tagged them, and
// marks the batch a user works in with the user's ID (InUseBy), so that
// another user is asked before working in it too.
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

// The texts of a list's button that turns over which rows it shows: all
// (0), the tagged only (1), the untagged only (2).
extern const char* const ShowTagTexts[3];

// Whether the batch's ID is in TAGQUE.
bool BatchTagged(USHORT batchID);

// Adds the batch at the end of TAGQUE.
void AddBatchTag(USHORT batchID);

// Takes every row of the batch out of TAGQUE.
void RemoveBatchTag(USHORT batchID);

// Whether the user is signed on in this company. A NETUSER file that cannot
// be read counts as signed on, so that the question about a batch in use
// is asked rather than skipped.
bool SignedOnInCompany(const std::string& user);

// Asks whether to work in a batch that `holder` has in use ("This invoice
// batch is flagged as being in use ..."); `batchNoun` is "invoice batch" or
// "receipt batch". True when the user chose Proceed.
bool ProceedInBatchInUse(std::string_view batchNoun, const std::string& holder);

// The same question about a cash register that `holder` has open in the
// sale screen, titled "Register In Use". True when the user chose Proceed.
bool ProceedInRegisterInUse(const std::string& holder);

}  // namespace kv
