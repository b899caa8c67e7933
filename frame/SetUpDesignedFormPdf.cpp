#include "frame/SetUpDesignedFormPdf.h"

#include <optional>

namespace kv {

void SetUpDesignedFormPdf(PdfReportWriter& writer, const DesignedFormPdf& form) {
  BYTE landscape = form.landscape ? 1 : 0;
  writer.Init({.landscape = landscape, .fileName = form.fileName});
  writer.SetPaper(
      {.code = 256, .units = 31773, .width = form.paperWidth, .height = form.paperHeight, .orientation = landscape});
  writer.SetCompression(
      {.compress = 1, .text = 1, .ascii = 0, .colour = 65535, .jpegQuality = 75, .indexed = 65535, .mono = 65535});
  writer.SetAuthor("");
  writer.SetTitle(form.title);
  writer.SetSubject("");
  writer.SetCreator("Blenmar Korvane");
  writer.SetKeywords("");
  writer.EnableLinks(form.links);
  writer.SetSpecVersion(21, 1);
  writer.SetPageLayout(0);
  writer.SetPageMode(0);
  writer.SetViewerPreferences(32);
  writer.SetRunAfter({.run = 1, .program = std::nullopt});
}

}  // namespace kv
