// A mail server of the tests: tests/support/mail_server.py (aiosmtpd) on
// 127.0.0.1, plain, with STARTTLS or with TLS from the start, its test
// certificate authority made as it starts, optionally requiring AUTH. It
// runs for the life of the object; the messages it took are read back
// through Python's email package.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace kv::testsupport {

// The Python that has the Debian packages the tests use (aiosmtpd,
// openpyxl), ahead of any other on the PATH.
inline std::string debianPython() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Runs a Python snippet with its arguments; what it prints.
inline std::string runPython(const std::string& code, const std::vector<std::string>& args) {
  std::filesystem::path script = std::filesystem::temp_directory_path() /
                                 ("kv-python-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".py");
  std::ofstream(script) << code;
  std::string command = debianPython() + " '" + script.string() + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    ::pclose(pipe);
  }
  std::filesystem::remove(script);
  return output;
}

class MailServer {
public:
  MailServer(std::filesystem::path folder, const std::string& mode, const std::string& login = "",
             const std::string& password = "", double delaySeconds = 0)
      : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    std::string script = (sourceDir() / "tests" / "support" / "mail_server.py").string();
    std::string python = debianPython();
    std::string where = folder_.string(), delay = std::to_string(delaySeconds);
    pid_ = fork();
    if (pid_ == 0) {
      if (login.empty())
        execl(python.c_str(), python.c_str(), script.c_str(), where.c_str(), mode.c_str(), static_cast<char*>(nullptr));
      else
        execl(python.c_str(), python.c_str(), script.c_str(), where.c_str(), mode.c_str(), login.c_str(),
              password.c_str(), delay.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(folder_ / "port") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream portFile(folder_ / "port");
    portFile >> port_;
  }
  ~MailServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  MailServer(const MailServer&) = delete;
  MailServer& operator=(const MailServer&) = delete;

  int port() const { return port_; }
  bool running() const { return port_ > 0; }
  std::filesystem::path caFile() const { return folder_ / "test-ca.pem"; }

  // The messages taken so far, in order: each {"envelope", "subject", "from",
  // "to", "cc", "receiptTo", "parts": [{"type", "charset", "encoding", "filename", "text" or
  // "size" and "bytes" (hex)}]}.
  // Those after the first `skipped`; all the messages asked for are parsed
  // by one run of Python.
  std::vector<nlohmann::json> messages(std::size_t skipped = 0) const {
    std::vector<std::string> files;
    for (std::size_t n = skipped + 1; std::filesystem::exists(messageFile(n, ".eml")); ++n)
      files.push_back(messageFile(n, ".eml").string());
    std::vector<nlohmann::json> list;
    if (files.empty()) return list;
    nlohmann::json parsed = nlohmann::json::parse(runPython(ParseScript, files), nullptr, false);
    for (std::size_t i = 0; i < files.size(); ++i) {
      nlohmann::json message = parsed.is_array() && i < parsed.size() ? parsed[i] : nlohmann::json();
      std::ifstream envelope(messageFile(skipped + 1 + i, ".json"));
      message["envelope"] = nlohmann::json::parse(envelope, nullptr, false);
      list.push_back(message);
    }
    return list;
  }
  // How many messages the server has taken so far.
  std::size_t count() const {
    std::size_t n = 0;
    while (std::filesystem::exists(messageFile(n + 1, ".eml"))) ++n;
    return n;
  }

  // The AUTH tries, in order: {"mechanism", "login", "ok"}.
  std::vector<nlohmann::json> authTries() const {
    std::vector<nlohmann::json> list;
    std::ifstream log(folder_ / "auth.log");
    for (std::string line; std::getline(log, line);) list.push_back(nlohmann::json::parse(line));
    return list;
  }

  // Waits until `count` messages were taken (or 30 seconds went).
  bool waitForMessages(int count) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::filesystem::exists(folder_ / "messages" / (std::to_string(count) + ".json"))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

private:
  std::filesystem::path messageFile(std::size_t n, const char* extension) const {
    return folder_ / "messages" / (std::to_string(n) + extension);
  }

  // Each message file named prints as one element of a JSON list.
  static constexpr const char* ParseScript = R"(
import email, email.policy, email.utils, json, sys
def parsed(name):
    with open(name, 'rb') as f:
        m = email.message_from_binary_file(f, policy=email.policy.default)
    parts = []
    for p in m.walk():
        if p.is_multipart():
            continue
        part = {'type': p.get_content_type(), 'charset': p.get_content_charset(),
                'encoding': p.get('Content-Transfer-Encoding'), 'filename': p.get_filename()}
        if p.get_content_maintype() == 'text' and not p.get_filename():
            part['text'] = p.get_content()
        else:
            data = p.get_payload(decode=True)
            part['size'] = len(data)
            part['bytes'] = data.hex()
        parts.append(part)
    return {'subject': str(m['Subject']), 'from': str(m['From']), 'to': str(m['To']),
            'cc': str(m['Cc'] or ''), 'receiptTo': email.utils.formataddr(email.utils.parseaddr(str(m['Disposition-Notification-To'] or ''))),
            'parts': parts}
print(json.dumps([parsed(name) for name in sys.argv[1:]]))
)";

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace kv::testsupport
