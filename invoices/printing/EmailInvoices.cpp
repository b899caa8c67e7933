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
#include <vector>

#include "frame/HandOffToMailProgram.h"
#include "frame/MailQueueWindow.h"
#include "frame/RunFileWithShell.h"
#include "invoices/printing/InvoiceEmailRun.h"
#include "invoices/printing/InvoiceEmailWindows.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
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
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace EmailInvoicesInternal {

// One line of the list on the screen, a copy of an invoice row made for display. Changes belong in
// the invoice queue, from which fillList builds these again.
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

// The base window drives the list and the sending, and this class answers its questions about rows
// and messages. Send cuts the PDFs, groups the tagged invoices into messages and then either hands
// all of them off or starts the feeding. From there moreToFeed and feedNext supply the messages,
// takeReport notes each outcome and finishSending sums up.
class ThisWindow : public MailQueueWindow {
public:
  // The queue is held by reference, so tags and addresses changed here are changed in the print
  // run itself.
  ThisWindow(Window& window, std::vector<InvoiceEmailRow>& queue)
      : MailQueueWindow("EmailInvoices", window), queue_(queue) {
    Names.bindVariable("LOC:COMBINE", Combine);
    Names.bindVariable("LOC:SHORTEMAIL", ShortEmail);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    openMailFiles();
    readUserSettings();
    EmailSubject = "Invoice from " + CLIP(CompanyName.view());
    EmailMessageText = "See attached invoice ...";
    // The user's settings are read above, before a sender is proposed.
    proposeSender();
    // Taken from the print run before the window opens, so the check box starts with that choice.
    ShortEmail = ThisThreadPrintRun().ShortEmail;
    fillList();
    UsesStartPosition = true;
    OpenFrameWindow(Form, &Names);
    setUpList(Rows, "html/AR_Invoice_Printing_Limits.htm#email");
    return Level::Benign;
  }

  int Kill() override {
    int level = FrameWindowManager::Kill();
    // The mail kit is let go before the PDFs are deleted, since its messages refer to those files
    // as attachments.
    kit_.reset();
    if (!handedOff_) deleteInvoicePdfs();
    closeMailFiles();
    return level;
  }

private:
  void takeOwnButton(int field) override {
    if (field == window->number("?PREVIEW")) previewHighlighted();
    else if (field == window->number("?PRINTUNTAGGED")) printUntagged();
    else if (field == window->number("?LOC:SHORTEMAIL")) showAddresses();
  }

  void fillList() override {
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

  InvoiceEmailRow* highlighted() {
    std::size_t at = highlightedAt();
    // Positions count from 1 and 0 means that no line is highlighted, hence the null result and
    // the step down by one.
    return at == 0 ? nullptr : &queue_[at - 1];
  }

  std::size_t rowCount() const override { return queue_.size(); }
  bool isTagged(std::size_t at) const override { return queue_[at - 1].Tag == 1; }
  bool mayBeTagged(std::size_t at) const override { return MayBeTagged(queue_[at - 1]); }

  void setTag(std::size_t at, bool on) override {
    InvoiceEmailRow& row = queue_[at - 1];
    // Tag and icon are set together so that the picture cannot differ from the tag: icon 2 when
    // tagged, 1 when not.
    row.Tag = on ? 1 : 0;
    row.TagIcon = on ? 2 : 1;
  }

  void changeRow(std::size_t at) override {
    // The edit window takes no argument and is told its row through this shared position. It goes
    // back to 0 afterwards so that no row stays marked as current.
    CurrentInvoiceEmailRow() = at;
    UpdateEmailInvoiceQ();
    CurrentInvoiceEmailRow() = 0;
  }

  void showAddresses() {
    // Replaces the address of every row, tagged or not, including whatever was put there before.
    for (InvoiceEmailRow& row : queue_) row.EmailTo = ShortEmail == 1 ? row.ShortAddressList : row.FullAddressList;
    redisplayList();
  }

  void previewHighlighted() {
    InvoiceEmailRow* row = highlighted();
    if (row == nullptr) return;
    HasInvoicePdf(*row, PDFPATH.view(), CompanyName.view());
    RunFileWithShell(window, LocalFileName(row->InvoicePdfFile));
  }

  void printUntagged() {
    PDFFILENAME = CLIP(PDFPATH.view()) + "\\Printable Customer Invoices.pdf";
    std::string target = CLIP(PDFFILENAME.view());
    // The file is opened only if it was written.
    if (WriteUntaggedInvoicesPdf(queue_, PDFPATH.view(), target)) RunFileWithShell(window, LocalFileName(target));
  }

  void send() override {
    if (!takeMessageFields()) return;
    std::size_t mailed = 0;
    // Counts invoices, not messages. It is the total for the progress display, which feedNext also
    // moves on by invoices.
    for (const InvoiceEmailRow& row : queue_) mailed += IsMailed(row) ? 1 : 0;
    if (mailed == 0) {
      MESSAGE("None of the tagged invoices has a customer|with a valid email address.", "Unable to Email",
              Icon::Asterisk);
      return;
    }
    // The PDFs must be cut before the messages go out by either way, since both work with these
    // files.
    CutTaggedInvoicePdfs(queue_, PDFPATH.view(), CompanyName.view());
    messages_ = InvoiceMessagesOf(queue_, Combine == 1);
    // The outside program gets all the messages at once, so no feeding takes place and no reports
    // come back.
    if (user_.usesOutsideProgram()) {
      handOff();
      return;
    }
    // Start position and shortfall are set anew, so a second Send begins at its first message and
    // is not judged by the failures of the one before.
    fed_ = 0;
    shortfall_ = false;
    startFeeding(mailed);
  }

  bool moreToFeed() const override { return fed_ < messages_.size(); }

  void takeReport(const MailReport& report) override {
    TellMailReport(report);
    if (report.sent) {
      // Only mail that went out is logged; a failure is shown and remembered for the closing
      // message.
      LogSentMail(report, UserID.view(), INIPATH.view());
      return;
    }
    shortfall_ = true;
    MESSAGE("Email(s) Failed to Send\r\n\r\n" + CLIP(report.error), "Email Sending", Icon::Exclamation);
  }

  void feedNext() override {
    // The position moves on before anything can stop the message, so one that is held back is
    // passed over and the feeding goes on to the next.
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
        // Each PDF is checked again just before it is attached, and one that is not there is noted
        // by its invoice.
        if (HasInvoicePdf(row, PDFPATH.view(), CompanyName.view())) mail.attachments.push_back(LocalFileName(row.InvoicePdfFile));
        else missing.push_back(CLIP(row.Invoice));
      }
    }
    // Moves on by the invoices in the message, whether it is sent or held back. A message
    // combining three invoices counts as three, so the display can still reach its total.
    advanceProgress(message.invoiceIds.size());
    // One PDF that is not there stops the whole message: if two of three combined invoices have
    // theirs, none of the three is mailed.
    if (!missing.empty()) {
      holdBack(message, missing);
      return;
    }
    kit_->send(SmtpSettingsOf(user_), std::move(mail));
  }

  void holdBack(const InvoiceMessage& message, const std::vector<std::string>& missing) {
    // Makes the closing message speak of a shortfall, although the mail kit never saw this
    // message.
    shortfall_ = true;
    std::string invoices;
    for (const std::string& invoice : missing) invoices += (invoices.empty() ? "" : ", ") + invoice;
    MESSAGE("The PDF of invoice " + invoices + " could not be made,|so the email to " + CLIP(message.emailTo) +
                " was not sent.",
            "Email Sending", Icon::Exclamation);
  }

  void finishSending() override {
    sending_ = false;
    showProgress(false);
    // The shortfall covers both failed sends and messages held back here.
    if (!shortfall_) MESSAGE("Email(s) Sent Successfully", "Email Sending", Icon::Asterisk);
    else MESSAGE("Not every email was sent: see the messages before this one.", "Email Sending", Icon::Exclamation);
  }

  // The outside mail program gets the hand-off file's copy as its one
  // argument (HandOffToMailProgram).
  void handOff() {
    std::vector<std::string> lines = InvoiceHandOffLines(messages_, queue_, user_, CompanyName.view(),
                                                         EmailSubject.view(), EmailMessageText.view(), PDFPATH.view());
    // The result is kept because Kill reads it to decide whether the PDFs may be deleted.
    handedOff_ = HandOffToMailProgram(lines, CLIP(DATAPATH.view()) + "\\import.txt", INIPATH.view(), "Email Sending");
  }

  void deleteInvoicePdfs() {
    for (const InvoiceEmailRow& row : queue_) {
      // A row without a file name has no PDF of its own to delete.
      if (row.InvoicePdfFile.empty()) continue;
      std::error_code error;
      // Given an error code, the removal does not throw over a locked or absent file, so the loop
      // goes on and Kill can finish closing.
      std::filesystem::remove(MapPath(row.InvoicePdfFile), error);
    }
  }

  std::vector<InvoiceEmailRow>& queue_;
  std::vector<InvoiceMessage> messages_;
  // Index of the next message to feed; the feeding is over when it reaches the number of messages.
  std::size_t fed_ = 0;
  bool shortfall_ = false;
  bool handedOff_ = false;
  Queue<ListRow> Rows;
  BYTE Combine = 0;
  BYTE ShortEmail = 1;
};

}  // namespace EmailInvoicesInternal

void EmailInvoices() {
  using namespace EmailInvoicesInternal;
  Window Form("zunar$zunarinv", "EMAILINVOICES$WINDOW");
  // The queue belongs to this thread's print run and must be filled before the window is opened.
  ThisWindow manager(Form, ThisThreadPrintRun().InvoiceEmailQueue);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(EmailInvoices);

}  // namespace kv
