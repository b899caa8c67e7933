// BatchPickList: the pick list of a file of batches in batch-ID order, each
// row with the number of documents its batch still holds, counted afresh
// each time the row is shown; a batch that holds any is drawn in bold and
// every other row has the list's green bar. The invoice, receipt and
// general ledger batch lists are its members: each names its batch file's
// fields, the file its documents are in and how a batch's documents are
// counted, and keeps its own buttons.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "frame/PickListWindow.h"
#include "platform/data/File.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/LOCATORCLASS.h"

namespace kv {

struct BatchPickRow {
  USHORT BatchID = 0;
  STRING<25> Description;
  ULONG BatchQuantity = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(BatchID), fieldRef(Description), fieldRef(BatchQuantity)}; }
};

// What a batch list shows of its batch file, and where the documents of a
// batch are.
struct BatchListSource {
  const Key& order;      // the batch file's key by batch ID
  FieldRef batchId;      // the batch ID in the batch file's buffer
  FieldRef description;  // the description there
  File& documents;       // opened beside the batch file for the counts
  // The documents of the batch of that ID; a count that cannot be read is 0
  // (the list only shows it). It leaves the batch file's buffer as it was.
  std::function<ULONG(USHORT)> countDocuments;
};

class BatchPickList : public PickListWindow {
public:
  BatchPickList(std::string_view procedureName, Window& window, File& batches, PickListControls controls,
                BatchListSource source);

protected:
  class BatchBrowse : public BROWSECLASS {
  public:
    BatchBrowse(::kv::Queue<BatchPickRow>& rows, const BatchListSource& source) : rows_(rows), source_(source) {}
    void SETQUEUERECORD() override;
    CellColors ROWCOLORS(int row, int column) const override;

  private:
    ::kv::Queue<BatchPickRow>& rows_;
    const BatchListSource& source_;
  };

  void SetUpList() override;
  bool OpenFiles() override;
  void CloseFiles() override;

  BatchListSource Source;
  ::kv::Queue<BatchPickRow> Rows;
  BatchBrowse Batches;

private:
  void InitBrowse() override { Browse.Init(ListControls.list, Rows, View, *this); }

  StepLocatorClass Locator;
  bool documentsOpened_ = false;
};

}  // namespace kv
