// How print jobs leave the library.
//
// Two ways, chosen by a setting: CUPS (the pages become one PDF handed to
// `lp` as arguments, never through a shell, so no job or printer name can
// become a command), or a spool folder (each copy of a job becomes a PDF
// file there: for servers, tests and machines without a printer). The
// setting is the environment: KORVANE_PRINT_SPOOL names the spool folder,
// KORVANE_PRINTER the CUPS printer (its default when unset); a program may
// set both instead (SetPrinterSettings), which then counts over the
// environment.
//
// The printer's settings (its copies) are the runtime's
// PRINTER: one for the process, which reports change while they print and
// give back afterwards (SavedPrinterSettings).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv {

struct PrinterSettings {
  std::string printer;      // CUPS destination; empty the default printer
  std::string spoolFolder;  // non-empty: jobs go there as files instead
  int copies = 1;
};

PrinterSettings CurrentPrinterSettings();
void SetPrinterSettings(const PrinterSettings& settings);
// Back to what the environment says.
void ResetPrinterSettings();

// Keeps the printer's settings and gives them back when it goes.
class SavedPrinterSettings {
public:
  SavedPrinterSettings() : saved_(CurrentPrinterSettings()) {}
  ~SavedPrinterSettings() { SetPrinterSettings(saved_); }
  SavedPrinterSettings(const SavedPrinterSettings&) = delete;
  SavedPrinterSettings& operator=(const SavedPrinterSettings&) = delete;

private:
  PrinterSettings saved_;
};

struct PrintJob {
  std::span<const std::string> pages;
  int copies = 1;
  std::string name;  // the procedure's name: what the print queue shows
};

// Prints the job; the written files of a spool folder are told to the
// thread's UI observers ({"kind":"file","path":...}). False with a message.
bool SubmitPrintJob(const PrintJob& job, std::string& error);

// The printers CUPS knows (`lpstat -e`), in its order; none when CUPS
// cannot be asked.
std::vector<std::string> PrinterNames();

// Whether the printer makes copies itself (CUPS does; a spool folder does not).
bool PrinterMakesCopies();

}  // namespace kv
