#include "invoices/entry/OwnerNotes.h"

#include <string>

#include "platform/data/FileStatements.h"
#include "platform/dictionary/NOTES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TagQueue.h"

namespace kv {

void TagAllNotesOf(std::string_view ownerKind, std::string_view owner) {
  TAGQUE2.Free();
  NOTESRecord kept = NOTE;
  CLEAR(NOTES);
  NOTE.Filename = std::string(ownerKind);
  NOTE.EntityID = std::string(owner);
  SET(NOTE.KEYENTITYID, NOTE.KEYENTITYID);
  for (NEXT(NOTES); ERRORCODE() == 0; NEXT(NOTES)) {
    if (UPPER(CLIP(NOTE.Filename.view())) != UPPER(CLIP(ownerKind)) || CLIP(NOTE.EntityID.view()) != CLIP(owner)) {
      break;
    }
    Tag(TAGQUE2, static_cast<LONG>(NOTE.RECORDID));
  }
  NOTE = kept;
}

// The note report learns whose notes it prints from JOBFIELD and
// REPORTFILTER; REPORTFILTER is emptied afterwards, since other events of
// the forms read it.
void PrintNotesOf(std::string_view ownerKind, std::string_view owner) {
  JOBFIELD = std::string(ownerKind);
  REPORTFILTER = std::string(owner);
  LIMITPRINTNOTES();
  REPORTFILTER = "";
}

}  // namespace kv
