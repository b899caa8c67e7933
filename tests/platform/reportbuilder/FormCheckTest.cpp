// "korvane form check": the names a form uses that its procedure does not
// bind and the expressions that do not parse, wherever they stand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/expression/Bindings.h"
#include "platform/reportbuilder/FormCheck.h"
#include "platform/runtime/FixedString.h"
#include "tests/support/KorvaneProgram.h"
#include "tests/support/TestEnvironment.h"

namespace kv::testing {
namespace {

// At file scope, so the registration's lambda can bind these variables without a capture and they
// outlive every Bindings that refers to them.
STRING<10> region;
DECIMAL<15, 2> amount;

// Constructing this object registers the type before the tests run. FindFormType then finds it
// whatever the case of the name, as the lookup of "checksample" shows.
const FormTypeRegistration sampleType{"CheckSample", [](Bindings& names) {
                                        names.bindVariable("REG:Region", region);
                                        names.bindVariable("REG:Amount", amount);
                                      }};

// Sound as a form file, so ParseForm accepts it; the five faults lie in its names and expressions.
// They are REG:Secret, REG:Missing, REG:Nowhere, the unclosed bracket and REG:Logo, with good
// names between them that must not be reported.
const char* faultyForm = R"FORM(type CheckSample
name Faulty
filter =REG:Secret
order REG:Region, -REG:Missing
band breakheader height=200 on="REG:Region"
  field 0,0,100,100 REG:Amount
  field 0,0,100,100 REG:Nowhere
end
band detail height=200
  expr 0,0,100,100 "REG:Amount * (2"
  expr 0,0,100,100 "REG:Amount * 2"
  image 0,0,100,100 "=REG:Logo"
end
)FORM";

TEST(FormCheck, NamesEveryUnboundNameAndEveryExpressionThatDoesNotParse) {
  Bindings names;
  (*FindFormType("checksample"))(names);
  std::vector<std::string> faults = CheckForm(ParseForm(faultyForm), names);
  ASSERT_EQ(faults.size(), 5u);
  // Faults come in the order filter, order, then bands from top to bottom. The filter is quoted
  // without its leading "=", and the order names the field without its minus sign.
  EXPECT_EQ(faults[0], "filter: Unbound name: REG:Secret in \"REG:Secret\"");
  EXPECT_EQ(faults[1], "order: Unbound name: REG:Missing");
  // Bands and items are counted from 1, and good items count too: the valid REG:Amount is item 1,
  // so REG:Nowhere is item 2.
  EXPECT_EQ(faults[2], "band 1 (breakheader) item 2 (field): Unbound name: REG:Nowhere");
  // Only the place and the expression are checked here, so the parser's own wording may change.
  EXPECT_NE(faults[3].find("band 2 (detail) item 1 (expr): "), std::string::npos);
  EXPECT_NE(faults[3].find("REG:Amount * (2"), std::string::npos);
  EXPECT_NE(faults[4].find("band 2 (detail) item 3 (image): Unbound name: REG:Logo"), std::string::npos);
}

TEST(FormCheck, TheCommandTellsACleanFormAFaultyOneAndAnUnknownType) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv-form-check-test";
  std::filesystem::create_directories(folder);
  // Each call overwrites the same file. The temporary stream closes at the end of its statement,
  // so the text is on disk before RunFormCheck reads it. Both outputs are joined, so the checks do
  // not depend on which stream a message goes to.
  auto run = [&](const std::string& text, std::string& out) {
    std::ofstream(folder / "form.rpt") << text;
    std::ostringstream o, e;
    int status = RunFormCheck({"check", (folder / "form.rpt").string()}, o, e);
    out = o.str() + e.str();
    return status;
  };
  std::string out;
  // The status is 0 for a clean form, 1 for a form with faults and 2 when no check was possible,
  // as with an unknown type or a text that does not parse.
  EXPECT_EQ(run("type CheckSample\nband detail height=10\n  field 0,0,1,1 REG:Amount\nend\n", out), 0);
  EXPECT_NE(out.find("every name is bound"), std::string::npos);
  EXPECT_EQ(run(faultyForm, out), 1);
  EXPECT_NE(out.find("REG:Nowhere"), std::string::npos);
  EXPECT_EQ(run("type Nobody\n", out), 2);
  EXPECT_NE(out.find("no procedure prints forms of type \"Nobody\""), std::string::npos);
  EXPECT_EQ(run("type CheckSample\nband\n", out), 2);
  std::filesystem::remove_all(folder);
}

// A user checks a form through the korvane script, as README.md shows; the
// script hands the command to the program, which knows the invoice forms'
// names.
TEST(FormCheck, TheKorvaneScriptChecksAForm) {
  namespace ts = kv::testsupport;
  // The script starts the program of build/dev, so with another build the test would judge a
  // program other than the one under test.
  if (ts::korvaneProgram() != ts::sourceDir() / "build" / "dev" / "host" / "korvane") {
    GTEST_SKIP() << "the korvane script runs the program of build/dev, which is not this build";
  }
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv-form-check-script-test";
  std::filesystem::create_directories(folder);
  // The two files differ only in the field name, so the different results can come only from the
  // names the program binds for PrintARInvQZ.
  std::ofstream(folder / "clean.rpt") << "type PrintARInvQZ\nband detail height=200\n  field 0,0,100,100 ARIP:Amount\nend\n";
  std::ofstream(folder / "faulty.rpt") << "type PrintARInvQZ\nband detail height=200\n  field 0,0,100,100 ARIP:Nowhere\nend\n";

  ts::ProgramRun clean = ts::RunKorvaneDriver(folder, {"form", "check", (folder / "clean.rpt").string()});
  EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
  EXPECT_NE(clean.out.find("every name is bound"), std::string::npos) << clean.out << clean.err;

  ts::ProgramRun faulty = ts::RunKorvaneDriver(folder, {"form", "check", (folder / "faulty.rpt").string()});
  EXPECT_EQ(faulty.status, 1) << faulty.out << faulty.err;
  EXPECT_NE((faulty.out + faulty.err).find("band 1 (detail) item 1 (field): Unbound name: ARIP:Nowhere"),
            std::string::npos)
      << faulty.out << faulty.err;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kv::testing
