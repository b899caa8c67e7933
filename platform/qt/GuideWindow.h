// The user's guide inside the program: one window of the desktop that shows
// docs/guide.md as Qt draws Markdown, with its pictures, opened at the
// section a window's Help asks for. Its links move within the guide (Back
// and Forward go over them again); a link to a web page opens in the
// desktop's browser.
#pragma once

#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTextBrowser;
class QLineEdit;

namespace kv::desktop {

// The anchor (`<a id="receipts"></a>`) and the heading below it, as the
// guide's text writes them: "7. Take payments (receipts)".
struct GuideAnchor {
  std::string id;
  std::string heading;
};

// The anchors of a guide's Markdown in order, each with the heading that
// follows it; the text handed back has the anchor lines taken out, since Qt
// draws a heading, not an empty link, as the place a link goes to.
std::vector<GuideAnchor> TakeGuideAnchors(std::string& markdown);

class GuideWindow : public QWidget {
  Q_OBJECT
public:
  // Shows the guide (read again when the file is another one or has
  // changed) at the section `anchor`, or at its top when the guide has no
  // such section, and brings the window to the front.
  void showAt(const std::filesystem::path& guide, const std::string& anchor);

  // The section shown last, "" for the top.
  const std::string& section() const { return section_; }
  QTextBrowser* browser() const { return browser_; }

  explicit GuideWindow(QWidget* parent = nullptr);

private:
  bool load(const std::filesystem::path& guide);
  void goTo(const std::string& anchor, bool remember);
  void follow(const QUrl& link);
  void back();
  void forward();
  void find();
  void showButtons();

  QTextBrowser* browser_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* missing_ = nullptr;
  std::filesystem::path loaded_;
  std::filesystem::file_time_type loadedTime_{};
  std::vector<std::string> anchors_;
  std::vector<std::string> history_;
  std::size_t place_ = 0;
  std::string section_;
};

}  // namespace kv::desktop
