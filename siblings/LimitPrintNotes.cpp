// LimitPrintNotes: prints the notes of one record through the report frame,
// in the order they are kept, each with its date, subject, writer, reminder
// mark and text.
//
// The owner comes in JOBFIELD (its kind) and REPORTFILTER (its identifier
// as text). The customer form passes "Customer" where notes call a
// customer's owner kind "ARCust"; both print the customer's notes. The
// invoice and receipt forms pass their own kinds ("ARInvB", "ARRcptB").
// The owner's values are compared with each note; they never become part
// of a filter or query text. GLOBALRESPONSE answers 1 when the notes were
// printed or previewed, 2 otherwise.
#include <string>

#include "frame/ApplyReportAppearance.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/NOTES.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace LimitPrintNotesInternal {

struct OwnerKind {
  const char* given;  // as the caller names it (any letter case)
  const char* kind;   // as the notes carry it
  const char* shown;  // on the report
};
constexpr OwnerKind ownerKinds[] = {
    {"Customer", "ARCust", "Customer"},
    {"ARCust", "ARCust", "Customer"},
    {"ARInv", "ARInv", "Invoice"},
    {"ARInvB", "ARInvB", "Unposted Invoice"},
    {"ARRcptB", "ARRcptB", "Unposted Receipt"},
};

const OwnerKind* knownKind(const std::string& given) {
  for (const OwnerKind& k : ownerKinds) {
    if (UPPER(given) == UPPER(k.given)) return &k;
  }
  return nullptr;
}

class NotesReport : public ReportFrame {
public:
  NotesReport(std::string kind, std::string id, std::string ownerText)
      : ReportFrame("LimitPrintNotes", "zunmisc$zunmisc", 9), kind_(std::move(kind)), id_(std::move(id)) {
    Primary = &NOTES;
    Order = &NOTESRecord::KEYENTITYID;
    PdfName = "Notes.pdf";
    NumbersPages = true;
    ownerText_ = ownerText;
    Names.bindVariable("LOC:OwnerText", ownerText_);
    Names.bindVariable("LOC:ReminderText", reminderText_);
    Names.bindVariable("REPORTRUNDATE", runDate_);
  }

protected:
  // The owner's notes stand together in the key: reading starts at them.
  int OpenView() override {
    CLEAR(NOTES);
    NOTE.Filename = kind_;
    NOTE.EntityID = id_;
    SET(NOTESRecord::KEYENTITYID, NOTESRecord::KEYENTITYID);
    return ERRORCODE();
  }

  // The first note of another owner ends the run.
  int ReadNext() override {
    NEXT(NOTES);
    if (int error = ERRORCODE()) return error;
    bool sameOwner = UPPER(CLIP(NOTE.Filename.view())) == UPPER(kind_) &&
                     UPPER(CLIP(NOTE.EntityID.view())) == UPPER(id_);
    return sameOwner ? ErrorCode::NoError : ErrorCode::RecordNotAvailable;
  }

  void OpenReport() override {
    ReportFrame::OpenReport();
    ApplyReportAppearance(report());
    runDate_ = TODAY();
  }

  void TakeRecord() override {
    reminderText_ = NOTE.REMINDTYPE ? "Yes" : "";
    report().print("?DETAIL");
  }

private:
  std::string kind_;
  std::string id_;
  STRING<80> ownerText_;
  STRING<3> reminderText_;
  LONG runDate_ = 0;
};

// "Customer 12 - Harbor Contracting": the name only when the thread's
// customer buffer already holds that customer, so the caller's buffer
// is never read over.
std::string ownerText(const OwnerKind* known, const std::string& kind, const std::string& id) {
  std::string text = (known ? std::string(known->shown) : kind) + " " + id;
  if (known && std::string(known->kind) == "ARCust" && std::to_string(ARC.CustomerID) == id) {
    text += " - " + CLIP(ARC.CustomerName.view());
  }
  return text;
}

}  // namespace LimitPrintNotesInternal

void LimitPrintNotes() {
  using namespace LimitPrintNotesInternal;
  std::string given = TRIM(JOBFIELD.view());
  std::string id = TRIM(REPORTFILTER.view());
  const OwnerKind* known = knownKind(given);
  std::string kind = known ? known->kind : given;
  NotesReport report(kind, id, ownerText(known, kind, id));
  report.Run();
}

KV_INTERNAL_PROCEDURE(LimitPrintNotes);

}  // namespace kv
