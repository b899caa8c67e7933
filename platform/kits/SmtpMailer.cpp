/*
 * Sends mail through libcurl, either directly on the caller's thread or from a queue worked off by
 * one thread. SendSmtpMessage checks the message, sets up the connection, envelope, headers and
 * MIME tree, then performs the transfer and answers an error text that is empty on success.
 * MailKit runs that function, or another transport, on its worker: send() queues a job, work()
 * sends it with the lock released, and nextReport() hands the outcome back. One mutex guards the
 * queues and flags. A replaceable maker decides which kit MakeMailKit gives out.
 */
#include "platform/kits/SmtpMailer.h"

#include <curl/curl.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/runtime/Cp1252.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace SmtpMailerInternal {

// The global set-up must run once, before the first handle is made. Direct senders and kit workers
// may get here at the same moment, so call_once makes the later ones wait until it is done.
void initialiseCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Strips spaces and tabs at both ends only; text made of nothing else gives "", which the callers
// treat as not filled in.
std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool isAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Header texts never carry a line break of their own: an address or a
// subject taken from data cannot add a header.
std::string oneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

std::string base64(std::string_view bytes) {
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Three bytes are packed into 24 bits and read out as four groups of 6. At the end of the
    // input the absent bytes stay zero and their places become "=": the single byte "M" (77) gives
    // "TQ==".
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
  }
  return out;
}

// A code page 1252 header text as mail programs read it: as it is when
// ASCII, else as an encoded word of its UTF-8.
std::string headerWord(std::string_view cp1252) {
  // Line breaks go first, so that they are neither passed through in ASCII text nor hidden inside
  // the encoded word.
  std::string line = oneLine(cp1252);
  if (isAscii(line)) return line;
  return "=?UTF-8?B?" + base64(toUtf8(line)) + "?=";
}

// One entry of an address header: the display name quoted (or encoded) and
// the address in angle brackets.
std::string headerEntry(const std::string& entry) {
  std::string address = oneLine(MailAddressOf(entry));
  std::string name = MailDisplayNameOf(entry);
  if (name.empty()) return "<" + address + ">";
  std::string word = headerWord(name);
  // Only a plain name is put in quotes. An encoded word has to stand bare, because mail programs
  // do not decode it inside a quoted string.
  if (word.rfind("=?", 0) != 0) word = QuotedDisplayName(word);
  return word + " <" + address + ">";
}

std::string headerList(const std::vector<std::string>& entries) {
  std::string line;
  for (const std::string& entry : entries) {
    if (!line.empty()) line += ", ";
    line += headerEntry(entry);
  }
  return line;
}

// The time is taken in UTC, which is why the offset can be the fixed text "+0000".
std::string dateHeader() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "Date: %a, %d %b %Y %H:%M:%S +0000", &utc);
  return text;
}

// Chosen from the extension alone, in any letter case, so "SCAN.PDF" is application/pdf. Unknown
// or absent extensions go as plain bytes, which mail programs offer for saving.
std::string contentTypeOf(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".pdf") return "application/pdf";
  if (extension == ".txt") return "text/plain";
  if (extension == ".xlsx") return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
  if (extension == ".png") return "image/png";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

// One deleter with an overload for each libcurl type, so the three smart pointers below share it.
// Freeing a MIME tree also frees the subparts attached to it.
struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using Curl = std::unique_ptr<CURL, CurlDeleter>;
using Slist = std::unique_ptr<curl_slist, CurlDeleter>;
using Mime = std::unique_ptr<curl_mime, CurlDeleter>;

// libcurl answers the head of the list, or null when it could not add the line. On null the old
// list is kept as it was. Otherwise the old pointer is released before the reset, because it is
// usually the same head and reset alone would free the list just grown.
void append(Slist& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.c_str());
  if (grown) {
    list.release();
    list.reset(grown);
  }
}

// A server on this machine: the login never crosses a network, so it may
// go over a plain connection.
bool isLoopback(const std::string& server) {
  std::string name = trimmed(server);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "localhost" || name == "::1" || name == "[::1]") return true;
  if (name.rfind("127.", 0) != 0) return false;
  return name.find_first_not_of("0123456789.") == std::string::npos;
}

// Answers the first reason not to send, or "" when there is none. It runs before any connection is
// made, so a refused login never leaves the machine.
std::string checkBeforeSending(const SmtpSettings& settings, const SmtpMessage& message) {
  if (trimmed(settings.server).empty()) return "No outgoing mail server is set up.";
  if (!settings.login.empty() && !settings.ssl && !settings.startTls && !isLoopback(settings.server))
    return "The mail server login would cross the network as plain text. Choose SSL or TLS encryption in the mail "
           "set-up.";
  if (MailAddressOf(message.from).empty()) return "The message has no sender address.";
  if (message.to.empty() && message.cc.empty() && message.bcc.empty()) return "The message has no recipient.";
  for (const std::string& file : message.attachments) {
    // With an error_code a path that cannot be examined counts as not a regular file instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return "The file " + file + " to attach cannot be read.";
  }
  return "";
}

void addTextPart(curl_mime* mime, const std::string& text) {
  curl_mimepart* part = curl_mime_addpart(mime);
  if (isAscii(text)) {
    // libcurl copies the bytes here, so the part does not depend on the caller's string or, below,
    // on the local utf8.
    curl_mime_data(part, text.data(), text.size());
    curl_mime_type(part, "text/plain; charset=us-ascii");
    curl_mime_encoder(part, "7bit");
  } else {
    std::string utf8 = toUtf8(text);
    curl_mime_data(part, utf8.data(), utf8.size());
    curl_mime_type(part, "text/plain; charset=UTF-8");
    curl_mime_encoder(part, "quoted-printable");
  }
}

// HTML lines may be longer than mail allows, so the part is always
// quoted-printable.
void addHtmlPart(curl_mime* mime, const std::string& html) {
  curl_mimepart* part = curl_mime_addpart(mime);
  std::string utf8 = toUtf8(html);
  curl_mime_data(part, utf8.data(), utf8.size());
  curl_mime_type(part, "text/html; charset=UTF-8");
  curl_mime_encoder(part, "quoted-printable");
}

// The message's own text: plain, HTML, or both as alternatives of one part.
void addBody(CURL* handle, curl_mime* mime, const SmtpMessage& message) {
  if (message.html.empty()) {
    addTextPart(mime, message.text);
    return;
  }
  if (message.text.empty()) {
    addHtmlPart(mime, message.html);
    return;
  }
  // The plain text comes first and the HTML last, since multipart/alternative lists its parts from
  // the simplest to the preferred one; swapped, mail programs would tend to show the plain text.
  curl_mime* alternatives = curl_mime_init(handle);
  addTextPart(alternatives, message.text);
  addHtmlPart(alternatives, message.html);
  curl_mimepart* part = curl_mime_addpart(mime);
  // From here the part owns the alternatives and they are freed with the outer tree. Holding them
  // in a Mime as well would free them twice.
  curl_mime_subparts(part, alternatives);
  curl_mime_type(part, "multipart/alternative");
}

void addAttachment(curl_mime* mime, const std::string& file) {
  curl_mimepart* part = curl_mime_addpart(mime);
  // This only notes the path; the file is read during the transfer. It must therefore stay in
  // place until the message has been sent, not merely until it has been queued.
  curl_mime_filedata(part, file.c_str());
  std::string name = std::filesystem::path(file).filename().string();
  curl_mime_filename(part, name.c_str());
  curl_mime_type(part, contentTypeOf(file).c_str());
  curl_mime_encoder(part, "base64");
}

}  // namespace SmtpMailerInternal

std::string SendSmtpMessage(const SmtpSettings& settings, const SmtpMessage& message) {
  using namespace SmtpMailerInternal;
  if (std::string refusal = checkBeforeSending(settings, message); !refusal.empty()) return refusal;
  initialiseCurl();
  Curl curl(curl_easy_init());
  if (!curl) return "The mail connection could not be set up.";
  CURL* handle = curl.get();
  // Encryption from the start wins when both ssl and startTls are set, as STARTTLS is requested
  // only without ssl. A port of zero or less falls back to 25.
  std::string url = std::string(settings.ssl ? "smtps://" : "smtp://") + trimmed(settings.server) + ":" +
                    std::to_string(settings.port > 0 ? settings.port : 25);
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  // CURLUSESSL_ALL makes the transfer fail when the server does not offer STARTTLS; a weaker level
  // could carry on unencrypted, login included.
  if (settings.startTls && !settings.ssl) curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, settings.caFile.c_str());
  if (!settings.login.empty()) {
    curl_easy_setopt(handle, CURLOPT_USERNAME, settings.login.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, settings.password.c_str());
  }
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
  // Limits the whole transfer to 300 seconds, connecting included. It also bounds how long the
  // destructor of a MailKit using this transport can wait for a message in progress.
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, 300L);
  // Without this libcurl may use signals for its timeouts, which does not go with sending from a
  // worker thread.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);

  std::string sender = "<" + oneLine(MailAddressOf(message.from)) + ">";
  curl_easy_setopt(handle, CURLOPT_MAIL_FROM, sender.c_str());
  // The envelope names the recipients of all three lists, while the headers below show only To and
  // Cc. That is how a blind copy is delivered without the others seeing it. libcurl does not copy
  // these lists, so recipients and headers have to live until the transfer is over.
  Slist recipients;
  for (const auto* list : {&message.to, &message.cc, &message.bcc})
    for (const std::string& entry : *list) append(recipients, "<" + oneLine(MailAddressOf(entry)) + ">");
  curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());

  Slist headers;
  append(headers, dateHeader());
  append(headers, "From: " + headerEntry(message.from));
  if (!message.to.empty()) append(headers, "To: " + headerList(message.to));
  if (!message.cc.empty()) append(headers, "Cc: " + headerList(message.cc));
  append(headers, "Subject: " + headerWord(message.subject));
  if (!trimmed(message.receiptTo).empty())
    append(headers, "Disposition-Notification-To: " + headerEntry(message.receiptTo));
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

  Mime mime(curl_mime_init(handle));
  addBody(handle, mime.get(), message);
  for (const std::string& file : message.attachments) addAttachment(mime.get(), file);
  curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get());

  char detail[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  CURLcode result = curl_easy_perform(handle);
  if (result == CURLE_OK) return "";
  std::string error = curl_easy_strerror(result);
  // The buffer holds libcurl's detail on this one transfer, when it has any; it is added to the
  // general text of the result code.
  if (detail[0] != '\0') error += ": " + std::string(detail);
  return error;
}

namespace {

// Gathers the bare addresses of To, Cc and Bcc into one list. The settings are not passed in, so
// no login data can reach the record.
TraceRecord mailRecord(const SmtpMessage& message, const std::string& error) {
  std::vector<std::string> addresses;
  for (const auto* list : {&message.to, &message.cc, &message.bcc})
    for (const std::string& entry : *list) addresses.push_back(MailAddressOf(entry));
  return TraceRecord("mail")
      .add("to", addresses)
      .add("subject", message.subject)
      .addFileName("attachments", message.attachments)
      .add("result", error.empty() ? std::string("sent") : "error: " + error);
}

}  // namespace

void TellMailResult(const SmtpMessage& message, const std::string& error) {
  CurrentUi().notify(mailRecord(message, error));
}

void TellMailReport(const MailReport& report) {
  CurrentUi().notify(mailRecord(report.message, report.sent ? std::string() : report.error)
                         .add("waiting", static_cast<long long>(report.stillWaiting)));
}

// The thread starts within this constructor and uses the mutex, queues and flags at once. worker_
// is declared last in the class so that all of them exist by then; moving it up would break that.
MailKit::MailKit(Transport transport) : transport_(std::move(transport)), worker_([this] { work(); }) {}

MailKit::~MailKit() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that the worker cannot test its condition, miss the change and then
    // sleep through the wake-up. The join below waits for a message in progress, whose report is
    // dropped with the kit.
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

// Takes both by value and moves them into the queue, so the caller may change its own copies at
// once. No upper limit is applied here: a window that keeps to MostWaiting compares waiting() with
// it first.
void MailKit::send(SmtpSettings settings, SmtpMessage message) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(settings), std::move(message)});
  }
  wake_.notify_all();
}

std::size_t MailKit::cancelWaiting() {
  std::lock_guard lock(mutex_);
  std::size_t cancelled = jobs_.size();
  jobs_.clear();
  return cancelled;
}

std::size_t MailKit::waiting() const {
  std::lock_guard lock(mutex_);
  // Counts queued, in progress and not yet reported: two queued, one being sent and one untaken
  // report make 4.
  return jobs_.size() + (busy_ ? 1 : 0) + reports_.size();
}

std::optional<MailReport> MailKit::nextReport() {
  std::lock_guard lock(mutex_);
  if (reports_.empty()) return std::nullopt;
  MailReport report = std::move(reports_.front());
  reports_.pop_front();
  // Counted after the report has been removed, under the same lock, so the last report of a batch
  // carries 0.
  report.stillWaiting = jobs_.size() + (busy_ ? 1 : 0) + reports_.size();
  return report;
}

// The worker's loop. The lock is held except while waiting and while the transport runs, so the
// window can queue, cancel and poll during a slow transfer.
void MailKit::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set in the same locked stretch as the removal from the queue, and cleared below together
    // with adding the report. waiting() therefore counts a message exactly once at every moment.
    busy_ = true;
    lock.unlock();
    // A transport has to answer failure as text, since an exception leaving this thread would end
    // the program.
    std::string error = transport_(job.settings, job.message);
    lock.lock();
    busy_ = false;
    MailReport report;
    report.sent = error.empty();
    report.message = std::move(job.message);
    report.error = std::move(error);
    reports_.push_back(std::move(report));
  }
}

namespace SmtpMailerInternal {

std::mutex makerMutex;
// The maker is created on first use and is empty until one is put in place. Both callers hold
// makerMutex while they touch it.
MailKitMaker& kitMaker() {
  static MailKitMaker maker;
  return maker;
}

}  // namespace SmtpMailerInternal

std::unique_ptr<MailKit> MakeMailKit() {
  using namespace SmtpMailerInternal;
  MailKitMaker maker;
  {
    std::lock_guard lock(makerMutex);
    // Copied under the lock and called after it is released, so a maker may itself call
    // MakeMailKit or ReplaceMailKitMaker without a deadlock.
    maker = kitMaker();
  }
  return maker ? maker() : std::make_unique<MailKit>();
}

MailKitMaker ReplaceMailKitMaker(MailKitMaker maker) {
  using namespace SmtpMailerInternal;
  std::lock_guard lock(makerMutex);
  return std::exchange(kitMaker(), std::move(maker));
}

}  // namespace kv
