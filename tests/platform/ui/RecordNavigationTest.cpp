#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "frame/FrameWindowManager.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/PHONE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/RecordNavigation.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"

namespace kv {
namespace {

// A list of phone rows and the form it changes them through, whose toolbar
// has the navigation buttons.
const LayoutRegistration recordNavigationLayout{"record-navigation-test.txt", R"(
module "test$recordnavigation"
window "P1$QUICKWINDOW"
  title "Phones"
  at 0,0,200,100
  control 1 LIST use=?BROWSE:1 from="Queue:Browse:1" at=0,0,200,80
    column "Type" width=40 picture="@s10" field=PHO:TYPE
    column "Number" width=80 picture="@s20" field=PHO:NUMBER
  control 2 BUTTON "&Change" use=?CHANGE at=100,84,40,12
  control 3 BUTTON "Close" use=?CLOSE at=150,84,40,12
  control 4 BUTTON "Half Way" use=?HALFWAY at=0,84,40,12
end
window "P2$QUICKWINDOW"
  title "Phone"
  at 0,0,200,60
  control 1 ENTRY "@s10" use=?PHO:TYPE var=STRING(10) at=0,0,60,10
  control 2 ENTRY "@s20" use=?PHO:NUMBER var=STRING(20) at=0,12,80,10 req
  control 3 BUTTON "OK" use=?OK at=100,40,40,12
  control 4 BUTTON "Cancel" use=?CANCEL at=150,40,40,12
  control 5 BUTTON "" use=?Toolbar:Top at=0,40,10,10
  control 6 BUTTON "" use=?Toolbar:Up at=10,40,10,10
  control 7 BUTTON "" use=?Toolbar:Down at=20,40,10,10
  control 8 BUTTON "" use=?Toolbar:Bottom at=30,40,10,10
  control 9 BUTTON "" use=?Toolbar:Insert at=40,40,10,10
end
)"};

class PhoneForm : public FrameWindowManager {
public:
  explicit PhoneForm(Window& w) : FrameWindowManager("PhoneForm"), window_(w) {}
  int Init() override {
    if (int level = InitFrame()) return level;
    AddItem(4, RequestCancelled);
    opened_ = RELATE::PHONE.Open() == Level::Benign;
    AddUpdateFile(RELATE::PHONE);
    OkControl = 3;
    if (Request == ViewRecord) CanInsert = CanChange = CanDelete = false;
    else if (PRIMEUPDATE() != Level::Benign) return Level::Notify;
    OpenFrameWindow(window_);
    return Level::Benign;
  }
  // The title names the row, so that a script sees which one is open.
  int Ask() override {
    window_.title = Request == InsertRecord ? std::string("New Phone") : "Phone " + CLIP(PHO.TYPE.view());
    return FrameWindowManager::Ask();
  }
  int Kill() override {
    int level = FrameWindowManager::Kill();
    if (opened_) RELATE::PHONE.Close();
    return level;
  }

private:
  Window& window_;
  bool opened_ = false;
};

void RunPhoneForm() {
  Window w("test$recordnavigation", "P2$QUICKWINDOW");
  PhoneForm form(w);
  GLOBALRESPONSE = static_cast<BYTE>(form.Run());
}

struct PhoneRow {
  STRING<10> TYPE;
  STRING<20> NUMBER;
  ULONG RECORDID = 0;
  std::vector<FieldRef> kvFields() { return {fieldRef(TYPE), fieldRef(NUMBER), fieldRef(RECORDID)}; }
};

class PhoneList : public FrameWindowManager {
public:
  // Where the scroll thumb stood when the list closed.
  static inline int LastThumb = -1;

  PhoneList(Window& w, Queue<PhoneRow>& q) : FrameWindowManager("PhoneList"), window_(w), queue_(q) {}
  int Init() override {
    if (int level = InitFrame()) return level;
    AddItem(3, RequestCompleted);
    opened_ = RELATE::PHONE.Open() == Level::Benign;
    browse_.Init(1, queue_, view_, *this);
    browse_.AddSortOrder(PHONERecord::KEYRECORDID);
    browse_.AddField(fieldRef(PHO.TYPE), fieldRef(queue_.TYPE));
    browse_.AddField(fieldRef(PHO.NUMBER), fieldRef(queue_.NUMBER));
    browse_.AddField(fieldRef(PHO.RECORDID), fieldRef(queue_.RECORDID));
    browse_.AddStep(step_);
    browse_.ChangeControl = 2;
    browse_.AskProcedure = 1;
    OpenFrameWindow(window_);
    return Level::Benign;
  }
  int Run(int number, int request) override {
    GLOBALREQUEST = static_cast<BYTE>(request);
    RunPhoneForm();
    return GLOBALRESPONSE;
  }
  using FrameWindowManager::Run;
  // "Half Way" drags the scroll thumb to the middle.
  int TAKEACCEPTED() override {
    if (window->field() == 4) browse_.ScrollTo(50);
    return FrameWindowManager::TAKEACCEPTED();
  }
  int Kill() override {
    LastThumb = browse_.ThumbPosition();
    int level = FrameWindowManager::Kill();
    if (opened_) RELATE::PHONE.Close();
    return level;
  }

private:
  Window& window_;
  Queue<PhoneRow>& queue_;
  VIEWMANAGER view_{PHONE};
  BROWSECLASS browse_;
  StepLongClass step_;
  bool opened_ = false;
};

class RecordNavigation : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/kv-navigation-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    SetDataFolder(folder);
    CREATE(PHONE);
    OPEN(PHONE);
    // The record numbers are not evenly spread: D stands far from the rest.
    for (auto [id, type] : {std::pair{1u, "A"}, {2u, "B"}, {3u, "C"}, {100u, "D"}}) {
      CLEAR(PHONE);
      PHO.RECORDID = id;
      PHO.CUSTOMERID = 1;
      PHO.TYPE = type;
      PHO.NUMBER = std::string("number ") + type;
      ADD(PHONE);
    }
    CLOSE(PHONE);
    VCRREQUEST = VcrNone;
  }
  void TearDown() override {
    CloseIdleConnections();
    SetDataFolder(".");
    std::filesystem::remove_all(folder);
  }

  ProcedureRunResult run(const std::string& script) {
    ProcedureInfo procedure{"PhoneList", ProcedureKind::Internal, [] {
                              Queue<PhoneRow> queue;
                              Window w("test$recordnavigation", "P1$QUICKWINDOW");
                              PhoneList list(w, queue);
                              GLOBALRESPONSE = static_cast<BYTE>(list.Run());
                            }};
    Script parsed = ParseScript(script);
    ScriptedDriver driver(parsed, ReadNamedValue);
    UiSession session(driver);
    return RunProcedureOnThread(procedure, 0, session, &parsed, &driver);
  }

  std::vector<std::string> rows() {
    std::vector<std::string> found;
    OPEN(PHONE);
    SET(PHONE);
    for (NEXT(PHONE); ERRORCODE() == 0; NEXT(PHONE)) found.push_back(CLIP(PHO.TYPE.view()) + " " + CLIP(PHO.NUMBER.view()));
    CLOSE(PHONE);
    return found;
  }

  std::string folder;
};

// Each navigation button saves the record and opens the form again on the
// row it names; at the end of the list the form is not opened again.
TEST_F(RecordNavigation, TheToolbarSavesAndMovesThroughTheList) {
  ProcedureRunResult r = run(R"(select ?BROWSE:1 1
press ?CHANGE
window "Phone A"
type ?PHO:NUMBER "first"
press ?Toolbar:Down
window "Phone B"
type ?PHO:NUMBER "second"
press ?Toolbar:Bottom
window "Phone D"
press ?Toolbar:Up
window "Phone C"
press ?Toolbar:Top
window "Phone A"
press ?Toolbar:Up
window "Phones"
close
)");
  ASSERT_EQ(r.status, 0) << r.failure;
  EXPECT_EQ(rows(), (std::vector<std::string>{"A first", "B second", "C number C", "D number D"}));
  EXPECT_EQ(VCRREQUEST, VcrNone);
}

// The insert button saves the record and opens an empty form; its record
// then goes on like any other.
TEST_F(RecordNavigation, TheInsertButtonOpensANewRecord) {
  ProcedureRunResult r = run(R"(select ?BROWSE:1 4
press ?CHANGE
window "Phone D"
press ?Toolbar:Insert
window "New Phone"
type ?PHO:TYPE "E"
type ?PHO:NUMBER "fifth"
press ?OK
window "Phones"
close
)");
  ASSERT_EQ(r.status, 0) << r.failure;
  EXPECT_EQ(rows().back(), "E fifth");
  EXPECT_EQ(rows().size(), 5u);
}

// A save that fails keeps the form open; the user's own OK afterwards
// saves and closes the form without moving on.
TEST_F(RecordNavigation, AFailedSaveDropsTheNavigation) {
  ProcedureRunResult r = run(R"(select ?BROWSE:1 2
press ?CHANGE
type ?PHO:NUMBER ""
press ?Toolbar:Down
window "Phone B"
type ?PHO:NUMBER "fixed"
press ?OK
window "Phones"
close
)");
  ASSERT_EQ(r.status, 0) << r.failure;
  EXPECT_EQ(rows()[1], "B fixed");
  EXPECT_EQ(rows()[2], "C number C");
}

// Cancel ends the form without a request to move.
TEST_F(RecordNavigation, CancelDoesNotMove) {
  ProcedureRunResult r = run(R"(select ?BROWSE:1 1
press ?CHANGE
type ?PHO:NUMBER "typed"
press ?CANCEL
window "Phones"
close
)");
  ASSERT_EQ(r.status, 0) << r.failure;
  EXPECT_EQ(rows()[0], "A number A");
}

// The list's thumb goes by the value of the sort order's first key field:
// row 3 of 4 stands near the top, since the last number is far beyond it,
// and the middle of the thumb's way is reached only at that last row.
TEST_F(RecordNavigation, TheThumbGoesByTheStepsValues) {
  ProcedureRunResult r = run(R"(select ?BROWSE:1 3
close
)");
  ASSERT_EQ(r.status, 0) << r.failure;
  EXPECT_EQ(PhoneList::LastThumb, 2);
  r = run(R"(press ?HALFWAY
press ?CHANGE
window "Phone D"
press ?CANCEL
close
)");
  ASSERT_EQ(r.status, 0) << r.failure;
  EXPECT_EQ(PhoneList::LastThumb, 100);
}

}  // namespace
}  // namespace kv
