/*
 * Draws a Markdown guide in a text browser and keeps a history of the sections visited. load takes
 * the anchor lines out of the text, lets Qt draw the rest, then puts the anchors back as names on
 * the drawn headings. Section links, Contents, Back and Forward end in goTo, which checks the
 * anchor against those of the loaded guide, scrolls there and updates section_, history_ and the
 * buttons. A guide has to be loaded before goTo can find a section; until then it shows the top.
 */
#include "platform/qt/GuideWindow.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/qt/SystemText.h"

namespace kv::desktop {

namespace {

// The widest a picture is drawn; wider ones are scaled down to it, so that
// the text beside them stays in the window.
constexpr int widestPicture = 900;

// The guide's pictures are named relative to the guide's own folder.
class GuideBrowser : public QTextBrowser {
public:
  explicit GuideBrowser(QWidget* parent) : QTextBrowser(parent) {}
  std::filesystem::path folder;

  // A picture 1800 wide and 1000 high comes back as 900 by 500, keeping its proportions. One that
  // cannot be read, and every other kind of resource, is left to QTextBrowser.
  QVariant loadResource(int type, const QUrl& name) override {
    if (type == QTextDocument::ImageResource && name.isRelative()) {
      QImage picture(fromFileName((folder / toFileName(name.path())).string()));
      if (!picture.isNull()) {
        return picture.width() > widestPicture ? picture.scaledToWidth(widestPicture, Qt::SmoothTransformation)
                                               : picture;
      }
    }
    return QTextBrowser::loadResource(type, name);
  }
};

// "<a id="receipts"></a>" alone on its line: the id, else "".
std::string anchorOfLine(const std::string& line) {
  static const std::string opening = "<a id=\"";
  static const std::string closing = "\"></a>";
  std::size_t first = line.find_first_not_of(" \t");
  // The file is read as binary, so a line may still end in a carriage return, which is trimmed
  // here with the blanks.
  std::size_t last = line.find_last_not_of(" \t\r");
  if (first == std::string::npos) return {};
  std::string text = line.substr(first, last - first + 1);
  // The opening is 7 characters and the closing 6, so a text of 13 or fewer has no room for an id
  // and is refused. The example above is 21 long and yields the 8 characters from position 7,
  // "receipts".
  if (text.rfind(opening, 0) != 0 || text.size() <= opening.size() + closing.size()) return {};
  if (text.compare(text.size() - closing.size(), closing.size(), closing) != 0) return {};
  return text.substr(opening.size(), text.size() - opening.size() - closing.size());
}

// A heading as Qt shows it: no emphasis marks, no surrounding blanks.
QString plainHeading(QString text) {
  // The heading from the file and the one Qt has drawn both pass through here before they are
  // compared. simplified also drops a carriage return left at the end of the file's line.
  text.remove(QLatin1Char('*')).remove(QLatin1Char('`'));
  return text.simplified();
}

// Names each anchored heading of the document after its anchor, so that
// links and Help find it. Headings are matched in order by their text.
void nameHeadings(QTextDocument& document, const std::vector<GuideAnchor>& anchors) {
  // The search resumes after the last heading matched, so two headings with the same text go to
  // their anchors in turn. An anchor whose heading is not found leaves the starting point alone,
  // and the next ones are still looked for.
  QTextBlock from = document.begin();
  for (const GuideAnchor& anchor : anchors) {
    QString wanted = plainHeading(QString::fromStdString(anchor.heading));
    for (QTextBlock block = from; block.isValid(); block = block.next()) {
      if (block.blockFormat().headingLevel() == 0 || plainHeading(block.text()) != wanted) continue;
      QTextCursor cursor(block);
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      QTextCharFormat named;
      named.setAnchor(true);
      named.setAnchorNames({QString::fromStdString(anchor.id)});
      // Merging adds the anchor name and leaves the heading's size and weight as Qt set them.
      cursor.mergeCharFormat(named);
      from = block.next();
      break;
    }
  }
}

}  // namespace

// An id waits in pending until the next line that starts with "#", even when other text stands
// between. With "receipts" pending, "## 7. Take payments" gives the pair "receipts" and "7. Take
// payments". A second anchor line before the heading replaces the first, and an id with no heading
// after it is dropped.
std::vector<GuideAnchor> TakeGuideAnchors(std::string& markdown) {
  std::vector<GuideAnchor> anchors;
  std::istringstream lines(markdown);
  std::string kept, line, pending;
  while (std::getline(lines, line)) {
    if (std::string id = anchorOfLine(line); !id.empty()) {
      pending = id;
      continue;
    }
    if (!pending.empty() && line.rfind('#', 0) == 0) {
      std::size_t text = line.find_first_not_of("# ");
      anchors.push_back({pending, text == std::string::npos ? std::string() : line.substr(text)});
      pending.clear();
    }
    kept += line;
    kept += '\n';
  }
  markdown = kept;
  return anchors;
}

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("guide"));
  setWindowTitle(QStringLiteral("User's Guide"));
  auto* browser = new GuideBrowser(this);
  browser_ = browser;
  browser_->setObjectName(QStringLiteral("guideText"));
  // Without this the browser would follow a clicked link itself, and neither history_ nor section_
  // would learn of it.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &GuideWindow::follow);

  QStyle* style = this->style();
  back_ = new QPushButton(style->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"), this);
  back_->setObjectName(QStringLiteral("guideBack"));
  forward_ = new QPushButton(style->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"), this);
  forward_->setObjectName(QStringLiteral("guideForward"));
  auto* contents = new QPushButton(style->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Contents"), this);
  contents->setObjectName(QStringLiteral("guideContents"));
  auto* searchLabel = new QLabel(QStringLiteral("F&ind:"), this);
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("guideFind"));
  search_->setPlaceholderText(QStringLiteral("a word of the guide, then Enter"));
  searchLabel->setBuddy(search_);
  auto* close = new QPushButton(QStringLiteral("C&lose"), this);
  connect(back_, &QPushButton::clicked, this, &GuideWindow::back);
  connect(forward_, &QPushButton::clicked, this, &GuideWindow::forward);
  connect(contents, &QPushButton::clicked, this, [this] { goTo("contents", true); });
  connect(search_, &QLineEdit::returnPressed, this, &GuideWindow::find);
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addWidget(contents);
  buttons->addSpacing(16);
  buttons->addWidget(searchLabel);
  buttons->addWidget(search_, 1);
  buttons->addWidget(close);
  missing_ = new QLabel(this);
  missing_->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(missing_);
  layout->addWidget(browser_, 1);
  resize(980, 720);
  showButtons();
}

bool GuideWindow::load(const std::filesystem::path& guide) {
  std::error_code error;
  std::filesystem::file_time_type changed = std::filesystem::last_write_time(guide, error);
  // The same file with the same time keeps the drawn document and the history. If the time cannot
  // be had, the file is opened anyway, and that decides the result; on failure the earlier guide
  // stays as it was.
  if (!error && guide == loaded_ && changed == loadedTime_) return true;
  std::ifstream in(guide, std::ios::binary);
  if (!in) return false;
  // The extra parentheses keep this from being parsed as the declaration of a function.
  std::string markdown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<GuideAnchor> anchors = TakeGuideAnchors(markdown);
  // Set before the text goes in, since drawing it asks loadResource for pictures relative to this
  // folder.
  static_cast<GuideBrowser*>(browser_)->folder = guide.parent_path();
  browser_->document()->setMarkdown(QString::fromUtf8(markdown.data(), static_cast<qsizetype>(markdown.size())));
  // Has to follow setMarkdown, which replaces the whole document and any names given before.
  nameHeadings(*browser_->document(), anchors);
  anchors_.clear();
  for (const GuideAnchor& anchor : anchors) anchors_.push_back(anchor.id);
  loaded_ = guide;
  loadedTime_ = changed;
  // The remembered sections belong to the text just replaced, so Back cannot return to them.
  history_.clear();
  place_ = 0;
  return true;
}

void GuideWindow::showAt(const std::filesystem::path& guide, const std::string& anchor) {
  if (load(guide)) {
    missing_->hide();
    goTo(anchor, true);
  } else {
    missing_->setText(QStringLiteral("The user's guide %1 cannot be read.").arg(fromFileName(guide.string())));
    missing_->show();
  }
  show();
  raise();
  activateWindow();
}

// A new place cuts off what lay ahead: with contents, receipts, orders and place_ at 1, going to
// quotes leaves contents, receipts, quotes and place_ at 2. Asking for the current section again
// adds nothing. An unknown anchor is remembered as the empty string, the top. While history_ is
// not empty, place_ is a valid index into it.
void GuideWindow::goTo(const std::string& anchor, bool remember) {
  bool known = std::find(anchors_.begin(), anchors_.end(), anchor) != anchors_.end();
  section_ = known ? anchor : std::string();
  if (remember) {
    if (!history_.empty()) history_.resize(place_ + 1);
    if (history_.empty() || history_.back() != section_) history_.push_back(section_);
    place_ = history_.size() - 1;
  }
  if (known) {
    // The heading at the top of the page, not wherever scrolling to it
    // stopped short of the end.
    browser_->verticalScrollBar()->setValue(browser_->verticalScrollBar()->maximum());
    browser_->scrollToAnchor(QString::fromStdString(section_));
  } else {
    browser_->verticalScrollBar()->setValue(0);
  }
  showButtons();
}

// A bare "#receipts" stays in the loaded guide. A relative name ending in .md is taken from the
// guide's folder and goes through showAt, which clears the history if that is another file. Other
// relative names open as local files on the desktop, and the rest as web addresses.
void GuideWindow::follow(const QUrl& link) {
  if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
    goTo(link.fragment().toStdString(), true);
    return;
  }
  if (link.isRelative()) {
    std::filesystem::path target = loaded_.parent_path() / toFileName(link.path());
    if (target.extension() == ".md") {
      showAt(target, link.fragment().toStdString());
      return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(fromFileName(target.string())));
    return;
  }
  QDesktopServices::openUrl(link);
}

void GuideWindow::back() {
  if (place_ == 0 || history_.empty()) return;
  --place_;
  // Not remembered, so the entries ahead survive for Forward and the reference into history_ stays
  // valid during the call.
  goTo(history_[place_], false);
}

void GuideWindow::forward() {
  // Written as a sum because size() - 1 would wrap round on an empty history.
  if (place_ + 1 >= history_.size()) return;
  ++place_;
  goTo(history_[place_], false);
}

// The next place the words stand, from the cursor on, going round to the
// top once.
void GuideWindow::find() {
  QString words = search_->text().trimmed();
  if (words.isEmpty()) return;
  if (browser_->find(words)) return;
  // QTextBrowser searches from its cursor, so the second try needs it at the start. Words that
  // stand nowhere leave it there.
  browser_->moveCursor(QTextCursor::Start);
  browser_->find(words);
}

void GuideWindow::showButtons() {
  // With nothing loaded both buttons are off; at place 1 of three entries both are on.
  back_->setEnabled(place_ > 0);
  forward_->setEnabled(place_ + 1 < history_.size());
}

}  // namespace kv::desktop
