// The lists of register sales the sale screen opens to pick one (the
// suspended sales to recall, the finished sales to void): the sales of
// CSHEADBALIAS that a list's filter passes, by register, paged by key,
// with the number, customer, date, time and total of each. A list keeps
// only its own filter, buttons and what it opens besides.
#pragma once

#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Window.h"

namespace kv {

struct SaleListRow {
  STRING<30> InvoiceNo;
  STRING<40> BillToLine1;
  DATE Date = 0;
  TIME Time = 0;
  DECIMAL<15, 2> TOTAL;
  ULONG RECORDID = 0;
  BYTE Suspended = 0;
  ULONG BATCHID = 0;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(InvoiceNo), fieldRef(BillToLine1), fieldRef(Date),      fieldRef(Time),
            fieldRef(TOTAL),     fieldRef(RECORDID),    fieldRef(Suspended), fieldRef(BATCHID)};
  }
};

class RegisterSaleList : public FrameWindowManager {
public:
  // `procedure` names the list for the frame and its help topic.
  RegisterSaleList(std::string_view procedure, Window& window);

  int Init() override;
  int Kill() override;
  // Help presses F1; any other button goes to takeButton.
  int TAKEACCEPTED() override;

protected:
  // The filter of the sales the list shows, in the filter language.
  virtual std::string saleFilter() const = 0;
  // Set-up of the list's own before its window opens; Notify stops the
  // opening.
  virtual int setUpOwn() { return Level::Benign; }
  // Set-up of the list's own once its window is open.
  virtual void shownOwn() {}
  virtual void takeButton(int control) = 0;

  Window& QuickWindow;
  Queue<SaleListRow> Rows;
  VIEWMANAGER View{CSHEADBALIAS};
  BROWSECLASS Browse;

private:
  bool filesOpened_ = false;
};

}  // namespace kv
