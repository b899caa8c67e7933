/*
 * Fills a control's choices from a view, one per record, at the first event or on a forced reset;
 * a flag records that this was tried.
 */
#include "platform/ui/FILEDROPCLASS.h"

#include "platform/data/ViewManager.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"

namespace kv {

void FILEDROPCLASS::Init(Window& window, int control, VIEWMANAGER& view, const FieldRef& shown,
                         std::optional<FieldRef> value) {
  window_ = &window;
  control_ = control;
  view_ = &view;
  shown_ = shown;
  value_ = value.value_or(shown);
}

void FILEDROPCLASS::Fill() {
  Control* c = window_ ? window_->find(control_) : nullptr;
  if (!c || !view_) return;
  c->choices.clear();
  c->choiceValues.clear();
  // Set before the view is opened, so a failed open is not repeated at each event; a forced Reset
  // tries again.
  filled_ = true;
  if (view_->Open() != Level::Benign) return;
  while (view_->Next() == Level::Benign) {
    c->choices.push_back(CLIP(shown_.get().toString()));
    c->choiceValues.push_back(CLIP(value_.get().toString()));
  }
  view_->Close();
  c->display();
}

int FILEDROPCLASS::TakeEvent() {
  if (!filled_) Fill();
  return Level::Benign;
}

void FILEDROPCLASS::Reset(bool force) {
  if (force || !filled_) Fill();
}

}  // namespace kv
