// Running a user-designed form: the hooks in their order, breaks printed
// with the previous row restored, the filter and order over bound names
// only, and what a filter that fails or passes no row says.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/pages/TextDump.h"
#include "platform/reportbuilder/FormEvaluator.h"
#include "platform/reportbuilder/RuntimeForm.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"
#include "tests/frame/ReportFrameFixture.h"
#include "tests/support/Money.h"

namespace kv::testing {
namespace {

using testsupport::money;

// The amount stays text here; money() turns it into a decimal each time its row is loaded.
struct Row {
  const char* region;
  const char* customer;
  const char* amount;
};

// A form procedure over rows kept in memory, bound as three variables, that
// logs its hooks and keeps copies of the current and previous row.
class SampleForm : public RuntimeForm {
public:
  // The row callback captures this and writes straight into the three variables bound just above
  // it, so loading a row changes what the form's fields and expressions read. The names given here
  // are the only ones this class binds for the form.
  explicit SampleForm(std::vector<Row> rows) : rows_(std::move(rows)) {
    names().bindVariable("REG:Region", region);
    names().bindVariable("REG:Customer", customer);
    names().bindVariable("REG:Amount", amount);
    setRows(rows_.size(), [this](std::size_t row) {
      region = rows_[row].region;
      customer = rows_[row].customer;
      amount = money(rows_[row].amount);
    });
  }

  STRING<10> region;
  STRING<20> customer;
  DECIMAL<15, 2> amount;
  std::vector<std::string> hooks;
  std::vector<std::string> pages;

protected:
  void REPORTOPENED() override { hooks.push_back("REPORTOPENED"); }
  void OPENVIEW() override {
    hooks.push_back("OPENVIEW");
    RuntimeForm::OPENVIEW();
  }
  void NEXTRECORD() override {
    hooks.push_back("NEXTRECORD");
    RuntimeForm::NEXTRECORD();
  }
  // The old copy moves to previous_ before the bound variables are copied; in the other order both
  // copies would hold the same row. Strings are clipped so that the copies carry no padding. This
  // hook and RESTORECURRENT are not logged, which is why the expected hook lists leave them out.
  void SAVEBUFFERS() override {
    previous_ = current_;
    current_ = {std::string(region.clip()), std::string(customer.clip()), Decimal(amount).toString()};
  }
  // Puts the earlier row back into the bound variables, so that a break footer evaluated now still
  // reads the group that has ended. RESTORECURRENT later loads the new row again.
  void RESTOREPREVIOUS() override {
    hooks.push_back("RESTOREPREVIOUS");
    load(previous_);
  }
  void RESTORECURRENT() override { load(current_); }
  void CLOSEVIEW() override { hooks.push_back("CLOSEVIEW"); }
  // Keeps the page files' names for the test to read after PROCESSDATA. A run that never reaches
  // this hook leaves pages empty, which the test of the unbound filter name looks for.
  void PAGESREADY() override {
    hooks.push_back("PAGESREADY");
    pages = PRINTPREVIEWQUEUE;
  }
  void REPORTCLOSED() override { hooks.push_back("REPORTCLOSED"); }

private:
  struct Copy {
    std::string region, customer, amount;
  };
  void load(const Copy& copy) {
    region = copy.region;
    customer = copy.customer;
    amount = money(copy.amount.c_str());
  }
  std::vector<Row> rows_;
  Copy current_, previous_;
};

// The break header and footer watch the same expression, REG:Region, and also print it. The footer
// would therefore name the new region if the previous row were not restored before it prints.
const char* regionForm = R"FORM(type Sample
name Regions
paper letter
units thous
area 500,1500,7500,8000
band pageheader at=500,500,7500,500
  text 0,0,3000,200 "Sales by region"
  text 5000,0,2000,200 "Page ?CP? of ?PP?"
end
band breakheader height=250 on="REG:Region"
  expr 0,0,4000,200 "'Region ' & CLIP(REG:Region)"
end
band detail height=200
  field 200,0,3000,200 REG:Customer
  field 4000,0,2000,200 REG:Amount "@n-15.2" right
end
band breakfooter height=250 on="REG:Region"
  expr 0,0,4000,200 "'End of ' & CLIP(REG:Region)"
end
band summary height=250
  text 0,0,1000,200 "Done"
end
)FORM";

class RuntimeFormTest : public ReportFrameTest {
protected:
  // A failed read is reported through EXPECT, which does not stop the test, so the comparison that
  // follows fails as well and shows what was read.
  std::vector<std::string> texts(const std::vector<std::string>& pages) {
    std::vector<std::filesystem::path> files(pages.begin(), pages.end());
    pages::TextDumpResult dump = pages::collectText(files);
    EXPECT_TRUE(dump) << dump.error;
    std::vector<std::string> out;
    for (const pages::TextItem& item : dump.items) out.push_back(TRIM(item.text));  // numbers keep their pictures' blanks
    return out;
  }
  // Copies the parsed form's filter, order and name into the procedure's own fields. A test that
  // wants another FILTER or ORDER must set it after this call, or it is overwritten.
  static void use(SampleForm& form, const char* text) {
    form.form() = ParseForm(text);
    form.FILTER = form.form().filter;
    form.ORDER = form.form().order;
    form.REPORTNAME = form.form().name;
  }
};

// The rows are already in region order: two of North, then one of South, so the region changes
// once, at the third row.
const std::vector<Row> sales = {
    {"North", "Avery", "10.00"}, {"North", "Baker", "20.50"}, {"South", "Cole", "7.25"},
};

TEST_F(RuntimeFormTest, PrintsBreaksWithThePreviousRowAndCallsTheHooksInOrder) {
  SampleForm form(sales);
  use(form, regionForm);
  form.PROCESSDATA();
  ASSERT_EQ(form.pages.size(), 1u);
  EXPECT_EQ(texts(form.pages),
            (std::vector<std::string>{"Sales by region", "Page 1 of 1", "Region North", "Avery", "10.00", "Baker",
                                      "20.50", "End of North", "Region South", "Cole", "7.25", "End of South",
                                      "Done"}));
  // Reading the third row changes the region, so RESTOREPREVIOUS follows the third NEXTRECORD. The
  // fourth NEXTRECORD finds no row, and "End of South" then prints without a restore.
  EXPECT_EQ(form.hooks, (std::vector<std::string>{"REPORTOPENED", "OPENVIEW", "NEXTRECORD", "NEXTRECORD",
                                                  "NEXTRECORD", "RESTOREPREVIOUS", "NEXTRECORD", "CLOSEVIEW",
                                                  "PAGESREADY", "REPORTCLOSED"}));
  // Counts the rows and not the reads: four NEXTRECORD calls, three rows.
  EXPECT_EQ(form.RECORDCOUNTER, 3u);
  EXPECT_TRUE(user.messages.empty());
}

TEST_F(RuntimeFormTest, FilterAndOrderComeFromTheFormOverBoundNames) {
  SampleForm form(sales);
  use(form, regionForm);
  // Cole's 7.25 fails the filter, and the minus sign sorts the amounts left, 10.00 and 20.50, from
  // high to low. Baker therefore comes before Avery, the reverse of the order in sales.
  form.FILTER = "REG:Amount > 8";
  form.ORDER = "-REG:Amount";
  form.PROCESSDATA();
  std::vector<std::string> shown = texts(form.pages);
  std::vector<std::string> customers;
  for (const std::string& text : shown)
    if (text == "Avery" || text == "Baker" || text == "Cole") customers.push_back(text);
  EXPECT_EQ(customers, (std::vector<std::string>{"Baker", "Avery"}));
}

TEST_F(RuntimeFormTest, AFilterNamingAnUnboundNameSaysSoAndPassesNoRow) {
  SampleForm form(sales);
  use(form, regionForm);
  form.FILTER = "REG:Secret = 1";
  form.PROCESSDATA();
  EXPECT_TRUE(form.pages.empty());
  // Two messages are expected: the filter's own failure first, then the notice that nothing was
  // found. The check is an ASSERT because the lines below index both.
  ASSERT_EQ(user.messages.size(), 2u);
  EXPECT_EQ(user.messages[0].text, "Unbound name: REG:Secret:|REG:Secret = 1");
  EXPECT_NE(user.messages[1].text.find("No records found!"), std::string::npos);
  EXPECT_EQ(user.messages[1].text.substr(0, 7), "Regions");
  EXPECT_EQ(user.messages[1].caption, "Report");
}

TEST_F(RuntimeFormTest, ExpressionFilterIsEvaluatedOnceIntoTheFilter) {
  SampleForm form(sales);
  // Set by hand, with no row loaded, because the filter expression reads the variable at the
  // moment it is resolved.
  form.region = "South";
  // The leading "=" marks an expression whose result is the filter. Doubled quotes stand for one
  // quote inside a literal, so the three parts join as REG:Region = ' and South and a closing
  // quote. CLIP removes the padding of the ten-character variable.
  ResolvedFilter resolved = ResolveFormFilter("='REG:Region = ''' & CLIP(REG:Region) & ''''", form.names());
  ASSERT_TRUE(resolved.ok);
  EXPECT_EQ(resolved.filter, "REG:Region = 'South'");
  ResolvedFilter failed = ResolveFormFilter("=JCH:UD11 & 'x'", form.names());
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("JCH:UD11"), std::string::npos);
  // Without the leading "=" the text is itself the filter and comes back unchanged.
  EXPECT_EQ(ResolveFormFilter("REG:Amount > 1", form.names()).filter, "REG:Amount > 1");
}

TEST_F(RuntimeFormTest, FormExpressionsCannotReachNamesTheProcedureDidNotBind) {
  SampleForm form(sales);
  Bindings& thread = ThreadBindings();
  LONG outside = 5;
  // Bound for the thread but not in the form's own names, so a lookup that fell back to the
  // thread's bindings would find it and the first check would fail.
  thread.bindVariable("Outside", outside);
  EXPECT_THROW(FormExpression("Outside + 1", form.names()), ExpressionError);
  EXPECT_NO_THROW(FormExpression("REG:Amount + 1", form.names()));
  // The binding refers to a local variable, so it has to go before the function returns. The
  // checks above are EXPECTs, which do not leave the function early.
  thread.unbind("Outside");
}

TEST_F(RuntimeFormTest, AnItemThatDoesNotCompileIsToldOnceAndPrintsBlank) {
  SampleForm form(sales);
  use(form, R"(type Sample
name Broken
band detail height=200
  field 0,0,2000,200 REG:Customer
  expr 3000,0,2000,200 "REG:Amount +"
end
)");
  form.PROCESSDATA();
  // Three rows print the item, yet only one message is given.
  ASSERT_EQ(user.messages.size(), 1u);
  EXPECT_NE(user.messages[0].text.find("REG:Amount +"), std::string::npos);
  EXPECT_EQ(texts(form.pages), (std::vector<std::string>{"Avery", "Baker", "Cole"}));
}

}  // namespace
}  // namespace kv::testing
