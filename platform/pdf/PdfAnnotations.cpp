#include "platform/pdf/PdfDocumentImpl.h"

namespace kv::pdf {

namespace {

const char* borderStyleName(int style) {
  switch (style) {
    case 1: return "/D";
    case 2: return "/B";
    case 3: return "/I";
    case 4: return "/U";
    default: return "/S";
  }
}

const char* iconName(int icon) {
  static const char* const names[] = {"/Note", "/Comment", "/Key", "/Help", "/NewParagraph", "/Paragraph", "/Insert"};
  return icon >= 0 && icon < 7 ? names[icon] : names[0];
}

const char* endingName(LineEnding ending) {
  static const char* const names[] = {"/None",  "/Square", "/Circle",     "/Diamond",      "/OpenArrow",
                                      "/ClosedArrow", "/Butt", "/ROpenArrow", "/RClosedArrow", "/Slash"};
  return names[static_cast<int>(ending)];
}

QPDFObjectHandle newAnnotation(const char* subtype, const Box& rect, const AnnotationLook& look) {
  QPDFObjectHandle annotation = QPDFObjectHandle::newDictionary();
  annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
  annotation.replaceKey("/Subtype", QPDFObjectHandle::newName(subtype));
  annotation.replaceKey("/Rect", RectangleArray(rect));
  annotation.replaceKey("/F", QPDFObjectHandle::newInteger(look.flags));
  annotation.replaceKey("/C", ColourArray(look.color));
  if (look.opacity < 1) annotation.replaceKey("/CA", QPDFObjectHandle::newReal(std::max(0.0, look.opacity), 3));
  QPDFObjectHandle border = QPDFObjectHandle::newDictionary();
  border.replaceKey("/W", QPDFObjectHandle::newReal(look.borderWidth, 2));
  border.replaceKey("/S", QPDFObjectHandle::newName(borderStyleName(look.borderStyle)));
  if (look.borderStyle == 1 && !look.dashes.empty()) {
    QPDFObjectHandle dashes = QPDFObjectHandle::newArray();
    for (double dash : look.dashes) dashes.appendItem(QPDFObjectHandle::newReal(dash, 2));
    border.replaceKey("/D", dashes);
  }
  annotation.replaceKey("/BS", border);
  return annotation;
}

void setTexts(QPDFObjectHandle annotation, std::string_view title, std::string_view contents) {
  if (!title.empty()) annotation.replaceKey("/T", QPDFObjectHandle::newUnicodeString(std::string(title)));
  if (!contents.empty()) annotation.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(std::string(contents)));
}

Status attach(PdfDocument::Impl& impl, int page, QPDFObjectHandle annotation) {
  std::optional<QPDFPageObjectHelper> helper = impl.page(page);
  if (!helper) return impl.fail(status::Failed, "no page " + std::to_string(page + 1) + " for the annotation");
  QPDFObjectHandle pageObject = helper->getObjectHandle();
  annotation.replaceKey("/P", pageObject);
  if (!pageObject.getKey("/Annots").isArray()) pageObject.replaceKey("/Annots", QPDFObjectHandle::newArray());
  pageObject.getKey("/Annots").appendItem(impl.qpdf->makeIndirectObject(annotation));
  return status::Ok;
}

}  // namespace

Status PdfDocument::addTextNote(int page, const Box& rect, std::string_view title, std::string_view contents,
                                int icon, const AnnotationLook& look) {
  QPDFObjectHandle note = newAnnotation("/Text", rect, look);
  setTexts(note, title, contents);
  note.replaceKey("/Name", QPDFObjectHandle::newName(iconName(icon)));
  return attach(*impl_, page, note);
}

Status PdfDocument::addLink(int page, const Box& rect, std::string_view url, const AnnotationLook& look) {
  QPDFObjectHandle link = newAnnotation("/Link", rect, look);
  QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
  action.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
  action.replaceKey("/URI", QPDFObjectHandle::newString(std::string(url)));
  link.replaceKey("/A", action);
  return attach(*impl_, page, link);
}

Status PdfDocument::addLine(int page, const Box& rect, std::string_view title, std::string_view contents,
                            double startX, double startY, LineEnding startEnding, double endX, double endY,
                            LineEnding endEnding, std::optional<std::uint32_t> interior, const AnnotationLook& look) {
  QPDFObjectHandle line = newAnnotation("/Line", rect, look);
  setTexts(line, title, contents);
  QPDFObjectHandle points = QPDFObjectHandle::newArray();
  for (double v : {startX, startY, endX, endY}) points.appendItem(QPDFObjectHandle::newReal(v, 2));
  line.replaceKey("/L", points);
  line.replaceKey("/LE", QPDFObjectHandle::newArray({QPDFObjectHandle::newName(endingName(startEnding)),
                                                     QPDFObjectHandle::newName(endingName(endEnding))}));
  if (interior) line.replaceKey("/IC", ColourArray(*interior));
  return attach(*impl_, page, line);
}

Status PdfDocument::addLaunch(int page, const Box& rect, std::string_view file, std::string_view parameters,
                              int operation, const AnnotationLook& look) {
  QPDFObjectHandle link = newAnnotation("/Link", rect, look);
  QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
  action.replaceKey("/S", QPDFObjectHandle::newName("/Launch"));
  action.replaceKey("/F", QPDFObjectHandle::newUnicodeString(std::string(file)));
  QPDFObjectHandle windows = QPDFObjectHandle::newDictionary();
  windows.replaceKey("/F", QPDFObjectHandle::newString(std::string(file)));
  if (!parameters.empty()) windows.replaceKey("/P", QPDFObjectHandle::newString(std::string(parameters)));
  windows.replaceKey("/O", QPDFObjectHandle::newString(operation == 1 ? "print" : "open"));
  action.replaceKey("/Win", windows);
  link.replaceKey("/A", action);
  return attach(*impl_, page, link);
}

Status PdfDocument::addGoTo(int page, const Box& rect, const Destination& target, const AnnotationLook& look) {
  if (target.page < 0 || target.page >= pageCount()) {
    return impl_->fail(status::Failed, "the target page " + std::to_string(target.page + 1) + " is not there");
  }
  QPDFObjectHandle link = newAnnotation("/Link", rect, look);
  link.replaceKey("/Dest", DestinationArray(*impl_->qpdf, target));
  return attach(*impl_, page, link);
}

Status PdfDocument::add3D(int page, const Box& rect, std::string_view name, std::string_view kind,
                          const std::string& data, const ThreeDView& view, const AnnotationLook& look) {
  if (kind != "U3D" && kind != "PRC") return impl_->fail(status::Unsupported, "3D data must be U3D or PRC");
  QPDF& qpdf = *impl_->qpdf;
  QPDFObjectHandle model = qpdf.newStream(data);
  model.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/3D"));
  model.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/" + std::string(kind)));

  QPDFObjectHandle shown = QPDFObjectHandle::newDictionary();
  shown.replaceKey("/Type", QPDFObjectHandle::newName("/3DView"));
  shown.replaceKey("/XN", QPDFObjectHandle::newString("Default"));
  if (view.cameraToWorld.size() == 12) {
    shown.replaceKey("/MS", QPDFObjectHandle::newName("/M"));
    QPDFObjectHandle matrix = QPDFObjectHandle::newArray();
    for (double v : view.cameraToWorld) matrix.appendItem(QPDFObjectHandle::newReal(v, 6));
    shown.replaceKey("/C2W", matrix);
    shown.replaceKey("/CO", QPDFObjectHandle::newReal(view.centreOfOrbit, 6));
  }
  QPDFObjectHandle projection = QPDFObjectHandle::newDictionary();
  if (view.fieldOfView > 0) {
    projection.replaceKey("/Subtype", QPDFObjectHandle::newName("/P"));
    projection.replaceKey("/FOV", QPDFObjectHandle::newReal(view.fieldOfView, 4));
  } else {
    projection.replaceKey("/Subtype", QPDFObjectHandle::newName("/O"));
  }
  shown.replaceKey("/P", projection);
  QPDFObjectHandle background = QPDFObjectHandle::newDictionary();
  background.replaceKey("/Type", QPDFObjectHandle::newName("/3DBG"));
  background.replaceKey("/C", ColourArray(view.background));
  shown.replaceKey("/BG", background);

  QPDFObjectHandle activation = QPDFObjectHandle::newDictionary();
  const char* when = view.activation == 1 ? "/PO" : (view.activation == 2 ? "/PV" : "/XA");
  activation.replaceKey("/A", QPDFObjectHandle::newName(when));

  QPDFObjectHandle annotation = newAnnotation("/3D", rect, look);
  setTexts(annotation, name, name);
  annotation.replaceKey("/3DD", model);
  annotation.replaceKey("/3DV", shown);
  annotation.replaceKey("/3DA", activation);
  return attach(*impl_, page, annotation);
}

}  // namespace kv::pdf
