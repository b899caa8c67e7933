// What every posting list (invoice batches, receipts, registers) does once
// its own checks have passed: it takes the company's one posting task,
// raises the posting alert, takes the copy before posting when the user
// asks for one, runs the posting engine, and on the engine's "posted" does
// the list's own after-work; the task is then released. The outcome line
// names the engine's own count and total of this posting, or why nothing
// was posted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Types.h"

namespace kv {

struct PostingHandOff {
  std::string_view task;                // the NETUSER task text ("posting A/R Receipts")
  BYTE postType = 0;                    // the kind of posting the engine is handed
  bool backupFirst = false;             // the user keeps a copy before each posting
  std::string_view one, many;           // "receipt", "receipts" in the outcome line
  std::function<void()> runEngine;      // POSTINGCONTROL, with the list's own last step
  std::function<void()> afterPosted;    // the list's work after a posting
};

// Tells a refusal: its text, caption and icon.
using PostingRefusalTeller = std::function<void(const std::string&, std::string_view, std::string_view)>;

// Hands the tagged documents to the engine. A refusal before the engine
// ran (another user posting, NETUSER unreadable) goes to `refuse` and
// answers nothing; otherwise the outcome line.
std::optional<std::string> HandOverPosting(const PostingHandOff& handOff, const PostingRefusalTeller& refuse);

}  // namespace kv
