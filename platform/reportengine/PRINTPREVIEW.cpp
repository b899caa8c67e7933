#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/Report.h"
#include "platform/ui/UiSession.h"

namespace kv {

namespace {

PreviewButton* buttonFor(PreviewCall& call, PreviewAnswer answer) {
  for (PreviewButton& b : call.buttons) {
    if (b.action == answer) return &b;
  }
  return nullptr;
}

}  // namespace

int PRINTPREVIEW(PreviewCall& call) {
  PreviewRequest request;
  request.procedure = call.procedure;
  request.title = call.report ? call.report->title : call.procedure;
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
