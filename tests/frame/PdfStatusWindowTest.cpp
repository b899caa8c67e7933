#include <gtest/gtest.h>

#include "frame/PdfReportWriter.h"
#include "frame/PdfStatusWindow.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/NullDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/support/PdfTestSupport.h"

namespace kv {
namespace {

using pdftest::ScratchFolder;

// Sees the status window as the user would: what it shows at each turn the
// writer gives, and presses Cancel at a given turn, answering the question
// that follows.
class WatchingUser : public NullDriver {
public:
  UserAction nextAction(const WindowView& window, int timer) override {
    if (window.label != "P4$STATUSWINDOW") return NullDriver::nextAction(window, timer);
    title = window.title;
    const ControlView* status = window.find("?STATUSMESSAGE");
    const ControlView* page = window.find("?LOC:PCTDONE");
    shown.push_back(CLIP(status ? status->text : "") + " / " + CLIP(page ? page->text : ""));
    if (static_cast<int>(shown.size()) == cancelAtTurn) {
      return {UserAction::Kind::Press, window.find("?CANCEL")->number};
    }
    return {UserAction::Kind::Timer};
  }
  int message(const MessageRequest& request) override {
    questions.push_back(request.text);
    return answer;
  }

  std::string title;
  std::vector<std::string> shown;
  std::vector<std::string> questions;
  int cancelAtTurn = 0;
  int answer = Button::NO;
};

class StatusWindow : public testing::Test {
protected:
  std::vector<std::string> pageFiles(int count) {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
      files.push_back(folder / ("page" + std::to_string(i) + ".wmf"));
      pdftest::writePageFile(files.back(), "Page " + std::to_string(i));
    }
    return files;
  }

  ScratchFolder folder;
  WatchingUser user;
  UiSession session{user};
};

TEST_F(StatusWindow, ShowsTheFileAndThePageBetweenPages) {
  ScopedUiSession bound(session);
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Aging"});
  ASSERT_EQ(writer.Generate(pageFiles(3), 1, 0, 0), 1);
  EXPECT_EQ(user.title, "Please Wait...");
  EXPECT_EQ(user.shown, (std::vector<std::string>{"Generating PDF: Aging / ", "Generating PDF: Aging / Page 1 of 3",
                                                  "Generating PDF: Aging / Page 2 of 3"}));
  EXPECT_TRUE(user.questions.empty());
}

TEST_F(StatusWindow, CancelAnsweredYesStopsTheRun) {
  ScopedUiSession bound(session);
  user.cancelAtTurn = 2;
  user.answer = Button::YES;
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Aging"});
  EXPECT_EQ(writer.Generate(pageFiles(3), 1, 0, 0), 0);
  EXPECT_EQ(user.questions, std::vector<std::string>{"Do you wish to Cancel the PDF Generation?"});
  EXPECT_EQ(user.shown.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(folder / "Aging.pdf"));
}

TEST_F(StatusWindow, AHiddenWindowShowsNothingAndRunsTheSame) {
  ScopedUiSession bound(session);
  PdfReportWriter writer;
  writer.Init({.fileName = folder / "Aging"});
  ASSERT_EQ(writer.Generate(pageFiles(2), 0, 0, 0), 1);
  EXPECT_TRUE(user.shown.empty());
  EXPECT_EQ(pdftest::pageCount(folder / "Aging.pdf"), 2);
}

}  // namespace
}  // namespace kv
