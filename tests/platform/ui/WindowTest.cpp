/*
 * Runs whole windows from short scripts and compares the events they produce, the variables they
 * change and the records observers receive. ScriptedWindow binds the local variables, opens the
 * test layout and collects each event as text, while a callback lets a test act on the window in
 * the middle of the loop. A script that runs out ends the window with CloseWindow, so scripts need
 * no explicit close. Tests about display alone skip the event loop and read a WindowView instead.
 */
#include <gtest/gtest.h>

#include "platform/expression/Bindings.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {
namespace {

// The control numbers reappear in the expected event texts, so renumbering breaks the tests. The
// drop list's "from" pairs a shown text with the value stored for it: choosing the second entry,
// Progress, stores P.
const LayoutRegistration testLayout{"window-test.txt", R"(
module "test$window"
window "P1$WINDOW"
  title "Test Form"
  control 1 PROMPT "Name"
  control 2 ENTRY "@s20" use=?LOC:Name var=STRING(20) upper
  control 3 ENTRY "@n-10.2" use=?LOC:Amount var=DECIMAL(9,2) req
  control 4 CHECK "Active" use=?LOC:Active var=BYTE
  control 5 DROPLIST "" use=?LOC:Kind var=STRING(1) from="Trade|#T|Progress|#P"
  control 6 LIST use=?LIST
    column "Name" width=80 picture="@s20" field=LOC:RowName
    column "Amount" width=40 right picture="@n-10.2" field=LOC:RowAmount group="Billed"
  control 7 BUTTON "OK" use=?OK default
  control 8 BUTTON "Cancel" use=?CANCEL
end
)"};

struct Locals {
  STRING<20> Name;
  DECIMAL<9, 2> Amount;
  BYTE Active = 0;
  STRING<1> Kind;
};

struct Row {
  STRING<20> Name;
  DECIMAL<9, 2> Amount;
  // Gives the queue its fields in column order: Name fills the first column of the list and Amount
  // the second.
  std::vector<FieldRef> kvFields() { return {fieldRef(Name), fieldRef(Amount)}; }
};

class Recorder : public UiObserver {
public:
  void shown(const TraceRecord& r) override { records.push_back(r.toJson()); }
  std::vector<std::string> records;
};

// A window run by a script: each event is written down ("Accepted 2") and
// handed to `onEvent`, which may act on the window.
class ScriptedWindow {
public:
  // Members are constructed in the order they are declared, so the driver exists before the
  // session that takes it, and the session before its scope. The lookup passed to the driver knows
  // no named values; the scripts here use none.
  explicit ScriptedWindow(const char* script)
      : driver(ParseScript(script), [](std::string_view) { return std::nullopt; }), session(driver), scope(session) {
    // The recorder is the last member, so it can be registered only here in the body, and before
    // any window opens.
    session.addObserver(recorder);
    names.bindVariable("LOC:Name", loc.Name);
    names.bindVariable("LOC:Amount", loc.Amount);
    names.bindVariable("LOC:Active", loc.Active);
    names.bindVariable("LOC:Kind", loc.Kind);
  }

  std::vector<std::string> run(const std::function<void(Window&)>& onEvent = {}) {
    Window w("test$window", "P1$WINDOW");
    w.open(&names);
    std::vector<std::string> events;
    while (w.accept()) {
      std::string e = EventName(w.event());
      // Field 0 means the event belongs to the window as a whole, so no number is added.
      if (w.field()) e += " " + std::to_string(w.field());
      if (w.event() == Event::AlertKey) e += " key " + std::to_string(w.keyCode());
      events.push_back(e);
      // Calling an empty std::function throws, and run() without an argument passes one.
      if (onEvent) onEvent(w);
    }
    return events;
  }

  Locals loc;
  Bindings names;
  ScriptedDriver driver;
  UiSession session;
  ScopedUiSession scope;
  Recorder recorder;
};

using Events = std::vector<std::string>;

TEST(Window, TypingGoesThroughThePictureIntoTheVariable) {
  ScriptedWindow t("type ?LOC:Name \"acme yard\"\ntype ?LOC:Amount \"1,234.5\"");
  Events events = t.run();
  // There is no "Selected 2" because the name entry, the first control that takes input, already
  // has the focus when the window opens.
  EXPECT_EQ(events, (Events{"OpenWindow", "Accepted 2", "Selected 3", "Accepted 3", "CloseWindow"}));
  EXPECT_EQ(t.loc.Name.clip(), "ACME YARD");
  EXPECT_EQ(t.loc.Amount.value(), Decimal::parse("1234.50"));
}

TEST(Window, TypingThatDoesNotFitThePictureIsRejectedAndChangesNothing) {
  ScriptedWindow t("type ?LOC:Amount \"12.5\"\ntype ?LOC:Amount \"twelve\"\nexpect field ?LOC:Amount \"12.50\"");
  Events events = t.run();
  // The second entry gives Rejected in place of Accepted, and the field goes back to showing
  // 12.50, the kept value through its picture.
  EXPECT_EQ(events, (Events{"OpenWindow", "Selected 3", "Accepted 3", "Rejected 3", "CloseWindow"}));
  EXPECT_EQ(t.loc.Amount.value(), Decimal::parse("12.5"));
}

TEST(Window, ChecksDropListsAndListsSetTheirVariablesAndSelection) {
  ScriptedWindow t("check ?LOC:Active\nselect ?LOC:Kind 2\nselect ?LIST 2\nexpect row ?LIST 2 \"Beta\"");
  Queue<Row> rows;
  rows.Name = "Alpha";
  rows.Amount = Decimal::parse("-5").value();
  rows.Add();
  rows.Name = "Beta";
  rows.Amount = Decimal::parse("1234.5").value();
  rows.Add();
  int listChoice = 0;
  Events events = t.run([&](Window& w) {
    // run() creates the window itself, so the list can get its queue only from the callback.
    // OpenWindow comes before any script line acts on the list.
    if (w.event() == Event::OpenWindow) w["?LIST"].queue = &rows;
    // CHOICE is asked while the event is being handled, because the window is gone once run()
    // returns.
    if (w.event() == Event::NewSelection) listChoice = CHOICE(6);
  });
  EXPECT_EQ(t.loc.Active, 1);
  EXPECT_EQ(t.loc.Kind.clip(), "P");
  EXPECT_EQ(listChoice, 2);
  EXPECT_EQ(events, (Events{"OpenWindow", "Selected 4", "Accepted 4", "Selected 5", "Accepted 5", "Selected 6",
                            "NewSelection 6", "CloseWindow"}));
}

// The form learns which column a click hit, so that a click on a tag
// column can tag; a click on another column, or the keyboard, is no tag.
TEST(Window, AListSelectionTellsTheColumnAClickHit) {
  ScriptedWindow t("select ?LIST 2 column 2\nselect ?LIST 1\nselect ?LIST 1 column 1");
  Queue<Row> rows;
  for (const char* name : {"Alpha", "Beta"}) {
    rows.Name = name;
    rows.Add();
  }
  std::vector<std::pair<int, int>> clicks;  // row, column
  t.run([&](Window& w) {
    if (w.event() == Event::OpenWindow) w["?LIST"].queue = &rows;
    if (w.event() == Event::NewSelection) clicks.emplace_back(CHOICE(6), w.clickedColumn());
  });
  // Column 0 stands for a selection made without a click on a column. The last click hits the row
  // already selected and still reports a NewSelection.
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 2}, {1, 0}, {1, 1}}));
}

TEST(Window, AClickOnAColumnTheListDoesNotHaveFailsTheScript) {
  // The list has two columns, so column 3 does not exist; the failure passes out of run() to the
  // test.
  ScriptedWindow t("select ?LIST 1 column 3");
  Queue<Row> rows;
  rows.Name = "Alpha";
  rows.Add();
  EXPECT_THROW(t.run([&](Window& w) {
    if (w.event() == Event::OpenWindow) w["?LIST"].queue = &rows;
  }),
               ScriptFailure);
}

// A window hidden while its procedure works is told to the driver and the
// trace, and comes back on its own as soon as it waits for the user again.
TEST(Window, HidingAWindowIsTracedAndItShowsAgainWhenItWaits) {
  ScriptedWindow t("press ?OK\nclose");
  std::vector<bool> hiddenAtEvent;
  t.run([&](Window& w) {
    if (w.event() == Event::CloseWindow) hiddenAtEvent.push_back(w.isHidden());
    if (w.event() == Event::Accepted && w.field() == 7) {
      w.hide();
      // The second call finds the window hidden already and must add no further record: one "hide"
      // is expected below.
      w.hide();
      hiddenAtEvent.push_back(w.isHidden());
    }
  });
  EXPECT_EQ(hiddenAtEvent, (std::vector<bool>{true, false}));
  std::vector<std::string> kinds;
  // Cutting at the first comma leaves just the kind of each record, so the comparison does not
  // depend on its other values.
  for (const std::string& r : t.recorder.records) kinds.push_back(r.substr(0, r.find(',')));
  EXPECT_EQ(kinds, (std::vector<std::string>{"{\"kind\":\"window\"", "{\"kind\":\"hide\"", "{\"kind\":\"unhide\"",
                                             "{\"kind\":\"close\""}));
}

TEST(Window, ListRowsShowThroughTheirColumnPictures) {
  Queue<Row> rows;
  rows.Name = "Alpha";
  rows.Amount = Decimal::parse("-1234.5").value();
  rows.Add();
  ScriptedWindow t("");
  Window w("test$window", "P1$WINDOW");
  w.open(&t.names);
  w["?LIST"].queue = &rows;
  WindowView shown = w.view();
  const ControlView* list = shown.find("?LIST");
  ASSERT_EQ(list->rows.size(), 1u);
  // The name is padded to the 20 characters of its picture. "-1,234.50" has nine characters, so
  // the ten-wide amount gets one blank in front.
  EXPECT_EQ(list->rows[0].cells, (std::vector<std::string>{"Alpha               ", " -1,234.50"}));
}

// What the window shows of a list: each cell's colours from the procedure,
// those of the highlighted row among them, and the group over each column.
TEST(Window, AListShowsEachCellsColoursAndItsColumnsGroups) {
  Queue<Row> rows;
  for (const char* name : {"Alpha", "Beta"}) {
    rows.Name = name;
    rows.Add();
  }
  ScriptedWindow t("");
  Window w("test$window", "P1$WINDOW");
  w.open(&t.names);
  w["?LIST"].queue = &rows;
  // Rows and columns count from 1, so row 2 is rows[1] in the view, and -1 stands for a colour
  // that is not set. The column rule is applied after the row rule, so it adds to the colours of
  // row 2 without replacing the others.
  w["?LIST"].cellColors = [](int row, int column) {
    CellColors colors;
    if (row == 2) colors = {0x0000FF, -1, -1, 0x8080FF, -1};
    if (column == 2) colors.selectedBackground = 0x800000;
    return colors;
  };
  WindowView shown = w.view();
  const ControlView* list = shown.find("?LIST");
  // One entry per column, empty where the column has no group.
  EXPECT_EQ(list->groups, (std::vector<std::string>{"", "Billed"}));
  ASSERT_EQ(list->rows.size(), 2u);
  EXPECT_EQ(list->rows[0].selectedForeground, (std::vector<long>{-1, -1}));
  EXPECT_EQ(list->rows[0].selectedBackground, (std::vector<long>{-1, 0x800000}));
  EXPECT_EQ(list->rows[1].foreground, (std::vector<long>{0x0000FF, 0x0000FF}));
  EXPECT_EQ(list->rows[1].selectedForeground, (std::vector<long>{0x8080FF, 0x8080FF}));
}

// "Accept all fields" (the OK check) stops at a required field left empty.
TEST(Window, AcceptingAllFieldsStopsAtAnEmptyRequiredField) {
  ScriptedWindow t("press ?OK\ntype ?LOC:Amount \"5\"\npress ?OK");
  Events events = t.run([](Window& w) {
    // The first press accepts field 2, finds field 3 empty, selects it and stops. After the 5 is
    // typed, the second press accepts fields 2 to 5 in turn and ends with Completed, which the
    // next line turns into a close.
    if (w.event() == Event::Accepted && w.field() == 7) w.acceptAllFields();
    if (w.event() == Event::Completed) w.post(Event::CloseWindow);
  });
  EXPECT_EQ(events, (Events{"OpenWindow", "Selected 7", "Accepted 7", "Accepted 2", "Selected 3", "Accepted 3",
                            "Selected 7", "Accepted 7", "Accepted 2", "Accepted 3", "Accepted 4", "Accepted 5",
                            "Completed", "CloseWindow"}));
}

TEST(Window, AlertedKeysComeAsEventsAndOthersDoWhatTheyDo) {
  ScriptedWindow t("key F2\nkey F3\nkey Enter\nkey Tab");
  Events events = t.run([](Window& w) {
    if (w.event() == Event::OpenWindow) {
      // Key 113, alerted for the window, arrives without a field number. Key 114 is alerted on
      // control 2 alone and arrives with its number, as that control has the focus.
      w.alert(113);
      w[2].alerts.insert(114);
    }
  });
  // Enter presses the default button without moving the focus, which is why Tab then goes from
  // field 2 to field 3.
  EXPECT_EQ(events, (Events{"OpenWindow", "PreAlertKey", "AlertKey key 113", "PreAlertKey 2", "AlertKey 2 key 114",
                            "Accepted 7", "Selected 3", "CloseWindow"}));
}

TEST(Window, ACycledCloseKeepsTheWindowOpen) {
  ScriptedWindow t("close\nclose");
  int closes = 0;
  Events events = t.run([&](Window& w) {
    // The counter rises only on CloseWindow, since the left side is tested first. The first close
    // is cycled and the second goes through.
    if (w.event() == Event::CloseWindow && ++closes == 1) w.cycle();
  });
  EXPECT_EQ(events, (Events{"OpenWindow", "CloseWindow", "CloseWindow"}));
}

TEST(Window, TellsObserversWhenItOpensAndCloses) {
  ScriptedWindow t("close");
  t.run([](Window& w) {
    // CloseWindow is the last event before the window ends, and a response set here still reaches
    // the "close" record.
    if (w.event() == Event::CloseWindow) w.setResponse(2);
  });
  EXPECT_EQ(t.recorder.records,
            (std::vector<std::string>{
                "{\"kind\":\"window\",\"module\":\"test$window\",\"label\":\"P1$WINDOW\",\"title\":\"Test Form\"}",
                "{\"kind\":\"close\",\"module\":\"test$window\",\"label\":\"P1$WINDOW\",\"response\":2}"}));
}

// A USE name the procedure did not bind gets a variable of the window's own.
TEST(Window, UnboundNamesGetAVariableOfTheLayoutsType) {
  ScriptedWindow t("");
  Window w("test$window", "P1$WINDOW");
  w.open();
  // Stops the test here if no variable was made, since the next line uses it.
  ASSERT_TRUE(w["?LOC:Amount"].variable);
  w["?LOC:Amount"].variable->set(Value(Decimal::parse("7.256").value()));
  WindowView shown = w.view();
  // 7.256 comes out rounded to two decimals and right-aligned in the picture's ten characters.
  EXPECT_EQ(shown.find("?LOC:Amount")->text, "      7.26");
}

TEST(Window, AMissingLayoutIsAnError) {
  // The module is registered but has no such label; the constructor itself throws, before any
  // open.
  EXPECT_THROW(Window("test$window", "P2$WINDOW"), std::runtime_error);
}

// A layout is found by module and label together, so this one can reuse the label P1$WINDOW.
const LayoutRegistration noteLayout{"window-note-test.txt", R"(
module "test$note"
window "P1$WINDOW"
  title "Note"
  control 1 TEXT "" use=?LOC:Note var=STRING(10)
  control 2 BUTTON "OK" use=?OK default
end
)"};

TEST(Window, TextLongerThanItsFieldIsRefusedWholeWithAMessage) {
  // The refusal shows a message that waits for an answer, so the script has to check it and answer
  // it before the window can go on.
  ScriptedDriver driver(ParseScript("type ?LOC:Note \"short\"\n"
                                    "type ?LOC:Note \"far too long for it\"\n"
                                    "expect message \"19 characters long; this field takes at most 10\"\n"
                                    "answer 1"),
                        [](std::string_view) { return std::nullopt; });
  // The session is set up by hand because ScriptedWindow opens only the other layout.
  UiSession session(driver);
  ScopedUiSession scope(session);
  STRING<10> note;
  Bindings names;
  names.bindVariable("LOC:Note", note);
  Window w("test$note", "P1$WINDOW");
  w.open(&names);
  Events events;
  while (w.accept()) events.push_back(std::string(EventName(w.event())) + (w.field() ? " " + std::to_string(w.field()) : ""));
  EXPECT_EQ(events, (Events{"OpenWindow", "Accepted 1", "Rejected 1", "CloseWindow"}));
  // The field keeps the earlier text; the 19 characters are not cut down to the first ten.
  EXPECT_EQ(note.clip(), "short");
}

}  // namespace
}  // namespace kv
