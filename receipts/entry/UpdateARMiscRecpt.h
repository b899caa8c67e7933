// The miscellaneous receipt form UpdateARMiscRecpt: money received with no
// invoice behind it, from a customer or anyone else, credited to a ledger
// account, a job's income or a job cost code; a member of the receipt forms
// (ReceiptEntryForm.h). Its window manager is shared
// by the files UpdateARMiscRecpt*.cpp: the opening, priming and the
// procedures it calls (UpdateARMiscRecpt.cpp), the field actions
// (UpdateARMiscRecptFields.cpp), and OK and Cancel
// (UpdateARMiscRecptSave.cpp).
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Types.h"
#include "platform/ui/Window.h"
#include "receipts/entry/ReceiptEntryForm.h"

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

class UpdateARMiscRecptWindow : public ReceiptEntryForm {
public:
  UpdateARMiscRecptWindow(Window& window, NextTabStopClass& navigation);

  int Init() override;
  void PRIMEFIELDS() override;
  void PRIMENEXTINSERT() override;
  void SETRESPONSE(int response) override;
  int TAKESELECTED() override;

  // Lookups by number.
  static constexpr int AccountPickList = 2;
  static constexpr int JobPickList = 3;
  static constexpr int CostCodePickList = 5;
  static constexpr int AttachmentForm = 6;
  static constexpr int NoteForm = 7;

  // ---- field actions (UpdateARMiscRecptFields.cpp) ----
  int takeFieldAccepted(int control) override;
  void takeFieldInSavePass(int control) override;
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

  // ---- OK and Cancel (UpdateARMiscRecptSave.cpp) ----
  bool saveChecks() override;
  bool controlAccountAllowed();
  // False, told, when a customer, account, job or cost code is not on file.
  bool referencesExist();

  bool nonCustomer() const { return RECEIPTSOURCE.view() == std::string_view("N"); }
  std::string creditType() const;

  // ---- window values ----
  STRING<1> RECEIPTSOURCE;
  STRING<15> CREDITTYPE;
  STRING<30> CHECKINGDESC;
  STRING<30> CREDITDESC;
  STRING<30> CODEDESC;
  bool KeepNonCustomerChoice = false;

private:
  void bindNames();
  bool openFiles() override;
  void readCompanySetUp() override;
  void beforeClosing() override;
  void showStoredReceipt();
  void enableCustomerControls(bool customer);

  std::string companyCreditAccount_;
  std::string companyCashAccount_;
};

void UpdateARMiscRecpt();

}  // namespace kv
