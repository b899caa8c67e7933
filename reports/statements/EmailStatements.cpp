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
#include <optional>
#include <thread>
#include <vector>

#include "customers/SentMailLog.h"
#include "frame/CompanySetUp.h"
#include "frame/HandOffToMailProgram.h"
#include "frame/MailQueueWindow.h"
#include "frame/RunFileWithShell.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/SYSTEMS.h"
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
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "reports/statements/StatementEmailQueue.h"
#include "reports/statements/StatementMailRun.h"
#include "reports/statements/StatementMailWindows.h"

namespace kv {

namespace EmailStatementsInternal {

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
  ReadCompanySetUp();
  bool userDesigned = CLIP(SYS.StatementFormat.view()) == UserDesignedForm;
  if (opened) RELATE::SYSTEMS.Close();
  return userDesigned;
}

class ThisWindow : public MailQueueWindow {
public:
  ThisWindow(Window& window, std::vector<StatementEmailRow>& queue)
      : MailQueueWindow("EmailStatements", window), queue_(queue) {}

  int Init() override {
    if (int level = InitFrame()) return level;
    openMailFiles();
    readUserSettings();
    runPdf_ = CLIP(PDFFILENAME.view());
    if (runPdf_.empty()) runPdf_ = CLIP(PDFPATH.view()) + "\\Customer Statement.pdf";
    printable_ = CLIP(PDFPATH.view()) + "\\Printable Customer Statements.pdf";
    userDesigned_ = printsOnUserDesignedForm();
    EmailSubject = "Customer Statement from " + CLIP(CompanyName.view());
    EmailMessageText = "See attached statement ...";
    proposeSender();
    fillList();
    UsesStartPosition = true;
    RemembersPosition = true;
    OpenFrameWindow(Form, &Names);
    RememberEntries({"?EMAILFROM", "?EMAILSUBJECT"});
    setUpResizing();
    setUpList(Rows, "html/AR_Customer_Statements.htm#email");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    stopKit();
    deleteFiles();
    closeMailFiles();
    return level;
  }

private:
  void takeOwnButton(int field) override {
    if (field == window->number("?VIEW")) viewHighlighted();
    else if (field == window->number("?PRINT")) printUntagged();
  }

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

  void fillList() override {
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

  StatementEmailRow* highlighted() {
    std::size_t at = highlightedAt();
    return at == 0 ? nullptr : &queue_[at - 1];
  }

  std::size_t rowCount() const override { return queue_.size(); }
  bool isTagged(std::size_t at) const override { return queue_[at - 1].EQOK == 1; }
  bool mayBeTagged(std::size_t at) const override { return StatementRowMayBeTagged(queue_[at - 1]); }
  void setTag(std::size_t at, bool on) override { SetStatementEmailTag(queue_[at - 1], on); }

  void changeRow(std::size_t at) override {
    CurrentStatementEmailRow() = at;
    UpdateEmailQ();
    CurrentStatementEmailRow() = 0;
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
    RunFileWithShell(window, LocalFileName(row->EQPDFFILENAME));
  }

  void printUntagged() {
    std::string pages = UntaggedStatementPages(queue_);
    if (pages.empty()) {
      MESSAGE("There are no statements that have |not been tagged for emailing.", "No Untagged Statements",
              Icon::Asterisk);
      return;
    }
    if (WriteUntaggedStatementsPdf(pages, runPdf_, printable_)) RunFileWithShell(window, LocalFileName(printable_));
  }

  // A send under way finishes before another begins, so that its counts
  // stay its own.
  void send() override {
    if (sending_ || !takeMessageFields()) return;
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
    position_ = 0;
    sent_ = 0;
    failed_ = 0;
    startFeeding(mailed);
  }

  bool moreToFeed() const override { return position_ < queue_.size(); }

  void takeReport(const MailReport& report) override { countReport(report, true); }

  void countReport(const MailReport& report, bool tellFailure) {
    TellMailReport(report);
    if (report.sent) {
      ++sent_;
      LogSentMail(report, UserID.view(), INIPATH.view());
      return;
    }
    ++failed_;
    if (tellFailure) MESSAGE("Email(s) Failed to Send\r\n\r\n" + CLIP(report.error), "Email Sending", Icon::Exclamation);
  }

  void feedNext() override {
    StatementEmailRow& row = queue_[position_++];
    if (!IsStatementMailed(row)) return;
    advanceProgress(1);
    if (!HasStatementPdf(row)) {
      holdBack(row);
      return;
    }
    SmtpMessage mail;
    mail.from = CLIP(EmailFrom.view());
    mail.to = {CLIP(row.EQAddress)};
    mail.subject = CLIP(EmailSubject.view());
    mail.text = CLIP(EmailMessageText.view());
    mail.attachments = {LocalFileName(row.EQPDFFILENAME)};
    kit_->send(SmtpSettingsOf(user_), std::move(mail));
  }

  void holdBack(const StatementEmailRow& row) {
    ++failed_;
    MESSAGE("The PDF of the statement of customer " + std::to_string(row.EQCUSTID) + " could not be made,|so the email to " +
                CLIP(row.EQAddress) + " was not sent.",
            "Email Sending", Icon::Exclamation);
  }

  void finishSending() override {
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
      if (std::optional<MailReport> report = kit_->nextReport()) countReport(*report, false);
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

  std::vector<StatementEmailRow>& queue_;
  std::string runPdf_;
  std::string printable_;
  bool userDesigned_ = false;
  std::size_t position_ = 0;
  std::size_t sent_ = 0;
  std::size_t failed_ = 0;
  bool handedOff_ = false;
  Queue<ListRow> Rows;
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
