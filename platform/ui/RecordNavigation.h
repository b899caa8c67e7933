// Record navigation from a form: the toolbar's navigation buttons in a
// form that a list opened. A button saves the form's record as OK would and
// leaves the list a request in VCRREQUEST: open the form again on the next
// (previous, first, last ...) record of the list, or on a new record. The
// list (BROWSECLASS::Ask) carries the request out and clears it.
//
//   toolbar button        request
//   "?Toolbar:Down"       VcrForward        the next row
//   "?Toolbar:Up"         VcrBackward       the row before
//   "?Toolbar:PageDown"   VcrPageForward    a page of rows on
//   "?Toolbar:PageUp"     VcrPageBackward   a page of rows back
//   "?Toolbar:Top"        VcrFirst          the first row
//   "?Toolbar:Bottom"     VcrLast           the last row
//   "?Toolbar:Insert"     VcrInsert         a new record
//
// The request stands only when the record was saved (or the form only
// viewed it): a save that fails keeps the form open, and whatever the user
// does next starts afresh.
#pragma once

#include <string_view>

#include "platform/runtime/Types.h"
#include "platform/ui/WindowComponent.h"

namespace kv {

class WINDOWMANAGER;

constexpr LONG VcrNone = 0;
constexpr LONG VcrForward = 1;
constexpr LONG VcrBackward = 2;
constexpr LONG VcrPageForward = 3;
constexpr LONG VcrPageBackward = 4;
constexpr LONG VcrFirst = 5;
constexpr LONG VcrLast = 6;
constexpr LONG VcrInsert = 7;

// The request of a toolbar button by its USE name (any letter case);
// VcrNone for any other control.
LONG VcrRequestOf(std::string_view use);

class FormRecordNavigation : public WindowComponent {
public:
  // The form's manager: its window, OK button, request and VCRRequest.
  void Init(WINDOWMANAGER& form) { form_ = &form; }
  // Whether the form's window has any navigation button.
  bool HasButtons() const;

  int TakeEvent() override;
  // The request is left for the list as the form closes.
  void Kill() override;

  LONG Pending() const { return pending_; }

private:
  WINDOWMANAGER* form_ = nullptr;
  LONG pending_ = VcrNone;
  bool okPosted_ = false;
};

}  // namespace kv
