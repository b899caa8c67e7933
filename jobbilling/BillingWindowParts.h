// What the job-billing windows share: the tagged lists (the tag view, the
// tag buttons), the date limits with their calendar and editing keys, the
// invoice batch field and its pick list, and the choice of invoice
// numbering.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "jobbilling/JobBillingShared.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"
#include "platform/ui/Control.h"

namespace kv {

// Which rows a tagged list shows: every row, the tagged only, or the
// untagged only; the "show tags" button cycles them.
class TagView {
public:
  bool shows(bool tagged) const { return view_ == 0 || (view_ == 1) == tagged; }
  // Moves to the next view and answers its caption ("Show All",
  // "Showing Tagged", "Showing UnTagged").
  const char* next();

private:
  int view_ = 0;
};

// "Tag All": every listed ID, and only those.
void TagEvery(std::vector<ULONG>& tags, const std::vector<ULONG>& listed);
// "Rev tags": the listed IDs that were not tagged; tags of IDs not listed go.
void ReverseTags(std::vector<ULONG>& tags, const std::vector<ULONG>& listed);

// The calendar "Select a Date" on the date; a chosen day replaces it.
void PickCalendarDate(LONG& date);

// The batch's description, or nothing when the batch is not on file.
std::optional<std::string> BatchDescription(USHORT batchID);
// The batch pick list opened on the batch: the batch chosen (its record in
// ARB), or nothing when the user cancelled.
std::optional<USHORT> PickBatch(USHORT batchID);

// Shows on the radio of the next available number the company's next
// invoice number, or that the feature is off (and disables it). Whether
// the company numbers its invoices.
bool ShowNumberingChoice(Control& radio);

}  // namespace kv
