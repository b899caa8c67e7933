// The OAuth 2 client-credentials grant (RFC 6749, 4.4): the client's ID and
// secret, sent by HTTP Basic authentication over HTTPS (certificate always
// verified), buy an access token at the service's token address. Neither
// the secret nor the token is ever logged or traced; the token lives in
// memory only.
#pragma once

#include <string>
#include <vector>

namespace kv {

struct OAuthTokenRequest {
  std::string tokenURL;  // https://host/path
  std::string clientID;
  std::string clientSecret;
  std::string scope;
  std::string caBundle;
  std::vector<std::string> resolve;
};

struct OAuthToken {
  bool granted = false;
  std::string accessToken;
  std::string tokenType;
  std::string failure;  // what went wrong, without the secret: the service's error or the transfer's
};

OAuthToken RequestClientCredentialsToken(const OAuthTokenRequest& request);

// "Basic " and the base64 of "id:secret", as RFC 7617 writes it.
std::string BasicAuthorization(const std::string& id, const std::string& secret);

}  // namespace kv
