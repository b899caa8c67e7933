#include "platform/kits/OAuthClient.h"

#include <openssl/evp.h>

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/kits/HttpsRequest.h"

namespace kv {

namespace OAuthClientInternal {

// The form encoding of application/x-www-form-urlencoded.
std::string formEncoded(const std::string& text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

}  // namespace OAuthClientInternal

std::string BasicAuthorization(const std::string& id, const std::string& secret) {
  using namespace OAuthClientInternal;
  // RFC 6749, 2.3.1: both are form-encoded before they are joined.
  std::string joined = formEncoded(id) + ":" + formEncoded(secret);
  std::string encoded(4 * ((joined.size() + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                reinterpret_cast<const unsigned char*>(joined.data()), static_cast<int>(joined.size()));
  encoded.resize(static_cast<std::size_t>(written));
  return "Basic " + encoded;
}

OAuthToken RequestClientCredentialsToken(const OAuthTokenRequest& request) {
  using namespace OAuthClientInternal;
  OAuthToken token;
  std::string body = "grant_type=client_credentials";
  if (!request.scope.empty()) body += "&scope=" + formEncoded(request.scope);
  HttpsRequest https;
  https.url = request.tokenURL;
  https.headers = {"Content-Type: application/x-www-form-urlencoded", "Accept: application/json",
                   "Authorization: " + BasicAuthorization(request.clientID, request.clientSecret)};
  https.body = body;
  https.caBundle = request.caBundle;
  https.resolve = request.resolve;
  HttpsAnswer answer = SendHttps(https);
  if (!answer.sent) {
    token.failure = answer.errorText;
    return token;
  }
  nlohmann::json reply = nlohmann::json::parse(answer.body, nullptr, false);
  if (answer.status == 200 && reply.is_object() && reply.contains("access_token") && reply["access_token"].is_string()) {
    token.granted = true;
    token.accessToken = reply["access_token"].get<std::string>();
    token.tokenType = reply.value("token_type", "Bearer");
    return token;
  }
  if (reply.is_object() && reply.contains("error") && reply["error"].is_string()) {
    token.failure = reply["error"].get<std::string>();
    if (reply.contains("error_description") && reply["error_description"].is_string())
      token.failure += ": " + reply["error_description"].get<std::string>();
  } else {
    token.failure = "the service answered " + std::to_string(answer.status);
  }
  return token;
}

}  // namespace kv
