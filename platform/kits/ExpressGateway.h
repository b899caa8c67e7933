// The client of the XML card gateway of card-processor setting 5: its
// request documents, its endpoints (hosts and namespaces are settings, never
// built in), the HTTPS post (libcurl, certificate always verified) and the
// reading of a reply into the Response record.
//
// Settings, in the section "Blenmar Korvane" of the installation's set-up
// file (docs/payments.md): "ExpressTransactionHost", "ExpressServicesHost",
// "ExpressReportingHost", "ExpressPageHost" and the test variants
// "ExpressTransactionTestHost", "ExpressServicesTestHost",
// "ExpressPageTestHost"; the namespaces "ExpressTransactionNamespace",
// "ExpressServicesNamespace", "ExpressReportingNamespace"; "ExpressApplicationID"
// (default "9351"), "ExpressApplicationVersion" (default "1"),
// "ExpressCertificationAccountID" (default "2736859");
// the CA bundle and resolve list are the card processor's ("CardCABundle",
// "CardServerResolve").
//
// Requests carry the account token and card numbers: neither requests nor
// replies are logged or traced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/HttpsRequest.h"
#include "platform/runtime/Decimal.h"

namespace kv {

struct ExpressSettings {
  std::string transactionHost, transactionTestHost;
  std::string servicesHost, servicesTestHost;
  std::string reportingHost;
  std::string pageHost, pageTestHost;
  std::string transactionNamespace, servicesNamespace, reportingNamespace;
  std::string applicationID = "9351";
  std::string certificationAccountID = "2736859";
  std::string applicationVersion = "1";
  std::string caBundle;
  std::vector<std::string> resolve;
  long replySeconds = 60;
};

ExpressSettings ReadExpressSettings(std::string_view iniFile);
// The settings of the installation's set-up file, "\QXSetup.ini" in INIPATH.
ExpressSettings InstallationExpressSettings();

enum class ExpressService { Transaction, Services, Reporting };

// What every request carries: the company's credentials and the product.
struct ExpressCredentials {
  std::string accountID;     // up to 20
  std::string accountToken;  // up to 100, in clear (opened from the sealed key)
  std::string acceptorID;    // up to 20
  std::string applicationID;
  std::string applicationVersion;  // a plain number: "5.1", "6"
  std::string productName;         // up to 40
};

struct ExpressRequest {
  ExpressService service = ExpressService::Transaction;
  std::string text;
};

// The numbers a payment carries, and those of the payment a reversal undoes.
struct ExpressCounters {
  std::string ticket;     // up to 6 digits
  std::string reference;  // up to 16 digits
};

ExpressRequest TransactionSetupRequest(const ExpressCredentials& c, const Decimal& amount, std::string_view address,
                                       std::string_view zip, const ExpressCounters& n, std::string_view returnURL,
                                       std::string_view xmlns);
ExpressRequest CreditCardSaleRequest(const ExpressCredentials& c, const Decimal& amount, std::string_view token,
                                     const ExpressCounters& n, std::string_view xmlns);
// The reversal chain's three requests: "Reversal", "Void", "Return".
ExpressRequest CreditCardReversalRequest(std::string_view step, const ExpressCredentials& c, const Decimal& amount,
                                         std::string_view transactionID, const ExpressCounters& n,
                                         std::string_view xmlns);
ExpressRequest PaymentAccountCreateRequest(const ExpressCredentials& c, std::string_view cardNumber,
                                           std::string_view month, std::string_view year, std::string_view xmlns);
ExpressRequest PaymentAccountCreateWithTransIDRequest(const ExpressCredentials& c, std::string_view transactionID,
                                                      std::string_view xmlns);
ExpressRequest PaymentAccountDeleteRequest(const ExpressCredentials& c, std::string_view accountID,
                                           std::string_view xmlns);
ExpressRequest TransactionQueryRequest(const ExpressCredentials& c, std::string_view transactionID,
                                       std::string_view xmlns);

// The namespace and the address of a service, the test variant in test
// mode (reporting has none).
std::string ExpressNamespace(const ExpressSettings& s, ExpressService service);
std::string ExpressURL(const ExpressSettings& s, ExpressService service, bool testMode);
std::string ExpressHostedPageURL(const ExpressSettings& s, bool testMode, std::string_view setupID);
// Test mode: the account is the gateway's certification account.
bool ExpressTestMode(const ExpressSettings& s, std::string_view accountID);

// An amount as the gateway takes it: two decimals, a leading minus sign.
std::string ExpressAmount(const Decimal& amount);

// The reply record. Each field holds at most its capacity less one
// character; longer values are cut.
struct ExpressResponse {
  std::string EXPRESSRESPONSECODE, EXPRESSRESPONSEMESSAGE, HOSTRESPONSECODE, HOSTRESPONSEMESSAGE;
  std::string EXPRESSTRANSACTIONDATE, EXPRESSTRANSACTIONTIME, EXPRESSTRANSACTIONTIMEZONE, SERVICESID;
  std::string HOSTBATCHID, HOSTITEMID, HOSTBATCHAMOUNT;
  std::string AVSRESPONSECODE, CARDLOGO, CARDNUMBERMASKED, BIN;
  std::string TRANSACTIONSETUPID, TRANSACTIONID, APPROVALNUMBER, ACQUIRERDATA, PROCESSORNAME, TRANSACTIONSTATUS;
  std::string TRANSACTIONSTATUSCODE, APPROVEDAMOUNT;
  std::string PAYMENTACCOUNTID, PAYMENTACCOUNTREFERENCENUMBER, PAYMENTBRAND;
  struct Item {
    std::string TRANSACTIONID, APPROVALNUMBER, EXPIRATIONMONTH, EXPIRATIONYEAR, TRACKINGID, TRANSACTIONAMOUNT;
    std::string TRANSACTIONSTATUS, TRANSACTIONSTATUSCODE, TRANSACTIONTYPE, CARDNUMBERMASKED, CARDLOGO, CARDTYPE;
    std::string TRACKDATAPRESENT, PAYMENTACCOUNTID;
  } ITEM;

  // The response code read as a number is 0; an empty or other code fails.
  bool succeeded() const;
};

// The element "Response" of the page (anywhere, any letter case) read into
// the record; unknown elements are passed over; a page that is not XML
// gives an empty record.
ExpressResponse ReadExpressResponse(std::string_view page);
// The result of the hosted page from its return address's query string:
// each key's value after "key=" up to the next "&" (percent-decoded), cut
// to its field.
ExpressResponse ReadHostedPageReturn(std::string_view query);

struct ExpressPost {
  bool posted = false;     // false: nothing came back; errorNumber and errorText say why
  bool delivered = false;  // the request went out whole, whether or not a reply came
  int errorNumber = 0;
  std::string errorText;
  std::string page;  // the reply, its first 5000 characters
};

// A reply as a window shows it: whole up to 5000 characters, else a note
// of its size before its first part, 5000 characters in all.
std::string ShownReplyText(const std::string& page);

ExpressPost PostExpressRequest(const ExpressSettings& s, const std::string& url, const std::string& text);

}  // namespace kv
