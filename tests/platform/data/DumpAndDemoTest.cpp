// The demo company and the dump of data files.
#include <sstream>

#include "demo/Demo.h"
#include "platform/data/Dump.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/PRSTATE.h"
#include "tests/platform/data/DataFixture.h"
#include "tests/platform/data/TestFiles.h"

namespace kv::testing {
namespace {

// Runs the demo and dump commands inside the test process against the test's own data folder and
// keeps the exit status and both output streams as text. Tests either let the demo fill the folder
// or add records through a file's buffer and close it, and then compare the dumped lines.
class DumpAndDemoTest : public DataTest {
protected:
  struct Run {
    int status;
    std::string out;
    std::string err;
  };
  // The arguments carry no program name: the file's label comes first. The folder is not added
  // here, so a caller must pass --data itself, and a test can leave it out on purpose.
  static Run dump(CommandArgs args) {
    std::ostringstream out, err;
    int status = DumpDataFile(args, out, err);
    return {status, out.str(), err.str()};
  }
  Run demo() {
    std::ostringstream out, err;
    int status = RunDemo({"--data", folder.string()}, out, err);
    return {status, out.str(), err.str()};
  }
  // getline drops the line end, and a final one adds no empty entry, so the size is the heading
  // plus one for each record dumped.
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

TEST_F(DumpAndDemoTest, DemoCustomersDumpUnderTheirFieldNames) {
  Run made = demo();
  ASSERT_EQ(made.status, 0) << made.err;
  Run dumped = dump({"ARCUST", "--data", folder.string()});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  std::vector<std::string> rows = lines(dumped.out);
  // The heading counts as a row, so 25 rows mean at least 24 customers.
  ASSERT_GE(rows.size(), 25u);
  // rfind with position 0 can match only at the start, so comparing its result with 0 asks whether
  // the row begins with this text.
  EXPECT_EQ(rows[0].rfind("CustomerID\tExternalID\tOneTimeCustomer\tCustomerName\t", 0), 0u) << rows[0];
  EXPECT_EQ(rows[0].find("Reserved"), std::string::npos);
  // The two tabs in a row are an empty ExternalID, which must keep its column or the later values
  // would shift left under the wrong headings.
  EXPECT_EQ(rows[1].rfind("1\t\t0\tAbbott Mechanical Contractors\t", 0), 0u) << rows[1];
  // The tabs on both sides make the amount a whole column; 112840.55 would not match.
  EXPECT_NE(rows[1].find("\t12840.55\t"), std::string::npos);

  // A second run refreshes the company instead of doubling it.
  ASSERT_EQ(demo().status, 0);
  EXPECT_EQ(lines(dump({"ARCUST", "--data", folder.string()}).out).size(), rows.size());
  EXPECT_GT(lines(dump({"ARSHIPTO", "--data", folder.string()}).out).size(), 5u);
}

// Every demo tax code stands on real rows: its state with a rate, its local
// items; Bexar County's code adds the city's two items to the state's rate.
TEST_F(DumpAndDemoTest, DemoTaxCodesNameStatesAndLocalItemsThatExist) {
  Run made = demo();
  ASSERT_EQ(made.status, 0) << made.err;
  // These stay open at the end of the test; the fixture's TearDown closes every file that is still
  // open.
  for (File* f : {&ARTCODE, &ARTITEM, &PRSTATE}) OPEN(*f);
  std::size_t codes = 0;
  SET(ARTCODE);
  // The lookups in the body change ERRORCODE too, but the next NEXT sets it again before the
  // condition reads it. A missing state or item is therefore reported without ending the walk.
  for (NEXT(ARTCODE); ERRORCODE() == 0; NEXT(ARTCODE), ++codes) {
    PRS.STATEID = ART.STATEID;
    GET(PRSTATE, PRS.KEYSTATEID);
    EXPECT_EQ(ERRORCODE(), 0) << ART.TAXCODE.str() << " names state " << ART.STATEID.str();
    for (const STRING<8>* local : {&ART.LOCAL1, &ART.LOCAL2, &ART.LOCAL3, &ART.LOCAL4}) {
      if (local->empty()) continue;
      ARTI.LOCALID = *local;
      GET(ARTITEM, ARTI.KEYLOCALID);
      EXPECT_EQ(ERRORCODE(), 0) << ART.TAXCODE.str() << " names item " << local->str();
    }
  }
  // Without this count an empty tax code file would pass, since the loop would check nothing.
  EXPECT_GT(codes, 20u);

  struct StateRate {
    const char* state;
    double rate;
  };
  for (StateRate s : {StateRate{"TX", 6.25}, StateRate{"CA", 7.25}}) {
    PRS.STATEID = s.state;
    GET(PRSTATE, PRS.KEYSTATEID);
    ASSERT_EQ(ERRORCODE(), 0) << s.state;
    EXPECT_DOUBLE_EQ(PRS.SALESTAXRATE, s.rate) << s.state;
  }

  ART.TAXCODE = "TX-BEXA";
  GET(ARTCODE, ART.KEYTAXCODE);
  ASSERT_EQ(ERRORCODE(), 0);
  // The total is the state's 6.25 checked above plus the two items checked below, 1.0 and 0.75.
  // All of these are exact in binary.
  EXPECT_DOUBLE_EQ(ART.TOTALRATE, 8.0);
  EXPECT_EQ(ART.STATEID.str(), "TX");
  // Both items are read into the same record buffer, so each rate is copied out before the second
  // GET replaces the first.
  double itemRates[2] = {};
  const STRING<8>* items[2] = {&ART.LOCAL1, &ART.LOCAL2};
  for (int i = 0; i < 2; ++i) {
    ARTI.LOCALID = *items[i];
    GET(ARTITEM, ARTI.KEYLOCALID);
    ASSERT_EQ(ERRORCODE(), 0) << items[i]->str();
    itemRates[i] = ARTI.RATE;
  }
  EXPECT_DOUBLE_EQ(itemRates[0], 1.0);
  EXPECT_DOUBLE_EQ(itemRates[1], 0.75);
  EXPECT_TRUE(ART.LOCAL3.empty() && ART.LOCAL4.empty());
}

TEST_F(DumpAndDemoTest, ValuesInDisplayFormFilteredAndOrdered) {
  openNew(TLINE);
  struct Line {
    ULONG order;
    const char* code;
    LONG day;
    const char* amount;
    const char* note;
  };
  // Each record carries an edge of the display form: an amount padded to two places, a tab and a
  // backslash that must be escaped, a day of 0 that shows as nothing, and a single-byte é that
  // comes out as UTF-8. LineNo stays 0 from CLEAR.
  for (const Line& l : {Line{1, "A", DATE(7, 4, 2026), "1234.5", "tab\there"}, Line{2, "B", 0, "-0.75", "caf\xE9"},
                        Line{3, "C", DATE(1, 2, 2025), "0", "back\\slash"}}) {
    CLEAR(TLINE);
    TLI.OrderNo = l.order;
    TLI.Code = l.code;
    TLI.Day = l.day;
    TLI.Amount = *Decimal::parse(l.amount);
    TLI.Note = l.note;
    ADD(TLINE);
  }
  CLOSE(TLINE);
  // The label is given in small letters here and in capitals below; both must find the file.
  Run all = dump({"tline", "--data", folder.string()});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out,
            "OrderNo\tLineNo\tCode\tDay\tAmount\tNote\n"
            "1\t0\tA\t2026-07-04\t1234.50\ttab\\there\n"
            "2\t0\tB\t\t-0.75\tcafé\n"
            "3\t0\tC\t2025-01-02\t0.00\tback\\\\slash\n");
  // The names the heading shows serve as well as the prefixed ones; a quoted
  // text that spells a field's name stays a text.
  for (auto [where, order] : {std::pair{"TLI:Amount < 100", "-TLI:Code"}, std::pair{"Amount < 100", "-code"},
                              std::pair{"amount < 100 AND Note <> 'Amount'", "-Code"}}) {
    SCOPED_TRACE(where);
    Run some = dump({"TLINE", "--data", folder.string(), "--where", where, "--order", order});
    ASSERT_EQ(some.status, 0) << some.err;
    // The filter drops A with 1234.50 and keeps B with -0.75 and C with 0.00. The minus before the
    // field turns the order round, so C comes before B.
    EXPECT_EQ(lines(some.out), (std::vector<std::string>{"OrderNo\tLineNo\tCode\tDay\tAmount\tNote",
                                                         "3\t0\tC\t2025-01-02\t0.00\tback\\\\slash",
                                                         "2\t0\tB\t\t-0.75\tcafé"}));
  }
}

TEST_F(DumpAndDemoTest, CardTokensAreShownMasked) {
  openNew(ARCCARD);
  CLEAR(ARCCARD);
  ARCC.RECORDID = 1;
  ARCC.CUSTOMERID = 7;
  ARCC.MaskedAccount = "4242";
  ARCC.AccountToken = "tok_1NqZ8s2eZvKYlo2C7a9b";
  ADD(ARCCARD);
  CLOSE(ARCCARD);

  Run dumped = dump({"ARCCARD", "--data", folder.string()});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  // The token has 24 characters: 20 become asterisks, one for each, and the last four stay
  // readable. MaskedAccount is shown as it is stored.
  EXPECT_EQ(dumped.out.find("tok_1NqZ"), std::string::npos) << dumped.out;
  EXPECT_NE(dumped.out.find("\t********************7a9b\t"), std::string::npos) << dumped.out;
  EXPECT_NE(dumped.out.find("\t4242\t"), std::string::npos) << dumped.out;
}

// Status 2 stands for a request that cannot be understood, status 1 for one that fails while it is
// carried out, such as a filter on an unknown field.
TEST_F(DumpAndDemoTest, WrongRequestsSayWhy) {
  struct Case {
    CommandArgs args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {{"NOSUCHFILE"}, 2, "no data file is labelled 'NOSUCHFILE'"},
      {{}, 2, "name a data file"},
      {{"ARCUST", "--where"}, 2, "lacks its value"},
      {{"TLINE", "--where", "TLI:Nothing = 1"}, 1, "(801)"},
  };
  // The file has to exist so that the last case gets as far as its filter; a file not yet created
  // is dumped as empty instead.
  openNew(TLINE);
  CLOSE(TLINE);
  for (const Case& c : cases) {
    CommandArgs args = c.args;
    // The empty request must stay empty, and an unknown label must be told even without a folder.
    // For the case ending in --where, the next argument becomes --data, which must not be taken
    // for the missing filter.
    if (!args.empty() && args[0] != "NOSUCHFILE") {
      args.push_back("--data");
      args.push_back(folder.string());
    }
    Run run = dump(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// A file the company declares but has not created yet is as good as empty:
// its heading and no records, and a note on standard error; a folder that
// holds no company at all is still an error.
TEST_F(DumpAndDemoTest, AFileNotCreatedYetDumpsItsHeadingAlone) {
  // Creating another file makes the folder a company's, so that only ARCUST is missing from it.
  openNew(TLINE);
  CLOSE(TLINE);
  Run notMade = dump({"ARCUST", "--data", folder.string()});
  EXPECT_EQ(notMade.status, 0) << notMade.err;
  std::vector<std::string> rows = lines(notMade.out);
  ASSERT_EQ(rows.size(), 1u) << notMade.out;
  EXPECT_EQ(rows[0].rfind("CustomerID\tExternalID\t", 0), 0u) << rows[0];
  // The note spells the file's own name, not the capitals of the request.
  EXPECT_NE(notMade.err.find("ARCust has no records yet"), std::string::npos) << notMade.err;

  // It lies inside the test's folder, so TearDown removes it as well.
  std::filesystem::path empty = folder / "no-company";
  std::filesystem::create_directories(empty);
  Run noCompany = dump({"ARCUST", "--data", empty.string()});
  EXPECT_EQ(noCompany.status, 1);
  // Not even the heading may appear, which tells this error apart from an empty file.
  EXPECT_TRUE(noCompany.out.empty()) << noCompany.out;
  EXPECT_NE(noCompany.err.find("File Not Found (2)"), std::string::npos) << noCompany.err;
}

}  // namespace
}  // namespace kv::testing
