// The payment device client of card-processor setting 1: our own client in
// the place of the outside device-client control, with its calls. It posts
// the request documents of the card procedures (the TStream text they
// build) over HTTPS to the processor and hands back the reply document.
//
// Settings, in the section "Blenmar Korvane" of the set-up file (as GETINI
// names it): "CardServerHosts" (the credit-card host pair, "primary;backup",
// each "host" or "host:port"), "CardGiftServerHosts" (the gift-card pair),
// "CardCABundle" (the certificates that verify the processor; blank: the
// system's), "CardServerResolve" (host names pinned to addresses,
// "host:port:address" separated by commas; blank: the system's resolver)
// and "CardServerReplySeconds" (how long a reply is waited for; 60).
// Certificates are always verified. No built-in host: blank settings find
// no processing server.
//
// Requests carry card data; neither requests nor replies are ever logged or
// traced. A transfer that fails is traced to the network kit's log by host
// and the transfer library's error text only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct CardDeviceSettings {
  std::string creditHosts;  // "primary;backup"
  std::string giftHosts;
  std::string caBundle;
  std::vector<std::string> resolve;
  long replySeconds = 60;
};

CardDeviceSettings ReadCardDeviceSettings(std::string_view iniFile);
// The settings of the installation's set-up file, "\QXSetup.ini" in INIPATH.
CardDeviceSettings InstallationCardDeviceSettings();

class CardDeviceClient {
public:
  explicit CardDeviceClient(CardDeviceSettings settings);

  // Seconds to wait for a host to accept the connection.
  void SetConnectTimeout(long seconds);
  // Finds the first host of `hostList` ("primary;backup") that answers and
  // keeps it for the transactions; the reply document says "Success" in
  // its CmdStatus when one answered, "Error" when none did.
  std::string ServerIPConfig(std::string_view hostList, int unused);
  // Posts the request document to the host found; the reply document, or
  // "" when there is no host or the transfer failed.
  std::string ProcessTransaction(std::string_view request, int unused, std::string_view, std::string_view);
  // Whether the last transaction's request reached the processor whole and
  // no reply came back: the processor may have carried it out.
  bool LastRequestUnanswered() const { return unanswered_; }

  const CardDeviceSettings& settings() const { return settings_; }

private:
  struct Answer {
    bool answered = false;
    bool delivered = false;
    std::string body;
  };
  Answer post(const std::string& host, std::string_view body) const;

  CardDeviceSettings settings_;
  long connectSeconds_ = 5;
  std::string host_;
  bool unanswered_ = false;
};

// The text of the element `name` of a reply document: the first element of
// that name anywhere in it, unescaped, its first 50 characters; "" when the
// reply does not parse or has no such element.
std::string ExtractReplyValue(std::string_view reply, std::string_view name);

// A request document: lines of tab-indented text joined by CR LF, with no
// line end after the last.
class TStreamDocument {
public:
  void line(int tabs, std::string_view text);
  // "<name>", the value with its trailing blanks cut and escaped, "</name>".
  void element(int tabs, std::string_view name, std::string_view value);
  const std::string& text() const { return text_; }

private:
  std::string text_;
};

// The operator of the processor's requests: the first 50 characters of the
// company's processor key, sealed as the mail password is (MailSettings.h)
// and opened here; "" when it is not sealed by this installation.
std::string CardOperatorOf(std::string_view sealedKey);
// The processor key sealed for SYS:CardMerchantKey; empty when the key of
// the seal cannot be made or read.
std::optional<std::string> SealCardMerchantKey(std::string_view clear);

// The text with the five characters XML gives a meaning (& < > " ')
// written as their entities.
std::string EscapeXml(std::string_view text);

}  // namespace kv
