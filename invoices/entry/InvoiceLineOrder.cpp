#include "invoices/entry/InvoiceLineOrder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileManager.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace InvoiceLineOrderInternal {

// The "after" number of an invoice's last line: above every number a line
// of an invoice is given.
constexpr ULONG NoLineAfter = 99999999;

// One line of the invoice, with the numbers of its neighbours in the order
// of the lines.
struct LineRow {
  ULONG detailID = 0;
  ULONG sequence = 0;
  ULONG before = 0;           // the number of the line before it; 0 for the first
  ULONG after = NoLineAfter;  // the number of the line after it
  std::int64_t position = 0;  // where the line is stored
};
using WorkingList = std::vector<LineRow>;

void tellFailedRead() { FileErrorWarningText(35, NAME(ARDETB)); }

void tellFailedSave() { MESSAGE(ERROR() + " Saving ARDetB"); }

// The transaction of one routine's writes, begun before it reads the lines
// so that what it reads is what it changes. Inside the caller's transaction
// the writes join that one, which the caller commits. A transaction that
// cannot begin within its wait is told, and the writes are still made, one
// by one, because an order half changed is worse than one made without a
// lock.
class LineTransaction {
public:
  LineTransaction() {
    if (InTransaction()) return;
    LOGOUT(1, ARDETB);
    started_ = ERRORCODE() == ErrorCode::NoError;
    if (!started_) tellFailedSave();
  }
  ~LineTransaction() {
    if (started_) ROLLBACK();
  }
  LineTransaction(const LineTransaction&) = delete;
  LineTransaction& operator=(const LineTransaction&) = delete;

  void commit() {
    if (!started_) return;
    started_ = false;
    COMMIT();
    if (ERRORCODE() != ErrorCode::NoError) tellFailedSave();
  }

private:
  bool started_ = false;
};

// Reads the line into the buffer; false when there is no such line, or
// when the file could not be read (told).
bool readLine(ULONG detailID) {
  CLEAR(ARDETB);
  ARDB.DETAILID = detailID;
  GET(ARDETB, ARDB.KEYDETAILID);
  if (ERRORCODE() == ErrorCode::NoError) return true;
  if (ERRORCODE() != ErrorCode::RecordNotFound) tellFailedRead();
  return false;
}

// The invoice's lines in the order of their numbers, each with the numbers
// of the lines before and after it; nothing (told) when they could not be
// read.
std::optional<WorkingList> readWorkingList(ULONG invoiceID) {
  WorkingList list;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  ScanResult scan = ScanMatching(ARDB.KEYINVOICEID, 1, [&list] {
    list.push_back({.detailID = ARDB.DETAILID, .sequence = ARDB.SEQUENCENO, .position = POSITION(ARDETB)});
  });
  if (scan.failed()) {
    tellFailedRead();
    return std::nullopt;
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const LineRow& a, const LineRow& b) { return a.sequence < b.sequence; });
  ULONG before = 0;
  for (LineRow& row : list) {
    row.before = before;
    before = row.sequence;
  }
  ULONG after = NoLineAfter;
  for (auto row = list.rbegin(); row != list.rend(); ++row) {
    row->after = after;
    after = row->sequence;
  }
  return list;
}

// One above the highest number of the file, which no line has: where a
// moving line waits while the others take their places, and the place of a
// new line after all others. Nothing (told) when the file cannot be read.
std::optional<ULONG> numberAboveAll() {
  const ULONG number = SequenceNoAfterAllLines();
  if (number == 0) {
    tellFailedRead();
    return std::nullopt;
  }
  return number;
}

// Gives the stored line a new number; a failure is told and the caller
// goes on.
void renumber(std::int64_t position, ULONG number) {
  GET(ARDETB, position);
  if (ERRORCODE() == ErrorCode::NoError) {
    ARDB.SEQUENCENO = number;
    PUT(ARDETB);
  }
  if (ERRORCODE() != ErrorCode::NoError) tellFailedSave();
}

// The moves. Each gets the invoice's lines and the selected one among them,
// writes the new numbers and answers whether the line moved.

bool toBottom(const WorkingList& list, const LineRow& selected) {
  ULONG highest = list.back().sequence;
  if (highest == selected.sequence) return false;
  std::optional<ULONG> parked = numberAboveAll();
  if (!parked) return false;
  renumber(selected.position, *parked);
  for (const LineRow& row : list) {
    if (row.sequence > selected.sequence) renumber(row.position, row.before);
  }
  renumber(selected.position, highest);
  return true;
}

bool toTop(const WorkingList& list, const LineRow& selected) {
  ULONG lowest = list.front().sequence;
  if (lowest == selected.sequence) return false;
  std::optional<ULONG> parked = numberAboveAll();
  if (!parked) return false;
  renumber(selected.position, *parked);
  for (auto row = list.rbegin(); row != list.rend(); ++row) {
    if (row->sequence < selected.sequence) renumber(row->position, row->after);
  }
  renumber(selected.position, lowest);
  return true;
}

// Exchanges the selected line's number with that of `other`.
bool exchangeWith(const LineRow& selected, const LineRow& other) {
  std::optional<ULONG> parked = numberAboveAll();
  if (!parked) return false;
  renumber(selected.position, *parked);
  renumber(other.position, selected.sequence);
  renumber(selected.position, other.sequence);
  return true;
}

bool down(const WorkingList& list, const LineRow& selected) {
  auto next = std::find_if(list.begin(), list.end(),
                           [&selected](const LineRow& row) { return row.sequence > selected.sequence; });
  return next != list.end() && exchangeWith(selected, *next);
}

bool up(const WorkingList& list, const LineRow& selected) {
  auto previous = std::find_if(list.rbegin(), list.rend(),
                               [&selected](const LineRow& row) { return row.sequence < selected.sequence; });
  return previous != list.rend() && exchangeWith(selected, *previous);
}

using Move = bool (*)(const WorkingList& list, const LineRow& selected);

bool moveLine(ULONG detailID, Move move) {
  // The form that calls it has the file open already: this counts one more user.
  OpenedFor open(ACCESS::ARDETB);
  if (!open.opened()) return false;
  LineTransaction transaction;
  bool moved = false;
  if (readLine(detailID)) {
    std::optional<WorkingList> list = readWorkingList(ARDB.INVOICEID);
    auto selected = list ? std::find_if(list->begin(), list->end(),
                                        [detailID](const LineRow& row) { return row.detailID == detailID; })
                         : WorkingList::iterator{};
    if (list && selected != list->end()) moved = move(*list, *selected);
  }
  transaction.commit();
  return moved;
}

// Whether any line of the file has the number; a file that cannot be read
// is told and taken as not.
bool numberTaken(ULONG number) {
  CLEAR(ARDETB);
  ARDB.SEQUENCENO = number;
  GET(ARDETB, ARDB.KEYSEQUENCENO);
  if (ERRORCODE() == ErrorCode::NoError) return true;
  if (ERRORCODE() != ErrorCode::RecordNotFound) tellFailedRead();
  return false;
}

// Moves every line of the file numbered `from` or higher up by one, the
// highest first, so that no line keeps `from`. The lines are listed before
// any is written, so that a write does not disturb the reading.
void makeRoomAt(ULONG from) {
  std::vector<std::pair<std::int64_t, ULONG>> lines;
  CLEAR(ARDETB);
  ARDB.SEQUENCENO = from;
  SET(ARDB.KEYSEQUENCENO, ARDB.KEYSEQUENCENO);
  for (NEXT(ARDETB); ERRORCODE() == ErrorCode::NoError; NEXT(ARDETB)) {
    lines.emplace_back(POSITION(ARDETB), ARDB.SEQUENCENO);
  }
  if (ERRORCODE() != ErrorCode::RecordNotAvailable) {
    tellFailedRead();
    return;
  }
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) renumber(line->first, line->second + 1);
}

ULONG numberAfter(ULONG invoiceID, ULONG selectedDetailID) {
  if (selectedDetailID == 0 || !readLine(selectedDetailID) || ARDB.INVOICEID != invoiceID) {
    return numberAboveAll().value_or(0);
  }
  ULONG number = ARDB.SEQUENCENO + 1;
  if (numberTaken(number)) makeRoomAt(number);
  return number;
}

std::string serialNumberText(std::string_view serialText) {
  std::string serials = CLIP(serialText);
  bool several = serials.find("  ") != std::string::npos;
  return (several ? "Serial Numbers: " : "Serial Number: ") + serials;
}

}  // namespace InvoiceLineOrderInternal

bool MoveInvoiceLineToBottom(ULONG detailID) {
  using namespace InvoiceLineOrderInternal;
  return moveLine(detailID, toBottom);
}

bool MoveInvoiceLineToTop(ULONG detailID) {
  using namespace InvoiceLineOrderInternal;
  return moveLine(detailID, toTop);
}

bool MoveInvoiceLineDown(ULONG detailID) {
  using namespace InvoiceLineOrderInternal;
  return moveLine(detailID, down);
}

bool MoveInvoiceLineUp(ULONG detailID) {
  using namespace InvoiceLineOrderInternal;
  return moveLine(detailID, up);
}

ULONG SequenceNoAfterAllLines() {
  SET(ARDB.KEYSEQUENCENO);
  PREVIOUS(ARDETB);
  if (ERRORCODE() == ErrorCode::RecordNotAvailable) return 1;
  if (ERRORCODE() != ErrorCode::NoError) return 0;
  return ARDB.SEQUENCENO + 1;
}

ULONG SequenceNoForNewLine(ULONG invoiceID, ULONG selectedDetailID) {
  using namespace InvoiceLineOrderInternal;
  OpenedFor open(ACCESS::ARDETB);
  if (!open.opened()) return 0;
  LineTransaction transaction;
  ULONG number = numberAfter(invoiceID, selectedDetailID);
  transaction.commit();
  return number;
}

bool AddSerialNumberLine(ULONG invoiceID, ULONG selectedDetailID, std::string_view serialText) {
  using namespace InvoiceLineOrderInternal;
  ULONG number = SequenceNoForNewLine(invoiceID, selectedDetailID);
  OpenedFor open(ACCESS::ARDETB);
  if (!open.opened()) return false;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  ARDB.SEQUENCENO = number;
  ARDB.TEXTFLAG = 1;
  ARDB.TEXT = serialNumberText(serialText);
  if (ACCESS::ARDETB.TryPrimeAutoInc() != Level::Benign) {
    MESSAGE(ERROR() + " Autoincrementing ARDetB");
    return false;
  }
  if (ACCESS::ARDETB.TryInsert() != Level::Benign) {
    MESSAGE(ERROR() + " Inserting ARDetB");
    ACCESS::ARDETB.CancelAutoInc();
    return false;
  }
  return true;
}

}  // namespace kv
