// SetUpDesignedFormPdf: the PDF settings of a run of a user-designed form.
// The PDF takes the form's own paper size and orientation, is compressed,
// has the form's title, links where asked, and is shown once it is written.
#pragma once

#include <string>

#include "frame/PdfReportWriter.h"
#include "platform/runtime/Types.h"

namespace kv {

struct DesignedFormPdf {
  bool landscape = false;
  REAL paperWidth = 0;  // thousandths of an inch
  REAL paperHeight = 0;
  std::string fileName;
  std::string title;
  LONG links = 1;
};

void SetUpDesignedFormPdf(PdfReportWriter& writer, const DesignedFormPdf& form);

}  // namespace kv
