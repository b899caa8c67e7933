// How a report's PDF leaves by e-mail.
//
// The library hands each message to the mail sender. Until a program sets
// its own (an SMTP client, the outside e-mail client), messages go to an
// outbox folder as MIME files, one per message, ready for any mail program
// to send: KORVANE_MAIL_OUTBOX names the folder, "Outbox" in the folder of
// the files the system writes unasked ("Korvane" in the user's documents
// folder) otherwise. Header texts lose their line breaks, so that
// no address or subject taken from data can add headers of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kv {

struct MailMessage {
  struct Recipient {
    std::string address;
    std::string name;
  };
  std::vector<Recipient> to;
  std::string subject;
  std::string text;
  std::string attachment;  // a file to attach; empty for none
};

// Where a message that was handed over went, for the user to be told:
// sent through the user's mail server, or written to the outbox folder for
// the mail program to send.
struct MailDelivery {
  enum class Route { None, Server, Outbox };
  Route route = Route::None;
  std::string where;  // the mail server's name, or the outbox folder
};

using MailSender = std::function<bool(const MailMessage& message, std::string& error, MailDelivery& delivery)>;

// Replaces the sender; an empty one brings the outbox back.
void SetMailSender(MailSender sender);
bool SendMail(const MailMessage& message, std::string& error, MailDelivery& delivery);
bool SendMail(const MailMessage& message, std::string& error);
// The outbox alone, for a sender that leaves some messages to it.
bool WriteToMailOutbox(const MailMessage& message, std::string& error, MailDelivery& delivery);
bool WriteToMailOutbox(const MailMessage& message, std::string& error);

// The message as the outbox writes it (code page 1252 texts become UTF-8).
std::string MimeMessage(const MailMessage& message, const std::string& attachmentBytes);

}  // namespace kv
