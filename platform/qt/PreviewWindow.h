// The report previewer: a report's page files drawn on screen, page by page
// and at the zoom the user picks, with the buttons of the previewer
// contract: Print (after the print dialog, which picks the printer), and
// where the report offers them "Generate PDF File", "Email Report (pdf)" and
// "Export report". Close answers Close. A copies box next to Print starts
// at the copies the report offers.
#pragma once

#include <QDialog>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UiDriver.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace kv::desktop {

class PreviewWindow : public QDialog {
  Q_OBJECT
public:
  PreviewWindow(const PreviewRequest& request, QWidget* parent = nullptr);

  PreviewAnswer answer() const { return answer_; }
  int copies() const;                          // as the copies box shows them
  int page() const { return page_; }           // 1-based
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int zoom() const { return zoom_; }           // percent
  void showPage(int page);
  void setZoom(int percent);
  // The page as drawn now; a null image when its file cannot be read.
  const QImage& pageImage() const { return image_; }

private:
  void choose(PreviewAnswer answer);
  void draw();

  std::vector<std::string> pages_;
  int page_ = 1;
  int zoom_ = 100;
  QImage image_;
  PreviewAnswer answer_ = PreviewAnswer::Close;
  QScrollArea* scroll_ = nullptr;
  QLabel* paper_ = nullptr;
  QLabel* place_ = nullptr;
  QComboBox* zoomChoice_ = nullptr;
  QSpinBox* copies_ = nullptr;
};

// How the user left the previewer: his answer, and the copies he set.
struct PreviewChoice {
  PreviewAnswer answer = PreviewAnswer::Close;
  int copies = 0;
};

QWidget* openPreview(const PreviewRequest& request, QWidget* parent, std::function<void(PreviewChoice)> answer);

}  // namespace kv::desktop
