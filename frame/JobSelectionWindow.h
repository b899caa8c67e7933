// The job selection lists of the billing windows (BrowseAIA, BrowseUPB):
// the jobs of one billing type by the billing-type key, limited to that
// type, or every job by job ID, as the first Show box says; the job
// locator; F10 closes; the list's change action opens the member's form
// by name, never for a list opened to view. A member keeps its rows, the
// jobs its Show boxes pass, its colours, its record count and its buttons.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "frame/FrameWindowManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/expression/Bindings.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Types.h"

namespace kv {

class BROWSECLASS;
class FILEMANAGER;
class Window;

// The Show boxes: jobs of the list's billing type only, inactive jobs,
// closed jobs.
struct JobShowBoxes {
  BYTE TypeOnly = 1;
  BYTE ShowInactive = 0;
  BYTE ShowClosed = 0;
};

class JobSelectionWindow : public FrameWindowManager {
public:
  // The list's change action: the one procedure it opens.
  static constexpr int JobForm = 1;

  int Kill() override;
  using FrameWindowManager::Run;
  int Run(int number, int request) override;
  int TAKEWINDOWEVENT() override;

protected:
  // `billingType` is the type the first box limits to ("A", "U"), its
  // box's variable `typeOnlyBox`; `jobForm` the procedure the change
  // action opens.
  JobSelectionWindow(const char* procedure, Window& window, BROWSECLASS& browse, const char* billingType,
                     const char* typeOnlyBox, const char* jobForm);

  int control(const char* use) const;
  int list() const;
  // The Show boxes bound to their variables.
  void bindShowBoxes();
  // False when a file could not be opened (the failed open was told): the
  // list does not open.
  bool openFiles(std::initializer_list<FILEMANAGER*> files);
  // The list's two sort orders, the first limited to the billing type.
  void addJobOrders();
  bool isShowBox(int field) const;
  // The list read again in the order the first box chooses.
  void sortByShowBoxes();
  // The list goes to the job the locator names.
  void locateJob();

  Window& QuickWindow;
  Bindings Names;
  JobShowBoxes Boxes;

private:
  BROWSECLASS& browse_;
  STRING<1> billingType_;
  std::string typeOnlyBox_;
  const char* jobForm_;
  std::optional<OpenedFor> files_;
};

}  // namespace kv
