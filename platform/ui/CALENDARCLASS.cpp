/*
 * Puts the AskCalendar answer into Response and SelectedDate; without a choice, SelectedDate falls
 * back to the date passed in.
 */
#include "platform/ui/CALENDARCLASS.h"

#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"

namespace kv {

int CALENDARCLASS::Ask(std::string_view title, long date) {
  std::optional<long> chosen = AskCalendar({std::string(title), date});
  Response = chosen ? RequestCompleted : RequestCancelled;
  SelectedDate = chosen.value_or(date);
  return Response;
}

}  // namespace kv
