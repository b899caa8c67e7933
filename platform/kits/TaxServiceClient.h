// The HTTPS client of the outside sales-tax service: its connection
// settings, the header lines that carry the account's credentials, and one
// request with its whole answer.
//
// The settings live in the installation's set-up file, never in the
// program. The licence key leaves this class only inside the Authorization
// header of a request: what is shown of the header lines is masked, and no
// trace of the network kit ever sees them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct TaxServiceSettings {
  bool enabled = false;  // off: no client header and no credentials on the requests
  bool sandbox = false;  // the sandbox host ("sandbox-" + host) and the sandbox account
  std::string host;      // host name, with ":port" when the service is not on 443
  std::string account, licenseKey;
  std::string sandboxAccount, sandboxLicenseKey;
  // The certificates that verify the service; blank: the system's.
  std::string caBundle;
  // Host names pinned to addresses, "host:port:address" each (libcurl's
  // resolve list); blank: the system's resolver alone.
  std::vector<std::string> resolve;
};

// The settings of the section "Blenmar Korvane" of the set-up file `iniFile`
// (as GETINI names it): TaxServiceEnabled and TaxServiceSandbox ("1" on),
// TaxServiceHost, TaxServiceAccount, TaxServiceLicenseKey,
// TaxServiceSandboxAccount, TaxServiceSandboxLicenseKey, TaxServiceCABundle
// and TaxServiceResolve (entries separated by commas).
TaxServiceSettings ReadTaxServiceSettings(std::string_view iniFile);

// Base64 of the bytes, in one line.
std::string Base64Encode(std::string_view bytes);

struct TaxServiceAnswer {
  bool sent = false;        // false: the request could not be made; see errorNumber and errorText
  int errorNumber = 0;      // the transfer library's error number
  std::string errorText;
  long status = 0;          // the HTTP status code
  std::string statusLine;   // as received, without its line end
  std::string received;     // status line, header lines and body, as received
  std::string body;
};

class TaxServiceClient {
public:
  explicit TaxServiceClient(TaxServiceSettings settings);

  // "" or "sandbox-".
  std::string hostPrefix() const;
  // "https://" + host prefix + host + path.
  std::string url(std::string_view path) const;
  // The extra header lines of every request when the service is enabled:
  // the client identification, the Basic authorisation of the account and
  // the content type; none when it is not.
  std::vector<std::string> headerLines() const;
  // The same lines joined by CR LF, the authorisation's value masked: what
  // may be shown.
  std::string shownHeaderData() const;

  TaxServiceAnswer get(const std::string& url) const;
  TaxServiceAnswer post(const std::string& url, const std::string& body) const;

private:
  TaxServiceAnswer send(const std::string& url, const std::string* body) const;
  std::string authorization() const;

  TaxServiceSettings settings_;
};

}  // namespace kv
