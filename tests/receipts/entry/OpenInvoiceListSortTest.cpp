// A heading click on an open-invoice list: the rows sorted by that column,
// the order turned over by a second click, Shift back to the invoice
// number, and the headings telling which.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Layout.h"
#include "receipts/entry/OpenInvoiceRows.h"

namespace kv::testing {
namespace OpenInvoiceListSortTestInternal {

// Three rows go into a queue and a table of clicks is played over that one list in sequence, so
// each result depends on the sort the click before it left behind. After each click both the row
// order and the headings are compared, since SortOpenInvoiceList changes the two together. A
// second test passes an empty queue and looks only at the headings and the returned bool.
struct Listed {
  const char* sortId;
  const char* job;
  DATE invoiceDate;
  DATE dueDate;
};

// Get counts from 1 and loads the row into the queue's own fields, so the buffer is left on the
// last row. Only the first character of the id is kept, so test ids must differ there.
std::vector<std::string> sortIdsOf(Queue<OpenInvoiceRow>& rows) {
  std::vector<std::string> ids;
  for (long i = 1; i <= rows.Records(); ++i) {
    rows.Get(i);
    ids.push_back(std::string(rows.TQSORTID.view().substr(0, 1)));
  }
  return ids;
}

TEST(OpenInvoiceListSort, HeadingClicksSortTurnOverAndShiftGoesBackToTheNumber) {
  Queue<OpenInvoiceRow> rows;
  for (const Listed& l : {Listed{"A", "J-3", 300, 100}, Listed{"B", "J-1", 100, 300}, Listed{"C", "J-2", 200, 200}}) {
    rows.TQSORTID = l.sortId;
    rows.TQJOBID = l.job;
    rows.TQINVOICEDATE = l.invoiceDate;
    rows.TQDUEDATE = l.dueDate;
    rows.Add();
  }
  Control list{LayoutControl{}};
  list.headings = {"", "Invoice #", "Job ID", "Inv. Date", "Due Date"};
  struct Click {
    int column;
    bool shift;
    std::vector<std::string> order;
    std::vector<std::string> headings;
  };
  // Columns count from 1, so 4 is headings[3]. Invoice dates 100, 200, 300 give B, C, A, and the
  // repeat click gives A, C, B. A new column starts ascending again. The last click has Shift on
  // column 5: a plain second click would give B, C, A, but the order goes to the invoice number.
  const Click clicks[] = {
      {4, false, {"B", "C", "A"}, {"", "Invoice #", "Job ID", "Inv Date[+]", "Due Date"}},
      {4, false, {"A", "C", "B"}, {"", "Invoice #", "Job ID", "Inv Date[-]", "Due Date"}},
      {3, false, {"B", "C", "A"}, {"", "Invoice #", "Job ID[+]", "Inv. Date", "Due Date"}},
      {5, false, {"A", "C", "B"}, {"", "Invoice #", "Job ID", "Inv. Date", "Due Date[+]"}},
      {5, true, {"A", "B", "C"}, {"", "Invoice #[+]", "Job ID", "Inv. Date", "Due Date"}},
  };
  for (const Click& c : clicks) {
    ASSERT_TRUE(SortOpenInvoiceList(list, rows, c.column, c.shift, false));
    EXPECT_EQ(sortIdsOf(rows), c.order) << c.column << (c.shift ? " with Shift" : "");
    EXPECT_EQ(list.headings, c.headings) << c.column << (c.shift ? " with Shift" : "");
  }
}

TEST(OpenInvoiceListSort, AListWithoutJobsKeepsItsJobHeadingAndAShortListIsLeftAlone) {
  Queue<OpenInvoiceRow> rows;
  Control list{LayoutControl{}};
  list.headings = {"", "Invoice #", "", "Inv. Date", "Due Date"};
  // The last argument is true here, with a blank job heading, and the blank must survive the
  // rewriting of the headings.
  ASSERT_TRUE(SortOpenInvoiceList(list, rows, 4, false, true));
  EXPECT_EQ(list.headings, (std::vector<std::string>{"", "Invoice #", "", "Inv Date[+]", "Due Date"}));

  // Column 2 exists in this list, yet with three headings the call returns false and marks
  // nothing.
  list.headings = {"", "Invoice #", "Job ID"};
  EXPECT_FALSE(SortOpenInvoiceList(list, rows, 2, false, false));
  EXPECT_EQ(list.headings, (std::vector<std::string>{"", "Invoice #", "Job ID"}));
}

}  // namespace OpenInvoiceListSortTestInternal
}  // namespace kv::testing
