/*
 * Keeps users' mail passwords encrypted, turns a user record into mail settings, and sends reports
 * by SMTP with them. SealMailPassword and OpenMailPassword are each other's inverse through gcm()
 * and share one key file, which sealing makes when it is missing and opening just reads.
 * MailSettingsOf opens the password as it reads the record, and SmtpSettingsOf carries the result
 * on to the SMTP sender. Once InstallSmtpReportMailer has run, sendReportBySmtp is the report
 * mailer's sender.
 */
#include "platform/kits/MailSettings.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/MailAddresses.h"
#include "platform/reportengine/ReportMailer.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace MailSettingsInternal {

constexpr std::size_t KeySize = 32;
constexpr std::size_t NonceSize = 12;
constexpr std::size_t TagSize = 16;
constexpr std::string_view SealMark = "k1:";
// An empty text would seal to 3 + 2 * (12 + 16) = 59 characters; each byte of password adds two.
// Changing the mark or a size changes the room the record needs.
static_assert(SealedMailPasswordLength(0) == SealMark.size() + 2 * (NonceSize + TagSize),
              "the sealed length told to the user record must match the sealing");

std::filesystem::path keyFile() {
  if (const char* named = std::getenv("KORVANE_MAIL_KEY"); named && *named) return named;
  return PathMap::process().roots().settings / "mail.key";
}

// A file of any length but 32 bytes counts as no key, just as a missing one does.
std::optional<std::string> readKey(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string key((std::istreambuf_iterator<char>(in)), {});
  if (key.size() != KeySize) return std::nullopt;
  return key;
}

// The key of this installation, made once; two threads making it at once
// get the same one.
std::optional<std::string> installationKey() {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::filesystem::path file = keyFile();
  if (auto key = readKey(file)) return key;
  std::string key(KeySize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(KeySize)) != 1) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // O_EXCL makes the file only when there is none, so an existing key is never overwritten:
  // passwords sealed with it could no longer be opened. The mode lets the owner alone read it.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  // Another process may have made the file since the first look; its key is then the one to use. A
  // file of the wrong length fails here again.
  if (fd < 0) return readKey(file);
  bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  ::close(fd);
  if (!written) return std::nullopt;
  return key;
}

std::string hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::optional<std::string> unhex(std::string_view text) {
  // Two digits make one byte, so an odd length cannot come from hex(). Capital digits are refused
  // as well, since hex() writes small ones.
  if (text.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

struct CipherDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Runs AES-256-GCM in either direction. When sealing, tag is filled in; when opening, it must
// already hold the 16 bytes that were stored. Nothing is returned unless each step succeeded.
std::optional<std::string> gcm(bool seal, const std::string& key, const std::string& nonce, std::string_view input,
                               std::string& tag) {
  std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> context(EVP_CIPHER_CTX_new());
  if (!context) return std::nullopt;
  auto* k = reinterpret_cast<const unsigned char*>(key.data());
  auto* n = reinterpret_cast<const unsigned char*>(nonce.data());
  int ok = EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, k, n, seal ? 1 : 0);
  std::string output(input.size() + 16, '\0');
  int length = 0, finalLength = 0;
  ok = ok && EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &length,
                              reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
  // The tag must be set before the final step, which compares it when opening; when sealing, it
  // exists only after that step. A wrong key or a changed byte makes the comparison fail, and the
  // decrypted bytes are dropped.
  if (!seal) ok = ok && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data());
  ok = ok && EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + length, &finalLength);
  if (seal) {
    tag.assign(TagSize, '\0');
    ok = ok && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data());
  }
  if (!ok) return std::nullopt;
  output.resize(static_cast<std::size_t>(length + finalLength));
  return output;
}

std::string trimmed(std::string_view text) { return TRIM(text); }

// The user record of the signed-on user, read without disturbing the
// thread's buffer of it.
std::optional<UserMailSettings> signedOnUsersSettings() {
  // GET fills the shared USR buffer, so a copy is put back at the end, whether or not the user was
  // found.
  USERFILERecord saved = USR;
  // A file the caller already had open stays open; one opened here is closed again.
  bool wasOpen = IsOpen(USERFILE);
  if (!wasOpen) OPEN(USERFILE);
  std::optional<UserMailSettings> settings;
  if (IsOpen(USERFILE)) {
    CLEAR(USERFILE);
    USR.USERID = UserID.view();
    GET(USERFILE, USR.KEYUSERID);
    if (ERRORCODE() == 0) settings = MailSettingsOf(USR);
    if (!wasOpen) CLOSE(USERFILE);
  }
  USR = saved;
  return settings;
}

std::string senderEntry(const UserMailSettings& settings) {
  std::string name = trimmed(settings.firstName + " " + settings.lastName);
  // Without a name the bare address is the sender, so no empty display name is written.
  return name.empty() ? settings.address : MailboxEntry(name, settings.address);
}

bool sendReportBySmtp(const MailMessage& message, std::string& error, MailDelivery& delivery) {
  std::optional<UserMailSettings> settings = signedOnUsersSettings();
  // Nobody found, a user of the outside program or no server set: the message goes to the outbox
  // instead, and the outbox decides the result.
  if (!settings || settings->usesOutsideProgram() || settings->server.empty())
    return WriteToMailOutbox(message, error, delivery);
  if (settings->address.empty()) {
    error = "Your user record has no e-mail address to send from.";
    return false;
  }
  SmtpMessage mail;
  mail.from = senderEntry(*settings);
  for (const MailMessage::Recipient& r : message.to)
    mail.to.push_back(r.name.empty() ? r.address : MailboxEntry(r.name, r.address));
  mail.subject = message.subject;
  mail.text = message.text;
  if (!message.attachment.empty()) mail.attachments.push_back(message.attachment);
  error = SendSmtpMessage(SmtpSettingsOf(*settings), mail);
  TellMailResult(mail, error);
  // An empty error means sent, and delivery is filled in just for that case.
  if (error.empty()) delivery = {MailDelivery::Route::Server, settings->server};
  return error.empty();
}

}  // namespace MailSettingsInternal

std::optional<std::string> SealMailPassword(std::string_view clear) {
  using namespace MailSettingsInternal;
  // An empty password stays empty and needs no key, so "no password" can be told from a sealed
  // one.
  if (clear.empty()) return std::string();
  std::optional<std::string> key = installationKey();
  if (!key) return std::nullopt;
  // GCM must not see one nonce twice under the same key, so each sealing draws a new one. The same
  // password therefore seals to a different text each time.
  std::string nonce(NonceSize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), static_cast<int>(NonceSize)) != 1) return std::nullopt;
  std::string tag;
  std::optional<std::string> sealed = gcm(true, *key, nonce, clear, tag);
  if (!sealed) return std::nullopt;
  // Nonce, encrypted text and tag in this order; OpenMailPassword cuts them apart by their fixed
  // sizes.
  return std::string(SealMark) + hex(nonce + *sealed + tag);
}

std::optional<std::string> OpenMailPassword(std::string_view sealed) {
  using namespace MailSettingsInternal;
  std::string text = trimmed(sealed);
  if (text.empty()) return std::string();
  // Text without the mark was not sealed here and is refused, not taken for a clear password.
  if (text.rfind(SealMark, 0) != 0) return std::nullopt;
  std::optional<std::string> bytes = unhex(std::string_view(text).substr(SealMark.size()));
  // 28 bytes are the nonce and tag alone. An 8-character password gives 36: 12 of nonce, 8 of
  // text, 16 of tag.
  if (!bytes || bytes->size() < NonceSize + TagSize) return std::nullopt;
  // Makes no key when there is none, since a new one could not open what an older one sealed.
  std::optional<std::string> key = readKey(keyFile());
  if (!key) return std::nullopt;
  std::string nonce = bytes->substr(0, NonceSize);
  std::string tag = bytes->substr(bytes->size() - TagSize);
  std::string cipher = bytes->substr(NonceSize, bytes->size() - NonceSize - TagSize);
  return gcm(false, *key, nonce, cipher, tag);
}

UserMailSettings MailSettingsOf(const USERFILERecord& user) {
  using namespace MailSettingsInternal;
  UserMailSettings settings;
  settings.serverType = trimmed(user.EMAILSERVERTYPE.view());
  settings.server = trimmed(user.EMAILSERVER.view());
  // 0 stands for a port not set and becomes 25, the standard SMTP port, whatever the encryption
  // chosen.
  settings.port = user.EMAILPORT != 0 ? user.EMAILPORT : 25;
  settings.login = trimmed(user.EMAILLOGIN.view());
  // A password that cannot be opened reads as blank here, the same as none; a caller who must tell
  // them apart has to call OpenMailPassword.
  settings.password = OpenMailPassword(user.EMAILPASSWORD.view()).value_or("");
  settings.ssl = user.EMAILSSL == 1;
  // Encryption from the first byte rules out switching to it later, so ssl wins when both are set.
  settings.startTls = user.EMAILTLS == 1 && !settings.ssl;
  settings.address = trimmed(user.EMAILADDRESS.view());
  settings.firstName = trimmed(user.FirstName.view());
  settings.lastName = trimmed(user.LastName.view());
  settings.signature = CLIP(user.EMAILMESSAGE.view());
  return settings;
}

SmtpSettings SmtpSettingsOf(const UserMailSettings& settings) {
  SmtpSettings smtp;
  smtp.server = settings.server;
  smtp.port = settings.port;
  smtp.login = settings.login;
  smtp.password = settings.password;
  smtp.ssl = settings.ssl;
  smtp.startTls = settings.startTls;
  // The one value not taken from the user's settings: the set-up file gives it for all users.
  smtp.caFile = TRIM(GETINI("Blenmar Korvane", "MailCABundle", "", SetUpIniFile()));
  return smtp;
}

std::optional<UserMailSettings> SignedOnUserMailSettings() { return MailSettingsInternal::signedOnUsersSettings(); }

// The sender reads the signed-on user's record for each message, so changed settings count without
// installing it again.
void InstallSmtpReportMailer() { SetMailSender(MailSettingsInternal::sendReportBySmtp); }

}  // namespace kv
