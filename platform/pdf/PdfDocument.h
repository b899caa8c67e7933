// A PDF document held in memory for reading, editing and writing (qpdf).
//
// Pages are numbered from 0 here; the document classes of the library frame
// translate from the system's 1-based numbers. Texts are UTF-8. Operations
// answer a Status (0 or a negative code, PdfStatus.h) and leave the document
// as it was when they fail, except where a comment says otherwise.
//
// Encryption and a signature are asked for before writing and made by write():
// the file appears under its name only once it is complete, protected and
// signed as asked, so a failed step never leaves a half-made or unprotected
// file in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/PdfStatus.h"

namespace kv::pdf {

// A rectangle in PDF user space: points, y growing upwards.
struct Box {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
};

enum class InfoEntry { Title, Subject, Author, Keywords, Creator, Producer };

enum class PageLayout { Default, SinglePage, OneColumn, TwoColumnLeft, TwoColumnRight, TwoPageLeft, TwoPageRight };
enum class PageMode { Default, UseNone, UseOutlines, UseThumbs, FullScreen, UseOC, UseAttachments };

// Viewer preference switches (a set of these bits).
namespace viewer {
constexpr std::uint32_t HideToolbar = 1;
constexpr std::uint32_t HideMenubar = 2;
constexpr std::uint32_t HideWindowUI = 4;
constexpr std::uint32_t FitWindow = 8;
constexpr std::uint32_t CenterWindow = 16;
constexpr std::uint32_t DisplayDocTitle = 32;
}  // namespace viewer

// Where a destination shows its page.
enum class Fit { XYZ, Fit, FitH, FitV, FitR, FitB, FitBH, FitBV };

struct Destination {
  int page = 0;  // 0-based
  Fit fit = Fit::Fit;
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
  double zoom = 0;  // XYZ only; 0 keeps the viewer's zoom
};

struct OutlineItem {
  std::string title;
  int level = 1;  // 1 = top
  bool open = false;
  int style = 0;  // 1 italic, 2 bold
  std::uint32_t color = 0;  // 0x00BBGGRR; 0 = black
  Destination destination;
};

// What an annotation looks like.
struct AnnotationLook {
  double opacity = 1;  // 0 to 1
  std::uint32_t color = 0;  // 0x00BBGGRR
  int flags = 0;  // the annotation flag bits of the PDF format (4 print ...)
  double borderWidth = 0;
  int borderStyle = 0;  // 0 solid, 1 dashed, 2 beveled, 3 inset, 4 underline
  std::vector<double> dashes;
};

enum class LineEnding { None, Square, Circle, Diamond, OpenArrow, ClosedArrow, Butt, ROpenArrow, RClosedArrow, Slash };

struct ThreeDView {
  std::vector<double> cameraToWorld;  // 12 numbers
  double centreOfOrbit = 0;
  double fieldOfView = 0;  // degrees; 0 = orthographic
  std::uint32_t background = 0xFFFFFF;  // 0x00BBGGRR
  int activation = 0;  // 0 when the user activates it, 1 when the page opens, 2 when the page is visible
};

enum class Encryption { Aes128, Aes256 };

struct Protection {
  Encryption method = Encryption::Aes256;
  std::string userPassword;
  std::string ownerPassword;
  // The permission bits of the PDF format: 4 print, 8 change, 16 copy text
  // and images, 32 annotate, 256 fill in forms, 512 extract for accessibility,
  // 1024 assemble, 2048 print at full quality.
  std::uint32_t permissions = 0;
};

struct SignatureRequest;  // PdfSigner.h

class PdfDocument {
public:
  // A new document without pages.
  PdfDocument();
  ~PdfDocument();
  PdfDocument(PdfDocument&&) noexcept;
  PdfDocument& operator=(PdfDocument&&) noexcept;

  // Replaces the document with the file's; a password is tried when given.
  Status read(const std::string& path, const std::optional<std::string>& password = std::nullopt);
  // Replaces the document with one held in memory.
  Status readBytes(std::string bytes, const std::string& description);

  int pageCount() const;
  // The page's media box; an empty box for a page that does not exist.
  Box pageBox(int page) const;
  Status removePage(int page);
  // Copies pages first..last of the source before page `before` (-1: at the end).
  Status insertPages(const PdfDocument& source, int first, int last, int before);

  // Sets an entry of the document information; an empty text removes it.
  void setInfo(InfoEntry entry, std::string_view text);
  // The written file declares at least this version ("1.4"); features that
  // need a later one raise it.
  void setMinimumVersion(std::string version);
  void setPageLayout(PageLayout layout);
  void setPageMode(PageMode mode);
  void setViewerPreferences(std::uint32_t switches);

  // Replaces every bookmark; items form a tree by their levels.
  Status setOutline(const std::vector<OutlineItem>& items);

  Status addTextNote(int page, const Box& rect, std::string_view title, std::string_view contents, int icon,
                     const AnnotationLook& look);
  Status addLink(int page, const Box& rect, std::string_view url, const AnnotationLook& look);
  Status addLine(int page, const Box& rect, std::string_view title, std::string_view contents, double startX,
                 double startY, LineEnding startEnding, double endX, double endY, LineEnding endEnding,
                 std::optional<std::uint32_t> interior, const AnnotationLook& look);
  // A link that opens a file, or prints it when operation is 1.
  Status addLaunch(int page, const Box& rect, std::string_view file, std::string_view parameters, int operation,
                   const AnnotationLook& look);
  Status addGoTo(int page, const Box& rect, const Destination& target, const AnnotationLook& look);
  // A 3D model (U3D or PRC data, told by `kind`: "U3D" or "PRC").
  Status add3D(int page, const Box& rect, std::string_view name, std::string_view kind, const std::string& data,
               const ThreeDView& view, const AnnotationLook& look);

  // Draws a page of another document onto a page of this one, fitted into
  // `where` (shrunk when larger, never enlarged), over or under the content.
  Status placePage(int page, const PdfDocument& source, int sourcePage, const Box& where, bool behind);

  // Bookmarks, links and go-to actions that point at named destinations are
  // given the destinations themselves, and the names are dropped.
  Status resolveNamedDestinations();
  // Streams are recompressed and small objects packed when writing.
  void setCompactOutput(bool on);

  // Encryption and signature made by write(); nothing clears them.
  void protect(const Protection& protection);
  void clearProtection();
  void signOnWrite(const SignatureRequest& request);

  // Writes the whole document; the file appears under its name only when it
  // is complete.
  Status write(const std::string& path) const;
  // The bytes write() would put in the file.
  Status writeBytes(std::string& bytes) const;

  // A description of the last failure, for logs (never a password).
  const std::string& lastMessage() const;

  struct Impl;
  Impl& impl() const { return *impl_; }

private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kv::pdf
