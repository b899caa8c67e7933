/*
 * Runs the window shared by the lists of register sales. Init opens the sales file, ties its
 * fields to the queue columns and applies the derived list's filter, then calls the list's own
 * set-up before the window opens and once more after it. Accepted buttons pass through the frame
 * first and then reach the derived list, and Kill closes what Init opened.
 */
#include "pointofsale/RegisterSaleList.h"

#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

RegisterSaleList::RegisterSaleList(std::string_view procedure, Window& window)
    : FrameWindowManager(procedure), QuickWindow(window) {
  RemembersPosition = true;
}

int RegisterSaleList::Init() {
  if (int level = InitFrame()) return level;
  const int list = QuickWindow.number("?BROWSE:1");
  FirstField = list;
  AddItem(QuickWindow.number("?Cancel"), RequestCancelled);
  filesOpened_ = RELATE::CSHEADBALIAS.Open() == Level::Benign;
  // Stops before the browse is set up, as there is no file to read.
  if (!filesOpened_) return Level::Notify;
  Browse.Init(list, Rows, View, *this);
  Browse.AddSortOrder(CSHEADBALIASRecord::KEYBATCHID);
  Browse.SetFilter(saleFilter());
  Browse.AddField(fieldRef(CSHA.InvoiceNo), fieldRef(Rows.InvoiceNo));
  Browse.AddField(fieldRef(CSHA.BillToLine1), fieldRef(Rows.BillToLine1));
  Browse.AddField(fieldRef(CSHA.Date), fieldRef(Rows.Date));
  Browse.AddField(fieldRef(CSHA.Time), fieldRef(Rows.Time));
  Browse.AddField(fieldRef(CSHA.TOTAL), fieldRef(Rows.TOTAL));
  Browse.AddField(fieldRef(CSHA.RECORDID), fieldRef(Rows.RECORDID));
  Browse.AddField(fieldRef(CSHA.Suspended), fieldRef(Rows.Suspended));
  Browse.AddField(fieldRef(CSHA.BATCHID), fieldRef(Rows.BATCHID));
  if (int level = setUpOwn()) return level;
  OpenFrameWindow(QuickWindow);
  // Runs once the window is open but before the first page is loaded.
  shownOwn();
  Browse.PageByKey();
  SetUpResizer();
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp(ProcedureName);
  return Level::Benign;
}

int RegisterSaleList::Kill() {
  int level = FrameWindowManager::Kill();
  // The flag keeps the file from being closed when Init never opened it, or twice when Kill runs
  // again.
  if (filesOpened_) RELATE::CSHEADBALIAS.Close();
  filesOpened_ = false;
  return level;
}

int RegisterSaleList::TAKEACCEPTED() {
  if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
  const int control = ACCEPTED();
  if (control == QuickWindow.number("?Help")) PRESSKEY(KeyCode::F1);
  else takeButton(control);
  return Level::Benign;
}

}  // namespace kv
