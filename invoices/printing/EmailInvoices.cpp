// EmailInvoices: "Email Invoices to Customers", after a run of tagged
// batches has printed. The user tags the invoices to mail, may combine those
// of the same recipients, and sends: each invoice's own PDF is cut out of the
// run's PDF and mailed by SMTP (the mail kit, fed one message per timer tick
// while fewer than 50 wait) or handed to the outside mail program.
//
// Each Send starts at its first message. A message whose PDF could not be
// cut is held back and named rather than sent without it, and "Sent
// Successfully" is said only when every message of the send went out.
// Closing deletes the invoices' own PDFs, except after a hand-off: the
// outside program may still be reading them.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/HandOffToMailProgram.h"
#include "frame/RunFileWithShell.h"
#include "invoices/printing/InvoiceEmailRun.h"
#include "invoices/printing/InvoiceEmailWindows.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/EMAILLOG.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/MailSettings.h"
#include "platform/kits/SmtpMailer.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Events.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace EmailInvoicesInternal {

constexpr int FeedTick = 20;  // hundredths of a second

struct ListRow {
  STRING<1> TAG;
  STRING<70> CUSTOMER;
  STRING<40> INVOICE;
  STRING<300> EMAILTO;
  STRING<30> STATUS;

  std::vector<FieldRef> kvFields() {
    return {fieldRef(TAG), fieldRef(CUSTOMER), fieldRef(INVOICE), fieldRef(EMAILTO), fieldRef(STATUS)};
  }
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, std::vector<InvoiceEmailRow>& queue)
      : FrameWindowManager("EmailInvoices"), Form(window), queue_(queue) {
    Names.bindVariable("EMAILFROM", EmailFrom);
    Names.bindVariable("EMAILSUBJECT", EmailSubject);
    Names.bindVariable("EMAILMESSAGETEXT", EmailMessageText);
    Names.bindVariable("LOC:COMBINE", Combine);
    Names.bindVariable("LOC:SHORTEMAIL", ShortEmail);
    Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    openFiles();
    readUserSettings();
    EmailSubject = "Invoice from " + CLIP(CompanyName.view());
    EmailMessageText = "See attached invoice ...";
    std::string name = CLIP(user_.firstName) + " " + CLIP(user_.lastName);
    EmailFrom = name + " <" + (TRIM(user_.address).empty() ? std::string("email address here") : CLIP(user_.address)) + ">";
    ShortEmail = ThisThreadPrintRun().ShortEmail;
    fillList();
    UsesStartPosition = true;
    OpenFrameWindow(Form, &Names);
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
    SetUpHelp("html/AR_Invoice_Printing_Limits.htm#email");
    SELECT(window->number("?LIST1"));
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    kit_.reset();
    if (!handedOff_) deleteInvoicePdfs();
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
    else if (field == window->number("?PREVIEW")) previewHighlighted();
    else if (field == window->number("?PRINTUNTAGGED")) printUntagged();
    else if (field == window->number("?EMAILSEND")) send();
    else if (field == window->number("?LOC:SHORTEMAIL")) showAddresses();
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
    for (const InvoiceEmailRow& row : queue_) {
      Rows.TAG = row.Tag == 1 ? "*" : "";
      Rows.CUSTOMER = std::to_string(row.CustomerID) + " " + row.CustomerName;
      Rows.INVOICE = row.Invoice;
      Rows.EMAILTO = row.EmailTo;
      Rows.STATUS = row.Status;
      Rows.Add();
    }
  }

  void redisplayList() {
    int selected = listControl().selected;
    fillList();
    listControl().selected = selected;
    DISPLAY(window->number("?LIST1"));
  }

  InvoiceEmailRow* highlighted() {
    int at = listControl().selected;
    if (at < 1 || at > static_cast<int>(queue_.size())) return nullptr;
    return &queue_[static_cast<std::size_t>(at - 1)];
  }

  static void setTag(InvoiceEmailRow& row, bool on) {
    row.Tag = on ? 1 : 0;
    row.TagIcon = on ? 2 : 1;
  }

  void toggleHighlighted() {
    InvoiceEmailRow* row = highlighted();
    if (row == nullptr) return;
    if (row->Tag == 0 && !MayBeTagged(*row)) {
      MESSAGE("You cannot select to email unless a valid email address is listed.", "Invalid Email Address",
              Icon::Asterisk);
      return;
    }
    setTag(*row, row->Tag == 0);
    redisplayList();
  }

  void tagAll() {
    bool skipped = false;
    for (InvoiceEmailRow& row : queue_) {
      if (row.Tag == 1) continue;
      if (MayBeTagged(row)) setTag(row, true);
      else skipped = true;
    }
    redisplayList();
    if (skipped) {
      MESSAGE("Some items were not tagged because there |is no valid email address listed.", "Not All Items Tagged",
              Icon::Asterisk);
    }
  }

  void untagAll() {
    for (InvoiceEmailRow& row : queue_) setTag(row, false);
    redisplayList();
  }

  void changeHighlighted() {
    int at = listControl().selected;
    if (highlighted() == nullptr) return;
    CurrentInvoiceEmailRow() = static_cast<std::size_t>(at);
    UpdateEmailInvoiceQ();
    CurrentInvoiceEmailRow() = 0;
    redisplayList();
  }

  void showAddresses() {
    for (InvoiceEmailRow& row : queue_) row.EmailTo = ShortEmail == 1 ? row.ShortAddressList : row.FullAddressList;
    redisplayList();
  }

  void previewHighlighted() {
    InvoiceEmailRow* row = highlighted();
    if (row == nullptr) return;
    HasInvoicePdf(*row, PDFPATH.view(), CompanyName.view());
    RunFileWithShell(window, MapPath(row->InvoicePdfFile).string());
  }

  void printUntagged() {
    PDFFILENAME = CLIP(PDFPATH.view()) + "\\Printable Customer Invoices.pdf";
    std::string target = CLIP(PDFFILENAME.view());
    if (WriteUntaggedInvoicesPdf(queue_, PDFPATH.view(), target)) RunFileWithShell(window, MapPath(target).string());
  }

  void setUpServer() {
    CallProcedure("SETUPEMAILMESSAGE");
    readUserSettings();
  }

  void send() {
    Update();
    SenderProblem problem = SenderProblemOf(EmailFrom.view());
    if (!problem.text.empty()) {
      MESSAGE(problem.text, problem.caption, Icon::Asterisk);
      SELECT(window->number("?EMAILFROM"));
      return;
    }
    EmailMessageText = PlainQuotes(EmailMessageText.str());
    std::size_t mailed = 0;
    for (const InvoiceEmailRow& row : queue_) mailed += IsMailed(row) ? 1 : 0;
    if (mailed == 0) {
      MESSAGE("None of the tagged invoices has a customer|with a valid email address.", "Unable to Email",
              Icon::Asterisk);
      return;
    }
    CutTaggedInvoicePdfs(queue_, PDFPATH.view(), CompanyName.view());
    messages_ = InvoiceMessagesOf(queue_, Combine == 1);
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
    fed_ = 0;
    shortfall_ = false;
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

  // One tick: what the kit reports, then at most one more message.
  void tick() {
    window->timer = 0;
    while (std::optional<MailReport> report = kit_ ? kit_->nextReport() : std::nullopt) takeReport(*report);
    if (sending_ && kit_->waiting() < MailKit::MostWaiting && fed_ < messages_.size()) feedNext();
    if (sending_ && fed_ >= messages_.size() && kit_->waiting() == 0) finishSending();
    if (sending_ || (kit_ && kit_->waiting() > 0)) window->timer = FeedTick;
  }

  void takeReport(const MailReport& report) {
    TellMailResult(report.message, report.sent ? std::string() : report.error);
    if (report.sent) {
      LogSentMail(report, UserID.view(), INIPATH.view());
      return;
    }
    shortfall_ = true;
    MESSAGE("Email(s) Failed to Send\r\n\r\n" + CLIP(report.error), "Email Sending", Icon::Exclamation);
  }

  void feedNext() {
    const InvoiceMessage& message = messages_[fed_++];
    SmtpMessage mail;
    mail.from = CLIP(EmailFrom.view());
    mail.to = MailAddressList(message.emailTo);
    mail.subject = CLIP(EmailSubject.view());
    mail.text = CLIP(EmailMessageText.view());
    std::vector<std::string> missing;
    for (ULONG id : message.invoiceIds) {
      for (InvoiceEmailRow& row : queue_) {
        if (row.InvoiceID != id) continue;
        if (HasInvoicePdf(row, PDFPATH.view(), CompanyName.view())) mail.attachments.push_back(MapPath(row.InvoicePdfFile).string());
        else missing.push_back(CLIP(row.Invoice));
      }
    }
    advanceProgress(message.invoiceIds.size());
    if (!missing.empty()) {
      holdBack(message, missing);
      return;
    }
    kit_->send(SmtpSettingsOf(user_), std::move(mail));
  }

  void holdBack(const InvoiceMessage& message, const std::vector<std::string>& missing) {
    shortfall_ = true;
    std::string invoices;
    for (const std::string& invoice : missing) invoices += (invoices.empty() ? "" : ", ") + invoice;
    MESSAGE("The PDF of invoice " + invoices + " could not be made,|so the email to " + CLIP(message.emailTo) +
                " was not sent.",
            "Email Sending", Icon::Exclamation);
  }

  void advanceProgress(std::size_t invoices) {
    progress_ += share_ * static_cast<double>(invoices);
    PercentComplete = static_cast<LONG>(progress_ + 0.5);
    DISPLAY(window->number("?PERCENTCOMPLETE"));
  }

  void finishSending() {
    sending_ = false;
    showProgress(false);
    if (!shortfall_) MESSAGE("Email(s) Sent Successfully", "Email Sending", Icon::Asterisk);
    else MESSAGE("Not every email was sent: see the messages before this one.", "Email Sending", Icon::Exclamation);
  }

  // The outside mail program gets the hand-off file's copy as its one
  // argument (HandOffToMailProgram).
  void handOff() {
    std::vector<std::string> lines = InvoiceHandOffLines(messages_, queue_, user_, CompanyName.view(),
                                                         EmailSubject.view(), EmailMessageText.view(), PDFPATH.view());
    handedOff_ = HandOffToMailProgram(lines, CLIP(DATAPATH.view()) + "\\import.txt", INIPATH.view(), "Email Sending");
  }

  void deleteInvoicePdfs() {
    for (const InvoiceEmailRow& row : queue_) {
      if (row.InvoicePdfFile.empty()) continue;
      std::error_code error;
      std::filesystem::remove(MapPath(row.InvoicePdfFile), error);
    }
  }

  Window& Form;
  std::vector<InvoiceEmailRow>& queue_;
  UserMailSettings user_;
  std::unique_ptr<MailKit> kit_;
  std::vector<InvoiceMessage> messages_;
  std::size_t fed_ = 0;
  bool sending_ = false;
  bool shortfall_ = false;
  bool handedOff_ = false;
  double share_ = 0;
  double progress_ = 0;
  Queue<ListRow> Rows;
  Bindings Names;
  STRING<255> EmailFrom;
  STRING<252> EmailSubject;
  STRING<16384> EmailMessageText;
  BYTE Combine = 0;
  BYTE ShortEmail = 1;
  LONG PercentComplete = 0;
  bool logOpened_ = false;
  bool imagesOpened_ = false;
};

}  // namespace EmailInvoicesInternal

void EmailInvoices() {
  using namespace EmailInvoicesInternal;
  Window Form("zunar$zunarinv", "EMAILINVOICES$WINDOW");
  ThisWindow manager(Form, ThisThreadPrintRun().InvoiceEmailQueue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(EmailInvoices);

}  // namespace kv
