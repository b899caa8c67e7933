// InvoiceEntryForm: the base of the forms that enter one unposted document
// of the invoice header file ARINVB in a batch (the trade invoice form
// UpdateARInv, the progress and retention billing form UpdateARBill). It
// holds what such a form does alike: its window and the names its layout
// binds, the files it opens, the customer typed by number or by the start of
// its name with the name list, the customer details and envelope, the job
// checks, the ledger account look-ups, the wizard's Back and Next and the
// lien waiver (InvoiceEntryFormFields.cpp).
//
// A member derives from it with its procedure name, keeps its own controls,
// lists and figures, and answers the hooks: what the customer routine does
// once a customer is chosen, how a typed customer number is checked, how the
// wizard shows a step, and the rare places where members part (a typed name
// that matches no customer, a cancelled customer pick list).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "receivables/InvoiceEntryAmounts.h"

namespace kv {

class RELATIONMANAGER;

class InvoiceEntryForm : public FrameWindowManager {
public:
  // ---- window values every member shows ----
  STRING<10> ENTEREDCUSTOMER;
  STRING<50> LOCALCUSTOMERNAME;
  STRING<60> CUSTOMERCITYSTATEZIP;
  InvoiceWindowAmounts Amounts;  // TOTALTAX, TOTALTAXRATE, NETINVOICEAMOUNT and the member's own
  BYTE EntryWizard = 0;
  int WizardStep = 1;
  BYTE SeveralMatches = 0;       // a typed name matched more than one customer

  // The control of a USE name ("?ARIB:JOBID").
  int control(std::string_view use) const;
  // The window is re-accepting every field for a save: handlers and
  // recomputations do nothing then.
  bool inAcceptAllPass() const;
  // With the entry wizard on, shows its step; with it off, nothing.
  virtual void wizardToStep(int step) = 0;
  // The wizard switched on (its buttons and the current step) or off.
  virtual void applyWizardSwitch() = 0;

protected:
  // The pick list of customers has the same number in every member.
  static constexpr int CustomerPickList = 1;

  // `procedure` names the member (its window's position and help are kept
  // under it). Binds the window values above to their layout names.
  InvoiceEntryForm(const char* procedure, Window& window, NextTabStopClass& navigation);

  // The handler of an accepted control: Level::Benign, or Level::Notify when
  // it ended the event (the focus went back to a field).
  template <class Form>
  struct FieldAction {
    const char* use;
    int (Form::*handler)();
  };
  // Runs the handler of `field` among `actions`; -1 when it has none.
  template <class Form>
  static int runFieldAction(Form& form, std::span<const FieldAction<Form>> actions, int field) {
    for (const FieldAction<Form>& action : actions) {
      if (field == form.control(action.use)) return (form.*action.handler)();
    }
    return -1;
  }

  // ---- what the handlers share ----
  bool viewOnly() const;            // request 6: nothing is written
  int pickList(int number);         // the pick list's answer; cancelled in view mode
  void readInvoiceCustomer();       // ARC := the document's customer (cleared when none)
  void showControls(std::initializer_list<const char*> uses, bool shown);
  // Opens each file, remembering those that opened, for closeFiles.
  void openEach(std::initializer_list<RELATIONMANAGER*> files);
  void closeFiles();
  bool filesOpen() const { return !openedFiles_.empty(); }

  // ---- the customer (InvoiceEntryFormFields.cpp) ----
  int enteredCustomerAccepted();
  int pickCustomerForField();
  int customerLookupPressed();
  int customerNameChosen();
  void afterCustomerSet();
  void showCustomerNames();
  int showCustomerDetails();
  int printEnvelope();
  // The customer number in ARIB:CustomerID was typed or taken.
  virtual int customerIDAccepted() = 0;
  // The member's customer routine, once a customer is set.
  virtual void customerChosen() = 0;
  // A typed name starts no active customer's name: the pick list offers one.
  virtual int noCustomerOfTypedName();
  // The customer pick list was cancelled: the document keeps its customer.
  virtual void customerPickCancelled();

  // ---- the job ----
  // The job list of several matches of a typed job ID, opened just below
  // `field`; the chosen line, or a blank one, comes back.
  std::string showJobLines(const std::vector<std::string>& lines, int field);
  // A closed job is refused; an inactive one only when the user says so.
  bool jobMayBeUsed();
  // The document's customer is not the job's: the user may make it the
  // job's customer for good. Nothing is asked in view mode.
  void offerJobToCustomer();

  // ---- the ledger accounts ----
  bool lookUpAccount(STRING<12>& account, int field, int pickList);
  int accountLookupPressed(STRING<12>& account, int pickList, const char* accounts);

  // ---- wizard and lien waiver ----
  int wizardBack();
  int wizardNext();
  int printLienWaiver();

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;

private:
  std::vector<RELATIONMANAGER*> openedFiles_;
};

}  // namespace kv
