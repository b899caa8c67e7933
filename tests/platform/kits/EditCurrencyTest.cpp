// The currency picture the invoice layouts ask for: the company's sign
// where the settings put it, in place of the base picture's "$".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/kits/ZunMisc.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A null settings pointer and an empty Symbol are different cases: without a file the dollar
// stays, while "Symbol=" with nothing after it takes the sign away.
struct CurrencyCase {
  const char* name;
  const char* settings;  // the [Currency] lines; nullptr: no settings file
  const char* base;
  const char* picture;
  const char* shows;     // 1234.5 through the picture, trimmed
};
void PrintTo(const CurrencyCase& c, std::ostream* os) { *os << c.name; }

class EditCurrencyToken : public ::testing::TestWithParam<CurrencyCase> {
protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of one another's folder;
    // remove_all clears what an earlier process with the same id may have left.
    folder_ = fs::temp_directory_path() / ("editcurrency-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    PathRoots roots;
    roots.current = roots.data = roots.control = roots.drives = roots.temp = folder_ / "work";
    roots.settings = folder_ / "settings";
    fs::create_directories(roots.current);
    fs::create_directories(roots.settings);
    PathMap::setProcessRoots(roots);
  }
  void TearDown() override {
    // The roots hold for the whole process, so they go back before the folder they point into is
    // deleted.
    PathMap::resetProcessRoots();
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_P(EditCurrencyToken, PutsTheCompanysSignWhereItsSettingsSay) {
  if (GetParam().settings) {
    // The stream is a temporary that closes at the end of this statement, so the file is written
    // out before EDITCURRENCY runs.
    std::ofstream(folder_ / "settings" / "zunar.INI") << "[Currency]\r\n" << GetParam().settings;
  }
  // With "Token" the answer is a picture, not an amount: the 999 turns up in none of the expected
  // values.
  std::string picture = EDITCURRENCY(Decimal::fromDouble(999, 2), "Token", GetParam().base);
  EXPECT_EQ(picture, GetParam().picture);
  EXPECT_EQ(TRIM(FORMAT(Decimal::fromDouble(1234.5, 2), picture)), GetParam().shows);
}

// Tildes enclose literal text in a picture. SignAfter turns n$18.2 into @n18.2~ EUR~, with the
// space inside the literal, so 1234.5 shows as 1,234.50 EUR. A tilde within the symbol would close
// the literal early, which is why ~L~ is expected as plain L.
INSTANTIATE_TEST_SUITE_P(
    Settings, EditCurrencyToken,
    ::testing::Values(CurrencyCase{"NoSettingsKeepsTheDollar", nullptr, "n$18.2", "@n$18.2", "$1,234.50"},
                      CurrencyCase{"AtSignIsOptional", nullptr, "@n$15.2", "@n$15.2", "$1,234.50"},
                      CurrencyCase{"SignBefore", "Symbol=EUR\r\n", "n$18.2", "@n~EUR~18.2", "EUR1,234.50"},
                      CurrencyCase{"SignAfter", "Symbol=EUR\r\nPosition=After\r\n", "n$18.2", "@n18.2~ EUR~",
                                   "1,234.50 EUR"},
                      CurrencyCase{"NoSign", "Symbol=\r\n", "n$18.2", "@n18.2", "1,234.50"},
                      CurrencyCase{"TildesCannotEndTheSign", "Symbol=~L~\r\n", "n$18.2", "@n~L~18.2", "L1,234.50"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditCurrencyAmount, StillWritesTheAmountInText) {
  EXPECT_EQ(EDITCURRENCY(Decimal::fromDouble(1000, 2), "Amount", "$"), "$1,000.00");
}

}  // namespace
}  // namespace kv
