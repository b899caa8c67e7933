/*
 * Fills a list with printer names, runs the window until it closes and copies the user's choice to
 * the caller only when OK was pressed with a name that is not blank. Every other way out leaves
 * `printer` untouched and returns false.
 */
#include "platform/reportengine/ChoosePrinter.h"

#include "platform/expression/Bindings.h"
#include "platform/reportengine/PrintSpooler.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Window.h"

namespace kv {

bool ChoosePrinter(std::string_view title, std::string& printer, const std::vector<std::string>& moreChoices) {
  // Declared before the window, so that the variable and its binding outlive it.
  STRING<100> named;
  Bindings names;
  names.bindVariable("PRINTER", named);
  Window window("zunar$zunarrpt", "CHOOSEPRINTER$WINDOW");
  window.title = std::string(title);
  Control& list = window["?PRINTER"];
  list.choices = PrinterNames();
  // The two lists are not merged: a name in both is offered twice.
  list.choices.insert(list.choices.end(), moreChoices.begin(), moreChoices.end());
  list.choiceValues = list.choices;
  window.open(&names);
  bool chosen = false;
  while (window.accept()) {
    if (window.event() != Event::Accepted) continue;
    if (window.field() == window.number("?CANCEL")) {
      window.post(Event::CloseWindow);
    } else if (window.field() == window.number("?OK")) {
      // A blank name would print on no printer in particular.
      if (CLIP(named.view()).empty()) {
        MESSAGE("Choose a printer.", std::string(title), Icon::Exclamation);
        window.select(window.number("?PRINTER"));
        // `chosen` stays false and no close is posted, so the user can try again.
        continue;
      }
      chosen = true;
      window.post(Event::CloseWindow);
    }
  }
  window.setResponse(chosen ? 1 : 2);
  window.close();
  if (chosen) printer = CLIP(named.view());
  return chosen;
}

}  // namespace kv
