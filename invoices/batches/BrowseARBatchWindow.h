// The window of the invoice batch list (BrowseARBatch): the batches in their
// manual order and the unposted invoices of the highlighted batch. The frame
// (lists, set-up, backups, forms) is in BrowseARBatch.cpp, the tag commands
// and the secure-batch rules in BrowseARBatchTags.cpp, moving and copying
// invoices between batches in BrowseARBatchTransfer.cpp.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Window.h"

namespace kv {

struct BatchListRow {
  STRING<1> TagStr;      // "*" when the batch is tagged in this list
  USHORT BatchID = 0;
  STRING<1> RepeatMark;  // "R" for a repeating batch
  STRING<25> Description;
  STRING<10> UserID;     // carried: the owner
  BYTE SECURE = 0;       // carried
  BYTE HasInvoices = 0;  // carried: the row is drawn in bold
  std::vector<FieldRef> kvFields();
};

struct BatchInvoiceRow {
  LONG AttachmentIcon = 0;  // 1 "~attach.ico", 2 "~checkoff.ico"
  ULONG InvoiceID = 0;
  ULONG CustomerID = 0;
  STRING<50> CustomerName;
  STRING<15> InvoiceNo;
  STRING<200> Description;
  STRING<1> TypeFlag;
  DATE INVOICEDATE;
  STRING<7> PayStatus;
  STRING<10> JobID;
  DECIMAL<15, 2> AMOUNT;
  std::vector<FieldRef> kvFields();
};

// The batch list: bold for a batch that holds invoices, and the tag filter.
class BatchListBrowse : public BROWSECLASS {
public:
  BatchListBrowse(Queue<BatchListRow>& rows, const int& tagMode) : rows_(rows), tagMode_(tagMode) {}
  // The headings sort the list, except those of the tag and repeating marks.
  int TakeEvent() override;
  int ListControl = 0;
  int VALIDATERECORD() override;
  void SETQUEUERECORD() override;
  CellColors ROWCOLORS(int row, int column) const override;

private:
  Queue<BatchListRow>& rows_;
  const int& tagMode_;
};

// The invoice list: the computed columns, the multi-select marks, and the
// count and total asked of the file again with every refill.
class BatchInvoiceBrowse : public BROWSECLASS {
public:
  BatchInvoiceBrowse(Queue<BatchInvoiceRow>& rows, const std::set<ULONG>& selected)
      : rows_(rows), selected_(selected) {}
  // The list control `list` of the manager's window, on a view of ARINVB:
  // the invoices of the batch whose number `batchNo` holds, by invoice ID;
  // the numbers typed on the list find an invoice by its ID. It holds
  // every row until told to page (PageByKey, SetPageRows).
  void SetUp(int list, VIEWMANAGER& view, WINDOWMANAGER& manager, STRING<10>& batchNo);
  // Starts what is typed on the list afresh.
  void ResetLocator() { locator_.Reset(); }
  void SETQUEUERECORD() override;
  void RESETFROMVIEW() override;
  CellColors ROWCOLORS(int row, int column) const override;
  std::function<void()> Loaded;

private:
  Queue<BatchInvoiceRow>& rows_;
  const std::set<ULONG>& selected_;
  IncrementalLocatorClass locator_;
};

// Whether the batch's ID is in TAGQUE.
bool BatchTagged(USHORT batchID);

class BrowseARBatchWindow : public FrameWindowManager {
public:
  explicit BrowseARBatchWindow(Window& window);

  int Init() override;
  int Kill() override;
  using FrameWindowManager::Run;
  int Run(int number, int request) override;
  int TAKEACCEPTED() override;
  int TAKEEVENT() override;
  int TAKEWINDOWEVENT() override;
  int TAKEFIELDEVENT() override;

  // The forms the window opens by number.
  static constexpr int BatchForm = 1;
  static constexpr int InvoiceForm = 2;

private:
  // ---- frame (BrowseARBatch.cpp) ----
  void bindNames();
  void openFiles();
  void setUpLists();
  void findControls();
  void setVisibility();
  void setUpOnOpen();
  void backUpUnpostedFiles(bool skipEmpty);
  void removeAbandonedInvoices();
  void positionOnRequestedBatch();
  void batchHighlighted();
  void invoiceHighlighted();
  void invoicesLoaded();
  void refreshBatches();
  void showBatch(USHORT batchID);
  void markPendingInUse();
  void moveBatch(int button);
  void addBatch();
  void changeBatch();
  void deleteBatch();
  void deleteInvoice();
  void openInvoiceByKind(int request);
  void combineInvoices();
  void fitHeightToBatches();
  void applyColumnFormat();
  void rescaleInvoiceColumns();
  void storeColumnFormat();
  void printPopup();
  void recoverInvoiceLines();
  void invoicePopup();
  void batchPopup();
  bool takeWindowKey(int key);
  bool refusedReadOnly() const;
  bool highlightedInvoice();
  int control(std::string_view use) const { return window->number(use); }

  // ---- tags, in-use marks, secure batches (BrowseARBatchTags.cpp) ----
  bool askInUse();
  void markInUse();
  void tagBatch();
  void tagAllBatches();
  void releaseTaggedBatches();
  void untagAllBatches();
  void reverseTags();
  void showTagsStep();
  void showBatchSecurity();
  void addInvoice();
  void changeInvoice();
  bool writeBatch();
  std::vector<USHORT> listedBatchIDs();

  // ---- moving and copying invoices (BrowseARBatchTransfer.cpp) ----
  void startTransfer(const char* operation);
  void paste();
  void sendInvoiceList();
  void dropInvoices(int row, bool copying);
  void collectSelection();
  bool refusedSourceBatch();
  void transferTo(USHORT target);
  void copyInvoice(ULONG invoiceID, USHORT target);
  void toggleSelected();
  void selectAllInvoices(bool select);
  void invertSelection();
  // The highlighted batch's invoice IDs read from the file; nothing (told)
  // when it could not be read.
  std::optional<std::vector<ULONG>> highlightedBatchInvoiceIDs();

  // ---- posting (BrowseARBatchPosting.cpp) ----
  void postTaggedBatches();
  void afterPosting();
  void refusePosting(const std::string& text, std::string_view caption, std::string_view icon);
  void showPostingOutcome(const std::string& line);

  // ---- finance charges (BrowseARBatchFinanceCharges.cpp) ----
  void financeCharges();

  // ---- hand-offs to other procedures (BrowseARBatchHandOffs.cpp) ----
  bool prepareTags();
  bool highlightedBatchInBuffer();
  void refreshInvoices();
  void printInvoice();
  void printTaggedInvoices();
  void proofTaggedBatches();
  void changeTaggedDates();
  void importInvoices();
  void exportInvoices();

  Window& QuickWindow;
  Bindings Names;
  Queue<BatchListRow> BatchRows;
  Queue<BatchInvoiceRow> InvoiceRows;
  VIEWMANAGER BatchView{ARBATCH};
  VIEWMANAGER InvoiceView{ARINVB};
  int TagMode = 0;  // 0 all batches, 1 tagged only, 2 untagged only
  std::set<ULONG> Selected;
  BatchListBrowse Batches{BatchRows, TagMode};
  BatchInvoiceBrowse Invoices{InvoiceRows, Selected};
  STRING<10> ShownBatchNo;  // the highlighted batch's ID as ARIB:BatchNo holds it
  ARBATCHRecord Highlighted{};
  STRING<20> InvoiceCountDisplay;
  STRING<20> BatchCountDisplay;
  DECIMAL<15, 2> BatchTotal;
  STRING<50> PaymentDescription;
  STRING<120> PostingResult;  // what the last press of "&Post Tagged Batches" came to
  std::string PendingOperation;  // "", "Copy" or "Move"
  std::vector<ULONG> Selection;
  USHORT SourceBatch = 0;
  bool filesOpened_ = false;
  int DesignedHeight = 0;
  std::string DesignedColumnFormat;
  int InvoiceListWidth = 0;  // the invoice list's width its columns were last fitted to

  int invoiceGroup = 0, invoiceList = 0, invoiceCount = 0, sendToButton = 0, resetColumnsButton = 0,
      insertInvoiceButton = 0, changeInvoiceButton = 0, deleteInvoiceButton = 0, importButton = 0, exportButton = 0,
      editByRefButton = 0, printButton = 0, financeButton = 0, recoverButton = 0, mergeButton = 0,
      combineButton = 0, insertBatchButton = 0, changeBatchButton = 0, deleteBatchButton = 0, tagButton = 0,
      tagAllButton = 0, untagAllButton = 0, changeDatesButton = 0, proofButton = 0, printTaggedButton = 0,
      postButton = 0, revTagsButton = 0, showTagsButton = 0, batchCount = 0, batchList = 0, moveUpButton = 0,
      moveTopButton = 0, moveDownButton = 0, moveBottomButton = 0, manualSortButton = 0, trainingButton = 0,
      closeButton = 0, helpButton = 0, copyButton = 0, moveButton = 0, pasteButton = 0;
};

}  // namespace kv
