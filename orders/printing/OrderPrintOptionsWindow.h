// The print options windows of the order desk's runs of many orders (the
// sales order forms, the pick tickets): each edits the one options row of
// its kind in ARLIMITS, shared by every user and made on first use with
// only open orders chosen, and "Print" saves it and hands its ID to the run
// in REPORTFILTER (DECIMALVARIABLE 0). The order range and the customer
// range (by number or by name) are enabled by their check boxes; a typed
// customer number not on file opens the customer list, and a customer
// picked with a look-up button fills the bound's number and name. A window gives its
// procedure, its kind and its run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/expression/Bindings.h"

namespace kv {

class FILEMANAGER;
class Window;

class OrderPrintOptionsWindow : public FrameWindowManager {
public:
  // `procedure` also names the section of the remembered name entries;
  // `kind` is the options row's report kind ("Print Pick Tickets").
  OrderPrintOptionsWindow(Window& window, std::string procedure, std::string kind);

  int Init() override;
  int Kill() override;
  int TAKEACCEPTED() override;
  int TAKEFIELDEVENT() override;

protected:
  // Runs the window's printout over the saved options row.
  virtual void PrintSelected() = 0;

private:
  void findOrMakeOptions();
  void pickBound(bool from);
  void showRanges();
  void setGroup(std::string_view use, bool shown, bool enabled);
  void print();

  Window& Form;
  Bindings Names;
  std::string kind_;
  std::optional<OpenedFor> files_;
  int printButton_ = 0, closeButton_ = 0;
};

}  // namespace kv
