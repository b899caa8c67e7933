/*
 * Encodes page records into metafile bytes and wraps them in the file's headers. The drawing
 * methods build a record and hand it to append(), which encodes its parameters, puts size and
 * function in front, and keeps the slot table and the largest record size current. bytes() derives
 * the headers from that bookkeeping, so records must enter through append(). Sizes are counted in
 * 16-bit words, which is why data of odd length is padded.
 */
#include "platform/pages/PageWriter.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace kv::pages {
namespace {

constexpr std::uint16_t MetafileVersion = 0x0300;
constexpr std::uint16_t MemoryMetafile = 1;
// The header states its own size in words, not bytes.
constexpr std::uint16_t MetafileHeaderWords = MetafileHeaderBytes / 2;
// A record starts with a 32-bit size (two words) and a 16-bit function (one word).
constexpr std::uint32_t RecordHeaderWords = 3;

// Little-endian output into a byte vector.
class ByteSink {
public:
  // Keeps a reference and appends at the end, so the vector must outlive the sink and may be
  // extended directly in between.
  explicit ByteSink(std::vector<std::uint8_t>& out) : out_(out) {}

  void u8(std::uint8_t v) { out_.push_back(v); }
  void u16(std::uint16_t v) {
    // Low byte first: 0x1234 goes out as 34 12.
    out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out_.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void point(Point p) {  // records keep y before x
    i16(p.y);
    i16(p.x);
  }
  void boxReversed(Rect r) {  // bottom, right, top, left
    i16(r.bottom);
    i16(r.right);
    i16(r.top);
    i16(r.left);
  }
  // Five bytes take six in the file. The padding is not part of any count written beforehand, so
  // callers write the true length themselves.
  void bytesPadded(const std::uint8_t* data, std::size_t n) {
    out_.insert(out_.end(), data, data + n);
    if (n % 2 != 0) out_.push_back(0);
  }
  void textPadded(std::string_view text) {
    bytesPadded(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }

private:
  std::vector<std::uint8_t>& out_;
};

// Counts are signed 16-bit fields; 32,768 items would wrap to a negative count, so anything above
// 32,767 throws instead.
std::int16_t checkedCount(std::size_t n, const char* what) {
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    throw std::invalid_argument(std::string("page record holds too many ") + what);
  }
  return static_cast<std::int16_t>(n);
}

// Writes a fixed layout of 18 bytes followed by the face field, so the order and width of these
// calls are the format itself.
void encodeFont(ByteSink& out, const Font& f) {
  out.i16(f.height);
  out.i16(f.width);
  out.i16(f.escapement);
  out.i16(f.orientation);
  out.i16(f.weight);
  out.u8(f.italic ? 1 : 0);
  out.u8(f.underline ? 1 : 0);
  out.u8(f.strikeOut ? 1 : 0);
  out.u8(f.charset);
  out.u8(f.outPrecision);
  out.u8(f.clipPrecision);
  out.u8(f.quality);
  out.u8(f.pitchAndFamily);
  // A long face name is cut to leave room for at least one zero byte, and the rest of the field is
  // filled with zeros.
  std::size_t n = std::min(f.face.size(), FaceBytes - 1);
  for (std::size_t i = 0; i < FaceBytes; ++i) out.u8(i < n ? static_cast<std::uint8_t>(f.face[i]) : 0);
}

void encodeText(ByteSink& out, const ExtTextOut& t) {
  // An empty dx leaves the spacing to the player; otherwise the values must pair up with the bytes
  // of the text one to one.
  if (!t.dx.empty() && t.dx.size() != t.text.size()) {
    throw std::invalid_argument("text record spacing needs one value a character");
  }
  // The flags tell a reader whether four rectangle values follow, so they are made to agree with
  // t.rect whatever the caller passed. Opaque with a rectangle becomes Opaque and Clipped; Opaque
  // without one is dropped.
  std::uint16_t options = t.options;
  if (t.rect) {
    options |= TextOption::Clipped;
  } else {
    options &= static_cast<std::uint16_t>(~(TextOption::Opaque | TextOption::Clipped));
  }
  out.point(t.at);
  out.i16(checkedCount(t.text.size(), "characters"));
  out.u16(options);
  if (t.rect) {
    // This rectangle runs left, top, right, bottom, unlike the order of boxReversed().
    out.i16(t.rect->left);
    out.i16(t.rect->top);
    out.i16(t.rect->right);
    out.i16(t.rect->bottom);
  }
  // The padding comes before the spacing values so that they start on a word boundary.
  out.textPadded(t.text);
  for (std::int16_t d : t.dx) out.i16(d);
}

// Points in a list are stored x before y, the opposite of ByteSink::point().
void encodePoints(ByteSink& out, const std::vector<Point>& points) {
  out.i16(checkedCount(points.size(), "points"));
  for (Point p : points) {
    out.i16(p.x);
    out.i16(p.y);
  }
}

void encodeDib(ByteSink& out, const StretchDib& d) {
  out.u32(d.rasterOperation);
  out.u16(d.colorUsage);
  out.i16(d.sourceHeight);
  out.i16(d.sourceWidth);
  out.i16(d.sourceY);
  out.i16(d.sourceX);
  // The format stores a height and width here, not corners: top 100 and bottom 600 are written as
  // 500, then the corner follows.
  out.i16(static_cast<std::int16_t>(d.destination.bottom - d.destination.top));
  out.i16(static_cast<std::int16_t>(d.destination.right - d.destination.left));
  out.i16(d.destination.top);
  out.i16(d.destination.left);
  // The bitmap goes last and has no length field of its own; its extent follows from the record
  // size.
  out.bytesPadded(d.dib.data(), d.dib.size());
}

// Writes only what follows the record header. The last branch serves OtherRecord and copies its
// parameters unchanged; a new record type without a branch fails to compile there unless it has a
// member named parameters.
void encodeParameters(ByteSink& out, const PageRecord& record) {
  std::visit(
      [&out](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, SetWindowOrg>) out.point(r.origin);
        else if constexpr (std::is_same_v<R, SetWindowExt>) out.point(r.extent);
        else if constexpr (std::is_same_v<R, CreateFont>) encodeFont(out, r.font);
        else if constexpr (std::is_same_v<R, CreatePen>) {
          out.u16(r.pen.style);
          out.i16(r.pen.width);
          out.i16(0);  // the pen width is a point whose y is unused
          out.u32(r.pen.color.colorRef());
        } else if constexpr (std::is_same_v<R, CreateBrush>) {
          out.u16(r.brush.style);
          out.u32(r.brush.color.colorRef());
          out.u16(r.brush.hatch);
        } else if constexpr (std::is_same_v<R, SelectObject> || std::is_same_v<R, DeleteObject>) out.u16(r.index);
        else if constexpr (std::is_same_v<R, SetTextColor> || std::is_same_v<R, SetBkColor>) out.u32(r.color.colorRef());
        else if constexpr (std::is_same_v<R, SetBkMode>) out.u16(r.mode);
        else if constexpr (std::is_same_v<R, SetTextAlign>) out.u16(r.align);
        else if constexpr (std::is_same_v<R, ExtTextOut>) encodeText(out, r);
        else if constexpr (std::is_same_v<R, MoveTo> || std::is_same_v<R, LineTo>) out.point(r.to);
        else if constexpr (std::is_same_v<R, Rectangle> || std::is_same_v<R, Ellipse>) out.boxReversed(r.box);
        else if constexpr (std::is_same_v<R, RoundRect>) {
          out.i16(r.cornerHeight);
          out.i16(r.cornerWidth);
          out.boxReversed(r.box);
        } else if constexpr (std::is_same_v<R, Polygon> || std::is_same_v<R, Polyline>) encodePoints(out, r.points);
        else if constexpr (std::is_same_v<R, StretchDib>) encodeDib(out, r);
        else if constexpr (std::is_same_v<R, Escape>) {
          out.u16(r.function);
          // The count is the length before padding: five data bytes are counted as 5 and stored as
          // 6.
          out.u16(static_cast<std::uint16_t>(checkedCount(r.data.size(), "escape bytes")));
          out.bytesPadded(r.data.data(), r.data.size());
        } else out.bytesPadded(r.parameters.data(), r.parameters.size());
      },
      record);
}

// XORs the 16-bit words that precede the checksum field, which takes the last two bytes of the
// placeable header. The header must already be filled up to that field.
std::uint16_t placeableChecksum(const std::vector<std::uint8_t>& header) {
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i + 1 < PlaceableHeaderBytes - 2; i += 2) {
    sum ^= static_cast<std::uint16_t>(header[i] | (header[i + 1] << 8));
  }
  return sum;
}

}  // namespace

PageWriter::PageWriter(int width, int height, std::uint16_t unitsPerInch)
    : width_(width), height_(height), unitsPerInch_(unitsPerInch) {
  constexpr int Largest = std::numeric_limits<std::int16_t>::max();
  // The range is checked before the casts below, so the extent is written without wrapping.
  if (width <= 0 || height <= 0 || width > Largest || height > Largest || unitsPerInch == 0) {
    throw std::invalid_argument("page size " + std::to_string(width) + " x " + std::to_string(height) +
                                " does not fit a page file");
  }
  // These two go in first so that the window is set before anything is drawn.
  append(SetWindowOrg{{0, 0}});
  append(SetWindowExt{{static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)}});
}

// A create record carries no slot number; the player works it out by taking the lowest free one.
// This must follow the same rule or later selects would name the wrong object. With slots 0, 1 and
// 2 in use and 1 deleted, the next create gets 1, and the one after it 3.
std::uint16_t PageWriter::takeSlot() {
  auto free = std::find(slotsInUse_.begin(), slotsInUse_.end(), false);
  if (free != slotsInUse_.end()) {
    *free = true;
    return static_cast<std::uint16_t>(free - slotsInUse_.begin());
  }
  // The table stops at 65,535 slots, so its size still fits the 16-bit object count in the header.
  if (slotsInUse_.size() >= std::numeric_limits<std::uint16_t>::max()) {
    throw std::length_error("page object table is full: objects are created but never deleted");
  }
  slotsInUse_.push_back(true);
  return static_cast<std::uint16_t>(slotsInUse_.size() - 1);
}

// Parameters are encoded into a separate vector first because the size in front depends on them.
// It also means that an exception from the encoders leaves records_ untouched.
std::uint16_t PageWriter::append(const PageRecord& record) {
  std::vector<std::uint8_t> parameters;
  ByteSink sink(parameters);
  encodeParameters(sink, record);

  std::uint16_t function = functionOf(record);
  // MoveTo has 4 parameter bytes, so its size is 3 + 2 = 5 words. The halving is exact only
  // because parameters have an even length.
  std::uint32_t words = RecordHeaderWords + static_cast<std::uint32_t>(parameters.size() / 2);
  ByteSink out(records_);
  out.u32(words);
  out.u16(function);
  records_.insert(records_.end(), parameters.begin(), parameters.end());
  largestRecordWords_ = std::max(largestRecordWords_, words);

  // Slot 0 is a valid answer too, so a returned 0 has meaning only to a caller that knows it
  // appended a create record.
  if (createsObject(function)) return takeSlot();
  if (const auto* deleted = std::get_if<DeleteObject>(&record); deleted && deleted->index < slotsInUse_.size()) {
    // The slot is marked free but the table never shrinks; its size is therefore the highest
    // number of slots needed at once.
    slotsInUse_[deleted->index] = false;
  }
  return 0;
}

std::uint16_t PageWriter::createFont(const Font& font) { return append(CreateFont{font}); }
std::uint16_t PageWriter::createPen(const Pen& pen) { return append(CreatePen{pen}); }
std::uint16_t PageWriter::createBrush(const Brush& brush) { return append(CreateBrush{brush}); }
void PageWriter::selectObject(std::uint16_t index) { append(SelectObject{index}); }
void PageWriter::deleteObject(std::uint16_t index) { append(DeleteObject{index}); }
void PageWriter::setTextColor(Color color) { append(SetTextColor{color}); }
void PageWriter::setBkColor(Color color) { append(SetBkColor{color}); }
void PageWriter::setBkMode(std::uint16_t mode) { append(SetBkMode{mode}); }
void PageWriter::setTextAlign(std::uint16_t align) { append(SetTextAlign{align}); }

void PageWriter::textOut(Point at, std::string_view text) {
  // No options, no rectangle and no spacing values: the plain form that marker() relies on.
  append(ExtTextOut{at, 0, std::nullopt, std::string(text), {}});
}

void PageWriter::textOut(Point at, std::string_view text, Rect clip, bool opaque) {
  std::uint16_t options = TextOption::Clipped | (opaque ? TextOption::Opaque : 0);
  append(ExtTextOut{at, options, clip, std::string(text), {}});
}

void PageWriter::marker(Point at, std::string_view text) { textOut(at, text); }

void PageWriter::moveTo(Point to) { append(MoveTo{to}); }
void PageWriter::lineTo(Point to) { append(LineTo{to}); }
void PageWriter::rectangle(Rect box) { append(Rectangle{box}); }
void PageWriter::roundRect(Rect box, std::int16_t cornerWidth, std::int16_t cornerHeight) {
  // Width comes before height here, while the encoder writes the height first.
  append(RoundRect{box, cornerWidth, cornerHeight});
}
void PageWriter::ellipse(Rect box) { append(Ellipse{box}); }
// The points are copied into the record, so the span need only last for the call.
void PageWriter::polygon(std::span<const Point> points) { append(Polygon{{points.begin(), points.end()}}); }
void PageWriter::polyline(std::span<const Point> points) { append(Polyline{{points.begin(), points.end()}}); }

void PageWriter::image(Rect destination, const DibImage& picture) {
  StretchDib record;
  record.destination = destination;
  // The source size is that of the whole picture; the fields not set here keep the defaults of
  // StretchDib.
  record.sourceWidth = static_cast<std::int16_t>(picture.width);
  record.sourceHeight = static_cast<std::int16_t>(picture.height);
  record.dib = picture.bytes;
  append(record);
}

void PageWriter::escape(std::uint16_t function, std::span<const std::uint8_t> data) {
  append(Escape{function, {data.begin(), data.end()}});
}

void PageWriter::comment(std::string_view text) {
  // The text is stored without a terminating zero; its length is the escape's byte count, at most
  // 32,767.
  append(Escape{CommentEscape, {text.begin(), text.end()}});
}

// Builds a fresh file on each call and leaves the writer unchanged, so more records can be added
// afterwards and bytes() called again.
std::vector<std::uint8_t> PageWriter::bytes() const {
  std::vector<std::uint8_t> file;
  file.reserve(PlaceableHeaderBytes + MetafileHeaderBytes + records_.size() + 6);
  ByteSink out(file);
  out.u32(PlaceableKey);
  out.u16(0);  // handle, always 0 in a file
  // The bounding box: left and top are 0, then right and bottom equal the page size.
  out.i16(0);
  out.i16(0);
  out.i16(static_cast<std::int16_t>(width_));
  out.i16(static_cast<std::int16_t>(height_));
  out.u16(unitsPerInch_);
  out.u32(0);
  // At this point the vector holds just the header fields before the checksum, so this call must
  // stay directly behind them.
  out.u16(placeableChecksum(file));

  // Counts the metafile header, the records and the end record, but not the placeable header. A
  // new page holds two window records of 5 words, giving 9 + 10 + 3 = 22.
  std::uint32_t totalWords =
      MetafileHeaderWords + static_cast<std::uint32_t>(records_.size() / 2) + RecordHeaderWords;
  out.u16(MemoryMetafile);
  out.u16(MetafileHeaderWords);
  out.u16(MetafileVersion);
  out.u32(totalWords);
  // The player sizes its object table from this number.
  out.u16(static_cast<std::uint16_t>(slotsInUse_.size()));
  out.u32(largestRecordWords_);
  out.u16(0);  // members, unused

  file.insert(file.end(), records_.begin(), records_.end());
  out.u32(RecordHeaderWords);
  out.u16(Function::EndOfFile);
  return file;
}

bool PageWriter::save(const std::filesystem::path& file, std::string& error) const {
  // The content is built before the file is opened, so an exception while building leaves an
  // existing file as it was.
  std::vector<std::uint8_t> content = bytes();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
  // Closing flushes buffered data, and a full disk may show only then; the stream is tested
  // afterwards for that reason.
  out.close();
  if (!out) {
    error = "The page file " + file.string() + " could not be written.";
    return false;
  }
  return true;
}

}  // namespace kv::pages
