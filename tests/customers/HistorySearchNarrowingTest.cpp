// The receipt list's search box tests its search in SQL where it can: the
// row found must be the one the row test alone finds, from any highlighted
// row, one search after another, whatever the list's page and however many
// rows the view reads at a time.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "customers/UpdateARCust.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARINVREC.h"
#include "platform/dictionary/ARRCPT.h"
#include "platform/expression/Expression.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "tests/platform/data/DataFixture.h"

namespace kv::testing {
namespace {

constexpr ULONG SearchedCustomer = 4;
constexpr int Receipts = 540;  // more than the rows a search reads together
const DATE march1 = DATE(3, 1, 2026);

// The customer form's receipt list, filled as the form fills it.
struct FilledReceipts : BROWSECLASS {
  explicit FilledReceipts(Queue<CustomerReceiptRow>& rows) : rows_(rows) {}
  void SETQUEUERECORD() override {
    BROWSECLASS::SETQUEUERECORD();
    FillReceiptHistoryRow(rows_);
  }
  Queue<CustomerReceiptRow>& rows_;
};

struct ReceiptList {
  WINDOWMANAGER manager;
  Queue<CustomerReceiptRow> rows;
  VIEWMANAGER view{ARRCPT};
  FilledReceipts browse{rows};
  ULONG customer = SearchedCustomer;
  BYTE hideVoids = 1;
  explicit ReceiptList(int pageRows) {
    PUSHBIND();
    BIND("LOC:HideVoids", hideVoids);
    browse.Init(1, rows, view, manager);
    SetUpReceiptHistoryList(browse, view, rows, fieldRef(customer));
    browse.SetPageRows(pageRows);
  }
  ~ReceiptList() { POPBIND(); }
  ReceiptList(const ReceiptList&) = delete;
  ReceiptList& operator=(const ReceiptList&) = delete;

  ULONG highlighted() const {
    int row = browse.Choice();
    return row ? static_cast<ULONG>(browse.RowValues(row)[2].toInt64()) : 0;
  }
};

class HistorySearchNarrowing : public DataTest {
protected:
  void SetUp() override {
    DataTest::SetUp();
    openNew(ARRCPT, ARINVREC);
    ULONG link = 0;
    for (int i = 1; i <= Receipts; ++i) {
      CLEAR(ARRCPT);
      ARR.ReceiptNumber = static_cast<ULONG>(1000 + i);
      ARR.CustomerID = i % 10 == 0 ? SearchedCustomer + 1 : SearchedCustomer;  // another customer's among them
      ARR.ReceiptDate = march1 + (i * 7) % 15;
      ARR.Amount = Decimal::fromScaled(100 * (i % 9) + 25 * (i % 4), 2);
      if (i % 6 == 0) ARR.CreditCardFee = Decimal::fromScaled(150, 2);
      // Check numbers repeat; some are blank, some in small letters.
      if (i % 11 != 0) ARR.CheckNumber = (i % 5 == 0 ? "c" : "C") + std::to_string(i % 37);
      ARR.DepositRef = "D" + std::to_string(i % 13);
      ARR.MiscReceipt = i % 50 == 0 ? 1 : 0;
      ARR.VoidID = i % 23 == 0 ? 9999 : 0;  // voided ones the list hides
      ARR.Posted = 1;
      ADD(ARRCPT);
      ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      if (i % 3 == 0) {
        CLEAR(ARINVREC);
        ARIR.RECORDID = ++link;
        ARIR.ReceiptNumber = ARR.ReceiptNumber;
        ARIR.InvoiceID = static_cast<ULONG>(i);
        ARIR.CustomerID = ARR.CustomerID;
        ARIR.AmountReceived = Decimal::fromScaled(100, 2);
        ADD(ARINVREC);
        ASSERT_EQ(ERRORCODE(), 0) << ERROR();
      }
    }
  }

  // Where the highlight stands (0: the first row, else the last), then two
  // searches in a row: the receipt highlighted after each, 0 when
  // the search found none.
  static std::vector<ULONG> searches(ReceiptList& list, int start, const HistorySearch& search, bool narrowed) {
    if (start == 0) list.browse.ReadFirstPage();
    else list.browse.ReadLastPage();
    std::vector<ULONG> found{list.highlighted()};
    std::optional<BROWSECLASS::Narrowing> narrowing = narrowed ? ReceiptSearchNarrowing(search) : std::nullopt;
    for (int n = 0; n < 2; ++n) {
      bool hit = list.browse.FindNext([&] { return ReceiptRowMatches(list.rows, search); }, narrowing);
      found.push_back(hit ? list.highlighted() : 0);
    }
    return found;
  }
};

TEST_F(HistorySearchNarrowing, FindsTheRowsTheRowTestFindsInTheSameOrder) {
  auto amount = [](const char* text) { return *Decimal::parse(text); };
  const HistorySearch cases[] = {
      {"Check Number", "C7", 0, {}},
      {"Check Number", "C7  ", 0, {}},
      {"Check Number", " C7", 0, {}},
      {"Check Number", "C", 0, {}},
      {"Deposit Reference", "d1", 0, {}},
      {"Receipt Number", "", 0, amount("-1037")},
      {"Date", "", march1 + 3, {}},
      {"Amount", "", 0, amount("4.505")},
      {"Unreconciled Amount", "", 0, amount("8.50")},
  };
  for (const HistorySearch& search : cases) {
    for (int start : {0, 2}) {
      ReceiptList plain(7);
      std::vector<ULONG> expected = searches(plain, start, search, false);
      for (int pageRows : {7, 25}) {
        SCOPED_TRACE(search.type + " '" + search.text + "' " + search.amount.toString() + " from " +
                     std::to_string(start) + ", page " + std::to_string(pageRows));
        ReceiptList narrowed(pageRows);
        EXPECT_EQ(searches(narrowed, start, search, true), expected);
      }
    }
  }
}

// The cases above find something where they should: the comparison is not
// one of empty searches.
TEST_F(HistorySearchNarrowing, TheSearchesFindWhatTheyLookFor) {
  ReceiptList list(7);
  const struct {
    HistorySearch search;
    bool found;
  } cases[] = {{{"Check Number", "C7", 0, {}}, true},
               {{"Check Number", "C", 0, {}}, false},
               {{"Amount", "", 0, *Decimal::parse("4.50")}, true},
               {{"Unreconciled Amount", "", 0, *Decimal::parse("8.50")}, true},
               {{"Receipt Number", "", 0, *Decimal::parse("1023")}, false}};  // voided
  for (const auto& c : cases) {
    SCOPED_TRACE(c.search.type);
    std::vector<ULONG> found = searches(list, 0, c.search, true);
    EXPECT_EQ(found[1] != 0, c.found);
  }
}

}  // namespace
}  // namespace kv::testing
