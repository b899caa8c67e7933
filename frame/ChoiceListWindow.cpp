/*
 * Brings the ways of choosing a row together in one call of Choose, which the derived window
 * supplies. SetUpChoice must run on the open window first, since the event methods compare against
 * the control numbers it stores.
 */
#include "frame/ChoiceListWindow.h"

#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

void ChoiceListWindow::SetUpChoice(std::string_view listUse, std::string_view selectUse) {
  ChoiceList = window->number(listUse);
  SelectButton = window->number(selectUse);
  (*window)[ChoiceList].alerts.insert(KeyCode::MouseLeft2);
}

int ChoiceListWindow::TAKEACCEPTED() {
  // A level other than zero from the base ends the handling here, and nothing is chosen.
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  if (ACCEPTED() == SelectButton || ACCEPTED() == ChoiceList) Choose();
  return Level::Benign;
}

int ChoiceListWindow::TAKEFIELDEVENT() {
  if (FIELD() == ChoiceList && EVENT() == Event::AlertKey && KEYCODE() == KeyCode::MouseLeft2) {
    // The double click is posted as a press of Select, so it reaches Choose through TAKEACCEPTED.
    POST(Event::Accepted, SelectButton);
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

}  // namespace kv
