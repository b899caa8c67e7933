/*
 * Steps the tag view, edits tag lists in place, and reads batch and company records through the
 * shared ARB and SYS buffers. Results go back through the caller's references or as an optional,
 * so a missing or cancelled batch is an empty value, not an error.
 */
#include "jobbilling/BillingWindowParts.h"

#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/CALENDARCLASS.h"
#include "platform/ui/Requests.h"

namespace kv {

const char* TagView::next() {
  static constexpr const char* Captions[] = {"Show All", "Showing Tagged", "Showing UnTagged"};
  // Wraps after the last view: 0, 1, 2, then 0 again.
  view_ = (view_ + 1) % 3;
  return Captions[view_];
}

void TagEvery(std::vector<ULONG>& tags, const std::vector<ULONG>& listed) {
  tags.clear();
  for (ULONG id : listed) {
    // The check keeps an ID listed twice tagged; a second toggle would take its tag off.
    if (!IsTagged(tags, id)) ToggleTag(tags, id);
  }
}

void ReverseTags(std::vector<ULONG>& tags, const std::vector<ULONG>& listed) {
  // The old tags are copied because the list is emptied before it is compared with them.
  const std::vector<ULONG> before = tags;
  tags.clear();
  for (ULONG id : listed) {
    if (!IsTagged(before, id) && !IsTagged(tags, id)) ToggleTag(tags, id);
  }
}

void PickCalendarDate(LONG& date) {
  CALENDARCLASS calendar;
  if (calendar.Ask("Select a Date", date) == RequestCompleted) date = static_cast<LONG>(calendar.SelectedDate);
}

std::optional<std::string> BatchDescription(USHORT batchID) {
  if (batchID == 0) return std::nullopt;
  CLEAR(ARBATCH);
  ARB.BatchID = batchID;
  if (ACCESS::ARBATCH.TryFetch(ARB.KEYBATCHID) != Level::Benign) return std::nullopt;
  return std::string(ARB.Description.view());
}

std::optional<USHORT> PickBatch(USHORT batchID) {
  CLEAR(ARBATCH);
  ARB.BatchID = batchID;
  GLOBALREQUEST = SelectRecord;
  // Preset to cancelled, so a pick list that sets no answer counts as no choice.
  GLOBALRESPONSE = RequestCancelled;
  if (CallProcedure("SelectAIABatch") && GLOBALRESPONSE == RequestCompleted) return ARB.BatchID;
  return std::nullopt;
}

bool ShowNumberingChoice(Control& radio) {
  ReadCompanySetUp();
  const bool counter = SYS.UseNextInvoiceNo == 1;
  radio.text = counter ? "Next Available Invoice Number (" + std::to_string(SYS.NextInvoiceNo) + ")"
                       : std::string("Next Available Invoice Number (Feature Not Enabled)");
  radio.disabled = !counter;
  return counter;
}

}  // namespace kv
