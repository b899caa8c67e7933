// The mail kit: messages sent by SMTP through libcurl, one at a time on a
// worker thread of the kit, while the window that hands them over goes on.
//
// A message is built as MIME: its text goes as 7bit when it is plain ASCII,
// else as quoted-printable UTF-8 (the system's texts are code page 1252);
// each attachment goes in base64. A message with an HTML part sends it as
// quoted-printable, beside the text as an alternative when there is one. The connection is encrypted from the start
// (SSL) or upgraded with STARTTLS (TLS); either way the server's certificate
// is verified against the trusted roots and its name against the server's.
// A login over an unencrypted connection is refused before anything is sent,
// since the password would cross the network as plain text; only a server
// on this machine (localhost, 127.x.x.x, ::1) takes one. The password is
// handed to libcurl only: it is never part of an error text, a report or a
// trace.
//
// The window's side: it hands messages to send() (at most 50 should wait,
// MailKit::MostWaiting), and on its own thread, at each tick of its timer,
// takes the reports ("sent" or "error") with nextReport(). A message counts
// as waiting from send() until its report has been taken.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/reportengine/MailAddresses.h"

namespace kv {

struct SmtpSettings {
  std::string server;      // host name or address
  int port = 25;
  std::string login;       // blank: no AUTH
  std::string password;
  bool ssl = false;        // encrypted from the start (smtps)
  bool startTls = false;   // plain at first, upgraded with STARTTLS
  std::string caFile;      // trusted roots; blank: the system's
};

struct SmtpMessage {
  std::string from;                      // "Name <address>" or a bare address
  std::vector<std::string> to;           // entries as `from`
  std::vector<std::string> cc;
  std::vector<std::string> bcc;
  std::string subject;
  std::string text;                      // code page 1252, lines ended by CR LF
  std::string html;                      // an HTML part, code page 1252; blank: none
  std::vector<std::string> attachments;  // files on this machine
  // Where a read receipt is asked to go (Disposition-Notification-To); blank:
  // none is asked for.
  std::string receiptTo;
};

// Sends one message now, on the caller's thread; "" when the server took
// it, else what went wrong.
std::string SendSmtpMessage(const SmtpSettings& settings, const SmtpMessage& message);

struct MailReport {
  bool sent = false;
  SmtpMessage message;
  std::string error;        // when not sent
  std::size_t stillWaiting = 0;  // messages waiting after this report was taken
};

// Tells the observers of this thread's session that a message was sent (an
// empty error) or not: {"kind":"mail",...} (docs/scripts.md).
void TellMailResult(const SmtpMessage& message, const std::string& error);
// The same for a message the mail kit sent, with how many it still holds.
void TellMailReport(const MailReport& report);

class MailKit {
public:
  static constexpr std::size_t MostWaiting = 50;
  using Transport = std::function<std::string(const SmtpSettings&, const SmtpMessage&)>;

  explicit MailKit(Transport transport = SendSmtpMessage);
  // Messages not yet begun are abandoned; the one being sent is finished.
  ~MailKit();
  MailKit(const MailKit&) = delete;
  MailKit& operator=(const MailKit&) = delete;

  void send(SmtpSettings settings, SmtpMessage message);
  // Drops the messages not yet begun (the one being sent is finished and
  // reported); how many were dropped. A window that deletes the files its
  // messages attach cancels them first.
  std::size_t cancelWaiting();
  // Handed over and not yet reported back through nextReport().
  std::size_t waiting() const;
  std::optional<MailReport> nextReport();

private:
  struct Job {
    SmtpSettings settings;
    SmtpMessage message;
  };
  void work();

  Transport transport_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<MailReport> reports_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

// The kit a window sends through: a kit on SendSmtpMessage, or what the
// maker a test put in its place makes (a kit on a transport of the test's,
// which may hold a message until the window has handed over what it may).
std::unique_ptr<MailKit> MakeMailKit();
using MailKitMaker = std::function<std::unique_ptr<MailKit>()>;
// Puts `maker` in place for MakeMailKit (an empty one puts back the kit on
// SendSmtpMessage) and answers the maker it replaced.
MailKitMaker ReplaceMailKitMaker(MailKitMaker maker);

}  // namespace kv
