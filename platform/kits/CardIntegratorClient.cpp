#include "platform/kits/CardIntegratorClient.h"

#include <pugixml.hpp>

#include "platform/kits/CardDeviceClient.h"
#include "platform/kits/HttpsRequest.h"
#include "platform/kits/NetworkKit.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CardIntegratorClientInternal {

constexpr const char* Section = "Blenmar Korvane";
// The path of the integrator service on the device server.
constexpr const char* ServicePath = "/integrator";
constexpr long ConnectSeconds = 10;
// The control takes a setup text of at most this many characters.
constexpr std::size_t SetupWidth = 2000;

std::string setting(std::string_view file, const char* entry, const char* fallback) {
  std::string value = CLIP(GETINI(Section, entry, "", file));
  return value.empty() ? fallback : value;
}

long numberOf(const std::string& text, long otherwise) {
  try {
    std::size_t used = 0;
    long value = std::stol(text, &used);
    return used == text.size() ? value : otherwise;
  } catch (...) {
    return otherwise;
  }
}

}  // namespace CardIntegratorClientInternal

CardIntegratorSettings ReadCardIntegratorSettings(std::string_view iniFile) {
  using namespace CardIntegratorClientInternal;
  CardIntegratorSettings s;
  s.host = setting(iniFile, "CardIntegratorHost", "");
  s.port = setting(iniFile, "CardIntegratorPort", "9010");
  s.serverID = setting(iniFile, "CardIntegratorServerID", "48395");
  s.caBundle = setting(iniFile, "CardCABundle", "");
  s.resolve = ResolveListOf(setting(iniFile, "CardServerResolve", ""));
  s.replySeconds = SecondsSetting(setting(iniFile, "CardIntegratorReplySeconds", ""), s.replySeconds);
  return s;
}

CardIntegratorSettings InstallationCardIntegratorSettings() {
  return ReadCardIntegratorSettings(SetUpIniFile());
}

std::string IntegratorSetupDocument(const CardIntegratorSettings& settings) {
  return "<Document><Params MachineNameIP=\"" + EscapeXml(settings.host) + "\" Port=\"" + EscapeXml(settings.port) +
         "\" ScreenNumber=\"1\" ServerID=\"" + EscapeXml(settings.serverID) +
         "\" DisplayResultScreen=\"True\"/></Document>";
}

CardIntegratorClient::CardIntegratorClient(CardIntegratorSettings settings) : settings_(std::move(settings)) {}

long CardIntegratorClient::LoadSetup(std::string_view setup) {
  using namespace CardIntegratorClientInternal;
  setup_.clear();
  if (!HasServer() || setup.size() > SetupWidth) return 0;
  pugi::xml_document document;
  if (!document.load_buffer(setup.data(), setup.size()) || !document.child("Document").child("Params")) return 0;
  setup_ = std::string(setup);
  return -1;
}

void CardIntegratorClient::SetTransField(std::string_view name, std::string_view value) {
  for (auto& [field, text] : fields_) {
    if (field == name) {
      text = std::string(value);
      return;
    }
  }
  fields_.emplace_back(std::string(name), std::string(value));
}

std::string CardIntegratorClient::requestDocument(std::string_view method) const {
  std::string text = "<?xml version=\"1.0\"?><IntegratorRequest>" + setup_ + "<Method>" + EscapeXml(method) +
                     "</Method><TransFields>";
  for (const auto& [field, value] : fields_) text += "<" + field + ">" + EscapeXml(value) + "</" + field + ">";
  return text + "</TransFields></IntegratorRequest>";
}

long CardIntegratorClient::Run(std::string_view method) {
  using namespace CardIntegratorClientInternal;
  results_.clear();
  setupResult_ = 0;
  unanswered_ = false;
  if (setup_.empty()) return 0;
  const std::string body = requestDocument(method);
  HttpsRequest request;
  request.url = "https://" + settings_.host + ":" + settings_.port + ServicePath;
  request.headers = {"Content-Type: text/xml; charset=utf-8"};
  request.body = body;
  request.caBundle = settings_.caBundle;
  request.resolve = settings_.resolve;
  request.connectSeconds = ConnectSeconds;
  request.transferSeconds = settings_.replySeconds;
  HttpsAnswer sent = SendHttps(request);
  if (!sent.sent) {
    ProcessNetworkKit().NetDebugTrace("Card device server " + settings_.host + ": " + sent.errorText);
    setupResult_ = sent.errorNumber;
    unanswered_ = sent.delivered;
    return 0;
  }
  pugi::xml_document reply;
  pugi::xml_node root;
  if (sent.status == 200 && reply.load_buffer(sent.body.data(), sent.body.size()))
    root = reply.child("IntegratorReply");
  if (!root) {
    ProcessNetworkKit().NetDebugTrace("Card device server " + settings_.host + ": no integrator reply (HTTP " +
                                      std::to_string(sent.status) + ")");
    unanswered_ = true;
    return 0;
  }
  setupResult_ = numberOf(TRIM(root.child("LoadSetup").text().as_string()), 0);
  if (setupResult_ != -1) return 0;
  for (pugi::xml_node field : root.child("ResultsFields").children())
    results_[field.name()] = field.text().as_string();
  return numberOf(TRIM(root.child("Result").text().as_string()), 0);
}

std::string CardIntegratorClient::ResultsField(std::string_view name) const {
  auto found = results_.find(name);
  return found == results_.end() ? std::string() : found->second;
}

}  // namespace kv
