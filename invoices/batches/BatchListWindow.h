// BatchListWindow: the frame of a batch list, the batches of one batch file
// beside the unposted entries of the highlighted batch (the invoice batch
// list BrowseARBatch, the receipts list BrowseARRecpt).
//
// The frame opens the list's files, finds the controls every batch list
// has, alerts its keys and dispatches them and the buttons to the member's
// steps; on open it fills the active customers and sends again the card
// reversals that did not go through. It keeps the batch count and the
// entries' count and total after each refill, highlights a batch by its ID,
// adds and changes batches through the batch form, sends the entries to
// the send-to window, keeps the user's column widths of the entry list,
// shows the pop-up menus and the posting line. What each button does with
// its batch file and its entries is the member's.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/TallyMatching.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Types.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Window.h"

namespace kv {

class File;

// What differs between the batch lists' common controls, names and texts.
struct BatchListKind {
  std::string_view procedure;    // "BrowseARBatch": help, column widths, send-to module
  int batchForm = 0;             // the number Run opens the batch form by
  std::string_view batchList;    // the use names of the two lists: "?BATCHLIST"
  std::string_view entryList;    // "?INVOICELIST"
  std::string_view entryCount;   // the bound names of the count and total: "LOC:INVOICECOUNTDISPLAY"
  std::string_view entryTotal;   // "LOC:BATCHTOTAL"
  std::string_view insertEntry;  // the entry buttons: "?INSERTINVOICE"
  std::string_view changeEntry;
  std::string_view deleteEntry;
  std::string_view resetColumns;  // "?RESETCOLUMNS"
  std::string_view proof;         // "?PROOFLIST"
  std::string_view post;          // "?POST"
  std::string_view sendToFile;    // the send-to file under the user's folder: "AR Invoice Batch"
  // The entry pop-up's move and copy items.
  std::string_view moveSelectedText = "Move Selected";
  std::string_view copySelectedText = "Copy Selected";
  // Whether the pop-up's SendTo asks only while the list holds entries.
  bool sendToOnlyWithEntries = false;
  std::vector<RELATIONMANAGER*> files;  // the files the list opens, in order
};

// The entry list of a batch list: each refill is told to its window, the
// numbers typed on it find an entry, and the entries chosen for a copy or
// move stand out in their own colour.
class BatchEntryBrowse : public BROWSECLASS {
public:
  // The text colour of a chosen entry.
  static constexpr long SelectedText = 6908265;

  explicit BatchEntryBrowse(const std::set<ULONG>& selected) : selected_(selected) {}
  // Starts what is typed on the list afresh.
  void ResetLocator() { locator_.Reset(); }
  void RESETFROMVIEW() override;
  std::function<void()> Loaded;

protected:
  // Whether the entry of row `row`, whose ID stands in column `idColumn`
  // (from 0), is chosen for a copy or move.
  bool chosen(int row, std::size_t idColumn) const;

  IncrementalLocatorClass locator_;

private:
  const std::set<ULONG>& selected_;
};

class BatchListWindow : public FrameWindowManager {
public:
  BatchListWindow(Window& window, BatchListKind kind, BROWSECLASS& batches, BatchEntryBrowse& entries,
                  File& batchFile);

  int Init() override;
  int Kill() override;
  int TAKEACCEPTED() override;
  int TAKEWINDOWEVENT() override;
  int TAKEFIELDEVENT() override;

protected:
  // ---- what each list does ----
  virtual void bindOwnNames() {}
  virtual void setUpLists() = 0;
  // After the window opened and the common controls were found.
  virtual void findOwnControls() = 0;
  virtual void alertOwnKeys() {}
  virtual void showOwnControls() {}
  // The repairs made on open, before the batches are first listed.
  virtual void repairOnOpen() {}
  // On open, once the batches are listed, before the first is highlighted.
  virtual void afterFirstListing() {}
  // On close: what the list holds in use goes free, what it keeps is stored.
  virtual void releaseOnClose() = 0;
  virtual void storeOnClose() {}
  // Opens the list's files; false when one could not be opened (the failed
  // open was told): the window does not open, and nothing is read or written.
  virtual bool openFiles();
  void closeFiles();
  // Reads the batch into its buffer; false when it is not on file.
  virtual bool readBatch(USHORT batchID) = 0;
  virtual void clearBatchBuffer() = 0;
  virtual USHORT bufferedBatchID() const = 0;
  // Before the batch form opens for a change of `batchID`.
  virtual void beforeBatchChange(USHORT /*batchID*/) {}
  virtual void batchHighlighted() = 0;
  virtual void entryHighlighted() {}
  // The ID of the entry in its buffer, as Selected holds it.
  virtual ULONG bufferedEntryID() const = 0;
  // The count and total of the shown batch's entries; nothing when the
  // file could not be asked.
  virtual std::optional<MatchingTally> tallyShownEntries() = 0;
  virtual std::string sendToHeading() const = 0;
  virtual void addEntry() = 0;
  virtual void changeEntry() = 0;
  virtual void deleteEntry() = 0;
  virtual void deleteBatch() = 0;
  virtual bool tagBatch() = 0;
  virtual void tagAllBatches() = 0;
  virtual void untagAllBatches() = 0;
  virtual void reverseTags() = 0;
  virtual void showTagsStep() = 0;
  virtual void startTransfer(const char* operation) = 0;
  virtual void paste() = 0;
  virtual void dropEntries(int row, bool copying) = 0;
  virtual void toggleSelected() = 0;
  virtual void invertSelection() = 0;
  virtual void selectAllEntries(bool select) = 0;
  virtual void printHighlighted() = 0;
  virtual void proofTagged() = 0;
  virtual void postTagged() = 0;
  virtual void playTraining() = 0;
  // The posting of this list was done while the window was in the
  // background (POSTTYPE 99 on gaining the focus).
  virtual void postedInBackground() = 0;
  // A key alerted on the window or a button of the list's own; true when
  // it was one.
  virtual bool takeOwnWindowKey(int /*key*/) { return false; }
  virtual bool takeOwnButton(int field) = 0;
  // Whether a right click on the button opens the print destination pop-up.
  virtual bool printsWithPopup(int field) const { return field == printButton; }

  // ---- for the lists ----
  int control(std::string_view use) const { return window->number(use); }
  bool refusedReadOnly() const;
  void refreshBatches();
  void showBatch(USHORT batchID);
  void addBatch();
  void changeBatch();
  void sendEntryList();
  void refusePosting(const std::string& text, std::string_view caption, std::string_view icon);
  void showPostingOutcome(const std::string& line);

  Window& QuickWindow;
  Bindings Names;
  int TagMode = 0;          // 0 all batches, 1 tagged only, 2 untagged only
  std::set<ULONG> Selected;  // the entries chosen for a copy or move
  STRING<20> EntryCountDisplay;
  STRING<20> BatchCountDisplay;
  // The entries' sum, held whole: entries each within their own limit can
  // sum past it.
  DECIMAL<31, 2> EntryTotal;
  STRING<120> PostingResult;  // what the last press of the posting button came to
  std::string DesignedColumnFormat;  // the entry list's widths as the layout gives them
  bool filesOpened_ = false;

  int batchList = 0, entryList = 0, entryCount = 0, batchCount = 0, insertEntryButton = 0, changeEntryButton = 0,
      deleteEntryButton = 0, insertBatchButton = 0, changeBatchButton = 0, deleteBatchButton = 0, tagButton = 0,
      tagAllButton = 0, untagAllButton = 0, revTagsButton = 0, showTagsButton = 0, copyButton = 0, moveButton = 0,
      pasteButton = 0, sendToButton = 0, resetColumnsButton = 0, printButton = 0, proofButton = 0, postButton = 0,
      trainingButton = 0, closeButton = 0, helpButton = 0;

private:
  void bindNames();
  void findControls();
  void alertKeys();
  void showControls();
  void setUpOnOpen();
  void applyColumnFormat();
  void storeColumnFormat();
  void batchPopup();
  void entryPopup();
  void printPopup(int button);
  // The shown batch's entries were read again: their count and total.
  void entriesLoaded();

  BatchListKind kind_;
  std::optional<OpenedFor> files_;
  BROWSECLASS& batches_;
  BatchEntryBrowse& entries_;
  File& batchFile_;
};

}  // namespace kv
