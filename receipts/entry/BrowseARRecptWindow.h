// The window of the receipts list (BrowseARRecpt): the receipt batches and
// the unposted receipts of the highlighted batch, on the batch lists' frame
// (invoices/batches/BatchListWindow.h). Its own set-up, repairs and forms
// are in BrowseARRecpt.cpp, the tags, in-use marks and secure batches
// in BrowseARRecptTags.cpp, the posting hand-off in BrowseARRecptPosting.cpp,
// copy and move in BrowseARRecptTransfer.cpp.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "invoices/batches/BatchListWindow.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Window.h"
#include "receipts/entry/ReceiptListShared.h"

namespace kv {

struct ReceiptBatchRow {
  STRING<1> TagStr;  // "*" when the batch is tagged
  USHORT BATCHID = 0;
  STRING<25> Description;
  STRING<10> UserID;
  BYTE HoldsReceipts = 0;  // not shown: draws the row in bold
  std::vector<FieldRef> kvFields();
};

struct ReceiptRow {
  ULONG ReceiptNumber = 0;
  ULONG CUSTOMERID = 0;
  STRING<35> PayerName;    // the customer's name, or the payer of a miscellaneous receipt
  STRING<15> BrowseInvNo;  // the invoice it pays, "Multiple" or "None"
  DATE RECEIPTDATE;
  STRING<15> CHECKNUMBER;
  STRING<15> DepositRef;
  STRING<12> GLACCOUNT;
  DECIMAL<15, 2> AMOUNT;
  std::vector<FieldRef> kvFields();
};

class ReceiptBatchBrowse : public BROWSECLASS {
public:
  ReceiptBatchBrowse(Queue<ReceiptBatchRow>& rows, const int& tagMode) : rows_(rows), tagMode_(tagMode) {}
  int VALIDATERECORD() override;
  void SETQUEUERECORD() override;
  // A batch that holds receipts is drawn in bold.
  CellColors ROWCOLORS(int row, int column) const override;

private:
  Queue<ReceiptBatchRow>& rows_;
  const int& tagMode_;
};

class ReceiptBrowse : public BatchEntryBrowse {
public:
  ReceiptBrowse(Queue<ReceiptRow>& rows, const std::set<ULONG>& selected) : BatchEntryBrowse(selected), rows_(rows) {}
  // The list control `list` of the manager's window, on a view of ARRCPTB:
  // the receipts of the batch `batch` holds, by receipt number; the numbers
  // typed on the list find a receipt by its number. It holds every row
  // until told to page (PageByKey, SetPageRows).
  void SetUp(int list, VIEWMANAGER& view, WINDOWMANAGER& manager, USHORT& batch);
  void SETQUEUERECORD() override;
  CellColors ROWCOLORS(int row, int column) const override;

private:
  Queue<ReceiptRow>& rows_;
};

// The batch is secure and `user` is not its owner.
bool ReceiptBatchSecuredAgainst(const ARBATCHRRecord& batch, std::string_view user);

class BrowseARRecptWindow : public BatchListWindow {
public:
  explicit BrowseARRecptWindow(Window& window);

  using BatchListWindow::Run;
  int Run(int number, int request) override;
  int TAKEEVENT() override;

  static constexpr int ReceiptForm = 1;
  static constexpr int BatchForm = 2;

private:
  // ---- frame (BrowseARRecpt.cpp) ----
  void bindOwnNames() override;
  bool openFiles() override;
  void setUpLists() override;
  void findOwnControls() override;
  void alertOwnKeys() override;
  void showOwnControls() override;
  void repairOnOpen() override;
  void releaseOnClose() override { releaseInUse(); }
  void storeOnClose() override { storeDistributionMode(); }
  bool readBatch(USHORT batchID) override;
  void clearBatchBuffer() override;
  USHORT bufferedBatchID() const override;
  void beforeBatchChange(USHORT batchID) override;
  ULONG bufferedEntryID() const override;
  std::optional<MatchingTally> tallyShownEntries() override;
  std::string sendToHeading() const override { return "Unposted Receipts"; }
  bool takeOwnWindowKey(int key) override;
  bool takeOwnButton(int field) override;
  bool printsWithPopup(int field) const override;
  void postedInBackground() override;
  void refreshWindow();
  void batchHighlighted() override;
  void addEntry() override;
  void changeEntry() override;
  void deleteEntry() override;
  void deleteBatch() override;
  void repairByHand();
  void readCompanyRecord();
  void storeDistributionMode();
  void rebuildDepositRefs();
  bool highlightedReceipt();

  // ---- tags, in-use marks, secure batches (BrowseARRecptTags.cpp) ----
  bool tagBatch() override;
  void tagAllBatches() override;
  void untagAllBatches() override;
  void reverseTags() override;
  void showTagsStep() override;
  void showBatchSecurity();
  bool askInUse();
  bool markInUse();
  void releaseInUse();
  std::vector<USHORT> listedBatchIDs();

  // ---- copy and move (BrowseARRecptTransfer.cpp) ----
  void startTransfer(const char* mode) override;
  void collectSelection();
  bool refusedSourceBatch();
  void paste() override;
  void dropEntries(int row, bool copying) override;
  void transferTo(const ARBATCHRRecord& target);
  void endTransfer();
  void toggleSelected() override;
  void selectAllEntries(bool select) override;
  void invertSelection() override;
  // The shown batch's receipt numbers read from the file; nothing (told)
  // when it could not be read.
  std::optional<std::vector<ULONG>> shownBatchReceiptNumbers();

  // ---- printing (BrowseARRecpt.cpp) ----
  void printHighlighted() override;
  void printDepositTickets();
  void proofTagged() override;

  // ---- lien release (BrowseARRecptLien.cpp) ----
  void lienRelease();
  void openPostedReceipts(const char* procedure);
  void playTraining() override;

  // ---- posting (BrowseARRecptPosting.cpp) ----
  void postTagged() override;
  void afterPosting();

  Queue<ReceiptBatchRow> BatchRows;
  Queue<ReceiptRow> ReceiptRows;
  VIEWMANAGER BatchView{ARBATCHR};
  VIEWMANAGER ReceiptView{ARRCPTB};
  ReceiptBatchBrowse Batches{BatchRows, TagMode};
  ReceiptBrowse Receipts{ReceiptRows, Selected};
  std::string PasteMode;     // "Copy", "Move" or blank
  USHORT SourceBatch = 0;
  std::vector<ULONG> Selection;
  USHORT ShownBatch = 0;
  ARBATCHRRecord Highlighted{};
  USHORT HeldInUse = 0;  // the batch this window marked in use for a form
  ReceiptListShared Shared;
  LONG PercentComplete = 0;
  BYTE StoredDistribution = 0;  // the company record's, when the list opened

  int receiptGroup = 0, lienButton = 0, reconcileButton = 0, unreconcileButton = 0, exportPostedButton = 0,
      depositButton = 0, progressPrompt = 0, progressBar = 0, progressPercent = 0;
};

}  // namespace kv
