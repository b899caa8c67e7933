// Golden dumps of a report run: its pages as lines of placed texts and its
// export lines, compared with files under tests/reports/golden. A dump that
// differs is printed whole; KV_UPDATE_GOLDEN=1 writes the new dump in place
// of the old one, for review in the commit.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/Globals.h"
#include "tests/platform/reportengine/ReportTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {

inline std::filesystem::path goldenDumpFolder() {
  return kv::testsupport::sourceDir() / "tests" / "reports" / "golden";
}

// Each page's items by their line (y) and then from left to right.
inline std::string pageDumpOf(const std::vector<std::string>& pages) {
  std::map<std::tuple<int, int, int>, std::string> items;
  for (const pages::TextItem& item : textOf(pages)) {
    std::string text = item.text;
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    if (!text.empty()) items[{item.page, item.y, item.x}] = text;
  }
  std::ostringstream out;
  int page = -1, y = -1;
  for (const auto& [place, text] : items) {
    auto [p, py, px] = place;
    if (p != page || py != y) {
      if (page != -1) out << "\n";
      out << "p" << p << " y" << py << ":";
      page = p;
      y = py;
    }
    out << " [" << px << "] " << text;
  }
  out << "\n";
  return out.str();
}

// The export lines with their tabs shown as "|".
inline std::vector<std::string> exportLines() {
  std::vector<std::string> lines;
  for (std::size_t i = 1; i <= RXQUEUE.records(); ++i) {
    RXQUEUE.Get(i);
    std::string line = RXQUEUE.Line.str();
    for (char& c : line) {
      if (c == '\t') c = '|';
    }
    lines.push_back(line);
  }
  return lines;
}

inline std::string exportDumpOf() {
  std::string text;
  for (const std::string& line : exportLines()) text += line + "\n";
  return text;
}

inline std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '|');) fields.push_back(field);
  return fields;
}

inline void expectGoldenDump(const std::string& name, const std::string& dump) {
  std::filesystem::path file = goldenDumpFolder() / name;
  if (std::getenv("KV_UPDATE_GOLDEN")) {
    std::ofstream(file) << dump;
    return;
  }
  std::ifstream in(file);
  ASSERT_TRUE(in) << "no golden dump " << file << "; this run's:\n" << dump;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(golden.str(), dump) << name;
}

}  // namespace kv::testing
