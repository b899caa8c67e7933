// RecipientTickListWindow: the window manager of a "Select Email
// Recipient(s)" window, whose list ?RECIPIENTLIST offers the recipients of
// a mailed printout with a tick in its first column. Space turns the
// highlighted row's tick over and moves on; a click on the first column
// turns the clicked row's tick over; ?PROCEED asks the window to keep the
// ticked rows. Every other row is shaded with the user's list colour.
#pragma once

#include "frame/FrameWindowManager.h"

namespace kv {

class QueueBase;
class Window;

class RecipientTickListWindow : public FrameWindowManager {
public:
  using FrameWindowManager::FrameWindowManager;

  int TAKEACCEPTED() override;
  int TAKEFIELDEVENT() override;
  int TAKENEWSELECTION() override;

protected:
  // Shows `rows` in the open window's list, the first row highlighted.
  void SetUpRecipientList(Window& form, QueueBase& rows);
  // Turns the tick of the list's row `at` (from 1) over.
  virtual void ToggleRecipient(int at) = 0;
  // The user pressed Proceed.
  virtual void ProceedWithRecipients() = 0;

private:
  void toggleAndShow(int at);

  int List = 0;
  int ProceedButton = 0;
};

}  // namespace kv
