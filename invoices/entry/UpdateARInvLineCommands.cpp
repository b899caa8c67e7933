// The commands of the trade invoice form's line list: what the form does
// before the list adds, changes or deletes a line through the line form, and
// its own commands: marking every line taxable or not, pasting lines copied
// from a spreadsheet, and inserting a finance-charge line.
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/ReadOnlyRefusal.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "invoices/entry/InvoiceLineAmounts.h"
#include "invoices/entry/InvoiceLineOrder.h"
#include "invoices/entry/SpreadsheetRows.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INLOC.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/FieldLimits.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WindowRuntime.h"
#include "receivables/InvoiceEntryAmounts.h"
#include "receivables/FinanceChargeAmounts.h"

namespace kv {

namespace UpdateARInvLineCommandsInternal {

// pasteLines cuts the collected row errors to this many characters before it shows them.
constexpr std::size_t errorTextSize = 1000;
constexpr const char* linesCaption = "Invoice Lines";
// Cells past this count are ignored; the cell reader in insertPastedLine gives an empty string for
// them.
constexpr std::size_t pastedCells = 15;

// A mark cell ("1", "T" or "Y" in either case) is set.
bool markSet(std::string_view cell) {
  // The whole cell must match after the case change, so "y" is set while "Yes" and "TRUE" are not.
  std::string mark = UPPER(cell);
  return mark == "1" || mark == "T" || mark == "Y";
}

// A cell that does not parse after DEFORMAT counts as zero, so words in a number column raise no
// error here and reach the amount rules as 0.
Decimal numberOf(std::string_view cell) {
  std::optional<Decimal> number = Decimal::parse(DEFORMAT(cell));
  return number ? *number : Decimal(0);
}

// "3/15/2024": month, day and year; anything else no date.
LONG dateOf(std::string_view cell) {
  // The text is cut at its slashes: "3/15/2024" gives "3", "15" and "2024", which become DATE(3,
  // 15, 2024).
  std::vector<std::string> parts;
  std::string part;
  for (char c : cell) {
    if (c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part has no slash after it, so the loop leaves it in hand and it is added here;
  // without this a full date would have only two parts.
  parts.push_back(part);
  if (parts.size() != 3) return 0;
  std::optional<Decimal> month = Decimal::parse(parts[0]);
  std::optional<Decimal> day = Decimal::parse(parts[1]);
  std::optional<Decimal> year = Decimal::parse(parts[2]);
  if (!month || !day || !year) return 0;
  return DATE(static_cast<int>(month->toInt64()), static_cast<int>(day->toInt64()), static_cast<int>(year->toInt64()));
}

std::string plainNumber(const Decimal& value) { return value.normalized().toString(); }

// The picture pads the number on the left and puts a percent sign after it; trimmed, a rate of 18
// reads "18.00%".
std::string financeRate(const Decimal& rate) { return TRIM(FORMAT(rate, "@n6.2~%~")); }

}  // namespace UpdateARInvLineCommandsInternal

// The line commands run before the list's own handling of their buttons; -1
// lets the list go on, any other level ends the event there.
int UpdateARInvWindow::takeLineCommand(int field) {
  // The add and change handlers return -1 when the list may open its form. The two delete handlers
  // never do: they delete the record themselves, so the list must not go on to a delete of its
  // own.
  if (field == control("?INSERT:ARDETB")) return addLinePressed();
  if (field == control("?INSERT:ARDETB:DRAW")) return addDrawLinePressed();
  if (field == control("?CHANGE:ARDETB") || field == control("?CHANGE:ARDETB:DRAW")) return changeLinePressed();
  if (field == control("?DELETE:ARDETB")) return deleteLinePressed();
  if (field == control("?DELETE:ARDETB:DRAW")) return deleteDrawLinePressed();
  if (field == control("?MARKITEMSTAXABLE")) return markLinesTaxable();
  if (field == control("?PASTEFROMCLIPBOARD")) return pasteLines();
  if (field == control("?FINANCECHARGE")) return insertFinanceChargeLine();
  return -1;
}

// ---- add, change, delete ----

int UpdateARInvWindow::addLinePressed() {
  // The refusal comes first, so a read-only session neither deletes a leftover line nor changes
  // what is shared with the line form.
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  removeUnnumberedLine();
  SharedInvoiceEntry().RepeatAdd = ARB.REINSERT ? 1 : 0;
  Update();
  int row = LineBrowse.Choice();
  // Rows count from 1 and Choice() is 0 when none is selected. The row is then not read, and ID 0
  // goes to SequenceNoForNewLine as "no line selected".
  ULONG selected = row > 0 ? LineRows.row(row).DETAILID : 0;
  SharedInvoiceEntry().NextLineSequenceNo = SequenceNoForNewLine(ARIB.InvoiceID, selected);
  return -1;
}

// A line without an ID was left by an add that was interrupted.
void UpdateARInvWindow::removeUnnumberedLine() {
  // The fetch below overwrites the ARDB buffer, so its contents are copied here and put back at
  // the end, whether or not a line was found.
  ARDETBRecord kept = ARDB;
  CLEAR(ARDETB);
  ARDB.DETAILID = 0;
  // Finding no such line is the normal case and stays silent: the delete is tried only after a
  // successful fetch, and only a failed delete is told.
  if (ACCESS::ARDETB.TryFetch(ARDB.KEYDETAILID) == Level::Benign && ACCESS::ARDETB.TryDelete() != Level::Benign) {
    MESSAGE(ERROR() + " Deleting ARDetB");
  }
  ARDB = kept;
}

int UpdateARInvWindow::addDrawLinePressed() {
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  SharedInvoiceEntry().RepeatAdd = ARB.REINSERT ? 1 : 0;
  return -1;
}

// Right after the line form primed a new line (and was cancelled) the
// change goes to the tax rate instead.
int UpdateARInvWindow::changeLinePressed() {
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  if (!shared.TaxCodeFocus) return -1;
  // The flag works once. Clearing it lets the next press of Change reach the list and open the
  // line form.
  shared.TaxCodeFocus = false;
  SELECT(control("?TOTALTAXRATE"));
  return Level::Notify;
}

bool UpdateARInvWindow::deleteConfirmed() {
  // MESSAGE returns the number of the button pressed, counted from 1, so 1 is Yes and 2 is No.
  return MESSAGE("Are you sure you want to delete the highlighted record?", "Confirm Delete", Icon::Question,
                 "&Yes|&No") == 1;
}

// The selected line goes, and the serial numbers it held are free again.
int UpdateARInvWindow::deleteLinePressed() {
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  // This is a reminder only; the deletion goes on to the usual question afterwards.
  if (ARIB.AUTOBILLPOSITION != 0) {
    MESSAGE("This is an invoice generated from an Auto Job Billing.|Deleting this line item will NOT reset the "
            "source|transaction(s) to an unbilled state.  This can only be|done by deleting the entire invoice from "
            "the batch.",
            "Auto Job Billing Reminder", Icon::Asterisk);
  }
  if (!deleteConfirmed()) return Level::Notify;
  Update();
  // The steps after this work from the ARDB buffer, so the selected row's record must have been
  // read into it. With no row selected, or a record that cannot be read, nothing is deleted.
  if (LineBrowse.Choice() == 0 || !LineBrowse.UpdateViewRecord()) return Level::Notify;
  // The release needs the line's item and ID from ARDB and puts ARDB back when it is done, so that
  // deleteSelectedLine still finds the right DETAILID.
  releaseSerialNumbersOfLine();
  deleteSelectedLine();
  return Level::Notify;
}

int UpdateARInvWindow::deleteDrawLinePressed() {
  if (ReadOnlyRefusal(ARREADONLY, ModuleText::AccountsReceivable)) return Level::Notify;
  if (!deleteConfirmed()) return Level::Notify;
  Update();
  if (DrawBrowse.Choice() == 0 || !DrawBrowse.UpdateViewRecord()) return Level::Notify;
  deleteSelectedLine();
  return Level::Notify;
}

void UpdateARInvWindow::releaseSerialNumbersOfLine() {
  // Only a line that relieves inventory goes on to the item check and the release.
  if (!ARDB.RELIEVEINVENTORY) return;
  INMASTERRecord keptItem = INM;
  CLEAR(INMASTER);
  INM.ItemID = ARDB.ItemID;
  // The item must be on file, serialised and a stock item. The answer is worked out while INM
  // still holds that item, because the next statement puts the form's own item back.
  bool serialised = ACCESS::INMASTER.TryFetch(INM.KEYITEMID) == Level::Benign && INM.Serialized == 1 &&
                    INM.NonStock == 0;
  INM = keptItem;
  if (!serialised) return;
  // The line is kept across the release, since the delete that follows reads ARDB.DETAILID.
  ARDETBRecord line = ARDB;
  std::string failure;
  // A unit whose record cannot be written keeps its hold; the line goes all
  // the same.
  if (!releaseSerialNumbersOf(line.ItemID.view(), line.DETAILID, failure)) MESSAGE(failure);
  ARDB = line;
}

void UpdateARInvWindow::deleteSelectedLine() {
  // The line is fetched again by its ID, so the delete acts on that record and not on wherever the
  // file last stood. A failed fetch skips the delete and is told with the same message; the form
  // is refreshed either way.
  if (ACCESS::ARDETB.TryFetch(ARDB.KEYDETAILID) != Level::Benign || ACCESS::ARDETB.TryDelete() != Level::Benign) {
    MESSAGE(ERROR() + " Deleting ARDetB");
  }
  refreshForm();
}

// ---- taxable marks ----

// Every line is marked in one transaction or none is: a transaction that
// cannot start writes nothing, and a line that cannot be written or a commit
// that does not hold leaves every line as it was on file. Each is told, and
// the list and the taxable amount stay what is on file.
int UpdateARInvWindow::markLinesTaxable() {
  using namespace UpdateARInvLineCommandsInternal;
  int choice = MESSAGE("This will either tick or untick the \"Taxable\" checkbox on all the |displayed invoice line "
                       "items. Please select which process you would |like to perform.",
                       "Please Select Process", Icon::Asterisk, "Mark &Taxable|Mark &Nontaxable|&Cancel");
  // Cancel is button 3 and ends here, before the transaction is opened.
  if (choice != 1 && choice != 2) return Level::Notify;
  // Only lines that hold the opposite mark are rewritten: Mark Taxable changes 0 to 1, Mark
  // Nontaxable changes 1 to 0. A line with another value matches neither and keeps it.
  BYTE from = choice == 1 ? 0 : 1;
  BYTE to = choice == 1 ? 1 : 0;
  // LOGOUT waits up to five seconds for the file before it sets an error.
  LOGOUT(5, {&ARDETB});
  if (ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + " Starting the taxable marks of ARDetB", linesCaption);
    return Level::Notify;
  }
  ARDETBRecord kept = ARDB;
  Decimal taxable;
  std::string failure;
  CLEAR(ARDETB);
  ARDB.INVOICEID = ARIB.InvoiceID;
  ScanResult scan = ScanMatching(ARDB.KEYINVOICEID, 1, [&] {
    // Text lines are neither marked nor counted in the taxable amount.
    if (ARDB.TEXTFLAG) return ScanStep::Next;
    if (ARDB.TAXABLE == from) {
      ARDB.TAXABLE = to;
      PUT(ARDETB);
      if (ERRORCODE() != 0) {
        // The error text is taken at once, because the rollback further down can replace it.
        failure = ERROR() + " Saving ARDetB";
        return ScanStep::Stop;
      }
    }
    // The amount is added after the mark may have changed, so the sum reflects the new marks,
    // including those of lines that needed no write.
    taxable += TaxablePartOf(ARDB.AMOUNT, ARDB.TAXABLE, TaxableMarks::AnyButZero);
    return ScanStep::Next;
  });
  // A failed write has already left its own text, so a reading error is only looked for when there
  // is none.
  if (failure.empty() && scan.failed()) failure = ERROR() + " Reading ARDetB";
  ARDB = kept;
  if (failure.empty()) {
    COMMIT();
    if (ERRORCODE() != 0) failure = ERROR() + " Committing ARDetB";
  } else {
    // Undoes the lines already written: if the third of five fails, the first two return to their
    // old marks.
    ROLLBACK();
  }
  if (failure.empty()) {
    // The new sum is taken over only once the commit has held; before that it would describe marks
    // that may not be on file.
    Amounts.TAXABLE = taxable;
  } else {
    TellWriteFailure(failure, linesCaption);
  }
  LineBrowse.Reset(true);
  taxTaxableAmount();
  DISPLAY();
  return Level::Notify;
}

// ---- paste ----

int UpdateARInvWindow::pasteLines() {
  using namespace UpdateARInvLineCommandsInternal;
  // ACCOUNTFIELD carries values both ways: it names the caller before PASTEFROMSPREADSHEET runs
  // and must read "Proceed" afterwards, or nothing is pasted.
  ACCOUNTFIELD = "AR Invoice";
  PASTEFROMSPREADSHEET();
  if (ACCOUNTFIELD != "Proceed") return Level::Notify;
  std::vector<std::vector<std::string>> rows = SpreadsheetRows(CLIPBOARD());
  std::string errors;
  int created = 0;
  ARDETBRecord kept = ARDB;
  // The invoice's sums grow with each line pasted, which must keep its
  // totals within their fields.
  InvoiceLineSums sums;
  // The running sums start from what scanInvoiceLines last stored. With 500 on the invoice and
  // pasted lines of 100 and 50, the second line is tested at 650.
  sums.subtotal = LineSubtotal;
  sums.taxable = LineTaxable;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].empty()) continue;
    std::string rowErrors;
    if (!insertPastedLine(rows[i], static_cast<int>(i + 1), sums, rowErrors)) {
      errors += rowErrors;
      continue;
    }
    ++created;
    // A row that was created can carry errors too, such as an unknown item, so its text is
    // collected as well as that of the refused rows.
    errors += rowErrors;
  }
  ARDB = kept;
  if (errors.size() > errorTextSize) errors.resize(errorTextSize);
  LineBrowse.Reset(true);
  taxTaxableAmount();
  DISPLAY();
  if (created == 0) {
    // With no errors collected nothing is shown here: either there was no row to paste or the file
    // errors were already told one by one.
    if (!errors.empty()) MESSAGE("No line item was created:||" + CLIP(errors), "Lines Not Created", Icon::Exclamation);
    return Level::Notify;
  }
  std::string text = created == 1 ? "One new line item was" : std::to_string(created) + " new line items were";
  if (errors.empty()) {
    MESSAGE(text + " created.", "Success", Icon::Success);
  } else {
    MESSAGE(text + " created; however, the following|errors were encountered:||" + CLIP(errors),
            "Process Complete with Errors", Icon::Asterisk);
  }
  return Level::Notify;
}

// One pasted row as a line of the invoice, inserted whatever errors it has;
// false when it could not be inserted (told).
bool UpdateARInvWindow::insertPastedLine(const std::vector<std::string>& cells, int row, InvoiceLineSums& sums,
                                         std::string& errors) {
  using namespace UpdateARInvLineCommandsInternal;
  // Cells are numbered from 1 as in the spreadsheet's columns. A short row is allowed, as its
  // missing cells read as empty.
  auto cell = [&cells](std::size_t n) { return n <= cells.size() && n <= pastedCells ? cells[n - 1] : std::string(); };
  std::string prefix = "    Line " + std::to_string(row);
  // Numbers too large for the line's fields, or amounts the invoice cannot
  // take, refuse the row before anything is written.
  struct PastedNumber {
    std::size_t cell;
    const char* name;
    int digits, places;
  };
  // The limits come from the record's own field types, so they follow the dictionary. The first
  // number that does not fit refuses the row, and only that one is named.
  for (PastedNumber n : {PastedNumber{3, "Quantity", decltype(ARDB.QUANTITY)::digits, decltype(ARDB.QUANTITY)::places},
                         PastedNumber{4, "UnitPrice", decltype(ARDB.UNITPRICE)::digits, decltype(ARDB.UNITPRICE)::places},
                         PastedNumber{5, "Amount", decltype(ARDB.AMOUNT)::digits, decltype(ARDB.AMOUNT)::places}}) {
    Decimal value = numberOf(cell(n.cell));
    if (!FitsDecimalField(value, n.digits, n.places)) {
      errors += prefix + ", not created: " + TooLargeForField(n.name, value.toString(), n.digits, n.places) + "|";
      return false;
    }
  }
  // The amounts are completed once before the record is primed, because the completed amount can
  // be too large for its field even when the three cells fit theirs.
  PastedLineAmounts completed = CompletePastedAmounts(numberOf(cell(5)), numberOf(cell(3)), numberOf(cell(4)));
  if (!decltype(ARDB.AMOUNT)::holds(completed.values.amount)) {
    errors += prefix + ", not created: " +
              TooLargeForField("Amount", completed.values.amount.toString(2), decltype(ARDB.AMOUNT)::digits,
                               decltype(ARDB.AMOUNT)::places) +
              "|";
    return false;
  }
  CLEAR(ARDETB);
  // From here on a new ID is reserved: every way out must either insert the line or call
  // CancelAutoInc.
  if (ACCESS::ARDETB.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing ARDetB");
    return false;
  }
  ARDB.INVOICEID = ARIB.InvoiceID;
  ARDB.IncomeAccount = ARIB.IncomeAccount;
  ARDB.ItemID = UPPER(cell(1));
  ARDB.Description = cell(2);
  ARDB.QUANTITY = numberOf(cell(3));
  ARDB.UNITPRICE = numberOf(cell(4));
  ARDB.AMOUNT = numberOf(cell(5));
  ARDB.GLAccount = cell(6);
  ARDB.LocationID = UPPER(cell(8));
  ARDB.BinID = UPPER(cell(9));
  // An empty cell leaves the date as the primed record has it; a filled cell that is not
  // month/day/year sets 0, no date.
  if (!TRIM(cell(10)).empty()) ARDB.DATE = dateOf(TRIM(cell(10)));
  ARDB.TicketNumber = cell(11);
  ARDB.JobLocation = cell(12);
  if (markSet(cell(13))) ARDB.TAXABLE = 1;
  if (markSet(cell(14))) ARDB.TEXTFLAG = 1;
  ARDB.TEXT = cell(15);
  if (!ARDB.TEXTFLAG) {
    // Cell 7 decides whether the line relieves inventory. If it does, item, location and area are
    // checked, but errors found are only reported and do not stop the insert; if not, any pasted
    // location and area are dropped.
    ARDB.RELIEVEINVENTORY = markSet(cell(7)) ? 1 : 0;
    if (ARDB.RELIEVEINVENTORY) {
      errors += pastedReliefErrors(prefix);
    } else {
      ARDB.LocationID = "";
      ARDB.BinID = "";
    }
  }
  // Computed again from the record's fields, as these are the values that will be stored.
  PastedLineAmounts amounts = CompletePastedAmounts(ARDB.AMOUNT, ARDB.QUANTITY, ARDB.UNITPRICE);
  if (amounts.mismatch) {
    // A mismatch is reported but the line is still created: quantity 2, price 3.5 and amount 8 are
    // named as not agreeing. The "|" at the end breaks the line in the message box.
    errors += prefix + ", Amount(" + plainNumber(amounts.values.amount) + ") does not equal Quantity(" +
              plainNumber(amounts.values.quantity) + ") times UnitPrice(" + plainNumber(amounts.values.unitPrice) +
              ")|";
  }
  ARDB.QUANTITY = amounts.values.quantity;
  ARDB.UNITPRICE = amounts.values.unitPrice;
  ARDB.AMOUNT = amounts.values.amount;
  // This is a trial sum. The caller's sums stay untouched until the insert has succeeded, so a
  // refused row does not count against the rows after it.
  InvoiceLineSums withLine = LineSumsWithLine(sums, nullptr, ARDB, TaxableMarks::OneOrThree);
  if (std::string refusal = refusalOfLineSums(withLine); !refusal.empty()) {
    ACCESS::ARDETB.CancelAutoInc();
    errors += prefix + ", not created: " + refusal + "|";
    return false;
  }
  if (ACCESS::ARDETB.TryInsert() != Level::Benign) {
    // The error text is saved before CancelAutoInc, whose own file work can replace it.
    std::string error = ERROR();
    ACCESS::ARDETB.CancelAutoInc();
    MESSAGE(error + " Inserting ARDetB");
    return false;
  }
  sums = withLine;
  return true;
}

// What is wrong with the item, location and area of a pasted line that
// relieves inventory.
std::string UpdateARInvWindow::pastedReliefErrors(const std::string& prefix) {
  std::string errors;
  std::string item = CLIP(ARDB.ItemID.view());
  std::string location = CLIP(ARDB.LocationID.view());
  std::string area = CLIP(ARDB.BinID.view());
  if (item.empty()) {
    errors += prefix + ", Missing Item ID|";
  } else {
    // Each lookup borrows the buffer of its file and puts the former record back, as the form may
    // be using it.
    INMASTERRecord kept = INM;
    CLEAR(INMASTER);
    INM.ItemID = ARDB.ItemID;
    if (ACCESS::INMASTER.TryFetch(INM.KEYITEMID) != Level::Benign) errors += prefix + ", Item ID: " + item + " doesn't exist|";
    INM = kept;
  }
  // Without a location neither the location nor the area can be checked, so the checks end here. A
  // missing area is only noted, and the location is still looked up.
  if (location.empty()) return errors + prefix + ", Missing Inventory Location|";
  if (area.empty()) errors += prefix + ", Missing Inventory Area|";
  INLOCRecord keptLocation = INL;
  CLEAR(INLOC);
  INL.LocationID = ARDB.LocationID;
  if (ACCESS::INLOC.TryFetch(INL.KEYLOCATIONID) != Level::Benign) errors += prefix + ", Invalid Location: " + location + "|";
  INL = keptLocation;
  if (area.empty()) return errors;
  INBINRecord keptArea = INBN;
  CLEAR(INBIN);
  INBN.BINID = ARDB.BinID;
  // Two lookups tell two errors apart: an area that exists nowhere, and one that exists but not at
  // this location. Area A1 known only at MAIN gives the second message when the row says NORTH.
  if (ACCESS::INBIN.TryFetch(INBN.KEYBINID) != Level::Benign) {
    errors += prefix + ", Invalid Area: " + area + "|";
  } else {
    // The first lookup filled the buffer with an area that may belong to another location, so it
    // is cleared before the key of location and area is set.
    CLEAR(INBIN);
    INBN.LOCATIONID = ARDB.LocationID;
    INBN.BINID = ARDB.BinID;
    if (ACCESS::INBIN.TryFetch(INBN.KEYLOCBIN) != Level::Benign) {
      errors += prefix + ", Area: " + area + " doesn't exist at Location: " + location + "|";
    }
  }
  INBN = keptArea;
  return errors;
}

// ---- finance charge ----

int UpdateARInvWindow::insertFinanceChargeLine() {
  using namespace UpdateARInvLineCommandsInternal;
  readInvoiceCustomer();
  // The posted invoice the form holds stays in the buffer.
  ARINVRecord keptInvoice = ARI;
  std::optional<Decimal> overdue = CustomerOverdueBalance(ARC.CustomerID, TODAY());
  ARI = keptInvoice;
  // An empty result means that reading the invoices failed, which differs from a balance of zero,
  // handled below.
  if (!overdue) {
    MESSAGE(ERROR() + " Getting ARInv");
    return Level::Notify;
  }
  // The finance charges already on the account are left out, so no charge is raised on them: 1,000
  // overdue with 50 of charges gives a base of 950.
  Decimal base = *overdue - Decimal(ARC.CurrentFinanceCharge);
  Decimal rate = ARC.FinanceCharge;
  if (base <= Decimal(0)) {
    MESSAGE("This Customer has no outstanding balance, no |finance charge billing can be created.",
            "No Customer Balance", Icon::Exclamation);
    return Level::Notify;
  }
  if (rate.isZero()) {
    MESSAGE("This Customer has no finance charge rate, no |finance charge billing can be created.",
            "No Customer Finance Charge Rate", Icon::Exclamation);
    return Level::Notify;
  }
  if (MESSAGE("This procedure will insert a line item which calculates |a finance charge based on one-twelfth of "
              "the annual |percentage rate of " +
                  financeRate(rate) + ".",
              "Are you sure you wish to proceed?", Icon::Question, "&Yes|&No") != 1) {
    return Level::Notify;
  }
  // The line takes its minimum charge and account from the set-up: without
  // it no line is added.
  if (!ReadCompanySetUp()) {
    TellWriteFailure(ERROR() + " Reading Systems|No finance charge line was added.", "Finance Charge Not Added");
    return Level::Notify;
  }
  ARDETBRecord kept = ARDB;
  // Two lines are added: the charge itself and a text line that explains it. Each is primed
  // separately, because priming clears ARDB.
  if (primeFinanceLine()) {
    ARDB.ItemID = "FINANCE";
    ARDB.Description = "Finance Charge";
    ARDB.QUANTITY = Decimal(1);
    // One-twelfth of 18% is 1.5%, so a base of 1,000 comes to 15.00 before the minimum from the
    // set-up is considered.
    ARDB.UNITPRICE = FinanceChargePrice(base, rate, SYS.MinimumFinanceCharge);
    ARDB.AMOUNT = LineAmount(ARDB.QUANTITY, ARDB.UNITPRICE);
    // With no finance charge account in the set-up, the alternate income account is used.
    ARDB.GLAccount = SYS.FinanceChargeAccount.empty() ? SYS.AlternateIncomeAccount : SYS.FinanceChargeAccount;
    ARDB.TOTALAMOUNT = ARDB.AMOUNT;
    ARDB.FinanceChargeLine = 1;
    insertFinanceLine();
  }
  if (primeFinanceLine()) {
    ARDB.TEXTFLAG = 1;
    ARDB.TEXT = "Finance Charge is based on current outstanding balance of " + CLIP(EDITCURRENCY(base, "Amount", "")) +
                " and an annual percentage rate of " + financeRate(rate) + ".";
    insertFinanceLine();
  }
  ARDB = kept;
  refreshForm();
  return Level::Notify;
}

bool UpdateARInvWindow::primeFinanceLine() {
  // Clearing first keeps the text line from taking over the item, amount and account of the charge
  // line before it.
  CLEAR(ARDETB);
  if (ACCESS::ARDETB.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing ARDetB");
    return false;
  }
  ARDB.INVOICEID = ARIB.InvoiceID;
  return true;
}

void UpdateARInvWindow::insertFinanceLine() {
  if (ACCESS::ARDETB.TryInsert() == Level::Benign) return;
  // Saved before the cancel, so that the message names the insert's own error.
  std::string error = ERROR();
  ACCESS::ARDETB.CancelAutoInc();
  MESSAGE(error + " Inserting ARDetB");
}

}  // namespace kv
