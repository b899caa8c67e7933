/*
 * Draws a report's page files one at a time and tells the caller which button ended the preview.
 * showPage and setZoom store the new value and call draw, which reads and rasterizes the current
 * page afresh each time, so only one page image is held. The answer buttons go to choose, which
 * records the answer and accepts the dialog; Print first passes through a PrintDialog. openPreview
 * returns at once, and the result reaches the caller later through its callback.
 */
#include "platform/qt/PreviewWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/pages/PageReader.h"
#include "platform/pages/PageRenderer.h"
#include "platform/qt/Icons.h"
#include "platform/qt/PrintDialog.h"
#include "platform/qt/SystemText.h"

namespace kv::desktop {

namespace {

// The resolution at 100 percent zoom; at 150 percent a page is rendered at 96 * 150 / 100 = 144
// dots per inch.
constexpr double screenDotsPerInch = 96.0;
// Must contain 100, the starting value of zoom_: the constructor looks for that entry, and without
// it the box would show its first one while the page is drawn at 100.
constexpr int zooms[] = {50, 75, 100, 125, 150, 200, 300};
constexpr int mostCopies = 999;

// A null image means failure, with the reason in error, whether reading or rendering failed. On
// success error is left untouched, so callers test the image and not the text.
QImage drawPageFile(const std::string& file, int zoom, QString& error) {
  pages::PageReadResult read = pages::readPageFile(file);
  if (!read) {
    error = fromSystemText(read.error);
    return {};
  }
  std::string failure;
  auto raster = pages::renderRaster(*read.page, screenDotsPerInch * zoom / 100.0, failure);
  if (!raster) {
    error = fromSystemText(failure);
    return {};
  }
  QImage image(raster->width, raster->height, QImage::Format_ARGB32);
  // The raster is packed without gaps, so row y starts at element y * width, and each pixel takes
  // the 4 bytes of Format_ARGB32. Casting y before multiplying keeps the offset from being
  // computed in int.
  for (int y = 0; y < raster->height; ++y) {
    std::memcpy(image.scanLine(y), raster->pixels.data() + static_cast<std::size_t>(y) * raster->width,
                static_cast<std::size_t>(raster->width) * 4);
  }
  return image;
}

QToolButton* pageButton(const QString& caption, const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(caption);
  button->setObjectName(name);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

PreviewWindow::PreviewWindow(const PreviewRequest& request, QWidget* parent)
    : QDialog(parent), pages_(request.pageFiles) {
  setObjectName(QStringLiteral("preview"));
  setWindowTitle(QStringLiteral("Print Preview") +
                 (request.title.empty() ? QString() : QStringLiteral(" - ") + fromSystemText(request.title)));
  auto* column = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  column->addLayout(bar);

  auto* first = pageButton(QStringLiteral("|<"), QStringLiteral("first"), this);
  auto* previous = pageButton(QStringLiteral("<"), QStringLiteral("previous"), this);
  place_ = new QLabel(this);
  place_->setObjectName(QStringLiteral("place"));
  auto* next = pageButton(QStringLiteral(">"), QStringLiteral("next"), this);
  auto* last = pageButton(QStringLiteral(">|"), QStringLiteral("last"), this);
  for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(previous), static_cast<QWidget*>(place_),
                     static_cast<QWidget*>(next), static_cast<QWidget*>(last)}) {
    bar->addWidget(w);
  }
  // The handlers pass page_ - 1 and page_ + 1 unchecked because showPage clamps them: on page 1
  // the previous button asks for 0, gets 1 and nothing is redrawn.
  connect(first, &QToolButton::clicked, this, [this] { showPage(1); });
  connect(previous, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(next, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
  connect(last, &QToolButton::clicked, this, [this] { showPage(pageCount()); });

  zoomChoice_ = new QComboBox(this);
  zoomChoice_->setObjectName(QStringLiteral("zoom"));
  for (int percent : zooms) zoomChoice_->addItem(QString::number(percent) + QLatin1Char('%'), percent);
  // activated fires for the user's choice only, so the setCurrentIndex call further down does not
  // come back through setZoom.
  connect(zoomChoice_, &QComboBox::activated, this, [this](int index) { setZoom(zoomChoice_->itemData(index).toInt()); });
  bar->addSpacing(12);
  bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
  bar->addWidget(zoomChoice_);
  bar->addStretch();

  // Buttons appear in the order of these calls. Push buttons in a QDialog are auto-default unless
  // told otherwise, so without setAutoDefault(false) pressing Enter in the copies box could set
  // one off. The caption doubles as the object name, so a report's own wording changes the name
  // too.
  auto addButton = [&](const QString& caption, const char* icon, PreviewAnswer answer) {
    auto* button = new QPushButton(iconFor(icon), caption, this);
    button->setObjectName(caption);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, answer] { choose(answer); });
    bar->addWidget(button);
  };
  addButton(QStringLiteral("Print"), "print.ico", PreviewAnswer::Print);
  copies_ = new QSpinBox(this);
  copies_->setObjectName(QStringLiteral("copies"));
  copies_->setRange(1, mostCopies);
  // A request for 0 copies shows 1, and one for 5000 shows 999.
  copies_->setValue(std::clamp(request.copies, 1, mostCopies));
  copies_->setToolTip(QStringLiteral("Copies"));
  bar->addWidget(copies_);
  // A report may word a button its own way; a blank caption keeps the usual one.
  const auto captionOr = [](const std::string& caption, const char* usual) {
    return caption.empty() ? QString::fromLatin1(usual) : QString::fromStdString(caption);
  };
  if (request.canPdf) addButton(captionOr(request.pdfCaption, "Generate PDF File"), "pdf.ico", PreviewAnswer::Pdf);
  if (request.canEmail) {
    addButton(captionOr(request.emailCaption, "Email Report (pdf)"), "eml.ico", PreviewAnswer::Email);
  }
  if (request.canExport) {
    addButton(captionOr(request.exportCaption, "Export This Report"), "export.ico", PreviewAnswer::Export);
  }
  addButton(QStringLiteral("Close"), "", PreviewAnswer::Close);

  scroll_ = new QScrollArea(this);
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setAlignment(Qt::AlignHCenter);
  paper_ = new QLabel(scroll_);
  paper_->setObjectName(QStringLiteral("paper"));
  scroll_->setWidget(paper_);
  column->addWidget(scroll_, 1);
  resize(900, 700);

  int wanted = 100;
  for (int i = 0; i < zoomChoice_->count(); ++i) {
    if (zoomChoice_->itemData(i).toInt() == wanted) zoomChoice_->setCurrentIndex(i);
  }
  // Called directly because showPage(1) would return early, page_ being 1 already. draw uses
  // place_ and paper_, so both must exist by now.
  draw();
}

int PreviewWindow::copies() const { return copies_->value(); }

void PreviewWindow::showPage(int page) {
  // With no pages the upper bound would be 0, below the lower one, which std::clamp does not
  // allow; max keeps it at 1.
  int clamped = std::clamp(page, 1, std::max(1, pageCount()));
  if (clamped == page_) return;
  page_ = clamped;
  draw();
}

void PreviewWindow::setZoom(int percent) {
  if (percent == zoom_ || percent <= 0) return;
  zoom_ = percent;
  draw();
}

void PreviewWindow::draw() {
  // page_ stays 1 even for an empty report, so the label substitutes 0 and reads "Page 0 of 0".
  place_->setText(QStringLiteral("Page %1 of %2").arg(pages_.empty() ? 0 : page_).arg(pageCount()));
  if (pages_.empty()) {
    image_ = {};
    paper_->setText(QStringLiteral("The report has no pages."));
    paper_->adjustSize();
    return;
  }
  QString error;
  // page_ counts from 1 and showPage keeps it within the page count, so the index is in range once
  // the empty case has returned.
  image_ = drawPageFile(pages_[page_ - 1], zoom_, error);
  if (image_.isNull()) {
    paper_->setText(QStringLiteral("Page %1 cannot be shown: %2").arg(page_).arg(error));
  } else {
    paper_->setPixmap(QPixmap::fromImage(image_));
  }
  // The scroll area does not resize its widget by itself, so the label must take the size of each
  // new picture or text for the scroll bars to fit.
  paper_->adjustSize();
}

void PreviewWindow::choose(PreviewAnswer answer) {
  if (answer == PreviewAnswer::Print) {
    // The printer is chosen first; cancelling it stays in the previewer.
    auto* dialog = new PrintDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // answer_ is set only after the destination has been applied. If applyChoice finds no row
    // chosen, the print dialog is gone but the previewer stays open.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
      if (!dialog->applyChoice()) return;
      answer_ = PreviewAnswer::Print;
      accept();
    });
    dialog->open();
    return;
  }
  answer_ = answer;
  accept();
}

// The window deletes itself once closed, so the returned pointer is good only until then. finished
// is also emitted on Escape or the title bar's close button; answer_ then still holds its default,
// Close. Copies are passed on for Print and are 0 for the other answers.
QWidget* openPreview(const PreviewRequest& request, QWidget* parent, std::function<void(PreviewChoice)> answer) {
  auto* window = new PreviewWindow(request, parent);
  window->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(window, &QDialog::finished, window, [window, answer](int) {
    answer({window->answer(), window->answer() == PreviewAnswer::Print ? window->copies() : 0});
  });
  window->open();
  return window;
}

}  // namespace kv::desktop
