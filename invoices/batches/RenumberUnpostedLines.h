// The numbering of the unposted invoice lines that the batch list renews
// when it opens: ARDB:SEQUENCENO becomes 1, 2, 3 ... across the whole file,
// in the order the lines had, so each invoice keeps its lines' order and
// the numbers have no gaps.
#pragma once

namespace kv {

// Renumbers in one transaction on ARDETB (a 5-second wait; when it cannot
// begin, nothing is renumbered and false is answered without a message).
// A line that cannot be written is told and the others go on. ARDETB must
// be open.
bool RenumberUnpostedLines();

}  // namespace kv
