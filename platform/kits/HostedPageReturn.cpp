/*
 * Listens for HTTP requests on a loopback port and, separately, follows a page's redirects until
 * they lead to such a port. The constructor opens the socket and starts serve() on a thread of its
 * own, which adds the target of each GET to received_. take() and waitFor() draw from that list on
 * the caller's thread, and mutex_ guards it. WalkHostedPage fetches page after page through
 * SendHttps and asks for the return address through askLoopback. The destructor has to end the
 * thread before it closes the socket.
 */
#include "platform/kits/HostedPageReturn.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <memory>
#include <string_view>

#include "platform/kits/HttpsRequest.h"

namespace kv {

namespace HostedPageReturnInternal {

constexpr int MaxRedirects = 10;
constexpr int PollMilliseconds = 100;
constexpr std::string_view ClosingPage =
    "<html><body><p>The payment is back with Korvane. You may close this page.</p></body></html>";

std::string closingReply() {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
         std::to_string(ClosingPage.size()) + "\r\n\r\n" + std::string(ClosingPage);
}

// The request target of the request line "GET /path?query HTTP/1.1".
std::string targetOf(const std::string& request) {
  // "GET /paid?id=7 HTTP/1.1" has its spaces at 3 and 14, so the ten characters from 4 on are the
  // target. A request with fewer than two spaces gives "".
  std::size_t space = request.find(' ');
  if (space == std::string::npos) return "";
  std::size_t end = request.find(' ', space + 1);
  if (end == std::string::npos) return "";
  return request.substr(space + 1, end - space - 1);
}

// The Location header of the last header block received, "" when none.
std::string locationOf(const std::string& headers) {
  std::string found;
  std::size_t at = 0;
  while (at < headers.size()) {
    std::size_t end = headers.find("\r\n", at);
    if (end == std::string::npos) end = headers.size();
    std::string line = headers.substr(at, end - at);
    // One answer can bring several header blocks, such as an interim 100 before the final one. A
    // new status line drops the Location of the block before it.
    if (line.rfind("HTTP/", 0) == 0) found.clear();
    std::string name = line.substr(0, line.find(':'));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "location") {
      std::size_t value = line.find(':') + 1;
      while (value < line.size() && line[value] == ' ') ++value;
      found = line.substr(value);
    }
    at = end + 2;
  }
  return found;
}

// The address a relative Location stands for.
std::string resolved(const std::string& base, const std::string& location) {
  if (location.find("://") != std::string::npos) return location;
  std::size_t hostEnd = base.find('/', base.find("://") + 3);
  std::string origin = hostEnd == std::string::npos ? base : base.substr(0, hostEnd);
  return origin + (location.rfind('/', 0) == 0 ? location : "/" + location);
}

// Claims every byte as handled, since libcurl aborts a transfer whose callback returns less.
// Without a callback the page would go to standard output.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// A plain GET of our own listener on the loopback host.
bool askLoopback(const std::string& url) {
  std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) return false;
  curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle.get(), CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(handle.get(), CURLOPT_NOPROXY, "*");
  curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle.get(), CURLOPT_TIMEOUT, 10L);
  curl_easy_setopt(handle.get(), CURLOPT_WRITEFUNCTION, discard);
  return curl_easy_perform(handle.get()) == CURLE_OK;
}

}  // namespace HostedPageReturnInternal

HostedPageListener::HostedPageListener() {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port; getsockname below tells which one it chose.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 4) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(socket_);
    socket_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  // Started last, when socket_ and port_ have their final values, because serve() reads socket_
  // without a lock.
  thread_ = std::thread([this] { serve(); });
}

HostedPageListener::~HostedPageListener() {
  // Flag, join, close, in this order: serve() may use the socket until it has ended. An idle
  // thread sees the flag within about 100 ms; one reading a connection first finishes with it.
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (socket_ >= 0) ::close(socket_);
}

std::string HostedPageListener::address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

std::optional<std::string> HostedPageListener::take() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (received_.empty()) return std::nullopt;
  std::string first = received_.front();
  received_.erase(received_.begin());
  return first;
}

std::optional<std::string> HostedPageListener::waitFor(std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    // Looks before it checks the time, so a limit of zero still returns a request already
    // received. The lock is free during the sleep, so serve() can add to the list.
    if (auto got = take()) return got;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// One request a connection: its request line is kept, the browser is told
// it may close the page.
void HostedPageListener::serve() {
  using namespace HostedPageReturnInternal;
  while (!stopping_) {
    pollfd waiting{socket_, POLLIN, 0};
    // The timeout brings the loop back to stopping_ even when nobody connects.
    if (::poll(&waiting, 1, PollMilliseconds) <= 0) continue;
    int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::string request;
    char buffer[2048];
    // Reads until the blank line that ends the headers. It also stops after 16384 bytes or more,
    // two seconds of silence or a closed connection, and goes on with what has come.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
      pollfd reading{connection, POLLIN, 0};
      if (::poll(&reading, 1, 2000) <= 0) break;
      ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    std::string target = targetOf(request);
    if (request.rfind("GET ", 0) == 0 && !target.empty()) {
      // The target is stored before the reply goes out, so a client that has its answer can count
      // on take() finding it. The path is not compared with anything here.
      std::lock_guard<std::mutex> lock(mutex_);
      received_.push_back(target);
    }
    // MSG_NOSIGNAL below turns a browser that has already gone into a failed send instead of a
    // SIGPIPE, which would end the process.
    std::string reply = closingReply();
    ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(connection);
  }
}

HostedPageWalk WalkHostedPage(const std::string& url, const std::string& returnPrefix, const std::string& caBundle,
                              const std::vector<std::string>& resolve, long replySeconds) {
  using namespace HostedPageReturnInternal;
  HostedPageWalk walk;
  std::string next = url;
  // Steps 0 to 10 allow the first page and ten redirects; a return address given by the tenth is
  // recognised at step 10.
  for (int step = 0; step <= MaxRedirects; ++step) {
    // Tested before any fetch, because SendHttps accepts https alone and the return address is
    // plain http.
    if (next.rfind(returnPrefix, 0) == 0) {
      walk.reached = askLoopback(next);
      if (!walk.reached) walk.failure = "the return address did not answer";
      return walk;
    }
    HttpsRequest request;
    request.url = next;
    request.caBundle = caBundle;
    request.resolve = resolve;
    request.transferSeconds = replySeconds;
    HttpsAnswer answer = SendHttps(request);
    if (!answer.sent) {
      walk.failure = answer.errorText;
      return walk;
    }
    std::string location = locationOf(answer.headers);
    // A page that answers with anything but a redirect, or with a redirect that names no place,
    // ends the walk.
    if (answer.status < 300 || answer.status >= 400 || location.empty()) {
      walk.failure = "the page stayed at " + next;
      return walk;
    }
    next = resolved(next, location);
  }
  walk.failure = "too many redirects";
  return walk;
}

}  // namespace kv
