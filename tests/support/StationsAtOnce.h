// Stations working one company at once, for tests: the test program forked
// once a station, every station let go at the same moment, each running its
// work on a fresh thread (which has none of the parent's connections, tags
// or record buffers), as separate programs at separate desks would. What
// each station ended with comes back as text, with every message it was
// shown, so that a test sees which one won and what the other was told.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/runtime/Message.h"

namespace kv::testsupport {

struct StationEnd {
  std::string outcome;  // what the work returned
  std::string told;     // the messages shown, each "[caption] text" on a line
  bool operator<(const StationEnd& other) const { return outcome < other.outcome; }
};

namespace stationsinternal {

// Keeps every message a station is shown, answering as a batch run does.
class ToldMessages : public MessagePresenter {
public:
  int present(const MessageRequest& request) override {
    told += "[" + request.caption + "] " + request.text + "\n";
    return DefaultAnswer(request);
  }
  std::string told;
};

[[noreturn]] inline void runStation(int go, int back, const std::function<std::string()>& work) {
  char started = 0;
  if (::read(go, &started, 1) != 1) _exit(3);
  std::string answer;
  std::thread station([&] {
    ToldMessages messages;
    SetThreadMessagePresenter(&messages);
    std::string outcome = work();
    SetThreadMessagePresenter(nullptr);
    answer = outcome + '\n' + messages.told;
  });
  station.join();
  const char* at = answer.data();
  std::size_t left = answer.size();
  while (left > 0) {
    ssize_t written = ::write(back, at, left);
    if (written <= 0) _exit(4);
    at += written;
    left -= static_cast<std::size_t>(written);
  }
  _exit(0);
}

inline std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

}  // namespace stationsinternal

// Runs `work` at `count` stations at once and gives back how each ended,
// ordered by outcome. A station that dies or exits on its own ends with
// the outcome "died" and its exit status.
inline std::vector<StationEnd> RunStationsAtOnce(int count, const std::function<std::string()>& work) {
  CloseIdleConnections();
  int go[2];
  if (::pipe(go) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  std::fflush(nullptr);
  std::vector<std::pair<pid_t, int>> stations;
  for (int station = 0; station < count; ++station) {
    int back[2];
    if (::pipe(back) != 0) {
      ADD_FAILURE() << "no pipe";
      break;
    }
    pid_t child = fork();
    if (child == 0) {
      ::close(go[1]);
      ::close(back[0]);
      stationsinternal::runStation(go[0], back[1], work);
    }
    ::close(back[1]);
    stations.emplace_back(child, back[0]);
  }
  ::close(go[0]);
  const std::string marks(stations.size(), 'g');
  EXPECT_EQ(::write(go[1], marks.data(), marks.size()), static_cast<ssize_t>(marks.size()));
  ::close(go[1]);
  std::vector<StationEnd> ends;
  for (auto [child, back] : stations) {
    std::string answer = stationsinternal::readAll(back);
    ::close(back);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ends.push_back({"died", "status " + std::to_string(status)});
      continue;
    }
    std::size_t line = answer.find('\n');
    ends.push_back({answer.substr(0, line), line == std::string::npos ? "" : answer.substr(line + 1)});
  }
  std::sort(ends.begin(), ends.end());
  return ends;
}

}  // namespace kv::testsupport
