/*
 * Does the file work behind the sale screen: adding and checking lines, cancelling, saving and
 * repairing sales, finding customers and logging. The routines share the record buffers, with the
 * sale in CSHB, the line in CSDB and the item in INM, so callers fill these first, and a routine
 * that walks a file may leave its buffer changed unless it restores it. WriteSaleWhole saves a
 * sale: it works out sums and taxes, then moves stock and writes the header through the second
 * buffer CSHA in one transaction. RepairUnfinishedSales uses that same path for sales left open.
 */
#include "pointofsale/SaleScreenRoutines.h"

#include <cctype>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "cards/CardReversal.h"
#include "cards/GiftCardLine.h"
#include "frame/BatchTags.h"
#include "frame/CompanySetUp.h"
#include "frame/LogUserActivity.h"
#include "invoices/entry/CommittedQuantity.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/data/ScanFileFields.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/WholeComputation.h"
#include "receivables/RegisterListingTotals.h"
#include "receivables/RegisterTotals.h"

namespace kv::SaleScreen {

namespace {

constexpr double LockWait = 5.0;

std::string upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // accented letters can have as plain char.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Each note of `owner` ("ARCust", "INMaster") and `entity` whose option
// letters hold `letter`, as heading "|" wrapped text.
std::vector<std::string> alertNotes(std::string_view owner, std::string_view entity, char letter) {
  // Notes are an extra: when the file does not open or the scan fails, the sale goes on with the
  // notes found so far. The texts are copied, so they can be shown after the file is closed.
  std::vector<std::string> shown;
  if (ACCESS::NOTES.Open() != Level::Benign) return shown;
  CLEAR(NOTES);
  NOTE.EntityID = entity;
  ScanResult scan = ScanMatching(NOTESRecord::KEYENTITYID, 1, [&] {
    if (upper(CLIP(NOTE.Filename.view())) != upper(owner)) return;
    if (NOTE.OPTIONS.view().find(letter) == std::string_view::npos) return;
    shown.push_back(CLIP(NOTE.HEADING.view()) + "|" + WrapNoteText(CLIP(NOTE.NOTE.view())));
  });
  (void)scan;
  ACCESS::NOTES.Close();
  return shown;
}

// The price of the item at the sale's customer's price level, or at level
// 1 for a cash sale or a customer who is not found; 0 without a price row.
REAL itemPrice() {
  USHORT level = 1;
  if (CSHB.CUSTOMERID != 0) {
    CLEAR(ARCUST);
    ARC.CustomerID = CSHB.CUSTOMERID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    // A customer whose price level is 0 also stays at level 1.
    if (ERRORCODE() == 0 && ARC.PriceLevel != 0) level = ARC.PriceLevel;
  }
  CLEAR(INPRICE);
  INP.ItemID = INM.ItemID;
  INP.PriceLevel = level;
  GET(INPRICE, INP.KEYITEMLEVEL);
  return ERRORCODE() == 0 ? Decimal(INP.Price).toDouble() : 0.0;
}

// What the line's location and area hold on hand; 0 without a record there.
double onHandAtLine() {
  CLEAR(INITEM);
  INI.ItemID = CSDB.ItemID;
  INI.LocationID = CSDB.LocationID;
  INI.BinID = CSDB.BinID;
  GET(INITEM, INI.KEYITEMLOCBIN);
  return ERRORCODE() == 0 ? Decimal(INI.QuantityOnHand).toDouble() : 0.0;
}

// Reserves the line's number, then adds the record from the CSDB buffer the caller has filled.
// Failures of both steps are told here, so callers need not tell them again.
bool insertLine() {
  if (ACCESS::CSDETB.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing CSDetB");
    return false;
  }
  ADD(CSDETB);
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Inserting CSDetB");
    return false;
  }
  return true;
}

// The sale's lines that hold stock; false (told) when they cannot be read.
bool stockLines(ULONG headerID, std::vector<CSDETBRecord>& lines) {
  CLEAR(CSDETB);
  CSDB.HeaderID = headerID;
  ScanResult scan = ScanMatching(CSDETBRecord::KEYHEADERID, 1, [&] {
    if (CSDB.RelieveInventory == 1) lines.push_back(CSDB);
  });
  if (!scan.failed()) return true;
  MESSAGE(ERROR() + " Reading CSDetB");
  return false;
}

// Inside the caller's transaction; false with `failure` when a write failed.
bool moveStock(const std::vector<CSDETBRecord>& lines, int sign, std::string& failure) {
  // The sign gives the direction: a quantity of 2.5 with -1 is passed on as -2.5, and 0 moves
  // nothing. Work stops at the first failure, with earlier lines already moved, so the caller has
  // to roll back.
  if (sign == 0) return true;
  for (const CSDETBRecord& line : lines) {
    const Decimal quantity = Decimal::fromDouble(line.QUANTITY * sign, 4);
    if (!MoveCommittedQuantity(line.ItemID.view(), line.LocationID.view(), line.BinID.view(), quantity, failure))
      return false;
  }
  return true;
}

// The header in the CSHEADB buffer over its record on file, read again
// through the second buffer, inside the caller's transaction.
bool writeHeaderOverOnFile(std::string& failure) {
  CLEAR(CSHEADBALIAS);
  CSHA.RECORDID = CSHB.RECORDID;
  GET(CSHEADBALIAS, CSHA.KEYRECORDID);
  if (ERRORCODE() == 0) {
    // The cast assigns the record fields alone and leaves the rest of the alias object as it is.
    static_cast<CSHEADBRecord&>(CSHA) = CSHB;
    PUT(CSHEADBALIAS);
  }
  // Covers both steps: after a failed GET the PUT is skipped and the GET's error is still
  // standing.
  if (ERRORCODE() == 0) return true;
  failure = ERROR() + " Saving CSHeadB";
  return false;
}

// The unfinished sale in the CSHEADB buffer: with lines, suspended whole
// with its stock; without, removed. True when it was kept.
bool repairedSale() {
  bool hasLines = false;
  CLEAR(CSDETB);
  CSDB.HeaderID = CSHB.RECORDID;
  if (ScanMatching(CSDETBRecord::KEYHEADERID, 1, ScanVisitor([&] {
                     hasLines = true;
                     // One line is enough to know the sale is not empty.
                     return ScanStep::Stop;
                   })).failed()) {
    MESSAGE(ERROR() + " Reading CSDetB");
    return false;
  }
  if (!hasLines) {
    CLEAR(CSHEADBALIAS);
    CSHA.RECORDID = CSHB.RECORDID;
    GET(CSHEADBALIAS, CSHA.KEYRECORDID);
    if (ERRORCODE() == 0) DELETE(CSHEADBALIAS);
    // A header that is no longer on file counts as removed already.
    if (ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotFound) MESSAGE(ERROR() + " Deleting CSHeadB");
    return false;
  }
  CSHB.Suspended = 1;
  return WriteSaleWhole(1);
}

// Empty text passes as well; CustomerFromEntry turns an empty entry away before asking.
bool onlyDigitsAndBlanks(std::string_view text) {
  for (char c : text)
    if (c != ' ' && !std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// 5550100 becomes "555-0100" and 2015550100 becomes "(201) 555-0100"; other lengths come back
// unchanged.
std::string phoneForm(const std::string& digits) {
  if (digits.size() == 7) return digits.substr(0, 3) + "-" + digits.substr(3);
  if (digits.size() == 10) return "(" + digits.substr(0, 3) + ") " + digits.substr(3, 3) + "-" + digits.substr(6);
  return digits;
}

// Reads through the customer file and stops at the first active match, so when two customers share
// a number the one reached first is taken.
std::optional<ULONG> customerByPhone(const std::string& digits) {
  const std::string wanted = phoneForm(digits);
  std::optional<ULONG> found;
  SET(ARCUST);
  ScanResult scan = ScanFile(ARCUST, ScanVisitor([&] {
    if (ARC.Active == 0) return ScanStep::Next;
    const std::string phone(ARC.Phone.view());
    // Seven digits also match a stored number with an area code: in "(201) 555-0100" the local
    // part is the eight characters from index 6. The length test keeps substr within the text.
    const bool local = digits.size() == 7 && phone.size() >= 14 && phone.substr(6, 8) == wanted;
    if (CLIP(phone) != wanted && !local) return ScanStep::Next;
    found = ARC.CustomerID;
    return ScanStep::Stop;
  }));
  (void)scan;
  return found;
}

// Starts at the typed name in name order, so names that begin with it follow one another and the
// first that does not ends the search. "smi" can find "Smith", since the comparison ignores case.
// Inactive customers are skipped.
std::optional<ULONG> customerByName(std::string_view name) {
  const std::string wanted = upper(name);
  std::optional<ULONG> found;
  CLEAR(ARCUST);
  ARC.CustomerName = name;
  SET(ARC.KEYCUSTOMERNAME, ARC.KEYCUSTOMERNAME);
  while (true) {
    NEXT(ARCUST);
    if (ERRORCODE() != 0) break;
    if (upper(CLIP(ARC.CustomerName.view())).rfind(wanted, 0) != 0) break;
    if (ARC.Active != 0) {
      found = ARC.CustomerID;
      break;
    }
  }
  return found;
}

std::string moneyText(const Decimal& amount) {
  std::string text = FORMAT(amount, "@n$-18.2");
  return std::string(LEFT(text));
}

}  // namespace

// Replaces the first blank at or after position 50 with the line break "|", then looks again 50
// characters on. A blank at index 52 is replaced and the next search starts at index 102. Words
// are not split, so a long word makes a longer line. Trailing blanks are clipped in the test and
// never become breaks.
std::string WrapNoteText(std::string_view text) {
  std::string wrapped(text);
  std::size_t at = 49;  // position 50
  while (CLIP(wrapped).size() >= at + 1) {
    if (wrapped[at] == ' ') {
      wrapped[at] = '|';
      at += 50;
    } else {
      ++at;
    }
  }
  return wrapped;
}

// Expects the item in INM. Its information text comes first, then the notes whose options hold D.
void ShowItemNotes() {
  const std::string information = CLIP(INM.InformationText.view());
  if (!information.empty()) MESSAGE(information, "Item Information", Icon::Asterisk);
  for (const std::string& note : alertNotes("INMaster", CLIP(INM.ItemID.view()), 'D')) {
    WarningBeep();
    MESSAGE(note, "Important Item Note", "~bell.ico");
  }
}

// Notes are filed under the customer number as text, so customer 1042 is looked up as "1042". The
// option letter here is A.
void ShowCustomerNotes(ULONG customerID) {
  for (const std::string& note : alertNotes("ARCust", std::to_string(customerID), 'A'))
    MESSAGE(note, "Important Customer Note", "~bell.ico");
}

// Adds up the sale's lines on file with the given line counted in, and returns why the sums or
// taxes would not fit, or an empty string when they do. Nothing is written to file.
std::string SaleRefusalOfLine(const CSDETBRecord& given) {
  // The line form writes the line it has by its position: the walk
  // through the sale's lines must leave the file on it. The line may be
  // the buffer the walk reads into.
  const CSDETBRecord line = given;
  const CSDETBRecord kept = CSDB;
  const auto at = POSITION(CSDETB);
  SaleLineSums sums;
  CLEAR(CSDETB);
  CSDB.HeaderID = CSHB.RECORDID;
  const ScanResult scan = ScanMatching(CSDETBRecord::KEYHEADERID, 1, [&] {
    // A line already on file is left out, because its new form is added after the walk: a line
    // changed from 10.00 to 12.00 must count 12.00 and not 22.00. A DETAILID of 0 is a new line,
    // with nothing to leave out.
    if (line.DETAILID == 0 || CSDB.DETAILID != line.DETAILID) AddSaleLine(sums, CSDB);
  });
  // The error text is taken now, before the GET below replaces it.
  const std::string failure = scan.failed() ? ERROR() + " Reading CSDetB" : std::string();
  if (at != 0) GET(CSDETB, at);
  // Comes after the GET, which overwrites the buffer with the record on file and would lose what
  // the caller had not yet written.
  CSDB = kept;
  if (!failure.empty()) return failure;
  AddSaleLine(sums, line);
  WholeComputation trial;
  trial.keep(CSHB);
  const bool fits = trial.tryOut([&] {
    SetSaleSums(CSHB, sums);
    SetSaleTaxes(CSHB);
  });
  return fits ? std::string() : trial.refusal();
}

// Builds a line from the item in INM and adds it, with a quantity of 1 when nothing was picked.
// Added also comes back after a refusal or a failed insert, both told here, so it means that no
// line form is to be opened, not that a record exists.
AutoInsertOutcome AutoInsert(const PointOfSaleItems::ItemToInsert* picked) {
  ShowItemNotes();
  CLEAR(CSDETB);
  CSDB.TAXABLE = INM.TAXABLE;
  CSDB.HeaderID = CSHB.RECORDID;
  CSDB.UPC = INM.UPCNumber;
  CSDB.QUANTITY = picked ? Decimal(picked->QUANTITY).toDouble() : 1.0;
  CSDB.ItemID = INM.ItemID;
  CSDB.Description = INM.Description.view().substr(0, 50);
  CSDB.UNIT = INM.UnitName;
  CSDB.TEXT = INM.PrintMessage;
  // For other items RelieveInventory keeps its cleared value, and stockLines later passes the line
  // over.
  const bool relieves = INPURCHASE != 0 && INM.NonStock == 0;
  if (relieves) {
    CSDB.RelieveInventory = 1;
    // Location and area are taken together from one source; a picked item without a location gets
    // both from the item's defaults.
    if (picked && !CLIP(picked->Location.view()).empty()) {
      CSDB.LocationID = picked->Location;
      CSDB.BinID = picked->Bin;
    } else {
      CSDB.LocationID = INM.DefaultLocationID;
      CSDB.BinID = INM.DefaultBinID;
    }
  }
  CSDB.UNITPRICE = itemPrice();
  const double available = relieves ? onHandAtLine() : 0.0;
  // An unpicked item needs the line form when it has no price or when less than the one unit to be
  // sold is on hand: 0.5 opens the form, 1 does not. A picked item skips this test and goes in as
  // picked.
  if (!picked && (CSDB.UNITPRICE == 0 || (relieves && available < 1))) {
    PointOfSaleItems::NewItemID() = INM.ItemID;
    return AutoInsertOutcome::NeedsLineForm;
  }
  // A line whose amount, or the sale's sums with it, would not fit is not
  // added; the cashier is told why.
  WholeComputation amount;
  amount.keep(CSDB.AMOUNT);
  // The line's own amount is worked out first; the sale's sums are tried only when that fits, as
  // they are built from it.
  const std::string refusal = amount.run([] { CSDB.AMOUNT = SaleLineAmount(CSDB.QUANTITY, CSDB.UNITPRICE, Decimal()); })
                                  ? SaleRefusalOfLine(CSDB)
                                  : amount.refusal();
  if (!refusal.empty()) {
    MESSAGE(refusal + "|The line was not added.", "Amount Too Large", Icon::Exclamation);
    return AutoInsertOutcome::Added;
  }
  if (!insertLine()) return AutoInsertOutcome::Added;
  if (RegisterTestingMessagesOn())
    MESSAGE("Just added a line item in AutoInsert routine|Records=" + std::to_string(RECORDS(CSDETB)));
  // Copied because AddPrintMessage clears the buffer and adds a record of its own.
  const CSDETBRecord line = CSDB;
  const std::string message = CLIP(INM.PrintMessage.view());
  if (!message.empty()) AddPrintMessage(message);
  if (relieves && INM.Serialized != 0) {
    CSDB = line;
    // Makes the item's line current again, since a print message added above would otherwise be
    // the record that PUT writes.
    GET(CSDETB, CSDB.KEYDETAILID);
    // Emptied first, so that serial numbers of an earlier line cannot end up on this one.
    GLO.SerialNumbers = "";
    CallProcedure("GetSerialNumbers");
    // Replaces the item's print message in this line's text; the message already has a text line
    // of its own.
    CSDB.TEXT = GLO.SerialNumbers.view().substr(0, 1000);
    PUT(CSDETB);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Updating CSDetB");
  }
  return AutoInsertOutcome::Added;
}

// Adds the message as a separate text line. The buffer is left on that line, so a caller that
// still needs the item's line must have saved it.
void AddPrintMessage(std::string_view message) {
  CLEAR(CSDETB);
  CSDB.HeaderID = CSHB.RECORDID;
  CSDB.TEXTFLAG = 1;
  CSDB.TEXT = message;
  insertLine();
}

// Frees the item's INPURCH records of quantity 1 and status "C" that carry this line's number. The
// record numbers are collected first and the records rewritten after the scan has ended. False
// when the scan or a write failed.
bool ReleaseLineSerials(const CSDETBRecord& line) {
  std::vector<ULONG> held;
  CLEAR(INPURCH);
  INPU.ItemID = line.ItemID;
  ScanResult scan = ScanMatching(INPURCHRecord::KEYITEMID, 1, [&] {
    if (INPU.Status == "C" && Decimal(INPU.Quantity) == Decimal(1) && INPU.DetailID == line.DETAILID)
      held.push_back(INPU.RecordID);
  });
  bool written = !scan.failed();
  for (ULONG id : held) {
    CLEAR(INPURCH);
    INPU.RecordID = id;
    GET(INPURCH, INPU.KEYRECORDID);
    if (ERRORCODE() != 0) continue;
    INPU.Quantity = 0;
    INPU.DetailID = 0;
    INPU.Status = "";
    PUT(INPURCH);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving INPurch");
      written = false;
    }
  }
  return written;
}

// True means the line in CSDB may be deleted, which includes lines that are no gift card at all.
bool VoidGiftCardLine(bool quiet) {
  if (!GiftCardVoidCode(CLIP(CSDB.ItemID.view()))) return true;
  // A company without gift-card processing has no processor to ask: its
  // gift-card lines go without a void. A set-up that cannot be read keeps
  // the line: it may hold money on a card.
  if (!ReadCompanySetUp()) {
    TellWriteFailure(ERROR() + " Reading Systems|The gift card was not voided.", "Gift Card Not Voided");
    return false;
  }
  if (SYS.CREDITCARDSYSTEM != 1 && SYS.CREDITCARDSYSTEM != 2) return true;
  const CSDETBRecord line = CSDB;
  const bool voided = ReverseGiftCardLine(line, quiet);
  // The buffer is put back after the reversal, so the caller goes on with the same line.
  CSDB = line;
  return voided;
}

// Deletes the sale's lines, voiding gift cards and freeing serial numbers on the way; the header
// is not touched. A sale already put on account is cleared without asking. False when the cashier
// declined, the lines could not be read or a gift card was not voided.
bool CancelSale(SaleHandOver& handOver) {
  if (handOver.SaleOnAccount != 1 &&
      MESSAGE("Are you sure you want to cancel?|The current sale information will be lost!", "Confirm Cancel",
              Icon::Question, "&Yes|&No") != 1)
    return false;
  // The numbers are gathered before the first delete, so the walk does not run over records that
  // are disappearing.
  std::vector<ULONG> lines;
  CLEAR(CSDETB);
  CSDB.HeaderID = CSHB.RECORDID;
  ScanResult scan = ScanMatching(CSDETBRecord::KEYHEADERID, 1, [&] { lines.push_back(CSDB.DETAILID); });
  if (scan.failed()) return false;
  for (ULONG id : lines) {
    CLEAR(CSDETB);
    CSDB.DETAILID = id;
    GET(CSDETB, CSDB.KEYDETAILID);
    if (ERRORCODE() != 0) continue;
    if (GiftCardVoidCode(CLIP(CSDB.ItemID.view()))) {
      // Stops with this line still on file. Lines before it are already gone, so a later call goes
      // on with the rest.
      if (!VoidGiftCardLine(true)) return false;
      // Read again because DELETE removes the current record, and the void may have moved the file
      // off it.
      GET(CSDETB, CSDB.KEYDETAILID);
    } else if (CSDB.RelieveInventory == 1) {
      CLEAR(INMASTER);
      // Overwrites the item in INM; a caller that still needs its own item must read it again.
      INM.ItemID = CSDB.ItemID;
      GET(INMASTER, INM.KEYITEMID);
      if (ERRORCODE() == 0 && INM.Serialized == 1 && INM.NonStock == 0) ReleaseLineSerials(CSDB);
    }
    DELETE(CSDETB);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Deleting CSDetB");
    else if (RegisterTestingMessagesOn())
      MESSAGE("Just deleted a line item in CancelSale routine|Records=" + std::to_string(RECORDS(CSDETB)));
  }
  // Cleared so that the next cancel asks for confirmation again.
  handOver.SaleOnAccount = 0;
  return true;
}

// A tax code in the company set-up wins. When it is empty and a fill code is at hand, the fill is
// saved there, so later calls find it; it is returned even when the save fails.
std::string RegisterSaleTaxCode() {
  const std::string fill = CLIP(RegisterTaxCodeFill.view());
  if (!ReadCompanySetUp() || fill.empty() || !CLIP(SYS.RegisterTaxCode.view()).empty())
    return CLIP(SYS.RegisterTaxCode.view());
  SYS.RegisterTaxCode = fill;
  PUT(SYSTEMS);
  if (ERRORCODE() != 0) MESSAGE(ERROR() + " Saving Systems");
  return fill;
}

// Moves the sale in CSHB up to the starting number. With a start of 5000, sale 12 tries 5000, then
// 5001 and so on while the number is taken; sale 6000 is past the start and stays. The invoice
// number follows the record number. On another error the buffer gets its old numbers back.
bool NumberFromFirstSale(ULONG first) {
  const ULONG onFile = CSHB.RECORDID;
  if (onFile > first) return true;
  for (ULONG number = first;; ++number) {
    CSHB.RECORDID = number;
    CSHB.InvoiceNo = std::to_string(number);
    PUT(CSHEADB);
    if (ERRORCODE() == ErrorCode::NoError) return true;
    if (ERRORCODE() != ErrorCode::DuplicateKey) break;
  }
  MESSAGE(ERROR() + " Saving CSHeadB");
  CSHB.RECORDID = onFile;
  CSHB.InvoiceNo = std::to_string(onFile);
  return false;
}

// Saves the sale in CSHB with its stock movement, both or neither. A stockSign of 0 writes the
// header without moving stock; 1 or -1 gives the direction.
bool WriteSaleWhole(int stockSign) {
  std::vector<CSDETBRecord> lines;
  // A drawer row keeps the figures it has, as they are not worked out from sale lines.
  if (!IsDrawerRow(CSHB)) {
    const SaleLineSums sums = SumSaleLines(CSHB.RECORDID);
    if (!sums.complete) {
      MESSAGE(ERROR() + " Reading CSDetB");
      return false;
    }
    SetSaleSums(CSHB, sums);
    SetSaleTaxes(CSHB);
  }
  // Read before the transaction starts, which keeps the time the files are locked short.
  if (stockSign != 0 && !stockLines(CSHB.RECORDID, lines)) return false;
  LOGOUT(LockWait, {&CSHEADBALIAS, &INMASTER, &INITEM});
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving the sale");
    return false;
  }
  std::string failure;
  // A failed stock move skips the header. The failure text was taken when the error occurred, so
  // the ROLLBACK does not change what is shown.
  if (!moveStock(lines, stockSign, failure) || !writeHeaderOverOnFile(failure)) {
    ROLLBACK();
    MESSAGE(failure);
    return false;
  }
  COMMIT();
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Saving the sale");
    return false;
  }
  return true;
}

// Collects the register's sales still marked as being rung up, other than ownSale, and repairs
// them after the scan, since the repair uses the same alias buffer. Returns a text for each sale
// kept, such as "Sale #1042 of 37.50"; sales removed for having no lines are not listed.
std::vector<std::string> RepairUnfinishedSales(USHORT registerID, ULONG ownSale) {
  std::vector<std::string> kept;
  std::vector<CSHEADBRecord> left;
  CLEAR(CSHEADBALIAS);
  CSHA.BATCHID = registerID;
  if (ScanMatching(CSHEADBALIASRecord::KEYBATCHID, 1, [&] {
        if (CSHA.Suspended == SaleBeingRungUp && CSHA.RECORDID != ownSale) left.push_back(CSHA);
      }).failed()) {
    MESSAGE(ERROR() + " Reading CSHeadB");
    return kept;
  }
  const CSHEADBRecord screenSale = CSHB;
  for (const CSHEADBRecord& sale : left) {
    const std::string cashier = CLIP(sale.SoldBy.view());
    // Another cashier who is still signed on may be ringing this sale up right now, so it is left
    // alone. The user's own sales are repaired even though the user is signed on.
    if (cashier != CLIP(UserID.view()) && SignedOnInCompany(cashier)) continue;
    // repairedSale and WriteSaleWhole work on CSHB, so each sale is put there in turn and the
    // screen's sale is restored after the loop.
    CSHB = sale;
    if (repairedSale()) kept.push_back("Sale #" + CLIP(CSHB.InvoiceNo.view()) + " of " + Decimal(CSHB.TOTAL).toString(2));
  }
  CSHB = screenSale;
  return kept;
}

// The first ten characters decide: digits and blanks mean a number, anything else a name. Seven or
// ten digits are taken as a telephone number, other lengths as a customer number, so "1042" is
// looked up directly. When a customer is found the entry is replaced by the customer number;
// otherwise it stays as typed.
std::optional<ULONG> CustomerFromEntry(std::string& entry) {
  const std::string typed = CLIP(entry);
  if (typed.empty()) return std::nullopt;
  std::optional<ULONG> found;
  if (onlyDigitsAndBlanks(std::string_view(entry).substr(0, std::min<std::size_t>(entry.size(), 10)))) {
    const std::string digits = TRIM(typed);
    if (digits.size() == 7 || digits.size() == 10) {
      found = customerByPhone(digits);
    } else {
      CLEAR(ARCUST);
      ARC.CustomerID = static_cast<ULONG>(std::stoul(digits));
      GET(ARCUST, ARC.KEYCUSTOMERID);
      if (ERRORCODE() == 0) found = ARC.CustomerID;
    }
  } else {
    found = customerByName(typed);
  }
  if (found) entry = std::to_string(*found);
  return found;
}

// Copies the customer in ARC into the sale's bill-to lines and tax code. City, state and zip form
// one line, "Dover, DE  19901"; without a city the leading blank is removed.
void TakeCustomer() {
  CSHB.BillToLine1 = ARC.CustomerName;
  CSHB.BillToLine2 = ARC.Address;
  std::string place = CLIP(ARC.City.view());
  if (!place.empty()) place += ",";
  place += " " + std::string(ARC.State.view()) + "  " + CLIP(ARC.Zip.view());
  place = CLIP(LEFT(place));
  // A city with neither state nor zip would otherwise end in its comma.
  if (!place.empty() && place.back() == ',') place.pop_back();
  if (!CLIP(ARC.Address2.view()).empty()) {
    CSHB.BillToLine3 = ARC.Address2;
    CSHB.BillToLine4 = place;
  } else {
    CSHB.BillToLine3 = place;
    // Cleared, so that the fourth line of a customer chosen earlier does not remain.
    CSHB.BillToLine4 = "";
  }
  CSHB.TaxCode = ARC.TaxCode;
}

// Shrinks a picture to the region in proportion and centres it; a smaller one keeps its size. A
// 400 by 200 picture in a 100 by 100 region becomes 100 by 50, placed 25 down. A picture without a
// size gives an empty place.
PreviewPlace FitItemPicture(const PreviewPlace& region, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {region.x, region.y, 0, 0};
  double width = pictureWidth, height = pictureHeight;
  if (width > region.width) {
    height = height * region.width / width;
    width = region.width;
  }
  // Tests the height already reduced for the width, so a picture too large both ways ends up
  // within both limits.
  if (height > region.height) {
    width = width * region.height / height;
    height = region.height;
  }
  const int shownWidth = static_cast<int>(std::lround(width)), shownHeight = static_cast<int>(std::lround(height));
  return {region.x + (region.width - shownWidth) / 2, region.y + (region.height - shownHeight) / 2, shownWidth,
          shownHeight};
}

// Puts the number of sale lines on file and the number of sales that have a total but no lines in
// front of the text, as in "250 2 Sale". With the counts in front, the cut to 100 characters takes
// the end of the text.
std::string AppendRegisterCounts(std::string_view text) {
  // One pass over each file, reading only what the counts need: the sale
  // each line belongs to, then each sale's number and total.
  std::int64_t lines = 0;
  std::unordered_set<ULONG> salesWithLines;
  const CSDETBRecord keptLine = CSDB;
  CLEAR(CSDETB);
  ScanResult lineScan = ScanFileFields(CSDETB, {&CSDB.HeaderID}, [&] {
    ++lines;
    salesWithLines.insert(CSDB.HeaderID);
  });
  // The walk overwrote the line buffer, which the caller may still be using. CSHA is not restored.
  CSDB = keptLine;
  int empty = 0;
  CLEAR(CSHEADBALIAS);
  ScanResult saleScan = ScanFileFields(CSHEADBALIAS, {&CSHA.TOTAL, &CSHA.RECORDID}, [&] {
    if (Decimal(CSHA.TOTAL) != Decimal(0) && !salesWithLines.contains(CSHA.RECORDID)) ++empty;
  });
  // The counts only annotate the log row, which is written all the same.
  (void)lineScan;
  (void)saleScan;
  std::string counted = std::to_string(lines) + " " + std::to_string(empty) + " " + std::string(text);
  return counted.substr(0, std::min<std::size_t>(counted.size(), 100));
}

void LogSaleEvent(std::string_view event) {
  // Leaves before the counts are made, which read through both files.
  if (GLO.LOGUSERACTIVITY != 2) return;
  std::string action = std::string(event) + CLIP(CSHB.InvoiceNo.view());
  if (CSHB.CUSTOMERID != 0) action += ", Cust: " + std::to_string(CSHB.CUSTOMERID);
  else action += ", Buyer: " + CLIP(CSHB.BillToLine1.view());
  action += ", Amount: " + moneyText(Decimal(CSHB.TOTAL));
  // Compares the exact wording of the event, so a caller that changes it also changes this label.
  action += (event == "Canceled Sale #" ? ", Batch: " : ", Register: ") + std::to_string(CSHB.BATCHID);
  LogUserActivity("CS Cash Register", AppendRegisterCounts(action));
}

}  // namespace kv::SaleScreen
