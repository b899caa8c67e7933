// SearchARCust: the window opens with every customer the customer list
// shows, in name order; Go keeps those whose external ID, name or address
// contains the search text. The database picks the customers (FindCustomers),
// so that a search of a large file reads only what it finds. OK (F10, a double click, or the focus arriving
// on OK) answers the highlighted customer; Cancel answers 0.
#include "customers/SearchARCust.h"

#include <algorithm>

#include "frame/TextSearchWindow.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SearchARCustInternal {

constexpr std::size_t AddressLength = 200;
constexpr std::size_t SearchTextLength = 280;

struct MatchRow {
  ULONG CustomerID = 0;
  STRING<20> ExternalID;
  STRING<60> CustomerName;
  STRING<200> Address;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(CustomerID), fieldRef(ExternalID), fieldRef(CustomerName), fieldRef(Address)};
  }
};

struct ColumnCaption {
  CustomerSearchColumn column;
  const char* caption;
};
const ColumnCaption captions[] = {{CustomerSearchColumn::CustomerID, "Customer ID"},
                                  {CustomerSearchColumn::ExternalID, "External ID"},
                                  {CustomerSearchColumn::CustomerName, "Customer Name"},
                                  {CustomerSearchColumn::Address, "Address"}};

// The stored columns joined as CustomerSearchCandidateOf joins them, before
// the address and the whole are cut to their lengths: what the search text
// begins with, so whatever the search text holds this holds too.
constexpr const char* StoredSearchText =
    "p.\"ExternalID\" || ' ' || p.\"CustomerName\" || ' ' || p.\"Address\""
    " || CASE WHEN p.\"Address2\" <> '' THEN ', ' || p.\"Address2\" ELSE '' END"
    " || CASE WHEN p.\"City\" <> '' THEN ', ' || p.\"City\" ELSE '' END"
    " || CASE WHEN p.\"State\" <> '' THEN ', ' || p.\"State\" ELSE '' END"
    " || ' ' || p.\"Zip\"";

// The fields of ARCUST that CustomerSearchCandidateOf reads.
FieldsRead CandidateFields() {
  return {&ARC.CustomerID, &ARC.ExternalID, &ARC.CustomerName, &ARC.Address,
          &ARC.Address2,   &ARC.City,       &ARC.State,        &ARC.Zip};
}

// Whether the candidate's search text, in capitals, holds `upperWanted`
// (the typed text clipped and in capitals); a blank text is in every one.
bool holdsUpper(const CustomerSearchCandidate& candidate, const std::string& upperWanted) {
  if (upperWanted.empty()) return true;
  return UPPER(candidate.SearchText).find(upperWanted) != std::string::npos;
}

int compareText(const std::string& a, const std::string& b) { return UPPER(a).compare(UPPER(b)); }

int compareBy(const CustomerSearchCandidate& a, const CustomerSearchCandidate& b, CustomerSearchColumn column) {
  switch (column) {
    case CustomerSearchColumn::CustomerID: return a.CustomerID < b.CustomerID ? -1 : (a.CustomerID > b.CustomerID);
    case CustomerSearchColumn::ExternalID: return compareText(a.ExternalID, b.ExternalID);
    case CustomerSearchColumn::CustomerName: return compareText(a.CustomerName, b.CustomerName);
    case CustomerSearchColumn::Address: return compareText(a.Address, b.Address);
  }
  return 0;
}

class ThisWindow : public TextSearchWindow {
public:
  ThisWindow(Window& window, Queue<MatchRow>& rows, BYTE showActive, BYTE showInactive)
      : TextSearchWindow("SearchARCust", window, ""), Rows(rows), ShowActive(showActive), ShowInactive(showInactive) {
    SelectsListAfterGo = false;
  }

  ULONG Answer = 0;

private:
  // The window opens without the file when it cannot be opened: the search
  // then tells the file's error.
  bool openFiles() override {
    RELATE::ARCUST.SETOPENRELATED();
    customersOpened_ = RELATE::ARCUST.Open() == Level::Benign;
    return true;
  }

  void closeFiles() override {
    if (customersOpened_) RELATE::ARCUST.Close();
  }

  void showFound(std::string_view typed) override {
    Matches = FindCustomers(ShowActive, ShowInactive, typed);
    if (ERRORCODE() != 0) MESSAGE(ERROR() + " Searching the Customer File");
    sortMatches();
    showMatches(0);
  }

  void sortMatches() {
    if (SortColumn == 0) SortCustomerMatches(Matches, CustomerSearchColumn::CustomerName, false);
    else SortCustomerMatches(Matches, static_cast<CustomerSearchColumn>(SortColumn), SortDescending);
  }

  bool sortByHeading(int column, bool shift) override {
    if (column < 1 || column > 4) return true;
    ULONG remembered = highlightedCustomer();
    if (shift) {
      SortColumn = 0;
    } else if (SortColumn == column && !SortDescending) {
      SortDescending = true;
    } else {
      SortColumn = column;
      SortDescending = false;
    }
    sortMatches();
    showMatches(remembered);
    return true;
  }

  ULONG highlightedCustomer() const {
    int row = highlightedRow();
    if (row < 1 || row > static_cast<int>(Matches.size())) return 0;
    return Matches[static_cast<std::size_t>(row - 1)].CustomerID;
  }

  void showMatches(ULONG highlight) {
    Rows.Free();
    int chosen = Matches.empty() ? 0 : 1;
    for (std::size_t i = 0; i < Matches.size(); ++i) {
      const CustomerSearchCandidate& m = Matches[i];
      Rows.CustomerID = m.CustomerID;
      Rows.ExternalID = m.ExternalID;
      Rows.CustomerName = m.CustomerName;
      Rows.Address = m.Address;
      Rows.Add();
      if (highlight && m.CustomerID == highlight) chosen = static_cast<int>(i + 1);
    }
    showRows(Rows, chosen);
    Control& rows = (*window)[list];
    rows.headings.clear();
    for (const ColumnCaption& c : captions) {
      std::string heading = c.caption;
      if (SortColumn == static_cast<int>(c.column)) heading += SortDescending ? "[-]" : "[+]";
      rows.headings.push_back(heading);
    }
  }

  void takeChoice(int) override { Answer = highlightedCustomer(); }

  Queue<MatchRow>& Rows;
  BYTE ShowActive;
  BYTE ShowInactive;
  std::vector<CustomerSearchCandidate> Matches;
  int SortColumn = 0;  // 0: no heading marked, name order
  bool SortDescending = false;
  bool customersOpened_ = false;
};

}  // namespace SearchARCustInternal

// The parts are joined in one string, each clipped where it stands: a
// search builds an address for every customer it finds.
std::string CustomerSearchAddress(std::string_view address, std::string_view address2, std::string_view city,
                                  std::string_view state, std::string_view zip) {
  std::string text(clipView(address));
  for (std::string_view part : {address2, city, state}) {
    std::string_view clipped = clipView(part);
    if (clipped.empty()) continue;
    text += ", ";
    text += clipped;
  }
  text += ' ';
  text += clipView(zip);
  if (text.size() > SearchARCustInternal::AddressLength) text.resize(SearchARCustInternal::AddressLength);
  return text;
}

CustomerSearchCandidate CustomerSearchCandidateOf() {
  using namespace SearchARCustInternal;
  CustomerSearchCandidate c;
  c.CustomerID = ARC.CustomerID;
  c.ExternalID = clipView(ARC.ExternalID.view());
  c.CustomerName = clipView(ARC.CustomerName.view());
  c.Address = CustomerSearchAddress(ARC.Address.view(), ARC.Address2.view(), ARC.City.view(), ARC.State.view(),
                                    ARC.Zip.view());
  std::string_view address = clipView(c.Address);
  c.SearchText.reserve(c.ExternalID.size() + c.CustomerName.size() + address.size() + 2);
  c.SearchText += c.ExternalID;
  c.SearchText += ' ';
  c.SearchText += c.CustomerName;
  c.SearchText += ' ';
  c.SearchText += address;
  if (c.SearchText.size() > SearchTextLength) c.SearchText.resize(SearchTextLength);
  return c;
}

std::string ContainsLikePattern(std::string_view wanted) {
  std::string pattern = "%";
  for (char c : wanted) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      pattern += '_';
      continue;
    }
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

std::string NoCaseKeyOrder(const std::string& name) {
  std::string key = toUtf8(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::vector<CustomerSearchCandidate> ReadCustomerSearchCandidates(BYTE showActive, BYTE showInactive) {
  std::vector<CustomerSearchCandidate> candidates;
  SET(ARCUSTRecord::KEYCUSTOMERNAME);
  while (true) {
    NEXT(ARCUST);
    if (ERRORCODE() != 0) break;
    if (showActive == 0 && ARC.Active != 0) continue;
    if (showInactive == 0 && ARC.Active == 0) continue;
    if (ARC.CustomerID == 0) continue;
    candidates.push_back(CustomerSearchCandidateOf());
  }
  return candidates;
}

bool CustomerSearchMatches(const CustomerSearchCandidate& candidate, std::string_view typed) {
  return SearchARCustInternal::holdsUpper(candidate, UPPER(CLIP(typed)));
}

std::vector<CustomerSearchCandidate> FindCustomers(BYTE showActive, BYTE showInactive, std::string_view typed) {
  using namespace SearchARCustInternal;
  std::vector<CustomerSearchCandidate> found;
  // Read in record order: a scan of the file finds the few that match
  // sooner than a walk down the name key, and they are put in name order
  // after (record order stands between equal names, as in the key).
  // Only the fields a candidate is made of are read: the database hands
  // over and the view decodes eight of the customer's 96 fields.
  VIEWMANAGER view(ARCUST);
  view.ReadFields(CandidateFields());
  view.AddCondition("p.\"CustomerID\" <> 0", {});
  if (showActive == 0) view.AddCondition("p.\"Active\" = 0", {});
  if (showInactive == 0) view.AddCondition("p.\"Active\" <> 0", {});
  std::string wanted = CLIP(typed);
  if (!wanted.empty()) {
    view.AddCondition(std::string(StoredSearchText) + " LIKE ? ESCAPE '\\'", {Value(ContainsLikePattern(wanted))});
  }
  if (view.Open() != Level::Benign) return found;
  const std::string upperWanted = UPPER(wanted);
  std::vector<CustomerSearchCandidate> matches;
  std::vector<std::string> nameKeys;
  while (view.Next() == Level::Benign) {
    CustomerSearchCandidate c = CustomerSearchCandidateOf();
    if (!holdsUpper(c, upperWanted)) continue;
    nameKeys.push_back(NoCaseKeyOrder(c.CustomerName));
    matches.push_back(std::move(c));
  }
  if (ERRORCODE() == ErrorCode::RecordNotAvailable) ClearError();
  view.Close();
  // The candidates are sorted by their places, each moved once after.
  std::vector<std::size_t> order(matches.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return nameKeys[a] < nameKeys[b]; });
  found.reserve(order.size());
  for (std::size_t i : order) found.push_back(std::move(matches[i]));
  return found;
}

void SortCustomerMatches(std::vector<CustomerSearchCandidate>& matches, CustomerSearchColumn column,
                         bool descending) {
  std::stable_sort(matches.begin(), matches.end(), [&](const CustomerSearchCandidate& a, const CustomerSearchCandidate& b) {
    int c = SearchARCustInternal::compareBy(a, b, column);
    return descending ? c > 0 : c < 0;
  });
}

ULONG SearchARCust(BYTE showActive, BYTE showInactive) {
  using namespace SearchARCustInternal;
  Queue<MatchRow> rows;
  Window SearchWindow("zunar$zunardb", "P42$WINDOW");
  ThisWindow manager(SearchWindow, rows, showActive, showInactive);
  manager.Run();
  return manager.Answer;
}

}  // namespace kv
