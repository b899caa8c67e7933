/*
 * Reads rows for designed forms through the files' shared record buffers, and names and mails the
 * form's PDF. beforeCall sets PDFFILENAME and loads the user's record into USR; mailPdf later
 * reads both, so it must run after beforeCall, with neither changed in between.
 */
#include "reports/formats/DesignedReportForm.h"

#include <algorithm>
#include <cstring>

#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "siblings/PDFOPTIONS.h"

namespace kv {

void ScanFormRows(const Key& key, std::size_t components, const std::function<void()>& visit) {
  ScanResult scan = ScanMatching(key, components, [&] { visit(); });
  if (scan.failed()) MESSAGE("Cannot read " + key.file->label() + ": " + ERROR(), "", Icon::Hand);
}

std::vector<ULONG> FormRecordIds(File& file, const std::function<ULONG()>& id) {
  std::vector<ULONG> ids;
  ScanResult scan = ScanFile(file, [&] { ids.push_back(id()); });
  if (scan.failed()) MESSAGE("Cannot read " + file.label() + ": " + ERROR(), "", Icon::Hand);
  // Ids gathered before a failed read are still sorted and returned, and duplicates stay.
  std::sort(ids.begin(), ids.end());
  return ids;
}

void GetFormRecord(File& file, const Key& key) {
  GET(file, key);
  // Any error clears the buffer, not just a missing record, and the key fields set for the lookup
  // go with it.
  if (ERRORCODE() != 0) CLEAR(file);
}

FormRecordCopy CopyFormRecord(File& file) {
  const auto* buffer = static_cast<const unsigned char*>(file.buffer());
  return FormRecordCopy(buffer, buffer + file.layout().recordSize());
}

void PutFormRecord(File& file, const FormRecordCopy& copy) {
  // A non-empty copy must come from this same file, because its own size decides how many bytes
  // are overwritten.
  if (copy.empty()) CLEAR(file);
  else std::memcpy(file.buffer(), copy.data(), copy.size());
}

DesignedReportForm::DesignedReportForm(Kind kind, FormNameList names)
    : DesignedFormRun(kind, std::move(names)), pdfTitle_(kind.pdfTitle) {}

void DesignedReportForm::beforeCall() {
  PDFFILENAME = CLIP(PDFPATH.view()) + "\\" + pdfTitle_ + ".pdf";
  // No field of the user's record is bound: it is read for the mail alone.
  OpenedFor users(RELATE::USERFILE);
  // Cleared first, so that if the file does not open the mail text is blank instead of left over
  // from an earlier record.
  CLEAR(USERFILE);
  USR.USERID = UserID;
  if (users.opened()) GetFormRecord(USERFILE, USR.KEYUSERID);
}

BYTE& DesignedReportForm::pdfWanted() { return ReportPdfRequest; }

BYTE DesignedReportForm::pdfOpenAfter() { return PDFOPTIONS(); }

void DesignedReportForm::mailPdf() {
  // Asked before the target is built, since an override may change the MM fields read below.
  if (!confirmMailRecipient()) return;
  ReportMailTarget target{CLIP(MM.TOADDRESS.view()), CLIP(MM.TONAME.view()), CLIP(MM.SUBJECT.view()),
                          CLIP(USR.EMAILMESSAGE.view())};
  for (const std::string& error : MailPdfTo(2, CLIP(PDFFILENAME.view()), target))
    MESSAGE(error, "Email Report (pdf)", Icon::Exclamation);
}

}  // namespace kv
