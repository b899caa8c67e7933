/*
 * Trades a client's ID and secret for an access token in one HTTPS POST. The credentials go into
 * the Authorization header, the grant type and any scope into the form body. The JSON reply then
 * fills either the token fields or a failure text, so callers test "granted" first.
 */
#include "platform/kits/OAuthClient.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "platform/kits/HttpsRequest.h"
#include "platform/kits/SiblingStore.h"

namespace kv {

std::string BasicAuthorization(const std::string& id, const std::string& secret) {
  // RFC 6749, 2.3.1: both are form-encoded before they are joined.
  std::string joined = PercentEncoded(id) + ":" + PercentEncoded(secret);
  // Base64 turns every started group of 3 bytes into 4 characters: 4 bytes give 4 * ((4 + 2) / 3)
  // = 8. EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
  std::string encoded(4 * ((joined.size() + 2) / 3), '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                reinterpret_cast<const unsigned char*>(joined.data()), static_cast<int>(joined.size()));
  encoded.resize(static_cast<std::size_t>(written));
  return "Basic " + encoded;
}

OAuthToken RequestClientCredentialsToken(const OAuthTokenRequest& request) {
  OAuthToken token;
  std::string body = "grant_type=client_credentials";
  if (!request.scope.empty()) body += "&scope=" + PercentEncoded(request.scope);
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
  // With exceptions switched off, a body that is not JSON parses to a discarded value. is_object()
  // is false for it, so such a reply ends in the failure that names the status.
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
