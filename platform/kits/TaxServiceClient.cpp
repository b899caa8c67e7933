#include "platform/kits/TaxServiceClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <sstream>

#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace TaxServiceClientInternal {

constexpr const char* Section = "Blenmar Korvane";
constexpr const char* ClientHeader = "X-Avalara-Client: Vandrel, USA; Custom; 1.0";
constexpr const char* AuthorizationName = "Authorization: ";
constexpr long ConnectSeconds = 15;
constexpr long TransferSeconds = 60;

std::string setting(std::string_view file, const char* entry) {
  return CLIP(GETINI(Section, entry, "", file));
}

std::vector<std::string> commaList(const std::string& text) {
  std::vector<std::string> entries;
  std::istringstream parts(text);
  for (std::string entry; std::getline(parts, entry, ',');) {
    entry = CLIP(LEFT(entry));
    if (!entry.empty()) entries.push_back(entry);
  }
  return entries;
}

// libcurl wants its global set-up once per process, before any handle.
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

// The status line of the last response: libcurl hands over the header block
// of every response (an interim "100 Continue" too), each starting with it.
std::string lastStatusLine(const std::string& headers) {
  std::size_t start = headers.rfind("HTTP/");
  if (start == std::string::npos) return "";
  std::size_t end = headers.find_first_of("\r\n", start);
  return headers.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace TaxServiceClientInternal

TaxServiceSettings ReadTaxServiceSettings(std::string_view iniFile) {
  using namespace TaxServiceClientInternal;
  TaxServiceSettings s;
  s.enabled = setting(iniFile, "TaxServiceEnabled") == "1";
  s.sandbox = setting(iniFile, "TaxServiceSandbox") == "1";
  s.host = setting(iniFile, "TaxServiceHost");
  s.account = setting(iniFile, "TaxServiceAccount");
  s.licenseKey = setting(iniFile, "TaxServiceLicenseKey");
  s.sandboxAccount = setting(iniFile, "TaxServiceSandboxAccount");
  s.sandboxLicenseKey = setting(iniFile, "TaxServiceSandboxLicenseKey");
  s.caBundle = setting(iniFile, "TaxServiceCABundle");
  s.resolve = commaList(setting(iniFile, "TaxServiceResolve"));
  return s;
}

std::string Base64Encode(std::string_view bytes) {
  static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned group = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) text += digits[(group >> shift) & 0x3F];
  }
  std::size_t left = bytes.size() - i;
  if (left > 0) {
    unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
    if (left == 2) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    text += digits[(group >> 18) & 0x3F];
    text += digits[(group >> 12) & 0x3F];
    text += left == 2 ? digits[(group >> 6) & 0x3F] : '=';
    text += '=';
  }
  return text;
}

TaxServiceClient::TaxServiceClient(TaxServiceSettings settings) : settings_(std::move(settings)) {}

std::string TaxServiceClient::hostPrefix() const { return settings_.sandbox ? "sandbox-" : ""; }

std::string TaxServiceClient::url(std::string_view path) const {
  return "https://" + hostPrefix() + settings_.host + std::string(path);
}

std::string TaxServiceClient::authorization() const {
  const std::string& account = settings_.sandbox ? settings_.sandboxAccount : settings_.account;
  const std::string& key = settings_.sandbox ? settings_.sandboxLicenseKey : settings_.licenseKey;
  return "Basic " + Base64Encode(CLIP(account) + ":" + CLIP(key));
}

std::vector<std::string> TaxServiceClient::headerLines() const {
  using namespace TaxServiceClientInternal;
  if (!settings_.enabled) return {};
  return {ClientHeader, AuthorizationName + authorization(), "Content-Type: application/json"};
}

std::string TaxServiceClient::shownHeaderData() const {
  using namespace TaxServiceClientInternal;
  if (!settings_.enabled) return "";
  return std::string(ClientHeader) + "\r\n" + AuthorizationName + "Basic ********" +
         "\r\nContent-Type: application/json";
}

TaxServiceAnswer TaxServiceClient::get(const std::string& url) const { return send(url, nullptr); }

TaxServiceAnswer TaxServiceClient::post(const std::string& url, const std::string& body) const {
  return send(url, &body);
}

TaxServiceAnswer TaxServiceClient::send(const std::string& url, const std::string* body) const {
  using namespace TaxServiceClientInternal;
  initialiseOnce();
  TaxServiceAnswer answer;
  std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) {
    answer.errorNumber = CURLE_FAILED_INIT;
    answer.errorText = curl_easy_strerror(CURLE_FAILED_INIT);
    return answer;
  }
  CURL* h = handle.get();
  std::vector<std::string> lines = headerLines();
  // The bodies are JSON whether or not the credentials go with them; no
  // "Expect: 100-continue" round trip before a body.
  if (!settings_.enabled && body) lines.push_back("Content-Type: application/json");
  lines.push_back("Expect:");
  Slist headers = slistOf(lines);
  Slist resolve = slistOf(settings_.resolve);
  std::string received, content;
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings_.caBundle.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, settings_.caBundle.c_str());
  if (resolve) curl_easy_setopt(h, CURLOPT_RESOLVE, resolve.get());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, TransferSeconds);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, collect);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &received);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &content);
  curl_easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 1L);
  if (body) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->c_str());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  CURLcode result = curl_easy_perform(h);
  if (result != CURLE_OK) {
    answer.errorNumber = static_cast<int>(result);
    answer.errorText = *error ? std::string(error) : curl_easy_strerror(result);
    return answer;
  }
  answer.sent = true;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
  answer.statusLine = lastStatusLine(received);
  answer.body = content;
  answer.received = received + content;
  return answer;
}

}  // namespace kv
