/*
 * Checks the layout files and the code that reads them from two sides. Tests on the shared
 * LayoutLibrary compare the built-in layouts with the source tree: their bindings, their file
 * names and the procedures that open them. Other tests feed small texts to ParseLayout or to a
 * library of their own, so a fault planted there stays out of the shared one. A refused text shows
 * as a LayoutError, and where the message matters a test looks for a part of it. The tree tests
 * need sourceDir() to lead to the sources at run time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/ui/Layout.h"
#include "platform/ui/LayoutCheck.h"
#include "tests/support/TestEnvironment.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged through stream iterators. A file that does not open gives an empty
// text, which the caller then sees as a name not found.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The source file of a procedure ("UpdateARShipTo.cpp") in one of the
// library's folders; empty when there is none.
fs::path procedureSource(const std::string& procedure) {
  fs::path root(kv::testsupport::sourceDir());
  for (const fs::directory_entry& folder : fs::directory_iterator(root)) {
    std::string name = folder.path().filename().string();
    // Only the folders directly under the root are sorted out here; those that stay are searched
    // to their full depth. Without this line a file of the same name under build or tests could be
    // taken for the procedure's source.
    if (!folder.is_directory() || name == "build" || name == "tests" || name.starts_with(".")) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path())) {
      if (entry.path().filename() == procedure + ".cpp") return entry.path();
    }
  }
  return {};
}

// The layouts built into the library: each file reads, and every control
// binds to what its USE name says.
TEST(Layouts, EveryLayoutLoadsAndEveryControlBinds) {
  // The checks below go over the loaded modules, so a file that does not read ends the test here.
  ASSERT_NO_THROW(LayoutLibrary::instance().loadAll());
  std::vector<std::string> faults;
  std::size_t windows = 0;
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    for (const LayoutDefinition& definition : module.definitions) {
      ++windows;
      // The faults of all windows are gathered first, so that one run lists them together instead
      // of stopping at the first.
      for (std::string& fault : CheckLayoutBindings(module, definition)) faults.push_back(std::move(fault));
    }
  }
  // With no windows the list of faults would be empty too, and the test would pass without
  // checking a thing.
  EXPECT_GT(windows, 0u);
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// What is in layouts/ is what the library has: no file left out of the
// build, none built in that is not there.
TEST(Layouts, EveryLayoutFileOfTheTreeIsBuiltIn) {
  // Sets are compared, so the order in which the folders are read does not matter.
  std::set<std::string> inTree;
  for (const fs::directory_entry& folder : fs::directory_iterator(kv::testsupport::sourceDir() / "layouts")) {
    if (!folder.is_directory()) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(folder.path())) {
      if (file.path().extension() == ".txt") {
        // Spelled with "/" as the library spells its file names, folder by folder; the comparison
        // below is one of plain strings.
        inTree.insert("layouts/" + folder.path().filename().string() + "/" + file.path().filename().string());
      }
    }
  }
  std::set<std::string> builtIn;
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    // Tests register layouts of their own in the shared library under names without a folder, and
    // those have no file in layouts/.
    if (module.file.starts_with("layouts/")) builtIn.insert(module.file);
  }
  // Guards the comparison: two empty sets would be equal.
  EXPECT_GT(inTree.size(), 20u);
  EXPECT_EQ(builtIn, inTree);
}

// A window is found by its procedure's name: each file holds one window or
// report, and is named after the procedure that opens it ("BrowseEnvelope"
// for BrowseEnvelope.txt and BrowseEnvelope-Label.txt), whose source names
// the module and, for a window, its label.
TEST(Layouts, EachFileHoldsOneWindowNamedAfterTheProcedureThatOpensIt) {
  for (const LayoutModule& module : LayoutLibrary::instance().modules()) {
    if (!module.file.starts_with("layouts/")) continue;  // a test's own layout
    SCOPED_TRACE(module.file);
    // front() below needs at least one definition, so this has to end the test rather than go on.
    ASSERT_EQ(module.definitions.size(), 1u);
    const LayoutDefinition& definition = module.definitions.front();
    std::string stem = fs::path(module.file).stem().string();
    // For a stem without "-" find() gives npos, and substr() then takes the whole stem.
    fs::path source = procedureSource(stem.substr(0, stem.find('-')));
    ASSERT_FALSE(source.empty()) << "no source of the procedure " << stem.substr(0, stem.find('-'));
    std::string text = readText(source);
    // The quotes are part of what is searched, so a longer name that contains this one does not
    // count. Letter case has to agree here, although a lookup in the library ignores it.
    EXPECT_NE(text.find("\"" + module.header + "\""), std::string::npos) << source << " does not name " << module.header;
    if (definition.kind == "WINDOW" || definition.kind == "QUICKWINDOW") {
      EXPECT_NE(text.find("\"" + definition.label + "\""), std::string::npos) << source << " does not open " << definition.label;
    }
  }
}

// One set of files for a library and the outcome expected from it. Both LibraryRules tests run on
// every set, so a fault has to show in loadAll() and in a lookup of P1$WINDOW in m$a alike.
struct LayoutFiles {
  const char* name;
  std::vector<std::pair<const char*, const char*>> files;  // name, text
  const char* fault;  // empty: the files load
};

// Without this, a failing case would be printed by googletest as raw bytes.
void PrintTo(const LayoutFiles& files, std::ostream* out) { *out << files.name; }

class LibraryRules : public ::testing::TestWithParam<LayoutFiles> {};

TEST_P(LibraryRules, KeepEachModuleInOneFolderWithoutRepeatedLabels) {
  LayoutLibrary library;
  for (const auto& [name, text] : GetParam().files) library.addSource(name, text);
  std::string fault;
  try {
    library.loadAll();
  } catch (const LayoutError& e) {
    fault = e.what();
  }
  if (std::string(GetParam().fault).empty()) {
    EXPECT_EQ(fault, "");
    // A set without a fault therefore has to define both P1$WINDOW and P2$WINDOW in m$a. Module
    // and label are asked for in other letter case than the files use.
    EXPECT_NE(library.find("M$A", "p2$window"), nullptr);
    EXPECT_NE(library.find("m$a", "P1$WINDOW"), nullptr);
  } else {
    EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
  }
}

// A lookup parses only its module's folders, and refuses what it parses as
// loading the whole library does.
TEST_P(LibraryRules, HoldWhenAWindowIsLookedUp) {
  LayoutLibrary library;
  for (const auto& [name, text] : GetParam().files) library.addSource(name, text);
  std::string fault;
  try {
    // The window itself is in One.txt in every set; where a fault is expected, the lookup has to
    // throw although its own window reads well.
    EXPECT_NE(library.find("M$A", "p1$window"), nullptr);
  } catch (const LayoutError& e) {
    fault = e.what();
  }
  if (std::string(GetParam().fault).empty()) {
    EXPECT_EQ(fault, "");
  } else {
    EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
  }
}

const char* const windowOne = "module \"m$a\"\nwindow \"P1$WINDOW\"\nend\n";
const char* const windowTwo = "module \"m$a\"\n\nwindow \"P2$WINDOW\"\nend\n";
// Differs from windowTwo in letter case only, apart from the note, so it repeats the label just
// when case is ignored.
const char* const twoAgain = "# the same label again\nmodule \"M$A\"\nwindow \"p2$window\"\nend\n";
const char* const otherModule = "module \"m$b\"\nwindow \"P1$WINDOW\"\nend\n";

// Again.txt is added last, yet the fault is told of Two.txt: the files are not read in the order
// they were added. The last argument makes each name a part of the test's name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, LibraryRules,
    ::testing::Values(
        LayoutFiles{"OneModuleInManyFiles", {{"layouts/a/One.txt", windowOne}, {"layouts/a/Two.txt", windowTwo}}, ""},
        LayoutFiles{"ALabelInTwoFilesOfAModule",
                    {{"layouts/a/One.txt", windowOne}, {"layouts/a/Two.txt", windowTwo}, {"layouts/a/Again.txt", twoAgain}},
                    "layouts/a/Two.txt:3: P2$WINDOW of m$a is in layouts/a/Again.txt already"},
        LayoutFiles{"AModuleInTwoFolders",
                    {{"layouts/a/One.txt", windowOne}, {"layouts/b/Two.txt", windowTwo}},
                    "the module m$a has its files in layouts/b (layouts/b/Two.txt)"},
        LayoutFiles{"TwoModulesInOneFolder",
                    {{"layouts/a/One.txt", windowOne}, {"layouts/a/Other.txt", otherModule}},
                    "layouts/a holds the module m$b (layouts/a/Other.txt); a folder holds one module"}),
    [](const ::testing::TestParamInfo<LayoutFiles>& info) { return std::string(info.param.name); });

TEST(Layouts, AWindowIsFoundByModuleAndLabelInAnyLetterCase) {
  // This test leans on a real layout: a new title there, or other control numbers, have to be
  // followed here.
  const LayoutDefinition* form = LayoutLibrary::instance().find("ZUNAR$ZUNARDB", "p23$quickwindow");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->title, "Update the ARShipTo File");
  ASSERT_NE(form->find(22), nullptr);
  EXPECT_EQ(form->find(22)->use, "?OK");
  EXPECT_EQ(form->find("?ars:taxcode")->number, 17);
  // The label exists in the other module, so a match on the label alone is not enough.
  EXPECT_EQ(LayoutLibrary::instance().find("zunar$zunarinv", "P23$QUICKWINDOW"), nullptr);
}

// A window is found without reading the other modules' files: a fault in
// one of them shows when the whole library loads. A test's own layout,
// registered without a folder, is found as well.
TEST(Layouts, ALookupReadsOnlyTheFilesOfItsModule) {
  LayoutLibrary library;
  library.addSource("layouts/a/One.txt", "module \"m$a\"\nwindow \"P1$WINDOW\"\nend\n");
  // The missing "end" is the fault. The header still reads, so the file can be placed under m$z
  // without being parsed.
  library.addSource("layouts/z/Broken.txt", "module \"m$z\"\nwindow \"P1$WINDOW\"\n");
  library.addSource("own.txt", "\n# a test's own\nmodule \"m$own\"\nwindow \"P2$WINDOW\"\nend\n");
  EXPECT_NE(library.find("m$a", "P1$WINDOW"), nullptr);
  EXPECT_NE(library.find("M$OWN", "p2$window"), nullptr);
  // P2$WINDOW stands in m$own only, and a lookup does not go on to other modules.
  EXPECT_EQ(library.find("m$a", "P2$WINDOW"), nullptr);
  // Has to come after the lookups above, which show that the broken file was not parsed for them.
  // The lookup that follows shows that the fault is told again after a failed load.
  EXPECT_THROW(library.loadAll(), LayoutError);
  EXPECT_THROW(library.find("m$z", "P1$WINDOW"), LayoutError);
}

// A file whose first line names no module cannot be placed: every lookup
// tells its fault.
TEST(Layouts, AFileThatNamesNoModuleIsRefusedByEveryLookup) {
  LayoutLibrary library;
  library.addSource("layouts/a/One.txt", "module \"m$a\"\nwindow \"P1$WINDOW\"\nend\n");
  library.addSource("layouts/b/Headless.txt", "window \"P1$WINDOW\"\nend\n");
  EXPECT_EQ(LayoutModuleHeader("window \"P1$WINDOW\"\nend\n", "Headless.txt"), std::nullopt);
  // Empty lines and notes before the module line are passed over, and a note after the name is not
  // part of it.
  EXPECT_EQ(LayoutModuleHeader("\n  # note\nmodule \"m$a\" # the module\n", "One.txt"), "m$a");
  try {
    // The window asked for is in a file without fault, and still the lookup throws.
    library.find("m$a", "P1$WINDOW");
    ADD_FAILURE() << "the file that names no module was not refused";
  } catch (const LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find("layouts/b/Headless.txt:1: the module comes first"), std::string::npos) << e.what();
  }
}

// A "_" in at= leaves that value unset instead of making it 0, and numbers may be hexadecimal: "at
// _,_,200,0x40" gives no x and a height of 64.
TEST(Layouts, ReadsEveryPartOfAControl) {
  LayoutModule m = ParseLayout(R"(
module "test$read"
window "P7$WINDOW"
  title "Seven"
  font "Segoe UI" 9 charset=0 color=-1 style=700
  icon "ar.ico"
  help "Seven"
  at _,_,200,0x40
  timer 25
  control 1 ENTRY "@n$-15.2" use=?LOC:Amount var=DECIMAL(11,2) at=8,_,60,_ req readonly tip="Amount due" color=0x800000
  control 2 DROPLIST "" use=?LOC:Kind var=STRING(1) from="Yes|#Y|No|#N" parent=1
  item "&Print" use=?PrintItem key="Ctrl+P"
end
)", "read.txt");
  const LayoutDefinition& d = m.definitions.at(0);
  EXPECT_EQ(d.kind, "WINDOW");
  EXPECT_EQ(d.font.style, 700);
  EXPECT_EQ(d.x, std::nullopt);
  EXPECT_EQ(d.height, 64);
  EXPECT_EQ(d.timer, 25);
  const LayoutControl& amount = d.controls.at(0);
  EXPECT_EQ(amount.varType, VarType::Decimal);
  EXPECT_EQ(amount.varDigits, 11);
  EXPECT_EQ(amount.varPlaces, 2);
  EXPECT_EQ(amount.x, 8);
  EXPECT_EQ(amount.y, std::nullopt);
  EXPECT_TRUE(amount.has("req") && amount.has("readonly"));
  EXPECT_EQ(amount.tip, "Amount due");
  EXPECT_EQ(amount.color, 0x800000);
  // The choices stay one text here; the parser does not split them at "|".
  EXPECT_EQ(d.controls.at(1).from, "Yes|#Y|No|#N");
  // An item is written without a number and gets -1.
  EXPECT_EQ(d.controls.at(2).number, -1);
  EXPECT_EQ(d.controls.at(2).type, ControlType::Item);
}

struct BadLayout {
  const char* text;
  const char* fault;
};

class BadLayouts : public ::testing::TestWithParam<BadLayout> {};

TEST_P(BadLayouts, AreRefusedNamingTheLine) {
  std::string text = std::string("module \"test$bad\"\nwindow \"P1$WINDOW\"\n") + GetParam().text + "\nend\n";
  try {
    ParseLayout(text, "bad.txt");
    FAIL() << "accepted: " << GetParam().text;
  } catch (const LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().fault), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadLayouts,
    ::testing::Values(BadLayout{"  control 2 PROMPT \"A\"", "bad.txt:3: controls are numbered in order: this one is 1"},
                      BadLayout{"  control 1 WIDGET \"A\"", "unknown control type WIDGET"},
                      BadLayout{"  control 1 ENTRY \"@s4\" use=?A var=STRING", "STRING needs its size"},
                      BadLayout{"  control 1 ENTRY \"@s4\" use=?A var=TEXT(4)", "unknown variable type"},
                      BadLayout{"  control 1 ENTRY \"@s4\" use=?A reqd", "unknown flag 'reqd'"},
                      BadLayout{"  control 1 ENTRY \"@s4\" usse=?A", "unknown property usse="},
                      BadLayout{"  control 1 ENTRY \"@s4\" at=1,2,3", "x,y,width,height"},
                      BadLayout{"  control 1 PROMPT \"A\" parent=9", "no control 9 to hold this one"},
                      BadLayout{"  control 1 BUTTON \"A\"\n  column \"X\" field=LOC:X", "a column belongs to a list"},
                      BadLayout{"  tilte \"A\"", "unknown keyword 'tilte'"},
                      BadLayout{"  title \"A", "no closing quote"},
                      BadLayout{"  fitmain -4", "the margin beside the main window is 0 or more"},
                      BadLayout{"  control 1 LIST use=?L\n  column \"A\" field=A group=\"\"", "group= names the heading"},
                      BadLayout{"  control 1 LIST use=?L\n  column \"A\" field=A group=\"G\"\n  column \"B\" field=B\n"
                                "  column \"C\" field=C group=\"G\"",
                                "bad.txt:6: the columns of the group \"G\" stand side by side"}));

// Columns take the heading of their group; a window its margin beside a
// narrow main window.
TEST(Layouts, ReadsColumnGroupsAndTheMainWindowMargin) {
  LayoutModule m = ParseLayout(R"(
module "test$groups"
window "P8$WINDOW"
  at _,_,604,330
  fitmain 40
  control 1 LIST use=?LIST
    column "Item" field=A
    column "Quantity" field=B group="Prior Billings"
    column "Amount" field=C group="Prior Billings"
    column "Name" field=D group="Unit"
end
)", "groups.txt");
  const LayoutDefinition& d = m.definitions.at(0);
  EXPECT_EQ(d.fitMainMargin, 40);
  std::vector<std::string> groups;
  for (const LayoutColumn& c : d.controls.at(0).columns) groups.push_back(c.group);
  // A column without group= has an empty heading, which is why group="" is refused as an entry.
  EXPECT_EQ(groups, (std::vector<std::string>{"", "Prior Billings", "Prior Billings", "Unit"}));
  // No fitmain line leaves the margin unset, which differs from a margin of 0, a value that is
  // allowed.
  EXPECT_EQ(ParseLayout("module \"test$plain\"\nwindow \"P9$WINDOW\"\nend\n", "plain.txt").definitions.at(0).fitMainMargin,
            std::nullopt);
}

// The two labels differ in letter case only and still count as the same. The second text ends
// before its window is closed.
TEST(Layouts, ALabelRepeatedInOneModuleIsRefused) {
  EXPECT_THROW(ParseLayout("module \"m\"\nwindow \"P1$WINDOW\"\nend\nwindow \"p1$window\"\nend\n", "twice.txt"), LayoutError);
  EXPECT_THROW(ParseLayout("module \"m\"\nwindow \"P1$WINDOW\"\n", "open.txt"), LayoutError);
}

}  // namespace
}  // namespace kv
