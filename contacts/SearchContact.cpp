// SearchContact: see SearchContact.h. The contacts are read once, in
// company-name order, when the window opens; Go filters them in memory. OK
// (F10, a double click, or the focus arriving on it) answers the
// highlighted contact; Cancel answers nothing.
#include "contacts/SearchContact.h"

#include "frame/TextSearchWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

// One value for the process: the caller reads it on its thread right after
// the window closes.
LONG FoundContactID = 0;

namespace SearchContactInternal {

struct MatchRow {
  STRING<60> Company;
  STRING<60> Contact;
  LONG RecordID = 0;

  std::vector<FieldRef> kvFields() { return {fieldRef(Company), fieldRef(Contact), fieldRef(RecordID)}; }
};

std::vector<ContactSearchRow> readContacts() {
  std::vector<ContactSearchRow> rows;
  SET(CMMASTERRecord::KEYCOMPANY);
  for (NEXT(CMMASTER); ERRORCODE() == 0; NEXT(CMMASTER)) {
    if (CMM.RecordID == 0) continue;
    rows.push_back({CLIP(CMM.Name.view()), CLIP(CMM.Contact.view()), static_cast<LONG>(CMM.RecordID)});
  }
  if (ERRORCODE() != ErrorCode::RecordNotAvailable) MESSAGE(ERROR() + " Accessing CMMaster");
  return rows;
}

class ThisWindow : public TextSearchWindow {
public:
  ThisWindow(Window& window, Queue<MatchRow>& rows) : TextSearchWindow("SearchContact", window, "SearchContact"), Rows(rows) {
    Resizes = false;
  }

private:
  bool openFiles() override {
    RELATE::CMMASTER.SETOPENRELATED();
    if (RELATE::CMMASTER.Open() != Level::Benign) return false;
    All = readContacts();
    return true;
  }

  void closeFiles() override { RELATE::CMMASTER.Close(); }

  void showFound(std::string_view typed) override {
    Rows.Free();
    for (const ContactSearchRow& m : MatchingContacts(All, typed)) {
      Rows.Company = m.company;
      Rows.Contact = m.contact;
      Rows.RecordID = m.recordId;
      Rows.Add();
    }
    showRows(Rows, Rows.Records() > 0 ? 1 : 0);
  }

  void takeChoice(int row) override {
    if (row < 1 || row > Rows.Records()) return;
    Rows.Get(row);
    FoundContactID = Rows.RecordID;
  }

  Queue<MatchRow>& Rows;
  std::vector<ContactSearchRow> All;
};

}  // namespace SearchContactInternal

std::vector<ContactSearchRow> MatchingContacts(const std::vector<ContactSearchRow>& all, std::string_view typed) {
  std::string wanted = UPPER(CLIP(typed));
  if (wanted.empty()) return all;
  std::vector<ContactSearchRow> found;
  for (const ContactSearchRow& row : all) {
    if (UPPER(row.company).find(wanted) != std::string::npos || UPPER(row.contact).find(wanted) != std::string::npos) {
      found.push_back(row);
    }
  }
  return found;
}

void SearchContact() {
  using namespace SearchContactInternal;
  Queue<MatchRow> rows;
  Window SearchWindow("zunar$zunarcma", "P260$WINDOW");
  ThisWindow manager(SearchWindow, rows);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(SearchContact);

}  // namespace kv
