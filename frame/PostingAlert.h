// The alert a list raises before it hands a posting to the posting engine:
// "Posting Alert" set to "0" in the company's section of NetNotify.ini in
// the control folder, which the other stations of the company watch.
#pragma once

namespace kv {

// Writes the alert; a file that cannot be written is told, and the posting
// goes on.
void RaisePostingAlert();

}  // namespace kv
