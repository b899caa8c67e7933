/*
 * Sends one HTTPS request through libcurl and gathers its answer, and reads the two kinds of
 * setting that shape such a request. SendHttps builds a new handle for each call, so the
 * process-wide set-up in initialiseOnce is the one thing calls share. Failures come back in the
 * HttpsAnswer, filled by failed(), and an HTTP error status is not among them.
 */
#include "platform/kits/HttpsRequest.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <sstream>

#include "platform/runtime/Strings.h"

namespace kv {

namespace HttpsRequestInternal {

// libcurl wants its global set-up once per process, before any handle.
void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Takes headers and body alike; target is the string to append to. Returning less than was given
// would make libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

// No lines give a null list, which is why SendHttps tests resolve before setting it.
Slist slistOf(const std::vector<std::string>& lines) {
  curl_slist* list = nullptr;
  for (const std::string& line : lines) list = curl_slist_append(list, line.c_str());
  return Slist(list);
}

HttpsAnswer failed(CURLcode code, const char* error) {
  HttpsAnswer answer;
  answer.errorNumber = static_cast<int>(code);
  // The error buffer holds the more exact text, but libcurl may leave it empty; then the general
  // text of the code is used.
  answer.errorText = error && *error ? std::string(error) : curl_easy_strerror(code);
  return answer;
}

}  // namespace HttpsRequestInternal

HttpsAnswer SendHttps(const HttpsRequest& request) {
  using namespace HttpsRequestInternal;
  initialiseOnce();
  std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) return failed(CURLE_FAILED_INIT, nullptr);
  CURL* h = handle.get();
  // No "Expect: 100-continue" round trip before a body.
  std::vector<std::string> lines = request.headers;
  lines.push_back("Expect:");
  // libcurl keeps pointers to both lists and copies neither, so they must live until the transfer
  // is over.
  Slist headers = slistOf(lines);
  Slist resolve = slistOf(request.resolve);
  HttpsAnswer answer;
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caBundle.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, request.caBundle.c_str());
  if (resolve) curl_easy_setopt(h, CURLOPT_RESOLVE, resolve.get());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, request.connectSeconds);
  // Covers the whole request, connecting included, so the connect limit runs within it.
  curl_easy_setopt(h, CURLOPT_TIMEOUT, request.transferSeconds);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, collect);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &answer.headers);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer.body);
  curl_easy_setopt(h, CURLOPT_HTTP_CONTENT_DECODING, 1L);
  if (request.body) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // An empty body still posts: libcurl takes a null pointer for a body to be read.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body->empty() ? "" : request.body->data());
    // The body is a view without a closing zero, so its length must be told. libcurl does not copy
    // it: the caller's bytes must stay in place until the call returns.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  CURLcode result = curl_easy_perform(h);
  long requestBytes = 0;
  curl_easy_getinfo(h, CURLINFO_REQUEST_SIZE, &requestBytes);
  if (result != CURLE_OK) {
    HttpsAnswer lost = failed(result, error);
    // A failure counts as delivered when request bytes had gone out and the answer then was
    // missing, late or cut short. A refused connection leaves it false.
    lost.delivered = requestBytes > 0 && (result == CURLE_GOT_NOTHING || result == CURLE_OPERATION_TIMEDOUT ||
                                          result == CURLE_RECV_ERROR || result == CURLE_PARTIAL_FILE);
    return lost;
  }
  // Set for any HTTP status, 500 included; the caller must look at status.
  answer.sent = true;
  answer.delivered = true;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
  return answer;
}

std::string NotPostedMessage(int errorNumber, std::string_view errorText) {
  return "This WebSite could not be posted to. Error " + std::to_string(errorNumber) + ": " + std::string(errorText);
}

long SecondsSetting(std::string_view setting, long otherwise) {
  const std::string text = TRIM(setting);
  // Five digits at most keep std::stol in range, and the digit test refuses signs and fractions.
  // "0" passes both and gets `otherwise` below.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return otherwise;
  const long seconds = std::stol(text);
  return seconds > 0 ? seconds : otherwise;
}

std::vector<std::string> ResolveListOf(std::string_view setting) {
  std::vector<std::string> entries;
  std::istringstream parts{std::string(setting)};
  for (std::string entry; std::getline(parts, entry, ',');) {
    // "a, ,b" gives "a" and "b": the blank middle entry is empty once trimmed.
    entry = TRIM(entry);
    if (!entry.empty()) entries.push_back(entry);
  }
  return entries;
}

}  // namespace kv
