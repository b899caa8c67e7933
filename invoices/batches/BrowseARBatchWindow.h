// The window of the invoice batch list (BrowseARBatch): the batches in their
// manual order and the unposted invoices of the highlighted batch, on the
// batch lists' frame (BatchListWindow.h). Its own set-up, backups and
// buttons are in BrowseARBatch.cpp, the tag commands
// and the secure-batch rules in BrowseARBatchTags.cpp, moving and copying
// invoices between batches in BrowseARBatchTransfer.cpp.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "invoices/batches/BatchListWindow.h"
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
class BatchInvoiceBrowse : public BatchEntryBrowse {
public:
  BatchInvoiceBrowse(Queue<BatchInvoiceRow>& rows, const std::set<ULONG>& selected)
      : BatchEntryBrowse(selected), rows_(rows) {}
  // The list control `list` of the manager's window, on a view of ARINVB:
  // the invoices of the batch whose number `batchNo` holds, by invoice ID;
  // the numbers typed on the list find an invoice by its ID. It holds
  // every row until told to page (PageByKey, SetPageRows).
  void SetUp(int list, VIEWMANAGER& view, WINDOWMANAGER& manager, STRING<10>& batchNo);
  void SETQUEUERECORD() override;
  CellColors ROWCOLORS(int row, int column) const override;

private:
  Queue<BatchInvoiceRow>& rows_;
};

class BrowseARBatchWindow : public BatchListWindow {
public:
  explicit BrowseARBatchWindow(Window& window);

  using BatchListWindow::Run;
  int Run(int number, int request) override;
  int TAKEEVENT() override;
  int TAKEWINDOWEVENT() override;

  // The forms the window opens by number.
  static constexpr int BatchForm = 1;
  static constexpr int InvoiceForm = 2;

private:
  // ---- frame (BrowseARBatch.cpp) ----
  void bindOwnNames() override;
  void setUpLists() override;
  void findOwnControls() override;
  void alertOwnKeys() override;
  void showOwnControls() override;
  void repairOnOpen() override;
  void afterFirstListing() override;
  void releaseOnClose() override;
  bool readBatch(USHORT batchID) override;
  void clearBatchBuffer() override;
  USHORT bufferedBatchID() const override;
  ULONG bufferedEntryID() const override;
  std::optional<MatchingTally> tallyShownEntries() override;
  std::string sendToHeading() const override;
  bool takeOwnWindowKey(int key) override;
  bool takeOwnButton(int field) override;
  void playTraining() override;
  void postedInBackground() override { afterPosting(); }
  void backUpUnpostedFiles(bool skipEmpty);
  void removeAbandonedInvoices();
  void positionOnRequestedBatch();
  void batchHighlighted() override;
  void entryHighlighted() override;
  void markPendingInUse();
  void moveBatch(int button);
  void deleteBatch() override;
  void deleteEntry() override;
  void openInvoiceByKind(int request);
  void combineInvoices();
  void fitHeightToBatches();
  void rescaleInvoiceColumns();
  void recoverInvoiceLines();
  bool highlightedInvoice();

  // ---- tags, in-use marks, secure batches (BrowseARBatchTags.cpp) ----
  // While it lives, each invoice the form adds shows in the list at once.
  class EntrySavedShown {
  public:
    explicit EntrySavedShown(BrowseARBatchWindow& list);
    ~EntrySavedShown();
    EntrySavedShown(const EntrySavedShown&) = delete;
    EntrySavedShown& operator=(const EntrySavedShown&) = delete;
  };
  bool askInUse();
  void markInUse();
  bool tagBatch() override;
  void tagAllBatches() override;
  void releaseTaggedBatches();
  void untagAllBatches() override;
  void reverseTags() override;
  void showTagsStep() override;
  void showBatchSecurity();
  void addEntry() override;
  void changeEntry() override;
  bool writeBatch();
  std::vector<USHORT> listedBatchIDs();

  // ---- moving and copying invoices (BrowseARBatchTransfer.cpp) ----
  void startTransfer(const char* operation) override;
  void paste() override;
  void dropEntries(int row, bool copying) override;
  void collectSelection();
  bool refusedSourceBatch();
  void transferTo(USHORT target);
  void copyInvoice(ULONG invoiceID, USHORT target);
  void toggleSelected() override;
  void selectAllEntries(bool select) override;
  void invertSelection() override;
  // The highlighted batch's invoice IDs read from the file; nothing (told)
  // when it could not be read.
  std::optional<std::vector<ULONG>> highlightedBatchInvoiceIDs();

  // ---- posting (BrowseARBatchPosting.cpp) ----
  void postTagged() override;
  void afterPosting();

  // ---- finance charges (BrowseARBatchFinanceCharges.cpp) ----
  void financeCharges();

  // ---- hand-offs to other procedures (BrowseARBatchHandOffs.cpp) ----
  bool prepareTags();
  bool highlightedBatchInBuffer();
  void refreshInvoices();
  void printHighlighted() override;
  void printTaggedInvoices();
  void proofTagged() override;
  void changeTaggedDates();
  void importInvoices();
  void exportInvoices();

  Queue<BatchListRow> BatchRows;
  Queue<BatchInvoiceRow> InvoiceRows;
  VIEWMANAGER BatchView{ARBATCH};
  VIEWMANAGER InvoiceView{ARINVB};
  BatchListBrowse Batches{BatchRows, TagMode};
  BatchInvoiceBrowse Invoices{InvoiceRows, Selected};
  STRING<10> ShownBatchNo;  // the highlighted batch's ID as ARIB:BatchNo holds it
  ARBATCHRecord Highlighted{};
  STRING<50> PaymentDescription;
  std::string PendingOperation;  // "", "Copy" or "Move"
  std::vector<ULONG> Selection;
  USHORT SourceBatch = 0;
  int DesignedHeight = 0;
  int InvoiceListWidth = 0;  // the invoice list's width its columns were last fitted to

  int invoiceGroup = 0, importButton = 0, exportButton = 0, editByRefButton = 0, financeButton = 0,
      recoverButton = 0, mergeButton = 0, combineButton = 0, changeDatesButton = 0, printTaggedButton = 0,
      moveUpButton = 0, moveTopButton = 0, moveDownButton = 0, moveBottomButton = 0, manualSortButton = 0;
};

}  // namespace kv
