// PdfAnnotationList: annotations and actions a PDF file gets (notes, links,
// lines, launch and go-to actions, 3D models), on their own pages or placed
// on pages later, with the appearance they share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/PdfEditDocument.h"
#include "frame/PdfRecords.h"

namespace kv {

namespace PdfAnnotationType {
constexpr LONG ThreeD = 1;
constexpr LONG GotoAction = 2;
constexpr LONG LaunchAction = 3;
constexpr LONG Line = 4;
constexpr LONG Link = 5;
constexpr LONG Text = 6;
}  // namespace PdfAnnotationType

// An annotation's own appearance (`INFO_GRP`): opacity 0 to 255.
struct PdfAnnotationInfo {
  LONG PIOPACITY = 255;
  LONG PICOLOR = 0;
  LONG PIFLAGS = 0;
  LONG PBWIDTH = 0;
  LONG PBTYPE = 0;
  LONG PBDASHCOUNT = 0;
  std::vector<LONG> PBDASHARRAY;
};

struct PdfAnnotationRow {
  std::string ANNOID;
  LONG ANNOTYPE = 0;
  std::string PSZTITLE;
  std::string PSZANNOT;
  LONG PAGENO = 0;  // 1-based; -1 the last page; 0 placed only through OUTPUTQ
  PdfRect RECT_GRP;
  PdfAnnotationInfo INFO_GRP;
  // The kind's data.
  PdfEditDocument::ThreeD THREED;
  struct {
    LONG PAGE = 1;
    LONG MODE = 2;
    REAL V1 = 0;
    REAL V2 = 0;
    REAL V3 = 0;
    REAL V4 = 0;
  } GOTO;
  struct {
    std::string LPSZFILENAME;
    std::string LPSZPARAMS;
    LONG OPER = 0;
  } LAUNCH;
  PdfEditDocument::LineEnds LINE;
  std::string LPSZURL;
  LONG TYPE = 0;  // the text annotation's icon
};

struct PdfAnnotationPlacement {
  LONG PINDEX = 0;  // the annotation row
  LONG PAGENO = 0;
  REAL PLEFT = 0;
  REAL PTOP = 0;
};

class PdfAnnotationList {
public:
  virtual ~PdfAnnotationList() = default;

  virtual LONG Add3DAnnotation(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info,
                               const PdfEditDocument::ThreeD& model);
  virtual LONG AddGotoAction(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info, LONG targetPage,
                             LONG mode, REAL v1, REAL v2, REAL v3, REAL v4);
  virtual LONG AddLaunchAction(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info, std::string_view file,
                               std::string_view parameters, LONG operation);
  virtual LONG AddLineAnnotation(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info,
                                 std::string_view title, std::string_view contents,
                                 const PdfEditDocument::LineEnds& line);
  virtual LONG AddLink(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info, std::string_view url);
  virtual LONG AddTextAnnotation(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info,
                                 std::string_view title, std::string_view contents, LONG iconType);

  // The shared appearance; opacity 0 to 255.
  LONG SetStyle(LONG opacity, LONG color, LONG flags, REAL borderWidth, LONG borderType, LONG dashCount,
                const std::vector<LONG>& dashArray);
  // Row n once more on a page; x and y (when above 0) move its top-left corner.
  void PlaceOnPage(LONG n, LONG page, REAL x, REAL y);
  LONG Count() const { return static_cast<LONG>(ANNOTQ.size()); }
  LONG Apply(PdfEditDocument& document) const;

  std::vector<PdfAnnotationRow> ANNOTQ;
  std::vector<PdfAnnotationPlacement> OUTPUTQ;
  PdfAppearance PINFO;

private:
  PdfAnnotationRow& newRow(LONG type, LONG page, const PdfRect& rect, const PdfAnnotationInfo& info);
};

}  // namespace kv
