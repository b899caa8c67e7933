// PdfReportWriter::Generate: report page files into PDF files.
//
// Each output file is made in three steps: its pages are collected (with
// their sizes and markers), drawn into temporary parts of at most
// pagesPerPart pages, and the parts are joined and finished (document
// information, viewer settings, bookmarks, watermarks, annotations, overlay,
// security, signature) under the output name. The status window shows the
// file and the page in progress; Cancel is served between two pages.
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "frame/PathPartsClass.h"
#include "frame/PdfBuildDocument.h"
#include "frame/PdfMergeList.h"
#include "frame/PdfReportWriter.h"
#include "frame/PdfStatusWindow.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

constexpr LONG InPoints = 31774;
constexpr LONG InstalledCertificate = 1;
constexpr LONG CertificateFile = 2;

// A new, empty temporary file named pdfXXXXXX.pdf; its name, or "" when none
// could be made. The file stays as a placeholder that the write replaces, so
// no other program can take the name in between.
std::string temporaryPdfName() {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "pdfXXXXXX.pdf").string();
  if (error) return {};
  int fd = mkstemps(pattern.data(), 4);
  if (fd < 0) return {};
  close(fd);
  return pattern;
}

void removeFile(const std::string& name) {
  std::error_code error;
  std::filesystem::remove(MapPath(name), error);
}

std::string zeroPadded(LONG number, LONG width) {
  std::string digits = std::to_string(number);
  if (static_cast<LONG>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

}  // namespace

struct PdfReportWriter::Run {
  struct PageRow {
    std::string FILENAME;
    REAL PWIDTH = 0;
    REAL PHEIGHT = 0;
    REAL MWIDTH = 0;
    REAL MHEIGHT = 0;
    BYTE ISLANDSCAPE = 0;
  };
  // A page that belongs to the next output file, kept with what was read
  // from it (its markers were already blanked out in its file).
  struct CarriedPage {
    PageRow row;
    std::vector<WmfFoundMarker> markers;
    std::string fileName;
  };

  Run(const std::vector<std::string>& pages, BYTE show, LONG perPart, LONG perFile)
      : queue(pages), showStatus(show), pagesPerPart(std::max<LONG>(perPart, 0)), pagesPerFile(perFile) {}

  const std::vector<std::string>& queue;
  std::size_t next = 0;  // the next page of the queue to take
  BYTE showStatus = 1;
  LONG pagesPerPart = 0;
  LONG pagesPerFile = 0;
  LONG fileSizeLimit = 0;
  BYTE result = 1;
  bool anyFileFailed = false;

  PathPartsClass outputPath;
  std::string baseName;
  LONG fileCount = 0;
  LONG numberWidth = 0;
  LONG fileCounter = 0;
  std::string markerFileName;  // the output name the current pages' file-name markers give
  std::optional<CarriedPage> carried;

  std::vector<PageRow> pageList;
  PdfBuildDocument build;
  PdfMergeList merge;
};

BYTE PdfReportWriter::Generate(const std::vector<std::string>& pageFiles, BYTE showStatus, LONG pagesPerPart,
                               LONG pagesPerFile) {
  CANCELLED = 0;
  // A writer that is not prepared has no output name and writes nothing.
  if (DONEINIT != 1 || pageFiles.empty()) return 0;
  Run run(pageFiles, showStatus, pagesPerPart, pagesPerFile);
  if (!PrepareRun(run)) return 0;

  std::unique_ptr<PdfStatusWindow> window = MakePdfStatusWindow();
  window->open(showStatus != 0);
  bool stopped = false;
  while (!stopped) {
    run.merge.Init(0);
    CollectPages(run);
    if (run.pageList.empty()) break;
    window->showStatus("Generating PDF: " + run.outputPath.GetName());
    LONG rows = static_cast<LONG>(run.pageList.size());
    for (LONG counter = 1; counter <= rows && !stopped; ++counter) {
      if (window->cancelPressed() && askCancel()) {
        run.result = 0;
        CANCELLED = 1;
        stopped = true;
        break;
      }
      RenderPages(run, counter);
      if (run.result == 0) {
        stopped = true;
        break;
      }
      window->showProgress(static_cast<int>(counter * 100 / rows),
                           "Page " + std::to_string(counter) + " of " + std::to_string(rows));
    }
    if (!stopped) FinishOutputFile(run);
    // The parts are temporary files: they go whether the file was finished or not.
    run.merge.Kill(1);
  }
  window->close();

  BYTE result = run.result == 1 && !run.anyFileFailed ? 1 : 0;
  if (DORUN == 1 && result == 1) openFinishedFile();
  return result;
}

bool PdfReportWriter::PrepareRun(Run& run) {
  if (EMBEDFILENAMES == 1) {
    run.pagesPerFile = 0;
    DORUN = 0;
  } else if (OUTFILENAMELIST.empty()) {
    if (FILENAME.empty()) return false;
    run.outputPath.SetPath(FILENAME);
    run.baseName = run.outputPath.GetName();
  }
  if (run.pagesPerFile > 0 && EMBEDFILENAMES == 0) {
    LONG pages = static_cast<LONG>(run.queue.size());
    run.fileCount = (pages + run.pagesPerFile - 1) / run.pagesPerFile;
    run.numberWidth = static_cast<LONG>(std::floor(std::log10(static_cast<double>(run.fileCount)))) + 1;
    run.fileCounter = 0;
    DORUN = 0;
  }
  run.fileSizeLimit = run.pagesPerFile > 0 ? run.pagesPerFile : static_cast<LONG>(run.queue.size());
  return true;
}

void PdfReportWriter::CollectPages(Run& run) {
  run.pageList.clear();
  WPAR.WMFOBJQ.clear();
  LONG k = 0;
  if (run.carried) {
    k = 1;
    run.pageList.push_back(run.carried->row);
    for (WmfFoundMarker marker : run.carried->markers) {
      marker.PAGENO = 1;
      WPAR.WMFOBJQ.push_back(marker);
    }
    run.markerFileName = run.carried->fileName;
    run.carried.reset();
  }
  while (k < run.fileSizeLimit) {
    if (run.next >= run.queue.size()) {
      if (EMBEDFILENAMES == 1) run.outputPath.SetPath(run.markerFileName);
      break;
    }
    Run::PageRow row;
    row.FILENAME = TRIM(run.queue[run.next]);
    if (PAPERCODE != 0) {
      row.PWIDTH = PAPERWIDTH;
      row.PHEIGHT = PAPERHEIGHT;
      row.ISLANDSCAPE = ORIENTATION == 1 ? 1 : 0;
    }
    ++k;
    std::size_t markersBefore = WPAR.WMFOBJQ.size();
    WPAR.ParseFile(row.FILENAME, k, row.PWIDTH, row.PHEIGHT, row.MWIDTH, row.MHEIGHT);
    ++run.next;
    if (EMBEDFILENAMES == 1) {
      std::string code = WPAR.GetLastFileName();
      std::string name = code;
      if (!code.empty() && (code[0] == 'I' || code[0] == 'i')) {
        name = TRIM(GetOutputFileName(static_cast<LONG>(std::strtol(code.c_str() + 1, nullptr, 10))));
      } else if (!code.empty() && (code[0] == 'F' || code[0] == 'f')) {
        name = TRIM(code.substr(1));
      }
      if (k == 1) {
        run.markerFileName = name;
      } else if (name != run.markerFileName) {
        // This page starts the next file: it goes back with the markers
        // read from it, which now belong to that file's first page.
        auto firstOfPage = WPAR.WMFOBJQ.begin() + static_cast<std::ptrdiff_t>(markersBefore);
        run.carried = Run::CarriedPage{row, std::vector<WmfFoundMarker>(firstOfPage, WPAR.WMFOBJQ.end()), name};
        WPAR.WMFOBJQ.resize(markersBefore);
        run.outputPath.SetPath(run.markerFileName);
        break;
      }
    }
    run.pageList.push_back(row);
  }
  run.pagesPerPart = std::min(run.pagesPerPart, static_cast<LONG>(run.pageList.size()));
  if (run.pagesPerFile > 0 && !run.pageList.empty()) {
    ++run.fileCounter;
    if (!OUTFILENAMELIST.empty()) {
      run.outputPath.SetPath(GetOutputFileName(run.fileCounter));
    } else {
      run.outputPath.SetPath(FILENAME);
      run.outputPath.SetName(run.baseName + "_" + zeroPadded(run.fileCounter, run.numberWidth));
    }
  }
}

void PdfReportWriter::RenderPages(Run& run, LONG counter) {
  LONG perPart = run.pagesPerPart;
  LONG rows = static_cast<LONG>(run.pageList.size());
  bool newPart = counter == 1 || perPart == 1 || (perPart > 0 && counter % perPart == 1);
  PdfBuildDocument& build = run.build;
  if (newPart) {
    build.Release();
    build.Init();
    build.SetAnnotationStyle(255, 0, 0, 0, 0, 0, {});
    if (VBCOMPRESS != 0) build.SetCompression(1, VBTEXT, VBASCII, VCOLOR, VJPGQUAL, VINDEXED, VMONO);
    build.EnableLinkAnalyzer(VBENABLELINK);
    if (DOEMBEDDEDFONTS == 1) {
      build.SetEmbeddingOptions(DOEMBEDALLOW, DOEMBEDFORCE, 0);
      if (DOEMPTYEMBEDLIST == 1) build.ClearNoEmbedList();
      for (const EmbedFont& font : EMBEDFONTQ) build.SetFontEmbedding(font.FONTNAME, font.EMBEDTYPE);
    }
  }

  const Run::PageRow& row = run.pageList[static_cast<std::size_t>(counter - 1)];
  if (build.AddImageFile(row.FILENAME) == 0) {
    for (LONG image = 1; image <= build.GetImageCount(); ++image) {
      bool landscape = row.ISLANDSCAPE == 1;
      build.NewPage(row.ISLANDSCAPE, InPoints, row.PWIDTH, row.PHEIGHT, row.MWIDTH, row.MHEIGHT);
      build.PlaceImage(image, 0, 0, landscape ? row.PHEIGHT : row.PWIDTH, landscape ? row.PWIDTH : row.PHEIGHT);
      build.EndPage();
    }
  }

  bool partEnds = (perPart > 0 && counter % perPart == 0) || counter == rows;
  if (!partEnds) return;
  std::string part = temporaryPdfName();
  run.result = !part.empty() && build.WriteFile(part) == 0 ? 1 : 0;
  if (run.result == 1) {
    run.merge.AddFile(part);
  } else if (!part.empty()) {
    removeFile(part);
  }
  build.Release();
}

void PdfReportWriter::FinishOutputFile(Run& run) {
  // Markers place rows of copies of the lists, so that what one output file's
  // pages place lands in that file only.
  PdfBookmarkList bookmarks = BOOKMARKS;
  PdfWatermarkList watermarks = WATERMARKS;
  PdfAnnotationList annotations = ANNOTATIONS;
  for (const WmfFoundMarker& marker : WPAR.WMFOBJQ) {
    switch (marker.OBJTYPE) {
      case WmfMarkerType::Bookmark: bookmarks.SetPage(marker.USER, marker.PAGENO, marker.TEXTFIELD); break;
      case WmfMarkerType::Annotation:
        annotations.PlaceOnPage(marker.USER, marker.PAGENO, marker.XPOS, marker.YPOS);
        break;
      case WmfMarkerType::Watermark: watermarks.PlaceOnPage(marker.USER, marker.PAGENO); break;
      default: break;
    }
  }
  std::string outputName = EMBEDFILENAMES == 1 ? run.markerFileName : run.outputPath.GetPath();

  std::string merged = temporaryPdfName();
  bool written = !merged.empty() && run.merge.Merge(merged) == 0;
  PdfEditDocument document;
  document.Init();
  if (written) written = document.ReadFile(merged) == 0;
  if (written) {
    document.SetAuthor(AUTHOR);
    document.SetCreator(CREATOR);
    document.SetSubject(SUBJECT);
    document.SetTitle(TITLE);
    document.SetKeywords(KEYWORDS);
    document.SetSpecVersion(VVERSION, VBCOMPAT);
    document.SetPageLayout(VLAYOUT);
    document.SetPageMode(VPAGEMODE);
    document.SetViewerPreferences(VVIEWERPREFS);
    if (bookmarks.Count() > 0) bookmarks.Apply(document);
    if (watermarks.Count() > 0) watermarks.Apply(document);
    if (annotations.Count() > 0) annotations.Apply(document);
    if (DOOVERLAY == 1) document.PlaceOverlay(PDFOLVERLAYFILE, CLIP(PDFOLVERLAYPW), OVLPATTERN, OVLALIGNMENT);
    // A document that was to be protected or signed is not written at all
    // when that step fails, and no older file keeps its name.
    bool protectedAsAsked = true;
    if (VBENABLESECURITY != 0) {
      protectedAsAsked = document.SetSecurity(CLIP(VSUSERPW), CLIP(VSOWNERPW), VBENABLESECURITY, KEYLENGTH,
                                               PERMISSIONS) == 0;
    }
    PdfEditDocument::SignatureLook look{.reason = DSG.REASON,
                                        .location = DSG.LOCATION,
                                        .contact = DSG.CONTACTINFO,
                                        .imageFile = DSG.IMAGEFILE,
                                        .page = DSG.PAGEINDEX,
                                        .rect = {DSG.LEFT, DSG.TOP, DSG.RIGHT, DSG.BOTTOM},
                                        .flags = DSG.DWFLAGS};
    if (protectedAsAsked && DSG.SOURCE == InstalledCertificate) {
      protectedAsAsked = document.SignWithCertificate(DSG.PCERT, look) == 0;
    } else if (protectedAsAsked && DSG.SOURCE == CertificateFile) {
      protectedAsAsked = document.SignWithPfx(DSG.PFXFILE, DSG.PFXPASSWORD, look) == 0;
    }
    document.Optimize(1, 1, 1);
    written = protectedAsAsked &&
              document.WriteFile({.fileName = outputName, .showMode = -1, .writeFlags = 2, .keep = 1}) == 0;
    if (!protectedAsAsked || (!written && (VBENABLESECURITY != 0 || DSG.SOURCE != 0))) removeFile(outputName);
    document.Release();
  }
  run.result = written ? 1 : 0;
  if (!written) run.anyFileFailed = true;
  if (!merged.empty()) removeFile(merged);
  if (written) GENFILENAMELIST.push_back(outputName);
}

bool PdfReportWriter::askCancel() const {
  return MESSAGE("Do you wish to Cancel the PDF Generation?", "Cancel PDF?", Icon::Question, Button::YES | Button::NO,
                 Button::NO) == Button::YES;
}

void PdfReportWriter::openFinishedFile() const {
  // Only a file this run wrote is opened: an older file of the same name is
  // not what the user asked to see.
  if (std::find(GENFILENAMELIST.begin(), GENFILENAMELIST.end(), FILENAME) == GENFILENAMELIST.end()) return;
  PdfEditDocument viewer;
  viewer.Init();
  std::optional<std::string> program;
  if (!RUNAPPNAME.empty()) program = RUNAPPNAME;
  viewer.OpenInViewer(FILENAME, program, 1);
}

}  // namespace kv
