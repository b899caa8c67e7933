// One HTTPS request of the clients of outside services (the sales-tax
// service, the card processor), made by libcurl: the peer's certificate is
// always verified, against a bundle of our own or the system's, and host
// names may be pinned to addresses. Nothing of the request or its answer is
// logged or traced here: what a client tells of a failure is its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct HttpsRequest {
  std::string url;                       // "https://host[:port]/path"; no other scheme is followed
  std::vector<std::string> headers;      // extra header lines, "Name: value"
  std::optional<std::string_view> body;  // POSTed when set (an empty one too); a GET otherwise
  std::string caBundle;                  // the certificates that verify the peer; blank: the system's
  std::vector<std::string> resolve;      // "host:port:address" each (libcurl's resolve list)
  long connectSeconds = 15;
  long transferSeconds = 60;
};

struct HttpsAnswer {
  bool sent = false;      // false: no answer came; see errorNumber and errorText
  bool delivered = false; // the request went out whole, whether or not an answer came
  int errorNumber = 0;    // the transfer library's error number
  std::string errorText;
  long status = 0;        // the HTTP status code
  std::string headers;    // the header blocks received, status lines included
  std::string body;
};

HttpsAnswer SendHttps(const HttpsRequest& request);
// What a client tells when no answer came: "This WebSite could not be posted
// to. Error <number>: <text>", the transfer library's error.
std::string NotPostedMessage(int errorNumber, std::string_view errorText);

// A setting of how many seconds to wait: a whole number from 1 to 99999,
// `otherwise` when blank or anything else.
long SecondsSetting(std::string_view setting, long otherwise);

// The entries of a resolve-list setting: "host:port:address" entries
// separated by commas, blanks around them cut, empty ones dropped.
std::vector<std::string> ResolveListOf(std::string_view setting);

}  // namespace kv
