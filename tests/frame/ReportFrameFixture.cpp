#include "tests/frame/ReportFrameFixture.h"

#include "tests/support/ServerCompany.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "frame/ReportFrame.h"
#include "platform/data/DataFolder.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/USERFILE.h"
#include "platform/reportengine/PrintSpooler.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/PathMap.h"

namespace kv::testing {

UserAction AnsweringUser::nextAction(const WindowView& window, int timer) {
  if (timer <= 0) {
    waitedIn.push_back(window);
    auto press = pressInWindow.find(window.title);
    const ControlView* button = press == pressInWindow.end() ? nullptr : window.find(press->second);
    return button ? UserAction{UserAction::Kind::Press, button->number} : UserAction{UserAction::Kind::Close};
  }
  if (const ControlView* percent = window.find("?LOC:PctText")) progressTexts.push_back(percent->text);
  if (cancelAfterTicks >= 0 && ticks == cancelAfterTicks) {
    ++ticks;
    for (const ControlView& c : window.controls) {
      if (c.type == ControlType::Button) return {UserAction::Kind::Press, c.number};
    }
  }
  ++ticks;
  return {UserAction::Kind::Timer};
}

int AnsweringUser::message(const MessageRequest& request) {
  messages.push_back(request);
  if (messageAnswers.empty()) return DefaultAnswer(request);
  int answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

std::vector<std::string> AnsweringUser::fileDialog(const FileDialogRequest& request) {
  dialogs.push_back(request);
  if (fileAnswers.empty()) return {};
  std::string answer = fileAnswers.front();
  fileAnswers.pop_front();
  if (answer.empty()) return {};
  return {answer};
}

PreviewAnswer AnsweringUser::preview(const PreviewRequest& request) {
  previews.push_back(request);
  if (!keepFolder.empty()) {
    for (const std::string& page : request.pageFiles) {
      std::filesystem::path copy = keepFolder / ("page" + std::to_string(keptPages.size() + 1) + ".wmf");
      std::filesystem::copy_file(page, copy, std::filesystem::copy_options::overwrite_existing);
      keptPages.push_back(copy.string());
    }
  }
  return previewAnswer;
}

std::vector<TraceRecord> Recorder::ofKind(const std::string& kind) const {
  std::vector<TraceRecord> found;
  for (const TraceRecord& r : records) {
    if (r.kind == kind) found.push_back(r);
  }
  return found;
}

void ReportFrameTest::SetUp() {
  user = AnsweringUser();
  root = std::filesystem::temp_directory_path() /
         ("kv-reportframe-" + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(root);
  // PDF files are named as the workstations name them and mapped under the
  // company's folders, so the PDF folder lies in the data folder.
  for (const char* sub : {"data", "data/pdf", "settings", "drives", "current", "spool", "outbox", "kept"}) {
    std::filesystem::create_directories(root / sub);
  }
  pdfFolder = root / "data" / "pdf";
  spool = root / "spool";
  outbox = root / "outbox";
  user.keepFolder = root / "kept";
  testsupport::PrepareCompanyFolder(root / "data");
  SetDataFolder((root / "data").string());
  PathRoots roots;
  roots.current = root / "current";
  roots.data = root / "data";
  roots.settings = root / "settings";
  roots.control = root / "settings";
  roots.drives = root / "drives";
  roots.temp = std::filesystem::temp_directory_path();  // where page files are made
  PathMap::setProcessRoots(roots);
  PDFPATH = pdfFolder.string();
  SetPrinterSettings({.printer = "", .spoolFolder = spool.string(), .copies = 1});
  ::setenv("KORVANE_MAIL_OUTBOX", outbox.c_str(), 1);
  session = std::make_unique<UiSession>(user);
  session->addObserver(shown);
  scope = std::make_unique<ScopedUiSession>(*session);
  for (File* f : {&ARCUST, &USERFILE}) {
    CREATE(*f);
    OPEN(*f);
  }
  UserID = "ABC";
  CLEAR(USERFILE);
  USR.USERID = "ABC";
  USR.EMAILMESSAGE = "Here is the report.";
  ADD(USERFILE);
  GLO.PRINTPREVIEW = 1;
  GLO.PREVIEWZOOM = 0;
  EMAILME = 0;
  EXPORTME = 0;
  ReportPdfRequest = 0;
  ReportViewPdf = 0;
  UNIVERSALREPORT = 0;
  RXQUEUE.Free();
}

void ReportFrameTest::TearDown() {
  for (File* f : {&ARCUST, &USERFILE}) {
    f->relate().Kill();
    f->access().Kill();
    while (IsOpen(*f)) CLOSE(*f);
  }
  CloseIdleConnections();
  testsupport::DropServerCompany(root / "data");
  scope.reset();
  session.reset();
  ResetPrinterSettings();
  ::unsetenv("KORVANE_MAIL_OUTBOX");
  PathMap::resetProcessRoots();
  SetDataFolder(".");
  RXQUEUE.Free();
  GLO.PRINTPREVIEW = 1;
  std::filesystem::remove_all(root);
}

void ReportFrameTest::addCustomers(const std::vector<std::pair<std::string, long>>& customers) {
  ULONG id = 0;
  for (const auto& [name, cents] : customers) {
    CLEAR(ARCUST);
    ARC.CustomerID = ++id;
    ARC.CustomerName = name;
    ARC.CurrentBalance = Decimal(cents) / Decimal(100);
    ARC.Active = static_cast<BYTE>(id % 2);
    ADD(ARCUST);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }
}

void ReportFrameTest::addNumberedCustomers(int n) {
  std::vector<std::pair<std::string, long>> customers;
  for (int i = 1; i <= n; ++i) {
    std::string number = std::to_string(i);
    customers.emplace_back("Customer " + std::string(3 - number.size(), '0') + number, i * 100);
  }
  addCustomers(customers);
}

std::vector<std::string> ReportFrameTest::messageTexts() const {
  std::vector<std::string> texts;
  for (const MessageRequest& m : user.messages) texts.push_back(m.text);
  return texts;
}

std::vector<std::filesystem::path> ReportFrameTest::filesIn(const std::filesystem::path& folder) const {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace kv::testing
