/*
 * Turns a report layout into finished page files. The constructor scales the layout's controls to
 * page units, open ties them to variables, and print sends a band through takeBreaks and
 * printFlowing, which place it on the current canvas; endPage then saves that canvas to a file.
 * The cursor, the current row, the page number and the break states are shared by these steps, so
 * their order matters: a band is measured, counted in the totals and only then drawn. Texts and
 * boxes queued with drawText and drawBox wait under their band's number until that band is next
 * drawn. finish prints the footers of open groups before it ends the last page, since they may
 * need room on it or on a further one.
 */
#include "platform/reportengine/Report.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <unordered_set>

#include "platform/expression/Bindings.h"
#include "platform/pages/PageImage.h"
#include "platform/reportengine/ReportFiles.h"
#include "platform/reportengine/ReportUnits.h"
#include "platform/reportengine/TextMetrics.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/FieldNames.h"
#include "platform/ui/LayoutVariables.h"

namespace kv {

namespace {

constexpr int DefaultReportFontPoints = 10;
constexpr double ScreenDotsPerInch = 96.0;

// Gives names one spelling for comparison: one leading question mark goes and case is ignored, so
// "?Loc:Total" and "LOC:TOTAL" make the same key.
std::string useKey(std::string_view use) {
  if (!use.empty() && use.front() == '?') use.remove_prefix(1);
  return UPPER(use);
}

const LayoutDefinition& reportLayout(std::string_view module, std::string_view label) {
  const LayoutDefinition* found = LayoutLibrary::instance().find(module, label);
  if (!found) throw std::runtime_error("There is no report " + std::string(label) + " in " + std::string(module));
  return *found;
}

// Empty parts are kept, because fontWith reads parts by position: "Arial,,255" gives "Arial", ""
// and "255". An empty text gives one empty part, not none.
std::vector<std::string> splitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    parts.push_back(TRIM(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

long numberOr(const std::string& text, long fallback) {
  if (text.empty()) return fallback;
  try {
    std::size_t used = 0;
    // Base 0 lets the text choose its base: "0x1F" reads as 31 and "010" as 8. The whole text must
    // be used up, so "12pt" gives the fallback, as does a value too large for a long, which
    // throws.
    long value = std::stol(text, &used, 0);
    return used == text.size() ? value : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

// A control's font= property, "Face,size,colour,style,charset": what it
// gives replaces the inherited font, an empty part keeps it.
LayoutFont fontWith(LayoutFont inherited, const std::map<std::string, std::string>& properties) {
  auto found = properties.find("font");
  if (found == properties.end()) return inherited;
  std::vector<std::string> parts = splitCommas(found->second);
  // Pads a short list with empty parts, so that indexes 1 to 4 below exist even for font="Arial";
  // parts past the fifth are dropped.
  parts.resize(5);
  if (!parts[0].empty()) inherited.face = parts[0];
  inherited.size = static_cast<int>(numberOr(parts[1], inherited.size));
  inherited.color = numberOr(parts[2], inherited.color);
  inherited.style = static_cast<int>(numberOr(parts[3], inherited.style));
  inherited.charset = static_cast<int>(numberOr(parts[4], inherited.charset));
  return inherited;
}

// Lays one font over another. An empty face, a size of 0 or less, colour or style -1 and charset 0
// all mean "not given" here and leave the base value standing.
LayoutFont merged(LayoutFont base, const LayoutFont& own) {
  if (!own.face.empty()) base.face = own.face;
  if (own.size > 0) base.size = own.size;
  if (own.color != -1) base.color = own.color;
  if (own.style != -1) base.style = own.style;
  if (own.charset != 0) base.charset = own.charset;
  return base;
}

// Has three outcomes: nothing when the layout does not ask for a break, 0 for a break that keeps
// the running page number (a bare attribute or an unreadable value), and a number such as 5 when
// the page that follows is to be numbered 5.
std::optional<int> pageBreak(const LayoutControl& layout, const char* name) {
  if (auto value = layout.properties.find(name); value != layout.properties.end()) {
    return static_cast<int>(numberOr(value->second, 0));
  }
  if (layout.has(name)) return 0;
  return std::nullopt;
}

// Whether a string shows a number: amounts are never cut to fit a box, as a
// cut amount reads as another amount.
bool showsNumber(const ReportControl& c) {
  if (c.pageNumber || c.total) return true;
  std::string picture = UPPER(TRIM(c.text));
  return c.variable && (picture.rfind("@N", 0) == 0 || picture.rfind("@E", 0) == 0);
}

// A name the caller bound to a field wins over a field of the same name found globally; a binding
// that holds no field falls through to the global search.
std::optional<FieldRef> namedVariable(const std::string& name, const Bindings* names) {
  if (names) {
    if (const Binding* b = names->find(name); b && b->field()) return *b->field();
  }
  return FindFieldByName(name);
}

}  // namespace

std::optional<ReportArea> NaturalPictureSize(const std::filesystem::path& file, std::string& error) {
  auto pixels = pages::pictureSizeOf(file, error);
  if (!pixels) return std::nullopt;
  ReportArea size;
  // Pixels are taken at 96 to the inch and turned into thousandths of an inch: 192 pixels give 192
  // * 1000 / 96 = 2000.
  size.width = static_cast<int>(std::lround(pixels->width * 1000 / ScreenDotsPerInch));
  size.height = static_cast<int>(std::lround(pixels->height * 1000 / ScreenDotsPerInch));
  return size;
}

std::string TemporaryPageFileName(int page) {
  return TemporaryFileName("kvpage" + std::to_string(page), ".wmf");
}

Report::Report(std::string_view module, std::string_view label) : Report(reportLayout(module, label)) {}

// Only the address of the layout is kept, so the layout must outlive the report.
Report::Report(const LayoutDefinition& layout) : layout_(&layout), namer_(TemporaryPageFileName) {
  if (layout.kind != "REPORT") throw std::runtime_error(layout.label + " is no report");
  build();
}

Report::~Report() = default;

void Report::build() {
  const LayoutDefinition& d = *layout_;
  title = d.title;
  landscape = d.attributes.count("landscape") > 0;
  PaperSize paper = PaperOf(d);
  paperWidth = paper.width;
  paperHeight = paper.height;
  // What the layout leaves out of its font comes from this default. The font is settled before
  // UnitsOf, which takes it as an argument, and every position below is scaled by those units.
  font = merged(LayoutFont{"Arial", DefaultReportFontPoints, 0, -1, FontStyle::Normal}, d.font);
  ReportUnits units = UnitsOf(d, font);
  area.x = units.across(d.x.value_or(0));
  area.y = units.down(d.y.value_or(0));
  // A missing size runs from the area's corner to the far edge of the page: on a page 8500 wide,
  // an area at 500 becomes 8000 wide.
  area.width = d.width ? units.across(*d.width) : pageWidth() - area.x;
  area.height = d.height ? units.down(*d.height) : pageHeight() - area.y;

  for (const LayoutControl& lc : d.controls) {
    // Numbers must be positive: they index drawings_ and breaks_, and a parent of 0 means "no
    // parent" when bandOf walks up.
    if (lc.number <= 0) continue;
    auto c = std::make_unique<ReportControl>(lc);
    c->parent = lc.parent;
    c->text = lc.text;
    c->hidden = lc.has("hide");
    c->x = units.across(lc.x.value_or(0));
    c->y = units.down(lc.y.value_or(0));
    // A size the layout does not give stays unset rather than 0: a string without a width prints
    // uncut, and a band without a height takes the height of its contents.
    if (lc.width) c->width = units.across(*lc.width);
    if (lc.height) c->height = units.down(*lc.height);
    c->fill = lc.fill;
    c->lineColor = lc.color;
    if (auto w = lc.properties.find("linewidth"); w != lc.properties.end()) {
      c->lineWidth = units.across(numberOr(w->second, 0));
    }
    if (auto o = lc.properties.find("offset"); o != lc.properties.end()) c->offset = units.across(numberOr(o->second, 0));
    // When several are given, right wins over center and center over decimal.
    if (lc.has("right")) c->align = ReportAlign::Right;
    else if (lc.has("center")) c->align = ReportAlign::Center;
    else if (lc.has("decimal")) c->align = ReportAlign::Decimal;
    c->pageNumber = lc.has("pageno");
    // A text control without a height grows with its lines even when resize is not given.
    c->grows = lc.type == ControlType::Text && (lc.has("resize") || !lc.height);
    c->absolute = lc.has("absolute");
    c->pageBefore = pageBreak(lc, "pagebefore");
    c->pageAfter = pageBreak(lc, "pageafter");
    c->checked = lc.value == "1";
    controls_.push_back(std::move(c));
  }
  // Fonts follow the nesting: report, band, control; a control's color= is
  // its text colour.
  for (auto& c : controls_) {
    // The chain is gathered from the nearest parent outwards and applied in reverse, so the
    // nearest setting wins. With Arial 10 on the report, size 12 on the band and a bold style on
    // the control, the control prints in Arial 12 bold. At each level the font= property is laid
    // over that level's own font.
    std::vector<const ReportControl*> chain;
    for (const ReportControl* p = find(c->parent); p; p = find(p->parent)) chain.push_back(p);
    LayoutFont f = font;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = fontWith(merged(f, (*it)->layout().font), (*it)->layout().properties);
    f = fontWith(merged(f, c->layout().font), c->layout().properties);
    // For boxes, lines and ellipses the layout's colour is already in use as the line colour, so
    // it must not become a text colour.
    if (!c->isBand() && c->type() != ControlType::Box && c->type() != ControlType::Line &&
        c->type() != ControlType::Ellipse && c->layout().color != -1) {
      f.color = c->layout().color;
    }
    c->font = f;
  }
  // Totals are read once all controls exist, because reset= and tally= may name a break or band
  // that stands later in the layout.
  for (auto& c : controls_) readTotal(*c);
  int highest = 0;
  for (auto& c : controls_) highest = std::max(highest, c->number());
  // Slots are indexed directly by control number, so the highest number needs one more entry: with
  // 12 as the highest there are 13 slots, and slot 0 stays unused.
  drawings_.resize(static_cast<std::size_t>(highest) + 1);
  breaks_.resize(static_cast<std::size_t>(highest) + 1);
}

// total=sum|cnt|ave|min|max makes a string a total; reset=?GROUP (a break)
// or reset=page starts it again, tally=?BAND,... names the bands that count.
void Report::readTotal(ReportControl& c) {
  const auto& properties = c.layout().properties;
  auto kind = properties.find("total");
  if (kind == properties.end()) return;
  static const std::map<std::string, TotalKind> kinds{{"SUM", TotalKind::Sum},
                                                      {"CNT", TotalKind::Count},
                                                      {"AVE", TotalKind::Average},
                                                      {"MIN", TotalKind::Lowest},
                                                      {"MAX", TotalKind::Highest}};
  auto found = kinds.find(UPPER(kind->second));
  if (found == kinds.end()) throw std::runtime_error(layout_->label + ": no total " + kind->second + " (sum, cnt, ave, min or max)");
  // The total is put on the control only after reset= and tally= have been checked. One without
  // reset= is not cleared by a page or a group and runs on until the report is opened again.
  ReportTotal total;
  total.kind = found->second;
  if (auto reset = properties.find("reset"); reset != properties.end()) {
    if (UPPER(reset->second) == "PAGE") {
      total.perPage = true;
    } else {
      const ReportControl* group = find(reset->second);
      if (!group || group->type() != ControlType::Break) {
        throw std::runtime_error(layout_->label + ": a total resets on " + reset->second + ", which is no break");
      }
      total.resetGroup = group->number();
    }
  }
  if (auto tally = properties.find("tally"); tally != properties.end()) {
    for (const std::string& use : splitCommas(tally->second)) {
      const ReportControl* b = find(use);
      if (!b || !b->isBand()) throw std::runtime_error(layout_->label + ": a total tallies " + use + ", which is no band");
      total.tallyBands.push_back(b->number());
    }
  }
  c.total = total;
}

// Adds a band's values to the totals that count it: those whose tally= names it or, without
// tally=, those that count every detail. Variables are read at this moment, so the caller must
// fill them before printing the band. A total without a variable adds a default Decimal, which is
// enough for a count.
void Report::tally(const ReportControl& b) {
  for (auto& c : controls_) {
    if (!c->total) continue;
    const std::vector<int>& bands = c->total->tallyBands;
    bool counts = bands.empty() ? b.type() == ControlType::Detail
                                : std::find(bands.begin(), bands.end(), b.number()) != bands.end();
    if (counts) c->total->add(c->variable ? c->variable->get().toDecimal() : Decimal());
  }
}

// Group 0 stands for "no group": startPage passes (0, true) to clear only the page totals, and
// takeBreaks passes a break's number and false to clear only that group's totals.
void Report::clearTotals(int group, bool page) {
  for (auto& c : controls_) {
    if (c->total && ((group != 0 && c->total->resetGroup == group) || (page && c->total->perPage))) c->total->clear();
  }
}

void Report::bindVariable(ReportControl& c, const Bindings* names) {
  const LayoutControl& lc = c.layout();
  if (!lc.boundToVariable()) return;
  std::string name = lc.use.empty() || lc.use.front() != '?' ? lc.use : lc.use.substr(1);
  if (auto known = namedVariable(name, names)) {
    c.variable = known;
    return;
  }
  // A name of the procedure's own that it did not bind: the report keeps
  // the variable, of the layout's type, as windows do.
  c.variable = MakeOwnVariable(lc, ownVariables_);
}

void Report::open(const Bindings* names) {
  // A second open changes nothing, so variables, running totals and open groups are kept.
  if (open_) return;
  for (auto& c : controls_) {
    bindVariable(*c, names);
    if (c->type() != ControlType::Break) continue;
    auto by = c->layout().properties.find("by");
    if (by == c->layout().properties.end()) throw std::runtime_error(layout_->label + ": the break " + c->use() + " names no variable (by=)");
    // A break must find an existing variable. It gets none of the report's own, as an unbound
    // control does, because the groups follow the values the caller changes between details.
    c->breakVariable = namedVariable(by->second, names);
    if (!c->breakVariable) throw std::runtime_error(layout_->label + ": no variable " + by->second + " for the break " + c->use());
  }
  // With no group marked as started, the first detail inside a break opens all its groups and
  // prints their headers.
  for (BreakState& b : breaks_) b = {};
  for (auto& c : controls_) {
    if (c->total) c->total->clear();
  }
  // Set last, so a break that throws above leaves the report closed and a later open goes through
  // all the steps again.
  open_ = true;
}

// Bands are measured and walked up to for every line printed: controls are
// found by number through an index, made again when the controls changed
// since (a control made while running, or the list reordered by a caller).
const ReportControl* Report::find(int number) const {
  auto indexed = [&]() -> const ReportControl* {
    auto it = indexByNumber_.find(number);
    if (it == indexByNumber_.end() || it->second >= controls_.size()) return nullptr;
    const ReportControl* c = controls_[it->second].get();
    // The control at the indexed place must still carry the number; after a reordering the place
    // may hold another control, and the index is then rebuilt.
    return c->number() == number ? c : nullptr;
  };
  if (indexedControls_ == controls_.size()) {
    // While the count of controls is unchanged, a number absent from the index is taken as absent
    // from the report, which saves a rebuild for each failed lookup.
    if (!indexByNumber_.contains(number)) return nullptr;
    if (const ReportControl* c = indexed()) return c;
  }
  indexByNumber_.clear();
  // emplace keeps the first entry, so of two controls with the same number the earlier one in the
  // list is found.
  for (std::size_t i = 0; i < controls_.size(); ++i) indexByNumber_.emplace(controls_[i]->number(), i);
  indexedControls_ = controls_.size();
  return indexed();
}

ReportControl* Report::find(int number) {
  return const_cast<ReportControl*>(static_cast<const Report*>(this)->find(number));
}

// A report looks its bands and controls up by use name for every line it
// prints: names only one control has are found through an index, checked
// against the control at the indexed place (the list may have been put in
// another order since) and rebuilt when controls were added.
ReportControl* Report::find(std::string_view use) {
  std::string wanted = useKey(use);
  if (useIndexedControls_ != controls_.size()) indexUses();
  auto it = indexByUse_.find(wanted);
  if (it != indexByUse_.end()) {
    if (it->second < controls_.size() && useKey(controls_[it->second]->use()) == wanted) return controls_[it->second].get();
    indexUses();
    it = indexByUse_.find(wanted);
    if (it != indexByUse_.end()) return controls_[it->second].get();
  }
  // Names that several controls share are not in the index, so the first in list order is taken
  // here. Unknown names also end up here and give null.
  for (auto& c : controls_) {
    if (!c->use().empty() && useKey(c->use()) == wanted) return c.get();
  }
  return nullptr;
}

void Report::indexUses() {
  indexByUse_.clear();
  std::unordered_set<std::string> shared;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i]->use().empty()) continue;
    std::string key = useKey(controls_[i]->use());
    // A name met twice leaves the index and is remembered as shared, so that a third control
    // cannot put it back: of three controls with one name the first is indexed, the second erases
    // it and the third is skipped.
    if (shared.contains(key)) continue;
    if (!indexByUse_.emplace(key, i).second) {
      indexByUse_.erase(key);
      shared.insert(key);
    }
  }
  useIndexedControls_ = controls_.size();
}

ReportControl& Report::operator[](int number) {
  if (ReportControl* c = find(number)) return *c;
  throw std::out_of_range(layout_->label + " has no control " + std::to_string(number));
}

ReportControl& Report::operator[](std::string_view use) {
  if (ReportControl* c = find(use)) return *c;
  throw std::out_of_range(layout_->label + " has no control " + std::string(use));
}

ReportControl& Report::createString(int number, int bandNumber) {
  if (find(number)) throw std::invalid_argument(layout_->label + " has a control " + std::to_string(number) + " already");
  // Checked before anything is made, so a wrong band number throws and leaves the report as it
  // was.
  band(bandNumber, "a string's band");
  // The made control's layout lives with the report's own storage.
  auto layout = std::make_unique<LayoutControl>();
  layout->number = number;
  layout->type = ControlType::SString;
  layout->parent = bandNumber;
  auto c = std::make_unique<ReportControl>(*layout);
  c->parent = bandNumber;
  c->font = band(bandNumber, "a string's band").font;
  madeLayouts_.push_back(std::move(layout));
  // The longer list makes both lookup indexes out of date; each is rebuilt at its next use.
  controls_.push_back(std::move(c));
  // The slots grow with the number, because drawing and breaks index them without a range check.
  if (static_cast<std::size_t>(number) >= drawings_.size()) {
    drawings_.resize(static_cast<std::size_t>(number) + 1);
    breaks_.resize(static_cast<std::size_t>(number) + 1);
  }
  // The reference stays valid when more controls are made, since the list holds pointers and only
  // those move.
  return *controls_.back();
}

ReportControl& Report::band(int number, const char* what) {
  ReportControl* b = find(number);
  if (!b || !b->isBand()) throw std::invalid_argument(layout_->label + ": " + std::to_string(number) + " is not " + what);
  return *b;
}

// Queues a text for the next drawing of the band, so it must be called before that band is
// printed. Its position counts from the band's corner. bandHeight does not see queued items, so
// they do not make the band taller.
void Report::drawText(int bandNumber, int x, int y, std::string_view text, const LayoutFont& f, TextAnchor anchor) {
  band(bandNumber, "a band");
  drawings_[static_cast<std::size_t>(bandNumber)].push_back({x, y, std::string(text), f, anchor});
}

// Queues a filled box in the same list as the texts. drawBand tells the two apart by the fill: an
// entry whose fill is not -1 is drawn as a box.
void Report::drawBox(int bandNumber, int x, int y, int width, int height, long fill) {
  band(bandNumber, "a band");
  drawings_[static_cast<std::size_t>(bandNumber)].push_back({x, y, {}, {}, TextAnchor::TopLeft, width, height, fill});
}

// Walks up to the nearest band that is not a break, as a break only groups and prints nothing
// itself. The result is 0 when there is no such band or a parent's number is not found.
int Report::bandOf(const ReportControl& control) const {
  int parent = control.parent;
  while (parent != 0) {
    const ReportControl* p = find(parent);
    if (!p) return 0;
    if (p->isBand() && p->type() != ControlType::Break) return p->number();
    parent = p->parent;
  }
  return 0;
}

// Forms always belong to the page. A header or footer does too, unless its direct parent is a
// break; then takeBreaks and endGroups print it with its group.
bool Report::isPageBand(const ReportControl& b) const {
  const ReportControl* parent = find(b.parent);
  return b.type() == ControlType::Form ||
         ((b.type() == ControlType::Header || b.type() == ControlType::Footer) &&
          !(parent && parent->type() == ControlType::Break));
}

// ---- sizes ----

int Report::controlHeight(const ReportControl& c) const {
  switch (c.type()) {
    case ControlType::SString:
    case ControlType::String:
    case ControlType::Prompt:
    case ControlType::Check:
      return c.height ? *c.height : static_cast<int>(std::ceil(FontExtentOf(c.font).height()));
    case ControlType::Text: {
      int given = c.height.value_or(0);
      if (!c.grows) return given;
      double lineHeight = FontExtentOf(c.font).height();
      std::size_t lines = c.width ? WrapText(c.font, c.displayText(pageNumber_), *c.width).size() : 1;
      // A growing text is never lower than its given height: with 300 given and three lines of 160
      // it takes 480, with one line it keeps 300.
      return std::max(given, static_cast<int>(std::ceil(lineHeight * static_cast<double>(lines))));
    }
    case ControlType::Line:
      // A line may run upwards with a negative height; its extent is what counts.
      return std::abs(c.height.value_or(0));
    default:
      return c.height.value_or(0);
  }
}

int Report::bandHeight(const ReportControl& b) const {
  int bottom = 0;
  int growingBottom = 0;
  for (const auto& c : controls_) {
    if (c->isBand() || c->hidden || bandOf(*c) != b.number()) continue;
    int end = c->y + controlHeight(*c);
    bottom = std::max(bottom, end);
    if (c->grows) growingBottom = std::max(growingBottom, end);
  }
  // A given height yields only to growing controls. With a height of 500, a fixed control ending
  // at 600 and a growing one ending at 550, the band is 550 high; without a given height it would
  // be 600.
  if (b.height) return std::max(*b.height, growingBottom);
  return bottom;
}

// ---- drawing ----

void Report::drawControl(const ReportControl& c, int originX, int originY) {
  int x = originX + c.x;
  int y = originY + c.y;
  switch (c.type()) {
    case ControlType::SString:
    case ControlType::String:
    case ControlType::Prompt:
      drawString(c, x, y);
      break;
    case ControlType::Text: {
      double lineHeight = FontExtentOf(c.font).height();
      // The text is wrapped with the same font, width and page number as in controlHeight, so the
      // lines drawn agree with the height measured for the band.
      std::vector<std::string> lines =
          c.width ? WrapText(c.font, c.displayText(pageNumber_), *c.width) : std::vector<std::string>{CLIP(c.displayText(pageNumber_))};
      int shown = static_cast<int>(lines.size());
      // A text of fixed height shows whole lines only: a height of 500 with lines of 160 shows
      // three. The lower bound of 1 keeps the division from meeting a zero line height.
      if (!c.grows && c.height) shown = std::min(shown, static_cast<int>(*c.height / std::max(lineHeight, 1.0)));
      for (int i = 0; i < shown; ++i) {
        // Each line's place is rounded from the full product, so rounding errors do not add up
        // down a long text.
        canvas_->text(x, y + static_cast<int>(std::lround(i * lineHeight)), lines[static_cast<std::size_t>(i)], c.font);
      }
      break;
    }
    case ControlType::Box:
      // A filled box is framed only when its layout gives the frame a colour or a width.
      canvas_->box(x, y, c.width.value_or(0), c.height.value_or(0), c.lineColor, c.lineWidth, c.fill,
                   c.fill == -1 || c.lineColor != -1 || c.lineWidth > 0, c.layout().has("round"));
      break;
    case ControlType::Line:
      canvas_->line(x, y, x + c.width.value_or(0), y + c.height.value_or(0), c.lineColor, c.lineWidth);
      break;
    case ControlType::Ellipse:
      canvas_->ellipse(x, y, c.width.value_or(0), c.height.value_or(0), c.lineColor, c.lineWidth, c.fill);
      break;
    case ControlType::Image: {
      if (TRIM(c.text).empty()) break;
      std::string error;
      int width = c.width.value_or(0);
      int height = c.height.value_or(0);
      if (width == 0 || height == 0) {
        // A picture without a size takes its own.
        auto natural = NaturalPictureSize(TRIM(c.text), error);
        if (!natural) {
          // A picture that cannot be read or drawn is noted as a fault and the rest of the band
          // still prints.
          faults_.push_back(error);
          break;
        }
        // Only the missing side comes from the picture, and a given side stays: with width 500
        // given and a picture of 1000 by 800 the result is 500 by 800.
        if (width == 0) width = natural->width;
        if (height == 0) height = natural->height;
      }
      if (!canvas_->image(x, y, width, height, TRIM(c.text), error)) faults_.push_back(error);
      break;
    }
    case ControlType::Check: {
      int side = static_cast<int>(std::lround(FontExtentOf(c.font).height() * 0.8));
      canvas_->box(x, y, side, side, c.font.color, 0, -1, true, false);
      // A bound variable decides the mark; the state taken from the layout counts only without
      // one.
      bool on = c.variable ? c.variable->get().isTrue() : c.checked;
      if (on) {
        // The tick is two strokes scaled to the box: with a side of 100 it runs from (20,50)
        // through (40,80) to (80,20), and the label starts at 150.
        canvas_->line(x + side / 5, y + side / 2, x + side * 2 / 5, y + side * 4 / 5, c.font.color, side / 8);
        canvas_->line(x + side * 2 / 5, y + side * 4 / 5, x + side * 4 / 5, y + side / 5, c.font.color, side / 8);
      }
      canvas_->text(x + side + side / 2, y, CLIP(c.text), c.font);
      break;
    }
    default:
      break;
  }
}

// A string's text stays inside its box: what does not fit is cut off at the
// edge it runs past (the right edge of left-aligned and centred text, the
// left edge of right-aligned text). Numbers print whole. A decimal-aligned
// number puts its point (or its end, when it has none) `offset` inside the
// right edge, so that numbers of different places line up at the point.
void Report::drawString(const ReportControl& c, int x, int y) {
  std::string text = CLIP(c.displayText(pageNumber_));
  if (!c.width) {
    canvas_->text(x, y, text, c.font, TextAnchor::TopLeft);
    return;
  }
  int width = *c.width;
  bool cut = !showsNumber(c);
  switch (c.align) {
    case ReportAlign::Left:
      canvas_->text(x, y, cut ? LeadingTextThatFits(c.font, text, width) : text, c.font, TextAnchor::TopLeft);
      return;
    case ReportAlign::Center:
      canvas_->text(x + width / 2, y, cut ? LeadingTextThatFits(c.font, text, width) : text, c.font, TextAnchor::TopCenter);
      return;
    case ReportAlign::Right:
      // The offset moves the right edge inwards and narrows the room by as much: with width 1000
      // and offset 100 the text ends at 900 and is cut to 900.
      canvas_->text(x + width - c.offset, y, cut ? TrailingTextThatFits(c.font, text, width - c.offset) : text, c.font,
                    TextAnchor::TopRight);
      return;
    case ReportAlign::Decimal: {
      std::size_t point = text.rfind('.');
      std::string whole = text.substr(0, point == std::string::npos ? text.size() : point);
      // Only the part before the last point is measured, and the text starts that far left of the
      // point's place. With width 1000, offset 300 and "12" measuring 150, "12.50" starts at 550
      // and its point falls at 700.
      int wholeWidth = static_cast<int>(std::lround(TextWidth(c.font, whole)));
      canvas_->text(x + width - c.offset - wholeWidth, y, text, c.font, TextAnchor::TopLeft);
      return;
    }
  }
}

void Report::drawBand(ReportControl& b, int originX, int originY) {
  if (!drawsPages) {
    // Queued items are dropped even when nothing is drawn, or they would pile up from band to
    // band.
    drawings_[static_cast<std::size_t>(b.number())].clear();
    return;
  }
  // A band's background lies under its controls, as wide as the band and as
  // tall as it prints (readability bars are such backgrounds).
  if (b.fill != -1) {
    canvas_->box(originX, originY, b.width.value_or(area.width), bandHeight(b), -1, 0, b.fill, false, false);
  }
  for (const auto& c : controls_) {
    if (c->isBand() || c->hidden || bandOf(*c) != b.number()) continue;
    drawControl(*c, originX, originY);
  }
  auto& drawn = drawings_[static_cast<std::size_t>(b.number())];
  // Boxes go first in a pass of their own, so texts lie on top of them whatever the order in which
  // they were queued.
  for (const BandText& t : drawn) {
    if (t.fill != -1) canvas_->box(originX + t.x, originY + t.y, t.width, t.height, -1, 0, t.fill, false, false);
  }
  for (const BandText& t : drawn) {
    if (t.fill == -1) canvas_->text(originX + t.x, originY + t.y, t.text, t.font, t.anchor);
  }
  drawn.clear();
}

// Page bands are placed from the corner of the page, not of the area. They neither move the cursor
// nor count in totals.
void Report::drawPageBands(ControlType kind) {
  for (auto& c : controls_) {
    if (c->type() != kind || c->hidden || !isPageBand(*c)) continue;
    drawBand(*c, c->x, c->y);
  }
}

// ---- pages ----

void Report::startPage() {
  canvas_ = std::make_unique<PageCanvas>(pageWidth(), pageHeight());
  pageNumber_ = nextPageNumber_;
  flowStarted_ = false;
  // Page totals restart before the new page's form and header are drawn; the old page's footer has
  // already shown them by then, as endPage draws it first.
  clearTotals(0, true);
  cursorY_ = area.y;
  rowTop_ = area.y;
  // The row starts out full, so no band can be set beside it until a flowing band has opened a
  // row.
  rowRight_ = area.width;
  drawPageBands(ControlType::Form);
  drawPageBands(ControlType::Header);
}

void Report::endPage() {
  // Without an open page nothing happens, so a run that printed nothing leaves no file, and
  // finishing twice adds no page.
  if (!canvas_) return;
  drawPageBands(ControlType::Footer);
  if (!drawsPages) {
    canvas_.reset();
    if (nextPageNumber_ == pageNumber_) nextPageNumber_ = pageNumber_ + 1;
    return;
  }
  // Files are counted from 1 by how many are held, apart from the page number printed on them;
  // after takePageFiles the count starts again.
  std::string file = namer_ ? namer_(static_cast<int>(pageFiles_.size()) + 1) : std::string();
  std::string error;
  if (file.empty()) {
    faults_.push_back("No name could be made for the file of page " + std::to_string(pageFiles_.size() + 1));
  } else if (!canvas_->save(file, error)) {
    faults_.push_back(error);
  } else {
    pageFiles_.push_back(file);
  }
  canvas_.reset();
  // The number moves on only if it was left alone while the page was open: page 3 is followed by
  // 4, but if the next number has been set to 10 meanwhile, 10 stands.
  if (nextPageNumber_ == pageNumber_) nextPageNumber_ = pageNumber_ + 1;
}

// Hands the list over and leaves the report's own empty, so a file is given out once.
std::vector<std::string> Report::takePageFiles() {
  std::vector<std::string> files;
  files.swap(pageFiles_);
  return files;
}

// ---- printing ----

std::vector<ReportControl*> Report::breakChain(const ReportControl& b) {
  std::vector<ReportControl*> chain;
  for (ReportControl* p = find(b.parent); p; p = find(p->parent)) {
    if (p->type() == ControlType::Break) chain.insert(chain.begin(), p);
  }
  return chain;
}

// Before a detail of a break group prints: when a group's variable has
// changed since its last detail, the footers of that group and the groups
// inside it close what went before, and their headers open the new group.
void Report::takeBreaks(ReportControl& detail) {
  std::vector<ReportControl*> chain = breakChain(detail);
  std::size_t changed = chain.size();
  // The search stops at the outermost change, and all groups inside it are closed and opened too,
  // even if their own values are the same: going from 1/7 to 2/7 restarts both groups.
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const BreakState& state = breaks_[static_cast<std::size_t>(chain[i]->number())];
    if (!state.started || state.value != chain[i]->breakVariable->get().toString()) {
      changed = i;
      break;
    }
  }
  if (changed == chain.size()) return;
  // Counts down from the innermost group to the changed one: for three groups with the second
  // changed, it visits 2, then 1. The totals are cleared only further down, so these footers still
  // show those of the group that ends.
  for (std::size_t i = chain.size(); i-- > changed;) {
    BreakState& state = breaks_[static_cast<std::size_t>(chain[i]->number())];
    if (!state.started) continue;
    for (auto& c : controls_) {
      if (c->type() == ControlType::Footer && c->parent == chain[i]->number() && !c->hidden) printFlowing(*c);
    }
  }
  std::vector<ReportControl*> headers;
  for (std::size_t i = changed; i < chain.size(); ++i) {
    // The new value is recorded and the group's totals cleared before its header prints. The
    // headers are gathered first rather than printed at once, because keepWithDetail must measure
    // them together.
    breaks_[static_cast<std::size_t>(chain[i]->number())] = {true, chain[i]->breakVariable->get().toString()};
    clearTotals(chain[i]->number(), false);
    for (auto& c : controls_) {
      if (c->type() == ControlType::Header && c->parent == chain[i]->number() && !c->hidden) headers.push_back(c.get());
    }
  }
  keepWithDetail(headers, detail);
  for (ReportControl* header : headers) printFlowing(*header);
}

// Group headers never stand alone at the foot of a page: when they and the
// group's first detail do not fit below what the page holds, they start the
// next page (unless they would not fit on a whole page either).
void Report::keepWithDetail(const std::vector<ReportControl*>& headers, const ReportControl& detail) {
  if (headers.empty() || !canvas_ || !flowStarted_) return;
  int needed = detail.absolute ? 0 : bandHeight(detail);
  for (const ReportControl* header : headers) {
    if (header->pageBefore) return;  // the header breaks the page itself
    if (!header->absolute) needed += bandHeight(*header);
  }
  int bottom = area.y + area.height;
  // With an area from 0 to 10000 and the cursor at 9200, a header of 400 and a detail of 500 would
  // reach 10100, so the page ends here and printFlowing starts the next. A need of 10500 fits no
  // page and changes nothing.
  if (cursorY_ + needed > bottom && area.y + needed <= bottom) endPage();
}

// The width a band takes in its row: a narrow detail band its offset and
// width, any other band the whole row.
int Report::slotWidth(const ReportControl& b) const {
  int width = b.x + b.width.value_or(0);
  bool narrow = b.type() == ControlType::Detail && b.width && *b.width > 0 && width < area.width;
  return narrow ? width : area.width;
}

// In an area 8000 wide, bands with an offset of 100 and a width of 2000 take 2100 each: three
// stand side by side at 6300, and a fourth would reach 8400 and opens a new row. The height counts
// from the top of the row, not from the cursor.
bool Report::fitsBesideRow(const ReportControl& b, int height) const {
  if (!flowStarted_ || slotWidth(b) >= area.width) return false;
  return rowRight_ + slotWidth(b) <= area.width && rowTop_ + height <= area.y + area.height;
}

void Report::printFlowing(ReportControl& b) {
  // A page on which nothing has flowed yet is not ended, so a break before the first band leaves
  // no blank page.
  if (b.pageBefore && canvas_ && flowStarted_) endPage();
  // Set after endPage, which moves the number on, and before startPage, which takes it for the new
  // page.
  if (b.pageBefore && *b.pageBefore > 0) nextPageNumber_ = *b.pageBefore;
  if (!canvas_) startPage();
  // Measured once a page is open, since a growing text may show the page number and wrap
  // differently with it.
  int height = bandHeight(b);
  if (b.absolute) {
    // Counted before it is drawn, so a total inside the band includes the band's own value. An
    // absolute band leaves the cursor and the row as they were.
    tally(b);
    drawBand(b, b.x, b.y);
  } else if (fitsBesideRow(b, height)) {
    tally(b);
    drawBand(b, area.x + rowRight_ + b.x, rowTop_);
    rowRight_ += slotWidth(b);
    // The cursor follows the tallest band of the row, so the next row starts below all of them.
    cursorY_ = std::max(cursorY_, rowTop_ + height);
  } else {
    // A band that does not fit goes to the next page; one taller than the
    // whole area prints anyway (cut off at the page's edge), so a run ends.
    if (flowStarted_ && cursorY_ + height > area.y + area.height) {
      endPage();
      startPage();
    }
    // A band counts in its totals on the page it prints on.
    tally(b);
    drawBand(b, area.x + b.x, cursorY_);
    rowTop_ = cursorY_;
    // Leaves the rest of the row free after a narrow detail; any other band takes the full width
    // and closes the row.
    rowRight_ = slotWidth(b);
    cursorY_ += height;
    flowStarted_ = true;
  }
  if (b.pageAfter) {
    endPage();
    if (*b.pageAfter > 0) nextPageNumber_ = *b.pageAfter;
  }
}

void Report::print(int number) {
  if (!open_) open();
  ReportControl& b = band(number, "a band to print");
  if (b.type() == ControlType::Break || b.type() == ControlType::Form || isPageBand(b)) {
    throw std::invalid_argument(layout_->label + ": " + (b.use().empty() ? std::to_string(number) : b.use()) +
                                " is printed by the report itself");
  }
  // A band that is hidden, or of a run whose pages are never drawn, shows
  // nothing: it is neither measured nor laid out.
  if (b.hidden || !drawsPages) {
    drawings_[static_cast<std::size_t>(number)].clear();
    return;
  }
  // Breaks come first, so the old group's footers and the new group's headers stand above this
  // detail.
  if (b.type() == ControlType::Detail) takeBreaks(b);
  printFlowing(b);
}

void Report::print(std::string_view use) {
  ReportControl* b = find(use);
  if (!b) throw std::invalid_argument(layout_->label + " has no band " + std::string(use));
  print(b->number());
}

// The report stays open afterwards: a later print starts a new page, and its details open their
// groups afresh.
void Report::finish() {
  if (!open_) return;
  endGroups();
  endPage();
}

void Report::endGroups() {
  if (!open_) return;
  // The footers of open groups, innermost first.
  std::vector<ReportControl*> groups;
  for (auto& c : controls_) {
    if (c->type() == ControlType::Break && breaks_[static_cast<std::size_t>(c->number())].started) groups.push_back(c.get());
  }
  // A break with more breaks around it is deeper and comes first; the order of groups at the same
  // depth is not fixed.
  std::sort(groups.begin(), groups.end(), [this](ReportControl* a, ReportControl* b) {
    return breakChain(*a).size() > breakChain(*b).size();
  });
  for (ReportControl* g : groups) {
    for (auto& c : controls_) {
      if (c->type() == ControlType::Footer && c->parent == g->number() && !c->hidden) printFlowing(*c);
    }
    // Clearing the state keeps a second call from printing the footers again and makes the next
    // detail print its headers. A group whose footer is hidden is closed as well.
    breaks_[static_cast<std::size_t>(g->number())] = {};
  }
}

// After this the next open binds the variables again and clears the totals and groups.
void Report::close() {
  finish();
  open_ = false;
}

}  // namespace kv
