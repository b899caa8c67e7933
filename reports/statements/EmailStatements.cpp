// EmailStatements: "Email Statements to Customers", after a statement run
// that mails. The user tags the recipients, may correct one, view a
// customer's statement or print those not mailed, and sends: each
// customer's own PDF is cut out of the run's PDF and mailed by SMTP (the
// mail kit, fed one message per timer tick while fewer than 50 wait) or
// handed to the outside mail program in the user's own hand-off file.
//
// A row whose PDF could not be cut is held back and named rather than sent
// without it or with another customer's pages; the end of a send says how
// many messages went out and how many did not. Closing drops the messages
// not yet begun before it deletes the files they would attach; after a
// hand-off the customers' PDFs stay, since the outside program may still be
// reading them.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "customers/SentMailLog.h"
#include "frame/FrameWindowManager.h"
#include "frame/HandOffToMailProgram.h"
#include "frame/RunFileWithShell.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/EMAILLOG.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/MailSender.h"
#include "platform/kits/MailSettings.h"
#include "platform/kits/SmtpMailer.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementMailRun.h"
#include "reports/statements/StatementMailWindows.h"

namespace kv {

namespace EmailStatementsInternal {

constexpr int FeedTick = 20;  // hundredths of a second
constexpr const char* UserDesignedForm = "Quillet";

struct ListRow {
  STRING<1> TAG;
  STRING<70> CUSTOMER;
  STRING<30> CONTACT;
  STRING<100> ADDRESS;
  STRING<30> STATUS;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(TAG), fieldRef(CUSTOMER), fieldRef(CONTACT), fieldRef(ADDRESS), fieldRef(STATUS)};
  }
};

// The company's set-up record says whether statements print on a
// user-designed form.
bool printsOnUserDesignedForm() {
  bool opened = RELATE::SYSTEMS.Open() == Level::Benign;
  CLEAR(SYSTEMS);
  SET(SYSTEMS);
  NEXT(SYSTEMS);
  bool userDesigned = ERRORCODE() == 0 && CLIP(SYS.StatementFormat.view()) == UserDesignedForm;
  if (opened) RELATE::SYSTEMS.Close();
  return userDesigned;
}

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, std::vector<StatementEmailRow>& queue)
      : FrameWindowManager("EmailStatements"), Form(window), queue_(queue) {
    Names.bindVariable("EMAILFROM", EmailFrom);
    Names.bindVariable("EMAILSUBJECT", EmailSubject);
    Names.bindVariable("EMAILMESSAGETEXT", EmailMessageText);
    Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    openFiles();
    readUserSettings();
    runPdf_ = CLIP(PDFFILENAME.view());
    if (runPdf_.empty()) runPdf_ = CLIP(PDFPATH.view()) + "\\Customer Statement.pdf";
    printable_ = CLIP(PDFPATH.view()) + "\\Printable Customer Statements.pdf";
    userDesigned_ = printsOnUserDesignedForm();
    EmailSubject = "Customer Statement from " + CLIP(CompanyName.view());
    EmailMessageText = "See attached statement ...";
    std::string name = CLIP(user_.firstName) + " " + CLIP(user_.lastName);
    EmailFrom = name + " <" + (TRIM(user_.address).empty() ? std::string("email address here") : CLIP(user_.address)) + ">";
    fillList();
    UsesStartPosition = true;
    RemembersPosition = true;
    OpenFrameWindow(Form, &Names);
    RememberEntries({"?EMAILFROM", "?EMAILSUBJECT"});
    setUpResizing();
    Control& list = listControl();
    list.queue = &Rows;
    list.selected = Rows.Records() > 0 ? 1 : 0;
    list.alerts.insert(KeyCode::Space);
    list.alerts.insert(KeyCode::MouseLeft2);
    // Odd rows take the user's list colour as it is at opening.
    long shade = GLO.LISTBOXGREENBAR;
    list.cellColors = [shade](int row, int) { return row % 2 == 1 ? CellColors{-1, shade} : CellColors{}; };
    AddItem(window->number("?CLOSE"), RequestCompleted);
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("html/AR_Customer_Statements.htm#email");
    SELECT(window->number("?LIST1"));
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    stopKit();
    deleteFiles();
    if (logOpened_) CLOSE(EMAILLOG);
    if (imagesOpened_) CLOSE(IMAGES);
    return level;
  }

  int TAKECLOSEEVENT() override {
    if (kit_ && kit_->waiting() > 0 &&
        MESSAGE("The email is still being sent.|Are you sure you want to quit?", "Email Sending", Icon::Question,
                Button::YES | Button::NO, Button::NO) != Button::YES) {
      Response = 0;
      window->setResponse(0);
      return Level::Notify;
    }
    return FrameWindowManager::TAKECLOSEEVENT();
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == window->number("?TAG")) toggleHighlighted();
    else if (field == window->number("?TAGALL")) tagAll();
    else if (field == window->number("?UNTAGALL")) untagAll();
    else if (field == window->number("?CHANGE")) changeHighlighted();
    else if (field == window->number("?VIEW")) viewHighlighted();
    else if (field == window->number("?PRINT")) printUntagged();
    else if (field == window->number("?EMAILSEND")) send();
    else if (field == window->number("?SETUPEMAILSERVER")) setUpServer();
    return Level::Benign;
  }

  int TAKEFIELDEVENT() override {
    if (EVENT() == Event::AlertKey && FIELD() == window->number("?LIST1")) {
      if (KEYCODE() == KeyCode::Space) toggleHighlighted();
      else if (KEYCODE() == KeyCode::MouseLeft2) changeHighlighted();
      return Level::Notify;
    }
    return FrameWindowManager::TAKEFIELDEVENT();
  }

  // A click on a row's tag column acts as "Tag / Untag".
  int TAKENEWSELECTION() override {
    if (FIELD() == window->number("?LIST1") && window->clickedColumn() == 1) toggleHighlighted();
    return FrameWindowManager::TAKENEWSELECTION();
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::Timer) tick();
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

private:
  Control& listControl() { return (*window)[window->number("?LIST1")]; }

  // The progress bar and its text keep their size, their place across and
  // their distance from the bottom; the message text keeps its own size.
  void setUpResizing() {
    using Position = WINDOWRESIZECLASS::Position;
    using Sizing = WINDOWRESIZECLASS::Sizing;
    SetUpResizer();
    for (const char* use : {"?PERCENTCOMPLETE", "?SENDINGPROMPT"})
      Resizer.SetStrategy(window->number(use), Position::LockBottom, Sizing::Lock);
    Resizer.SetStrategy(window->number("?EMAILMESSAGETEXT"), Position::LockLeftTop, Sizing::Lock);
    Resizer.Resize();
  }

  void openFiles() {
    // The sent-mail log is made with the first message a company sends.
    if (!IsOpen(EMAILLOG)) {
      OPEN(EMAILLOG);
      if (ERRORCODE() == ErrorCode::FileNotFound) {
        CREATE(EMAILLOG);
        OPEN(EMAILLOG);
      }
      logOpened_ = ERRORCODE() == 0;
    }
    if (!IsOpen(IMAGES)) {
      OPEN(IMAGES);
      imagesOpened_ = ERRORCODE() == 0;
    }
  }

  void readUserSettings() { user_ = SignedOnUserMailSettings().value_or(UserMailSettings{}); }

  void fillList() {
    Rows.Free();
    for (const StatementEmailRow& row : queue_) {
      Rows.TAG = row.EQOK == 1 ? "*" : "";
      Rows.CUSTOMER = std::to_string(row.EQCUSTID) + " " + row.EQCustName;
      Rows.CONTACT = row.EQContact;
      Rows.ADDRESS = row.EQAddress;
      Rows.STATUS = row.EQPROBLEM;
      Rows.Add();
    }
  }

  void redisplayList() {
    int selected = listControl().selected;
    fillList();
    listControl().selected = selected;
    DISPLAY(window->number("?LIST1"));
  }

  StatementEmailRow* highlighted() {
    int at = listControl().selected;
    if (at < 1 || at > static_cast<int>(queue_.size())) return nullptr;
    return &queue_[static_cast<std::size_t>(at - 1)];
  }

  void toggleHighlighted() {
    StatementEmailRow* row = highlighted();
    if (row == nullptr) return;
    if (row->EQOK == 0 && !StatementRowMayBeTagged(*row)) {
      MESSAGE("You cannot select to email unless a valid email address is listed.", "Invalid Email Address",
              Icon::Asterisk);
      return;
    }
    SetStatementEmailTag(*row, row->EQOK == 0);
    redisplayList();
  }

  void tagAll() {
    bool skipped = false;
    for (StatementEmailRow& row : queue_) {
      if (row.EQOK == 1) continue;
      if (StatementRowMayBeTagged(row)) SetStatementEmailTag(row, true);
      else skipped = true;
    }
    redisplayList();
    if (skipped) {
      MESSAGE("Some items were not tagged because there |is no valid email address listed.", "Not All Items Tagged",
              Icon::Asterisk);
    }
  }

  void untagAll() {
    for (StatementEmailRow& row : queue_) SetStatementEmailTag(row, false);
    redisplayList();
  }

  void changeHighlighted() {
    int at = listControl().selected;
    if (highlighted() == nullptr) return;
    CurrentStatementEmailRow() = static_cast<std::size_t>(at);
    UpdateEmailQ();
    CurrentStatementEmailRow() = 0;
    redisplayList();
  }

  // False, the user told, when a user-designed form's PDF cannot be cut.
  bool cut(ULONG viewCustomer) {
    if (CutStatementPdfs(queue_, runPdf_, viewCustomer, userDesigned_) == StatementCut::Done) return true;
    MESSAGE(PagesDifferText(GNAME.view()), "Unable to create PDFs for emailing", Icon::Exclamation);
    return false;
  }

  void viewHighlighted() {
    StatementEmailRow* row = highlighted();
    if (row == nullptr || !cut(row->EQCUSTID)) return;
    RunFileWithShell(window, MapPath(row->EQPDFFILENAME).string());
  }

  void printUntagged() {
    std::string pages = UntaggedStatementPages(queue_);
    if (pages.empty()) {
      MESSAGE("There are no statements that have |not been tagged for emailing.", "No Untagged Statements",
              Icon::Asterisk);
      return;
    }
    if (WriteUntaggedStatementsPdf(pages, runPdf_, printable_)) RunFileWithShell(window, MapPath(printable_).string());
  }

  void setUpServer() {
    CallProcedure("SETUPEMAILMESSAGE");
    readUserSettings();
  }

  // A send under way finishes before another begins, so that its counts
  // stay its own.
  void send() {
    if (sending_) return;
    Update();
    SenderProblem problem = SenderProblemOf(EmailFrom.view());
    if (!problem.text.empty()) {
      MESSAGE(problem.text, problem.caption, Icon::Asterisk);
      SELECT(window->number("?EMAILFROM"));
      return;
    }
    EmailMessageText = PlainQuotes(EmailMessageText.str());
    std::size_t mailed = 0;
    for (const StatementEmailRow& row : queue_) mailed += IsStatementMailed(row) ? 1 : 0;
    if (mailed == 0) {
      MESSAGE("None of the tagged customers has a valid email address.", "Unable to Email", Icon::Asterisk);
      return;
    }
    if (!cut(0)) return;
    readUserSettings();
    if (user_.usesOutsideProgram()) {
      handOff();
      return;
    }
    startFeeding(mailed);
  }

  void startFeeding(std::size_t mailed) {
    if (!kit_) kit_ = std::make_unique<MailKit>();
    share_ = 100.0 / static_cast<double>(mailed);
    progress_ = 0;
    PercentComplete = 0;
    position_ = 0;
    sent_ = 0;
    failed_ = 0;
    std::error_code error;
    std::filesystem::remove(MapPath(CLIP(INIPATH.view()) + "\\EMailSent.ini"), error);
    showProgress(true);
    sending_ = true;
    window->timer = FeedTick;
  }

  void showProgress(bool shown) {
    (*window)[window->number("?PERCENTCOMPLETE")].hidden = !shown;
    (*window)[window->number("?SENDINGPROMPT")].hidden = !shown;
    DISPLAY();
  }

  // One tick: what the kit reports, then at most one more row.
  void tick() {
    window->timer = 0;
    while (std::optional<MailReport> report = kit_ ? kit_->nextReport() : std::nullopt) takeReport(*report, true);
    if (sending_ && kit_->waiting() < MailKit::MostWaiting && position_ < queue_.size()) feedNext();
    if (sending_ && position_ >= queue_.size() && kit_->waiting() == 0) finishSending();
    if (sending_ || (kit_ && kit_->waiting() > 0)) window->timer = FeedTick;
  }

  void takeReport(const MailReport& report, bool tellFailure) {
    TellMailResult(report.message, report.sent ? std::string() : report.error);
    if (report.sent) {
      ++sent_;
      LogSentMail(report, UserID.view(), INIPATH.view());
      return;
    }
    ++failed_;
    if (tellFailure) MESSAGE("Email(s) Failed to Send\r\n\r\n" + CLIP(report.error), "Email Sending", Icon::Exclamation);
  }

  void feedNext() {
    StatementEmailRow& row = queue_[position_++];
    if (!IsStatementMailed(row)) return;
    advanceProgress();
    if (!HasStatementPdf(row)) {
      holdBack(row);
      return;
    }
    SmtpMessage mail;
    mail.from = CLIP(EmailFrom.view());
    mail.to = {CLIP(row.EQAddress)};
    mail.subject = CLIP(EmailSubject.view());
    mail.text = CLIP(EmailMessageText.view());
    mail.attachments = {MapPath(row.EQPDFFILENAME).string()};
    kit_->send(SmtpSettingsOf(user_), std::move(mail));
  }

  void holdBack(const StatementEmailRow& row) {
    ++failed_;
    MESSAGE("The PDF of the statement of customer " + std::to_string(row.EQCUSTID) + " could not be made,|so the email to " +
                CLIP(row.EQAddress) + " was not sent.",
            "Email Sending", Icon::Exclamation);
  }

  void advanceProgress() {
    progress_ += share_;
    PercentComplete = static_cast<LONG>(progress_ + 0.5);
    DISPLAY(window->number("?PERCENTCOMPLETE"));
  }

  void finishSending() {
    sending_ = false;
    showProgress(false);
    std::string counts = std::to_string(sent_) + " sent, " + std::to_string(failed_) + " failed.";
    if (failed_ == 0) MESSAGE("Email(s) Sent Successfully|" + counts, "Email Sending", Icon::Asterisk);
    else MESSAGE("Not every email was sent: " + counts, "Email Sending", Icon::Exclamation);
  }

  // Rows whose PDF could not be cut are named and left out of the file.
  void handOff() {
    std::size_t ready = 0;
    for (const StatementEmailRow& row : queue_) {
      if (!IsStatementMailed(row)) continue;
      if (HasStatementPdf(row)) ++ready;
      else holdBack(row);
    }
    if (ready == 0) return;
    std::vector<std::string> lines =
        StatementHandOffLines(queue_, CompanyName.view(), EmailSubject.view(), EmailMessageText.view());
    if (HandOffToMailProgram(lines, UserHandOffFile(DATAPATH.view(), UserID.view()), INIPATH.view(), "Email Sending"))
      handedOff_ = true;
  }

  // Messages not yet begun are dropped before their files go; the one
  // being sent is finished and logged.
  void stopKit() {
    if (!kit_) return;
    kit_->cancelWaiting();
    while (kit_->waiting() > 0) {
      if (std::optional<MailReport> report = kit_->nextReport()) takeReport(*report, false);
      else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kit_.reset();
  }

  void deleteFiles() {
    std::error_code error;
    std::filesystem::remove(MapPath(runPdf_), error);
    std::filesystem::remove(MapPath(printable_), error);
    if (handedOff_) return;
    for (const StatementEmailRow& row : queue_) {
      if (!TRIM(row.EQPDFFILENAME).empty()) std::filesystem::remove(MapPath(row.EQPDFFILENAME), error);
    }
  }

  Window& Form;
  std::vector<StatementEmailRow>& queue_;
  UserMailSettings user_;
  std::unique_ptr<MailKit> kit_;
  std::string runPdf_;
  std::string printable_;
  bool userDesigned_ = false;
  std::size_t position_ = 0;
  std::size_t sent_ = 0;
  std::size_t failed_ = 0;
  bool sending_ = false;
  bool handedOff_ = false;
  double share_ = 0;
  double progress_ = 0;
  Queue<ListRow> Rows;
  Bindings Names;
  STRING<255> EmailFrom;
  STRING<252> EmailSubject;
  STRING<16384> EmailMessageText;
  LONG PercentComplete = 0;
  bool logOpened_ = false;
  bool imagesOpened_ = false;
};

}  // namespace EmailStatementsInternal

void EmailStatements() {
  using namespace EmailStatementsInternal;
  Window Form("zunar$zunarrpt", "EMAILSTATEMENTS$WINDOW");
  ThisWindow manager(Form, StatementEmailQ);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(EmailStatements);

}  // namespace kv
