// A company folder with customers, a user who answers as told, and what the
// user was shown: the ground on which report runs are tested.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Message.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSession.h"
#include "tests/platform/reportengine/ReportTestSupport.h"

namespace kv::testing {

// Stands for the user: lets a window's timer run a number of ticks and then
// presses its Cancel button (or never), answers messages, file dialogs and
// the previewer from lists, and keeps what it was asked.
class AnsweringUser : public UiDriver {
public:
  UserAction nextAction(const WindowView& window, int timer) override;
  int message(const MessageRequest& request) override;
  int popup(const PopupRequest&) override { return 0; }
  std::vector<std::string> fileDialog(const FileDialogRequest& request) override;
  std::optional<long> calendar(const CalendarRequest&) override { return std::nullopt; }
  std::optional<std::string> calculator(const CalculatorRequest&) override { return std::nullopt; }
  PreviewAnswer preview(const PreviewRequest& request) override;
  SpellingAnswer spelling(const SpellingRequest&) override { return {SpellingAnswer::Kind::Stop, {}}; }
  std::string clipboard() override { return {}; }
  void setClipboard(const std::string&) override {}

  int cancelAfterTicks = -1;         // presses Cancel after this many timer ticks; -1 never
  std::deque<int> messageAnswers;    // the default button when none is left
  std::deque<std::string> fileAnswers;  // "" cancels the dialog
  PreviewAnswer previewAnswer = PreviewAnswer::Close;
  // A window without a timer whose title is the key has the button of that
  // USE name pressed; other such windows are closed.
  std::map<std::string, std::string> pressInWindow;

  std::vector<MessageRequest> messages;
  std::vector<FileDialogRequest> dialogs;
  std::vector<PreviewRequest> previews;
  std::vector<std::string> progressTexts;  // the percentage text each time the progress window waited
  std::vector<WindowView> waitedIn;  // each window without a timer as it was when it waited for the user
  std::filesystem::path keepFolder;  // where the previewer keeps copies of the pages it shows
  std::vector<std::string> keptPages;
  int ticks = 0;
};

class Recorder : public UiObserver {
public:
  void shown(const TraceRecord& record) override { records.push_back(record); }
  std::vector<TraceRecord> ofKind(const std::string& kind) const;
  std::vector<TraceRecord> records;
};

class ReportFrameTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Customers of the company, by name, with their balances in cents.
  void addCustomers(const std::vector<std::pair<std::string, long>>& customers);
  // n customers named "Customer 001" ...
  void addNumberedCustomers(int n);
  std::vector<std::string> messageTexts() const;
  std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) const;

  std::filesystem::path root;
  std::filesystem::path pdfFolder;
  std::filesystem::path spool;
  std::filesystem::path outbox;
  AnsweringUser user;
  Recorder shown;
  std::unique_ptr<UiSession> session;
  std::unique_ptr<ScopedUiSession> scope;
};

}  // namespace kv::testing
