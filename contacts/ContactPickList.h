// ContactPickList: the contact manager's lists with a panel beside them
// (groups and their members, templates and their text) share their keys and
// their panel: F10 closes, Alt+I and Insert on the list add a row, and the
// panel follows the highlighted row from the moment the window opens.
#pragma once

#include <string_view>

#include "frame/PickListWindow.h"
#include "platform/data/Levels.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

template <class Row>
class ContactPickList : public PickList<Row> {
public:
  using PickList<Row>::PickList;

protected:
  using Base = PickList<Row>;

  // Shows what belongs to the highlighted row beside the list.
  virtual void ShowHighlighted() = 0;

  int control(std::string_view use) const { return this->window->number(use); }

  int TAKENEWSELECTION() override {
    int level = Base::TAKENEWSELECTION();
    if (FIELD() == this->ListControls.list) ShowHighlighted();
    return level;
  }

  int TAKEWINDOWEVENT() override {
    // The list is filled once the window has opened.
    if (EVENT() == Event::OpenWindow) {
      int level = Base::TAKEWINDOWEVENT();
      ShowHighlighted();
      return level;
    }
    if (EVENT() == Event::AlertKey) {
      int key = KEYCODE();
      int button = key == KeyCode::F10 ? this->ListControls.close : key == AltI ? control("?INSERT") : 0;
      if (button) {
        POST(Event::Accepted, button);
        return Level::Notify;
      }
    }
    return Base::TAKEWINDOWEVENT();
  }

  int TAKEFIELDEVENT() override {
    if (FIELD() == this->ListControls.list && EVENT() == Event::AlertKey &&
        KEYCODE() == KeyCode::Insert) {
      POST(Event::Accepted, control("?INSERT"));
      return Level::Notify;
    }
    return Base::TAKEFIELDEVENT();
  }

  // Asks the window for the keys above; a list that needs more asks after.
  void WindowOpened() override {
    this->window->alert(AltI);
    (*this->window)[this->ListControls.list].alerts.insert(KeyCode::Insert);
  }

private:
  static constexpr int AltI = KeyCode::Alt + 'I';
};

}  // namespace kv
