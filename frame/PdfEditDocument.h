// PdfEditDocument: one PDF document held for reading, cutting, joining,
// marking and writing.
//
// The invoice and statement e-mail cut each customer's pages out of a run's
// PDF with it; the PDF writer finishes every output file with it. Every
// operation sets LASTERRORCODE and answers 0 on success and -1 on failure
// (unless it says otherwise); an operation on an object without a document
// fails with -1. Texts are code page 1252 and converted, or Unicode (UTF-8)
// as they are when UNICODE is 1. File names are the system's names (Windows
// form or this machine's) and are mapped to this machine's files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frame/PdfRecords.h"
#include "platform/runtime/Types.h"

namespace kv {

namespace pdf {
class PdfDocument;
class SigningCertificate;
}  // namespace pdf

class PdfBookmarkList;

// The PDF document entries of SetDocumentInfo.
namespace PdfInfo {
constexpr LONG Title = 0;
constexpr LONG Subject = 1;
constexpr LONG Author = 2;
constexpr LONG Keywords = 3;
constexpr LONG Creator = 4;
}  // namespace PdfInfo

class PdfEditDocument {
public:
  // Callers disagree on the order of these arguments; they name them.
  struct WriteRequest {
    std::optional<std::string> fileName;  // not given: the document's own FILENAME
    LONG showMode = -1;                    // -1: open nothing afterwards
    LONG writeFlags = 2;
    LONG keep = 1;                         // 0: the object lets go of the document once written
  };
  struct PageRange {
    LONG insertBefore = -1;  // page of this document; -1 at the end
    LONG firstPage = 1;      // of the source
    LONG lastPage = -1;      // of the source; -1 to its end
  };

  PdfEditDocument();           // Construct
  virtual ~PdfEditDocument();  // Destruct
  PdfEditDocument(const PdfEditDocument&) = delete;
  PdfEditDocument& operator=(const PdfEditDocument&) = delete;

  // Creates an empty document (no pages); fails when the object holds one.
  LONG Init(std::optional<std::string> fileName = std::nullopt, BYTE unicode = 0);
  // Replaces the document with a file's; on failure the document is unchanged.
  LONG ReadFile(std::optional<std::string> fileName = std::nullopt, std::optional<std::string> password = std::nullopt);
  LONG WriteFile(const WriteRequest& request);
  LONG GetPageCount();
  // Keeps only the listed pages: "2,5-3" keeps 2 to 5. A number outside the
  // document leaves it unchanged (-1). An empty list keeps nothing only when
  // keepNothing is set; otherwise it is refused (-1), so that a caller's
  // empty page list never empties a document.
  LONG KeepPages(std::string_view pageList, bool keepNothing = false);
  LONG RemovePage(LONG page);
  LONG InsertPagesFrom(PdfEditDocument& source, const PageRange& range);
  LONG Optimize(BYTE fonts, BYTE namedDestinations, BYTE streamCompression);
  LONG SetDocumentInfo(LONG entry, std::string_view text);
  LONG SetTitle(std::string_view text) { return SetDocumentInfo(PdfInfo::Title, text); }
  LONG SetSubject(std::string_view text) { return SetDocumentInfo(PdfInfo::Subject, text); }
  LONG SetAuthor(std::string_view text) { return SetDocumentInfo(PdfInfo::Author, text); }
  LONG SetKeywords(std::string_view text) { return SetDocumentInfo(PdfInfo::Keywords, text); }
  LONG SetCreator(std::string_view text) { return SetDocumentInfo(PdfInfo::Creator, text); }
  // Version codes give the version in hexadecimal digits: 20 (0x14) is 1.4,
  // 21 is 1.5, 23 is 1.7, 32 is 2.0. The file is written with at least that
  // version (more when what it holds needs more).
  LONG SetSpecVersion(LONG version, LONG compatibility);
  // 0 the viewer's default, 1 one page, 2 one column, 3 two columns (odd
  // left), 4 two columns (odd right), 5 two pages (odd left), 6 two pages
  // (odd right).
  LONG SetPageLayout(LONG layout);
  // 0 the viewer's default, 1 nothing beside the page, 2 bookmarks, 3 page
  // thumbnails, 4 full screen, 5 layers, 6 attachments.
  LONG SetPageMode(LONG mode);
  // Bits: 1 hide the toolbar, 2 the menu bar, 4 the window controls, 8 fit
  // the window to the page, 16 centre the window, 32 show the title.
  LONG SetViewerPreferences(LONG flags);
  // Opens a file (the document's own when none is given) with the program
  // given or the one associated with its type. Show mode -1 opens nothing.
  LONG OpenInViewer(std::optional<std::string> fileName = std::nullopt,
                    std::optional<std::string> program = std::nullopt, LONG showMode = 1);

  virtual void Release();
  virtual void Kill();
  void ClearHandle();
  LONG GetLastError() const { return LASTERRORCODE; }
  LONG GetImageCount() const;

  // Bookmarks, watermarks, annotations, overlay, security and signatures.
  LONG SetBookmarks(const PdfBookmarkList& bookmarks);
  LONG AddWatermark(const PdfWatermarkRecord& record);
  struct TextWatermark {
    std::string fontName;  // a font name or a standard font number (StandardFontName)
    LONG fontSize = 48;
    LONG textMode = 0;
    REAL lineWidth = 1;
    LONG color = 0;
    LONG angle = 0;
    LONG placeType = 0;
    LONG placeOrder = 0;
    LONG align = 0;
    REAL xOffset = 0;
    REAL yOffset = 0;
    LONG opacity = 100;
    LONG page = 0;  // for placement type 5, 1-based
    std::string text;
  };
  LONG AddTextWatermark(const TextWatermark& watermark);
  struct ImageWatermark {
    std::string fileName;
    LONG imagePage = 1;
    REAL width = 0;
    REAL height = 0;
    LONG keepAspect = 1;
    LONG angle = 0;
    LONG placeType = 0;
    LONG placeOrder = 0;
    LONG opacity = 100;
    LONG align = 0;
    REAL xOffset = 0;
    REAL yOffset = 0;
    LONG page = 0;
  };
  LONG AddImageWatermark(const ImageWatermark& watermark);

  LONG AddTextAnnotation(LONG page, const PdfRect& rect, std::string_view title, std::string_view contents,
                         LONG iconType, const PdfAppearance& appearance);
  LONG AddLink(LONG page, const PdfRect& rect, std::string_view url, const PdfAppearance& appearance);
  struct LineEnds {
    LONG PSTARTX = 0;
    LONG PSTARTY = 0;
    LONG SENDSTYLE = 0;
    LONG PENDX = 0;
    LONG PENDY = 0;
    LONG EENDSTYLE = 0;
    LONG CINTERIOR = -1;  // -1: not filled
  };
  LONG AddLineAnnotation(LONG page, const PdfRect& rect, std::string_view title, std::string_view contents,
                         const LineEnds& line, const PdfAppearance& appearance);
  // OPER 0 opens the file, 1 prints it.
  LONG AddLaunchAction(LONG page, const PdfRect& rect, std::string_view file, std::string_view parameters,
                       LONG operation, const PdfAppearance& appearance);
  // The view values by fit type: 1 left, top, zoom; 3 and 7 top; 4 and 8
  // left; 5 left, bottom, right, top.
  LONG AddGotoAction(LONG page, const PdfRect& rect, LONG targetPage, LONG mode, REAL v1, REAL v2, REAL v3, REAL v4,
                     const PdfAppearance& appearance);
  struct ThreeD {
    std::string fileName;       // U3D or PRC data
    std::string extensionName;  // "U3D" or "PRC"
    std::vector<REAL> cameraToWorld;  // 12 numbers, or none for the file's own view
    REAL centreOfOrbit = 0;
    REAL fieldOfView = 0;
    LONG backColor = 0xFFFFFF;
    std::string altImage;
    LONG option = 0;  // 0 activated by the user, 1 when the page opens, 2 when it is visible
  };
  LONG Add3DAnnotation(LONG page, const PdfRect& rect, const ThreeD& model, const PdfAppearance& appearance);
  LONG SetAnnotsInfo(const PdfAppearance& appearance);
  // Patterns: 0 page by page, 1 repeating the last overlay page, 2 repeating
  // the overlay's pages from the first.
  LONG PlaceOverlay(std::string_view fileName, std::optional<std::string> password, LONG pattern, LONG alignment);
  // Types: 0 none, 1 and 2 128-bit AES, 3 256-bit AES. Permissions are the
  // PDF format's permission bits (4 print, 8 change, 16 copy, 32 annotate,
  // 256 fill in forms, 512 accessibility, 1024 assemble, 2048 full-quality
  // print). The passwords are held for the write only and never shown.
  LONG SetSecurity(std::string_view userPassword, std::string_view ownerPassword, LONG type, LONG keyLength,
                   LONG permissions);
  struct SignatureLook {
    std::string reason;
    std::string location;
    std::string contact;
    std::string imageFile;  // a PNG image shown in the signature box
    LONG page = -1;         // 1-based; -1 the last page
    PdfRect rect;           // an empty rectangle signs without showing
    LONG flags = 0;
  };
  // `certificate` is the number of a certificate installed for the session.
  LONG SignWithCertificate(LONG certificate, const SignatureLook& look);
  LONG SignWithPfx(std::string_view certificateFile, std::string_view password, const SignatureLook& look);

  BYTE UNICODE = 0;
  LONG LASTERRORCODE = 0;
  LONG IMAGECOUNT = 0;
  std::string FILENAME;
  BYTE WINCOMPATY = 1;
  LONG CODEPAGE = 0;

protected:
  // Whether the object holds a document (a creator document in PdfBuildDocument).
  virtual bool hasHandle() const { return document_ != nullptr; }
  // Sets LASTERRORCODE from a status; 0 or -1.
  LONG answer(LONG status);
  // The text as UTF-8, converting from code page 1252 unless UNICODE is 1.
  std::string unicodeOf(std::string_view text) const;
  // A file name as the file system spells it: kept as given when it is UTF-8,
  // so that a name beyond code page 1252 reaches the disk whole.
  std::string fileNameOf(std::string_view name) const;

private:
  LONG applyWatermark(const PdfWatermarkRecord& record, int page);
  LONG signWith(std::shared_ptr<const pdf::SigningCertificate> certificate, const SignatureLook& look);

  std::unique_ptr<pdf::PdfDocument> document_;
  PdfAppearance annotsInfo_;
};

}  // namespace kv
