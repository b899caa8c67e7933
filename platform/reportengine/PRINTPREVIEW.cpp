#include "platform/reportengine/PreviewerKit.h"

#include <filesystem>

#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace {

PreviewButton* buttonFor(PreviewCall& call, PreviewAnswer answer) {
  for (PreviewButton& b : call.buttons) {
    if (b.action == answer) return &b;
  }
  return nullptr;
}

// The document the pages are, as the previewer's title names it: the
// report's own title, else the name of the PDF file it would write
// ("Invoice 1007 from Redstone Builders Supply"), never the name of the
// procedure or layout that made it.
std::string documentTitle(const PreviewCall& call) {
  std::string title = call.report ? TRIM(call.report->title) : std::string();
  if (!title.empty() && UPPER(title) != UPPER(call.procedure)) return title;
  std::filesystem::path pdf(LocalFileName(CLIP(PDFFILENAME.view())));
  if (pdf.extension() == ".pdf" && !pdf.stem().empty()) return pdf.stem().string();
  return title.empty() ? call.procedure : title;
}

}  // namespace

int PRINTPREVIEW(PreviewCall& call) {
  PreviewRequest request;
  request.procedure = call.procedure;
  request.title = documentTitle(call);
  request.pageFiles = call.pages;
  if (PreviewButton* pdf = buttonFor(call, PreviewAnswer::Pdf)) {
    request.canPdf = true;
    request.pdfCaption = pdf->text;
  }
  if (PreviewButton* mailing = buttonFor(call, PreviewAnswer::Email)) {
    request.canEmail = true;
    request.emailCaption = mailing->text;
  }
  if (PreviewButton* exporting = buttonFor(call, PreviewAnswer::Export)) {
    request.canExport = true;
    request.exportCaption = exporting->text;
  }
  request.copies = call.copies;
  PreviewAnswer answer = ShowPreview(request, &call.copies);
  if (answer == PreviewAnswer::Print) return 1;
  // A button the report does not offer cannot have been pressed: nothing is set.
  if (PreviewButton* pressed = buttonFor(call, answer); pressed && pressed->flag) *pressed->flag = 1;
  return 0;
}

}  // namespace kv
