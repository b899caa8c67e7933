#include "frame/PdfStatusWindow.h"

namespace kv {

namespace {

// Until a front-end installs its own window, the writer works without one:
// nothing shows and nobody can cancel, as with a hidden window.
class QuietStatusWindow : public PdfStatusWindow {
public:
  void open(bool) override {}
  void showStatus(const std::string&) override {}
  void showProgress(int, const std::string&) override {}
  bool cancelPressed() override { return false; }
  void close() override {}
};

thread_local PdfStatusWindowFactory threadFactory;

}  // namespace

void SetPdfStatusWindowFactory(PdfStatusWindowFactory factory) { threadFactory = std::move(factory); }

std::unique_ptr<PdfStatusWindow> MakePdfStatusWindow() {
  if (threadFactory) return threadFactory();
  return std::make_unique<QuietStatusWindow>();
}

}  // namespace kv
