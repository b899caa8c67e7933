#include "platform/kits/CardDeviceClient.h"

#include <pugixml.hpp>
#include <sstream>

#include "platform/kits/HttpsRequest.h"
#include "platform/kits/MailSettings.h"
#include "platform/kits/NetworkKit.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CardDeviceClientInternal {

constexpr const char* Section = "Blenmar Korvane";
constexpr std::size_t ReplyValueWidth = 50;
// The path of the processor's transaction service on each host.
constexpr const char* ServicePath = "/tstream";

std::string setting(std::string_view file, const char* entry) { return CLIP(GETINI(Section, entry, "", file)); }

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> entries;
  std::istringstream parts(text);
  for (std::string entry; std::getline(parts, entry, separator);) {
    entry = TRIM(entry);
    if (!entry.empty()) entries.push_back(entry);
  }
  return entries;
}

std::string statusReply(const char* status) {
  return std::string("<?xml version=\"1.0\"?>\r\n<RStream>\r\n\t<CmdResponse>\r\n\t\t<CmdStatus>") + status +
         "</CmdStatus>\r\n\t</CmdResponse>\r\n</RStream>";
}

}  // namespace CardDeviceClientInternal

CardDeviceSettings ReadCardDeviceSettings(std::string_view iniFile) {
  using namespace CardDeviceClientInternal;
  CardDeviceSettings s;
  s.creditHosts = setting(iniFile, "CardServerHosts");
  s.giftHosts = setting(iniFile, "CardGiftServerHosts");
  s.caBundle = setting(iniFile, "CardCABundle");
  s.resolve = ResolveListOf(setting(iniFile, "CardServerResolve"));
  s.replySeconds = SecondsSetting(setting(iniFile, "CardServerReplySeconds"), s.replySeconds);
  return s;
}

CardDeviceSettings InstallationCardDeviceSettings() {
  return ReadCardDeviceSettings(SetUpIniFile());
}

CardDeviceClient::CardDeviceClient(CardDeviceSettings settings) : settings_(std::move(settings)) {}

void CardDeviceClient::SetConnectTimeout(long seconds) { connectSeconds_ = seconds; }

std::string CardDeviceClient::ServerIPConfig(std::string_view hostList, int) {
  using namespace CardDeviceClientInternal;
  host_.clear();
  for (const std::string& host : split(std::string(hostList), ';')) {
    if (post(host, "").answered) {
      host_ = host;
      return statusReply("Success");
    }
  }
  return statusReply("Error");
}

std::string CardDeviceClient::ProcessTransaction(std::string_view request, int, std::string_view, std::string_view) {
  unanswered_ = false;
  if (host_.empty()) return "";
  Answer answer = post(host_, request);
  unanswered_ = !answer.answered && answer.delivered;
  return answer.answered ? answer.body : "";
}

// A POST of `body` to the host's service. An empty body asks only whether
// the host answers; any HTTP answer counts.
CardDeviceClient::Answer CardDeviceClient::post(const std::string& host, std::string_view body) const {
  using namespace CardDeviceClientInternal;
  HttpsRequest request;
  request.url = "https://" + host + ServicePath;
  request.headers = {"Content-Type: text/xml; charset=windows-1252"};
  request.body = body;
  request.caBundle = settings_.caBundle;
  request.resolve = settings_.resolve;
  request.connectSeconds = connectSeconds_;
  request.transferSeconds = settings_.replySeconds;
  HttpsAnswer sent = SendHttps(request);
  Answer answer;
  answer.delivered = sent.delivered;
  if (!sent.sent) {
    ProcessNetworkKit().NetDebugTrace("Card processor " + host + ": " + sent.errorText);
    return answer;
  }
  answer.answered = true;
  answer.body = std::move(sent.body);
  return answer;
}

std::string ExtractReplyValue(std::string_view reply, std::string_view name) {
  using namespace CardDeviceClientInternal;
  pugi::xml_document document;
  if (!document.load_buffer(reply.data(), reply.size(), pugi::parse_default, pugi::encoding_latin1)) return "";
  std::string wanted(name);
  pugi::xml_node found = document.find_node([&](pugi::xml_node node) { return wanted == node.name(); });
  std::string value = found.text().as_string();
  if (value.size() > ReplyValueWidth) value.resize(ReplyValueWidth);
  return value;
}

void TStreamDocument::line(int tabs, std::string_view text) {
  if (!text_.empty()) text_ += "\r\n";
  text_.append(static_cast<std::size_t>(tabs), '\t');
  text_ += text;
}

void TStreamDocument::element(int tabs, std::string_view name, std::string_view value) {
  line(tabs, "<" + std::string(name) + ">" + EscapeXml(CLIP(value)) + "</" + std::string(name) + ">");
}

std::string CardOperatorOf(std::string_view sealedKey) {
  constexpr std::size_t OperatorWidth = 50;
  std::string clear = OpenMailPassword(CLIP(sealedKey)).value_or("");
  if (clear.size() > OperatorWidth) clear.resize(OperatorWidth);
  return clear;
}

std::optional<std::string> SealCardMerchantKey(std::string_view clear) { return SealMailPassword(clear); }

std::string EscapeXml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace kv
