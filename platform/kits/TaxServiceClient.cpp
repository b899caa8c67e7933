/*
 * Reads the tax service's settings and makes its HTTPS requests, returning each answer with its
 * status, headers and body. ReadTaxServiceSettings fills the settings a TaxServiceClient keeps;
 * the sandbox switch then selects both the host prefix and the credentials. get() and post() meet
 * in send(), which builds the header lines, passes the request to SendHttps and copies the result.
 * Callers build the full address with url() first, since get() and post() use the one they are
 * given unchanged.
 */
#include "platform/kits/TaxServiceClient.h"


#include "platform/kits/HttpsRequest.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace TaxServiceClientInternal {

constexpr const char* Section = "Blenmar Korvane";
constexpr const char* ClientHeader = "X-Avalara-Client: Vandrel, USA; Custom; 1.0";
constexpr const char* AuthorizationName = "Authorization: ";
constexpr long ConnectSeconds = 15;
constexpr long TransferSeconds = 60;

// An absent entry reads as "". Clipping keeps blanks after a value from mattering, so the switches
// can be compared with "1" exactly.
std::string setting(std::string_view file, const char* entry) {
  return CLIP(GETINI(Section, entry, "", file));
}

// The status line of the last response: libcurl hands over the header block
// of every response (an interim "100 Continue" too), each starting with it.
std::string lastStatusLine(const std::string& headers) {
  // Searching from the end skips interim responses: "HTTP/1.1 100 Continue", a blank line and
  // "HTTP/1.1 200 OK" give the last of these. No match gives "".
  std::size_t start = headers.rfind("HTTP/");
  if (start == std::string::npos) return "";
  std::size_t end = headers.find_first_of("\r\n", start);
  return headers.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace TaxServiceClientInternal

TaxServiceSettings ReadTaxServiceSettings(std::string_view iniFile) {
  using namespace TaxServiceClientInternal;
  TaxServiceSettings s;
  // Only "1" switches this on; an absent entry or any other text, "true" included, leaves it off.
  s.enabled = setting(iniFile, "TaxServiceEnabled") == "1";
  s.sandbox = setting(iniFile, "TaxServiceSandbox") == "1";
  s.host = setting(iniFile, "TaxServiceHost");
  s.account = setting(iniFile, "TaxServiceAccount");
  s.licenseKey = setting(iniFile, "TaxServiceLicenseKey");
  s.sandboxAccount = setting(iniFile, "TaxServiceSandboxAccount");
  s.sandboxLicenseKey = setting(iniFile, "TaxServiceSandboxLicenseKey");
  s.caBundle = setting(iniFile, "TaxServiceCABundle");
  s.resolve = ResolveListOf(setting(iniFile, "TaxServiceResolve"));
  return s;
}

std::string Base64Encode(std::string_view bytes) {
  static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned group = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
    for (int shift : {18, 12, 6, 0}) text += digits[(group >> shift) & 0x3F];
  }
  std::size_t left = bytes.size() - i;
  // One byte left gives two characters and "==", two bytes give three characters and "=".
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

// The path is appended as it is, so it has to bring its own leading slash.
std::string TaxServiceClient::url(std::string_view path) const {
  return "https://" + hostPrefix() + settings_.host + std::string(path);
}

std::string TaxServiceClient::authorization() const {
  // Account and key are switched together, so a live key is never paired with the sandbox account
  // or the other way round.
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
  // The mask is a fixed text and authorization() is not called, so not even the length of the key
  // shows. A line added to headerLines() has to be added here too.
  return std::string(ClientHeader) + "\r\n" + AuthorizationName + "Basic ********" +
         "\r\nContent-Type: application/json";
}

TaxServiceAnswer TaxServiceClient::get(const std::string& url) const { return send(url, nullptr); }

TaxServiceAnswer TaxServiceClient::post(const std::string& url, const std::string& body) const {
  return send(url, &body);
}

// A null body means a GET; post() passes a pointer even for an empty text.
TaxServiceAnswer TaxServiceClient::send(const std::string& url, const std::string* body) const {
  using namespace TaxServiceClientInternal;
  HttpsRequest request;
  request.url = url;
  request.headers = headerLines();
  // The bodies are JSON whether or not the credentials go with them.
  if (!settings_.enabled && body) request.headers.push_back("Content-Type: application/json");
  if (body) request.body = *body;
  request.caBundle = settings_.caBundle;
  request.resolve = settings_.resolve;
  request.connectSeconds = ConnectSeconds;
  request.transferSeconds = TransferSeconds;
  HttpsAnswer sent = SendHttps(request);
  TaxServiceAnswer answer;
  answer.sent = sent.sent;
  answer.errorNumber = sent.errorNumber;
  answer.errorText = sent.errorText;
  // When no request was made only the error fields are filled, and status keeps its 0.
  if (!sent.sent) return answer;
  answer.status = sent.status;
  answer.statusLine = lastStatusLine(sent.headers);
  answer.body = sent.body;
  answer.received = sent.headers + sent.body;
  return answer;
}

}  // namespace kv
