// The demo company's miscellaneous receipts: the company's control accounts
// and the account a miscellaneous receipt is credited to by default, then
// ADM's batch 53 of miscellaneous receipts: a refund from a vendor credited
// to a ledger account, a customer's deposit to a job's income, scrap sold
// off a job's cost code, and a receipt with a scanned deposit slip attached
// and a note.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "customers/UpdateARCustAttachments.h"
#include "demo/Demo.h"
#include "frame/CompanySetUp.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCHR.h"
#include "platform/dictionary/ARRCPTB.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"

namespace kv {

namespace DemoMiscReceiptsInternal {

// Two demo steps fill the company set-up record's accounts and a batch of miscellaneous receipts.
// Both work through the files' shared record buffers, filling the current record before a file
// statement writes it. In the receipt step one flag, made, runs from the batch through the
// receipts to the note and attachment, so the first failure stops later additions while files
// already opened are still closed. That step opens ARBATCHR and ARRCPTB without creating them, so
// it counts on both being there.
constexpr USHORT batchID = 53;
// Ties the table row, its ATTACHMENTS flag, the note and the image together, so all four follow a
// change here. The slip's file name and text quote check 1142 and do not.
constexpr ULONG attachedReceipt = 7204;
// Written to both the note and the image beside the receipt number, as the kind of record they
// belong to.
constexpr const char* ownerKind = "ARRcptB";

// Texts are copied to the record as they stand, blanks included. Rows with customer 0 name a payer
// instead.
struct DemoMiscReceipt {
  ULONG number;
  ULONG customer;       // 0: someone who is not a customer
  const char* payer;
  const char* check;
  const char* amount;
  const char* job;
  const char* costCode;
  const char* creditAccount;
  const char* description;
};

// The scrap sale has no credit account and carries a job and cost code instead. The spaces in that
// code are part of it: they put the M at the eleventh character.
const DemoMiscReceipt receipts[] = {
    {7201, 0, "Gulf Coast Supply (vendor refund)", "40917", "212.40", "", "", "4900-00", "Refund of duplicate payment"},
    {7202, 2, "", "3318", "5000.00", "100200", "", "4100-00", "Deposit toward Stone Oak work"},
    {7203, 0, "Alamo Metals Recycling", "CASH", "86.25", "100100", "03-300    M", "", "Scrap rebar sold"},
    {attachedReceipt, 0, "Parking lot lease - Suite B", "1142", "350.00", "", "", "4900-00", "Monthly parking rent"},
};

// The parse result is used unchecked, so every amount in the table must be a readable number.
Decimal money(const char* text) { return *Decimal::parse(text); }

bool setControlAccounts(DemoContext& demo) {
  OPEN(SYSTEMS);
  // The record is read first because PUT rewrites the whole of it: fields not assigned below keep
  // their values. If the read fails, nothing is written.
  bool read = ReadCompanySetUpRecord() == SetUpRecord::Read;
  if (read) {
    SYS.MiscReceiptAccount = "4900-00";
    SYS.RetentionControlAccount = "1210-00";
    SYS.APControlAccount = "2000-00";
    SYS.SubcontractsPayableAccount = "2010-00";
    SYS.RetentionPayableAccount = "2020-00";
    SYS.LaborWIPAccount = "1410-00";
    SYS.MaterialWIPAccount = "1420-00";
    SYS.SubcontractWIPAccount = "1430-00";
    SYS.EquipmentWIPAccount = "1440-00";
    SYS.GeneralWIPAccount = "1450-00";
    SYS.BurdenWIPAccount = "1460-00";
    SYS.JobIncomeWIPAccount = "1470-00";
    PUT(SYSTEMS);
  }
  bool written = read && ERRORCODE() == 0;
  // Reported before CLOSE, as another file statement may replace the error.
  if (!written) demo.out << "  control accounts: " << ERROR() << '\n';
  CLOSE(SYSTEMS);
  if (written) demo.out << "  control accounts and the miscellaneous receipts' account 4900-00\n";
  return written;
}


bool addNoteAndAttachment(DemoContext& demo) {
  ULONG noteID = 0;
  OPEN(NOTES);
  SET(NOTES);
  // Walks the whole file for the highest number, stopping at the first error, normally the end of
  // the file. With notes 1, 2 and 9 the new one becomes 10; with an empty file it becomes 1.
  for (NEXT(NOTES); ERRORCODE() == 0; NEXT(NOTES)) noteID = std::max<ULONG>(noteID, NOTE.RECORDID);
  // The buffer still holds the last note read, whose fields would otherwise carry over into the
  // new one.
  CLEAR(NOTES);
  NOTE.RECORDID = noteID + 1;
  NOTE.Filename = ownerKind;
  NOTE.EntityID = std::to_string(attachedReceipt);
  NOTE.Date = TODAY();
  NOTE.HEADING = "Lease";
  NOTE.USERID = "ADM";
  NOTE.NOTE = "Suite B tenant pays parking separately until the lease renewal in June.";
  bool added = AddDemoRecord(NOTES, demo);
  CLOSE(NOTES);
  if (!added) return false;
  ULONG imageID = 0;
  OPEN(IMAGES);
  SET(IMAGES);
  for (NEXT(IMAGES); ERRORCODE() == 0; NEXT(IMAGES)) imageID = std::max<ULONG>(imageID, IMG.RECORDID);
  std::filesystem::path file = std::filesystem::path(demo.folder) / "Deposit slip 1142.txt";
  // The unnamed stream closes at the end of this statement, so the slip is complete on disk before
  // the image record is made. A slip left by an earlier run is overwritten.
  std::ofstream(file) << "Deposit slip: check 1142, $350.00, parking lot lease - Suite B\r\n";
  CLEAR(IMAGES);
  IMG.RECORDID = imageID + 1;
  IMG.Type = ownerKind;
  IMG.NUMERICID = attachedReceipt;
  // Stored as a full path, so that finding the file does not depend on the working folder.
  IMG.FILENAME = std::filesystem::absolute(file).string();
  IMG.CAPTION = AttachedFileName(IMG.FILENAME.str());
  IMG.IMAGETYPE = AttachmentKind(IMG.FILENAME.str());
  IMG.FILEDATE = TODAY();
  IMG.FILETIME = CLOCK();
  added = AddDemoRecord(IMAGES, demo);
  // Runs only once the image record is added, and while IMAGES is still open.
  if (added) STOREIMAGEFILE();
  CLOSE(IMAGES);
  return added;
}

bool makeMiscReceipts(DemoContext& demo) {
  OPEN(ARBATCHR);
  CLEAR(ARBATCHR);
  ARBR.BATCHID = batchID;
  ARBR.UserID = "ADM";
  ARBR.Description = "Miscellaneous receipts";
  ARBR.DefaultAccount = "1000-00";
  ARBR.REINSERT = 1;
  bool made = AddDemoRecord(ARBATCHR, demo);
  CLOSE(ARBATCHR);
  OPEN(ARRCPTB);
  for (const DemoMiscReceipt& r : receipts) {
    if (!made) break;
    CLEAR(ARRCPTB);
    ARRB.ReceiptNumber = r.number;
    ARRB.BATCHID = batchID;
    // Set on every row, even 7202, which names customer 2: here a customer does not make the
    // receipt an ordinary one.
    ARRB.MISCRECEIPT = 1;
    ARRB.CUSTOMERID = r.customer;
    ARRB.MiscSource = r.payer;
    ARRB.CHECKNUMBER = r.check;
    ARRB.AMOUNT = money(r.amount);
    ARRB.RECEIPTDATE = TODAY() - 1;
    ARRB.DepositRef = "DEP-53";
    ARRB.GLACCOUNT = "1000-00";
    ARRB.JOBID = r.job;
    ARRB.COSTCODE = r.costCode;
    ARRB.CREDITACCOUNT = r.creditAccount;
    ARRB.Description = r.description;
    ARRB.ATTACHMENTS = r.number == attachedReceipt ? 1 : 0;
    made = AddDemoRecord(ARRCPTB, demo);
  }
  CLOSE(ARRCPTB);
  // The note and attachment are tried only when all the receipts are on file, so they cannot be
  // left pointing at a receipt that was not added.
  made = made && addNoteAndAttachment(demo);
  if (made) {
    demo.out << "  receipt batch 53 of ADM: " << std::size(receipts)
             << " miscellaneous receipts, one with an attachment and a note\n";
  }
  return made;
}

const DemoStep controlAccountStep{402, "control accounts", setControlAccounts};
const DemoStep miscReceiptStep{403, "miscellaneous receipts", makeMiscReceipts};

}  // namespace DemoMiscReceiptsInternal

}  // namespace kv
