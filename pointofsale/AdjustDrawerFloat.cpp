// AdjustDrawerFloat: a pay-in ("Adding Money to Cash Drawer") or a pay-out
// ("Removing Cash from Cash Drawer") of the register in the CSBATCH buffer.
// The cashier counts the cash by denomination or types the amount, names
// its source or destination with a ledger account, and may have another
// user confirm with that user's password. OK moves the register's float
// and hands the movement back (SaleHandOver) for the caller to record.
//
// The confirming user is checked against the stored password hash
// (frame/UserPassword.h) and may not be the cashier. A float that cannot be
// written is told and nothing is moved.
#include <array>
#include <string>
#include <vector>

#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "frame/UserPassword.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/SaleHandOver.h"
#include "receivables/RegisterTotals.h"

namespace kv {

namespace AdjustDrawerFloatInternal {

// The window has this many count, name and value controls, numbered from 1 in their USE names, and
// the table is kept at this length, so the loops index the arrays and table_ without further
// checks.
constexpr int Rows = 14;
constexpr const char* TableName = "POS Denominations";

struct Denomination {
  std::string name;
  REAL value = 0;
};

// Used when no stored table is found. The list has exactly 14 entries to match Rows; the last is
// blank, and showDenominations hides the count field of a row without a name.
std::vector<Denomination> defaultDenominations() {
  return {{"Pennies", 0.01},           {"Nickels", 0.05},          {"Dimes", 0.10},
          {"Quarters", 0.25},          {"50 Cent Pieces", 0.50},   {"Dollar Coins", 1.00},
          {"One Dollar Bills", 1.00},  {"Two Dollar Bills", 2.00}, {"Five Dollar Bills", 5.00},
          {"Ten Dollar Bills", 10.00}, {"Twenty Dollar Bills", 20.00}, {"Fifty Dollar Bills", 50.00},
          {"Hundred Dollar Bills", 100.00}, {"", 0}};
}

// The table in its stored form: per row the name in 20 characters and the
// value in 10, zero-filled with four decimals (0.25 is "00000.2500").
std::string storedTable(const std::vector<Denomination>& rows) {
  std::string text;
  for (const Denomination& row : rows) {
    // Cutting and then padding gives each name exactly 20 characters. Every row must come out 30
    // long, because tableFrom finds row i at offset i * 30 and looks for no separators.
    std::string name = row.name.substr(0, std::min<std::size_t>(row.name.size(), 20));
    name.resize(20, ' ');
    char value[32];
    std::snprintf(value, sizeof value, "%010.4f", row.value);
    // A value too large for the picture prints longer than 10 characters, so it is cut to keep the
    // rows after it at their offsets.
    text += name + std::string(value).substr(0, 10);
  }
  return text;
}

// Reads back what storedTable writes. Row index 3 starts at 90: its name is in 90 to 109 and its
// value in 110 to 119. Text that ends early gives blank rows with value 0, so the result has 14
// rows whatever the length.
std::vector<Denomination> tableFrom(std::string_view stored) {
  std::vector<Denomination> rows;
  for (int i = 0; i < Rows; ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * 30;
    Denomination row;
    if (at < stored.size()) {
      row.name = CLIP(stored.substr(at, 20));
      // substr throws when it starts beyond the end, so a last row cut off inside its name keeps
      // the name and the value 0.
      if (at + 20 < stored.size()) {
        const std::string value = TRIM(std::string(stored.substr(at + 20, 10)));
        row.value = value.empty() ? 0 : std::strtod(value.c_str(), nullptr);
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// The window's manager. Init fills the fields and opens the window, TAKEACCEPTED sends each
// accepted control to its handler, and ok() is the one path that changes the register. The
// movement's fields live in the shared SaleHandOver, so what is entered here is what the caller
// finds there afterwards.
class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window)
      : FrameWindowManager("AdjustDrawerFloat"), Form(window), HandOver(CurrentSaleHandOver()) {
    Names.bindVariable("LOC:Date", Date);
    Names.bindVariable("LOC:Time", Time);
    Names.bindVariable("LOC:User", User);
    Names.bindVariable("LOC:ConfirmedName", ConfirmedName);
    Names.bindVariable("LOC:Password", Password);
    Names.bindVariable("LOC:EditDenominations", EditDenominations);
    Names.bindVariable("MOD:AMOUNT", HandOver.AMOUNT);
    Names.bindVariable("MOD:CONFIRMEDBY", HandOver.CONFIRMEDBY);
    Names.bindVariable("MOD:DESTINATION", HandOver.DESTINATION);
    Names.bindVariable("MOD:DESTINATIONACCOUNT", HandOver.DESTINATIONACCOUNT);
    Names.bindVariable("MOD:ACCOUNTDESCRIPTION", HandOver.ACCOUNTDESCRIPTION);
    // The controls are numbered from 1 and the arrays from 0: LOC:Count1 belongs to Counts[0], and
    // LOC:Count14 to Counts[13].
    for (int i = 0; i < Rows; ++i) {
      const std::string n = std::to_string(i + 1);
      Names.bindVariable("LOC:DenomName" + n, ShownNames[i]);
      Names.bindVariable("LOC:Count" + n, Counts[i]);
      Names.bindVariable("LOC:EditName" + n, EditNames[i]);
      Names.bindVariable("LOC:EditValue" + n, EditValues[i]);
    }
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    // The files must be open before the steps below, which read the user's name, the account
    // description and the stored denominations.
    files_ = std::make_unique<OpenedFor>(std::initializer_list<FILEMANAGER*>{
        &ACCESS::CSBATCH, &ACCESS::USERFILE, &ACCESS::SYSTEMS, &ACCESS::GLMASTER, &ACCESS::ARLIMITS});
    // Only "R" makes this a pay-out; any other mode is a pay-in. The choice decides the wording,
    // the destinations offered and the direction moveFloat passes on.
    payOut_ = CLIP(HandOver.DrawerMode.view()) == "R";
    Date = TRIM(FORMAT(Value(TODAY()), "@d4"));
    Time = CLOCK();
    HandOver.AMOUNT = Decimal();
    User = "(" + CLIP(UserID.view()) + ") " + fullName(UserID.view());
    HandOver.DESTINATION = "Transit";
    HandOver.CONFIRMEDBY = "";
    Password = "";
    // The set-up is read before SYS.TransitAccount is used, so that the account agrees with the
    // "Transit" destination set above.
    ReadCompanySetUp();
    HandOver.DESTINATIONACCOUNT = SYS.TransitAccount;
    showAccountDescription();
    OpenFrameWindow(Form, &Names);
    // "Bank Deposit" is offered for a pay-out only.
    Form[control("?MOD:DESTINATION")].choices = payOut_
        ? std::vector<std::string>{"Transit", "Cash Vault", "Bank Deposit", "Other"}
        : std::vector<std::string>{"Transit", "Cash Vault", "Other"};
    Form[control("?MOD:DESTINATION")].choiceValues = Form[control("?MOD:DESTINATION")].choices;
    if (payOut_) {
      Form.title = "Removing Cash from Cash Drawer";
      Form[control("?MOD:AMOUNT:PROMPT")].text = "Amount Removed from Drawer";
      Form[control("?MOD:DESTINATION:PROMPT")].text = "Destination";
    }
    // The opening destination is Transit, whose account comes from the set-up. destinationChosen
    // opens this group for "Other" alone.
    Form[control("?AccountGroup")].disabled = true;
    loadDenominations();
    showDenominations();
    AlertFrameKeys();
    SetUpHelp("AdjustDrawerFloat");
    DISPLAY();
    return Level::Benign;
  }

  // The frame is closed first and the files are released after it. The reset does no harm when
  // Init ended before opening them, as the pointer is then still null.
  int Kill() override {
    int level = FrameWindowManager::Kill();
    files_.reset();
    return level;
  }

  int TAKEACCEPTED() override {
    if (int level = FrameWindowManager::TAKEACCEPTED()) return level;
    const int accepted = ACCEPTED();
    // Accepting any one of the counts works out the whole amount again, so it replaces an amount
    // typed before.
    for (int i = 0; i < Rows; ++i) {
      if (accepted == control("?LOC:Count" + std::to_string(i + 1))) totalDenominations();
    }
    if (accepted == control("?LOC:EditDenominations")) editDenominations();
    else if (accepted == control("?MOD:DESTINATION")) destinationChosen();
    else if (accepted == control("?MOD:DESTINATIONACCOUNT")) accountAccepted(false);
    else if (accepted == control("?LookupAccount")) accountAccepted(true);
    else if (accepted == control("?MOD:CONFIRMEDBY")) confirmingUserAccepted(false);
    else if (accepted == control("?LookupUser")) confirmingUserAccepted(true);
    else if (accepted == control("?OK")) ok();
    else if (accepted == control("?Cancel")) POST(Event::CloseWindow);
    return Level::Benign;
  }

  using FrameWindowManager::Run;

private:
  int control(std::string_view use) const { return Form.number(use); }

  // The full name, or an empty string when the user is not on file. The record buffer is cleared
  // before the argument is read, so a caller must not pass a view into USR itself.
  static std::string fullName(std::string_view user) {
    CLEAR(USERFILE);
    USR.USERID = user;
    GET(USERFILE, USR.KEYUSERID);
    return ERRORCODE() == 0 ? CLIP(USR.FULLNAME.view()) : std::string();
  }

  static bool userExists(std::string_view user) {
    CLEAR(USERFILE);
    USR.USERID = user;
    GET(USERFILE, USR.KEYUSERID);
    return ERRORCODE() == 0;
  }

  // Looks up the account now in the hand-over. An account that is not found leaves the description
  // empty, and accountAccepted reads that as unknown. The text is cut to 30 characters.
  void showAccountDescription() {
    CLEAR(GLMASTER);
    GLM.Account = HandOver.DESTINATIONACCOUNT;
    GET(GLMASTER, GLM.KEYACCOUNT);
    const std::string description = ERRORCODE() == 0 ? CLIP(GLM.Description.view()) : std::string();
    HandOver.ACCOUNTDESCRIPTION = description.substr(0, std::min<std::size_t>(description.size(), 30));
  }

  // ---- denominations ----

  void loadDenominations() {
    CLEAR(ARLIMITS);
    ARL.REPORT = TableName;
    // SET and NEXT give the first record at or after this key, which may belong to another report.
    // The name is therefore compared before its memo is taken as the table.
    SET(ARL.KEYREPORT, ARL.KEYREPORT);
    NEXT(ARLIMITS);
    if (ERRORCODE() == 0 && CLIP(ARL.REPORT.view()) == TableName) table_ = tableFrom(ARL.MemoField.view());
    else table_ = defaultDenominations();
    table_.resize(Rows);
  }

  // Fills both sets of controls from table_ and shows one of them: names with counts normally, or
  // editable names with values while EditDenominations is 1. Because the edit fields are filled
  // again here, edits that were not saved into table_ are dropped.
  void showDenominations() {
    for (int i = 0; i < Rows; ++i) {
      ShownNames[i] = table_[i].name;
      EditNames[i] = table_[i].name;
      EditValues[i] = table_[i].value;
      const std::string n = std::to_string(i + 1);
      const bool editing = EditDenominations == 1;
      Form[control("?LOC:Count" + n)].hidden = editing || table_[i].name.empty();
      Form[control("?LOC:DenomName" + n)].hidden = editing;
      Form[control("?LOC:EditName" + n)].hidden = !editing;
      Form[control("?LOC:EditValue" + n)].hidden = !editing;
    }
    DISPLAY();
  }

  // The values come from table_, not from the edit fields, so a changed value counts only once
  // saveDenominations has stored it.
  void totalDenominations() {
    std::vector<DenominationCount> rows;
    for (int i = 0; i < Rows; ++i) rows.push_back({table_[i].value, Counts[i]});
    HandOver.AMOUNT = CountedCash(rows);
    DISPLAY();
  }

  void editDenominations() {
    // The box has already taken its new state: 0 means editing has just ended and the rows are to
    // be saved, 1 means it begins and they only need showing.
    if (EditDenominations == 0) saveDenominations();
    showDenominations();
  }

  // Writes the edited rows to the one ARLIMITS record under TableName, adding that record the
  // first time. table_ changes only after a successful write; on each failure it keeps the former
  // rows, and showDenominations then puts those back on the window.
  void saveDenominations() {
    std::vector<Denomination> rows;
    for (int i = 0; i < Rows; ++i) rows.push_back({CLIP(EditNames[i].view()), EditValues[i]});
    CLEAR(ARLIMITS);
    ARL.REPORT = TableName;
    SET(ARL.KEYREPORT, ARL.KEYREPORT);
    NEXT(ARLIMITS);
    const bool found = ERRORCODE() == 0 && CLIP(ARL.REPORT.view()) == TableName;
    if (!found) {
      // NEXT may have left another report's record in the buffer. It is cleared so that none of
      // its fields get into the new record.
      CLEAR(ARLIMITS);
      if (!ReserveAutoNumber(ARLIMITS)) {
        MESSAGE(ERROR() + " Saving ARLimits");
        return;
      }
      ARL.REPORT = TableName;
    }
    ARL.MemoField = storedTable(rows);
    if (found) PUT(ARLIMITS);
    else ADD(ARLIMITS);
    // One test serves both the PUT and the ADD. Only a new record had a number reserved, so only
    // that one is released on failure.
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Saving ARLimits");
      if (!found) ReleaseAutoNumber(ARLIMITS);
      return;
    }
    table_ = rows;
  }

  // ---- source, account, confirming user ----

  void destinationChosen() {
    // Each fixed destination brings its own account from the set-up, while "Other" empties the
    // account and lets the cashier enter one. The description is looked up last, since it depends
    // on the account just set.
    const std::string destination = CLIP(HandOver.DESTINATION.view());
    const bool other = destination == "Other";
    if (other) HandOver.DESTINATIONACCOUNT = "";
    else if (destination == "Transit") HandOver.DESTINATIONACCOUNT = SYS.TransitAccount;
    else if (destination == "Cash Vault") HandOver.DESTINATIONACCOUNT = SYS.CashVaultAccount;
    else if (destination == "Bank Deposit") HandOver.DESTINATIONACCOUNT = SYS.CashAccount;
    Form[control("?AccountGroup")].disabled = !other;
    showAccountDescription();
    DISPLAY();
  }

  // Opens the account list when the lookup button asks for it or when a typed account is unknown.
  // An empty account passes without the list.
  void accountAccepted(bool lookup) {
    showAccountDescription();
    const bool known = !CLIP(HandOver.ACCOUNTDESCRIPTION.view()).empty();
    if (lookup || (!CLIP(HandOver.DESTINATIONACCOUNT.view()).empty() && !known)) {
      GLOBALREQUEST = SelectRecord;
      // The response is reset so that an earlier completed request cannot pass for a selection
      // made now.
      GLOBALRESPONSE = 0;
      if (CallProcedure("BROWSEGLMASTER") && GLOBALRESPONSE == RequestCompleted) {
        // The selected account is copied before showAccountDescription runs, because that clears
        // the GLMASTER buffer it comes from.
        HandOver.DESTINATIONACCOUNT = GLM.Account;
        showAccountDescription();
      } else {
        SELECT(control("?MOD:DESTINATIONACCOUNT"));
      }
    }
    DISPLAY();
  }

  // Works like accountAccepted for the user: a typed ID that is not on file opens the user list,
  // and an empty one is accepted. USR.USERID is copied out first because fullName clears that
  // buffer.
  void confirmingUserAccepted(bool lookup) {
    const std::string user = CLIP(HandOver.CONFIRMEDBY.view());
    if (lookup || (!user.empty() && !userExists(user))) {
      GLOBALREQUEST = SelectRecord;
      GLOBALRESPONSE = 0;
      if (CallProcedure("SelectUser") && GLOBALRESPONSE == RequestCompleted) HandOver.CONFIRMEDBY = USR.USERID;
      else SELECT(control("?MOD:CONFIRMEDBY"));
    }
    const std::string name = fullName(HandOver.CONFIRMEDBY.view());
    ConfirmedName = name.substr(0, std::min<std::size_t>(name.size(), 20));
    DISPLAY();
  }

  // A blank confirming user needs no check; another user's password must
  // match that user's stored hash.
  bool confirmationHolds() {
    const std::string user = CLIP(HandOver.CONFIRMEDBY.view());
    if (user.empty()) return true;
    if (!userExists(user)) {
      MESSAGE("The User ID entered in the 'Confirmed By' field is invalid.", "Invalid User ID", Icon::Exclamation);
      SELECT(control("?MOD:CONFIRMEDBY"));
      return false;
    }
    // Letter case is ignored, so the signed-on user cannot pass as another by typing the same ID
    // in different case.
    if (UPPER(user) == UPPER(CLIP(UserID.view()))) {
      MESSAGE("The cash must be confirmed by a user other than the one signed on.", "Invalid User ID",
              Icon::Exclamation);
      SELECT(control("?MOD:CONFIRMEDBY"));
      return false;
    }
    if (CheckUserPassword(user, CLIP(Password.view())) != UserPasswordCheck::Matches) {
      MESSAGE("The user password for " + fullName(user) + " is invalid.", "Invalid Password", Icon::Exclamation);
      SELECT(control("?LOC:Password"));
      return false;
    }
    return true;
  }

  // The confirmation is checked before the question is asked, and the float is moved only after
  // Yes. A refusal, a No or a failed write leaves the window open with its entries, and
  // DrawerAdjusted is not set.
  void ok() {
    if (!confirmationHolds()) return;
    const std::string amount = CLIP(EDITCURRENCY(HandOver.AMOUNT, "Amount", ""));
    const bool yes =
        payOut_ ? MESSAGE("Are you sure you want to remove " + amount + "|from the cash drawer?",
                          "Confirm Removal of Cash", Icon::Exclamation, "&Yes|&No", 1) == 1
                : MESSAGE("Are you sure you want to add " + amount + "|to the cash drawer?",
                          "Confirm Addition of Cash", Icon::Exclamation, "&Yes|&No", 1) == 1;
    if (!yes || !moveFloat()) return;
    HandOver.DrawerAdjusted = 1;
    POST(Event::CloseWindow);
  }

  // The register is read afresh so that no other change to it is lost; a
  // float that cannot be written is told and nothing moves.
  bool moveFloat() {
    // The number is kept aside because CLEAR wipes the buffer that identifies the register.
    const USHORT registerID = CSB.BatchID;
    CLEAR(CSBATCH);
    CSB.BatchID = registerID;
    GET(CSBATCH, CSB.KEYBATCHID);
    if (ERRORCODE() == 0) {
      CSB.FLOATAMOUNT = DrawerFloatAfter(CSB.FLOATAMOUNT, HandOver.AMOUNT, payOut_);
      PUT(CSBATCH);
    }
    // This covers both steps: if the GET failed, the PUT was skipped and its error still stands;
    // otherwise the result is that of the PUT.
    if (ERRORCODE() == 0) return true;
    MESSAGE(ERROR() + " Saving CSBatch|The drawer float was not changed.", "", Icon::Hand);
    return false;
  }

  Window& Form;
  // A reference to the shared hand-over, not a copy, so the entries outlive this window.
  SaleHandOver& HandOver;
  Bindings Names;
  STRING<30> Date;
  TIME Time = 0;
  STRING<60> User;
  STRING<20> ConfirmedName;
  STRING<20> Password;
  BYTE EditDenominations = 0;
  std::array<STRING<20>, Rows> ShownNames;
  std::array<USHORT, Rows> Counts{};
  std::array<STRING<20>, Rows> EditNames;
  std::array<REAL, Rows> EditValues{};
  // The denominations in force, as loaded or last saved; the edit fields hold changes not yet
  // stored.
  std::vector<Denomination> table_;
  bool payOut_ = false;
  std::unique_ptr<OpenedFor> files_;
};

}  // namespace AdjustDrawerFloatInternal

void AdjustDrawerFloat() {
  using namespace AdjustDrawerFloatInternal;
  Window window("zunar$zunarpos", "AdjustDrawerFloat$WINDOW");
  ThisWindow manager(window);
  manager.Run();
  // OK and Cancel both end in the same close event, so the response is taken from DrawerAdjusted,
  // which ok() sets to 1 once the float is written.
  GLOBALRESPONSE = CurrentSaleHandOver().DrawerAdjusted == 1 ? RequestCompleted : RequestCancelled;
}

KV_EXPORTED_PROCEDURE(AdjustDrawerFloat);

}  // namespace kv
