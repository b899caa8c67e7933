#include "frame/PdfReportWriter.h"

#include <filesystem>

#include "frame/PathPartsClass.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

constexpr SHORT OwnSize = 256;
constexpr LONG Millimetres = 31772;
constexpr LONG ThousandthsOfAnInch = 31773;
constexpr LONG Points = 31774;
constexpr std::size_t PdfFileNameLimit = 260;
constexpr std::size_t TextLimit = 261;
constexpr std::size_t KeywordsLimit = 1024;

constexpr REAL inches(REAL value) { return value * 72.0; }
constexpr REAL millimetres(REAL value) { return value * 72.0 / 25.4; }

// The system's temporary folder, ending with its separator.
std::string systemTemporaryFolder() {
  std::error_code error;
  std::string folder = std::filesystem::temp_directory_path(error).string();
  if (error || folder.size() > TextLimit - 1) return {};
  if (!folder.empty() && !IsPathSeparator(folder.back())) folder += '/';
  return folder;
}

std::string currentFolder() {
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  return error ? std::string() : folder;
}

std::string infoText(const std::optional<std::string>& text, std::size_t limit) {
  return text ? SUB(TRIM(*text), 1, static_cast<long>(limit)) : std::string();
}

}  // namespace

const std::vector<PdfPaperSize>& PdfPaperTable() {
  static const std::vector<PdfPaperSize> table = {
      {1, inches(8.5), inches(11)},                 // Letter
      {2, inches(8.5), inches(11)},                 // Letter Small
      {3, inches(11), inches(17)},                  // Tabloid
      {4, inches(17), inches(11)},                  // Ledger
      {5, inches(8.5), inches(14)},                 // Legal
      {6, inches(5.5), inches(8.5)},                // Statement
      {7, inches(7.25), inches(10.5)},              // Executive
      {8, millimetres(297), millimetres(420)},      // A3
      {9, millimetres(210), millimetres(297)},      // A4
      {10, millimetres(210), millimetres(297)},     // A4 Small
      {11, millimetres(148), millimetres(210)},     // A5
      {12, millimetres(250), millimetres(354)},     // B4 (JIS)
      {13, millimetres(182), millimetres(257)},     // B5 (JIS)
      {14, inches(8.5), inches(13)},                // Folio
      {15, millimetres(215), millimetres(275)},     // Quarto
      {16, inches(10), inches(14)},                 // 10 x 14
      {17, inches(11), inches(17)},                 // 11 x 17
      {18, inches(8.5), inches(11)},                // Note
      {19, inches(3.875), inches(8.875)},           // Envelope #9
      {20, inches(4.125), inches(9.5)},             // Envelope #10
      {21, inches(4.5), inches(10.375)},            // Envelope #11
      {22, inches(4.75), inches(11)},               // Envelope #12
      {23, inches(5), inches(11.5)},                // Envelope #14
      {24, 720, 720},                               // C size sheet
      {25, 720, 720},                               // D size sheet
      {26, 720, 720},                               // E size sheet
      {27, millimetres(110), millimetres(220)},     // Envelope DL
      {28, millimetres(162), millimetres(229)},     // Envelope C5
      {29, millimetres(324), millimetres(458)},     // Envelope C3
      {30, millimetres(229), millimetres(324)},     // Envelope C4
      {31, millimetres(114), millimetres(162)},     // Envelope C6
      {32, millimetres(114), millimetres(229)},     // Envelope C65
      {33, millimetres(250), millimetres(353)},     // Envelope B4
      {34, millimetres(176), millimetres(250)},     // Envelope B5
      {35, millimetres(176), millimetres(125)},     // Envelope B6
      {36, millimetres(110), millimetres(230)},     // Envelope Italy
      {37, inches(3.875), inches(7.5)},             // Envelope Monarch
      {38, inches(3.625), inches(6.5)},             // 6 3/4 Envelope
      {39, inches(14.875), inches(11)},             // US Std Fanfold
      {40, inches(8.5), inches(12)},                // German Std Fanfold
      {41, inches(8.5), inches(13)},                // German Legal Fanfold
  };
  return table;
}

PdfReportWriter::PdfReportWriter() { WPAR.ClearMarkers(); }

PdfReportWriter::~PdfReportWriter() { Kill(); }

void PdfReportWriter::Init(const InitRequest& request) {
  if (DONEINIT == 1) return;
  ORIENTATION = request.landscape == 1 ? 1 : 0;
  InitFile(request.fileName, request.folder, request.pdfaLevel);
}

void PdfReportWriter::InitFile(const std::string& fileName, const std::optional<std::string>& folder,
                               LONG pdfaLevel) {
  InitOptions(fileName, folder, 0, pdfaLevel);
  EMBEDFILENAMES = 0;
}

void PdfReportWriter::resetOptions() {
  VBCOMPRESS = 0;
  VBASCII = 0;
  VBTEXT = 0;
  VCOLOR = 65535;
  VJPGQUAL = 50;
  VINDEXED = 65535;
  VMONO = 65535;
  VBENABLELINK = 0;
  VBENABLESECURITY = 0;
  VSOWNERPW.clear();
  VSUSERPW.clear();
  VVERSION = 20;
  VBCOMPAT = 1;
  VLAYOUT = 0;
  VPAGEMODE = 0;
  VVIEWERPREFS = 0;
  AUTHOR.clear();
  CREATOR.clear();
  SUBJECT.clear();
  TITLE.clear();
  KEYWORDS.clear();
  DORUN = 0;
  RUNAPPNAME.clear();
  PERMISSIONS = 0;
  KEYLENGTH = 0;
}

void PdfReportWriter::InitOptions(const std::string& fileName, const std::optional<std::string>& folder,
                                  BYTE useTemporaryFolder, LONG pdfaLevel) {
  if (DONEINIT == 1) return;
  resetOptions();
  BOOKMARKS = PdfBookmarkList();
  WATERMARKS = PdfWatermarkList();
  ANNOTATIONS = PdfAnnotationList();
  std::string folderText = folder ? TRIM(*folder) : std::string();
  FOLDERNAME = useTemporaryFolder == 1 || folderText.empty() ? systemTemporaryFolder() : folderText;
  PDFA_LEVEL = pdfaLevel;
  SetFileName(fileName);
  DOEMBEDDEDFONTS = 0;
  DOEMBEDALLOW = 0;
  DOEMBEDFORCE = 0;
  EMBEDFONTQ.clear();
  GENFILENAMELIST.clear();
  OUTFILENAMELIST.clear();
  DONEINIT = 1;
}

void PdfReportWriter::SetPaper(const Paper& paper) {
  PAPERCODE = paper.code;
  PAPERUNITS = paper.units;
  ORIENTATION = paper.orientation.value_or(0);
  if (paper.code == OwnSize) {
    switch (paper.units) {
      case ThousandthsOfAnInch:
        PAPERWIDTH = paper.width * 72.0 / 1000.0;
        PAPERHEIGHT = paper.height * 72.0 / 1000.0;
        break;
      case Millimetres:
        PAPERWIDTH = paper.width * 72.0 / 25.4;
        PAPERHEIGHT = paper.height * 72.0 / 25.4;
        break;
      case Points:
        PAPERWIDTH = paper.width;
        PAPERHEIGHT = paper.height;
        break;
      default: PAPERCODE = 0; break;
    }
    return;
  }
  if (paper.code == 0) {
    PAPERUNITS = 0;
    PAPERWIDTH = 0;
    PAPERHEIGHT = 0;
    ORIENTATION = 0;
    return;
  }
  for (const PdfPaperSize& size : PdfPaperTable()) {
    if (size.code == paper.code && size.width > 0) {
      PAPERWIDTH = size.width;
      PAPERHEIGHT = size.height;
      return;
    }
  }
}

void PdfReportWriter::SetCompression(const Compression& compression) {
  VBCOMPRESS = compression.compress;
  VBTEXT = compression.text;
  VBASCII = compression.ascii;
  VCOLOR = compression.colour;
  VJPGQUAL = compression.jpegQuality;
  VINDEXED = compression.indexed;
  VMONO = compression.mono;
}

void PdfReportWriter::EnableLinks(LONG on) { VBENABLELINK = on; }

void PdfReportWriter::SetSpecVersion(LONG version, LONG compatibility) {
  VVERSION = version;
  VBCOMPAT = compatibility;
}

void PdfReportWriter::SetPageLayout(LONG layout) { VLAYOUT = layout; }
void PdfReportWriter::SetPageMode(LONG mode) { VPAGEMODE = mode; }
void PdfReportWriter::SetViewerPreferences(LONG flags) { VVIEWERPREFS = flags; }
void PdfReportWriter::SetTitle(std::optional<std::string> text) { TITLE = infoText(text, TextLimit); }
void PdfReportWriter::SetSubject(std::optional<std::string> text) { SUBJECT = infoText(text, TextLimit); }
void PdfReportWriter::SetAuthor(std::optional<std::string> text) { AUTHOR = infoText(text, TextLimit); }
void PdfReportWriter::SetCreator(std::optional<std::string> text) { CREATOR = infoText(text, TextLimit); }
void PdfReportWriter::SetKeywords(std::optional<std::string> text) { KEYWORDS = infoText(text, KeywordsLimit); }

void PdfReportWriter::SetRunAfter(const RunAfter& runAfter) {
  DORUN = runAfter.run;
  RUNAPPNAME = runAfter.run == 1 && runAfter.program ? TRIM(*runAfter.program) : std::string();
}

bool PdfReportWriter::SetFileName(std::string_view fileName) {
  if (TRIM(fileName).empty()) {
    FILENAME.clear();
    return true;
  }
  PathPartsClass name;
  name.SetPath(fileName);
  bool relativeToDot = name.DIRECTORY.rfind('.', 0) == 0;
  if (!relativeToDot && (!name.HasDrive() || !name.HasDirectory())) {
    PathPartsClass folder;
    PathPartsClass current;
    folder.SetPath(FOLDERNAME, 1);
    current.SetPath(currentFolder(), 1);
    if (!name.HasDrive()) name.DRIVE = folder.HasDrive() ? folder.DRIVE : current.DRIVE;
    if (!name.HasDirectory()) name.DIRECTORY = folder.HasDirectory() ? folder.DIRECTORY : current.DIRECTORY;
  }
  if (!name.HasExtension()) name.SetExtension(".pdf");
  FILENAME = SUB(TRIM(name.GetPath()), 1, PdfFileNameLimit);
  return true;
}

LONG PdfReportWriter::SetAnnotationStyle(LONG opacity, LONG color, LONG flags, REAL borderWidth, LONG borderType,
                                         LONG dashCount, const std::vector<LONG>& dashArray) {
  ANNOTATIONS.SetStyle(opacity, color, flags, borderWidth, borderType, dashCount, dashArray);
  return 0;
}

LONG PdfReportWriter::OutputFileCount() const {
  return DONEINIT == 1 ? static_cast<LONG>(OUTFILENAMELIST.size()) : 0;
}

std::string PdfReportWriter::GetOutputFileName(LONG n) const {
  if (DONEINIT != 1 || n < 1 || n > OutputFileCount()) return {};
  return OUTFILENAMELIST[static_cast<std::size_t>(n - 1)];
}

void PdfReportWriter::Kill() {
  DONEINIT = 0;
  resetOptions();
  WATERMARKS = PdfWatermarkList();
  BOOKMARKS = PdfBookmarkList();
  EMBEDFONTQ.clear();
  ANNOTATIONS = PdfAnnotationList();
  OUTFILENAMELIST.clear();
  GENFILENAMELIST.clear();
}

}  // namespace kv
