// PdfStatusWindow: the "Please Wait..." window the PDF writer shows while it
// turns report pages into PDF files: a status line ("Generating PDF: Inv"),
// a progress bar with "Page n of m", and a Cancel button that is served
// between two pages.
//
// The writer asks the calling thread's factory for its window; the default
// one shows the window through the thread's UI (see PdfStatusWindow.cpp), and
// tests or other front-ends may install their own.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kv {

class PdfStatusWindow {
public:
  virtual ~PdfStatusWindow() = default;
  // Opens the window; a hidden one shows nothing and is never cancelled.
  virtual void open(bool visible) = 0;
  virtual void showStatus(const std::string& text) = 0;
  // Percent done (0 to 100) and its text ("Page 2 of 3").
  virtual void showProgress(int percent, const std::string& text) = 0;
  // Gives the user a turn between two pages; true when Cancel was pressed.
  virtual bool cancelPressed() = 0;
  virtual void close() = 0;
};

using PdfStatusWindowFactory = std::function<std::unique_ptr<PdfStatusWindow>()>;

// Installs the factory of the calling thread's status windows; an empty one
// goes back to the default.
void SetPdfStatusWindowFactory(PdfStatusWindowFactory factory);
std::unique_ptr<PdfStatusWindow> MakePdfStatusWindow();

}  // namespace kv
