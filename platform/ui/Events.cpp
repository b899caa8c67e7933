/*
 * Gives event numbers readable names: a fixed word for those listed, and a name built from the
 * number for the rest.
 */
#include "platform/ui/Events.h"

namespace kv {

std::string EventName(int event) {
  switch (event) {
    case Event::Accepted: return "Accepted";
    case Event::NewSelection: return "NewSelection";
    case Event::HeaderPressed: return "HeaderPressed";
    case Event::Selected: return "Selected";
    case Event::Rejected: return "Rejected";
    case Event::PreAlertKey: return "PreAlertKey";
    case Event::AlertKey: return "AlertKey";
    case Event::Drop: return "Drop";
    case Event::TabChanging: return "TabChanging";
    case Event::CloseWindow: return "CloseWindow";
    case Event::CloseDown: return "CloseDown";
    case Event::OpenWindow: return "OpenWindow";
    case Event::LoseFocus: return "LoseFocus";
    case Event::GainFocus: return "GainFocus";
    case Event::Timer: return "Timer";
    case Event::Sized: return "Sized";
    case Event::Completed: return "Completed";
    default: break;
  }
  // Numbers from Event::User up are named by their distance from it, so Event::User + 3 gives
  // "User+3" and Event::User itself "User+0". Any other unlisted number is written out in full
  // after "Event".
  if (event >= Event::User) return "User+" + std::to_string(event - Event::User);
  return "Event" + std::to_string(event);
}

}  // namespace kv
