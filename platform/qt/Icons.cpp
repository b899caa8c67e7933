/*
 * Turns an icon's file name into a picture, a tooltip, or the answer whether it has a picture of
 * its own. These lookups first cut the name down with stemOf to an upper-case stem, the key into
 * the tables of drawings, theme icons and tips. A drawing wins over a theme icon, and a stem in
 * neither table becomes a badge of its first letters. Message box icons go another way, matched on
 * the whole name. The tables are built on first use and only read afterwards, while drawn pictures
 * are painted anew on each call.
 */
#include "platform/qt/Icons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/runtime/Strings.h"

namespace kv::desktop {

namespace {

// The side in pixels of the square that drawings are painted on. Their coordinates are plain
// numbers that assume 32, so another value here would crop them or leave a margin, not scale them.
constexpr int canvas = 32;
using Drawing = std::function<void(QPainter&)>;

// "~Lookup.ico" -> "LOOKUP".
std::string stemOf(std::string_view name) {
  // Trimming comes first so that a tilde after leading blanks still stands at the front. The
  // folder goes before the extension, so that a dot in a folder's name is not taken for one:
  // "a.b\map" gives "MAP", not "A". A bare ".ico" leaves an empty stem.
  std::string text = UPPER(TRIM(name));
  if (!text.empty() && text.front() == '~') text.erase(0, 1);
  std::size_t slash = text.find_last_of("\\/");
  if (slash != std::string::npos) text.erase(0, slash + 1);
  std::size_t dot = text.rfind('.');
  if (dot != std::string::npos) text.erase(dot);
  return text;
}

// The lens stays see-through because a fresh painter has no brush. The handle comes second, so
// that its thick round end lies over the rim.
void magnifier(QPainter& p) {
  p.setPen(QPen(QColor(40, 70, 120), 3.5));
  p.drawEllipse(QRectF(5, 4, 16, 16));
  p.setPen(QPen(QColor(90, 60, 30), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 19), QPointF(27, 27));
}

void mapPin(QPainter& p) {
  QPainterPath pin;
  pin.moveTo(16, 30);
  // The two curves mirror each other about x = 16: control points at 4 and 6 on the left answer to
  // 28 and 26 on the right. Move one side and the other has to follow.
  pin.cubicTo(4, 17, 6, 3, 16, 3);
  pin.cubicTo(26, 3, 28, 17, 16, 30);
  p.setPen(QPen(QColor(120, 20, 20), 1.5));
  p.setBrush(QColor(215, 50, 45));
  p.drawPath(pin);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(12, 9, 8, 8));
}

void envelope(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 90), 2));
  p.setBrush(QColor(250, 245, 225));
  p.drawRect(QRectF(3, 8, 26, 18));
  // The flap runs from one top corner of the rectangle to the other by way of (16, 19). A polyline
  // is never filled, so the brush still set does not paint over the paper.
  p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(16, 19), QPointF(29, 8)}));
}

// The band is 26 wide against the sheet's 20, so it sticks out by 3 on both sides. It is painted
// after the sheet and before the white label, which would not show on the paper itself.
void document(QPainter& p, const QColor& band, const QString& label) {
  p.setPen(QPen(QColor(80, 80, 80), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 2, 20, 28));
  p.setBrush(band);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(3, 15, 26, 11));
  QFont font = p.font();
  // A pixel size, unlike a point size, does not depend on the screen's resolution, so the label
  // keeps fitting the band's height of 11.
  font.setPixelSize(9);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(3, 15, 26, 11), Qt::AlignCenter, label);
}

// The order makes the depth: the body covers the lower edge of the sheet behind it (3 to 13
// against a body from 12), and the sheet coming out is laid over the body from 20 down.
void printer(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 3, 14, 10));
  p.setBrush(QColor(150, 150, 160));
  p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 20, 14, 9));
}

void exportArrow(QPainter& p) {
  p.setPen(QPen(QColor(80, 80, 80), 2));
  p.setBrush(QColor(235, 235, 235));
  p.drawRect(QRectF(3, 10, 18, 19));
  p.setPen(QPen(QColor(30, 120, 50), 3.5, Qt::SolidLine, Qt::RoundCap));
  // The shaft and both strokes of the head meet at (27, 5), and the round caps close the joint
  // between these separate lines.
  p.drawLine(QPointF(12, 19), QPointF(27, 5));
  p.drawLine(QPointF(27, 5), QPointF(19, 5));
  p.drawLine(QPointF(27, 5), QPointF(27, 13));
}

void paperclip(QPainter& p) {
  p.setPen(QPen(QColor(90, 90, 110), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  QPainterPath clip;
  clip.moveTo(20, 10);
  clip.lineTo(20, 24);
  // Qt counts angles anticlockwise from three o'clock, so 0 with a sweep of -180 starts at (20,
  // 24), where the line ended, and passes the bottom to (12, 24). The later arc starts at 180,
  // which is (12, 7), and goes over the top to (24, 7). A start angle that missed the current
  // point would add a stray joining line.
  clip.arcTo(QRectF(12, 20, 8, 8), 0, -180);
  clip.lineTo(12, 7);
  clip.arcTo(QRectF(12, 3, 12, 8), 180, -180);
  clip.lineTo(24, 22);
  p.drawPath(clip);
}

// The tick is green here; the CHECKON_RED entry draws the box unticked and repeats these tick
// points in red, so the two sets of points belong together.
void box(QPainter& p, bool ticked) {
  p.setPen(QPen(QColor(90, 90, 90), 2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 6, 20, 20));
  if (!ticked) return;
  p.setPen(QPen(QColor(20, 130, 40), 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawPolyline(QPolygonF({QPointF(10, 16), QPointF(15, 21), QPointF(23, 10)}));
}

void bell(QPainter& p) {
  QPainterPath shape;
  shape.moveTo(6, 24);
  shape.cubicTo(10, 20, 8, 6, 16, 5);
  shape.cubicTo(24, 6, 22, 20, 26, 24);
  shape.closeSubpath();
  p.setPen(QPen(QColor(150, 110, 10), 1.5));
  p.setBrush(QColor(240, 190, 40));
  p.drawPath(shape);
  p.drawEllipse(QRectF(13, 24, 6, 5));
}

void calendarPage(QPainter& p) {
  p.setPen(QPen(QColor(80, 80, 80), 1.5));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 6, 24, 23));
  p.setBrush(QColor(200, 40, 40));
  p.drawRect(QRectF(4, 6, 24, 7));
  p.setPen(QPen(QColor(80, 80, 80), 1));
  for (int row = 0; row < 3; ++row) {
    // Columns start at 7, 12.5, 18 and 23.5 and rows at 15, 19.5 and 24, so the last square ends
    // at (26.5, 27), inside the page's edge at (28, 29). A further row or column would run over
    // it.
    for (int col = 0; col < 4; ++col) p.drawRect(QRectF(7 + col * 5.5, 15 + row * 4.5, 3, 3));
  }
}

void calculator(QPainter& p) {
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.setBrush(QColor(225, 225, 230));
  p.drawRoundedRect(QRectF(7, 3, 18, 26), 2, 2);
  p.setBrush(QColor(190, 220, 190));
  p.drawRect(QRectF(10, 6, 12, 6));
  p.setBrush(QColor(120, 120, 130));
  for (int row = 0; row < 3; ++row) {
    // The keys end at x = 10 + 2 * 4.5 + 3 = 22, flush with the right edge of the display above
    // them.
    for (int col = 0; col < 3; ++col) p.drawRect(QRectF(10 + col * 4.5, 15 + row * 4.5, 3, 3));
  }
}

void playButton(QPainter& p) {
  p.setPen(QPen(QColor(30, 80, 150), 2));
  p.setBrush(QColor(60, 130, 210));
  p.drawEllipse(QRectF(3, 3, 26, 26));
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF({QPointF(13, 9), QPointF(23, 16), QPointF(13, 23)}));
}

void badge(QPainter& p, const QString& letters) {
  p.setPen(QPen(QColor(20, 60, 110), 1.5));
  p.setBrush(QColor(45, 105, 170));
  p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
  QFont font = p.font();
  // Three letters need the smaller type to stay inside the square; one or two can stand larger.
  font.setPixelSize(letters.size() > 2 ? 10 : 13);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, letters);
}

// A red circle with a bar across: a voided document.
void voidMark(QPainter& p) {
  p.setPen(QPen(QColor(190, 30, 30), 3.5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(4, 4, 24, 24));
  // The ends lie about 10.6 from the centre (16, 16), just within the ring's stroke, which covers
  // 10.25 to 13.75, so the bar joins the ring without poking out.
  p.drawLine(QPointF(8.5, 23.5), QPointF(23.5, 8.5));
}

// Not in the table of drawings: messageIcon alone uses it, so a layout's "success.ico" gets a
// badge instead.
void successMark(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 150, 60));
  p.drawEllipse(QRectF(1, 1, 30, 30));
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(9, 16), QPointF(14, 22), QPointF(24, 10)}));
}

// How far an order is filled or billed: a part of the circle, or all of it.
void pie(QPainter& p, const QColor& colour, int sixteenths) {
  p.setPen(QPen(colour.darker(140), 1.5));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(4, 4, 24, 24));
  p.setBrush(colour);
  // drawPie counts in sixteenths of a degree, from twelve o'clock (90 * 16) and clockwise for a
  // negative span. One sixteenth of the circle is 22.5 degrees, or 360 units, so 8 gives -2880,
  // the right half. The full circle is an ellipse because a pie would also show its edge line from
  // the centre.
  if (sixteenths >= 16) p.drawEllipse(QRectF(4, 4, 24, 24));
  else p.drawPie(QRectF(4, 4, 24, 24), 90 * 16, -sixteenths * 360);
}

// A ticket or card seen whole: a slip with lines on it.
void slip(QPainter& p, const QColor& band) {
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.setBrush(QColor(250, 250, 245));
  p.drawRoundedRect(QRectF(2, 7, 28, 18), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(band);
  p.drawRect(QRectF(2, 10, 28, 4));
  p.setPen(QPen(QColor(150, 150, 150), 1));
  for (int row = 0; row < 2; ++row) p.drawLine(QPointF(6, 18 + row * 3.5), QPointF(26, 18 + row * 3.5));
}

// Keys have to be written as stemOf returns them, in upper case with no extension, or they are
// never found. The one static map also lets callers compare an iterator from one call with end()
// from another.
const std::map<std::string, Drawing>& drawings() {
  static const std::map<std::string, Drawing> known{
      {"LOOKUP", magnifier},
      {"SEARCH", magnifier},
      {"FIND", magnifier},
      {"MAP", mapPin},
      {"EML", envelope},
      {"EMAIL", envelope},
      {"MAIL", envelope},
      {"PDF", [](QPainter& p) { document(p, QColor(200, 30, 30), QStringLiteral("PDF")); }},
      {"EXCEL", [](QPainter& p) { document(p, QColor(30, 120, 60), QStringLiteral("XLS")); }},
      {"PRINT", printer},
      {"PRINTER", printer},
      {"EXPORT", exportArrow},
      {"SENDTO", exportArrow},
      {"ATTACH", paperclip},
      {"CHECKOFF", [](QPainter& p) { box(p, false); }},
      {"CHECKON", [](QPainter& p) { box(p, true); }},
      {"CHECK", [](QPainter& p) { box(p, true); }},
      {"BELL", bell},
      {"VOID", voidMark},
      {"CALENDAR", calendarPage},
      {"CALC", calculator},
      {"CALCULATOR", calculator},
      {"VIDEO", playButton},
      {"TRAINING", playButton},
      {"ENVELOPE", envelope},
      {"INCHECK", [](QPainter& p) { box(p, true); }},
      {"CHECKON_RED",
       [](QPainter& p) {
         box(p, false);
         p.setPen(QPen(QColor(200, 30, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
         p.drawPolyline(QPolygonF({QPointF(10, 16), QPointF(15, 21), QPointF(23, 10)}));
       }},
      {"PARTIAL", [](QPainter& p) { pie(p, QColor(45, 105, 170), 8); }},
      {"FULL", [](QPainter& p) { pie(p, QColor(45, 105, 170), 16); }},
      {"PARTIALG", [](QPainter& p) { pie(p, QColor(40, 150, 60), 8); }},
      {"FULLG", [](QPainter& p) { pie(p, QColor(40, 150, 60), 16); }},
      {"DEPOSITTICKET1", [](QPainter& p) { slip(p, QColor(45, 105, 170)); }},
      {"DEPOSITTICKET2", [](QPainter& p) { slip(p, QColor(40, 150, 60)); }},
      {"CCBACK", [](QPainter& p) { slip(p, QColor(40, 40, 40)); }},
      {"CCDBACK", [](QPainter& p) { slip(p, QColor(40, 40, 40)); }},
  };
  return known;
}

// Icons of the free icon theme the desktop carries (Tango, package
// tango-icon-theme), each with one of Qt's own standing in when the theme
// has none.
struct ThemeIcon {
  const char* name;
  // Used only when neither the current theme nor the fallback theme has the name. It can be
  // coarser: "UP" and "TOP" differ in the theme but share one arrow here.
  QStyle::StandardPixmap standard;
};

// Asked only after drawings(), so a stem added to both tables would show its drawing.
const std::map<std::string, ThemeIcon>& themeIcons() {
  static const std::map<std::string, ThemeIcon> known{
      {"UP", {"go-up", QStyle::SP_ArrowUp}},
      {"TOP", {"go-top", QStyle::SP_ArrowUp}},
      {"DOWN", {"go-down", QStyle::SP_ArrowDown}},
      {"DOWNARROW", {"go-down", QStyle::SP_ArrowDown}},
      {"BOTTOM", {"go-bottom", QStyle::SP_ArrowDown}},
      {"RARROW", {"go-next", QStyle::SP_ArrowRight}},
      {"LARROW", {"go-previous", QStyle::SP_ArrowLeft}},
      {"RDARROW", {"go-last", QStyle::SP_MediaSkipForward}},
      {"LDARROW", {"go-first", QStyle::SP_MediaSkipBackward}},
      {"COPY", {"edit-copy", QStyle::SP_FileDialogNewFolder}},
      {"REFRESH", {"view-refresh", QStyle::SP_BrowserReload}},
      {"FAVE", {"emblem-favorite", QStyle::SP_DialogYesButton}},
      {"VIEW", {"document-print-preview", QStyle::SP_FileDialogContentsView}},
      {"VIEWREPORT", {"document-print-preview", QStyle::SP_FileDialogContentsView}},
      {"MINUS", {"list-remove", QStyle::SP_TrashIcon}},
      {"INFORMATION", {"dialog-information", QStyle::SP_MessageBoxInformation}},
      {"MAILSEND", {"mail-send-receive", QStyle::SP_ArrowRight}},
      {"SMSEND", {"mail-forward", QStyle::SP_ArrowRight}},
      {"SMLTR", {"text-x-generic", QStyle::SP_FileIcon}},
      {"HTML", {"text-html", QStyle::SP_FileIcon}},
      {"ALIGNLEFT", {"format-justify-left", QStyle::SP_FileDialogListView}},
      {"ALIGNRIGHT", {"format-justify-right", QStyle::SP_FileDialogListView}},
      {"ALIGNCENTER", {"format-justify-center", QStyle::SP_FileDialogListView}},
      {"ALIGNJUSTIFY", {"format-justify-fill", QStyle::SP_FileDialogListView}},
      {"NOTE", {"accessories-text-editor", QStyle::SP_FileDialogDetailedView}},
      {"NOTES", {"accessories-text-editor", QStyle::SP_FileDialogDetailedView}},
      {"CONTACT", {"x-office-address-book", QStyle::SP_DirHomeIcon}},
      {"PHONE", {"x-office-address-book", QStyle::SP_DirHomeIcon}},
      {"REPORT", {"x-office-document", QStyle::SP_FileIcon}},
      {"FORMS", {"document-new", QStyle::SP_FileIcon}},
      {"LOGO", {"image-x-generic", QStyle::SP_FileIcon}},
      {"SIGNATURE", {"document-properties", QStyle::SP_FileDialogInfoView}},
      {"TAX", {"accessories-calculator", QStyle::SP_FileDialogInfoView}},
  };
  return known;
}

// The marks of the library's parts on their windows' title bars: the
// letters are the mark ("AR", "POS").
bool isPartMark(const std::string& stem) {
  // iconFor does not consult this set: a part's mark reaches its badge like an unknown stem.
  // Adding a part here changes what hasOwnIcon answers, not the picture.
  static const std::set<std::string> parts{"AR", "AP", "CC", "GL", "IN", "JC", "PR", "POS", "SO"};
  return parts.count(stem) > 0;
}

QIcon themed(const ThemeIcon& icon) {
  // Runs once, at the first theme icon asked for, and before the lookup below, which depends on
  // the theme names set here.
  static const bool themeChosen = [] {
    // Where the desktop names no theme of its own (offscreen, a bare X
    // server), the one this front-end carries.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor"))
      QIcon::setThemeName(QStringLiteral("Tango"));
    // Set even when the desktop has a theme of its own, so that an icon missing there is sought in
    // Tango before Qt's standard one is taken.
    QIcon::setFallbackThemeName(QStringLiteral("Tango"));
    return true;
  }();
  (void)themeChosen;
  QIcon found = QIcon::fromTheme(QString::fromLatin1(icon.name));
  return found.isNull() ? QApplication::style()->standardIcon(icon.standard) : found;
}

// What a button showing only the icon does, when its layout gives no tip.
const std::map<std::string, const char*>& iconTips() {
  // Tips go by stem, not by picture: "DOWN" and "DOWNARROW" show the same theme icon but say "Move
  // Down" and "Add".
  static const std::map<std::string, const char*> tips{
      {"LOOKUP", "Look Up"},          {"SEARCH", "Search"},          {"FIND", "Find"},
      {"CALENDAR", "Choose a Date"},  {"CALC", "Calculator"},        {"CALCULATOR", "Calculator"},
      {"UP", "Move Up"},              {"TOP", "Move to Top"},        {"DOWN", "Move Down"},
      {"BOTTOM", "Move to Bottom"},   {"DOWNARROW", "Add"},          {"RARROW", "Add"},
      {"LARROW", "Remove"},           {"RDARROW", "Add All"},        {"LDARROW", "Remove All"},
      {"MINUS", "Remove"},            {"COPY", "Duplicate"},         {"FAVE", "Add to Favorite Reports"},
      {"VIEW", "View"},               {"VIEWREPORT", "View"},        {"REFRESH", "Refresh"},
      {"PRINT", "Print"},             {"SENDTO", "Send List Contents To..."},
      {"EML", "Send an Email Message"}, {"MAILSEND", "Send Email Now"}, {"MAP", "Show on a Map"},
      {"TRAINING", "Play the Training Video"}, {"VIDEO", "Play the Training Video"},
      {"ATTACH", "Attachments"},      {"NOTE", "Notes"},             {"NOTES", "Notes"},
      {"INFORMATION", "Information"},
  };
  return tips;
}

QPixmap draw(const Drawing& drawing) {
  QPixmap pixmap(canvas, canvas);
  // A new pixmap's contents are undefined until filled, and the drawings leave much of the square
  // untouched.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  drawing(painter);
  return pixmap;
}

}  // namespace

// Tries the drawings, then the theme, then the badge. Only an empty stem gives a null icon, so a
// caller cannot tell an unknown name by the result and has to ask hasOwnIcon.
QIcon iconFor(std::string_view name) {
  std::string stem = stemOf(name);
  if (stem.empty()) return {};
  auto known = drawings().find(stem);
  if (known != drawings().end()) return QIcon(draw(known->second));
  auto theme = themeIcons().find(stem);
  if (theme != themeIcons().end()) return themed(theme->second);
  // "widget.ico" gives "WID"; a shorter stem such as "AR" is kept whole.
  QString letters = QString::fromStdString(stem.substr(0, 3));
  // Capturing letters by reference holds because draw runs the function before it returns and does
  // not keep it.
  return QIcon(draw([&](QPainter& p) { badge(p, letters); }));
}

bool hasOwnIcon(std::string_view name) {
  std::string stem = stemOf(name);
  // An empty name counts as having its own icon, since iconFor gives it no badge. Otherwise the
  // tests follow iconFor's tables, and a new source of icons there needs its test here.
  return stem.empty() || drawings().count(stem) > 0 || themeIcons().count(stem) > 0 || isPartMark(stem);
}

QString iconTip(std::string_view name) {
  auto tip = iconTips().find(stemOf(name));
  return tip == iconTips().end() ? QString() : QString::fromLatin1(tip->second);
}

QPixmap messageIcon(std::string_view name, int size) {
  // No stem is taken, so "Question" matches in any case but "Question.ico" gives a null pixmap.
  std::string wanted = UPPER(TRIM(name));
  // The drawing is made at 32 pixels and then scaled, so sizes well above that come out soft.
  if (wanted == "SUCCESS") return draw(successMark).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QStyle::StandardPixmap standard;
  if (wanted == "QUESTION") standard = QStyle::SP_MessageBoxQuestion;
  else if (wanted == "EXCLAMATION") standard = QStyle::SP_MessageBoxWarning;
  else if (wanted == "HAND") standard = QStyle::SP_MessageBoxCritical;
  else if (wanted == "ASTERISK") standard = QStyle::SP_MessageBoxInformation;
  else return {};
  // The style may hand back a pixmap smaller than size, as QIcon does not enlarge its images.
  return QApplication::style()->standardIcon(standard).pixmap(size, size);
}

}  // namespace kv::desktop
