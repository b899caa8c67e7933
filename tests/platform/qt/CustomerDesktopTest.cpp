// The customer list and form of the demo company driven through real
// widgets: locate a customer by typing, change the name in the form, answer
// the form's question through its button, and find the change in the list
// and in the data file.
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include "DemoCompany.h"
#include "DesktopFixture.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptContext.h"

namespace kv::desktop {
namespace {

// Waits for the box, then compares captions without the "&" that marks an access key, so "&No"
// matches "No". The result is nullptr both when no box appears in time and when the box has no
// such button.
QPushButton* messageButton(const QString& caption) {
  QMessageBox* box = nullptr;
  if (!waitFor([&] { return (box = shownWidget<QMessageBox>("message")) != nullptr; })) return nullptr;
  for (QAbstractButton* button : box->buttons()) {
    if (button->text().remove(QLatin1Char('&')) == caption) return qobject_cast<QPushButton*>(button);
  }
  return nullptr;
}

// The company is a member of the derived fixture, so it is destroyed before the driver and session
// of the base. TearDown has joined the procedures by then, and none of them still uses the folder
// when it is removed.
class CustomerDesktop : public DesktopTest {
protected:
  // Everything runs on the procedure's thread, inside its session: first the script sets up
  // globals and records, then the request is set, then the body runs. The pointers are captured as
  // they are, so name and context must outlive the thread, as string literals do. The name must be
  // registered.
  void startProcedure(const char* name, int request, const char* context) {
    start([this, name, request, context] {
      ApplyScriptContext(ParseScript(context));
      GLOBALREQUEST = static_cast<BYTE>(request);
      ProcedureRegistry::instance().find(name)->body();
      response = GLOBALRESPONSE;
    });
  }

  // Changes the name in the open customer form and saves it without a
  // change note.
  void changeNameInForm(const char* newName) {
    auto* name = control<QLineEdit>("P113$QUICKWINDOW", "?ARC:CustomerName");
    ASSERT_NE(name, nullptr);
    // Typing starts only when the form has shown its record, so that the display of the old name
    // cannot overwrite what is typed.
    ASSERT_TRUE(settle());
    QTest::mouseClick(name, Qt::LeftButton);
    // With the old name selected, the first key replaces it instead of adding to it.
    name->selectAll();
    QTest::keyClicks(name, newName);
    QTest::mouseClick(control<QPushButton>("P113$QUICKWINDOW", "?OK"), Qt::LeftButton);
    // The question is asked on the procedure's side after the click has returned, so the button
    // has to be waited for.
    QPushButton* no = messageButton(QStringLiteral("No"));
    ASSERT_NE(no, nullptr) << "the form asks whether to add a change note";
    QTest::mouseClick(no, Qt::LeftButton);
  }

  DemoCompany company;
  // Copied from GLOBALRESPONSE when the body has returned; read it once finished() holds.
  int response = 0;
};

TEST_F(CustomerDesktop, ANameChangedInTheFormIsSaved) {
  startProcedure("UpdateARCust", 2, "fetch ARCUST KEYCUSTOMERID \"9\"");
  WindowWidget* form = windowFor("P113$QUICKWINDOW");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Changing a Customer")));
  changeNameInForm("Delgado Builders Inc");
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_EQ(response, 1);
  // The dump reads the company's data after the procedure has ended, so it shows what was stored
  // and not what the form displayed.
  EXPECT_NE(company.dump("ARCUST").find("Delgado Builders Inc"), std::string::npos);
}

TEST_F(CustomerDesktop, TheListLocatesByTypingAndShowsTheChangeMadeInTheForm) {
  // startProcedure needs a registered name, so this check comes before it.
  if (!ProcedureRegistry::instance().find("BrowseARCust")) GTEST_SKIP() << "the customer list is not in the library yet";
  startProcedure("BrowseARCust", 0, "");
  WindowWidget* browse = windowFor("Customer Entry");
  ASSERT_NE(browse, nullptr);
  ASSERT_TRUE(settle());
  auto* list = qobject_cast<QTreeView*>(browse->controlWidget("?BROWSE:1"));
  ASSERT_NE(list, nullptr);
  list->setFocus();
  QTest::keyClicks(list, "Delg");
  ASSERT_TRUE(settle());
  // Counted from 0 in the model, so this is the third column.
  int nameColumn = 2;
  QModelIndex current = list->currentIndex();
  ASSERT_TRUE(current.isValid());
  EXPECT_TRUE(list->model()->index(current.row(), nameColumn).data().toString().startsWith(QStringLiteral("Delgado")));

  QTest::mouseClick(qobject_cast<QPushButton*>(browse->controlWidget("?CHANGE")), Qt::LeftButton);
  // The form opens on top of the list within the same procedure, so it is waited for before
  // anything is typed into it.
  ASSERT_NE(windowFor("P113$QUICKWINDOW"), nullptr);
  changeNameInForm("Delgado Builders Inc");
  // finished() cannot be used here because the list is still running. The form must be gone and
  // the list settled again before its rows are read.
  ASSERT_TRUE(waitFor([&] { return driver.window("P113$QUICKWINDOW") == nullptr && driver.settled(); }));
  bool listed = false;
  // Looks through the rows instead of at the current one, so the check does not depend on where
  // the renamed customer now stands.
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    listed = listed || list->model()->index(row, nameColumn).data().toString() == QStringLiteral("Delgado Builders Inc");
  }
  EXPECT_TRUE(listed) << "the list shows the new name";
  QTest::mouseClick(qobject_cast<QPushButton*>(browse->controlWidget("?CLOSE")), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
  EXPECT_NE(company.dump("ARCUST").find("Delgado Builders Inc"), std::string::npos);
}

// One product variant: the script that sets it up and whether the two columns are then hidden.
struct VariantCase {
  const char* name;
  const char* context;
  bool columnsHidden;
};

// GoogleTest finds this through the type's namespace and prints the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.name; }

class ProductVariantDesktop : public CustomerDesktop, public ::testing::WithParamInterface<VariantCase> {
protected:
  // Generic is a global that outlives the test, and the unbranded case's script sets it to 1.
  // Without the reset, later tests in the process would run as that variant. The base TearDown
  // must still run, since it joins the threads.
  void TearDown() override {
    Generic = 0;
    CustomerDesktop::TearDown();
  }
};

// The invoice list draws its marks as icons; the unbranded product hides
// its "Job ID" and "Orig. Ret." columns, the branded one shows them.
TEST_P(ProductVariantDesktop, TheInvoiceListShowsItsColumnsByTheVariant) {
  startProcedure("UpdateARCust", 2, GetParam().context);
  WindowWidget* form = windowFor("P113$QUICKWINDOW");
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(settle());
  auto* invoices = qobject_cast<QTreeView*>(form->controlWidget("?BROWSE:2"));
  ASSERT_NE(invoices, nullptr);
  // The checks below read row 0, so the chosen customer must have at least one invoice.
  ASSERT_GT(invoices->model()->rowCount(), 0);
  EXPECT_FALSE(invoices->model()->index(0, 0).data(Qt::DecorationRole).isNull()) << "the void column's icon";
  EXPECT_TRUE(invoices->model()->index(0, 0).data(Qt::DisplayRole).isNull()) << "not its number";
  // Sections are counted from 0. Sections 5 and 7 follow the variant while 6, between them, stays
  // visible, which shows that the columns are hidden one by one and not as a range.
  EXPECT_EQ(invoices->header()->isSectionHidden(5), GetParam().columnsHidden) << "Job ID";
  EXPECT_EQ(invoices->header()->isSectionHidden(7), GetParam().columnsHidden) << "Orig. Ret.";
  EXPECT_FALSE(invoices->header()->isSectionHidden(6)) << "Orig. Amt.";
  // Nothing was changed, and DemoCompany has set GLO.CONFIRMCANCEL to 0; the form is expected to
  // end without a question.
  QTest::mouseClick(control<QPushButton>("P113$QUICKWINDOW", "?CANCEL"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([this] { return finished(); }));
}

// The unbranded script has two lines, so the global is set before the customer is fetched. The
// lambda puts the case's name into the test's name, where GoogleTest wants unique names without
// blanks.
INSTANTIATE_TEST_SUITE_P(Variants, ProductVariantDesktop,
                         ::testing::Values(VariantCase{"Branded", "fetch ARCUST KEYCUSTOMERID \"2\"", false},
                                           VariantCase{"Unbranded",
                                                       "global Generic \"1\"\nfetch ARCUST KEYCUSTOMERID \"2\"", true}),
                         [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::desktop
