// UpdateARCCard: the form "Form ARCCard" on which a user adds, changes,
// views or deletes one card of a customer: its brand, the last four digits
// of its number and its expiry. The processor's token of a stored card is
// a secret: the form shows it masked and never lets it be typed, restored
// from history or remembered for easy entry.
//
// GLOBALREQUEST: 1 add (ARCC:CUSTOMERID holds the customer's number), 2
// change, 3 delete, 6 view the card in the ARCCARD buffer. GLOBALRESPONSE
// answers 1 when the card was saved or deleted, 2 otherwise.
#include "customers/UpdateARCCard.h"

#include <array>
#include <charconv>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCCARD.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/CardTokens.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Keys.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARCCardInternal {

constexpr std::array<const char*, 12> months{"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
constexpr int yearsOffered = 12;

// Controls of the window "P114$WINDOW".
constexpr int BrandList = 2;
constexpr int DigitsEntry = 4;
constexpr int MonthList = 6;
constexpr int YearList = 8;
constexpr int TokenPrompt = 9;
constexpr int TokenText = 10;
constexpr int OkButton = 11;
constexpr int CancelButton = 12;

// Field numbers of ARCCARD for the history key.
constexpr int MaskedAccountField = 3;
constexpr int BrandField = 8;

thread_local std::vector<unsigned char> savedCard;

int monthNumber(std::string_view name) {
  for (std::size_t m = 0; m < months.size(); ++m) {
    if (CLIP(name) == months[m]) return static_cast<int>(m + 1);
  }
  return 0;
}

std::string twoDigits(long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

struct CardCheck {
  bool (*missing)(const std::string& month, LONG year);
  const char* title;
  const char* text;
  int focus;
};

const CardCheck cardChecks[] = {
    {[](const std::string&, LONG) { return ARCC.BRAND.empty(); }, "Card Brand Missing", "Please supply a card brand.",
     BrandList},
    {[](const std::string&, LONG) { return ARCC.MaskedAccount.empty(); }, "Card Number Missing",
     "Please supply the last four digist of the card number.", DigitsEntry},
    {[](const std::string& month, LONG) { return CLIP(month).empty(); }, "Expiration Month Missing",
     "Please supply an expiration month.", MonthList},
    {[](const std::string&, LONG year) { return year == 0; }, "Expiration Year Missing",
     "Please supply an expiration year.", YearList},
};

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("UpdateARCCard"), QuickWindow(window) {
    EditPopup = true;
    F10AcceptsOk = true;
    Names.bindVariable("LOC:EXPIRATIONMONTH", ExpirationMonth);
    Names.bindVariable("LOC:EXPIRATIONYEAR", ExpirationYear);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = BrandList;
    HistoryKey = KeyCode::Ctrl + 'H';
    AddHistoryFile(savedCard);
    AddHistoryField(BrandList, BrandField);
    AddHistoryField(DigitsEntry, MaskedAccountField);
    AddUpdateFile(RELATE::ARCCARD);
    AddItem(CancelButton, RequestCancelled);
    filesOpened_ = RELATE::ARCCARD.Open() == Level::Benign;
    OkControl = OkButton;
    customerId_ = ARCC.CUSTOMERID;
    if (Request != InsertRecord && ACCESS::ARCCARD.Fetch(ARCC.KEYRECORDID) != Level::Benign) return Level::Notify;
    if (Request == ViewRecord) {
      CanInsert = CanChange = CanDelete = false;
    } else if (PRIMEUPDATE() != Level::Benign) {
      return Level::Notify;
    }
    OpenFrameWindow(QuickWindow, &Names);
    RememberEntries({"?ARCC:MaskedAccount"});
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    if (Request == ViewRecord) {
      for (int list : {BrandList, MonthList, YearList}) QuickWindow[list].disabled = true;
      QuickWindow[DigitsEntry].readOnly = true;
    }
    unpackExpiry();
    showToken();
    SetUpHelp("UpdateARCCard");
    return Level::Benign;
  }

  int Kill() override {
    if (int level = FrameWindowManager::Kill()) return level;
    if (filesOpened_) RELATE::ARCCARD.Close();
    return Level::Benign;
  }

  int Ask() override {
    switch (Request) {
      case InsertRecord: QuickWindow.title = "Adding a Credit Card"; break;
      case ChangeRecord: QuickWindow.title = "Changing a Credit Card"; break;
      case DeleteRecord: QuickWindow.title = "Deleting a Credit Card"; break;
      case ViewRecord: QuickWindow.title = "View Record"; break;
      default: break;
    }
    return FrameWindowManager::Ask();
  }

  // The card belongs to the customer it came in with.
  void PRIMEFIELDS() override { ARCC.CUSTOMERID = customerId_; }

  int TAKEACCEPTED() override {
    if (ACCEPTED() == OkButton && (Request == InsertRecord || Request == ChangeRecord)) {
      for (const CardCheck& check : cardChecks) {
        if (check.missing(ExpirationMonth.str(), ExpirationYear)) {
          MESSAGE(check.text, check.title, Icon::Asterisk);
          SELECT(check.focus);
          return Level::Notify;
        }
      }
      ARCC.EXPIRYDATE = PackExpiry(ExpirationMonth.view(), ExpirationYear);
    }
    return FrameWindowManager::TAKEACCEPTED();
  }

private:
  // The month and year lists from the stored expiry; a card without one
  // offers the years from this one and has none chosen.
  void unpackExpiry() {
    std::string_view expiry = ARCC.EXPIRYDATE.view();
    ExpirationMonth = ExpiryMonthName(expiry);
    LONG firstYear = ARCC.EXPIRYDATE.empty() ? YEAR(TODAY()) : ExpiryYear(expiry);
    Control& years = QuickWindow[YearList];
    years.choices.clear();
    years.choiceValues.clear();
    for (LONG y = firstYear; y < firstYear + yearsOffered; ++y) {
      years.choices.push_back(std::to_string(y));
      years.choiceValues.push_back(std::to_string(y));
    }
    ExpirationYear = ARCC.EXPIRYDATE.empty() ? 0 : firstYear;
    DISPLAY();
  }

  // A card stored at the processor is the processor's: its brand, digits
  // and expiry stay as stored, and its token shows masked.
  void showToken() {
    std::string token = CardTokenOf(ARCC);
    if (token.empty() && ARCC.SealedToken.empty()) return;
    for (int c : {BrandList, DigitsEntry, MonthList, YearList}) QuickWindow[c].disabled = true;
    QuickWindow[TokenPrompt].hidden = false;
    QuickWindow[TokenText].text = MaskedToken(token);
    QuickWindow[TokenText].hidden = false;
  }

  Window& QuickWindow;
  Bindings Names;
  STRING<10> ExpirationMonth;
  LONG ExpirationYear = 0;
  ULONG customerId_ = 0;
  bool filesOpened_ = false;
};

}  // namespace UpdateARCCardInternal

std::string ExpiryMonthName(std::string_view expiry) {
  using namespace UpdateARCCardInternal;
  std::string_view digits = expiry.substr(0, 2);
  int month = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), month);
  if (digits.size() != 2 || error != std::errc() || end != digits.data() + 2 || month < 1 || month > 12) return {};
  return months[static_cast<std::size_t>(month - 1)];
}

LONG ExpiryYear(std::string_view expiry) {
  if (CLIP(expiry).empty()) return 0;
  std::string_view digits = expiry.size() >= 5 ? expiry.substr(3, 2) : std::string_view();
  int year = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), year);
  return 2000 + year;
}

std::string PackExpiry(std::string_view monthName, LONG year) {
  using namespace UpdateARCCardInternal;
  return twoDigits(monthNumber(monthName)) + "/" + twoDigits(year - 2000);
}

std::string MaskedToken(std::string_view token) { return MaskSecret(token); }

void UpdateARCCard() {
  using namespace UpdateARCCardInternal;
  Window QuickWindow("zunar$zunardb", "P114$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(UpdateARCCard);

}  // namespace kv
