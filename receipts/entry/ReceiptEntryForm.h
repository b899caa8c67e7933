// ReceiptEntryForm: the base of the two forms that enter one unposted
// receipt of the ARRCPTB file in a receipt batch (the invoice receipt form
// UpdateARRecpt, the miscellaneous receipt form UpdateARMiscRecpt). It holds
// what they do alike: the window with the customer typed and its name, the
// files the form opens, the opening of the receipt (the history key, a view
// that changes nothing, the receipt read and primed) and of its window (the
// frame's keys, F2 on a field with a look-up button, the date keys on the
// receipt date, help and navigation), the title, the procedures run by
// number, the customer found by the start of its name, the defaults a new
// receipt takes from its batch and the last receipt, the Attachments and
// Notes tabs (ReceiptAttachmentTabs.h), the card button
// (ReceiptCardPayment.h), the read-only refusal, the save's checks run
// before OK, the rule that keeps a deposit reference to one checking
// account, and the closing of a receipt left without saving.
//
// A member derives from it with its ReceiptFormDesign (its procedure name,
// its pick lists and sub-forms by number, the fields the history key brings
// back, its look-up buttons, its help topic and the texts its messages
// show), keeps its own controls and checks, and answers the hooks: the
// company set-up it reads, the checks of its save, what an accepted field
// does, and what a receipt left without saving leaves behind.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"
#include "platform/ui/Window.h"
#include "receipts/entry/ReceiptAttachmentTabs.h"
#include "receipts/entry/ReceiptCardPayment.h"

namespace kv {

class RELATIONMANAGER;
struct ARCUSTRecord;

// "Adding a Receipt in Batch (30) Weekly", "Changing a Receipt ...", "View Record ...".
std::string ReceiptFormTitle(int request, USHORT batchID, std::string_view batchDescription);

// What a typed customer entry stands for: a number when every character is
// a digit, a blank or a NUL; otherwise the start of a name.
bool CustomerEntryIsNumber(std::string_view entered);

// A field and the button that looks up its value.
struct LookupButton {
  const char* field;
  const char* button;
};

// A procedure the form runs by its number (its pick lists and sub-forms).
struct NumberedReceiptProcedure {
  int number;
  const char* name;
};

// What tells one receipt form from the other to the base.
struct ReceiptFormDesign {
  const char* procedure;  // its window's position, help and auto-entry are kept under it
  ReceiptFormKind kind;
  int attachmentForm;  // the run numbers of the attachment form and the note form
  int noteForm;
  std::span<const NumberedReceiptProcedure> procedures;
  std::span<const char* const> historyControls;  // the receipt's fields the history key restores
  std::span<const LookupButton> lookups;         // F2 in the field presses its button
  const char* helpTopic;
  // "Deposit Reference 'DEP-7" + usedFor + "1010" + twoAccounts, the
  // refusal of a deposit reference of another checking account.
  const char* depositUsedFor;
  const char* depositTwoAccounts;
};

class ReceiptEntryForm : public FrameWindowManager {
public:
  using FrameWindowManager::Run;

  int Kill() override;
  int Ask() override;
  int Run(int number, int request) override;
  int TAKEACCEPTED() override;
  int TAKECOMPLETED() override;
  int TAKEEVENT() override;
  int TAKEFIELDEVENT() override;

  // The control of a USE name ("?ARRB:JOBID").
  int control(std::string_view use) const { return QuickWindow.number(use); }
  // The window is re-accepting every field for a save.
  bool inAcceptAllPass() const { return QuickWindow.acceptingAll(); }
  // A read-only user is told and refused.
  bool refusedReadOnly();
  // A deposit reference goes to one checking account, among the other
  // unposted receipts as they are stored now; false, told, when the
  // reference is another account's.
  bool depositReferenceAllowed();

  // ---- window values both forms show ----
  STRING<10> ENTEREDCUSTOMER;
  STRING<50> LOCALCUSTOMER;

  ReceiptAttachmentTabs Tabs;
  ReceiptCardPayment Card;
  // The receipt passed the checks of OK (and is being, or was, saved).
  bool ReceiptSaved = false;

  // Lookups by number: the customer pick list is the same in both.
  static constexpr int CustomerPickList = 1;

protected:
  // Binds the window values above to their layout names.
  ReceiptEntryForm(const ReceiptFormDesign& design, Window& window, NextTabStopClass& navigation);

  // ---- opening ----
  // The frame, the history key over `history`, the files, the company
  // set-up, Cancel and OK, a view that changes nothing; `staysOpen`: an
  // insert keeps the form open for the next receipt. The receipt of a
  // change is read and the record primed: Level::Benign, or the level the
  // form ends with.
  int openReceipt(std::vector<unsigned char>& history, bool staysOpen);
  // The window opened with the history fields, easy auto-entry of
  // `remembered`, the frame's keys, F2 on the look-up fields, the date keys,
  // help and navigation, the first tab shown.
  void openReceiptWindow(std::initializer_list<std::string_view> remembered);
  // Opens the files for closeFiles; false when one could not be opened (the
  // failed open was told): the form does not open.
  bool openEach(std::initializer_list<RELATIONMANAGER*> files);
  void closeFiles();
  // LOCALCUSTOMER := the name of the receipt's customer (blank when none).
  void showCustomerName();
  // The card button works only when the company has a card processor and
  // the form does not only view.
  void showCardButton();

  // ---- a new receipt ----
  // The batch, the deposit reference of the last receipt and the batch's
  // checking account, else `cashAccount`, the company's.
  void primeFromBatch(std::string_view cashAccount);

  // ---- the customer ----
  // Whether the customer entry is a number (CustomerEntryIsNumber): then
  // it is the receipt's customer ID.
  bool customerNumberEntered();
  // The customers whose names start with `entered` (its case aside), the
  // first of them in `first`: 0, 1, or 2 for several.
  static int customersNamed(const std::string& entered, ARCUSTRecord& first);
  // The customer pick list, opened on the customer in the ARCUST buffer:
  // the one chosen becomes the receipt's. Whether one was chosen.
  bool customerPicked();

  // ---- the member's hooks ----
  // The files the form opens (openEach; false when one could not be
  // opened) and the company set-up it reads.
  virtual bool openFiles() = 0;
  virtual void readCompanySetUp() = 0;
  // The checks of OK, in their order; false (the cursor where the clerk
  // mends it) when the receipt may not be saved.
  virtual bool saveChecks() = 0;
  // What an accepted field does, after the frame's own handling.
  virtual int takeFieldAccepted(int field) = 0;
  // The save's pass over every field: what `field` still does then.
  virtual void takeFieldInSavePass(int field) = 0;
  // The form closes, before the frame lets its window go: what a receipt
  // that was not saved leaves behind goes.
  virtual void beforeClosing() = 0;

  // ---- closing without saving ----
  // The card's answer to the closing (`card`) and, when it asked nothing,
  // confirmsCancel say whether the form closes; a new receipt that a sale
  // stored goes again. False, the form staying open, when it does not close.
  bool closesUnsaved(ReceiptCardPayment::Closing card);
  // The question of a cancel: the frame's, unless the member asks its own.
  virtual bool confirmsCancel() { return CancelConfirmed(); }

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;
  const ReceiptFormDesign& Design;
  BYTE cardProcessor_ = 0;

private:
  std::optional<OpenedFor> files_;
};

}  // namespace kv
