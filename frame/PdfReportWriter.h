// PdfReportWriter: the PDF writer every report procedure owns for its run.
//
// A report renders its pages as page files, fills the writer's settings,
// calls Generate with its page files and resets the writer with Kill:
//
//   PdfReportWriter writer;                                   // Construct
//   writer.Init({.landscape = reportIsLandscape, .fileName = PDFFILENAME.str()});
//   writer.SetPaper({.code = 0});
//   writer.SetRunAfter({.run = viewIt});
//   writer.Generate(pageFiles, 1, 0, 0);
//   writer.Kill();                                            // destructor: Destruct
//
// Callers pass some arguments in different orders; those calls take their
// arguments by name. Passwords (security, overlay, certificate) are held for
// the run only and never shown or logged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/PdfAnnotationList.h"
#include "frame/PdfBookmarkList.h"
#include "frame/PdfWatermarkList.h"
#include "frame/WmfMarkerParser.h"
#include "platform/runtime/Types.h"

namespace kv {

class PathPartsClass;

// One row of the writer's paper table: a Windows paper code and its size in points.
struct PdfPaperSize {
  SHORT code = 0;
  REAL width = 0;
  REAL height = 0;
};

// The paper table: codes 1 to 41 (the C, D and E size sheets, codes 24 to
// 26, give 720 x 720 points).
const std::vector<PdfPaperSize>& PdfPaperTable();

class PdfReportWriter {
public:
  struct InitRequest {
    BYTE landscape = 0;  // the report's landscape setting
    std::string fileName;
    std::optional<std::string> folder;  // not given or empty: the temporary folder
    LONG pdfaLevel = 0;
  };
  struct Paper {
    SHORT code = 0;  // 0 each page's own size; 1 to 41 a paper code; 256 width x height in units
    LONG units = 0;  // 31772 millimetres, 31773 thousandths of an inch, 31774 points
    REAL width = 0;
    REAL height = 0;
    std::optional<BYTE> orientation;  // 1 landscape
  };
  struct Compression {
    LONG compress = 0;
    LONG text = 0;
    LONG ascii = 0;
    LONG colour = 65535;
    LONG jpegQuality = 50;
    LONG indexed = 65535;
    LONG mono = 65535;
  };
  struct RunAfter {
    BYTE run = 0;
    std::optional<std::string> program;  // not given or empty: the program associated with PDF files
  };

  PdfReportWriter();           // Construct
  virtual ~PdfReportWriter();  // Destruct

  // Prepares the writer for a run; does nothing while it is prepared.
  void Init(const InitRequest& request);
  void SetPaper(const Paper& paper);
  void SetCompression(const Compression& compression);
  void EnableLinks(LONG on);
  void SetSpecVersion(LONG version, LONG compatibility);
  void SetPageLayout(LONG layout);
  void SetPageMode(LONG mode);
  void SetViewerPreferences(LONG flags);
  void SetTitle(std::optional<std::string> text = std::nullopt);
  void SetSubject(std::optional<std::string> text = std::nullopt);
  void SetAuthor(std::optional<std::string> text = std::nullopt);
  void SetCreator(std::optional<std::string> text = std::nullopt);
  void SetKeywords(std::optional<std::string> text = std::nullopt);
  void SetRunAfter(const RunAfter& runAfter);
  // Completes the name (the writer's folder, or the current folder, and
  // ".pdf") into FILENAME.
  bool SetFileName(std::string_view fileName);
  virtual LONG SetAnnotationStyle(LONG opacity, LONG color, LONG flags, REAL borderWidth, LONG borderType,
                                  LONG dashCount, const std::vector<LONG>& dashArray);
  // Writes the page files as PDF: all in one file, or pagesPerFile to a
  // file ("Inv_1.pdf", "Inv_2.pdf" ...), or by file-name markers. Pages are
  // drawn pagesPerPart at a time (0: a file's pages at once). 1 when every
  // output file was written; 0 when there was nothing to write, no file
  // name, the user cancelled, or a file could not be written.
  virtual BYTE Generate(const std::vector<std::string>& pageFiles, BYTE showStatus, LONG pagesPerPart,
                        LONG pagesPerFile);
  // Back to the defaults and not prepared; a new Init starts a new run.
  void Kill();

  BYTE DONEINIT = 0;
  LONG PDFA_LEVEL = 0;
  ULONG ORIENTATION = 0;
  LONG VBCOMPRESS = 0;
  LONG VBASCII = 0;
  LONG VBTEXT = 0;
  LONG VCOLOR = 65535;
  LONG VJPGQUAL = 50;
  LONG VINDEXED = 65535;
  LONG VMONO = 65535;
  LONG VBENABLELINK = 0;
  LONG VBENABLESECURITY = 0;
  std::string VSOWNERPW;
  std::string VSUSERPW;
  LONG VVERSION = 20;
  LONG VBCOMPAT = 1;
  LONG VLAYOUT = 0;
  LONG VPAGEMODE = 0;
  LONG VVIEWERPREFS = 0;
  std::string FILENAME;
  std::string AUTHOR;
  std::string CREATOR;
  std::string SUBJECT;
  std::string TITLE;
  std::string KEYWORDS;
  LONG PERMISSIONS = 0;
  LONG KEYLENGTH = 0;
  SHORT PAPERCODE = 0;
  LONG PAPERUNITS = 0;
  REAL PAPERWIDTH = 0;
  REAL PAPERHEIGHT = 0;
  BYTE DORUN = 0;
  std::string RUNAPPNAME;
  std::string FOLDERNAME;
  PdfBookmarkList BOOKMARKS;
  PdfWatermarkList WATERMARKS;
  BYTE DOEMBEDDEDFONTS = 0;
  BYTE DOEMBEDALLOW = 0;
  BYTE DOEMBEDFORCE = 0;
  BYTE DOEMPTYEMBEDLIST = 0;
  struct EmbedFont {
    std::string FONTNAME;
    BYTE EMBEDTYPE = 1;
  };
  std::vector<EmbedFont> EMBEDFONTQ;
  PdfAnnotationList ANNOTATIONS;
  struct Signature {
    LONG SOURCE = 0;  // 0 none, 1 an installed certificate, 2 a certificate file
    LONG PCERT = 0;
    std::string PFXFILE;
    std::string PFXPASSWORD;
    LONG PAGEINDEX = -1;
    REAL LEFT = 0;
    REAL TOP = 0;
    REAL RIGHT = 0;
    REAL BOTTOM = 0;
    std::string REASON;
    std::string LOCATION;
    std::string CONTACTINFO;
    std::string IMAGEFILE;
    LONG DWFLAGS = 0;
  } DSG;
  BYTE DOOVERLAY = 0;
  std::string PDFOLVERLAYFILE;
  std::string PDFOLVERLAYPW;
  LONG OVLPATTERN = 0;
  LONG OVLALIGNMENT = 0;
  std::vector<std::string> OUTFILENAMELIST;
  std::vector<std::string> GENFILENAMELIST;
  WmfMarkerParser WPAR;
  BYTE EMBEDFILENAMES = 0;
  // 1 when the user stopped the last Generate: nothing failed then.
  BYTE CANCELLED = 0;

private:
  struct Run;

  void InitFile(const std::string& fileName, const std::optional<std::string>& folder, LONG pdfaLevel);
  void InitOptions(const std::string& fileName, const std::optional<std::string>& folder, BYTE useTemporaryFolder,
                   LONG pdfaLevel);
  void resetOptions();
  LONG OutputFileCount() const;
  std::string GetOutputFileName(LONG n) const;

  bool PrepareRun(Run& run);
  void CollectPages(Run& run);
  void RenderPages(Run& run, LONG counter);
  void FinishOutputFile(Run& run);
  bool askCancel() const;
  void openFinishedFile() const;
};

}  // namespace kv
