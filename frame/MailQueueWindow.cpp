#include "frame/MailQueueWindow.h"

#include <filesystem>
#include <optional>
#include <string>

#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/EMAILLOG.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/kits/MailSender.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

MailQueueWindow::MailQueueWindow(std::string_view procedureName, Window& form)
    : FrameWindowManager(procedureName), Form(form) {
  Names.bindVariable("EMAILFROM", EmailFrom);
  Names.bindVariable("EMAILSUBJECT", EmailSubject);
  Names.bindVariable("EMAILMESSAGETEXT", EmailMessageText);
  Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
}

int MailQueueWindow::TAKECLOSEEVENT() {
  if (kit_ && kit_->waiting() > 0 &&
      MESSAGE("The email is still being sent.|Are you sure you want to quit?", "Email Sending", Icon::Question,
              Button::YES | Button::NO, Button::NO) != Button::YES) {
    Response = 0;
    window->setResponse(0);
    return Level::Notify;
  }
  return FrameWindowManager::TAKECLOSEEVENT();
}

int MailQueueWindow::TAKEACCEPTED() {
  int level = FrameWindowManager::TAKEACCEPTED();
  if (level) return level;
  int field = ACCEPTED();
  if (field == window->number("?TAG")) toggleHighlighted();
  else if (field == window->number("?TAGALL")) tagAll();
  else if (field == window->number("?UNTAGALL")) untagAll();
  else if (field == window->number("?CHANGE")) changeHighlighted();
  else if (field == window->number("?EMAILSEND")) send();
  else if (field == window->number("?SETUPEMAILSERVER")) setUpServer();
  else if (field == window->number("?HELP")) Help.ShowTopic();
  else takeOwnButton(field);
  return Level::Benign;
}

int MailQueueWindow::TAKEFIELDEVENT() {
  if (EVENT() == Event::AlertKey && FIELD() == window->number("?LIST1")) {
    if (KEYCODE() == KeyCode::Space) toggleHighlighted();
    else if (KEYCODE() == KeyCode::MouseLeft2) changeHighlighted();
    return Level::Notify;
  }
  return FrameWindowManager::TAKEFIELDEVENT();
}

// A click on a row's tag column acts as "Tag / Untag".
int MailQueueWindow::TAKENEWSELECTION() {
  if (FIELD() == window->number("?LIST1") && window->clickedColumn() == 1) toggleHighlighted();
  return FrameWindowManager::TAKENEWSELECTION();
}

int MailQueueWindow::TAKEWINDOWEVENT() {
  if (EVENT() == Event::Timer) tick();
  return FrameWindowManager::TAKEWINDOWEVENT();
}

void MailQueueWindow::openMailFiles() {
  if (!IsOpen(EMAILLOG)) {
    OPEN(EMAILLOG);
    if (ERRORCODE() == ErrorCode::FileNotFound) {
      CREATE(EMAILLOG);
      OPEN(EMAILLOG);
    }
    logOpened_ = ERRORCODE() == 0;
  }
  if (!IsOpen(IMAGES)) {
    OPEN(IMAGES);
    imagesOpened_ = ERRORCODE() == 0;
  }
}

void MailQueueWindow::closeMailFiles() {
  if (logOpened_) CLOSE(EMAILLOG);
  if (imagesOpened_) CLOSE(IMAGES);
}

void MailQueueWindow::readUserSettings() { user_ = SignedOnUserMailSettings().value_or(UserMailSettings{}); }

void MailQueueWindow::setUpServer() {
  CallProcedure("SETUPEMAILMESSAGE");
  readUserSettings();
}

void MailQueueWindow::proposeSender() {
  std::string name = CLIP(user_.firstName) + " " + CLIP(user_.lastName);
  EmailFrom = name + " <" + (TRIM(user_.address).empty() ? std::string("email address here") : CLIP(user_.address)) + ">";
}

void MailQueueWindow::setUpList(QueueBase& rows, std::string_view helpTopic) {
  Control& list = listControl();
  list.queue = &rows;
  list.selected = rows.records() > 0 ? 1 : 0;
  list.alerts.insert(KeyCode::Space);
  list.alerts.insert(KeyCode::MouseLeft2);
  // Odd rows take the user's list colour as it is at opening.
  long shade = GLO.LISTBOXGREENBAR;
  list.cellColors = [shade](int row, int) { return row % 2 == 1 ? CellColors{-1, shade} : CellColors{}; };
  AddItem(window->number("?CLOSE"), RequestCompleted);
  ApplyUserFont();
  AlertFrameKeys();
  SetUpHelp(helpTopic);
  SELECT(window->number("?LIST1"));
}

Control& MailQueueWindow::listControl() { return (*window)[window->number("?LIST1")]; }

void MailQueueWindow::redisplayList() {
  int selected = listControl().selected;
  fillList();
  listControl().selected = selected;
  DISPLAY(window->number("?LIST1"));
}

std::size_t MailQueueWindow::highlightedAt() {
  int at = listControl().selected;
  if (at < 1 || at > static_cast<int>(rowCount())) return 0;
  return static_cast<std::size_t>(at);
}

void MailQueueWindow::toggleHighlighted() {
  std::size_t at = highlightedAt();
  if (at == 0) return;
  if (!isTagged(at) && !mayBeTagged(at)) {
    MESSAGE("You cannot select to email unless a valid email address is listed.", "Invalid Email Address",
            Icon::Asterisk);
    return;
  }
  setTag(at, !isTagged(at));
  redisplayList();
}

void MailQueueWindow::tagAll() {
  bool skipped = false;
  for (std::size_t at = 1; at <= rowCount(); ++at) {
    if (isTagged(at)) continue;
    if (mayBeTagged(at)) setTag(at, true);
    else skipped = true;
  }
  redisplayList();
  if (skipped) {
    MESSAGE("Some items were not tagged because there |is no valid email address listed.", "Not All Items Tagged",
            Icon::Asterisk);
  }
}

void MailQueueWindow::untagAll() {
  for (std::size_t at = 1; at <= rowCount(); ++at) setTag(at, false);
  redisplayList();
}

void MailQueueWindow::changeHighlighted() {
  std::size_t at = highlightedAt();
  if (at == 0) return;
  changeRow(at);
  redisplayList();
}

bool MailQueueWindow::takeMessageFields() {
  Update();
  SenderProblem problem = SenderProblemOf(EmailFrom.view());
  if (!problem.text.empty()) {
    MESSAGE(problem.text, problem.caption, Icon::Asterisk);
    SELECT(window->number("?EMAILFROM"));
    return false;
  }
  EmailMessageText = PlainQuotes(EmailMessageText.str());
  return true;
}

void MailQueueWindow::startFeeding(std::size_t mailed) {
  if (!kit_) kit_ = MakeMailKit();
  share_ = 100.0 / static_cast<double>(mailed);
  progress_ = 0;
  PercentComplete = 0;
  std::error_code error;
  std::filesystem::remove(MapPath(CLIP(INIPATH.view()) + "\\EMailSent.ini"), error);
  showProgress(true);
  sending_ = true;
  window->timer = FeedTick;
}

void MailQueueWindow::showProgress(bool shown) {
  (*window)[window->number("?PERCENTCOMPLETE")].hidden = !shown;
  (*window)[window->number("?SENDINGPROMPT")].hidden = !shown;
  DISPLAY();
}

void MailQueueWindow::advanceProgress(std::size_t parts) {
  progress_ += share_ * static_cast<double>(parts);
  PercentComplete = static_cast<LONG>(progress_ + 0.5);
  DISPLAY(window->number("?PERCENTCOMPLETE"));
}

void MailQueueWindow::tick() {
  window->timer = 0;
  while (std::optional<MailReport> report = kit_ ? kit_->nextReport() : std::nullopt) takeReport(*report);
  if (sending_ && kit_->waiting() < MailKit::MostWaiting && moreToFeed()) feedNext();
  if (sending_ && !moreToFeed() && kit_->waiting() == 0) finishSending();
  if (sending_ || (kit_ && kit_->waiting() > 0)) window->timer = FeedTick;
}

}  // namespace kv
