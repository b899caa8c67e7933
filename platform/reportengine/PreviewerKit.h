// The report previewer kit: showing a report's pages, numbering them,
// printing them with copies, and mailing a PDF.
//
// PRINTPREVIEW shows the pages through the thread's UI driver (the desktop
// previewer, or a script's `preview` step); HANDLECOPIES prints through the
// print spooler (PrintSpooler.h); RARERURErezori hands a message to the mail
// sender (ReportMailer.h).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Types.h"
#include "platform/ui/UiDriver.h"

namespace kv {

class Report;
struct MailDelivery;

// An extra button of the previewer: pressing it sets its byte to 1 and
// closes the previewer.
struct PreviewButton {
  PreviewAnswer action = PreviewAnswer::Pdf;  // Pdf, Email or Export
  std::string text;                           // "Generate PDF File"
  std::string icon;                           // "pdf.ico"
  BYTE* flag = nullptr;
};

struct PreviewCall {
  std::string procedure;              // the report's procedure, for the user and the trace
  std::vector<std::string> pages;     // the page files in order
  int zoom = 100;
  Report* report = nullptr;
  std::string iniFile = "CPCSRPTS.INI";
  std::string textFile = "~ZUNAR.TXT";
  std::vector<PreviewButton> buttons;
  int flags = 0;                      // display flags: 16 whole page, 8 zoomed
  int copies = 1;                     // copies to print; the user may change them
};

// Shows the pages. 1 when the user chose to print, 0 otherwise (closed, or
// an extra button pressed: its byte is then 1).
int PRINTPREVIEW(PreviewCall& call);

// Replaces "?CP?" by each page's number (its place in the list) and "?PP?"
// by the number of pages in the list, on every page of the list. False with
// a message naming the page file that could not be read or written.
bool ASSGNPGOFPG(std::span<const std::string> pages, std::string& error);
// Replaces `placeholder` by `text` on the page at `index` (0-based) of the list.
bool ASSGNPGOFPG(std::span<const std::string> pages, std::size_t index, std::string_view placeholder,
                 std::string_view text, std::string& error);

// Prints the pages `copies` times as one job named `jobName`. False with a
// message when the job could not be handed to the printer.
bool HANDLECOPIES(std::span<const std::string> pages, int copies, const std::string& jobName, std::string& error);

// Report properties a printer may or may not handle itself.
enum class PrinterProperty { Copies, Collate };
// Whether the current printer handles the property itself; when it does not
// handle copies, the report frame prints them one by one.
bool SUPPORTED(PrinterProperty property);

// Mails a PDF to one recipient (mode 2). False with a message when the
// message could not be handed over.
bool RARERURErezori(int mode, const std::string& pdfFile, const std::string& address, const std::string& name,
                    const std::string& subject, const std::string& text, std::string& error);

struct MailRecipient {
  std::string address;
  std::string name;
};
// The same to every recipient of a list (the queue form of the call);
// `delivery`, when given, learns where the message went.
bool RARERURErezori(int mode, const std::string& pdfFile, std::span<const MailRecipient> recipients,
                    const std::string& subject, const std::string& text, std::string& error,
                    MailDelivery* delivery = nullptr);

}  // namespace kv
