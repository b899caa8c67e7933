/*
 * Carries the windows and dialogs of procedure threads over to Qt widgets on the GUI thread and
 * brings the user's answers back. A window has a Slot, kept in a stack per thread under mutex_
 * and, once shown, in shown_ for the GUI thread. State goes one way: the procedure thread
 * describes the window and posts the description, which the GUI thread presents. Actions go the
 * other way: the widget's sink fills the slot's queue, and nextAction() sleeps until it can take
 * one. Dialogs run through ask(), which blocks on a future. closeDown() ends both kinds of
 * waiting.
 */
#include "platform/qt/DesktopDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <future>

#include "platform/qt/Dialogs.h"
#include "platform/qt/GuideWindow.h"
#include "platform/qt/GuiThread.h"
#include "platform/qt/PreviewWindow.h"
#include "platform/qt/SystemText.h"
#include "platform/qt/WindowWidget.h"
#include "platform/ui/Window.h"

namespace kv::desktop {

// One open window: what its procedure thread and the GUI thread share.
struct DesktopDriver::Slot {
  std::string module;
  std::string label;
  // Only compared by address in slotFor(), never followed.
  const Window* runtimeWindow = nullptr;  // who it is, on its procedure's thread
  // Shared, so a closing window can still reach the slot below it on the GUI thread, whatever has
  // left the stack by then.
  std::shared_ptr<Slot> below;            // the window of the same thread under it

  // Guards the fields from actions to presented, except toldToCloseDown. Where the driver's mutex
  // is needed together with this one, as in settled(), the driver's is taken first.
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<DesktopAction> actions;      // what the user did, not yet taken
  std::optional<ShownWindow> pending;     // the state to show next
  // Set from the posting of a present() until it takes pending, so that at most one is under way
  // to the GUI thread for a slot.
  bool presentQueued = false;
  bool waiting = false;                   // the procedure waits for the user
  bool toldToCloseDown = false;           // guarded by the driver's mutex
  // Three states handed over while the GUI is busy make asked 3; the one present() that follows
  // shows the third and sets presented to 3. Equal counts mean that the screen is up to date.
  std::uint64_t asked = 0;                // states handed over
  std::uint64_t presented = 0;            // states shown

  QPointer<WindowWidget> widget;          // GUI thread only
};

// A dialog waiting for its answer, which the application's close-down gives
// when the user does not.
struct DesktopDriver::Dialog {
  std::function<void()> cancel;
  QPointer<QWidget> widget;  // GUI thread only
};

namespace {

// New top-level windows of different procedures step down and right.
constexpr int cascadeStep = 28;

// Centres the widget on the window below it, or on the primary screen when there is none. With the
// centre at (960, 540), a 400x300 window goes to (760, 390); cascade 2 moves it by 56 each way to
// (816, 446).
void placeWindow(QWidget* widget, QWidget* below, int cascade) {
  // The window has the size its layout gives; it is only placed.
  if (widget->layout()) widget->layout()->activate();
  QRect area = below ? below->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
  QPoint centre = area.center() - QPoint(widget->width() / 2, widget->height() / 2);
  if (!below) centre += QPoint(cascade * cascadeStep, cascade * cascadeStep);
  // A window larger than the area would get a negative corner; this keeps its title bar and left
  // edge reachable.
  widget->move(std::max(0, centre.x()), std::max(0, centre.y()));
}

}  // namespace

// The object belongs to the thread that makes it, so the driver has to be made on the GUI thread
// for work posted to it to run there.
DesktopDriver::DesktopDriver() : context_(std::make_unique<QObject>()) {}

DesktopDriver::~DesktopDriver() {
  // Deleting one window may take its child windows with it. Their QPointers are null by then, so
  // the check keeps them from being deleted twice.
  for (const auto& slot : shown_) {
    if (slot->widget) delete slot->widget.data();
  }
}

// ---- windows ----

void DesktopDriver::opened(const WindowView& window) {
  auto slot = std::make_shared<Slot>();
  slot->module = window.module;
  slot->label = window.label;
  slot->runtimeWindow = CurrentWindow();
  {
    std::lock_guard lock(mutex_);
    auto& stack = stacks_[std::this_thread::get_id()];
    // Read before the push, while the back of the stack is still the window that this one opens
    // over.
    if (!stack.empty()) slot->below = stack.back();
    stack.push_back(slot);
  }
  const LayoutDefinition* layout = LayoutLibrary::instance().find(window.module, window.label);
  // A window without a layout keeps its slot on the stack but gets no widget, which is why the GUI
  // side tests slot->widget before using it.
  if (!layout) return;
  // Described here, on the procedure's thread, and copied into the lambda: the GUI thread works on
  // the copy and does not read the runtime's window.
  ShownWindow shown = describeWindow(window);
  postToGui(context_.get(), [this, slot, layout, shown] {
    QWidget* below = slot->below ? slot->below->widget.data() : nullptr;
    auto* widget = new WindowWidget(*layout, below);
    // Closing must not free the widget; its end comes from closed() or the destructor.
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
    if (below) widget->setWindowModality(Qt::WindowModal);
    // The sink holds the slot and not the driver. It queues the action and wakes nextAction(), so
    // the GUI thread goes on without waiting for the procedure.
    widget->setActionSink([slot](const DesktopAction& action) {
      std::lock_guard lock(slot->mutex);
      slot->actions.push_back(action);
      slot->wake.notify_all();
    });
    widget->present(shown);
    // Counts the windows shown so far that were the first of their thread, before this one joins
    // them. The first gets 0 and the third 2; with eight already open, 8 % 8 starts again at the
    // centre.
    int cascade = static_cast<int>(std::count_if(shown_.begin(), shown_.end(), [](const auto& s) { return !s->below; }));
    placeWindow(widget, below, cascade % 8);
    slot->widget = widget;
    shown_.push_back(slot);
    widget->show();
    widget->raise();
    widget->activateWindow();
  });
}

void DesktopDriver::closed(const WindowView& window) {
  // The slot leaves the stack at once, on the procedure's thread, so the next lookup there finds
  // the window below even if the GUI thread is still busy.
  std::shared_ptr<Slot> slot = slotFor(window, true);
  if (!slot) return;
  postToGui(context_.get(), [this, slot] {
    shown_.erase(std::remove(shown_.begin(), shown_.end(), slot), shown_.end());
    if (WindowWidget* widget = slot->widget) {
      // deleteLater() frees the widget only once control is back in the event loop, so until then
      // it is cut off from the slot and out of sight.
      widget->setActionSink({});
      widget->hide();
      widget->deleteLater();
    }
    if (slot->below && slot->below->widget) slot->below->widget->activateWindow();
  });
}

void DesktopDriver::refreshed(const WindowView& window) {
  if (std::shared_ptr<Slot> slot = slotFor(window, false)) queueState(slot, window);
}

// The window's state goes to the GUI thread to be shown; a state still
// waiting there is replaced by it.
void DesktopDriver::queueState(const std::shared_ptr<Slot>& slot, const WindowView& window) {
  ShownWindow shown = describeWindow(window);
  bool schedule = false;
  {
    std::lock_guard lock(slot->mutex);
    slot->pending = std::move(shown);
    ++slot->asked;
    // When a present() is already posted it will pick up this newer state, so no second one is
    // needed.
    schedule = !slot->presentQueued;
    slot->presentQueued = true;
  }
  // Posted after the lock is released, because present() takes the same mutex.
  if (schedule) postToGui(context_.get(), [this, slot] { present(slot); });
}

void DesktopDriver::hidden(const WindowView& window, bool hidden) {
  std::shared_ptr<Slot> slot = slotFor(window, false);
  if (!slot) return;
  postToGui(context_.get(), [slot, hidden] {
    if (WindowWidget* widget = slot->widget) widget->setVisible(!hidden);
  });
}

// Looks only in the calling thread's stack, so it must run on the procedure's thread. Gives null
// when the thread has no such window; with remove it also takes the slot off the stack.
std::shared_ptr<DesktopDriver::Slot> DesktopDriver::slotFor(const WindowView& window, bool remove) {
  std::lock_guard lock(mutex_);
  auto found = stacks_.find(std::this_thread::get_id());
  if (found == stacks_.end()) return nullptr;
  auto& stack = found->second;
  const Window* current = CurrentWindow();
  // The runtime window itself when it is the thread's current one; else
  // the newest of the thread's windows with the label (a window closing).
  auto match = std::find_if(stack.rbegin(), stack.rend(), [&](const auto& s) {
    return !remove && s->runtimeWindow == current && s->label == window.label;
  });
  if (match == stack.rend()) {
    match = std::find_if(stack.rbegin(), stack.rend(),
                         [&](const auto& s) { return s->label == window.label && s->module == window.module; });
  }
  if (match == stack.rend()) return nullptr;
  std::shared_ptr<Slot> slot = *match;
  if (remove) {
    // A reverse iterator's base() lies one element further on, hence the next(). In a stack A, B,
    // C with B matched, next(match) is at A and its base() is B, the one to erase.
    stack.erase(std::next(match).base());
    // No empty stack stays in the map; settled() relies on this when it calls back().
    if (stack.empty()) stacks_.erase(found);
  }
  return slot;
}

std::shared_ptr<DesktopDriver::Slot> DesktopDriver::topSlot() {
  std::lock_guard lock(mutex_);
  auto found = stacks_.find(std::this_thread::get_id());
  // Null when the thread has no window open; ask() then opens its dialog without a parent.
  return found == stacks_.end() || found->second.empty() ? nullptr : found->second.back();
}

void DesktopDriver::present(const std::shared_ptr<Slot>& slot) {
  // Only the newest state is shown; states that came while the GUI was busy
  // are passed over.
  std::optional<ShownWindow> shown;
  std::uint64_t asked = 0;
  bool userAhead = false;
  {
    std::lock_guard lock(slot->mutex);
    shown.swap(slot->pending);
    slot->presentQueued = false;
    // Read under the same lock as pending, so the number belongs to the state taken. A state that
    // comes during the drawing raises slot->asked beyond it, and settled() stays false until that
    // one is shown too.
    asked = slot->asked;
    // The user has done something that the procedure has not taken yet, so this state was
    // described without it; the widget is told.
    userAhead = !slot->actions.empty();
  }
  // Drawn with the mutex free, so the procedure can hand over its next state meanwhile.
  if (shown && slot->widget) slot->widget->present(*shown, userAhead);
  std::lock_guard lock(slot->mutex);
  // Set even when there is no widget, or a window without a layout would keep settled() false for
  // ever.
  slot->presented = asked;
}

// Shows the window's current state, then blocks the procedure's thread until the user acts, the
// timer runs out or the application closes down. A positive timer counts in steps of 10 ms, so 150
// waits 1.5 seconds; zero or less waits without limit.
UserAction DesktopDriver::nextAction(const WindowView& window, int timer) {
  std::shared_ptr<Slot> slot = slotFor(window, false);
  // With no slot there is no queue that could ever wake the caller, so it is told to close.
  if (!slot) return {UserAction::Kind::Close};
  queueState(slot, window);
  {
    // A window that opens while the application closes down is told so as
    // well, once: one that refuses then waits for the user like any other.
    std::lock_guard lock(mutex_);
    if (closingDown_ && !slot->toldToCloseDown) {
      slot->toldToCloseDown = true;
      return {UserAction::Kind::CloseDown};
    }
  }

  std::unique_lock lock(slot->mutex);
  slot->waiting = true;
  // Tested before sleeping and after each wake-up: an action queued earlier is taken at once, and
  // a wake-up without one does not end the wait.
  auto ready = [&] { return !slot->actions.empty(); };
  if (timer > 0) {
    if (!slot->wake.wait_for(lock, std::chrono::milliseconds(timer * 10), ready)) {
      slot->waiting = false;
      return {UserAction::Kind::Timer};
    }
  } else {
    slot->wake.wait(lock, ready);
  }
  DesktopAction action = std::move(slot->actions.front());
  slot->actions.pop_front();
  // Cleared under the same lock as the pop. Otherwise settled() could see an empty queue with
  // waiting still set and take a working procedure for an idle one.
  slot->waiting = false;
  // Released first, so the user's next action can be queued while the control state is applied.
  lock.unlock();
  applyControlState(action, window);
  return action.action;
}

// ---- dialogs ----

template <typename Answer>
Answer DesktopDriver::ask(std::function<QWidget*(QWidget* parent, std::function<void(Answer)> answer)> open,
                          Answer cancelled) {
  // The answer can come from the dialog or from closeDown(). A promise takes one value and throws
  // on a second, so the first answer counts and later ones are dropped.
  struct Waiting {
    std::mutex mutex;
    std::promise<Answer> promise;
    bool given = false;
    void give(Answer answer) {
      std::lock_guard lock(mutex);
      if (given) return;
      given = true;
      promise.set_value(std::move(answer));
    }
  };
  auto waiting = std::make_shared<Waiting>();
  std::future<Answer> answer = waiting->promise.get_future();
  auto dialog = std::make_shared<Dialog>();
  dialog->cancel = [waiting, cancelled] { waiting->give(cancelled); };
  {
    std::lock_guard lock(mutex_);
    // Checked under the same lock as the listing: either closeDown() finds this dialog in dialogs_
    // and cancels it, or its flag is seen here. No dialog falls between the two and waits for
    // ever.
    if (closingDown_) return cancelled;
    dialogs_.push_back(dialog);
  }
  std::shared_ptr<Slot> owner = topSlot();
  postToGui(context_.get(), [owner, open, waiting, dialog] {
    QWidget* parent = owner ? owner->widget.data() : nullptr;
    dialog->widget = open(parent, [waiting](Answer given) { waiting->give(std::move(given)); });
  });
  // Blocks with mutex_ free, since closeDown() needs it to reach the dialogs. It must not run on
  // the GUI thread, which has to stay free to bring the answer.
  Answer result = answer.get();
  std::lock_guard lock(mutex_);
  dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), dialog), dialogs_.end());
  return result;
}

int DesktopDriver::message(const MessageRequest& request) {
  // The request is copied, here and in the dialogs below: a close-down can answer first, and the
  // caller may have returned before the GUI thread runs the lambda.
  return ask<int>([request](QWidget* parent, std::function<void(int)> answer) { return openMessage(request, parent, answer); },
                  DefaultAnswer(request));
}

int DesktopDriver::popup(const PopupRequest& request) {
  return ask<int>([request](QWidget* parent, std::function<void(int)> answer) { return openPopup(request.items, parent, answer); },
                  0);
}

std::vector<std::string> DesktopDriver::fileDialog(const FileDialogRequest& request) {
  using Files = std::vector<std::string>;
  return ask<Files>(
      [request](QWidget* parent, std::function<void(Files)> answer) { return openFileDialog(request, parent, answer); }, {});
}

std::optional<long> DesktopDriver::calendar(const CalendarRequest& request) {
  using Date = std::optional<long>;
  return ask<Date>([request](QWidget* parent, std::function<void(Date)> answer) { return openCalendar(request, parent, answer); },
                   std::nullopt);
}

std::optional<std::string> DesktopDriver::calculator(const CalculatorRequest& request) {
  using Result = std::optional<std::string>;
  return ask<Result>(
      [request](QWidget* parent, std::function<void(Result)> answer) { return openCalculator(request, parent, answer); },
      std::nullopt);
}

PreviewAnswer DesktopDriver::preview(const PreviewRequest& request) {
  PreviewChoice choice = ask<PreviewChoice>(
      [request](QWidget* parent, std::function<void(PreviewChoice)> answer) { return openPreview(request, parent, answer); },
      PreviewChoice{});
  // ask() has released mutex_ by now; it is not recursive, so taking it here while ask() still
  // held it would deadlock.
  std::lock_guard lock(mutex_);
  previewCopies_[std::this_thread::get_id()] = choice.copies;
  return choice.answer;
}

int DesktopDriver::previewCopies() {
  std::lock_guard lock(mutex_);
  auto found = previewCopies_.find(std::this_thread::get_id());
  // 0 for a thread that has had no preview.
  return found == previewCopies_.end() ? 0 : found->second;
}

SpellingAnswer DesktopDriver::spelling(const SpellingRequest& request) {
  return ask<SpellingAnswer>(
      [request](QWidget* parent, std::function<void(SpellingAnswer)> answer) { return openSpelling(request, parent, answer); },
      SpellingAnswer{SpellingAnswer::Kind::Stop, {}});
}

void DesktopDriver::beep() {
  postToGui(context_.get(), [] { QApplication::beep(); });
}

// A notice goes by itself after a while unless it names a file, whose path
// the user may want to read or open.
constexpr int noticeMilliseconds = 8000;

void DesktopDriver::notice(const NoticeRequest& request) {
  postToGui(context_.get(), [request] {
    QString text = withLineBreaks(request.text);
    if (!request.file.empty()) text += QStringLiteral(":\n") + fromFileName(request.file);
    auto* box = new QMessageBox(QMessageBox::Information, fromSystemText(request.caption), text, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("notice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // It tells, and takes the keyboard from no window.
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);
    if (request.file.empty()) {
      // The box is the timer's context: if the user closes it earlier it is deleted, and the timer
      // then does nothing.
      QTimer::singleShot(noticeMilliseconds, box, &QWidget::close);
    } else {
      QPushButton* folder = box->addButton(QStringLiteral("Open &Folder"), QMessageBox::ActionRole);
      // The folder alone, made absolute: "/tmp/out/list.pdf" gives "/tmp/out".
      QString where = QFileInfo(fromFileName(request.file)).absolutePath();
      QObject::connect(folder, &QPushButton::clicked, box,
                       [where] { QDesktopServices::openUrl(QUrl::fromLocalFile(where)); });
    }
    box->show();
  });
}

bool DesktopDriver::showGuide(const std::string& guide, const std::string& anchor) {
  // Only posted; the result is returned before the guide is on the screen.
  postToGui(context_.get(), [this, guide, anchor] { guideWindow().showAt(guide, anchor); });
  return true;
}

GuideWindow& DesktopDriver::guideWindow() {
  // No lock guards guide_, as it is touched on the GUI thread alone.
  if (!guide_) guide_ = std::make_unique<GuideWindow>();
  return *guide_;
}

std::string DesktopDriver::clipboard() {
  std::string text;
  // The lambda writes to a local by reference, so this needs a call that returns only after it has
  // run, unlike the posted ones.
  runOnGui([&] { text = toSystemText(QGuiApplication::clipboard()->text()); });
  return text;
}

void DesktopDriver::setClipboard(const std::string& text) {
  QString shown = fromSystemText(text);
  postToGui(context_.get(), [shown] { QGuiApplication::clipboard()->setText(shown); });
}

// ---- the GUI thread's side ----

void DesktopDriver::closeDown() {
  // Copies, so that mutex_ is free again before dialogs are cancelled and slots locked: a
  // cancelled ask() wakes up and takes mutex_ itself.
  std::vector<std::shared_ptr<Dialog>> dialogs;
  std::vector<std::shared_ptr<Slot>> windows;
  {
    std::lock_guard lock(mutex_);
    closingDown_ = true;
    dialogs = dialogs_;
    for (auto& [thread, stack] : stacks_) windows.insert(windows.end(), stack.begin(), stack.end());
    // These windows get the news through their queues below, so nextAction() must not tell them a
    // second time.
    for (const auto& slot : windows) slot->toldToCloseDown = true;
  }
  for (const auto& dialog : dialogs) {
    dialog->cancel();
    // Hidden, not closed: a message box without a cancel button refuses to close.
    if (dialog->widget) {
      dialog->widget->hide();
      dialog->widget->deleteLater();
    }
  }
  // Windows under another one get the action as well; it stays in their queue until their
  // procedure asks for the next action.
  for (const auto& slot : windows) {
    std::lock_guard lock(slot->mutex);
    slot->actions.push_back({UserAction(UserAction::Kind::CloseDown)});
    slot->wake.notify_all();
  }
}

void DesktopDriver::carryOn() {
  std::lock_guard lock(mutex_);
  // toldToCloseDown stays set: a later closeDown() queues its action for those windows whatever
  // the flag says.
  closingDown_ = false;
}

std::vector<WindowWidget*> DesktopDriver::windows() const {
  std::vector<WindowWidget*> open;
  for (const auto& slot : shown_) {
    if (slot->widget) open.push_back(slot->widget);
  }
  return open;
}

WindowWidget* DesktopDriver::window(std::string_view labelOrTitle) const {
  QString title = fromSystemText(labelOrTitle);
  // From the newest back, so of two windows with the same label or title the later one is found.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    WindowWidget* widget = (*it)->widget;
    if (widget && ((*it)->label == labelOrTitle || widget->windowTitle() == title)) return widget;
  }
  return nullptr;
}

bool DesktopDriver::settled() const {
  std::lock_guard lock(mutex_);
  // Only a thread's newest window waits: those under it wait for the
  // procedure that it belongs to.
  for (const auto& [thread, stack] : stacks_) {
    const auto& slot = stack.back();
    std::lock_guard slotLock(slot->mutex);
    // asked and presented are compared because a procedure can already be waiting while its last
    // state is still on the way to the GUI thread.
    if (!slot->waiting || !slot->actions.empty() || slot->presented != slot->asked) return false;
  }
  return true;
}

}  // namespace kv::desktop
