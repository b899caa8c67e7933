// One control or band of an open report: its layout, the properties a
// procedure may change while the report prints (hide, text, position, size,
// font, colours) and the variable it shows.
//
// Positions and sizes are thousandths of an inch: a control's from the
// top-left corner of its band; a page header's, page footer's, form's and
// absolute band's from the top-left corner of the page; a flowing band's x
// from the left edge of the report's detail area (its y is where the band
// prints, decided by the report).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Field.h"
#include "platform/ui/Layout.h"

namespace kv {

// Decimal-aligned numbers put their points (or their ends, when they have
// none) at one place, so that numbers of different places line up.
enum class ReportAlign { Left, Right, Center, Decimal };

// A string that shows a total of its variable rather than its value: the
// sum, the count, the average, the lowest or the highest of the values the
// variable held each time one of its tally bands printed.
enum class TotalKind { Sum, Count, Average, Lowest, Highest };

class ReportTotal {
public:
  TotalKind kind = TotalKind::Sum;
  int resetGroup = 0;            // a break group: its every new group starts the total again
  bool perPage = false;          // every new page starts the total again
  std::vector<int> tallyBands;   // the bands whose prints count; none: every detail band

  // Takes one value of a tally band's print.
  void add(const Decimal& value);
  void clear();
  // The total now; 0 before the first value.
  Decimal value() const;

private:
  Decimal sum_;
  long count_ = 0;
  Decimal lowest_;
  Decimal highest_;
};

class ReportControl {
public:
  explicit ReportControl(const LayoutControl& layout) : layout_(&layout) {}

  const LayoutControl& layout() const { return *layout_; }
  int number() const { return layout_->number; }
  ControlType type() const { return layout_->type; }
  const std::string& use() const { return layout_->use; }
  bool isBand() const { return IsReportBand(type()); }

  // ---- properties ----
  int parent = 0;              // the band (or group) that holds it; a band's break group
  std::string text;            // a literal text, the picture of a string, the file of an image
  bool hidden = false;
  int x = 0, y = 0;
  std::optional<int> width;    // nullopt: sized to the contents
  std::optional<int> height;
  LayoutFont font;             // face, points, colour (-1 black), style word, character set
  long fill = -1;              // a box's or ellipse's fill, a band's background; -1 none
  long lineColor = -1;         // a box's, line's or ellipse's frame; -1 black
  int lineWidth = 0;           // thousandths; 0 the thinnest line
  ReportAlign align = ReportAlign::Left;
  int offset = 0;              // a right-aligned text ends this far inside the right edge
  bool pageNumber = false;     // shows the page number through its picture
  bool grows = false;          // a text box that takes the height its text needs
  bool checked = false;        // a check box without a variable

  // ---- bands ----
  bool absolute = false;       // printed at its own place on the page, not in the flow
  // A page break before or after the band; a value above 0 numbers the next page anew.
  std::optional<int> pageBefore;
  std::optional<int> pageAfter;
  std::optional<FieldRef> breakVariable;  // a break group's variable (by=)

  // ---- the variable ----
  std::optional<FieldRef> variable;
  std::optional<ReportTotal> total;  // a total string

  // What a string or text control shows now: its variable through its
  // picture, or its literal text; a page-number string shows `page`, a
  // total string its total.
  std::string displayText(int page) const;

private:
  const LayoutControl* layout_;
};

}  // namespace kv
