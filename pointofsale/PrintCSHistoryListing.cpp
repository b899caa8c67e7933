// PrintCSHistoryListing: the posted register sales a cash sales history
// format selects (the format's ID in REPORTFILTER), register by register,
// each sale with its lines and totals, register and grand totals, the
// selection in the page footer. Each sale listed is marked as listed
// (CSH:HistoryListed); the listing writes nothing else.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETAIL.h"
#include "platform/dictionary/CSHEADER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "pointofsale/CashSalesHistorySelection.h"
#include "pointofsale/RegisterSalesListing.h"
#include "reports/formats/SavedFormatReport.h"

namespace kv {

namespace PrintCSHistoryListingInternal {

// A selected sale, kept by its keys only. The defaulted comparison orders by register first and
// record ID second, so {2, 90} sorts before {3, 10} and each register's sales print in record ID
// order.
struct ListedRow {
  LONG registerId;
  ULONG recordId;
  auto operator<=>(const ListedRow&) const = default;
};

class HistoryListing : public SavedFormatReport {
public:
  HistoryListing()
      : SavedFormatReport("PrintCSHistoryListing", "zunar$zunarpos", 2207, "Point Of Sale History Listing.pdf"),
        listing_(Names) {
    AddFile(RELATE::ARTCODE);
    AddFile(RELATE::CSBATCH);
    AddFile(RELATE::CSDETAIL);
    AddFile(RELATE::CSHEADER);
    AddFile(RELATE::LIMLIST);
    AddFile(RELATE::USERFILE);
    // The layout reads these two members by name while it prints, so TakeFormat fills them before
    // anything is printed.
    Names.bindVariable("LOC:USERID", userId_);
    Names.bindVariable("LOCALCONFIRMATION", confirmation_);
  }

protected:
  // Runs the whole listing for one format. The selection is finished before the first heading
  // prints, because the number of registers found decides whether grand totals are gathered and
  // printed.
  void TakeFormat() override {
    userId_ = CLIP(UserID.view());
    const std::string confirmation = CONFIRMATIONNO.str();
    // Drops the first character: "A123" gives "123", and a text of one character or none gives an
    // empty string.
    confirmation_ = confirmation.size() > 1 ? confirmation.substr(1) : std::string();
    const CashSalesHistorySelection selection(format(), listedCustomers());
    setParameterLines(CashSalesHistoryLines(selection, userName));
    select(selection);
    for (LONG registerId : registers_) printRegister(registerId, selection);
    if (registers_.size() > 1) listing_.printGrandTotals(report());
  }

  // Counts all records of the sales file, not the selected ones. The file is closed again only
  // when the open here succeeded.
  long long RecordsAsked() override {
    const bool opened = RELATE::CSHEADER.Open() == Level::Benign;
    const long long sales = RECORDS(CSHEADER);
    if (opened) RELATE::CSHEADER.Close();
    return sales;
  }

private:
  // The three fields set before the scan are the leading parts of the key, so only this format's
  // customer list is read. A customer entered twice is kept once, and a format without such rows
  // gives an empty set.
  std::set<ULONG> listedCustomers() {
    std::set<ULONG> customers;
    CLEAR(LIMLIST);
    LL.Source = ARLimitsSource;
    LL.LimitID = format().LimitID;
    LL.ListName = "CustomerID";
    ScanResult scan = ScanMatching(LL.KEYLIMIT, 3, [&] { customers.insert(LL.NumericValue); });
    if (scan.failed()) FileErrorWarningText(35, NAME(LIMLIST));
    return customers;
  }

  // Looks up a user's full name for the selection text; an ID not on file gives an empty string.
  static std::string userName(std::string_view id) {
    CLEAR(USERFILE);
    USR.USERID = std::string(id);
    GET(USERFILE, USR.KEYUSERID);
    return ERRORCODE() == 0 ? CLIP(USR.FULLNAME.view()) : std::string();
  }

  // Fills rows_ and registers_ in one pass over the posted sales. The set keeps each register once
  // and in ascending order. After a failed scan the user is warned and the sales gathered so far
  // are still listed.
  void select(const CashSalesHistorySelection& selection) {
    std::set<LONG> registers;
    ScanResult scan = ScanFile(CSHEADER, [&] {
      if (!selection.takesHeader(CSH)) return;
      // Comes after the header test because it reads the sale's lines, which is needed only for
      // sales that passed. It moves through CSDETAIL alone, so the CSHEADER record of the running
      // scan stays in place for the next lines.
      if (selection.limitsItems() && !sellsItemInRange(CSH.RECORDID, selection)) return;
      rows_.push_back({static_cast<LONG>(CSH.BATCHID), CSH.RECORDID});
      registers.insert(static_cast<LONG>(CSH.BATCHID));
    });
    if (scan.failed()) FileErrorWarningText(35, NAME(CSHEADER));
    registers_.assign(registers.begin(), registers.end());
    std::sort(rows_.begin(), rows_.end());
  }

  // One item line in range is enough to list the sale; text lines never count as a match.
  bool sellsItemInRange(ULONG recordId, const CashSalesHistorySelection& selection) {
    bool found = false;
    for (const ListedSaleLine& line : linesOf(recordId)) found = found || (!line.textLine && selection.takesItem(line.itemId));
    return found;
  }

  std::vector<ListedSaleLine> linesOf(ULONG recordId) {
    std::vector<ListedSaleLine> lines;
    CLEAR(CSDETAIL);
    CSD.HEADERID = recordId;
    ScanResult scan = ScanMatching(CSD.KEYHEADERID, 1, [&] { lines.push_back(ListedSaleLineOf(CSD)); });
    if (scan.failed()) FileErrorWarningText(35, NAME(CSDETAIL));
    return lines;
  }

  void printRegister(LONG registerId, const CashSalesHistorySelection& selection) {
    CLEAR(CSBATCH);
    CSB.BatchID = static_cast<USHORT>(registerId);
    GET(CSBATCH, CSB.KEYBATCHID);
    // A register no longer on file still gets its heading, with the number and an empty
    // description.
    const std::string description = ERRORCODE() == 0 ? CLIP(CSB.Description.view()) : std::string();
    listing_.printRegisterHeading(report(), registerId, description);
    for (const ListedRow& row : rows_) {
      if (row.registerId == registerId) printSale(row.recordId, selection);
    }
    // No float is passed for posted sales, so the drawer total is worked out with 0.
    listing_.printRegisterTotals(report(), Decimal(0), registers_.size() > 1);
  }

  // The header is read again by record ID because the selection kept only the keys. A sale gone
  // since then is skipped: not printed, not totalled and not marked.
  void printSale(ULONG recordId, const CashSalesHistorySelection& selection) {
    CLEAR(CSHEADER);
    CSH.RECORDID = recordId;
    GET(CSHEADER, CSH.KEYRECORDID);
    if (ERRORCODE() != 0) return;
    std::vector<ListedSaleLine> lines = linesOf(recordId);
    if (selection.limitsItems()) {
      // Only the printed lines are narrowed to the item range; the sale's totals still come from
      // its header and cover the full sale.
      std::erase_if(lines, [&](const ListedSaleLine& line) { return !selection.takesItem(line.itemId); });
    }
    listing_.printRow(report(), ListedRegisterSaleOf(CSH), lines);
    // Relies on CSH still holding the header read above, since that is the record it writes back.
    markListed();
  }

  // The listing goes on when a mark cannot be written; the user is told
  // which sale kept its old mark.
  void markListed() {
    // A sale marked by an earlier listing is printed again but not written again.
    if (CSH.HistoryListed == 1) return;
    CSH.HistoryListed = 1;
    PUT(CSHEADER);
    if (ERRORCODE() != 0) MESSAGE(CLIP(ERROR()) + " Saving CSHeader");
  }

  RegisterSalesListing listing_;
  std::vector<LONG> registers_;
  std::vector<ListedRow> rows_;
  STRING<10> userId_;
  STRING<9> confirmation_;
};

}  // namespace PrintCSHistoryListingInternal

void PrintCSHistoryListing() {
  PrintCSHistoryListingInternal::HistoryListing report;
  report.Run();
}

KV_EXPORTED_PROCEDURE(PrintCSHistoryListing);

}  // namespace kv
