// The window of the receipts list (BrowseARRecpt): the receipt batches and
// the unposted receipts of the highlighted batch. The frame (lists, set-up,
// forms) is in BrowseARRecpt.cpp, the tags, in-use marks and secure batches
// in BrowseARRecptTags.cpp, the posting hand-off in BrowseARRecptPosting.cpp,
// copy and move in BrowseARRecptTransfer.cpp.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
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

class ReceiptBrowse : public BROWSECLASS {
public:
  ReceiptBrowse(Queue<ReceiptRow>& rows, const std::set<ULONG>& selected) : rows_(rows), selected_(selected) {}
  // The list control `list` of the manager's window, on a view of ARRCPTB:
  // the receipts of the batch `batch` holds, by receipt number; the numbers
  // typed on the list find a receipt by its number. It holds every row
  // until told to page (PageByKey, SetPageRows).
  void SetUp(int list, VIEWMANAGER& view, WINDOWMANAGER& manager, USHORT& batch);
  // Starts what is typed on the list afresh.
  void ResetLocator() { locator_.Reset(); }
  void SETQUEUERECORD() override;
  void RESETFROMVIEW() override;
  // The rows selected for a copy or move stand out in their own colour.
  CellColors ROWCOLORS(int row, int column) const override;
  std::function<void()> Loaded;

private:
  Queue<ReceiptRow>& rows_;
  const std::set<ULONG>& selected_;
  IncrementalLocatorClass locator_;
};

// Whether the receipt batch's ID is in TAGQUE.
bool ReceiptBatchTagged(USHORT batchID);

// The batch is secure and `user` is not its owner.
bool ReceiptBatchSecuredAgainst(const ARBATCHRRecord& batch, std::string_view user);

class BrowseARRecptWindow : public FrameWindowManager {
public:
  explicit BrowseARRecptWindow(Window& window);

  int Init() override;
  int Kill() override;
  using FrameWindowManager::Run;
  int Run(int number, int request) override;
  int TAKEACCEPTED() override;
  int TAKEEVENT() override;
  int TAKEWINDOWEVENT() override;
  int TAKEFIELDEVENT() override;

  static constexpr int ReceiptForm = 1;
  static constexpr int BatchForm = 2;

private:
  // ---- frame (BrowseARRecpt.cpp) ----
  void bindNames();
  void openFiles();
  void setUpLists();
  void findControls();
  void setUpOnOpen();
  void refreshBatches();
  void refreshWindow();
  void showBatch(USHORT batchID);
  void batchHighlighted();
  void receiptsLoaded();
  void addBatch();
  void changeBatch();
  void addReceipt();
  void changeReceipt();
  void deleteReceipt();
  void deleteBatch();
  void repairByHand();
  void readCompanyRecord();
  void storeDistributionMode();
  void applyColumnFormat();
  void storeColumnFormat();
  void rebuildDepositRefs();
  bool refusedReadOnly() const;
  bool highlightedReceipt();
  int control(std::string_view use) const { return window->number(use); }

  // ---- tags, in-use marks, secure batches (BrowseARRecptTags.cpp) ----
  bool tagBatch();
  void tagAllBatches();
  void untagAllBatches();
  void reverseTags();
  void showTagsStep();
  void showBatchSecurity();
  bool askInUse();
  bool markInUse();
  void releaseInUse();
  std::vector<USHORT> listedBatchIDs();

  // ---- copy and move (BrowseARRecptTransfer.cpp) ----
  void startTransfer(const char* mode);
  void collectSelection();
  bool refusedSourceBatch();
  void paste();
  void sendReceiptList();
  void dropReceipts(int row, bool copying);
  void transferTo(const ARBATCHRRecord& target);
  void endTransfer();
  void toggleSelected();
  void selectAllReceipts(bool select);
  void invertSelection();
  // The shown batch's receipt numbers read from the file; nothing (told)
  // when it could not be read.
  std::optional<std::vector<ULONG>> shownBatchReceiptNumbers();

  // ---- pop-up menus and printing (BrowseARRecpt.cpp) ----
  void receiptPopup();
  void batchPopup();
  void printPopup(int button);
  void printReceipt();
  void printDepositTickets();
  void proofList();

  // ---- lien release (BrowseARRecptLien.cpp) ----
  void lienRelease();
  void openPostedReceipts(const char* procedure);
  void playTraining();

  // ---- posting (BrowseARRecptPosting.cpp) ----
  void postTaggedReceipts();
  void afterPosting();
  void refusePosting(const std::string& text, std::string_view caption, std::string_view icon);
  void showPostingOutcome(const std::string& line);

  Window& QuickWindow;
  Bindings Names;
  Queue<ReceiptBatchRow> BatchRows;
  Queue<ReceiptRow> ReceiptRows;
  VIEWMANAGER BatchView{ARBATCHR};
  VIEWMANAGER ReceiptView{ARRCPTB};
  int TagMode = 0;  // 0 all, 1 tagged only, 2 untagged only
  ReceiptBatchBrowse Batches{BatchRows, TagMode};
  std::set<ULONG> Selected;  // the receipts selected for a copy or move
  ReceiptBrowse Receipts{ReceiptRows, Selected};
  std::string PasteMode;     // "Copy", "Move" or blank
  USHORT SourceBatch = 0;
  std::vector<ULONG> Selection;
  USHORT ShownBatch = 0;
  ARBATCHRRecord Highlighted{};
  USHORT HeldInUse = 0;  // the batch this window marked in use for a form
  ReceiptListShared Shared;
  STRING<20> ReceiptCountDisplay;
  STRING<20> BatchCountDisplay;
  DECIMAL<15, 2> ReceiptTotal;
  STRING<120> PostingResult;  // what the last press of "&Post Tagged Receipts" came to
  LONG PercentComplete = 0;
  BYTE StoredDistribution = 0;      // the company record's, when the list opened
  std::string DesignedColumnFormat;  // the receipt list's widths as the layout gives them
  bool filesOpened_ = false;

  int receiptGroup = 0, receiptList = 0, receiptCount = 0, insertReceiptButton = 0, changeReceiptButton = 0,
      deleteReceiptButton = 0, printReceiptButton = 0, lienButton = 0, reconcileButton = 0, unreconcileButton = 0,
      exportPostedButton = 0, insertBatchButton = 0, changeBatchButton = 0, deleteBatchButton = 0, tagButton = 0,
      tagAllButton = 0, untagAllButton = 0, revTagsButton = 0, showTagsButton = 0, depositButton = 0,
      proofButton = 0, postButton = 0, batchCount = 0, batchList = 0, progressPrompt = 0, progressBar = 0,
      progressPercent = 0, closeButton = 0, helpButton = 0, sendToButton = 0, resetColumnsButton = 0, copyButton = 0,
      moveButton = 0, pasteButton = 0, trainingButton = 0;
};

}  // namespace kv
