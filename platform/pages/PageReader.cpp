/*
 * Parses a page file into its headers and typed records, and can overwrite the text of one record
 * in the file. readPageFile loads the bytes and passes them to readPage, which reads the headers
 * and then steps from record to record by their stored sizes. The decoders read without checking
 * each field: a ByteSource remembers a read past its end, and the failure is tested once
 * afterwards. Inner functions report errors as the rest of a sentence, and readPage puts the
 * subject in front. Each record keeps its byte offset, which the text overwriting relies on.
 */
#include "platform/pages/PageReader.h"

#include <fstream>
#include <sstream>

namespace kv::pages {
namespace {

constexpr std::size_t RecordHeaderBytes = 6;

// Little-endian input that never reads past its span: a read beyond the end
// marks the source failed and gives 0.
class ByteSource {
public:
  explicit ByteSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool failed() const { return failed_; }
  // `pos_` never passes the end, so this cannot wrap.
  std::size_t remaining() const { return bytes_.size() - pos_; }

  std::uint8_t u8() {
    if (!need(1)) return 0;
    return bytes_[pos_++];
  }
  std::uint16_t u16() {
    if (!need(2)) return 0;
    std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::uint32_t u32() {
    // Two statements, because the operands of one expression could be read in either order and
    // swap the halves.
    std::uint32_t low = u16();
    std::uint32_t high = u16();
    return low | (high << 16);
  }
  Point point() {  // records keep y before x
    std::int16_t y = i16();
    std::int16_t x = i16();
    return {x, y};
  }
  Rect boxReversed() {  // bottom, right, top, left
    Rect r;
    r.bottom = i16();
    r.right = i16();
    r.top = i16();
    r.left = i16();
    return r;
  }
  // The result is a view into the input, valid only as long as those bytes. It is empty both for n
  // = 0 and on failure; failed() tells them apart.
  std::span<const std::uint8_t> take(std::size_t n) {
    if (!need(n)) return {};
    auto part = bytes_.subspan(pos_, n);
    pos_ += n;
    return part;
  }
  void skip(std::size_t n) { take(n); }

private:
  bool need(std::size_t n) {
    // A failure is final: later reads give 0 even if they would fit, so fields after a gap are
    // never filled from the wrong position.
    if (failed_ || n > remaining()) {
      failed_ = true;
      return false;
    }
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

std::vector<std::uint8_t> toVector(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// The fixed fields take 18 bytes and must be there. The face may be short or absent, since only
// what remains is taken.
Font decodeFont(ByteSource& in) {
  Font f;
  f.height = in.i16();
  f.width = in.i16();
  f.escapement = in.i16();
  f.orientation = in.i16();
  f.weight = in.i16();
  f.italic = in.u8() != 0;
  f.underline = in.u8() != 0;
  f.strikeOut = in.u8() != 0;
  f.charset = in.u8();
  f.outPrecision = in.u8();
  f.clipPrecision = in.u8();
  f.quality = in.u8();
  f.pitchAndFamily = in.u8();
  // The face runs to its terminator, or to the end of the field or record.
  auto face = in.take(std::min(in.remaining(), FaceBytes));
  for (std::uint8_t c : face) {
    if (c == 0) break;
    f.face += static_cast<char>(c);
  }
  return f;
}

// The text's length comes before the options, and the options decide whether 8 bytes of rectangle
// stand before the text. textOffsetOf relies on this same layout.
ExtTextOut decodeText(ByteSource& in) {
  ExtTextOut t;
  t.at = in.point();
  std::int16_t count = in.i16();
  t.options = in.u16();
  if (count < 0) {
    // Asking for one byte more than is left sets the failure flag, so decodeRecord drops the whole
    // record.
    in.skip(in.remaining() + 1);  // a negative length is damage
    return t;
  }
  if ((t.options & (TextOption::Opaque | TextOption::Clipped)) != 0) {
    Rect r;
    r.left = in.i16();
    r.top = in.i16();
    r.right = in.i16();
    r.bottom = in.i16();
    t.rect = r;
  }
  auto text = in.take(static_cast<std::size_t>(count));
  t.text.assign(text.begin(), text.end());
  // Text of odd length is followed by a filler byte, so that the spacing starts on a 16-bit
  // boundary. A record that ends without the filler is accepted.
  if (count % 2 != 0 && in.remaining() > 0) in.skip(1);
  // The spacing is optional; other tools write it, and some leave bytes over.
  if (count > 0 && in.remaining() >= 2 * static_cast<std::size_t>(count)) {
    for (std::int16_t i = 0; i < count; ++i) t.dx.push_back(in.i16());
  }
  return t;
}

std::vector<Point> decodePoints(ByteSource& in) {
  std::int16_t count = in.i16();
  std::vector<Point> points;
  // Tested before any memory is reserved. Each point takes 4 bytes, so a count of 3 needs 12; too
  // few bytes fail the record instead of giving a shorter shape.
  if (count < 0 || in.remaining() < 4 * static_cast<std::size_t>(count)) {
    in.skip(in.remaining() + 1);
    return points;
  }
  points.reserve(static_cast<std::size_t>(count));
  for (std::int16_t i = 0; i < count; ++i) {
    Point p;
    // Points in a list keep x before y, so ByteSource::point() would swap them.
    p.x = in.i16();
    p.y = in.i16();
    points.push_back(p);
  }
  return points;
}

StretchDib decodeDibRecord(ByteSource& in) {
  StretchDib d;
  d.rasterOperation = in.u32();
  d.colorUsage = in.u16();
  d.sourceHeight = in.i16();
  d.sourceWidth = in.i16();
  d.sourceY = in.i16();
  d.sourceX = in.i16();
  // The file holds a size where the struct holds corners. Left 1000 with width 500 gives right
  // 1500; a negative width puts right to the left of left.
  std::int16_t height = in.i16();
  std::int16_t width = in.i16();
  d.destination.top = in.i16();
  d.destination.left = in.i16();
  d.destination.right = static_cast<std::int16_t>(d.destination.left + width);
  d.destination.bottom = static_cast<std::int16_t>(d.destination.top + height);
  // Whatever follows the fixed fields is kept as the bitmap without being checked here; decodeDib
  // judges it.
  d.dib = toVector(in.take(in.remaining()));
  return d;
}

Escape decodeEscape(ByteSource& in) {
  Escape e;
  e.function = in.u16();
  std::uint16_t count = in.u16();
  // Fails when fewer than `count` bytes are left; bytes beyond the count, such as a filler, are
  // not kept.
  e.data = toVector(in.take(count));
  return e;
}

// Decodes a record's parameters; nothing when they are too short for its kind.
std::optional<PageRecord> decodeRecord(std::uint16_t function, std::span<const std::uint8_t> parameters) {
  ByteSource in(parameters);
  PageRecord record;
  switch (function) {
    case Function::SetWindowOrg: record = SetWindowOrg{in.point()}; break;
    case Function::SetWindowExt: record = SetWindowExt{in.point()}; break;
    case Function::CreateFontIndirect: record = CreateFont{decodeFont(in)}; break;
    case Function::CreatePenIndirect: {
      Pen pen;
      pen.style = in.u16();
      pen.width = in.i16();
      // The pen's width is stored as a point, of which only x counts; y is read to reach the
      // colour.
      in.i16();
      pen.color = Color::fromColorRef(in.u32());
      record = CreatePen{pen};
      break;
    }
    case Function::CreateBrushIndirect: {
      Brush brush;
      brush.style = in.u16();
      brush.color = Color::fromColorRef(in.u32());
      brush.hatch = in.u16();
      record = CreateBrush{brush};
      break;
    }
    case Function::SelectObject: record = SelectObject{in.u16()}; break;
    case Function::DeleteObject: record = DeleteObject{in.u16()}; break;
    case Function::SetTextColor: record = SetTextColor{Color::fromColorRef(in.u32())}; break;
    case Function::SetBkColor: record = SetBkColor{Color::fromColorRef(in.u32())}; break;
    case Function::SetBkMode: record = SetBkMode{in.u16()}; break;
    case Function::SetTextAlign: record = SetTextAlign{in.u16()}; break;
    case Function::ExtTextOut: record = decodeText(in); break;
    case Function::MoveTo: record = MoveTo{in.point()}; break;
    case Function::LineTo: record = LineTo{in.point()}; break;
    case Function::Rectangle: record = Rectangle{in.boxReversed()}; break;
    case Function::Ellipse: record = Ellipse{in.boxReversed()}; break;
    case Function::RoundRect: {
      RoundRect r;
      r.cornerHeight = in.i16();
      r.cornerWidth = in.i16();
      r.box = in.boxReversed();
      record = r;
      break;
    }
    case Function::Polygon: record = Polygon{decodePoints(in)}; break;
    case Function::Polyline: record = Polyline{decodePoints(in)}; break;
    case Function::StretchDib: record = decodeDibRecord(in); break;
    case Function::Escape: record = decodeEscape(in); break;
    // Copies the full parameter span and reads nothing from `in`, so an unknown record cannot fail
    // here.
    default: record = OtherRecord{function, toVector(parameters)}; break;
  }
  // The one check for all kinds above. Missing bytes reject the record, surplus bytes are ignored.
  if (in.failed()) return std::nullopt;
  return record;
}

std::string hex(std::uint16_t v) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string s = "0x";
  // Goes from the highest four bits down, so leading zeros stay: 0x0A32 gives "0x0A32".
  for (int shift = 12; shift >= 0; shift -= 4) s += Digits[(v >> shift) & 0xF];
  return s;
}

std::string at(std::size_t offset) { return " at byte " + std::to_string(offset); }

// Reads the placeable header when the file starts with its key.
bool readPlaceableHeader(ByteSource& in, Page& page, std::string& error) {
  // The caller has already read the 4-byte key from `in`; the 18 bytes read here complete the
  // header.
  page.placeable = true;
  in.u16();  // handle
  page.bounds.left = in.i16();
  page.bounds.top = in.i16();
  page.bounds.right = in.i16();
  page.bounds.bottom = in.i16();
  page.unitsPerInch = in.u16();
  in.u32();  // reserved
  in.u16();  // checksum: other tools leave it wrong, and nothing depends on it
  if (in.failed()) {
    error = "is too short for its headers";
  } else if (page.unitsPerInch == 0) {
    // Page sizes are divided by this number.
    error = "gives no units per inch";
  } else if (page.bounds.right <= page.bounds.left || page.bounds.bottom <= page.bounds.top) {
    // Also refuses a box whose corners are swapped.
    error = "has an empty page size";
  }
  // Success is judged by the message alone, so `error` has to be empty on entry.
  return error.empty();
}

bool readMetafileHeader(ByteSource& in, Page& page, std::string& error) {
  std::uint16_t type = in.u16();
  std::uint16_t headerWords = in.u16();
  in.u16();  // version
  in.u32();  // size in words: the records themselves say where the file ends
  page.objectCount = in.u16();
  in.u32();  // largest record
  in.u16();  // members
  if (in.failed()) {
    error = "is too short for its headers";
  } else if ((type != 1 && type != 2) || headerWords != MetafileHeaderBytes / 2) {
    error = "is not a metafile";
  }
  return error.empty();
}

bool readRecords(std::span<const std::uint8_t> bytes, std::size_t start, Page& page, std::string& error) {
  std::size_t offset = start;
  while (true) {
    // `offset` never exceeds the size: the metafile header before `start` was read in full, and
    // each step below is checked first. Otherwise this unsigned subtraction would wrap.
    if (bytes.size() - offset < RecordHeaderBytes) {
      error = offset == bytes.size() ? "ends without its end record" : "is cut off in a record" + at(offset);
      return false;
    }
    ByteSource header(bytes.subspan(offset, RecordHeaderBytes));
    std::uint32_t words = header.u32();
    std::uint16_t function = header.u16();
    // Tested before the size, so the end record's own size is not looked at, and bytes after it
    // are ignored.
    if (function == Function::EndOfFile) return true;
    // The size counts the 3 words of the record's header. A smaller one would make the parameter
    // length wrap, and 0 would keep the loop in place.
    if (words < RecordHeaderBytes / 2) {
      error = "has a record of impossible size" + at(offset);
      return false;
    }
    // Compared in words, so the 32-bit size needs no doubling before it is known to fit.
    if (words > (bytes.size() - offset) / 2) {
      error = "is cut off in a record" + at(offset);
      return false;
    }
    std::size_t recordBytes = static_cast<std::size_t>(words) * 2;
    auto parameters = bytes.subspan(offset + RecordHeaderBytes, recordBytes - RecordHeaderBytes);
    std::optional<PageRecord> record = decodeRecord(function, parameters);
    if (!record) {
      error = "has a damaged record (function " + hex(function) + ")" + at(offset);
      return false;
    }
    page.records.push_back({offset, words, std::move(*record)});
    offset += recordBytes;
  }
}

double toPoints(int units, std::uint16_t unitsPerInch) {
  // A width of 8500 at 1000 units per inch is 8.5 inches, or 612 points.
  return unitsPerInch == 0 ? 0.0 : units * 72.0 / unitsPerInch;
}

}  // namespace

double Page::widthPoints() const {
  // Only the placeable header gives a page size; without one, width and height are 0.
  return placeable ? toPoints(bounds.right - bounds.left, unitsPerInch) : 0.0;
}

double Page::heightPoints() const {
  return placeable ? toPoints(bounds.bottom - bounds.top, unitsPerInch) : 0.0;
}

PageReadResult readPage(std::span<const std::uint8_t> bytes) {
  Page page;
  std::string error;
  ByteSource in(bytes);
  std::size_t headerStart = 0;
  // A file without the key is still read, as a plain metafile starting at byte 0; the four bytes
  // tried here are read again below.
  if (bytes.size() >= 4 && in.u32() == PlaceableKey) {
    if (!readPlaceableHeader(in, page, error)) return {std::nullopt, "The page file " + error + "."};
    headerStart = PlaceableHeaderBytes;
  }
  ByteSource metafileHeader(bytes.subspan(std::min(headerStart, bytes.size())));
  // The order matters: readRecords may start behind the metafile header only once that header is
  // known to be there.
  if (!readMetafileHeader(metafileHeader, page, error) ||
      !readRecords(bytes, headerStart + MetafileHeaderBytes, page, error)) {
    return {std::nullopt, "The page file " + error + "."};
  }
  return {std::move(page), {}};
}

PageReadResult readPageFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, "The page file " + file.string() + " could not be opened."};
  // Read in one piece: a character at a time through the stream's iterator
  // took most of a report test's CPU in the development build, which is not
  // optimised.
  std::ostringstream content;
  content << in.rdbuf();
  // An empty file passes this test and is then refused by readPage as too short for its headers.
  if (in.bad()) return {std::nullopt, "The page file " + file.string() + " could not be read."};
  const std::string read = content.str();
  const auto* first = reinterpret_cast<const std::uint8_t*>(read.data());
  std::vector<std::uint8_t> bytes(first, first + read.size());
  PageReadResult result = readPage(bytes);
  // Relies on each message of readPage beginning with exactly these words; the file's name goes in
  // after them.
  if (!result) result.error.replace(0, std::string("The page file").size(), "The page file " + file.string());
  return result;
}

std::size_t textOffsetOf(const PageRecordAt& textRecord) {
  const auto* text = std::get_if<ExtTextOut>(&textRecord.record);
  // After the record header come the point, the length and the options, 8 bytes together. For a
  // record at byte 40 the text starts at 54, or at 62 with a rectangle.
  std::size_t offset = textRecord.offset + RecordHeaderBytes + 8;
  if (text && text->rect) offset += 8;
  return offset;
}

bool overwriteTextInPlace(const std::filesystem::path& file, const PageRecordAt& textRecord,
                          std::string_view text, std::string& error) {
  const auto* record = std::get_if<ExtTextOut>(&textRecord.record);
  if (!record) {
    error = "The record at byte " + std::to_string(textRecord.offset) + " of " + file.string() +
            " holds no text.";
    return false;
  }
  // The new text fills exactly the old length, so the record's size and the offsets of later
  // records stay valid. With 8 characters to fill, "Total" gets 3 spaces after it; a longer text
  // is cut.
  std::string replacement(record->text.size(), ' ');
  replacement.replace(0, std::min(text.size(), replacement.size()), text.substr(0, replacement.size()));

  // Opening for both reading and writing keeps the existing content and does not create a missing
  // file.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  std::error_code sizeError;
  auto size = std::filesystem::file_size(file, sizeError);
  // The write must end inside the file, so it can never make it longer. The offset is used as
  // given: `textRecord` has to come from reading this same file.
  if (!out || sizeError || textOffsetOf(textRecord) + replacement.size() > size) {
    error = "The page file " + file.string() + " could not be rewritten.";
    return false;
  }
  out.seekp(static_cast<std::streamoff>(textOffsetOf(textRecord)));
  out.write(replacement.data(), static_cast<std::streamsize>(replacement.size()));
  // Closed before the last test because buffered bytes may be written only now, and a failure then
  // shows in the stream's state.
  out.close();
  if (!out) {
    error = "The page file " + file.string() + " could not be rewritten.";
    return false;
  }
  return true;
}

}  // namespace kv::pages
