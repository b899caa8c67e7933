// The window manager that ZUNMISC's two list editors share: the rows of
// one list of one saved report format (LIMLIST), which the user adds and
// deletes one at a time. Each row is written at once, whatever the form
// that called the editor does afterwards.
#pragma once

#include <string>
#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Window.h"

namespace kv {

// The list an editor keeps: the rows with this source, format and list
// name. `fieldNames` lists hold a user-defined field's name with each value.
struct LimListScope {
  std::string source;
  unsigned long limitId;
  std::string listName;
  bool fieldNames;
};

struct LimListRow {
  STRING<10> FieldName;
  STRING<60> Value;
  LONG RecordID = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(FieldName), fieldRef(Value), fieldRef(RecordID)}; }
};

class LimListEditor : public FrameWindowManager {
public:
  LimListEditor(std::string_view procedure, Window& window, LimListScope scope);

  int Init() override;
  int Kill() override;
  int TAKEACCEPTED() override;

private:
  void fillRows();
  void addRow();
  void deleteRow();

  Window& window_;
  LimListScope scope_;
  Bindings names_;
  Queue<LimListRow> rows_;
  STRING<10> fieldName_;
  STRING<60> value_;
  bool opened_ = false;
  int list_ = 0, addButton_ = 0, deleteButton_ = 0;
};

}  // namespace kv
