// The invoice receipt form UpdateARRecpt: one receipt of a customer applied
// to the customer's open invoices, a member of the receipt forms
// (ReceiptEntryForm.h). Its window manager is shared by the files
// UpdateARRecpt*.cpp, each of which holds one concern: the opening, closing
// and the procedures it calls (UpdateARRecpt.cpp), the open-invoice list
// (UpdateARRecptList.cpp), applying the receipt and the automatic
// distribution (UpdateARRecptApply.cpp), the save checks and Cancel
// (UpdateARRecptSave.cpp), and the field and list actions
// (UpdateARRecptFields.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dictionary/ARRCPTB.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Window.h"
#include "receipts/entry/OpenInvoiceRows.h"
#include "receipts/entry/ReceiptApplications.h"
#include "receipts/entry/ReceiptEntryForm.h"
#include "receivables/ReceiptApplication.h"

namespace kv {

// The list's sort key of an invoice number: zeros in front up to 10
// characters, or its first 10 characters.
std::string InvoiceSortKey(std::string_view invoiceNo);

// Every field of ARI that choosing an invoice for the open-invoice list and
// building its row read (openInvoiceCandidate, addInvoiceRow): the list
// reads only these of each invoice. A field those read and this leaves out
// would show blank.
FieldsRead OpenInvoiceRowFields();

class UpdateARRecptWindow : public ReceiptEntryForm {
public:
  UpdateARRecptWindow(Window& window, NextTabStopClass& navigation);

  int Init() override;
  void PRIMEFIELDS() override;
  void PRIMENEXTINSERT() override;
  void RESTOREFIELD(int field) override;
  void SETRESPONSE(int response) override;
  int TAKEFIELDEVENT() override;
  int TAKENEWSELECTION() override;
  int TAKESELECTED() override;

  // Lookups by number.
  static constexpr int CheckingPickList = 2;
  static constexpr int ARAccountPickList = 3;
  static constexpr int JobPickList = 4;
  static constexpr int AttachmentForm = 5;
  static constexpr int NoteForm = 6;

  // ---- the open-invoice list (UpdateARRecptList.cpp) ----
  // The customer's invoices read once: the snapshot, the candidates and the list.
  void listCustomerInvoices();
  void gatherOpenInvoices();
  static bool openInvoiceCandidate(const ARINVRecord& invoice, const ARRCPTBRecord& receipt);
  void fillOpenInvoiceList();
  void startInvoiceList();
  // The row of `invoice`, when `receipt` lists it.
  void addInvoiceRow(const ARINVRecord& invoice, const ARRCPTBRecord& receipt);
  void finishInvoiceList();
  void describeInvoiceFilter();
  void setReceiptListHeaders();
  void sortInvoiceList(int column, bool shift);
  void totalInvoiceList();
  void recalcUnreconciled();
  // Why the list's totals, with its rows as they are now, or what is left
  // to reconcile of the receipt would not fit their fields; "" when all do.
  std::string listTotalsRefusal() const;
  void highlightFirstApplied();

  // ---- applying (UpdateARRecptApply.cpp) ----
  // The snapshot of the customer's invoices, each handed to `eachInvoice`
  // in ARI as it is read (only `eachReads` and the snapshot's fields, when
  // given); false when it could not be taken (told).
  bool snapshotInvoiceMarks(const std::function<void()>& eachInvoice = {}, const FieldsRead* eachReads = nullptr);
  void restoreInvoiceMarks();
  // Writes the current row's amounts through to its invoice and link; false
  // when nothing was written (the row is then read back from the invoice).
  bool applyInvoiceRow();
  void distributeReceipt();
  void distributeRetention();
  void spreadDiscount();
  void resetRetentionApplications();
  bool anythingApplied() const;

  // ---- save and cancel (UpdateARRecptSave.cpp) ----
  bool saveChecks() override;
  void readyForNextReceipt();
  bool confirmsCancel() override;
  void cancelApplications();
  bool closingSaves();

  // ---- over-payment (UpdateARRecptOverpayment.cpp) ----
  int INSERTACTION() override;
  int CHANGEACTION() override;
  bool askOverpayment();
  void setInvoiceIncrease(ULONG invoiceID, const Decimal& amount);
  bool writeInvoiceIncreases();
  int saveReceipt(bool insert);

  // ---- field and list actions (UpdateARRecptFields.cpp) ----
  int takeFieldAccepted(int control) override;
  void takeFieldInSavePass(int control) override;
  void customerEntered();
  void customerNameChosen();
  void showCustomerNames();
  void customerAccepted();
  bool lookUpCustomer();
  bool lookUpAccount(int pickList, STRING<12>& account, const char* filter);
  bool lookUpJob();
  void amountAccepted();
  void retentionAccepted();
  void reconcileRow(bool advance);
  void unreconcileRow(bool advance);
  void changePaymentData();
  void searchInvoiceNumber();
  void searchInvoicesByAmount();
  void showMoreCustomerInfo();
  void viewInvoiceDetails();
  void showBillingControls();
  bool rowAccountMismatch();
  void invoiceListPopup();

  bool billing() const { return ARRB.PROGRESSBILLINGRECEIPT == 1; }
  ReceiptBeingApplied receiptApplied() const;
  // Reads the invoice of the current row into ARI; false (told) when it cannot.
  bool readRowInvoice();
  // Reads the invoice of every row for a pass over the list, handing each
  // to `each` in ARI with its row's index (from 0), in no set order of
  // rows; the last row is left current. False (told) when one cannot be
  // read.
  bool readListInvoices(const std::function<void(std::size_t)>& each);
  // The current row written back into the list and shown.
  void putRow();

  // ---- window values ----
  DECIMAL<15, 2> RECEIVEDTOTAL;
  DECIMAL<15, 2> DISCRETTOTAL;
  DECIMAL<15, 2> AMOUNTNOTYETRECONCILED;
  DECIMAL<15, 2> DISCOUNTNOTYETRECONCILED;
  STRING<200> FILTERDESCRIPTION;
  STRING<20> RECORDCOUNTDISPLAY;
  STRING<20> INVOICELOCATOR;

  Queue<OpenInvoiceRow> OpenInvoices;
  std::vector<ULONG> CandidateInvoices;
  std::vector<InvoiceMarkSnapshot> Snapshot;
  ULONG SnapshotCustomer = 0;  // the customer whose invoices the snapshot holds
  bool MultipleARAccounts = false;
  bool CancelPressedOk = false;  // Cancel has saved a card receipt of an earlier visit once

  bool ListNeedsRefill = false;
  bool RetentionReset = false;
  // Why the receipt's figures do not fit their fields, told once when it
  // comes; the save is refused while it stands.
  std::string TotalsRefusal;
  std::vector<std::string> DesignedHeadings;
  std::string DesignedColumnFormat;  // the list's widths as the layout gives them

private:
  void bindNames();
  bool openFiles() override;
  void readCompanySetUp() override;
  void beforeClosing() override;
  void countReceivableAccounts();
  void loadLinksOfReceipt();
  void applyColumnFormat();
  void storeColumnFormat();

  std::string companyARAccount_;
  std::string companyCheckingAccount_;
};

void UpdateARRecpt();

}  // namespace kv
