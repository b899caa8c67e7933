#include "frame/PdfAnnotationList.h"

namespace kv {

namespace {

PdfAppearance appearanceOf(const PdfAnnotationInfo& info) {
  PdfAppearance look;
  look.M_OPACITY = info.PIOPACITY / 255.0;
  look.M_COLOR = info.PICOLOR;
  look.M_FLAGS = info.PIFLAGS;
  look.M_BORDER.M_WIDTH = info.PBWIDTH;
  look.M_BORDER.M_TYPE = info.PBTYPE;
  look.M_BORDER.M_DASHCOUNT = info.PBDASHCOUNT;
  look.M_BORDER.M_DASHARRAY = info.PBDASHARRAY;
  return look;
}

LONG addByKind(PdfEditDocument& document, const PdfAnnotationRow& row, LONG page, const PdfRect& rect) {
  PdfAppearance look = appearanceOf(row.INFO_GRP);
  switch (row.ANNOTYPE) {
    case PdfAnnotationType::ThreeD: return document.Add3DAnnotation(page, rect, row.THREED, look);
    case PdfAnnotationType::GotoAction:
      return document.AddGotoAction(page, rect, row.GOTO.PAGE, row.GOTO.MODE, row.GOTO.V1, row.GOTO.V2, row.GOTO.V3,
                                    row.GOTO.V4, look);
    case PdfAnnotationType::LaunchAction:
      return document.AddLaunchAction(page, rect, row.LAUNCH.LPSZFILENAME, row.LAUNCH.LPSZPARAMS, row.LAUNCH.OPER,
                                      look);
    case PdfAnnotationType::Line:
      return document.AddLineAnnotation(page, rect, row.PSZTITLE, row.PSZANNOT, row.LINE, look);
    case PdfAnnotationType::Link: return document.AddLink(page, rect, row.LPSZURL, look);
    case PdfAnnotationType::Text:
      return document.AddTextAnnotation(page, rect, row.PSZTITLE, row.PSZANNOT, row.TYPE, look);
    default: return -1;
  }
}

LONG pageOf(PdfEditDocument& document, LONG page) { return page == -1 ? document.GetPageCount() : page; }

}  // namespace

PdfAnnotationRow& PdfAnnotationList::newRow(LONG type, LONG page, const PdfRect& rect, const PdfAnnotationInfo& info) {
  PdfAnnotationRow& row = ANNOTQ.emplace_back();
  row.ANNOID = std::to_string(ANNOTQ.size());
  row.ANNOTYPE = type;
  row.PAGENO = page;
  row.RECT_GRP = rect;
  row.INFO_GRP = info;
  return row;
}

LONG PdfAnnotationList::Add3DAnnotation(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info,
                                        const PdfEditDocument::ThreeD& model) {
  newRow(PdfAnnotationType::ThreeD, page, rect, info).THREED = model;
  return 0;
}

LONG PdfAnnotationList::AddGotoAction(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info, LONG targetPage,
                                      LONG mode, REAL v1, REAL v2, REAL v3, REAL v4) {
  PdfAnnotationRow& row = newRow(PdfAnnotationType::GotoAction, page, rect, info);
  row.GOTO = {targetPage, mode, v1, v2, v3, v4};
  return 0;
}

LONG PdfAnnotationList::AddLaunchAction(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info,
                                        std::string_view file, std::string_view parameters, LONG operation) {
  PdfAnnotationRow& row = newRow(PdfAnnotationType::LaunchAction, page, rect, info);
  row.LAUNCH = {std::string(file), std::string(parameters), operation};
  return 0;
}

LONG PdfAnnotationList::AddLineAnnotation(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info,
                                          std::string_view title, std::string_view contents,
                                          const PdfEditDocument::LineEnds& line) {
  PdfAnnotationRow& row = newRow(PdfAnnotationType::Line, page, rect, info);
  row.PSZTITLE = title;
  row.PSZANNOT = contents;
  row.LINE = line;
  return 0;
}

LONG PdfAnnotationList::AddLink(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info, std::string_view url) {
  newRow(PdfAnnotationType::Link, page, rect, info).LPSZURL = url;
  return 0;
}

LONG PdfAnnotationList::AddTextAnnotation(LONG page, const PdfRect& rect, const PdfAnnotationInfo& info,
                                          std::string_view title, std::string_view contents, LONG iconType) {
  PdfAnnotationRow& row = newRow(PdfAnnotationType::Text, page, rect, info);
  row.PSZTITLE = title;
  row.PSZANNOT = contents;
  row.TYPE = iconType;
  return 0;
}

LONG PdfAnnotationList::SetStyle(LONG opacity, LONG color, LONG flags, REAL borderWidth, LONG borderType,
                                 LONG dashCount, const std::vector<LONG>& dashArray) {
  PINFO.M_OPACITY = opacity / 255.0;
  PINFO.M_COLOR = color;
  PINFO.M_FLAGS = flags;
  PINFO.M_BORDER.M_WIDTH = borderWidth;
  PINFO.M_BORDER.M_TYPE = borderType;
  PINFO.M_BORDER.M_DASHCOUNT = dashCount;
  PINFO.M_BORDER.M_DASHARRAY = dashArray;
  return 0;
}

void PdfAnnotationList::PlaceOnPage(LONG n, LONG page, REAL x, REAL y) {
  if (n < 1 || n > Count() || page <= 0) return;
  OUTPUTQ.push_back({n, page, x > 0 ? x : 0, y > 0 ? y : 0});
}

LONG PdfAnnotationList::Apply(PdfEditDocument& document) const {
  document.SetAnnotsInfo(PINFO);
  for (const PdfAnnotationRow& row : ANNOTQ) {
    if (row.PAGENO == 0) continue;
    addByKind(document, row, pageOf(document, row.PAGENO), row.RECT_GRP);
  }
  for (const PdfAnnotationPlacement& placement : OUTPUTQ) {
    if (placement.PINDEX < 1 || placement.PINDEX > Count()) continue;
    const PdfAnnotationRow& row = ANNOTQ[static_cast<std::size_t>(placement.PINDEX - 1)];
    // The row's right and bottom serve as the width and height of the copy.
    PdfRect rect;
    rect.PLEFT = placement.PLEFT != 0 ? placement.PLEFT : row.RECT_GRP.PLEFT;
    rect.PTOP = placement.PTOP != 0 ? placement.PTOP : row.RECT_GRP.PTOP;
    rect.PRIGHT = rect.PLEFT + row.RECT_GRP.PRIGHT;
    rect.PBOTTOM = rect.PTOP - row.RECT_GRP.PBOTTOM;
    addByKind(document, row, pageOf(document, placement.PAGENO), rect);
  }
  return 0;
}

}  // namespace kv
