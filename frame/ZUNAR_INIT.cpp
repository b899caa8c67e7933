#include "frame/LibraryFiles.h"
#include "frame/ZunarLibrary.h"
#include "platform/data/File.h"
#include "platform/data/FileManager.h"
#include "platform/runtime/Procedures.h"
#include "platform/kits/MailSettings.h"
#include "platform/kits/SiblingLibrary.h"

namespace kv {

// The calling thread's managers only: each thread has its own, and those of
// other threads are left as they are. A file of the list that the
// dictionary does not declare yet is passed over; once declared, it is
// found here by its label.
void ZunarLibrary::giveErrorsToFileManagers(ERRORCLASS& errors) {
  for (std::string_view label : LibraryFileLabels) {
    if (File* file = File::find(label)) file->access().SETERRORS(errors);
  }
}

void ZunarLibrary::init(ERRORCLASS* errors, INICLASS* settings) {
  if (initDone_.exchange(true)) return;
  // A null manager leaves the library's own in place.
  if (errors) setCurrentErrors(errors);
  if (settings) setCurrentSettings(settings);
  if (ERRORCLASS* current = currentErrors()) giveErrorsToFileManagers(*current);
  // The siblings get the managers exactly as the host passed them, nulls
  // included: each keeps its own in place of a null.
  for (SiblingLibrary* sibling : parts_.siblings) sibling->INIT(errors, settings);
  // Reports mailed from the previewer go by SMTP for users who set a server up.
  InstallSmtpReportMailer();
}

void ZUNAR_INIT(ERRORCLASS* errors, INICLASS* settings) { TheLibrary().init(errors, settings); }

namespace {

// Run by name (a host menu, a script), it has no managers to hand over.
const ProcedureRegistration initRegistration{"ZUNAR:INIT", ProcedureKind::Exported, [] { ZUNAR_INIT(nullptr, nullptr); }};

}  // namespace

}  // namespace kv
