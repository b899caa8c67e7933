/*
 * Builds a batch list whose rows carry a document count next to the batch's own fields. The browse
 * fills a row from the batch file's buffer, the count is then added by the row's batch ID, and the
 * colouring later reads that count back from the row's values. The document file is opened after
 * the base window's files and closed before them.
 */
#include "frame/BatchPickList.h"

#include <utility>

#include "platform/data/FileManager.h"
#include "platform/data/Levels.h"
#include "platform/runtime/Globals.h"

namespace kv {

namespace {

constexpr int ListColumns = 3;
constexpr int CountColumn = 2;  // zero-based, in the row's values
constexpr int BoldWeight = 700;
constexpr int RegularWeight = 400;

}  // namespace

// Source, Rows and Batches are built in the order the class declares them, so the references
// Batches keeps are to finished objects; the base gets only its address.
BatchPickList::BatchPickList(std::string_view procedureName, Window& window, File& batches,
                             PickListControls controls, BatchListSource source)
    : PickListWindow(procedureName, window, batches, controls, &Batches),
      Source(std::move(source)),
      Batches(Rows, Source) {}

void BatchPickList::BatchBrowse::SETQUEUERECORD() {
  // The base call must come first: it puts the batch ID into the row, and the count is looked up
  // by that ID.
  BROWSECLASS::SETQUEUERECORD();
  rows_.BatchQuantity = source_.countDocuments(rows_.BatchID);
}

CellColors BatchPickList::BatchBrowse::ROWCOLORS(int row, int column) const {
  CellColors colors;
  if (row < 1 || row > Records() || column < 1 || column > ListColumns) return colors;
  // Rows and columns count from 1, the values from 0. Row 3 with two documents is bold and, being
  // odd, has the bar.
  colors.weight = RowValues(row)[CountColumn].toInt64() > 0 ? BoldWeight : RegularWeight;
  if (row % 2 == 1) colors.background = GLO.LISTBOXGREENBAR;
  return colors;
}

void BatchPickList::SetUpList() {
  Batches.AddSortOrder(Source.order);
  Locator.Init(Source.batchId);
  Batches.AddLocator(Locator);
  Batches.AddField(Source.batchId, fieldRef(Rows.BatchID));
  Batches.AddField(Source.description, fieldRef(Rows.Description));
}

bool BatchPickList::OpenFiles() {
  if (!PickListWindow::OpenFiles()) return false;
  // A document file that does not open leaves the list usable; the flag makes CloseFiles close
  // only what was opened here.
  documentsOpened_ = Source.documents.access().Open() == Level::Benign;
  return true;
}

void BatchPickList::CloseFiles() {
  if (documentsOpened_) Source.documents.access().Close();
  PickListWindow::CloseFiles();
}

}  // namespace kv
