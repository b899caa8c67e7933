// MailQueueWindow: what the windows that mail a run's documents to their
// customers share. Each lists its documents with a tag column, mails the
// tagged ones by SMTP through the mail kit (fed one message per timer tick
// while fewer than MailKit::MostWaiting wait) and shows a progress bar
// while it sends.
//
// The shared buttons (?TAG, ?TAGALL, ?UNTAGALL, ?CHANGE, ?EMAILSEND,
// ?SETUPEMAILSERVER), the list's keys (Space tags, a double click changes)
// and a click on its tag column are handled here over the window's rows; a
// row is tagged only where it may be, and the user is told of those that
// may not. A button of the window's own reaches takeOwnButton. A close
// while messages still wait asks first.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "frame/FrameWindowManager.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/MailSettings.h"
#include "platform/kits/SmtpMailer.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Types.h"
#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

namespace kv {

class MailQueueWindow : public FrameWindowManager {
public:
  MailQueueWindow(std::string_view procedureName, Window& form);

  int TAKECLOSEEVENT() override;
  int TAKEACCEPTED() override;
  int TAKEFIELDEVENT() override;
  int TAKENEWSELECTION() override;
  int TAKEWINDOWEVENT() override;

protected:
  static constexpr int FeedTick = 20;  // hundredths of a second

  // ---- the window's own parts; a row's place counts from 1 ----
  virtual std::size_t rowCount() const = 0;
  virtual bool isTagged(std::size_t at) const = 0;
  virtual bool mayBeTagged(std::size_t at) const = 0;
  virtual void setTag(std::size_t at, bool on) = 0;
  // Opens the change window on the row.
  virtual void changeRow(std::size_t at) = 0;
  virtual void send() = 0;
  virtual void takeOwnButton(int field) = 0;
  virtual void fillList() = 0;
  virtual bool moreToFeed() const = 0;
  virtual void feedNext() = 0;
  virtual void takeReport(const MailReport& report) = 0;
  virtual void finishSending() = 0;

  // ---- shared steps ----
  // Opens the sent-mail log (made with the first message a company sends)
  // and the images file, each only where it is not open already.
  void openMailFiles();
  void closeMailFiles();
  void readUserSettings();
  void setUpServer();
  // The sender is the signed-on user, or a placeholder to fill in.
  void proposeSender();
  // Binds the list to `rows`, its keys, its shading, the close button, the
  // user's font, the frame keys and the help topic, and selects the list.
  void setUpList(QueueBase& rows, std::string_view helpTopic);
  Control& listControl();
  void redisplayList();
  // The highlighted row's place, from 1; 0 when none is highlighted.
  std::size_t highlightedAt();
  // False, the user told, when the sender is not a valid address; the
  // message text's quotes are made plain.
  bool takeMessageFields();
  void startFeeding(std::size_t mailed);
  void showProgress(bool shown);
  void advanceProgress(std::size_t parts);

  Window& Form;
  UserMailSettings user_;
  std::unique_ptr<MailKit> kit_;
  bool sending_ = false;
  Bindings Names;
  STRING<255> EmailFrom;
  STRING<252> EmailSubject;
  STRING<16384> EmailMessageText;
  LONG PercentComplete = 0;

private:
  void toggleHighlighted();
  void tagAll();
  void untagAll();
  void changeHighlighted();
  // One tick: what the kit reports, then at most one more message.
  void tick();

  double share_ = 0;
  double progress_ = 0;
  bool logOpened_ = false;
  bool imagesOpened_ = false;
};

}  // namespace kv
