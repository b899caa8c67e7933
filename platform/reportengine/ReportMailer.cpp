/*
 * Turns a message into MIME text and delivers it, either through the sender a program has set or
 * into an outbox folder as one file per message. SendMail picks the route at each call, while
 * WriteToMailOutbox goes straight to the folder. Texts are converted to UTF-8 on the way, bodies
 * and attachments are base64, and header values have their line breaks replaced. The sender is
 * shared by all threads and guarded by a mutex.
 */
#include "platform/reportengine/ReportMailer.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "platform/reportengine/MailAddresses.h"
#include "platform/reportengine/ReportFiles.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/UserFolders.h"

namespace kv {

namespace {

std::mutex senderMutex;
MailSender customSender;
// Together with the process id this keeps the file names of messages apart, both between threads
// and between processes running at the same time.
std::atomic<unsigned> messageCounter{0};

std::string headerText(std::string_view text) {
  std::string safe = toUtf8(text);
  for (char& c : safe) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return safe;
}

// Every 3 bytes become 4 characters, and a short last group is filled up with '='. A line ends at
// 76 characters, which is 57 bytes: 58 bytes give one full line and a second of 4 characters
// ending in "==". Output that is not empty ends with a line break, so a boundary can follow it
// directly.
std::string base64(std::string_view bytes) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t column = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    column += 4;
    if (column >= 76) {
      out += "\r\n";
      column = 0;
    }
  }
  if (column != 0) out += "\r\n";
  return out;
}

// Non-ASCII header text as an encoded word, as mail programs read it.
std::string encodedHeader(std::string_view cp1252) {
  std::string utf8 = headerText(cp1252);
  bool plain = true;
  for (char c : utf8) plain = plain && static_cast<unsigned char>(c) < 0x80;
  if (plain) return utf8;
  std::string encoded = base64(utf8);
  // base64() breaks and ends its lines, and a line break here would end the header.
  encoded.erase(std::remove(encoded.begin(), encoded.end(), '\r'), encoded.end());
  encoded.erase(std::remove(encoded.begin(), encoded.end(), '\n'), encoded.end());
  return "=?UTF-8?B?" + encoded + "?=";
}

std::filesystem::path outboxFolder() {
  // A variable that is set but empty counts as not set.
  if (const char* folder = std::getenv("KORVANE_MAIL_OUTBOX"); folder && *folder) return folder;
  return OwnFilesFolder() / "Outbox";
}

bool writeToOutbox(const MailMessage& message, std::string& error, MailDelivery& delivery) {
  std::string attachment;
  if (!message.attachment.empty()) {
    // The attachment is read before the outbox is touched, so an unreadable one leaves no message
    // file behind.
    std::ifstream in(message.attachment, std::ios::binary);
    if (!in) {
      error = "The file " + message.attachment + " to attach cannot be read.";
      return false;
    }
    attachment.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::error_code ec;
  std::filesystem::path folder = outboxFolder();
  // The error code is not looked at here: a folder that could not be made shows up below as a file
  // that does not open.
  std::filesystem::create_directories(folder, ec);
  std::filesystem::path file = folder / ("message-" + std::to_string(::getpid()) + "-" + std::to_string(++messageCounter) + ".eml");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << MimeMessage(message, attachment);
  // Closing flushes the last bytes, so the test after it also catches a disk that filled up at the
  // end.
  out.close();
  if (!out) {
    error = "The message could not be written to " + file.string() + ".";
    return false;
  }
  TellFileWritten(file.string());
  delivery = {MailDelivery::Route::Outbox, folder.string()};
  return true;
}

}  // namespace

std::string MimeMessage(const MailMessage& message, const std::string& attachmentBytes) {
  // Base64 has no '-', so no line of an encoded part can be mistaken for this boundary.
  static constexpr std::string_view boundary = "----korvane-report-part";
  std::ostringstream out;
  out << "To: ";
  for (std::size_t i = 0; i < message.to.size(); ++i) {
    const MailMessage::Recipient& r = message.to[i];
    if (i > 0) out << ", ";
    if (!r.name.empty()) {
      // An encoded word stands alone; a plain name is a quoted string.
      std::string word = encodedHeader(r.name);
      out << (word.rfind("=?", 0) == 0 ? word : QuotedDisplayName(word)) << " ";
    }
    out << "<" << headerText(r.address) << ">";
  }
  out << "\r\nSubject: " << encodedHeader(message.subject) << "\r\nMIME-Version: 1.0\r\n";
  out << "Content-Type: multipart/mixed; boundary=\"" << boundary << "\"\r\n\r\n";
  out << "--" << boundary << "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  out << base64(toUtf8(message.text));
  // The message's attachment path decides whether there is a second part and gives its name; the
  // bytes come from the caller.
  if (!message.attachment.empty()) {
    std::string name = headerText(std::filesystem::path(message.attachment).filename().string());
    // A double quote would end the quoted name early.
    for (char& c : name) {
      if (c == '"') c = '\'';
    }
    out << "--" << boundary << "\r\nContent-Type: application/pdf; name=\"" << name << "\"\r\n";
    out << "Content-Disposition: attachment; filename=\"" << name << "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out << base64(attachmentBytes);
  }
  out << "--" << boundary << "--\r\n";
  return out.str();
}

void SetMailSender(MailSender sender) {
  std::lock_guard lock(senderMutex);
  customSender = std::move(sender);
}

bool SendMail(const MailMessage& message, std::string& error, MailDelivery& delivery) {
  MailSender sender;
  {
    // The sender is copied under the lock and called outside it, so a slow delivery holds up no
    // other thread and a sender may itself call SetMailSender.
    std::lock_guard lock(senderMutex);
    sender = customSender;
  }
  delivery = {};
  return sender ? sender(message, error, delivery) : writeToOutbox(message, error, delivery);
}

bool SendMail(const MailMessage& message, std::string& error) {
  MailDelivery delivery;
  return SendMail(message, error, delivery);
}

// Passes over the custom sender, which can therefore call this without coming back to itself.
bool WriteToMailOutbox(const MailMessage& message, std::string& error, MailDelivery& delivery) {
  return writeToOutbox(message, error, delivery);
}

bool WriteToMailOutbox(const MailMessage& message, std::string& error) {
  MailDelivery delivery;
  return writeToOutbox(message, error, delivery);
}

}  // namespace kv
