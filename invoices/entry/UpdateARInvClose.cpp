// The trade invoice form's window closing. An invoice that was not saved is
// put back as it was: a new invoice gives back the serial numbers its lines
// reserved and leaves none of its lines (the time-and-material line the
// form primed it with among them), commissions, notes or attachments
// behind; a changed invoice gets its lines back from
// the copy the form took when it opened it, with the quantities they commit.
// A new invoice that was printed or e-mailed is deleted only when the user
// says so.
// Each runs in one transaction, so that the invoice is put back whole or
// not at all; a failure is told. A view changed nothing and puts nothing
// back.
#include "frame/CompanySetUp.h"
#include "frame/UserListFormat.h"
#include "invoices/entry/InvoiceEntryShared.h"
#include "invoices/entry/InvoiceFormControls.h"
#include "invoices/entry/UpdateARInv.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/LBFMT.h"
#include "platform/dictionary/NOTES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/WindowGlobals.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARInvCloseInternal {

constexpr double putBackLockWait = 5;

void tellNotPutBack(const std::string& failure) {
  MESSAGE(failure + "|The invoice could not be put back as it was; nothing of it was changed.",
          "Invoice Not Put Back", Icon::Hand);
}

}  // namespace UpdateARInvCloseInternal

int UpdateARInvWindow::TAKECLOSEEVENT() {
  int level = FrameWindowManager::TAKECLOSEEVENT();
  if (level != Level::Benign || PutBack) return level;
  PUTINI("Blenmar Korvane", "ARTradeInvEntryWizard", EntryWizard ? "1" : "0", SetUpIniFile());
  if (ChecksPassed == 0 && (!printedDocumentMayGo() || !cardAllowsClose())) {
    Response = 0;
    return Level::Notify;
  }
  if (ChecksPassed == 0) putInvoiceBack();
  storeColumnFormat();
  REPORTFILTER = "";
  PutBack = true;
  return level;
}

// An invoice paid by card: a card approved while the form is open is voided
// when the user confirms the cancel; a card paid before the form opened
// keeps the invoice, which is saved instead.
bool UpdateARInvWindow::cardAllowsClose() {
  CSAUTHBRecord kept = CSAB;
  CLEAR(CSAUTHB);
  CSAB.INVOICEID = ARIB.InvoiceID;
  SET(CSAB.KEYINVOICEID, CSAB.KEYINVOICEID);
  NEXT(CSAUTHB);
  bool paid = ERRORCODE() == 0 && CSAB.INVOICEID == ARIB.InvoiceID;
  CSAB = kept;
  if (!paid || Request == ViewRecord) return true;
  if (Request == InsertRecord || CardApproved) {
    if (MESSAGE("A card transaction has already been authorized|for this invoice. If you cancel this window, the |"
                "transaction will be reversed.||Are you sure you want to cancel at this time?",
                "Confirm Cancel", Icon::Question, "&Yes|&No", 2) != 1) {
      return false;
    }
    CallProcedure("VoidInvoiceCardPayment");
    return true;
  }
  POST(Event::Accepted, OkControl);
  return false;
}

void UpdateARInvWindow::putInvoiceBack() {
  using namespace UpdateARInvCloseInternal;
  if (Request == ViewRecord) return;
  LOGOUT(putBackLockWait, INPURCH, ARDETB, INITEM, INMASTER, IMAGES, ARINVC, NOTES);
  if (ERRORCODE() != 0) {
    tellNotPutBack(ERROR());
    return;
  }
  std::vector<IMAGESRecord> removed;
  std::string failure;
  bool done = Request == InsertRecord
                  ? releaseSerialNumbersOfNewInvoice(failure) && removeAttachmentsOfNewInvoice(removed, failure) &&
                        removeRecordsOfNewInvoice(failure)
                  : restoreLinesFromSnapshot(failure);
  if (done) {
    COMMIT();
    done = ERRORCODE() == 0;
    if (!done) failure = ERROR() + " Committing ARDetB";
  } else {
    ROLLBACK();
  }
  if (!done) {
    tellNotPutBack(failure);
    return;
  }
  // The stored copies of the attachments go once their records are gone.
  IMAGESRecord kept = IMG;
  for (const IMAGESRecord& attachment : removed) {
    IMG = attachment;
    REMOVEIMAGEFILE();
  }
  IMG = kept;
}

// The serial numbers held by the relieving lines of serialised stocked
// items are free again.
bool UpdateARInvWindow::releaseSerialNumbersOfNewInvoice(std::string& failure) {
  ARDETBRecord keptLine = ARDB;
  INMASTERRecord keptItem = INM;
  INPURCHRecord keptUnit = INPU;
  bool done = true;
  CLEAR(ARDETB);
  ARDB.INVOICEID = ARIB.InvoiceID;
  SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
  for (NEXT(ARDETB); done && ERRORCODE() == 0 && ARDB.INVOICEID == ARIB.InvoiceID; NEXT(ARDETB)) {
    if (!ARDB.RELIEVEINVENTORY) continue;
    CLEAR(INMASTER);
    INM.ItemID = ARDB.ItemID;
    GET(INMASTER, INM.KEYITEMID);
    if (ERRORCODE() != 0 || INM.Serialized != 1 || INM.NonStock != 0) continue;
    done = releaseSerialNumbersOf(ARDB.ItemID.view(), ARDB.DETAILID, failure);
  }
  if (done && ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) {
    failure = ERROR() + " Reading ARDetB";
    done = false;
  }
  ARDB = keptLine;
  INM = keptItem;
  INPU = keptUnit;
  return done;
}

bool UpdateARInvWindow::releaseSerialNumbersOf(std::string_view item, ULONG detailID, std::string& failure) {
  CLEAR(INPURCH);
  INPU.ItemID = std::string(item);
  SET(INPU.KEYITEMID, INPU.KEYITEMID);
  for (NEXT(INPURCH); ERRORCODE() == 0 && INPU.ItemID == std::string(item); NEXT(INPURCH)) {
    if (INPU.Status != "I" || INPU.DetailID != detailID || Decimal(INPU.Quantity) != Decimal(1)) continue;
    INPU.Quantity = Decimal(0);
    INPU.DetailID = 0;
    INPU.Status = "";
    PUT(INPURCH);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Saving INPurch";
      return false;
    }
  }
  if (ERRORCODE() == 0 || ERRORCODE() == ErrorCode::RecordNotAvailable) return true;
  failure = ERROR() + " Reading INPurch";
  return false;
}

// The attachments of the new invoice; their stored copies are kept in
// `removed` to go once the transaction holds.
bool UpdateARInvWindow::removeAttachmentsOfNewInvoice(std::vector<IMAGESRecord>& removed, std::string& failure) {
  IMAGESRecord kept = IMG;
  bool done = true;
  for (;;) {
    CLEAR(IMAGES);
    IMG.Type = "ARInvB";
    IMG.NUMERICID = ARIB.InvoiceID;
    SET(IMG.KEYTYPENUMERICID, IMG.KEYTYPENUMERICID);
    NEXT(IMAGES);
    if (ERRORCODE() != 0 || IMG.Type != "ARInvB" || IMG.NUMERICID != ARIB.InvoiceID) break;
    removed.push_back(IMG);
    DELETE(IMAGES);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Deleting Images Record";
      done = false;
      break;
    }
  }
  if (done && ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) {
    failure = ERROR() + " Reading Images";
    done = false;
  }
  IMG = kept;
  return done;
}

// Every line, commission and note a new invoice was given goes with it:
// left under the number the cancelled invoice gives back, they would be the
// next new invoice's.
bool UpdateARInvWindow::removeRecordsOfNewInvoice(std::string& failure) {
  ARDETBRecord keptLine = ARDB;
  ARINVCRecord keptCommission = ARIC;
  NOTESRecord keptNote = NOTE;
  ULONG invoice = ARIB.InvoiceID;
  std::string owner = std::to_string(invoice);
  bool done = removeEach(
                  ARDETB, "ARDetB",
                  [&] {
                    CLEAR(ARDETB);
                    ARDB.INVOICEID = invoice;
                    SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
                  },
                  [&] { return ARDB.INVOICEID == invoice; }, failure) &&
              removeEach(
                  ARINVC, "ARInvC",
                  [&] {
                    CLEAR(ARINVC);
                    ARIC.INVOICEID = invoice;
                    SET(ARIC.KEYINVOICEID, ARIC.KEYINVOICEID);
                  },
                  [&] { return ARIC.INVOICEID == invoice; }, failure) &&
              removeEach(
                  NOTES, "Notes",
                  [&] {
                    CLEAR(NOTES);
                    NOTE.Filename = NoteOwnerKind;
                    NOTE.EntityID = owner;
                    SET(NOTE.KEYENTITYID, NOTE.KEYENTITYID);
                  },
                  [&] {
                    return UPPER(CLIP(NOTE.Filename.view())) == UPPER(CLIP(NoteOwnerKind.view())) &&
                           CLIP(NOTE.EntityID.view()) == owner;
                  },
                  failure);
  ARDB = keptLine;
  ARIC = keptCommission;
  NOTE = keptNote;
  if (done) PrimedLineID = 0;
  return done;
}

// Deletes the records from where `start` sets the file while `owned` holds;
// false with `failure` told when a read or a delete fails.
bool UpdateARInvWindow::removeEach(File& file, const char* name, const std::function<void()>& start,
                                   const std::function<bool()>& owned, std::string& failure) {
  for (;;) {
    start();
    NEXT(file);
    if (ERRORCODE() != 0 || !owned()) break;
    DELETE(file);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Deleting " + name;
      return false;
    }
  }
  if (ERRORCODE() == 0 || ERRORCODE() == ErrorCode::RecordNotAvailable) return true;
  failure = ERROR() + " Reading " + name;
  return false;
}

// The lines go back to what the form found when it opened the invoice, with
// their own detail IDs (so the serial numbers they hold stay linked); what
// they commit stayed committed while the form had them.
bool UpdateARInvWindow::restoreLinesFromSnapshot(std::string& failure) {
  ARDETBRecord kept = ARDB;
  bool done = true;
  for (;;) {
    CLEAR(ARDETB);
    ARDB.INVOICEID = ARIB.InvoiceID;
    SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
    NEXT(ARDETB);
    if (ERRORCODE() != 0 || ARDB.INVOICEID != ARIB.InvoiceID) break;
    DELETE(ARDETB);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Deleting ARDetB";
      done = false;
      break;
    }
  }
  if (done && ERRORCODE() != 0 && ERRORCODE() != ErrorCode::RecordNotAvailable) {
    failure = ERROR() + " Reading ARDetB";
    done = false;
  }
  for (const ARDETBRecord& line : LineSnapshot) {
    if (!done) break;
    ARDB = line;
    ADD(ARDETB);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Inserting ARDetB";
      done = false;
    }
  }
  ARDB = kept;
  return done;
}

// The user's column widths of the line list, kept for the next opening.
void UpdateARInvWindow::storeColumnFormat() {
  if (!PRESERVEWINDOWLOCATIONS || QuickWindow["?RESETLIST"].hidden) return;
  SaveListFormat(UserID.view(), "UpdateARInv", ListColumnFormat(QuickWindow["?LINEITEMLIST"].columnWidths));
}

// After a time-and-material invoice the user is told where it went.
void UpdateARInvWindow::showProcessingReminder() {
  InvoiceEntryShared& shared = SharedInvoiceEntry();
  if (shared.TimeAndMaterialState != 2) return;
  shared.TimeAndMaterialState = 0;
  MESSAGE("The invoice you just entered has been placed in |Accounts Receivable Invoice Batch number " +
              TRIM(ARIB.BatchNo.view()) + " (" + CLIP(shared.TimeAndMaterialBatchDescription.view()) + ").|" +
              "|You may now go to the Accounts Receivable Invoices |" +
              "menu option to edit, proof list, and post this batch |" + "of invoices.",
          "Invoice Processing Reminder", Icon::Asterisk);
}

}  // namespace kv
