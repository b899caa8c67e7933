#include "platform/kits/ExpressGateway.h"

#include <pugixml.hpp>

#include <cctype>
#include <functional>
#include <utility>

#include "platform/kits/CardDeviceClient.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace ExpressGatewayInternal {

constexpr const char* Section = "Blenmar Korvane";
constexpr std::size_t PageWidth = 5000;
constexpr std::size_t UrlWidth = 100;
constexpr std::size_t RequestWidth = 3000;
constexpr long ConnectSeconds = 15;

std::string setting(std::string_view file, const char* entry, const char* fallback = "") {
  return CLIP(GETINI(Section, entry, fallback, file));
}

// A request document: one element a line, lines joined by CR LF, no line
// end after the closing root tag.
class Document {
public:
  Document(std::string_view root, std::string_view xmlns) : root_(root) {
    line("<" + root_ + " xmlns=\"" + EscapeXml(xmlns) + "\">");
  }
  void line(std::string_view text) {
    if (!text_.empty()) text_ += "\r\n";
    text_ += text;
  }
  void element(std::string_view name, std::string_view value) {
    line("<" + std::string(name) + ">" + EscapeXml(value) + "</" + std::string(name) + ">");
  }
  void lines(std::initializer_list<const char*> fixed) {
    for (const char* text : fixed) line(text);
  }
  std::string finish() {
    line("</" + root_ + ">");
    return std::move(text_);
  }

private:
  std::string root_;
  std::string text_;
};

enum class NameOrder { Fixed, NameFirst, VersionFirst };

// Credentials and application; services and reporting name the product
// by its fixed name.
Document opening(std::string_view root, std::string_view xmlns, const ExpressCredentials& c, NameOrder order) {
  Document d(root, xmlns);
  d.line("<Credentials>");
  d.element("AccountID", c.accountID);
  d.element("AccountToken", c.accountToken);
  d.element("AcceptorID", c.acceptorID);
  d.line("</Credentials>");
  d.line("<Application>");
  d.element("ApplicationID", c.applicationID);
  if (order == NameOrder::Fixed) {
    d.line("<ApplicationName>Korvane</ApplicationName>");
    d.element("ApplicationVersion", c.applicationVersion);
  } else if (order == NameOrder::NameFirst) {
    d.element("ApplicationName", c.productName);
    d.element("ApplicationVersion", c.applicationVersion);
  } else {
    d.element("ApplicationVersion", c.applicationVersion);
    d.element("ApplicationName", c.productName);
  }
  d.line("</Application>");
  return d;
}

void cardTerminal(Document& d) {
  d.lines({"<Terminal>", "<TerminalID>01</TerminalID>", "<CardholderPresentCode>3</CardholderPresentCode>",
           "<CardInputCode>4</CardInputCode>", "<CardPresentCode>3</CardPresentCode>",
           "<CVVPresenceCode>1</CVVPresenceCode>", "<MotoECICode>2</MotoECICode>",
           "<TerminalCapabilityCode>5</TerminalCapabilityCode>",
           "<TerminalEnvironmentCode>2</TerminalEnvironmentCode>", "</Terminal>"});
}

void emptyPaymentAccount(Document& d) {
  d.lines({"<PaymentAccount>", "<PaymentAccountID></PaymentAccountID>",
           "<PaymentAccountReferenceNumber>123</PaymentAccountReferenceNumber>",
           "<PaymentAccountType>0</PaymentAccountType>", "</PaymentAccount>"});
}

std::string cut(std::string_view text, std::size_t width) { return std::string(text.substr(0, width)); }

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Slot {
  const char* name;
  std::string* field;
  std::size_t capacity;  // with the terminator
};

void fill(pugi::xml_node node, const std::vector<Slot>& slots) {
  for (const Slot& slot : slots) {
    if (lower(node.name()) == lower(slot.name)) {
      *slot.field = cut(node.text().as_string(), slot.capacity - 1);
      return;
    }
  }
}

std::vector<Slot> topSlots(ExpressResponse& r) {
  return {{"ExpressResponseCode", &r.EXPRESSRESPONSECODE, 10},
          {"ExpressResponseMessage", &r.EXPRESSRESPONSEMESSAGE, 50},
          {"HostResponseCode", &r.HOSTRESPONSECODE, 11},
          {"HostResponseMessage", &r.HOSTRESPONSEMESSAGE, 21},
          {"ExpressTransactionDate", &r.EXPRESSTRANSACTIONDATE, 10},
          {"ExpressTransactionTime", &r.EXPRESSTRANSACTIONTIME, 10},
          {"ExpressTransactionTimezone", &r.EXPRESSTRANSACTIONTIMEZONE, 20},
          {"ServicesID", &r.SERVICESID, 10}};
}

std::vector<std::pair<const char*, std::vector<Slot>>> groupSlots(ExpressResponse& r) {
  return {{"Batch", {{"HostBatchID", &r.HOSTBATCHID, 6}, {"HostItemID", &r.HOSTITEMID, 6},
                     {"HostBatchAmount", &r.HOSTBATCHAMOUNT, 21}}},
          {"Card", {{"AVSResponseCode", &r.AVSRESPONSECODE, 11}, {"CardLogo", &r.CARDLOGO, 21},
                    {"CardNumberMasked", &r.CARDNUMBERMASKED, 21}, {"BIN", &r.BIN, 11}}},
          {"Transaction", {{"TransactionSetupID", &r.TRANSACTIONSETUPID, 50},
                           {"TransactionID", &r.TRANSACTIONID, 21},
                           {"ApprovalNumber", &r.APPROVALNUMBER, 21},
                           {"AcquirerData", &r.ACQUIRERDATA, 41},
                           {"ProcessorName", &r.PROCESSORNAME, 21},
                           {"TransactionStatus", &r.TRANSACTIONSTATUS, 21},
                           {"TransactionStatusCode", &r.TRANSACTIONSTATUSCODE, 6},
                           {"ApprovedAmount", &r.APPROVEDAMOUNT, 21}}},
          {"PaymentAccount", {{"PaymentAccountID", &r.PAYMENTACCOUNTID, 50},
                              {"PaymentAccountReferenceNumber", &r.PAYMENTACCOUNTREFERENCENUMBER, 10},
                              {"PaymentBrand", &r.PAYMENTBRAND, 20}}}};
}

std::vector<Slot> itemSlots(ExpressResponse::Item& i) {
  return {{"TransactionID", &i.TRANSACTIONID, 21},         {"ApprovalNumber", &i.APPROVALNUMBER, 21},
          {"ExpirationMonth", &i.EXPIRATIONMONTH, 5},      {"ExpirationYear", &i.EXPIRATIONYEAR, 5},
          {"TrackingID", &i.TRACKINGID, 51},               {"TransactionAmount", &i.TRANSACTIONAMOUNT, 21},
          {"TransactionStatus", &i.TRANSACTIONSTATUS, 11}, {"TransactionStatusCode", &i.TRANSACTIONSTATUSCODE, 6},
          {"TransactionType", &i.TRANSACTIONTYPE, 21},     {"CardNumberMasked", &i.CARDNUMBERMASKED, 21},
          {"CardLogo", &i.CARDLOGO, 11},                   {"CardType", &i.CARDTYPE, 11},
          {"TrackDataPresent", &i.TRACKDATAPRESENT, 11},   {"PaymentAccountID", &i.PAYMENTACCOUNTID, 51}};
}

bool named(pugi::xml_node node, const char* name) { return lower(node.name()) == lower(name); }

std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() + 0 && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace ExpressGatewayInternal

ExpressSettings ReadExpressSettings(std::string_view iniFile) {
  using namespace ExpressGatewayInternal;
  ExpressSettings s;
  s.transactionHost = setting(iniFile, "ExpressTransactionHost");
  s.transactionTestHost = setting(iniFile, "ExpressTransactionTestHost");
  s.servicesHost = setting(iniFile, "ExpressServicesHost");
  s.servicesTestHost = setting(iniFile, "ExpressServicesTestHost");
  s.reportingHost = setting(iniFile, "ExpressReportingHost");
  s.pageHost = setting(iniFile, "ExpressPageHost");
  s.pageTestHost = setting(iniFile, "ExpressPageTestHost");
  s.transactionNamespace = setting(iniFile, "ExpressTransactionNamespace");
  s.servicesNamespace = setting(iniFile, "ExpressServicesNamespace");
  s.reportingNamespace = setting(iniFile, "ExpressReportingNamespace");
  s.applicationID = setting(iniFile, "ExpressApplicationID", "9351");
  s.certificationAccountID = setting(iniFile, "ExpressCertificationAccountID", "2736859");
  s.applicationVersion = setting(iniFile, "ExpressApplicationVersion", "1");
  s.caBundle = setting(iniFile, "CardCABundle");
  s.resolve = ResolveListOf(setting(iniFile, "CardServerResolve"));
  s.replySeconds = SecondsSetting(setting(iniFile, "CardServerReplySeconds"), s.replySeconds);
  return s;
}

ExpressSettings InstallationExpressSettings() { return ReadExpressSettings(SetUpIniFile()); }

ExpressRequest TransactionSetupRequest(const ExpressCredentials& c, const Decimal& amount, std::string_view address,
                                       std::string_view zip, const ExpressCounters& n, std::string_view returnURL,
                                       std::string_view xmlns) {
  using namespace ExpressGatewayInternal;
  Document d = opening("TransactionSetup", xmlns, c, NameOrder::NameFirst);
  d.lines({"<TransactionSetup>", "<TransactionSetupID></TransactionSetupID>",
           "<TransactionSetupMethod>1</TransactionSetupMethod>", "<DeviceInputCode>0</DeviceInputCode>",
           "<Device>0</Device>", "<Embedded>1</Embedded>", "<CVVRequired>0</CVVRequired>",
           "<CompanyName></CompanyName>", "<LogoURL></LogoURL>", "<Tagline></Tagline>", "<AutoReturn>1</AutoReturn>",
           "<WelcomeMessage></WelcomeMessage>", "<ReturnURL>"});
  d.line(EscapeXml(returnURL));
  d.lines({"</ReturnURL>", "<ReturnURLTitle></ReturnURLTitle>", "<OrderDetails></OrderDetails>",
           "<CustomCss>body{font-family: Segoe UI; font-size: 12px; margin: 0px;}.selectOption{font-family: Segoe "
           "UI}.inputText{font-family: Segoe UI}</CustomCss>",
           "</TransactionSetup>"});
  emptyPaymentAccount(d);
  d.line("<Address>");
  d.element("BillingAddress1", CLIP(address));
  d.element("BillingZipcode", CLIP(zip));
  d.line("</Address>");
  d.lines({"<Transaction>", "<ApprovalNumber>999999</ApprovalNumber>"});
  d.element("TransactionAmount", ExpressAmount(amount));
  d.line("<MarketCode>2</MarketCode>");
  d.element("TicketNumber", n.ticket);
  d.element("ReferenceNumber", n.reference);
  d.lines({"<DuplicateCheckDisableFlag>1</DuplicateCheckDisableFlag>", "</Transaction>"});
  d.lines({"<Terminal>", "<TerminalID>01</TerminalID>", "<TerminalType>3</TerminalType>",
           "<CVVPresenceCode>2</CVVPresenceCode>", "<CardPresentCode>3</CardPresentCode>",
           "<CardholderPresentCode>3</CardholderPresentCode>", "<CardInputCode>4</CardInputCode>",
           "<TerminalCapabilityCode>5</TerminalCapabilityCode>",
           "<TerminalEnvironmentCode>2</TerminalEnvironmentCode>", "<MotoECICode>2</MotoECICode>", "</Terminal>"});
  return {ExpressService::Transaction, d.finish()};
}

ExpressRequest CreditCardSaleRequest(const ExpressCredentials& c, const Decimal& amount, std::string_view token,
                                     const ExpressCounters& n, std::string_view xmlns) {
  using namespace ExpressGatewayInternal;
  Document d = opening("CreditCardSale", xmlns, c, NameOrder::VersionFirst);
  d.lines({"<ExtendedParameters>", "<PaymentAccount>"});
  d.element("PaymentAccountID", CLIP(token));
  d.lines({"</PaymentAccount>", "</ExtendedParameters>"});
  cardTerminal(d);
  d.line("<Transaction>");
  d.element("TransactionAmount", ExpressAmount(amount));
  d.line("<MarketCode>2</MarketCode>");
  d.element("TicketNumber", n.ticket);
  d.element("ReferenceNumber", n.reference);
  d.line("</Transaction>");
  return {ExpressService::Transaction, d.finish()};
}

ExpressRequest CreditCardReversalRequest(std::string_view step, const ExpressCredentials& c, const Decimal& amount,
                                         std::string_view transactionID, const ExpressCounters& n,
                                         std::string_view xmlns) {
  using namespace ExpressGatewayInternal;
  std::string root = "CreditCard" + std::string(step);
  Document d = opening(root, xmlns, c, NameOrder::VersionFirst);
  cardTerminal(d);
  d.line("<Transaction>");
  auto counters = [&] {
    d.element("TicketNumber", cut(n.ticket, 6));
    d.element("ReferenceNumber", cut(n.reference, 16));
  };
  if (step == "Reversal") {
    d.line("<ReversalType>1</ReversalType>");
    d.element("TransactionAmount", ExpressAmount(amount));
    d.line("<MarketCode>2</MarketCode>");
    counters();
    d.element("TransactionID", transactionID);
  } else if (step == "Void") {
    d.element("TransactionAmount", ExpressAmount(amount));
    d.element("TransactionID", transactionID);
    d.line("<MarketCode>2</MarketCode>");
    counters();
  } else {
    d.element("TransactionID", transactionID);
    d.element("TransactionAmount", ExpressAmount(amount));
    d.line("<MarketCode>2</MarketCode>");
    counters();
  }
  d.line("</Transaction>");
  return {ExpressService::Transaction, d.finish()};
}

ExpressRequest PaymentAccountCreateRequest(const ExpressCredentials& c, std::string_view cardNumber,
                                           std::string_view month, std::string_view year, std::string_view xmlns) {
  using namespace ExpressGatewayInternal;
  Document d = opening("PaymentAccountCreate", xmlns, c, NameOrder::Fixed);
  emptyPaymentAccount(d);
  d.line("<Card>");
  d.element("CardNumber", CLIP(cardNumber));
  d.element("ExpirationMonth", CLIP(month));
  d.element("ExpirationYear", year.size() >= 4 ? year.substr(2, 2) : year);
  d.line("</Card>");
  return {ExpressService::Services, d.finish()};
}

ExpressRequest PaymentAccountCreateWithTransIDRequest(const ExpressCredentials& c, std::string_view transactionID,
                                                      std::string_view xmlns) {
  using namespace ExpressGatewayInternal;
  Document d = opening("PaymentAccountCreateWithTransID", xmlns, c, NameOrder::Fixed);
  emptyPaymentAccount(d);
  d.line("<Transaction>");
  d.element("TransactionID", transactionID);
  d.line("</Transaction>");
  return {ExpressService::Services, d.finish()};
}

ExpressRequest PaymentAccountDeleteRequest(const ExpressCredentials& c, std::string_view accountID,
                                           std::string_view xmlns) {
  using namespace ExpressGatewayInternal;
  Document d = opening("PaymentAccountDelete", xmlns, c, NameOrder::Fixed);
  d.line("<PaymentAccount>");
  d.element("PaymentAccountID", CLIP(accountID));
  d.line("</PaymentAccount>");
  return {ExpressService::Services, d.finish()};
}

ExpressRequest TransactionQueryRequest(const ExpressCredentials& c, std::string_view transactionID,
                                       std::string_view xmlns) {
  using namespace ExpressGatewayInternal;
  Document d = opening("TransactionQuery", xmlns, c, NameOrder::Fixed);
  d.line("<Parameters>");
  d.element("TransactionID", transactionID);
  d.line("</Parameters>");
  return {ExpressService::Reporting, d.finish()};
}

std::string ExpressNamespace(const ExpressSettings& s, ExpressService service) {
  switch (service) {
    case ExpressService::Transaction: return s.transactionNamespace;
    case ExpressService::Services: return s.servicesNamespace;
    case ExpressService::Reporting: return s.reportingNamespace;
  }
  return "";
}

std::string ExpressURL(const ExpressSettings& s, ExpressService service, bool testMode) {
  switch (service) {
    case ExpressService::Transaction:
      return "https://" + (testMode ? s.transactionTestHost : s.transactionHost) + "/ExternalHttpHandler.ashx";
    case ExpressService::Services: return "https://" + (testMode ? s.servicesTestHost : s.servicesHost);
    case ExpressService::Reporting: return "https://" + s.reportingHost;
  }
  return "";
}

std::string ExpressHostedPageURL(const ExpressSettings& s, bool testMode, std::string_view setupID) {
  return "https://" + (testMode ? s.pageTestHost : s.pageHost) + "/?TransactionSetupID=" + std::string(setupID);
}

bool ExpressTestMode(const ExpressSettings& s, std::string_view accountID) {
  return !s.certificationAccountID.empty() && CLIP(accountID) == s.certificationAccountID;
}

std::string ExpressAmount(const Decimal& amount) { return amount.rounded(2).toString(2); }

bool ExpressResponse::succeeded() const {
  std::string code = TRIM(EXPRESSRESPONSECODE);
  if (code.empty()) return false;
  for (char c : code) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return code.find_first_not_of('0') == std::string::npos;
}

ExpressResponse ReadExpressResponse(std::string_view page) {
  using namespace ExpressGatewayInternal;
  ExpressResponse r;
  pugi::xml_document document;
  if (!document.load_buffer(page.data(), page.size(), pugi::parse_default, pugi::encoding_utf8)) return r;
  pugi::xml_node response = document.find_node([](pugi::xml_node node) { return named(node, "Response"); });
  if (!response) return r;
  std::vector<Slot> top = topSlots(r);
  auto groups = groupSlots(r);
  std::vector<Slot> items = itemSlots(r.ITEM);
  for (pugi::xml_node child : response.children()) {
    fill(child, top);
    for (const auto& [group, slots] : groups) {
      if (!named(child, group)) continue;
      for (pugi::xml_node field : child.children()) fill(field, slots);
    }
    if (named(child, "ReportingData")) {
      pugi::xml_node item = child.find_node([](pugi::xml_node node) { return named(node, "Item"); });
      for (pugi::xml_node field : item.children()) fill(field, items);
    }
  }
  return r;
}

ExpressResponse ReadHostedPageReturn(std::string_view query) {
  using namespace ExpressGatewayInternal;
  ExpressResponse r;
  std::string cardLogo;
  const std::vector<Slot> keys = {{"TransactionSetupID", &r.TRANSACTIONSETUPID, 50},
                                  {"TransactionID", &r.TRANSACTIONID, 21},
                                  {"ExpressResponseCode", &r.EXPRESSRESPONSECODE, 10},
                                  {"ExpressResponseMessage", &r.EXPRESSRESPONSEMESSAGE, 50},
                                  {"AVSResponseCode", &r.AVSRESPONSECODE, 11},
                                  {"ApprovalNumber", &r.APPROVALNUMBER, 21},
                                  {"LastFour", &r.CARDNUMBERMASKED, 21},
                                  {"CardLogo", &r.CARDLOGO, 21},
                                  {"ApprovedAmount", &r.APPROVEDAMOUNT, 21},
                                  {"Bin", &r.BIN, 11}};
  // Whole keys of the query only: "TransactionID" is not read out of
  // "TransactionSetupID".
  std::string text(query);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    std::string pair = text.substr(start, end - start);
    std::size_t equals = pair.find('=');
    if (equals != std::string::npos) {
      std::string key = pair.substr(0, equals);
      for (const Slot& slot : keys) {
        if (key == slot.name && slot.field->empty()) *slot.field = cut(percentDecoded(pair.substr(equals + 1)), slot.capacity - 1);
      }
    }
    start = end + 1;
  }
  return r;
}

std::string ShownReplyText(const std::string& page) {
  using namespace ExpressGatewayInternal;
  if (page.size() <= PageWidth) return page;
  std::string note = "<Page size is " + std::to_string(page.size()) + " bytes. Display clipped because it was over " +
                     std::to_string(PageWidth) +
                     " bytes.>\r\n<You can use the Save button to save to file to see it all.>\r\n\r\n";
  return (note + page).substr(0, PageWidth);
}

ExpressPost PostExpressRequest(const ExpressSettings& s, const std::string& url, const std::string& text) {
  using namespace ExpressGatewayInternal;
  std::string body = cut(text, RequestWidth);
  HttpsRequest request;
  request.url = cut(url, UrlWidth);
  request.headers = {"Content-Type: text/xml", "Pragma: no-cache"};
  request.body = body;
  request.caBundle = s.caBundle;
  request.resolve = s.resolve;
  request.connectSeconds = ConnectSeconds;
  request.transferSeconds = s.replySeconds;
  HttpsAnswer answer = SendHttps(request);
  ExpressPost post;
  post.delivered = answer.delivered;
  if (!answer.sent) {
    post.errorNumber = answer.errorNumber;
    post.errorText = answer.errorText;
    return post;
  }
  post.posted = true;
  post.page = cut(answer.body, PageWidth);
  return post;
}

}  // namespace kv
