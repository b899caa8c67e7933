/*
 * Draws the records of a page onto a cairo context and delivers the result as a PDF, a PNG or an
 * array of pixels. All three outputs meet in drawPage, which scales cairo so that one user unit is
 * one page unit, clips to the page and runs a PagePainter over the records in file order. A record
 * either changes the painter's state (such as pen, font or position) or is drawn with the state
 * built up so far, so the order of records matters. PDF pages go straight to a PDF surface, while
 * PNG and pixel output share rasterSurface, which lays down white paper first.
 */
#include "platform/pages/PageRenderer.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <system_error>

#include "platform/pages/FontMapping.h"
#include "platform/pages/PageImage.h"
#include "platform/pages/PageState.h"
#include "platform/runtime/Cp1252.h"

namespace kv::pages {
namespace {

constexpr double DefaultFontPoints = 12.0;  // a font of height 0
constexpr double HatchSpacingInches = 1.0 / 12.0;
// Bounds the passes of the loop in fillWithHatch, which draws up to two lines per pass.
constexpr double MostHatchLines = 2000;
constexpr int LargestImageSide = 32767;      // cairo's own limit

// The deleters drop one reference rather than destroy outright: a cairo context holds its own
// reference to its surface, so the surface lives on until both are released.
struct SurfaceDestroy {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct GObjectUnref {
  void operator()(void* o) const { g_object_unref(o); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDestroy>;
using PangoContextPtr = std::unique_ptr<PangoContext, GObjectUnref>;
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;

// Control characters draw nothing on a page; as blanks they keep their room
// and never reach the text layout, which takes only printable text.
std::string printable(std::string text) {
  // The cast matters where char is signed: byte 0xE9 would read as -23, count as below 0x20 and
  // turn an accented letter into a blank. Replacing one for one keeps the character count.
  std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
  return text;
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0); }

// Names a picture by its bytes, so a PDF holds a logo that every page of a
// run repeats once and points to it from each page. The bytes themselves are
// the name: two pictures share one only when they are the same picture.
void markIdentity(cairo_surface_t* surface, std::span<const std::uint8_t> dib) {
  // Cairo keeps a pointer to these bytes and does not copy them, so they live on the heap and are
  // freed by the callback when the surface lets go of them. The caller's dib may go away earlier.
  auto* name = new std::vector<std::uint8_t>(dib.begin(), dib.end());
  cairo_surface_set_mime_data(
      surface, CAIRO_MIME_TYPE_UNIQUE_ID, name->data(), name->size(),
      [](void* p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, name);
}

// Draws one page's records; cairo's user space is the page's own units.
class PagePainter {
public:
  // Keeps a reference to the page and borrows the context, so both must outlive the painter. The
  // state starts fresh from the page and changes while painting, so a painter serves for one run
  // of paint.
  PagePainter(cairo_t* cr, const Page& page) : cr_(cr), page_(page), state_(page) {
    text_.reset(pango_cairo_create_context(cr));
    // Font metrics asked of a context that follows a scaled cairo matrix come
    // back scaled once more; an untransformed context measures in page units.
    measure_.reset(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    // Unhinted metrics: text takes the same room at every resolution, so a
    // PNG and a PDF of a page agree on where each word stands.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Both contexts get the same options, or the measured metrics would not fit the text that is
    // drawn. Pango takes a copy, so the options can be destroyed right after.
    pango_cairo_context_set_font_options(text_.get(), options);
    pango_cairo_context_set_font_options(measure_.get(), options);
    cairo_font_options_destroy(options);
  }

  void paint() {
    // One pass in file order: apply returns true for a record it has dealt with as a change of
    // state, and only the others go on to draw.
    for (const PageRecordAt& at : page_.records) {
      if (!state_.apply(at.record)) draw(at.record);
    }
  }

private:
  double x(double logical) const { return state_.pageX(logical); }
  double y(double logical) const { return state_.pageY(logical); }
  double unitsPerInch() const { return page_.unitsPerInch; }

  void draw(const PageRecord& record) {
    // A record of a type not listed here draws nothing and is passed over without an error.
    if (const auto* r = std::get_if<ExtTextOut>(&record)) drawText(*r);
    else if (const auto* r = std::get_if<LineTo>(&record)) drawLine(*r);
    else if (const auto* r = std::get_if<Rectangle>(&record)) shape([&] { rectanglePath(r->box); });
    else if (const auto* r = std::get_if<RoundRect>(&record)) shape([&] { roundRectPath(*r); });
    else if (const auto* r = std::get_if<Ellipse>(&record)) shape([&] { ellipsePath(r->box); });
    else if (const auto* r = std::get_if<Polygon>(&record)) shape([&] { pointsPath(r->points, true); });
    else if (const auto* r = std::get_if<Polyline>(&record)) polyline(*r);
    else if (const auto* r = std::get_if<StretchDib>(&record)) drawImage(*r);
  }

  // ---- lines and shapes ----

  void rectanglePath(Rect box) {
    // Width and height come out negative when the mapping mirrors an axis or the box is stored the
    // wrong way round; cairo accepts that and outlines the same area.
    cairo_rectangle(cr_, x(box.left), y(box.top), x(box.right) - x(box.left), y(box.bottom) - y(box.top));
  }

  // Adds an arc by drawing a unit circle under a scaled matrix. The path keeps its points after
  // the restore, but the scale is gone by the time the pen strokes, so the line has an even width
  // all round. Angles run clockwise on the page, since y grows downward.
  void ellipticalArcPath(double cx, double cy, double rx, double ry, double from, double to) {
    // A scale of zero would put the cairo context into a lasting error state, and nothing after it
    // would be drawn. A flat arc becomes its center point instead, which turns a round corner into
    // a square one.
    if (rx <= 0 || ry <= 0) {
      cairo_line_to(cr_, cx, cy);
      return;
    }
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, from, to);
    cairo_restore(cr_);
  }

  void ellipsePath(Rect box) {
    // The edges are sorted after mapping, because a mirrored axis swaps them and a negative radius
    // would reduce the ellipse to a point.
    double left = std::min(x(box.left), x(box.right));
    double right = std::max(x(box.left), x(box.right));
    double top = std::min(y(box.top), y(box.bottom));
    double bottom = std::max(y(box.top), y(box.bottom));
    // Without a new sub-path, cairo would join the arc's start to the point where the path last
    // stood with a stray line.
    cairo_new_sub_path(cr_);
    ellipticalArcPath((left + right) / 2, (top + bottom) / 2, (right - left) / 2, (bottom - top) / 2, 0,
                      2 * std::numbers::pi);
    cairo_close_path(cr_);
  }

  void roundRectPath(const RoundRect& r) {
    double left = std::min(x(r.box.left), x(r.box.right));
    double right = std::max(x(r.box.left), x(r.box.right));
    double top = std::min(y(r.box.top), y(r.box.bottom));
    double bottom = std::max(y(r.box.top), y(r.box.bottom));
    // The corner size is a full ellipse width, so half of it is the radius. It is held to half the
    // box so that opposite corners cannot overlap: a box 100 wide with a corner width of 300 gets
    // a radius of 50, not 150.
    double rx = std::min(std::abs(r.cornerWidth * state_.scaleX()) / 2, (right - left) / 2);
    double ry = std::min(std::abs(r.cornerHeight * state_.scaleY()) / 2, (bottom - top) / 2);
    constexpr double Quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr_);
    // The corners go clockwise from the top right. Only the arcs are given; cairo adds the
    // straight sides by joining the end of one arc to the start of the next, so their order must
    // stay.
    ellipticalArcPath(right - rx, top + ry, rx, ry, -Quarter, 0);
    ellipticalArcPath(right - rx, bottom - ry, rx, ry, 0, Quarter);
    ellipticalArcPath(left + rx, bottom - ry, rx, ry, Quarter, 2 * Quarter);
    ellipticalArcPath(left + rx, top + ry, rx, ry, 2 * Quarter, 3 * Quarter);
    cairo_close_path(cr_);
  }

  void pointsPath(const std::vector<Point>& points, bool closed) {
    // An empty list adds nothing to the path; front() below needs at least one point.
    if (points.empty()) return;
    cairo_move_to(cr_, x(points.front().x), y(points.front().y));
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, x(points[i].x), y(points[i].y));
    if (closed) cairo_close_path(cr_);
  }

  // Runs a path maker between two path resets, so no outline leaks in from the record before or
  // out to the next. The fill comes first because the pen's line is centered on the edge and its
  // inner half would otherwise be covered.
  template <typename MakePath>
  void shape(MakePath makePath) {
    cairo_new_path(cr_);
    makePath();
    fillWithBrush();
    strokeWithPen();
    cairo_new_path(cr_);
  }

  // An open line is never filled, whatever brush is selected, and the current position stays where
  // it was.
  void polyline(const Polyline& r) {
    cairo_new_path(cr_);
    pointsPath(r.points, false);
    strokeWithPen();
    cairo_new_path(cr_);
  }

  void drawLine(const LineTo& r) {
    Point from = state_.currentPosition();
    cairo_new_path(cr_);
    cairo_move_to(cr_, x(from.x), y(from.y));
    cairo_line_to(cr_, x(r.to.x), y(r.to.y));
    strokeWithPen();
    cairo_new_path(cr_);
    // The position moves even when the pen is Null and nothing was stroked, since the next LineTo
    // starts from here.
    state_.setCurrentPosition(r.to);
  }

  // Gives the length of one device unit in page units, the thinnest line worth drawing. With 1440
  // units per inch that is 15 units on a 96 dpi image (1440 / 96) and 20 on a PDF, whose device
  // unit is a point (1440 / 72).
  double deviceUnit() const {
    double dx = 1.0, dy = 0.0;
    cairo_device_to_user_distance(cr_, &dx, &dy);
    return std::hypot(dx, dy);
  }

  // Fills the current path (kept) with the selected brush.
  void fillWithBrush() {
    const Brush& brush = state_.brush();
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);  // the player's default fill mode
    // Any style other than these two leaves the inside unpainted, so what lies below shows
    // through.
    if (brush.style == BrushStyle::Solid) {
      setColor(cr_, brush.color);
      cairo_fill_preserve(cr_);
    } else if (brush.style == BrushStyle::Hatched) {
      fillWithHatch(brush);
    }
  }

  // Fills the current path with hatch lines by clipping to it and drawing lines across its
  // bounding box. It must hand the path back as it found it, because shape strokes the same path
  // afterwards.
  void fillWithHatch(const Brush& brush) {
    cairo_save(cr_);
    if (state_.bkMode() == BkMode::Opaque) {
      setColor(cr_, state_.bkColor());
      cairo_fill_preserve(cr_);
    }
    double x1, y1, x2, y2;
    cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
    cairo_clip_preserve(cr_);
    // The hatch lines need the path for themselves, so the outline is set aside here and put back
    // at the end. Save and restore do not cover the path.
    cairo_path_t* outline = cairo_copy_path(cr_);
    cairo_new_path(cr_);
    // Width plus height is how far a 45 degree line must travel to sweep the whole box. For a box
    // 100 by 50, d runs from 0 to 150: the first forward line ends at the bottom left corner and
    // the last one starts at the top right.
    double span = (x2 - x1) + (y2 - y1);
    // A damaged page may ask for a hatch of millions of lines; a few thousand look the same.
    double step = std::max(HatchSpacingInches * unitsPerInch(), span / MostHatchLines);
    bool horizontal = brush.hatch == Hatch::Horizontal || brush.hatch == Hatch::Cross;
    bool vertical = brush.hatch == Hatch::Vertical || brush.hatch == Hatch::Cross;
    bool forward = brush.hatch == Hatch::ForwardDiagonal || brush.hatch == Hatch::DiagonalCross;
    bool backward = brush.hatch == Hatch::BackwardDiagonal || brush.hatch == Hatch::DiagonalCross;
    for (double d = 0; d <= span; d += step) {
      if (horizontal && y1 + d <= y2) {
        cairo_move_to(cr_, x1, y1 + d);
        cairo_line_to(cr_, x2, y1 + d);
      }
      if (vertical && x1 + d <= x2) {
        cairo_move_to(cr_, x1 + d, y1);
        cairo_line_to(cr_, x1 + d, y2);
      }
      // The line spans the full height, so it starts one box height to the left of where it ends.
      // The parts outside the shape are cut off by the clip.
      if (forward) {
        cairo_move_to(cr_, x1 + d - (y2 - y1), y1);
        cairo_line_to(cr_, x1 + d, y2);
      }
      if (backward) {
        cairo_move_to(cr_, x1 + d - (y2 - y1), y2);
        cairo_line_to(cr_, x1 + d, y1);
      }
    }
    setColor(cr_, brush.color);
    cairo_set_line_width(cr_, deviceUnit());
    cairo_stroke(cr_);
    cairo_restore(cr_);
    // The clip is lifted before the outline returns; left in place, it would cut away the outer
    // half of the pen's line.
    cairo_new_path(cr_);
    cairo_append_path(cr_, outline);
    cairo_path_destroy(outline);
  }

  // Strokes the current path (kept) with the selected pen.
  void strokeWithPen() {
    const Pen& pen = state_.pen();
    if (pen.style == PenStyle::Null) return;
    // Pen width follows the horizontal scale only. A pen of width 0, or one too thin for the
    // device, is raised to one device unit.
    double width = std::abs(pen.width * state_.scaleX());
    cairo_set_line_width(cr_, std::max(width, deviceUnit()));
    setDashes(pen.style);
    setColor(cr_, pen.color);
    cairo_stroke_preserve(cr_);
    // The dashes are cleared because fillWithHatch sets none of its own and would otherwise draw
    // the next hatch with this pen's pattern.
    cairo_set_dash(cr_, nullptr, 0, 0);
  }

  void setDashes(std::uint16_t style) {
    double inch = unitsPerInch();
    // Lengths are fractions of an inch in page units, so dashes look alike at any resolution and
    // do not grow with the pen. At 1440 units per inch a dash is 86.4 units, a gap 43.2 and a dot
    // 21.6.
    double dash = inch * 0.06, gap = inch * 0.03, dot = inch * 0.015;
    std::vector<double> pattern;
    switch (style) {
      case PenStyle::Dash: pattern = {dash, gap}; break;
      case PenStyle::Dot: pattern = {dot, dot}; break;
      case PenStyle::DashDot: pattern = {dash, gap, dot, gap}; break;
      case PenStyle::DashDotDot: pattern = {dash, gap, dot, gap, dot, gap}; break;
      default: break;
    }
    // An empty pattern, as for a solid pen, switches dashing off.
    cairo_set_dash(cr_, pattern.data(), static_cast<int>(pattern.size()), 0);
  }

  // ---- text ----

  PangoFontDescription* fontDescription(double emHeight) const {
    // Returns a new description that the caller must free. The face goes through freeFontFamily,
    // so layout and metrics both use the substitute font.
    const Font& font = state_.font();
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, freeFontFamily(font.face, font.pitchAndFamily).c_str());
    // A weight of 0 or less means none was asked for and gives normal; others are held to 100 to
    // 1000, so 1200 becomes 1000.
    int weight = font.weight <= 0 ? PANGO_WEIGHT_NORMAL : std::clamp<int>(font.weight, 100, 1000);
    pango_font_description_set_weight(description, static_cast<PangoWeight>(weight));
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size is in the context's own units, here page units, and is not scaled by a
    // resolution as a point size would be. The lower limit keeps the size above zero.
    pango_font_description_set_absolute_size(description, std::max(emHeight, 0.01) * PANGO_SCALE);
    return description;
  }

  // Metrics of the selected font at a character height, in page units.
  struct LineMetrics {
    // lineMetrics fills these by position, so the order of the fields must match its initializer.
    double ascent = 0;
    double descent = 0;
    double underlineOffset = 0;  // below the baseline
    double underlineThickness = 0;
    double strikeOutOffset = 0;  // above the baseline
    double strikeOutThickness = 0;
  };

  LineMetrics lineMetrics(double emHeight) const {
    PangoFontDescription* description = fontDescription(emHeight);
    PangoFontMetrics* metrics = pango_context_get_metrics(measure_.get(), description, nullptr);
    auto units = [](int v) { return static_cast<double>(v) / PANGO_SCALE; };
    // Pango gives the underline position as a height above the baseline, negative when below it,
    // so the sign is turned to match the field.
    LineMetrics line{units(pango_font_metrics_get_ascent(metrics)),
                     units(pango_font_metrics_get_descent(metrics)),
                     -units(pango_font_metrics_get_underline_position(metrics)),
                     units(pango_font_metrics_get_underline_thickness(metrics)),
                     units(pango_font_metrics_get_strikethrough_position(metrics)),
                     units(pango_font_metrics_get_strikethrough_thickness(metrics))};
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);
    return line;
  }

  // The character (em) height in page units; a positive font height is the
  // cell height, ascent plus descent, which the font's metrics turn into one.
  double emHeight() const {
    const Font& font = state_.font();
    // With 1440 units per inch the default comes to 240 units (12 * 1440 / 72).
    if (font.height == 0) return DefaultFontPoints * unitsPerInch() / 72.0;
    double height = std::abs(font.height * state_.scaleY());
    if (font.height < 0) return height;
    // Measures the font as if the cell height were the em height, then shrinks it in proportion.
    // For a cell of 200 whose font measures 230 at that size, the em is 200 * 200 / 230, about
    // 174, and its cell is then 200 again.
    LineMetrics line = lineMetrics(height);
    double cell = line.ascent + line.descent;
    return cell > 0 ? height * height / cell : height;
  }

  LayoutPtr layoutOf(const std::string& text, double emHeight) {
    // The Pango context must learn the current matrix before the layout is made, so this has to
    // come after drawText has moved and rotated the page.
    pango_cairo_update_context(cr_, text_.get());
    LayoutPtr layout(pango_layout_new(text_.get()));
    PangoFontDescription* description = fontDescription(emHeight);
    pango_layout_set_font_description(layout.get(), description);
    pango_font_description_free(description);
    // Keeps the text on one line even if it holds a paragraph separator.
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    return layout;
  }

  // Underline and strike-out run the whole width of the text, as the
  // player draws them (Pango's own lines take their thickness from the
  // scaled metrics, so they would come out many times too thick).
  void drawTextLines(double left, double baseline, double width, double emHeight) {
    // Fills with whatever source color is set, so it must run right after the text, in the text's
    // color and rotated frame.
    const Font& font = state_.font();
    if (!font.underline && !font.strikeOut) return;
    LineMetrics line = lineMetrics(emHeight);
    if (font.underline) {
      cairo_rectangle(cr_, left, baseline + line.underlineOffset, width, line.underlineThickness);
    }
    if (font.strikeOut) {
      cairo_rectangle(cr_, left, baseline - line.strikeOutOffset, width, line.strikeOutThickness);
    }
    cairo_fill(cr_);
  }

  void drawText(const ExtTextOut& r) {
    std::uint16_t align = state_.textAlign();
    bool followCurrent = (align & TextAlign::UpdateCurrentPosition) != 0;
    // With this flag the record's own position is ignored and the text starts where the last
    // output left off.
    Point at = followCurrent ? state_.currentPosition() : r.at;

    // The save covers the clip, the move and the rotation, so none of them reaches the next
    // record.
    cairo_save(cr_);
    if (r.rect) {
      cairo_new_path(cr_);
      // The rectangle is handled before the rotation below, so it stays upright when the text is
      // turned.
      rectanglePath(*r.rect);
      if ((r.options & TextOption::Opaque) != 0) {
        setColor(cr_, state_.bkColor());
        cairo_fill_preserve(cr_);
      }
      if ((r.options & TextOption::Clipped) != 0) cairo_clip(cr_);
      cairo_new_path(cr_);
    }
    cairo_translate(cr_, x(at.x), y(at.y));
    // Escapement is in tenths of a degree counterclockwise, while cairo turns clockwise when y
    // points down, hence the minus. A value of 900 turns by -90 degrees and the text runs up the
    // page.
    cairo_rotate(cr_, -state_.font().escapement / 10.0 * std::numbers::pi / 180.0);

    double em = emHeight();
    LayoutPtr layout = layoutOf(toUtf8(printable(r.text)), em);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    double width = static_cast<double>(logical.width) / PANGO_SCALE;
    double height = static_cast<double>(logical.height) / PANGO_SCALE;
    double baseline = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;

    double left = 0;
    // Center is compared with all its bits and tested first: in metafile flags it is 6 and
    // contains the right bit, 2, so a plain bit test would take centered text for right-aligned.
    // Baseline and bottom, 24 and 8, are told apart the same way below.
    if ((align & TextAlign::Center) == TextAlign::Center) left = -width / 2;
    else if ((align & TextAlign::Right) != 0) left = -width;
    double top = 0;
    if ((align & TextAlign::Baseline) == TextAlign::Baseline) top = -baseline;
    else if ((align & TextAlign::Bottom) != 0) top = -height;

    // This paints the box behind the text itself and depends on the background mode; the rectangle
    // above depends on the record's own Opaque option. A record can have both.
    if (state_.bkMode() == BkMode::Opaque) {
      setColor(cr_, state_.bkColor());
      cairo_rectangle(cr_, left, top, width, height);
      cairo_fill(cr_);
    }
    setColor(cr_, state_.textColor());
    cairo_move_to(cr_, left, top);
    // Brings the layout in line with the matrix of cr_ before it is shown.
    pango_cairo_update_layout(cr_, layout.get());
    pango_cairo_show_layout(cr_, layout.get());
    drawTextLines(left, top + baseline, width, em);
    cairo_restore(cr_);

    // The starting point is in logical units and the width in page units; the step back from one
    // to the other happens in the call.
    if (followCurrent) advanceCurrentPosition(at, align, width);
  }

  void advanceCurrentPosition(Point at, std::uint16_t align, double width) {
    // Centered text leaves the position alone, and a scale of 0 has no way back to logical units.
    if ((align & TextAlign::Center) == TextAlign::Center || state_.scaleX() == 0) return;
    // A text 300 page units wide at a scale of 1.5 moves the position by 200 logical units:
    // forward normally, backward when right-aligned, so that the next text continues on the open
    // side.
    double logicalWidth = width / state_.scaleX();
    double moved = (align & TextAlign::Right) != 0 ? -logicalWidth : logicalWidth;
    state_.setCurrentPosition({static_cast<std::int16_t>(std::lround(at.x + moved)), at.y});
  }

  // ---- pictures ----

  void drawImage(const StretchDib& r) {
    std::optional<DecodedDib> image = decodeDib(r.dib);
    if (!image || r.sourceWidth == 0 || r.sourceHeight == 0) return;  // a kind we cannot draw stays blank
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->width, image->height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return;
    // Direct access to the pixels needs a flush before and a mark_dirty after, or cairo may work
    // from an outdated copy.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    // Rows are copied one at a time because cairo chooses the stride, which may be longer than
    // width * 4 bytes.
    for (int row = 0; row < image->height; ++row) {
      std::memcpy(data + static_cast<std::size_t>(row) * stride,
                  image->pixels.data() + static_cast<std::size_t>(row) * image->width,
                  static_cast<std::size_t>(image->width) * 4);
    }
    cairo_surface_mark_dirty(surface.get());
    markIdentity(surface.get(), r.dib);

    // A bottom-up bitmap counts its source rows from the bottom.
    double sourceTop = image->bottomUp ? image->height - r.sourceY - r.sourceHeight : r.sourceY;
    double left = x(r.destination.left), top = y(r.destination.top);
    // Either size may be negative for a mirrored destination; the scale below then flips the
    // picture.
    double width = x(r.destination.right) - left, height = y(r.destination.bottom) - top;
    cairo_save(cr_);
    cairo_rectangle(cr_, left, top, width, height);
    cairo_clip(cr_);
    cairo_translate(cr_, left, top);
    cairo_scale(cr_, width / r.sourceWidth, height / r.sourceHeight);
    // Shifts the picture so that the source rectangle's top left corner lands on the
    // destination's. A bottom-up picture of 100 rows with sourceY 10 and sourceHeight 30 has its
    // sourceTop at 60. The clip hides the rest.
    cairo_set_source_surface(cr_, surface.get(), -r.sourceX, -sourceTop);
    // On pixels, padding keeps a stretched picture's edges from fading into
    // the paper; a PDF needs none, and a padded picture could not be shared.
    if (cairo_surface_get_type(cairo_get_target(cr_)) == CAIRO_SURFACE_TYPE_IMAGE) {
      cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    }
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

  cairo_t* cr_;
  const Page& page_;
  PageState state_;
  // Lays out the drawn text and follows the matrix of cr_; measure_ must never be updated from
  // cr_, or its metrics would be scaled.
  PangoContextPtr text_;
  PangoContextPtr measure_;
};

// An image surface of the page at a resolution, white, with the page drawn.
SurfacePtr rasterSurface(const Page& page, double dotsPerInch, std::string& error) {
  if (!page.placeable) {
    error = "The page has no page size.";
    return nullptr;
  }
  double width = std::ceil(page.widthPoints() / 72.0 * dotsPerInch);
  double height = std::ceil(page.heightPoints() / 72.0 * dotsPerInch);
  // The sizes are checked while still doubles, since converting one too large for an int is
  // undefined. Writing the first test as a negation also turns away a resolution that is not a
  // number.
  if (!(dotsPerInch > 0) || width < 1 || height < 1 || width > LargestImageSide || height > LargestImageSide) {
    error = "A page cannot be drawn at " + std::to_string(dotsPerInch) + " dots per inch.";
    return nullptr;
  }
  SurfacePtr surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height)));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = "There is not enough memory to draw the page.";
    return nullptr;
  }
  ContextPtr cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  // Passes the exact size, not the rounded one, so the scale stays true. A Letter page at 100.5
  // dpi is 854.25 pixels wide in an image of 855, and the rest of the last column stays paper.
  drawPage(cr.get(), page, page.widthPoints() / 72.0 * dotsPerInch, page.heightPoints() / 72.0 * dotsPerInch);
  cairo_surface_flush(surface.get());
  return surface;
}

// Adds to the full name, so report.pdf becomes report.pdf.part in the same directory, where a
// rename can put it in place without copying.
std::filesystem::path partName(const std::filesystem::path& file) {
  std::filesystem::path part = file;
  part += ".part";
  return part;
}

}  // namespace

void drawPage(cairo_t* cr, const Page& page, double width, double height) {
  if (!page.placeable) return;
  cairo_save(cr);
  // A page 12240 units wide drawn into 612 points gets a scale of 0.05. The clip below starts at
  // 0, 0, so painter coordinates count from the page's corner and not from bounds.left.
  cairo_scale(cr, width / (page.bounds.right - page.bounds.left), height / (page.bounds.bottom - page.bounds.top));
  cairo_rectangle(cr, 0, 0, page.bounds.right - page.bounds.left, page.bounds.bottom - page.bounds.top);
  cairo_clip(cr);
  PagePainter(cr, page).paint();
  cairo_restore(cr);
}

bool renderPdf(std::span<const std::filesystem::path> pageFiles, const std::filesystem::path& pdf,
               std::string& error) {
  if (pageFiles.empty()) {
    error = "There are no pages to write to " + pdf.string() + ".";
    return false;
  }
  // The PDF is made under a working name and takes its own name only when
  // whole, so a failed run never leaves a half-written file behind that name.
  std::filesystem::path part = partName(pdf);
  // The size here only fills the parameter; it is replaced before anything is drawn on a page. If
  // the file cannot be opened, cairo returns a surface in an error state, drawing on it does
  // nothing, and the status check at the end reports it.
  SurfacePtr surface(cairo_pdf_surface_create(part.c_str(), 612, 792));
  ContextPtr cr(cairo_create(surface.get()));
  for (const auto& file : pageFiles) {
    PageReadResult read = readPageFile(file);
    // Turns a page without a size into a failed read, so both cases share the cleanup below.
    if (read && !read.page->placeable) read = {std::nullopt, "The page file " + file.string() + " has no page size."};
    if (!read) {
      error = read.error;
      // The context goes first because it holds the surface open; once both are gone the file is
      // closed and can be removed.
      cr.reset();
      surface.reset();
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      return false;
    }
    // The size must be set before the first drawing on a page, as cairo applies it to the page
    // then begun.
    cairo_pdf_surface_set_size(surface.get(), read.page->widthPoints(), read.page->heightPoints());
    drawPage(cr.get(), *read.page, read.page->widthPoints(), read.page->heightPoints());
    cairo_show_page(cr.get());
  }
  cr.reset();
  // Finishing writes out the rest of the PDF, and write errors may show only then, so the status
  // is read after it and before the surface is released.
  cairo_surface_finish(surface.get());
  bool written = cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
  surface.reset();
  std::error_code renameError;
  if (written) std::filesystem::rename(part, pdf, renameError);
  if (!written || renameError) {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    error = "The PDF file " + pdf.string() + " could not be written.";
    return false;
  }
  return true;
}

std::optional<PageRaster> renderRaster(const Page& page, double dotsPerInch, std::string& error) {
  SurfacePtr surface = rasterSurface(page, dotsPerInch, error);
  if (!surface) return std::nullopt;
  PageRaster raster;
  raster.width = cairo_image_surface_get_width(surface.get());
  raster.height = cairo_image_surface_get_height(surface.get());
  raster.pixels.resize(static_cast<std::size_t>(raster.width) * raster.height);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  int stride = cairo_image_surface_get_stride(surface.get());
  // Closes up the rows, dropping any padding in cairo's stride, because PageRaster::pixel counts
  // on exactly width values per row.
  for (int row = 0; row < raster.height; ++row) {
    std::memcpy(raster.pixels.data() + static_cast<std::size_t>(row) * raster.width,
                data + static_cast<std::size_t>(row) * stride, static_cast<std::size_t>(raster.width) * 4);
  }
  return raster;
}

bool renderPng(const std::filesystem::path& pageFile, const std::filesystem::path& png, double dotsPerInch,
               std::string& error) {
  PageReadResult read = readPageFile(pageFile);
  if (!read) {
    error = read.error;
    return false;
  }
  SurfacePtr surface = rasterSurface(*read.page, dotsPerInch, error);
  if (!surface) {
    // Messages from rasterSurface do not know the file, so its name is put in front here.
    error = "The page file " + pageFile.string() + ": " + error;
    return false;
  }
  if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
    error = "The image " + png.string() + " could not be written.";
    return false;
  }
  return true;
}

}  // namespace kv::pages
