// Report page files: the records a page is made of.
//
// A page file is a placeable Windows metafile: the 22-byte placeable header
// (bounding box and units per inch), the 18-byte metafile header, then 16-bit
// records (size in 16-bit words as a 32-bit value, the 16-bit function number,
// the parameters), ending with a record of function 0. Everything is
// little-endian. The writer takes these records and the reader gives them
// back, so a page can be checked record by record.
//
// Reports work in thousandths of an inch: the writer's bounding box starts at
// (0, 0) and one logical unit is 1/1000 inch, so a record's coordinates are
// the position on the page. Text is code page 1252, as the runtime holds it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kv::pages {

// The bytes of a font record's face name, its terminator included.
constexpr std::size_t FaceBytes = 32;

// The function numbers of the records this layer writes and interprets.
namespace Function {
constexpr std::uint16_t EndOfFile = 0x0000;
constexpr std::uint16_t SetBkMode = 0x0102;
constexpr std::uint16_t SetTextAlign = 0x012E;
constexpr std::uint16_t SelectObject = 0x012D;
constexpr std::uint16_t DeleteObject = 0x01F0;
constexpr std::uint16_t SetBkColor = 0x0201;
constexpr std::uint16_t SetTextColor = 0x0209;
constexpr std::uint16_t SetWindowOrg = 0x020B;
constexpr std::uint16_t SetWindowExt = 0x020C;
constexpr std::uint16_t LineTo = 0x0213;
constexpr std::uint16_t MoveTo = 0x0214;
constexpr std::uint16_t CreatePenIndirect = 0x02FA;
constexpr std::uint16_t CreateFontIndirect = 0x02FB;
constexpr std::uint16_t CreateBrushIndirect = 0x02FC;
constexpr std::uint16_t Polygon = 0x0324;
constexpr std::uint16_t Polyline = 0x0325;
constexpr std::uint16_t Ellipse = 0x0418;
constexpr std::uint16_t Rectangle = 0x041B;
constexpr std::uint16_t RoundRect = 0x061C;
constexpr std::uint16_t Escape = 0x0626;
constexpr std::uint16_t ExtTextOut = 0x0A32;
constexpr std::uint16_t StretchDib = 0x0F43;
}  // namespace Function

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::size_t PlaceableHeaderBytes = 22;
constexpr std::size_t MetafileHeaderBytes = 18;
constexpr std::uint16_t ThousandthsPerInch = 1000;

// Escape function of a comment record (free bytes that players skip).
constexpr std::uint16_t CommentEscape = 0x000F;

namespace BkMode {
constexpr std::uint16_t Transparent = 1;
constexpr std::uint16_t Opaque = 2;  // the player's default
}  // namespace BkMode

// SetTextAlign flags: one horizontal and one vertical choice, combined.
namespace TextAlign {
constexpr std::uint16_t Left = 0;
constexpr std::uint16_t UpdateCurrentPosition = 1;
constexpr std::uint16_t Right = 2;
constexpr std::uint16_t Center = 6;
constexpr std::uint16_t Top = 0;
constexpr std::uint16_t Bottom = 8;
constexpr std::uint16_t Baseline = 24;
}  // namespace TextAlign

// ExtTextOut options.
namespace TextOption {
constexpr std::uint16_t Opaque = 0x0002;   // fill the rectangle with the background colour
constexpr std::uint16_t Clipped = 0x0004;  // clip the text to the rectangle
}  // namespace TextOption

namespace PenStyle {
constexpr std::uint16_t Solid = 0;
constexpr std::uint16_t Dash = 1;
constexpr std::uint16_t Dot = 2;
constexpr std::uint16_t DashDot = 3;
constexpr std::uint16_t DashDotDot = 4;
constexpr std::uint16_t Null = 5;
constexpr std::uint16_t InsideFrame = 6;
}  // namespace PenStyle

namespace BrushStyle {
constexpr std::uint16_t Solid = 0;
constexpr std::uint16_t Null = 1;
constexpr std::uint16_t Hatched = 2;
}  // namespace BrushStyle

namespace Hatch {
constexpr std::uint16_t Horizontal = 0;
constexpr std::uint16_t Vertical = 1;
constexpr std::uint16_t ForwardDiagonal = 2;   // top-left to bottom-right
constexpr std::uint16_t BackwardDiagonal = 3;  // bottom-left to top-right
constexpr std::uint16_t Cross = 4;
constexpr std::uint16_t DiagonalCross = 5;
}  // namespace Hatch

namespace FontWeight {
constexpr std::int16_t Normal = 400;
constexpr std::int16_t Bold = 700;
}  // namespace FontWeight

// Pitch (low 2 bits) and family kind (high 4 bits) of a font.
namespace FontFamily {
constexpr std::uint8_t FixedPitch = 0x01;
constexpr std::uint8_t VariablePitch = 0x02;
constexpr std::uint8_t DontCare = 0x00;
constexpr std::uint8_t Roman = 0x10;       // serif, proportional
constexpr std::uint8_t Swiss = 0x20;       // sans serif, proportional
constexpr std::uint8_t Modern = 0x30;      // fixed width
constexpr std::uint8_t Script = 0x40;
constexpr std::uint8_t Decorative = 0x50;
}  // namespace FontFamily

constexpr std::uint32_t SourceCopy = 0x00CC0020;  // raster operation: copy the image as it is
constexpr std::uint16_t DibRgbColors = 0;         // colour table holds RGB values

struct Point {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as red, green and blue; stored in files as 0x00BBGGRR, the same
// number the runtime keeps colours in.
struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  static Color fromColorRef(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>((value >> 16) & 0xFF)};
  }
  std::uint32_t colorRef() const {
    return static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
           (static_cast<std::uint32_t>(blue) << 16);
  }
  friend bool operator==(const Color&, const Color&) = default;
};

struct Font {
  // Logical units. Negative: the character (em) height; positive: the cell
  // height, accents included. Reports give negative heights (heightForPoints).
  std::int16_t height = 0;
  std::int16_t width = 0;        // average character width; 0 = the font's own
  std::int16_t escapement = 0;   // angle of the text line, tenths of a degree counter-clockwise
  std::int16_t orientation = 0;  // angle of each character, tenths of a degree
  std::int16_t weight = FontWeight::Normal;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charset = 0;  // 0: ANSI (code page 1252)
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  std::string face;  // code page 1252, at most 31 characters are stored

  friend bool operator==(const Font&, const Font&) = default;
};

// The (negative) font height of a point size at a page's units per inch.
std::int16_t heightForPoints(double points, std::uint16_t unitsPerInch = ThousandthsPerInch);

struct Pen {
  std::uint16_t style = PenStyle::Solid;
  std::int16_t width = 0;  // logical units; 0 is the thinnest line the device draws
  Color color;
  friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
  std::uint16_t style = BrushStyle::Solid;
  Color color;
  std::uint16_t hatch = Hatch::Horizontal;  // only for hatched brushes
  friend bool operator==(const Brush&, const Brush&) = default;
};

// The records, one type each. Field order follows what they mean, not the
// byte order of the file (which the reader and writer take care of).
struct SetWindowOrg {
  Point origin;
  friend bool operator==(const SetWindowOrg&, const SetWindowOrg&) = default;
};
struct SetWindowExt {
  Point extent;  // x: width, y: height, in logical units
  friend bool operator==(const SetWindowExt&, const SetWindowExt&) = default;
};
struct CreateFont {
  Font font;
  friend bool operator==(const CreateFont&, const CreateFont&) = default;
};
struct CreatePen {
  Pen pen;
  friend bool operator==(const CreatePen&, const CreatePen&) = default;
};
struct CreateBrush {
  Brush brush;
  friend bool operator==(const CreateBrush&, const CreateBrush&) = default;
};
struct SelectObject {
  std::uint16_t index = 0;  // slot of the page's object table
  friend bool operator==(const SelectObject&, const SelectObject&) = default;
};
struct DeleteObject {
  std::uint16_t index = 0;
  friend bool operator==(const DeleteObject&, const DeleteObject&) = default;
};
struct SetTextColor {
  Color color;
  friend bool operator==(const SetTextColor&, const SetTextColor&) = default;
};
struct SetBkColor {
  Color color;
  friend bool operator==(const SetBkColor&, const SetBkColor&) = default;
};
struct SetBkMode {
  std::uint16_t mode = BkMode::Opaque;
  friend bool operator==(const SetBkMode&, const SetBkMode&) = default;
};
struct SetTextAlign {
  std::uint16_t align = TextAlign::Left | TextAlign::Top;
  friend bool operator==(const SetTextAlign&, const SetTextAlign&) = default;
};
// A text drawn at a point. The rectangle is present exactly when the options
// hold Opaque or Clipped; the writer sets Clipped whenever a rectangle is
// given, because readers that look only at that bit must find the text after
// it. The character spacing (dx) is optional: empty, or one value a character.
struct ExtTextOut {
  Point at;
  std::uint16_t options = 0;
  std::optional<Rect> rect;
  std::string text;  // code page 1252
  std::vector<std::int16_t> dx;
  friend bool operator==(const ExtTextOut&, const ExtTextOut&) = default;
};
struct MoveTo {
  Point to;
  friend bool operator==(const MoveTo&, const MoveTo&) = default;
};
struct LineTo {
  Point to;
  friend bool operator==(const LineTo&, const LineTo&) = default;
};
struct Rectangle {
  Rect box;
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};
struct RoundRect {
  Rect box;
  std::int16_t cornerWidth = 0;   // width of the ellipse that rounds the corners
  std::int16_t cornerHeight = 0;
  friend bool operator==(const RoundRect&, const RoundRect&) = default;
};
struct Ellipse {
  Rect box;
  friend bool operator==(const Ellipse&, const Ellipse&) = default;
};
struct Polygon {
  std::vector<Point> points;
  friend bool operator==(const Polygon&, const Polygon&) = default;
};
struct Polyline {
  std::vector<Point> points;
  friend bool operator==(const Polyline&, const Polyline&) = default;
};
// A device-independent bitmap stretched into a destination rectangle. `dib`
// is the bitmap as the file holds it: its info header, colour table and bits.
struct StretchDib {
  Rect destination;  // left, top, right, bottom in logical units
  std::int16_t sourceX = 0;
  std::int16_t sourceY = 0;
  std::int16_t sourceWidth = 0;
  std::int16_t sourceHeight = 0;
  std::uint32_t rasterOperation = SourceCopy;
  std::uint16_t colorUsage = DibRgbColors;
  std::vector<std::uint8_t> dib;
  friend bool operator==(const StretchDib&, const StretchDib&) = default;
};
// An escape record; function CommentEscape carries free bytes.
struct Escape {
  std::uint16_t function = CommentEscape;
  std::vector<std::uint8_t> data;
  friend bool operator==(const Escape&, const Escape&) = default;
};
// Any other record, kept as its parameter bytes so a page from another tool
// reads and writes back unchanged.
struct OtherRecord {
  std::uint16_t function = 0;
  std::vector<std::uint8_t> parameters;
  friend bool operator==(const OtherRecord&, const OtherRecord&) = default;
};

using PageRecord =
    std::variant<SetWindowOrg, SetWindowExt, CreateFont, CreatePen, CreateBrush, SelectObject, DeleteObject,
                 SetTextColor, SetBkColor, SetBkMode, SetTextAlign, ExtTextOut, MoveTo, LineTo, Rectangle,
                 RoundRect, Ellipse, Polygon, Polyline, StretchDib, Escape, OtherRecord>;

// The function number a record is written with.
std::uint16_t functionOf(const PageRecord& record);

// Whether a record takes a slot of the page's object table (the create
// records, also the kinds this layer only passes through).
bool createsObject(std::uint16_t function);

}  // namespace kv::pages
