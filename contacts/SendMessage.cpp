// SendMessage: "Send an Email Message". One message to the addresses in To
// (the contact lists, the contact and activity forms, the customer list and
// form, the contact export), or a personal copy to each recipient of a
// group, merged from the recipient's own record. Messages go by SMTP
// through the mail kit, a group fed one message per timer tick while fewer
// than 50 wait; a user without a server hands a group to the outside mail
// program in the user's own hand-off file.
//
// The window says "Email(s) Sent Successfully" once, when everything it was
// given went out; each failure is told with the server's error, and a run
// with failures ends by counting them. EmailWentOut tells the caller
// whether anything went. The preview is the user's own file, gone when the
// window closes.
#include <algorithm>
#include <chrono>
#include <memory>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "contacts/ContactMailSettings.h"
#include "contacts/GroupSources.h"
#include "contacts/LoadFieldLists.h"
#include "contacts/MergeMessageText.h"
#include "customers/SentMailLog.h"
#include "frame/FrameWindowManager.h"
#include "frame/HandOffToMailProgram.h"
#include "frame/RunFileWithShell.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/CMLETTER.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/EMAILLOG.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/PREMP.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/expression/Bindings.h"
#include "platform/kits/MailHandOff.h"
#include "platform/kits/MailSender.h"
#include "platform/kits/MailSettings.h"
#include "platform/kits/SmtpMailer.h"
#include "platform/reportengine/MailAddresses.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Ini.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Requests.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace SendMessageInternal {

constexpr const char* caption = "Email Sending";
constexpr int FeedTick = 20;  // hundredths of a second
constexpr std::size_t PreviewLength = 8000;

struct RecipientRow {
  STRING<256> RQNAME;
  STRING<50> RQCOMPANY;
  LONG RQCMMID = 0;
  std::vector<FieldRef> kvFields() { return {fieldRef(RQNAME), fieldRef(RQCOMPANY), fieldRef(RQCMMID)}; }
};

// Who a group row's record is, as the recipient list shows it.
struct GroupRecipient {
  std::string name;
  std::string company;
  std::string address;
};

GroupRecipient groupRecipientFromBuffer(std::string_view label) {
  std::string file = CLIP(label);
  if (file == "CMMaster") return {CLIP(CMM.Contact.view()), CLIP(CMM.Name.view()), CLIP(CMM.Email.view())};
  if (file == "APVendor") return {CLIP(APV.Contact.view()), CLIP(APV.VendorName.view()), CLIP(APV.Email.view())};
  if (file == "ARCust") return {CLIP(ARC.Contact.view()), CLIP(ARC.CustomerName.view()), CLIP(ARC.Email.view())};
  return {CLIP(PRE.FirstName.view()) + " " + CLIP(PRE.LastName.view()), "", CLIP(PRE.Email.view())};
}

// The hand-off file names a customer's or vendor's contact as a first name.
HandOffRecipient handOffRecipientFromBuffer(std::string_view label) {
  std::string file = CLIP(label);
  HandOffRecipient r;
  if (file == "CMMaster") r = {CLIP(CMM.ContactFirstName.view()), CLIP(CMM.ContactLastName.view()), CLIP(CMM.Email.view()), {}, {}};
  else if (file == "APVendor") r = {CLIP(APV.Contact.view()), "", CLIP(APV.Email.view()), {}, {}};
  else if (file == "ARCust") r = {CLIP(ARC.Contact.view()), "", CLIP(ARC.Email.view()), {}, {}};
  else if (file == "PREmp") r = {CLIP(PRE.FirstName.view()), CLIP(PRE.LastName.view()), CLIP(PRE.Email.view()), {}, {}};
  return r;
}

// Addresses typed in To or CC, separated by commas or semicolons.
std::vector<std::string> addressesOf(std::string_view typed) {
  std::string list = CLIP(typed);
  for (char& c : list) {
    if (c == ';') c = ',';
  }
  return MailAddressList(list);
}

// The attachment list, its files separated by "|".
std::vector<std::string> attachmentsOf(std::string_view typed) {
  std::vector<std::string> files;
  std::string list = CLIP(typed);
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t bar = list.find('|', start);
    std::string file = TRIM(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (!file.empty()) files.push_back(LocalFileName(file));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return files;
}

std::string withoutCommas(std::string text) {
  std::erase(text, ',');
  return text;
}

class ThisWindow : public FrameWindowManager {
public:
  explicit ThisWindow(Window& window) : FrameWindowManager("SendMessage"), Form(window) {
    Names.bindVariable("EMAILFROM", EmailFrom);
    Names.bindVariable("EMAILTO", EmailTo);
    Names.bindVariable("EMAILCC", EmailCC);
    Names.bindVariable("EMAILSUBJECT", EmailSubject);
    Names.bindVariable("EMAILFILELIST", EmailFileList);
    Names.bindVariable("LOC:MESSAGETEXT", MessageText);
    Names.bindVariable("TYPEHTML", TypeHtml);
    Names.bindVariable("REQUESTRECEIPT", RequestReceipt);
    Names.bindVariable("PERCENTCOMPLETE", PercentComplete);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    if (!openFiles()) return Level::Notify;
    EmailWentOut = false;
    readUser();
    takeMode();
    UsesStartPosition = true;
    RemembersPosition = true;
    OpenFrameWindow(Form, &Names);
    RememberEntries({"?EMAILFROM"});
    setUpResizing();
    AddItem(window->number("?CLOSEBUTTON"), RequestCompleted);
    ApplyUserFont();
    AlertFrameKeys();
    // An address typed with capitals forced on it would not be the address,
    // so both fields are taken as typed until the user picks a case.
    SetUpLetterCase({window->number("?EMAILFROM"), window->number("?EMAILSUBJECT")}, "DEF");
    SetUpHelp("html/CM_Activities.htm#cm_activities_email");
    showMode();
    return Level::Benign;
  }

  int Kill() override {
    SentSubject = CLIP(EmailSubject.view());
    int level = FrameWindowManager::Kill();
    stopKit();
    RemoveMessagePreview();
    closeFiles();
    return level;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (level) return level;
    int field = ACCEPTED();
    if (field == window->number("?EMAILSEND")) send();
    else if (field == window->number("?EMAILLOOKUPFILES")) chooseAttachments();
    else if (field == window->number("?PREVIEWHTML")) preview();
    else if (field == window->number("?TYPEHTML")) showPreviewButton();
    else if (field == window->number("?GETMESSAGE")) pickTemplate();
    else if (field == window->number("?SETUP")) CallProcedure("SetupEmail");
    else if (field == window->number("?HELP")) Help.ShowTopic();
    return Level::Benign;
  }

  int TAKECLOSEEVENT() override {
    if (kit_ && kit_->waiting() > 0 &&
        MESSAGE("The email is still being sent.|Are you sure you want to quit?", caption, Icon::Question,
                Button::YES | Button::NO, Button::NO) != Button::YES) {
      Response = 0;
      window->setResponse(0);
      return Level::Notify;
    }
    return FrameWindowManager::TAKECLOSEEVENT();
  }

  int TAKEWINDOWEVENT() override {
    if (EVENT() == Event::Timer) tick();
    return FrameWindowManager::TAKEWINDOWEVENT();
  }

private:
  // ---- opening ----
  // The recipients come from the group's sources: without them the window
  // does not open (the failed open was told).
  bool openFiles() {
    if (!sources_.Open()) return false;
    usersOpened_ = ACCESS::USERFILE.Open() == Level::Benign;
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
    return true;
  }

  void closeFiles() {
    if (logOpened_) CLOSE(EMAILLOG);
    if (imagesOpened_) CLOSE(IMAGES);
    if (usersOpened_) ACCESS::USERFILE.Close();
    sources_.Close();
  }

  // The sender and the send settings are the signed-on user's.
  void readUser() {
    USERFILERecord kept = USR;
    CLEAR(USERFILE);
    USR.USERID = UserID;
    if (ACCESS::USERFILE.TryFetch(USERFILERecord::KEYUSERID) == Level::Benign) {
      ThreadMailSettings() = MailSettingsOf(USR);
      userName_ = CLIP(USR.FirstName.view()) + " ";
      if (!CLIP(USR.MIDDLEINITIAL.view()).empty()) userName_ += CLIP(USR.MIDDLEINITIAL.view()) + ". ";
      userName_ += CLIP(USR.LastName.view());
      std::string address = TRIM(USR.EMAILADDRESS.view());
      EmailFrom = address.empty() ? userName_ : userName_ + " <" + address + ">";
    }
    USR = kept;
  }

  void takeMode() {
    std::string filter = CLIP(REPORTFILTER.view());
    if (filter.substr(0, 5) == "Email") SendMode = "X";
    else if (filter == "Export Vardex") SendMode = "D";
    mode_ = CLIP(SendMode.view());
    if (mode_ == "X") {
      EmailTo = withoutCommas(filter.size() > 9 ? filter.substr(9, 200) : std::string());
      REPORTFILTER = "";
    } else if (mode_ == "C") {
      EmailTo = CLIP(CMM.Contact.view()) + " <" + CLIP(CMM.Email.view()) + ">";
    } else if (mode_ == "E") {
      EmailSubject = SentSubject;
      EmailFileList = SendAttachment;
    } else if (mode_ == "D") {
      EmailTo = TRIM(GETINI("Blenmar Korvane", "SupportMailbox", "", SetUpIniFile()));
      EmailSubject = "Vardex Transfer";
      EmailFileList = PDFFILENAME;
    } else {
      mode_ = "G";
      fillRecipients();
    }
  }

  // Rows of a file the window does not know, whose record is gone or that
  // have no address get no message.
  void fillRecipients() {
    Recipients.Free();
    for (long at = 1; at <= GLOGroupQue.Records(); ++at) {
      GLOGroupQue.Get(at);
      const GroupSource* source = FindGroupSource(GLOGroupQue.SourceFile.view());
      if (!source || !FetchSourceRecord(*source, static_cast<ULONG>(GLOGroupQue.RecordID))) continue;
      GroupRecipient r = groupRecipientFromBuffer(source->label);
      if (r.address.empty()) continue;
      Recipients.RQNAME = r.name + " <" + r.address + ">";
      Recipients.RQCOMPANY = r.company;
      Recipients.RQCMMID = GLOGroupQue.RecordID;
      Recipients.SourceLabel = source->label;
      Recipients.Add();
    }
  }

  void showMode() {
    bool group = mode_ == "G";
    // The contact export's message offers To as well, so that it need not go
    // to copy addresses only.
    (*window)[window->number("?EMAILTO")].hidden = group;
    Control& list = (*window)[window->number("?RECIPIENTLIST")];
    list.hidden = !group;
    list.queue = &Recipients;
    list.selected = Recipients.Records() > 0 ? 1 : 0;
    showPreviewButton();
  }

  void setUpResizing() {
    using Position = WINDOWRESIZECLASS::Position;
    using Sizing = WINDOWRESIZECLASS::Sizing;
    SetUpResizer();
    for (const char* use : {"?SETUP", "?PERCENTCOMPLETE", "?CLOSEBUTTON", "?HELP"})
      Resizer.SetStrategy(window->number(use), Position::LockBottom, Sizing::Lock);
    Resizer.Resize();
  }

  // ---- the buttons ----
  void showPreviewButton() {
    Update();
    (*window)[window->number("?PREVIEWHTML")].hidden = TypeHtml != 1;
    DISPLAY();
  }

  void chooseAttachments() {
    FileDialogRequest dialog;
    dialog.title = "Choose File to Attach";
    dialog.mask = "All Files|*.*|Images (*.jpg; *.gif; *.png)|*.jpg;*.gif;*.png|Text (*.txt)|*.txt|Zip (*.zip)|*.zip";
    dialog.multiple = true;
    std::vector<std::string> files = FILEDIALOG(dialog);
    if (files.empty()) return;
    std::string list;
    for (const std::string& file : files) list += (list.empty() ? "" : "|") + file;
    EmailFileList = list;
    DISPLAY(window->number("?EMAILFILELIST"));
  }

  void preview() {
    Update();
    ShowMessagePreview(window, CLIP(MessageText.view()).substr(0, PreviewLength), caption);
  }

  void pickTemplate() {
    SType = "E";
    GLOBALREQUEST = static_cast<BYTE>(SelectRecord);
    CallProcedure("BrowseCMLetter");
    if (GLOBALRESPONSE != RequestCompleted) return;
    MessageText = CML.TEXT;
    TypeHtml = CLIP(CML.Type.view()) == "H" ? 1 : 0;
    DISPLAY();
    showPreviewButton();
  }

  // ---- sending ----
  void send() {
    Update();
    SenderProblem problem = SenderProblemOf(EmailFrom.view());
    if (!problem.text.empty()) {
      MESSAGE(problem.text, problem.caption, Icon::Asterisk);
      SELECT(window->number("?EMAILFROM"));
      return;
    }
    if (TypeHtml != 1) MessageText = PlainQuotes(MessageText.str());
    DISPLAY();
    if (mode_ != "G") {
      sendOne();
      return;
    }
    if (ThreadMailSettings().usesOutsideProgram()) {
      handOff();
      return;
    }
    startRun();
  }

  SmtpMessage messageFor(std::string_view sourceWord, std::vector<std::string> to) {
    SmtpMessage mail;
    std::string merged = MergeMessageText(MessageText.view(), sourceWord, userName_, TODAY());
    if (TypeHtml == 1) mail.html = merged;
    else mail.text = merged;
    mail.from = CLIP(EmailFrom.view());
    mail.to = std::move(to);
    mail.cc = addressesOf(EmailCC.view());
    mail.subject = CLIP(EmailSubject.view());
    mail.attachments = attachmentsOf(EmailFileList.view());
    return mail;
  }

  void queue(SmtpMessage mail) {
    if (!kit_) kit_ = MakeMailKit();
    kit_->send(ContactSmtpSettings(ThreadMailSettings(), INIPATH.view()), std::move(mail));
    window->timer = FeedTick;
  }

  // The text merges the record the caller left in the source's buffer.
  void sendOne() {
    SmtpMessage mail = messageFor(ContactModule::SourceFile.view(), addressesOf(EmailTo.view()));
    if (RequestReceipt == 1) mail.receiptTo = CLIP(EmailFrom.view());
    queue(std::move(mail));
  }

  // Each recipient is fed once in the window's life, so a second Send after
  // a finished run sends nothing more.
  void startRun() {
    if (Recipients.Records() == 0) {
      MESSAGE("None of the recipients has an email address.", caption, Icon::Asterisk);
      return;
    }
    if (position_ >= Recipients.Records()) return;
    share_ = 100.0 / static_cast<double>(Recipients.Records());
    std::error_code error;
    std::filesystem::remove(MapPath(CLIP(INIPATH.view()) + "\\EMailSent.ini"), error);
    (*window)[window->number("?PERCENTCOMPLETE")].hidden = false;
    feeding_ = true;
    window->timer = FeedTick;
  }

  void feedNext() {
    Recipients.Get(++position_);
    const GroupSource* source = FindGroupSource(Recipients.SourceLabel.view());
    if (source && FetchSourceRecord(*source, static_cast<ULONG>(Recipients.RQCMMID))) {
      queue(messageFor(source->word, {CLIP(Recipients.RQNAME.view())}));
    } else {
      ++failed_;
      MESSAGE("The record of " + CLIP(Recipients.RQNAME.view()) + " could not be read again, so no email was sent to it.",
              caption, Icon::Exclamation);
    }
    progress_ += share_;
    PercentComplete = static_cast<LONG>(progress_ + 0.5);
    DISPLAY(window->number("?PERCENTCOMPLETE"));
    if (position_ >= Recipients.Records()) feeding_ = false;
  }

  void tick() {
    window->timer = 0;
    while (std::optional<MailReport> report = kit_ ? kit_->nextReport() : std::nullopt) takeReport(*report, true);
    if (feeding_ && kit_ && kit_->waiting() >= MailKit::MostWaiting) {
      window->timer = FeedTick;
      return;
    }
    if (feeding_) feedNext();
    bool waiting = kit_ && kit_->waiting() > 0;
    if (feeding_ || waiting) window->timer = FeedTick;
    else if (sent_ + failed_ > 0) finishBatch();
  }

  void takeReport(const MailReport& report, bool tell) {
    TellMailReport(report);
    if (report.sent) {
      ++sent_;
      EmailWentOut = true;
      LogSentMail(report, UserID.view(), INIPATH.view());
      return;
    }
    ++failed_;
    if (tell) MESSAGE("Email(s) Failed to Send\r\n\r\n" + CLIP(report.error), caption, Icon::Exclamation);
  }

  void finishBatch() {
    (*window)[window->number("?PERCENTCOMPLETE")].hidden = true;
    DISPLAY();
    if (failed_ == 0) MESSAGE("Email(s) Sent Successfully", caption, Icon::Asterisk);
    else if (sent_ > 0)
      MESSAGE("Not every email was sent: " + std::to_string(sent_) + " sent, " + std::to_string(failed_) + " failed.",
              caption, Icon::Exclamation);
    sent_ = 0;
    failed_ = 0;
  }

  // Every row of the group gets its element, with an address or without.
  void handOff() {
    std::vector<HandOffRecipient> recipients;
    std::vector<std::string> files = attachmentsOf(EmailFileList.view());
    for (long at = 1; at <= GLOGroupQue.Records(); ++at) {
      GLOGroupQue.Get(at);
      HandOffRecipient r;
      const GroupSource* source = FindGroupSource(GLOGroupQue.SourceFile.view());
      if (source && FetchSourceRecord(*source, static_cast<ULONG>(GLOGroupQue.RecordID))) {
        r = handOffRecipientFromBuffer(source->label);
        r.body = TextLines(MergeMessageText(MessageText.view(), source->word, userName_, TODAY()));
      }
      r.vouchers = files;
      recipients.push_back(std::move(r));
    }
    std::vector<std::string> lines = HandOffLines(CompanyName.view(), EmailSubject.view(), recipients);
    HandOffToMailProgram(lines, UserHandOffFile(DATAPATH.view(), UserID.view()), INIPATH.view(), caption);
  }

  // Messages not yet begun are dropped; the one being sent is finished and
  // logged.
  void stopKit() {
    if (!kit_) return;
    kit_->cancelWaiting();
    while (kit_->waiting() > 0) {
      if (std::optional<MailReport> report = kit_->nextReport()) takeReport(*report, false);
      else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kit_.reset();
  }

  struct RecipientListRow : RecipientRow {
    STRING<8> SourceLabel;
    std::vector<FieldRef> kvFields() {
      std::vector<FieldRef> fields = RecipientRow::kvFields();
      fields.push_back(fieldRef(SourceLabel));
      return fields;
    }
  };

  Window& Form;
  Bindings Names;
  STRING<255> EmailFrom;
  STRING<1024> EmailTo;
  STRING<1024> EmailCC;
  STRING<252> EmailSubject;
  STRING<8192> EmailFileList;
  STRING<10000> MessageText;
  BYTE TypeHtml = 0;
  BYTE RequestReceipt = 0;
  LONG PercentComplete = 0;
  Queue<RecipientListRow> Recipients;
  std::string mode_;
  std::string userName_;
  std::unique_ptr<MailKit> kit_;
  GroupSourceFiles sources_;
  bool usersOpened_ = false;
  bool logOpened_ = false;
  bool imagesOpened_ = false;
  bool feeding_ = false;
  long position_ = 0;
  double share_ = 0;
  double progress_ = 0;
  std::size_t sent_ = 0;
  std::size_t failed_ = 0;
};

}  // namespace SendMessageInternal

void SendMessage() {
  using namespace SendMessageInternal;
  Window Form("zunar$zunarcma", "P99$WINDOW");
  ThisWindow manager(Form);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(SendMessage);

}  // namespace kv
