#include "platform/ui/RecordNavigation.h"

#include <array>
#include <utility>

#include "platform/data/Levels.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "platform/ui/Window.h"

namespace kv {

namespace {

constexpr std::array<std::pair<std::string_view, LONG>, 7> navigationButtons{{
    {"?TOOLBAR:DOWN", VcrForward},
    {"?TOOLBAR:UP", VcrBackward},
    {"?TOOLBAR:PAGEDOWN", VcrPageForward},
    {"?TOOLBAR:PAGEUP", VcrPageBackward},
    {"?TOOLBAR:TOP", VcrFirst},
    {"?TOOLBAR:BOTTOM", VcrLast},
    {"?TOOLBAR:INSERT", VcrInsert},
}};

}  // namespace

LONG VcrRequestOf(std::string_view use) {
  std::string name = UPPER(use);
  for (const auto& [button, request] : navigationButtons) {
    if (name == button) return request;
  }
  return VcrNone;
}

bool FormRecordNavigation::HasButtons() const {
  if (!form_ || !form_->window) return false;
  for (const auto& [button, request] : navigationButtons) {
    if (form_->window->find(button)) return true;
  }
  return false;
}

int FormRecordNavigation::TakeEvent() {
  Window* window = form_ ? form_->window : nullptr;
  if (!window || window->event() != Event::Accepted || !window->field()) return Level::Benign;
  int control = window->field();
  if (control == form_->OkControl && okPosted_) {
    okPosted_ = false;
    return Level::Benign;
  }
  const Control* c = window->find(control);
  LONG request = c ? VcrRequestOf(c->use()) : VcrNone;
  if (request == VcrNone) {
    // Anything else the user does drops a request whose save failed; the
    // fields that OK itself accepts do not.
    if (!window->acceptingAll()) pending_ = VcrNone;
    return Level::Benign;
  }
  pending_ = request;
  if (form_->Request == ViewRecord || !form_->OkControl) {
    form_->SETRESPONSE(RequestCancelled);
  } else {
    okPosted_ = true;
    window->post(Event::Accepted, form_->OkControl);
  }
  return Level::Notify;
}

void FormRecordNavigation::Kill() {
  if (!form_ || !form_->VCRRequest) return;
  bool done = form_->Response == RequestCompleted || form_->Request == ViewRecord || !form_->OkControl;
  *form_->VCRRequest = pending_ != VcrNone && done ? pending_ : VcrNone;
  pending_ = VcrNone;
  okPosted_ = false;
}

}  // namespace kv
