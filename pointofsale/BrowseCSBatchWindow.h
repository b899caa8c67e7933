// The window of the register transactions list (BrowseCSBatch): the cash
// registers beside the unposted records of the highlighted register. The
// frame, the tags and the hand-offs are in BrowseCSBatch.cpp, the posting
// in BrowseCSBatchPosting.cpp, the upkeep of the sales (delete, move, copy,
// lost lines) in BrowseCSBatchSales.cpp.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/LOCATORCLASS.h"
#include "platform/ui/Window.h"

namespace kv {

struct RegisterListRow {
  STRING<1> TagStr;     // "*" when the register is tagged
  USHORT BatchID = 0;
  STRING<25> Description;
  BYTE HasSales = 0;    // carried: the row is drawn in bold
  std::vector<FieldRef> kvFields();
};

struct RegisterSaleRow {
  DATE Date = 0;
  TIME Time = 0;
  STRING<3> SoldBy;
  STRING<30> InvoiceNo;
  STRING<40> BillToLine1;
  DECIMAL<15, 2> TOTAL;
  std::vector<FieldRef> kvFields();
};

// The registers: the tag mark, bold for a register with sales to post.
class RegisterListBrowse : public BROWSECLASS {
public:
  explicit RegisterListBrowse(Queue<RegisterListRow>& rows) : rows_(rows) {}
  void SETQUEUERECORD() override;
  CellColors ROWCOLORS(int row, int column) const override;

private:
  Queue<RegisterListRow>& rows_;
};

class RegisterSalesBrowse : public BROWSECLASS {
public:
  CellColors ROWCOLORS(int row, int column) const override;
  std::function<void()> Loaded;
  void RESETFROMVIEW() override {
    if (Loaded) Loaded();
  }
};

class BrowseCSBatchWindow : public FrameWindowManager {
public:
  explicit BrowseCSBatchWindow(Window& window);

  int Init() override;
  int Kill() override;
  int TAKEACCEPTED() override;
  int TAKEWINDOWEVENT() override;
  int TAKEFIELDEVENT() override;

private:
  // ---- frame, registers and hand-offs (BrowseCSBatch.cpp) ----
  void openFiles();
  void setUpLists();
  void registerHighlighted();
  void salesLoaded();
  void refreshLists();
  void addRegister();
  void changeRegister();
  void deleteRegister();
  void openSale(int request);
  void printReceipt();
  void viewSuspendedSales();
  void sendSalesList();
  void proofList();
  void proofListPopup();
  void toggleTestingMessages();
  bool highlightedRegister();
  bool highlightedSale();
  bool refusedReadOnly() const;
  void logAction(std::string_view action);
  // "Register 1" or "Registers 1, 2" of the tagged registers, ascending.
  static std::string taggedRegistersText();
  int control(std::string_view use) const { return window->number(use); }

  // ---- tags (BrowseCSBatch.cpp) ----
  bool tagRegister();
  bool autoTagHighlighted();
  void tagAllRegisters();
  void untagAllRegisters();
  // Clears the in-use marks of the tagged registers and empties TAGQUE.
  void releaseTags();
  bool writeRegister();

  // ---- posting (BrowseCSBatchPosting.cpp) ----
  void postTaggedRegisters();
  void refusePosting(const std::string& text, std::string_view caption, std::string_view icon);
  void showPostingOutcome(const std::string& line);

  // ---- the sales (BrowseCSBatchSales.cpp) ----
  void deleteSale();
  void dropSale(int row, bool copying);
  void retrieveLostLines();

  Window& QuickWindow;
  Bindings Names;
  Queue<RegisterListRow> RegisterRows;
  Queue<RegisterSaleRow> SaleRows;
  VIEWMANAGER RegisterView{CSBATCH};
  VIEWMANAGER SaleView{CSHEADB};
  RegisterListBrowse Registers{RegisterRows};
  RegisterSalesBrowse Sales;
  StepLocatorClass RegisterLocator;
  CSBATCHRecord Highlighted{};
  ULONG ShownRegister = 0;
  DECIMAL<15, 2> BatchTotal;
  STRING<120> PostingResult;
  // The registers, their sales and lines, the users and the alias the
  // posting reads: the window opens only when all of them did.
  std::optional<OpenedFor> relations_;
  std::optional<OpenedFor> alias_;
  bool filesOpened_ = false;
  int registerList = 0;
  int salesList = 0;
  int proofButton = 0;
};

}  // namespace kv
