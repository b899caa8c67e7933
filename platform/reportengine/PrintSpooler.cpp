/*
 * Turns a job's pages into PDF and sends them one of two ways: into the spool folder when one is
 * set, otherwise to lp through a temporary file. The settings are looked up for each job, and a
 * program's own settings stand in for the whole environment. Child programs follow one order:
 * spawn, close the parent's write end, read to the end of the pipe, then wait.
 */
#include "platform/reportengine/PrintSpooler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/pages/PageRenderer.h"
#include "platform/reportengine/ReportFiles.h"

extern char** environ;

namespace kv {

namespace {

// Guards programSettings, which all threads share. Callers get a copy, so a job keeps its settings
// while another thread changes them.
std::mutex settingsMutex;
std::optional<PrinterSettings> programSettings;
// Counts spool files across all threads, so that jobs of one name in this process get different
// file names.
std::atomic<unsigned> jobCounter{0};

PrinterSettings environmentSettings() {
  PrinterSettings s;
  if (const char* spool = std::getenv("KORVANE_PRINT_SPOOL")) s.spoolFolder = spool;
  if (const char* printer = std::getenv("KORVANE_PRINTER")) s.printer = printer;
  return s;
}

// A job name as a file name: letters, digits, blanks, "-" and "_" stay.
std::string fileSafe(const std::string& name) {
  std::string safe;
  for (char c : name) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
    // Each byte is judged alone: "Stock 4/7" becomes "Stock 4_7", so a slash in a job name cannot
    // point into another folder.
    safe += keep ? c : '_';
  }
  return safe.empty() ? "Report" : safe;
}

std::vector<std::filesystem::path> pathsOf(std::span<const std::string> pages) {
  return {pages.begin(), pages.end()};
}

bool spoolJob(const PrintJob& job, const PrinterSettings& settings, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(settings.spoolFolder, ec);
  std::vector<std::filesystem::path> pages = pathsOf(job.pages);
  for (int copy = 1; copy <= std::max(job.copies, 1); ++copy) {
    std::filesystem::path file = std::filesystem::path(settings.spoolFolder) /
                                 (fileSafe(job.name) + "-" + std::to_string(++jobCounter) + "-" + std::to_string(copy) + ".pdf");
    // Stops at the first copy that fails; the files of earlier copies stay in the folder.
    if (!pages::renderPdf(pages, file, error)) return false;
    TellFileWritten(file.string());
  }
  return true;
}

// Everything a program wrote into the pipe, until it closed it.
std::string readAll(int fd) {
  std::string said;
  char buffer[512];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) said.append(buffer, static_cast<std::size_t>(got));
  return said;
}

// What lp said on its error output: its first line, without the program's
// own "lp: " prefix.
std::string readLpComplaint(int fd) {
  std::string said = readAll(fd);
  said = said.substr(0, said.find('\n'));
  if (said.rfind("lp: ", 0) == 0) said.erase(0, 4);
  return said;
}

bool runLp(const PrintJob& job, const PrinterSettings& settings, const std::string& pdf, std::string& error) {
  std::vector<std::string> args{"lp", "-n", std::to_string(std::max(job.copies, 1)), "-t", job.name};
  if (!settings.printer.empty()) {
    args.push_back("-d");
    args.push_back(settings.printer);
  }
  args.push_back("--");
  args.push_back(pdf);
  std::vector<char*> argv;
  // The pointers refer to the strings in `args`, which must not change or grow until the spawn is
  // done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int complaints[2];
  // Close-on-exec keeps both ends out of the child; the copy that dup2 makes at descriptor 2 stays
  // open there.
  if (pipe2(complaints, O_CLOEXEC) != 0) {
    error = "The print job " + job.name + " could not be handed to the printer.";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, complaints[1], 2);
  pid_t child = 0;
  int spawned = posix_spawnp(&child, "lp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The read below ends only when no write end is open any more, and this is one of them.
  close(complaints[1]);
  if (spawned != 0) {
    close(complaints[0]);
    error = "Printing needs the program lp of CUPS, which could not be started (" + std::string(std::strerror(spawned)) +
            "). Install CUPS, or set KORVANE_PRINT_SPOOL to print into a folder.";
    return false;
  }
  // Read before waiting: lp could block on a full pipe while this thread waited for it to exit.
  std::string complaint = readLpComplaint(complaints[0]);
  close(complaints[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // An end by a signal counts as a refusal, as does any exit code but 0.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  std::string printer = settings.printer.empty() ? "the default printer" : "the printer " + settings.printer;
  error = "The print job " + job.name + " was not taken by " + printer + (complaint.empty() ? "." : ": " + complaint);
  return false;
}

}  // namespace

PrinterSettings CurrentPrinterSettings() {
  std::lock_guard lock(settingsMutex);
  return programSettings ? *programSettings : environmentSettings();
}

void SetPrinterSettings(const PrinterSettings& settings) {
  std::lock_guard lock(settingsMutex);
  // Replaces the environment as a whole: settings with an empty spoolFolder print through CUPS
  // even when KORVANE_PRINT_SPOOL is set.
  programSettings = settings;
}

void ResetPrinterSettings() {
  std::lock_guard lock(settingsMutex);
  programSettings.reset();
}

std::vector<std::string> PrinterNames() {
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string program = "lpstat", destinations = "-e";
  char* argv[] = {program.data(), destinations.data(), nullptr};
  pid_t child = 0;
  int spawned = posix_spawnp(&child, "lpstat", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  std::string said;
  if (spawned == 0) said = readAll(output[0]);
  close(output[0]);
  if (spawned != 0) return {};
  int status = 0;
  waitpid(child, &status, 0);
  // A failed lpstat gives no names at all, even if it wrote some first.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < said.size()) {
    std::size_t end = said.find('\n', start);
    if (end == std::string::npos) end = said.size();
    // Empty lines are skipped, and a last line without a line break still counts: "A\n\nB" gives A
    // and B.
    if (end > start) names.push_back(said.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

bool PrinterMakesCopies() { return CurrentPrinterSettings().spoolFolder.empty(); }

bool SubmitPrintJob(const PrintJob& job, std::string& error) {
  // A job without pages succeeds without starting lp or writing a file.
  if (job.pages.empty()) return true;
  PrinterSettings settings = CurrentPrinterSettings();
  if (!settings.spoolFolder.empty()) return spoolJob(job, settings, error);
  std::string pdf = TemporaryFileName("kvprint", ".pdf");
  if (pdf.empty()) {
    error = "No temporary file could be made for the print job.";
    return false;
  }
  // lp runs only when the PDF was rendered. runLp waits for lp to exit, so the file can be removed
  // right after, whether or not the job was taken.
  bool done = pages::renderPdf(pathsOf(job.pages), pdf, error) && runLp(job, settings, pdf, error);
  std::error_code ec;
  std::filesystem::remove(pdf, ec);
  return done;
}

}  // namespace kv
