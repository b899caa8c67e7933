// A cash drawer on a raw socket for tests: a small Python server on
// 127.0.0.1 that takes connections one after another and appends every
// byte it receives to a file, as hex, one connection a line. Started once
// per test program and stopped at its end.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace kv::testing {

class DrawerServer {
public:
  DrawerServer() {
    folder_ = std::filesystem::temp_directory_path() / ("kv-drawer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const std::filesystem::path script = folder_ / "drawer.py";
    std::ofstream(script) << "import socket, sys\n"
                             "s = socket.socket()\n"
                             "s.bind(('127.0.0.1', 0))\n"
                             "s.listen(5)\n"
                             "open(sys.argv[2], 'w').write(str(s.getsockname()[1]))\n"
                             "while True:\n"
                             "    c, _ = s.accept()\n"
                             "    data = b''\n"
                             "    while True:\n"
                             "        chunk = c.recv(64)\n"
                             "        if not chunk: break\n"
                             "        data += chunk\n"
                             "    c.close()\n"
                             "    with open(sys.argv[1], 'a') as f: f.write(data.hex(' ') + '\\n')\n";
    received_ = folder_ / "received.txt";
    const std::filesystem::path portFile = folder_ / "port";
    pid_ = fork();
    if (pid_ == 0) {
      execl("/usr/bin/python3", "python3", script.c_str(), received_.c_str(), portFile.c_str(), nullptr);
      _exit(127);
    }
    for (int i = 0; i < 200 && port_.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::ifstream in(portFile);
      std::getline(in, port_);
    }
  }
  ~DrawerServer() {
    if (pid_ > 0) kill(pid_, SIGTERM);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string address() const { return "127.0.0.1:" + port_; }

  // Every connection's bytes so far, one line each, once the server has
  // written what it was sent.
  std::string received(std::size_t connections) const {
    std::string text;
    for (int i = 0; i < 100; ++i) {
      std::ifstream in(received_);
      std::stringstream all;
      all << in.rdbuf();
      text = all.str();
      std::size_t lines = 0;
      for (char c : text) lines += c == '\n';
      if (lines >= connections) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return text;
  }
  void clear() const { std::filesystem::remove(received_); }

private:
  std::filesystem::path folder_;
  std::filesystem::path received_;
  std::string port_;
  pid_t pid_ = -1;
};

}  // namespace kv::testing
