// An open report: the runtime's REPORT, kept as data and printed into page
// files.
//
// A report comes from a layout of kind REPORT (module and label, as windows
// do). Its bands are controls of the band kinds: a FORM drawn on every page
// behind the rest, a page HEADER and page FOOTER at their own places, DETAIL
// bands that the procedure prints with print(), and BREAK groups (by= names
// their variable) holding their own HEADER, DETAIL and FOOTER bands. The
// other controls sit in a band (parent=) at positions relative to it.
//
//   Report report("zunar$zunarrpt", "P645$REPORT");
//   report.open(&names);              // binds the controls' variables
//   for (...) report.print("?DETAIL");
//   report.finish();                  // last break footers and the last page
//   auto pages = report.takePageFiles();
//
// Flow: detail bands print one below the other in the report's detail area
// (the report's at=); one that does not fit ends the page: the page footer is
// drawn, the page file written, and the next page starts with the form and
// the page header. A detail band narrower than the area prints beside the
// narrow ones before it while the row has room (three ship-to blocks across
// a page): rows fill from left to right, as high as their tallest band. A band marked absolute prints at its own place and takes
// no room in the flow. pagebefore / pageafter break the page around a band;
// pagebefore=N / pageafter=N also number the next page N.
//
// Strings with total= show totals of their variables over the prints of
// their tally bands, started again by a group or a page (reset=). Group
// headers go to the next page together with their group's first detail.
//
// Units: the layout's numbers are in the report's unit (attribute thous, mm
// or points; dialog units of the report font otherwise) and are turned into
// thousandths of an inch when the report is made. Paper: attribute letter
// (the default), legal, a4, a5 or executive; landscape turns it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/reportengine/PageCanvas.h"
#include "platform/reportengine/ReportControl.h"
#include "platform/ui/Layout.h"

namespace kv {

class Bindings;

// Names the file of a page: the full name of a new, empty file.
using PageFileNamer = std::function<std::string(int page)>;

// The runtime's own names for page files: a new file in the temporary folder
// whose name no other page of any thread takes.
std::string TemporaryPageFileName(int page);

struct ReportArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// The size a picture shows at when its control gives none: its pixels at the
// screen's resolution, in thousandths of an inch. Nothing, with the reason,
// when the file cannot be read.
std::optional<ReportArea> NaturalPictureSize(const std::filesystem::path& file, std::string& error);

class Report {
public:
  // Throws std::runtime_error when the module has no such layout or the
  // layout is no report.
  Report(std::string_view module, std::string_view label);
  explicit Report(const LayoutDefinition& layout);
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  const LayoutDefinition& layout() const { return *layout_; }

  // ---- properties, changeable until the first page starts ----
  std::string title;
  int copies = 1;
  bool landscape = false;
  int paperWidth = 8500;    // portrait, thousandths of an inch
  int paperHeight = 11000;
  ReportArea area;          // where detail bands flow, on the page
  LayoutFont font;          // the report's font, which bands and controls inherit
  // False for a run whose pages nobody sees (one that fills an on-screen
  // view): its bands are neither laid out nor drawn, and no page file is
  // kept.
  bool drawsPages = true;

  // The page size as printed (landscape turned).
  int pageWidth() const { return landscape ? paperHeight : paperWidth; }
  int pageHeight() const { return landscape ? paperWidth : paperHeight; }

  // ---- opening and printing ----
  // Binds the controls' variables (names in `names` first, then record
  // fields and globals; a name bound to none gets a variable of the
  // report's own) and the break groups' variables. Throws
  // std::runtime_error for a break whose variable no name binds.
  void open(const Bindings* names = nullptr);
  bool isOpen() const { return open_; }
  // Prints a detail band, or a header or footer of a break group. Throws
  // std::invalid_argument for another control or an unknown band.
  void print(int band);
  void print(std::string_view use);
  // Ends the page being made (ENDPAGE): the next print starts a new page.
  void endPage();
  // Prints the footers of the open break groups, innermost first; the next
  // detail of a group starts it anew. Bands printed after it (grand
  // totals) follow the last group.
  void endGroups();
  // The end of the data: endGroups(), then the last page ends.
  void finish();
  // finish(), then the report is closed; page files stay on disk.
  void close();

  // ---- pages ----
  void setPageFileNamer(PageFileNamer namer) { namer_ = std::move(namer); }
  // The number of the page being made, or of the last one made.
  int pageNumber() const { return pageNumber_; }
  bool pageStarted() const { return canvas_ != nullptr; }
  // The page files written so far, in page order.
  const std::vector<std::string>& pageFiles() const { return pageFiles_; }
  // Hands the page files over; the report keeps no list of them any more.
  std::vector<std::string> takePageFiles();
  // Faults met while printing (a page file that could not be written, an
  // image that could not be read), each naming what failed.
  const std::vector<std::string>& faults() const { return faults_; }

  // ---- controls ----
  // By number or USE name (letter case not mattering, "?" optional); throws
  // std::out_of_range when the report has none.
  ReportControl& operator[](int number);
  ReportControl& operator[](std::string_view use);
  ReportControl* find(int number);
  ReportControl* find(std::string_view use);
  const ReportControl* find(int number) const;
  std::vector<std::unique_ptr<ReportControl>>& controls() { return controls_; }
  // A control made while the report runs: a string of the given number (one
  // no control has) in a band, sized to its text.
  ReportControl& createString(int number, int band);

  // Text drawn onto a band (the band as drawing target): its next print
  // draws it after the band's controls, then forgets it. Positions are
  // relative to the band.
  void drawText(int band, int x, int y, std::string_view text, const LayoutFont& font,
                TextAnchor anchor = TextAnchor::TopLeft);
  // A filled box drawn onto a band the same way, under the band's drawn text.
  void drawBox(int band, int x, int y, int width, int height, long fill);

  // The height a band takes when printed now.
  int bandHeight(const ReportControl& band) const;

private:
  struct BandText {
    int x, y;
    std::string text;
    LayoutFont font;
    TextAnchor anchor;
    int width = 0, height = 0;
    long fill = -1;  // a filled box of that size, drawn before the texts
  };
  struct BreakState {
    bool started = false;
    std::string value;
  };

  void build();
  void bindVariable(ReportControl& control, const Bindings* names);
  ReportControl& band(int number, const char* what);
  int bandOf(const ReportControl& control) const;
  std::vector<ReportControl*> breakChain(const ReportControl& band);
  void takeBreaks(ReportControl& detail);
  void keepWithDetail(const std::vector<ReportControl*>& headers, const ReportControl& detail);
  void readTotal(ReportControl& control);
  void tally(const ReportControl& band);
  void clearTotals(int group, bool page);
  void printFlowing(ReportControl& band);
  int slotWidth(const ReportControl& band) const;
  bool fitsBesideRow(const ReportControl& band, int height) const;
  void startPage();
  void drawPageBands(ControlType kind);
  void drawBand(ReportControl& band, int originX, int originY);
  void drawControl(const ReportControl& control, int originX, int originY);
  void drawString(const ReportControl& control, int x, int y);
  int controlHeight(const ReportControl& control) const;
  bool isPageBand(const ReportControl& band) const;
  void indexUses();

  const LayoutDefinition* layout_;
  std::vector<std::unique_ptr<ReportControl>> controls_;
  mutable std::unordered_map<int, std::size_t> indexByNumber_;  // the first control of each number
  mutable std::size_t indexedControls_ = 0;                       // how many controls the index was made of
  // The control of each use name that only one control has; a name that
  // several share is looked for along the list.
  std::unordered_map<std::string, std::size_t> indexByUse_;
  std::size_t useIndexedControls_ = 0;  // how many controls that index was made of
  std::vector<std::unique_ptr<unsigned char[]>> ownVariables_;
  std::vector<std::unique_ptr<LayoutControl>> madeLayouts_;  // of the controls made while running
  std::vector<std::vector<BandText>> drawings_;  // by band number
  std::vector<BreakState> breaks_;               // by control number
  PageFileNamer namer_;
  std::unique_ptr<PageCanvas> canvas_;
  std::vector<std::string> pageFiles_;
  std::vector<std::string> faults_;
  bool open_ = false;
  bool flowStarted_ = false;  // a band has flowed onto the page being made
  int cursorY_ = 0;
  // The row of narrow detail bands being filled: its top and how much of
  // the area's width its bands take (the whole width once a wide band or
  // nothing stands in it).
  int rowTop_ = 0;
  int rowRight_ = 0;
  int pageNumber_ = 0;
  int nextPageNumber_ = 1;
};

}  // namespace kv
