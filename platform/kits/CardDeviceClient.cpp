#include "platform/kits/CardDeviceClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <pugixml.hpp>
#include <sstream>

#include "platform/kits/MailSettings.h"
#include "platform/kits/NetworkKit.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CardDeviceClientInternal {

constexpr const char* Section = "Blenmar Korvane";
constexpr long TransferSeconds = 60;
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

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

Slist slistOf(const std::vector<std::string>& lines) {
  curl_slist* list = nullptr;
  for (const std::string& line : lines) list = curl_slist_append(list, line.c_str());
  return Slist(list);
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
  s.resolve = split(setting(iniFile, "CardServerResolve"), ',');
  return s;
}

CardDeviceSettings InstallationCardDeviceSettings() {
  return ReadCardDeviceSettings(CLIP(INIPATH.view()) + "\\QXSetup.ini");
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
  if (host_.empty()) return "";
  Answer answer = post(host_, request);
  return answer.answered ? answer.body : "";
}

// A POST of `body` to the host's service. An empty body asks only whether
// the host answers; any HTTP answer counts.
CardDeviceClient::Answer CardDeviceClient::post(const std::string& host, std::string_view body) const {
  using namespace CardDeviceClientInternal;
  initialiseOnce();
  Answer answer;
  std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) return answer;
  CURL* h = handle.get();
  std::string url = "https://" + host + ServicePath;
  Slist headers = slistOf({"Content-Type: text/xml; charset=windows-1252", "Expect:"});
  Slist resolve = slistOf(settings_.resolve);
  std::string content;
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings_.caBundle.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, settings_.caBundle.c_str());
  if (resolve) curl_easy_setopt(h, CURLOPT_RESOLVE, resolve.get());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, connectSeconds_);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, TransferSeconds);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &content);
  curl_easy_setopt(h, CURLOPT_POST, 1L);
  curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  CURLcode result = curl_easy_perform(h);
  if (result != CURLE_OK) {
    ProcessNetworkKit().NetDebugTrace("Card processor " + host + ": " +
                                      (*error ? std::string(error) : curl_easy_strerror(result)));
    return answer;
  }
  answer.answered = true;
  answer.body = std::move(content);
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
