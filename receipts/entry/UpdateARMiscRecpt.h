// The miscellaneous receipt form UpdateARMiscRecpt: money received with no
// invoice behind it, from a customer or anyone else, credited to a ledger
// account, a job's income or a job cost code. Its window manager is shared
// by the files UpdateARMiscRecpt*.cpp: the opening, priming and the
// procedures it calls (UpdateARMiscRecpt.cpp), the field actions
// (UpdateARMiscRecptFields.cpp), and OK and Cancel
// (UpdateARMiscRecptSave.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "receipts/entry/ReceiptAttachmentTabs.h"
#include "receipts/entry/ReceiptCardPayment.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Types.h"
#include "platform/ui/Window.h"

namespace kv {

// The credit types of a miscellaneous receipt, as the drop list shows them.
inline constexpr std::string_view CreditToAccount = "G/L Account";
inline constexpr std::string_view CreditToJobIncome = "Job Income";
inline constexpr std::string_view CreditToCostCode = "Job/Cost Code";


// The credit type a stored receipt stands for: no job is a ledger account,
// a job without a cost code its income, both a cost code.
std::string_view MiscReceiptCreditType(std::string_view jobID, std::string_view costCode);

// The job-cost key of a job's cost code: the job (10), the code part of the
// cost code (its first `codeLength` characters, to 10) and the 4 characters
// of cost type after it.
std::string JobCostKey(std::string_view jobID, std::string_view costCode, int codeLength);

class UpdateARMiscRecptWindow : public FrameWindowManager {
public:
  using FrameWindowManager::Run;

  UpdateARMiscRecptWindow(Window& window, NextTabStopClass& navigation);

  int Init() override;
  int Kill() override;
  int Ask() override;
  void PRIMEFIELDS() override;
  void PRIMENEXTINSERT() override;
  int Run(int number, int request) override;
  void SETRESPONSE(int response) override;
  int TAKEACCEPTED() override;
  int TAKECOMPLETED() override;
  int TAKEFIELDEVENT() override;
  int TAKESELECTED() override;

  // Lookups by number.
  static constexpr int CustomerPickList = 1;
  static constexpr int AccountPickList = 2;
  static constexpr int JobPickList = 3;
  static constexpr int CostCodePickList = 5;
  static constexpr int AttachmentForm = 6;
  static constexpr int NoteForm = 7;

  // ---- field actions (UpdateARMiscRecptFields.cpp) ----
  int takeFieldAccepted(int control);
  void sourceChosen();
  void customerEntered();
  bool customerAccepted();
  bool lookUpAccount(STRING<12>& account, int field, bool fromButton);
  bool lookUpJob(bool fromButton);
  bool lookUpCostCode(bool fromButton);
  void creditTypeAccepted();
  void showCreditControls();
  void showDescriptions();
  void warnOfOpenInvoices();
  void pressCardButton();

  int TAKEEVENT() override;

  // ---- OK and Cancel (UpdateARMiscRecptSave.cpp) ----
  bool saveChecks();
  bool controlAccountAllowed();
  bool depositReferenceAllowed();
  bool refusedReadOnly();
  // False, told, when a customer, account, job or cost code is not on file.
  bool referencesExist();
  void removeUnsavedAttachments();

  int control(std::string_view use) const { return QuickWindow.number(use); }
  bool inAcceptAllPass() const { return QuickWindow.acceptingAll(); }
  bool nonCustomer() const { return RECEIPTSOURCE.view() == std::string_view("N"); }
  std::string creditType() const;

  // ---- window values ----
  STRING<1> RECEIPTSOURCE;
  STRING<15> CREDITTYPE;
  STRING<10> ENTEREDCUSTOMER;
  STRING<50> LOCALCUSTOMER;
  STRING<30> CHECKINGDESC;
  STRING<30> CREDITDESC;
  STRING<30> CODEDESC;
  bool MiscReceiptSaved = false;

  ReceiptAttachmentTabs Tabs;
  ReceiptCardPayment Card;
  bool KeepNonCustomerChoice = false;

private:
  void bindNames();
  // False when a file could not be opened (the failed open was told): the
  // form does not open.
  bool openFiles();
  void closeFiles();
  void readCompanySetUp();
  void showStoredReceipt();
  void enableCustomerControls(bool customer);

  Window& QuickWindow;
  NextTabStopClass& Navigation;
  Bindings Names;
  std::optional<OpenedFor> files_;
  std::string companyCreditAccount_;
  std::string companyCashAccount_;
  BYTE cardProcessor_ = 0;
};

void UpdateARMiscRecpt();

}  // namespace kv
