// SearchContact: see SearchContact.h. Each search (the window's opening,
// which lists every contact, and each Go) asks the database for the
// contacts whose company or contact person can hold the text, reading only
// those two fields and the number, and puts them in company-name order. OK
// (F10, a double click, or the focus arriving on it) answers the
// highlighted contact; Cancel answers nothing.
#include "contacts/SearchContact.h"

#include <algorithm>
#include <numeric>

#include "customers/SearchARCust.h"

#include "frame/TextSearchWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/data/ViewManager.h"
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

class ThisWindow : public TextSearchWindow {
public:
  ThisWindow(Window& window, Queue<MatchRow>& rows) : TextSearchWindow("SearchContact", window, "SearchContact"), Rows(rows) {
    Resizes = false;
  }

private:
  bool openFiles() override {
    RELATE::CMMASTER.SETOPENRELATED();
    return RELATE::CMMASTER.Open() == Level::Benign;
  }

  void closeFiles() override { RELATE::CMMASTER.Close(); }

  void showFound(std::string_view typed) override {
    Rows.Free();
    std::vector<ContactSearchRow> found = FindContacts(typed);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Accessing CMMaster");
    for (const ContactSearchRow& m : found) {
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

std::vector<ContactSearchRow> FindContacts(std::string_view typed) {
  VIEWMANAGER view(CMMASTER);
  view.ReadFields({&CMM.RecordID, &CMM.Name, &CMM.Contact});
  view.AddCondition("p.\"RecordID\" <> 0", {});
  std::string wanted = CLIP(typed);
  if (!wanted.empty()) {
    std::string pattern = ContainsLikePattern(wanted);
    view.AddCondition("p.\"Name\" LIKE ? ESCAPE '\\' OR p.\"Contact\" LIKE ? ESCAPE '\\'", {Value(pattern), Value(pattern)});
  }
  if (view.Open() != Level::Benign) return {};
  // Read in record order, which finds the few that match sooner than a
  // walk down the company key, and put in its order after (record order
  // standing between equal names, as in the key).
  std::vector<ContactSearchRow> candidates;
  while (view.Next() == Level::Benign)
    candidates.push_back({CLIP(CMM.Name.view()), CLIP(CMM.Contact.view()), static_cast<LONG>(CMM.RecordID)});
  bool read = ERRORCODE() == ErrorCode::RecordNotAvailable;
  view.Close();
  if (!read) return {};
  ClearError();
  std::vector<ContactSearchRow> matches = MatchingContacts(candidates, typed);
  std::vector<std::string> keys;
  keys.reserve(matches.size());
  for (const ContactSearchRow& m : matches) keys.push_back(NoCaseKeyOrder(m.company));
  std::vector<std::size_t> order(matches.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<ContactSearchRow> found;
  found.reserve(order.size());
  for (std::size_t i : order) found.push_back(std::move(matches[i]));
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
