// Writing one report page as a page file (a placeable Windows metafile).
//
// A writer starts with the page's window (origin 0,0 and the page's extent),
// so coordinates are thousandths of an inch from the top-left corner unless a
// page is made with other units. Objects (fonts, pens, brushes) live in the
// page's object table: create answers the slot, select makes it current,
// delete frees the slot for the next create, as players expect.
//
//   PageWriter page(8500, 11000);                 // Letter, portrait
//   auto font = page.createFont({.height = heightForPoints(10), .weight = FontWeight::Bold, .face = "Arial"});
//   page.selectObject(font);
//   page.setBkMode(BkMode::Transparent);
//   page.textOut({500, 500}, "Customer List");
//   page.save(fileName, error);
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pages/PageFormat.h"
#include "platform/pages/PageImage.h"

namespace kv::pages {

class PageWriter {
public:
  // A page of width × height units (each at most 32,767), bounding box from
  // (0, 0). Throws std::invalid_argument for sizes that do not fit.
  PageWriter(int width, int height, std::uint16_t unitsPerInch = ThousandthsPerInch);

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint16_t unitsPerInch() const { return unitsPerInch_; }

  std::uint16_t createFont(const Font& font);
  std::uint16_t createPen(const Pen& pen);
  std::uint16_t createBrush(const Brush& brush);
  void selectObject(std::uint16_t index);
  void deleteObject(std::uint16_t index);

  void setTextColor(Color color);
  void setBkColor(Color color);
  void setBkMode(std::uint16_t mode);
  void setTextAlign(std::uint16_t align);

  // Text in code page 1252 at a point (its meaning set by setTextAlign).
  void textOut(Point at, std::string_view text);
  // Text clipped to a rectangle; `opaque` also fills it with the background colour.
  void textOut(Point at, std::string_view text, Rect clip, bool opaque = false);
  // A marker: text whose beginning names what it marks (a bookmark, a file
  // name ...). It is a plain text record without a rectangle, the form the
  // PDF writer's marker parser looks for and later blanks out in place.
  void marker(Point at, std::string_view text);

  void moveTo(Point to);
  void lineTo(Point to);
  void rectangle(Rect box);
  void roundRect(Rect box, std::int16_t cornerWidth, std::int16_t cornerHeight);
  void ellipse(Rect box);
  void polygon(std::span<const Point> points);
  void polyline(std::span<const Point> points);
  // A picture stretched into a rectangle (see loadImageAsDib).
  void image(Rect destination, const DibImage& picture);

  void escape(std::uint16_t function, std::span<const std::uint8_t> data);
  void comment(std::string_view text);  // an escape record of function CommentEscape

  // Any record as it is; create records take a slot like createFont does.
  // Answers the slot for create records, else 0.
  std::uint16_t append(const PageRecord& record);

  // The finished page file: both headers, the records, the end record.
  std::vector<std::uint8_t> bytes() const;
  // Writes the page file, replacing the file (page files are named empty
  // first). False with a message naming the file when it cannot be written.
  bool save(const std::filesystem::path& file, std::string& error) const;

private:
  std::uint16_t takeSlot();

  int width_;
  int height_;
  std::uint16_t unitsPerInch_;
  std::vector<std::uint8_t> records_;  // encoded records, without the end record
  std::vector<bool> slotsInUse_;
  std::uint32_t largestRecordWords_ = 3;  // the end record
};

}  // namespace kv::pages
