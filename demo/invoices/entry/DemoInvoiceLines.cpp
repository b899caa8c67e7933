// What the demo's copper invoice (invoice 2, number 997) shows of its lines
// beyond the first two: a line of concrete mix relieved from the main
// warehouse, two heat pumps sold by serial number (units just received,
// held by their line) with the text line naming them, commission rows of two
// sales representatives on the invoice's subtotal, a delivery note and a
// signed delivery ticket attached with its stored copy. Every relieving line
// commits its quantity at its place and for its item, as a saved invoice
// does.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "customers/UpdateARCustAttachments.h"
#include "invoices/entry/CommittedQuantity.h"
#include "invoices/entry/InvoiceLineOrder.h"
#include "invoices/entry/UpdateARInv.h"
#include "demo/Demo.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/NOTES.h"
#include "platform/kits/SiblingStore.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoInvoiceLinesInternal {

constexpr ULONG InvoiceID = 2;
constexpr const char* OwnerKind = "ARInvB";  // notes and attachments of an unposted invoice
constexpr ULONG LastLineBefore = 4;           // the invoice's line set, after which the new lines go
// Commission rows are numbered apart from those the forms number one
// above the highest.
constexpr ULONG FirstCommissionID = 2601;

Decimal number(const char* text) { return *Decimal::parse(text); }

struct DemoItemLine {
  ULONG detailID;
  const char* item;
  const char* description;
  const char* unit;
  const char* quantity;
  const char* price;
  const char* location;
  const char* bin;
};

const DemoItemLine concreteLine{7, "CONC-80", "Concrete Mix 80 lb Bag", "BAG", "24", "6.95", "MAIN", "B-01"};
const DemoItemLine heatPumpLine{8,      "HP-3T-16", "Heat Pump 3 Ton 16 SEER Condensing Unit", "EA", "2",
                                "2650.00", "MAIN",  "B-01"};

// The heat pumps received for this sale, held by its line.
const char* const heldSerials[] = {"HP16-2306-12211", "HP16-2306-12212"};

struct DemoCommission {
  ULONG employee;
  const char* percent;
};

const DemoCommission commissions[] = {{3, "2.5000"}, {1, "1.0000"}};

bool fail(File& file, DemoContext& demo) {
  demo.out << "  " << file.label() << ": " << ERROR() << '\n';
  return false;
}

// Reads the invoice into its buffer with ARINVB open; false (told) when it
// cannot.
bool readInvoice(DemoContext& demo) {
  OPEN(ARINVB);
  if (ERRORCODE() != 0) return fail(ARINVB, demo);
  CLEAR(ARINVB);
  ARIB.InvoiceID = InvoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  if (ERRORCODE() == 0) return true;
  fail(ARINVB, demo);
  CLOSE(ARINVB);
  return false;
}

bool putInvoice(DemoContext& demo) {
  PUT(ARINVB);
  bool written = ERRORCODE() == 0 || fail(ARINVB, demo);
  CLOSE(ARINVB);
  return written;
}

// The line as the line form saves a relieving item line; its quantity is
// committed as the invoice form commits it on saving.
bool addItemLine(const DemoItemLine& l, ULONG sequenceNo, Decimal& subtotal, DemoContext& demo) {
  CLEAR(ARDETB);
  ARDB.DETAILID = l.detailID;
  ARDB.INVOICEID = InvoiceID;
  ARDB.SEQUENCENO = sequenceNo;
  ARDB.ItemID = l.item;
  ARDB.Description = l.description;
  ARDB.UnitName = l.unit;
  ARDB.QUANTITY = number(l.quantity);
  ARDB.UNITPRICE = number(l.price);
  Decimal amount = (number(l.quantity) * number(l.price)).rounded(2);
  ARDB.AMOUNT = amount;
  ARDB.TOTALAMOUNT = amount;
  ARDB.GLAccount = "1300-00";
  ARDB.IncomeAccount = "4000-00";
  ARDB.RELIEVEINVENTORY = 1;
  ARDB.LocationID = l.location;
  ARDB.BinID = l.bin;
  if (!AddDemoRecord(ARDETB, demo)) return false;
  subtotal += amount;
  std::string failure;
  if (MoveCommittedQuantity(ARDB, number(l.quantity), failure)) return true;
  demo.out << "  " << failure << '\n';
  return false;
}

// Units received into the line's place: on hand at the place and for the
// item.
bool receiveUnits(const DemoItemLine& l, const Decimal& count, DemoContext& demo) {
  CLEAR(INITEM);
  INI.ItemID = l.item;
  INI.LocationID = l.location;
  INI.BinID = l.bin;
  GET(INITEM, INI.KEYITEMLOCBIN);
  if (ERRORCODE() == 0) {
    INI.QuantityOnHand = Decimal(INI.QuantityOnHand) + count;
    PUT(INITEM);
  }
  if (ERRORCODE() != 0) return fail(INITEM, demo);
  CLEAR(INMASTER);
  INM.ItemID = l.item;
  GET(INMASTER, INM.KEYITEMID);
  if (ERRORCODE() == 0) {
    INM.QuantityOnHand = Decimal(INM.QuantityOnHand) + count;
    PUT(INMASTER);
  }
  return ERRORCODE() == 0 || fail(INMASTER, demo);
}

// One above the highest record ID of the serial units.
ULONG nextUnitID() {
  ULONG highest = 0;
  SET(INPURCH);
  for (NEXT(INPURCH); ERRORCODE() == 0; NEXT(INPURCH)) highest = std::max<ULONG>(highest, INPU.RecordID);
  return highest + 1;
}

// The units are held as the line form's reservation holds tagged units:
// quantity 1, status "I", the line's detail ID; the line keeps the last.
bool holdUnits(const DemoItemLine& l, DemoContext& demo) {
  ULONG id = nextUnitID();
  for (const char* serial : heldSerials) {
    CLEAR(INPURCH);
    INPU.RecordID = id++;
    INPU.ItemID = l.item;
    INPU.LocationID = l.location;
    INPU.BinID = l.bin;
    INPU.SerialNo = serial;
    INPU.Quantity = Decimal(1);
    INPU.Status = "I";
    INPU.DetailID = l.detailID;
    if (!AddDemoRecord(INPURCH, demo)) return false;
  }
  CLEAR(ARDETB);
  ARDB.DETAILID = l.detailID;
  GET(ARDETB, ARDB.KEYDETAILID);
  if (ERRORCODE() == 0) {
    ARDB.SerialID = INPU.RecordID;
    PUT(ARDETB);
  }
  return ERRORCODE() == 0 || fail(ARDETB, demo);
}

std::string serialText() {
  std::string text;
  for (const char* serial : heldSerials) text += (text.empty() ? "" : "  ") + std::string(serial);
  return text;
}

// Each line goes right after the one before it, as the invoice form adds
// it: the lines of the invoices after this one move down the file's order.
bool addLines(Decimal& subtotal, DemoContext& demo) {
  File* files[] = {&ARDETB, &INITEM, &INMASTER, &INPURCH};
  auto openFiles = [&] {
    for (File* f : files) {
      OPEN(*f);
      if (ERRORCODE() != 0) return fail(*f, demo);
    }
    return true;
  };
  auto closeFiles = [&] {
    for (File* f : files) CLOSE(*f);
  };
  ULONG concreteNo = SequenceNoForNewLine(InvoiceID, LastLineBefore);
  bool added = concreteNo != 0 && openFiles() && addItemLine(concreteLine, concreteNo, subtotal, demo);
  closeFiles();
  ULONG heatPumpNo = added ? SequenceNoForNewLine(InvoiceID, concreteLine.detailID) : 0;
  Decimal units(static_cast<long long>(std::size(heldSerials)));
  added = heatPumpNo != 0 && openFiles() && receiveUnits(heatPumpLine, units, demo) &&
          addItemLine(heatPumpLine, heatPumpNo, subtotal, demo) && holdUnits(heatPumpLine, demo);
  closeFiles();
  return added && AddSerialNumberLine(InvoiceID, heatPumpLine.detailID, serialText());
}

bool makeLines(DemoContext& demo) {
  Decimal added;
  if (!addLines(added, demo) || !readInvoice(demo)) return false;
  ARIB.PRETAXAMOUNT = Decimal(ARIB.PRETAXAMOUNT) + added;
  ARIB.AMOUNT = Decimal(ARIB.AMOUNT) + added;
  if (!putInvoice(demo)) return false;
  demo.out << "  invoice " << ARIB.InvoiceNo.str() << ": concrete relieved, " << std::size(heldSerials)
           << " heat pumps held by serial number\n";
  return true;
}

// Commission rows as the commission form saves them on the invoice's
// subtotal, which the invoice marks commissionable.
bool makeCommissions(DemoContext& demo) {
  if (!readInvoice(demo)) return false;
  ARIB.COMMISSIONABLE = 1;
  ARIB.COMMISSIONABLEAMOUNT = ARIB.PRETAXAMOUNT;
  if (!putInvoice(demo)) return false;
  OPEN(ARINVC);
  if (ERRORCODE() != 0) return fail(ARINVC, demo);
  bool added = true;
  ULONG id = FirstCommissionID;
  for (const DemoCommission& c : commissions) {
    CLEAR(ARINVC);
    ARIC.COMMISSIONID = id++;
    ARIC.EmployeeID = c.employee;
    ARIC.INVOICEID = InvoiceID;
    ARIC.COMMISSIONABLE = ARIB.COMMISSIONABLEAMOUNT;
    ARIC.COMMISSIONPERCENT = number(c.percent);
    ARIC.COMMISSIONAMOUNT = Decimal(ARIC.COMMISSIONABLE) * Decimal(ARIC.COMMISSIONPERCENT) / Decimal(100);
    ARIC.JobID = ARIB.JobID;
    if (!(added = AddDemoRecord(ARINVC, demo))) break;
  }
  CLOSE(ARINVC);
  if (added) demo.out << "  commission rows of invoice " << ARIB.InvoiceNo.str() << ": " << std::size(commissions) << '\n';
  return added;
}

bool makeNote(DemoContext& demo) {
  OPEN(NOTES);
  if (ERRORCODE() != 0) return fail(NOTES, demo);
  ULONG id = 0;
  SET(NOTES);
  for (NEXT(NOTES); ERRORCODE() == 0; NEXT(NOTES)) id = std::max<ULONG>(id, NOTE.RECORDID);
  CLEAR(NOTES);
  NOTE.RECORDID = id + 1;
  NOTE.Filename = OwnerKind;
  NOTE.EntityID = std::to_string(InvoiceID);
  NOTE.Date = TODAY();
  NOTE.HEADING = "Delivery";
  NOTE.USERID = "ADM";
  NOTE.NOTE = "Deliver the heat pumps to the Fairborn yard gate; call Ray 30 minutes ahead.";
  bool added = AddDemoRecord(NOTES, demo);
  CLOSE(NOTES);
  if (added) demo.out << "  note of invoice " << InvoiceID << ": " << NOTE.HEADING.str() << '\n';
  return added;
}

std::string customerName(ULONG customer) {
  OPEN(ARCUST);
  CLEAR(ARCUST);
  ARC.CustomerID = customer;
  GET(ARCUST, ARC.KEYCUSTOMERID);
  std::string name = ERRORCODE() == 0 ? ARC.CustomerName.str() : std::string();
  CLOSE(ARCUST);
  return name;
}

// The signed delivery ticket, attached as the invoice form attaches a file:
// a row of IMAGES with the invoice's caption, and its stored copy.
bool addAttachmentRow(const std::filesystem::path& file, DemoContext& demo) {
  OPEN(IMAGES);
  if (ERRORCODE() != 0) return fail(IMAGES, demo);
  ULONG id = 0;
  SET(IMAGES);
  for (NEXT(IMAGES); ERRORCODE() == 0; NEXT(IMAGES)) id = std::max<ULONG>(id, IMG.RECORDID);
  CLEAR(IMAGES);
  IMG.RECORDID = id + 1;
  IMG.Type = OwnerKind;
  IMG.NUMERICID = InvoiceID;
  IMG.FILENAME = std::filesystem::absolute(file).string();
  IMG.CAPTION = InvoiceAttachmentCaption(IMG.FILENAME.str(), "", ARIB.InvoiceNo.str(), ARIB.CustomerID,
                                         customerName(ARIB.CustomerID));
  IMG.IMAGETYPE = AttachmentKind(IMG.FILENAME.str());
  IMG.FILEDATE = TODAY();
  IMG.FILETIME = CLOCK();
  bool added = AddDemoRecord(IMAGES, demo);
  if (added) STOREIMAGEFILE();
  CLOSE(IMAGES);
  if (added && !std::filesystem::is_regular_file(StoredAttachment(IMG.RECORDID))) {
    demo.out << "  the copy of " << file.string() << " was not stored\n";
    return false;
  }
  return added;
}

bool makeAttachment(DemoContext& demo) {
  if (!readInvoice(demo)) return false;
  std::filesystem::path file = std::filesystem::path(demo.folder) / "Delivery Ticket 997.txt";
  std::ofstream ticket(file);
  ticket << "Delivery ticket for invoice 997, Abbott Mechanical Contractors\r\n"
         << "2 heat pumps (HP16-2306-12211, HP16-2306-12212), 24 bags of concrete mix.\r\n"
         << "Received in good order: R. Abbott\r\n";
  ticket.close();
  if (!ticket) {
    demo.out << "  " << file.string() << " could not be written\n";
    CLOSE(ARINVB);
    return false;
  }
  if (!addAttachmentRow(file, demo)) {
    CLOSE(ARINVB);
    return false;
  }
  // The invoice list marks invoices with attachments.
  ARIB.ATTACHMENTS = 1;
  if (!putInvoice(demo)) return false;
  demo.out << "  attachment of invoice " << ARIB.InvoiceNo.str() << ": " << IMG.CAPTION.str() << '\n';
  return true;
}

const DemoStep lineStep{261, "invoice lines relieving stock and holding serial numbers", makeLines};
const DemoStep commissionStep{262, "commission rows of an invoice", makeCommissions};
const DemoStep noteStep{263, "invoice note", makeNote};
const DemoStep attachmentStep{264, "invoice attachment", makeAttachment};

}  // namespace DemoInvoiceLinesInternal

}  // namespace kv
