// The user's guide names only menus, jobs and tabs that are there: every
// "**Menu > Job**" it quotes stands on the main window's menus, every "menu
// **Menu**" is one of them, and every tab it names is a tab of a window's
// layout.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/qt/HostMenus.h"
#include "platform/ui/Layout.h"
#include "tests/support/TestEnvironment.h"

namespace kv::desktop {
namespace {

// A caption as it reads: "&&" an ampersand, a lone "&" gone.
std::string asRead(const std::string& caption) {
  std::string read;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    read += caption[i];
  }
  return read;
}

std::string guideText() {
  std::ifstream in(testsupport::sourceDir() / "docs" / "guide.md");
  std::ostringstream text;
  text << in.rdbuf();
  // Paragraphs are wrapped: a quote may run over a line's end.
  std::string joined = text.str();
  for (char& c : joined) {
    if (c == '\n') c = ' ';
  }
  return std::regex_replace(joined, std::regex(" +"), " ");
}

// Each menu with the jobs on it, as they read; the host's File and Help too.
std::map<std::string, std::set<std::string>> menus() {
  std::map<std::string, std::set<std::string>> found{{"File", {"Exit"}},
                                                     {"Help", {"User's Guide", "About Korvane Receivables"}}};
  for (const MenuGroup& group : HostMenus()) {
    for (const MenuEntry& entry : group.entries) found[asRead(group.caption)].insert(asRead(entry.caption));
  }
  return found;
}

std::set<std::string> layoutTabs() {
  LayoutLibrary::instance().loadAll();
  std::set<std::string> tabs;
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    for (const LayoutDefinition& definition : module.definitions) {
      for (const LayoutControl& control : definition.controls) {
        if (control.type == ControlType::Tab) tabs.insert(asRead(control.text));
      }
    }
  }
  return tabs;
}

TEST(GuideQuotes, EveryMenuPathTheGuideQuotesIsOnTheMenus) {
  const std::string guide = guideText();
  const std::map<std::string, std::set<std::string>> onMenus = menus();
  int paths = 0;
  const std::regex path(R"(\*\*([^*>]+?) > ([^*>]+?)\*\*|\*\*([^*]+)\*\* > \*\*([^*]+)\*\*)");
  for (auto it = std::sregex_iterator(guide.begin(), guide.end(), path); it != std::sregex_iterator(); ++it) {
    std::string menu = (*it)[1].matched ? (*it)[1].str() : (*it)[3].str();
    std::string job = (*it)[1].matched ? (*it)[2].str() : (*it)[4].str();
    ++paths;
    auto found = onMenus.find(menu);
    if (found == onMenus.end()) {
      ADD_FAILURE() << "the guide quotes \"" << menu << " > " << job << "\": there is no menu " << menu;
      continue;
    }
    EXPECT_EQ(found->second.count(job), 1u) << "the guide quotes \"" << menu << " > " << job << "\": the menu "
                                            << menu << " has no such job";
  }
  EXPECT_GT(paths, 20) << "the guide tells where each job is";
  const std::regex named(R"([Mm]enu \*\*([^*]+)\*\*)");
  for (auto it = std::sregex_iterator(guide.begin(), guide.end(), named); it != std::sregex_iterator(); ++it) {
    EXPECT_EQ(onMenus.count((*it)[1].str()), 1u) << "the guide names the menu " << (*it)[1].str();
  }
}

TEST(GuideQuotes, EveryTabTheGuideNamesIsAWindowsTab) {
  const std::string guide = guideText();
  const std::set<std::string> tabs = layoutTabs();
  const std::regex before(R"(\*\*([^*]+)\*\* tabs?\b)");
  const std::regex after(R"(\btabs? \*\*([^*]+)\*\*((?:(?:, | and )\*\*[^*]+\*\*)*))");
  const std::regex more(R"(\*\*([^*]+)\*\*)");
  std::set<std::string> quoted;
  for (auto it = std::sregex_iterator(guide.begin(), guide.end(), before); it != std::sregex_iterator(); ++it) {
    quoted.insert((*it)[1].str());
  }
  for (auto it = std::sregex_iterator(guide.begin(), guide.end(), after); it != std::sregex_iterator(); ++it) {
    quoted.insert((*it)[1].str());
    std::string rest = (*it)[2].str();
    for (auto m = std::sregex_iterator(rest.begin(), rest.end(), more); m != std::sregex_iterator(); ++m) {
      quoted.insert((*m)[1].str());
    }
  }
  EXPECT_GT(quoted.size(), 5u);
  for (const std::string& tab : quoted) {
    EXPECT_EQ(tabs.count(tab), 1u) << "the guide names the tab \"" << tab << "\", which no window has";
  }
}

// The contents list every numbered section, each by the anchor above its
// heading, in the guide's order.
TEST(GuideQuotes, TheContentsListEverySection) {
  std::ifstream in(testsupport::sourceDir() / "docs" / "guide.md");
  std::vector<std::string> listed, sections;
  std::string line, anchor;
  const std::regex entry(R"(^\d+\. \[[^\]]+\]\(#([a-z0-9-]+)\)$)");
  const std::regex anchorLine(R"re(^<a id="([a-z0-9-]+)"></a>$)re");
  const std::regex section(R"(^## \d+\. )");
  std::smatch found;
  while (std::getline(in, line)) {
    if (std::regex_match(line, found, entry)) listed.push_back(found[1]);
    if (std::regex_match(line, found, anchorLine)) anchor = found[1];
    else if (std::regex_search(line, section)) sections.push_back(anchor);
  }
  EXPECT_GT(sections.size(), 20u);
  EXPECT_EQ(listed, sections);
}

}  // namespace
}  // namespace kv::desktop
