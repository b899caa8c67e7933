// CALENDARCLASS: the pop-up calendar. Ask shows it on a date; a chosen date
// leaves Response RequestCompleted and SelectedDate the day chosen.
#pragma once

#include <string>
#include <string_view>

namespace kv {

class CALENDARCLASS {
public:
  int Ask(std::string_view title, long date);
  int Response = 0;
  long SelectedDate = 0;
};

}  // namespace kv
