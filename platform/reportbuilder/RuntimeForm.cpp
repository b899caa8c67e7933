/*
 * Builds a report from a user-designed form and prints its bands over the rows of a FormView.
 * PROCESSDATA drives a run: FormLayoutText writes the layout, prepareItems compiles items and
 * breaks, runRows reads rows and finds break changes, and printBands has refreshItems put the
 * current values into the controls before a band prints. Layout and prepared items are tied
 * together by control numbers counted the same way in two places. The form's bands must stay
 * unchanged during a run, since the prepared items point into them.
 */
#include "platform/reportbuilder/RuntimeForm.h"

#include <optional>
#include <set>
#include <sstream>

#include "platform/reportbuilder/FormEvaluator.h"
#include "platform/reportbuilder/FormPrintDialog.h"
#include "platform/reportengine/PreviewerKit.h"
#include "platform/reportengine/Report.h"
#include "platform/reportengine/ReportFiles.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Layout.h"

namespace kv {

namespace RuntimeFormInternal {

bool pageBand(FormBandKind kind) { return kind == FormBandKind::PageHeader || kind == FormBandKind::PageFooter; }

// Gives thousandths of an inch, rounded: 210 mm becomes 8268 and 612 points become 8500. A value
// in another unit passes through as it is.
int convert(int value, const std::string& units) {
  if (units == "mm") return int(value * 1000 / 25.4 + 0.5);
  if (units == "points") return int(value * 1000 / 72.0 + 0.5);
  return value;
}

// "8500x5500": a paper of the form's own size, in its units.
std::optional<std::pair<int, int>> ownPaper(const std::string& paper) {
  std::size_t x = paper.find('x');
  if (x == std::string::npos) return std::nullopt;
  // A paper name may contain an x too: "executive" splits at its x, stoi finds no number in "e"
  // and throws, and the text counts as a name.
  try {
    return std::make_pair(std::stoi(paper.substr(0, x)), std::stoi(paper.substr(x + 1)));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string place(int x, int y, int w, int h) {
  return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
}

// A font the layout takes: no quote may end its value early.
std::string fontSetting(const std::string& font) {
  if (font.empty() || font.find('"') != std::string::npos) return "";
  return " font=\"" + font + "\"";
}

}  // namespace RuntimeFormInternal

struct RuntimeForm::PreparedItem {
  const FormItem* item = nullptr;
  int control = 0;
  const Binding* binding = nullptr;          // a field
  std::optional<FormExpression> expression;  // an expression, an "=" image
  bool failed = false;                       // its error was told once
};

// One break level for each distinct `on` text. The index in breaks_ is the level, 0 being the
// outermost, and value is the text the expression gave for the row before.
struct RuntimeForm::PreparedBreak {
  std::string on;
  std::optional<FormExpression> expression;
  std::string value;
};

// A band takes the next control number and its items the ones after it: a first band with two
// items uses 1, 2 and 3, and the second band is 4. prepareItems counts the same way, so a change
// in the numbering must be made in both.
std::string FormLayoutText(const FormDefinition& form) {
  using namespace RuntimeFormInternal;
  std::ostringstream out;
  out << "module \"form$form\"\n\nreport \"F1$REPORT\"\n";
  out << "  attributes " << form.units;
  // A form with its own paper size is written as letter here; PROCESSDATA then sets the real width
  // and height on the report.
  std::string paper = ownPaper(form.paper) ? "letter" : form.paper;
  out << ' ' << paper << (form.landscape ? " landscape" : "") << '\n';
  if (form.areaX) out << "  at " << place(*form.areaX, *form.areaY, *form.areaWidth, *form.areaHeight) << '\n';
  int number = 0;
  int areaWidth = form.areaWidth.value_or(7500);
  for (const FormBand& band : form.bands) {
    int parent = ++number;
    if (pageBand(band.kind))
      out << "  control " << parent << (band.kind == FormBandKind::PageHeader ? " HEADER" : " FOOTER")
          << " at=" << place(band.x, band.y, band.width, band.height) << '\n';
    else
      out << "  control " << parent << " DETAIL use=?BAND" << parent << " at=" << place(0, 0, areaWidth, band.height)
          << (band.newPage ? " pageafter" : "") << '\n';
    for (const FormItem& item : band.items) {
      int control = ++number;
      std::string at = " parent=" + std::to_string(parent) + " at=" + place(item.x, item.y, item.width, item.height);
      switch (item.kind) {
        case FormItemKind::Line: out << "  control " << control << " LINE" << at << '\n'; break;
        case FormItemKind::Box: out << "  control " << control << " BOX" << at << '\n'; break;
        case FormItemKind::Image:
          out << "  control " << control << " IMAGE \"\" use=?ITEM" << control << at << '\n';
          break;
        // Texts, fields and expressions start as empty prompts, which refreshItems fills before a
        // band prints.
        default:
          out << "  control " << control << " PROMPT \"\" use=?ITEM" << control << at
              << (item.align.empty() ? "" : " " + item.align) << fontSetting(item.font) << '\n';
      }
    }
  }
  out << "end\n";
  return out.str();
}

RuntimeForm::RuntimeForm() = default;
// Defined here because destroying the members needs the full PreparedItem, PreparedBreak and
// LayoutModule, which the header only declares.
RuntimeForm::~RuntimeForm() = default;

void RuntimeForm::setRows(std::size_t rows, FormView::RowLoader load) {
  view_ = std::make_unique<FormView>(names_, rows, std::move(load));
}

std::string RuntimeForm::NLS(std::string_view english, std::string_view, std::string_view) {
  return std::string(english);
}

bool RuntimeForm::LOADREPORT() {
  try {
    // When loading throws, neither the form nor the members below have changed.
    form_ = LoadFormFile(CLIP(FILENAME));
  } catch (const FormFileError& error) {
    MESSAGE(error.what(), NLS("Report", "Caption", "LoadReport"), Icon::Hand);
    return false;
  }
  REPORTTYPE = form_.reportType;
  REPORTNAME = form_.name;
  FILTER = form_.filter;
  ORDER = form_.order;
  COPIES = USHORT(form_.copies);
  // A form that asks for the printer runs without the preview flag, which
  // brings the print dialog up before the run.
  if (form_.printDialog) PRINTPREVIEWFLAG = 0;
  return true;
}

LONG RuntimeForm::PRINTDIALOG() { return FormPrintDialog(COPIES) ? 1 : 0; }

bool RuntimeForm::SAVEREPORT() {
  // The form takes over the members before the write, so it keeps them even when the save fails.
  form_.reportType = CLIP(REPORTTYPE);
  form_.name = CLIP(REPORTNAME);
  form_.filter = CLIP(FILTER);
  form_.order = CLIP(ORDER);
  try {
    SaveFormFile(CLIP(FILENAME), form_);
  } catch (const FormFileError& error) {
    TellWriteFailure(error.what(), NLS("Report", "Caption", "SaveReport"));
    return false;
  }
  TellFileWritten(LocalFileName(CLIP(FILENAME)));
  return true;
}

void RuntimeForm::SETIMAGE(ReportControl& control, const std::string& file) { control.text = file; }

void RuntimeForm::refuseView(const std::string& error) {
  MESSAGE(error + ":|" + FILTER, "", Icon::Hand);
  viewRefused_ = true;
}

void RuntimeForm::OPENVIEW() {
  viewRefused_ = false;
  // Without rows from the procedure an empty view stands in, so the order and filter are still
  // checked and the run ends at the first read.
  if (!view_) setRows(0, [](std::size_t) {});
  try {
    view_->setOrder(ORDER);
    view_->setFilter(FILTER);
    // An expression that fails on a row during this pass is caught here as well, and the flag then
    // keeps rows already selected from being read.
    view_->open();
  } catch (const ExpressionError& error) {
    refuseView(error.what());
  }
}

void RuntimeForm::NEXTRECORD() {
  bool read = !viewRefused_ && view_ && view_->next();
  FETCHERRORCODE = read ? 0 : FormViewEnd;
  // runRows counts a row after this call returns, so the message appears only when the first read
  // finds nothing. A refused view ends here too, after its own error.
  if (RECORDCOUNTER == 0 && FETCHERRORCODE != 0) {
    std::string name = REPORTNAME;
    name.resize(64, ' ');
    MESSAGE(name + "\r\n\r\n" + NLS("No records found!", "Message", "NoRecordsFound"),
            NLS("Report", "Caption", "NoRecordsFound"), Icon::Hand);
  }
}

void RuntimeForm::CLOSEVIEW() {
  if (view_) view_->close();
}

void RuntimeForm::prepareItems() {
  items_.clear();
  breaks_.clear();
  bandControls_.clear();
  std::vector<std::string> faults;
  int number = 0;
  for (const FormBand& band : form_.bands) {
    bandControls_.push_back(++number);
    if (!band.on.empty()) {
      // A header and a footer with the same `on` share one level, placed where that text first
      // appears among the bands.
      bool known = false;
      for (const PreparedBreak& b : breaks_) known = known || b.on == band.on;
      if (!known) {
        PreparedBreak prepared{band.on, std::nullopt, ""};
        try {
          prepared.expression.emplace(band.on, names_);
        } catch (const ExpressionError& error) {
          faults.push_back(std::string(error.what()) + ":|" + band.on);
        }
        // A break that did not compile keeps its level with an empty value. Its bands then print
        // at the first row, when an outer level changes and at the end.
        breaks_.push_back(std::move(prepared));
      }
    }
    for (const FormItem& item : band.items) {
      PreparedItem prepared;
      prepared.item = &item;
      prepared.control = ++number;
      try {
        if (item.kind == FormItemKind::Field) {
          prepared.binding = names_.find(item.text);
          if (!prepared.binding)
            throw ExpressionError(ExpressionErrorCode::UnboundName, "Unbound name: " + item.text);
        } else if (item.kind == FormItemKind::Expression) {
          prepared.expression.emplace(item.text, names_);
        } else if (item.kind == FormItemKind::Image && !item.text.empty() && item.text.front() == '=') {
          prepared.expression.emplace(std::string_view(item.text).substr(1), names_);
        }
      } catch (const ExpressionError& error) {
        prepared.failed = true;
        faults.push_back(std::string(error.what()) + ":|" + item.text);
      }
      items_.push_back(std::move(prepared));
    }
  }
  // Each fault is told once, before the run: the item then prints blank.
  for (const std::string& fault : faults) MESSAGE(fault, "", Icon::Hand);
}

// Fills the controls of all bands, not just the one about to print, from whatever the bound names
// hold at that moment. Record buffers must therefore be restored before this is called.
void RuntimeForm::refreshItems() {
  for (PreparedItem& prepared : items_) {
    const FormItem& item = *prepared.item;
    ReportControl& control = (*REPORT)[prepared.control];
    if (item.kind == FormItemKind::Line || item.kind == FormItemKind::Box) continue;
    if (item.kind == FormItemKind::Image) {
      if (item.text.empty() || item.text.front() != '=') {
        // A fixed image goes to SETIMAGE only while its control has no text; the base version sets
        // that text, so a named file is handed over once.
        if (control.text.empty()) SETIMAGE(control, item.text);
        continue;
      }
    }
    std::string text;
    if (item.kind == FormItemKind::Text) {
      text = item.text;
    } else if (!prepared.failed) {
      try {
        // A field that has not failed has a binding, and an expression or "=" image has a compiled
        // expression, so one of the two can be read here.
        Value value = prepared.binding ? prepared.binding->value() : prepared.expression->evaluate();
        text = item.picture.empty() ? CLIP(value.toString()) : FORMAT(value, item.picture);
      } catch (const ExpressionError& error) {
        // Marks the item for the rest of the run: it prints blank from here on and its error is
        // not told again for each row.
        prepared.failed = true;
        MESSAGE(std::string(error.what()) + ":|" + item.text, "", Icon::Hand);
      }
    }
    // An image named by an expression is the kit's own: its file changes
    // with the row and is never handed to SETIMAGE.
    control.text = item.kind == FormItemKind::Image ? CLIP(text) : text;
  }
}

// Both kind and `on` must match exactly. Detail and Summary calls use the empty default and so
// pick bands without an `on` text.
void RuntimeForm::printBands(FormBandKind kind, const std::string& on) {
  for (std::size_t i = 0; i < form_.bands.size(); ++i) {
    const FormBand& band = form_.bands[i];
    if (band.kind != kind || band.on != on) continue;
    refreshItems();
    REPORT->print(bandControls_[i]);
  }
}

void RuntimeForm::runRows() {
  for (;;) {
    NEXTRECORD();
    if (FETCHERRORCODE != 0) break;
    ++RECORDCOUNTER;
    // Saved before the breaks are checked, so that RESTOREPREVIOUS can go back to the row before
    // this one.
    SAVEBUFFERS();
    // The number of levels stands for "no change"; otherwise this becomes the outermost level that
    // changed.
    std::size_t changed = breaks_.size();
    for (std::size_t level = 0; level < breaks_.size(); ++level) {
      PreparedBreak& b = breaks_[level];
      std::string value;
      if (b.expression) {
        try {
          value = b.expression->evaluate().toString();
        } catch (const ExpressionError&) {
          // A break expression that fails on a row counts as an empty text, without a message.
          value.clear();
        }
      }
      // With country at level 0 and city at level 1, a new city alone gives 1, while a new country
      // gives 0 and restarts the city too, even if its name is the same. The first row gives 0,
      // which prints the headers of all levels.
      if ((RECORDCOUNTER == 1 || value != b.value) && changed == breaks_.size()) changed = level;
      // Stored for levels below the changed one as well, so the next row is compared with this
      // row.
      b.value = value;
    }
    if (RECORDCOUNTER > 1 && changed < breaks_.size()) {
      RESTOREPREVIOUS();
      // Footers close from the innermost level outwards: with two levels and changed at 0, this
      // visits 1 and then 0. The headers below open in the opposite order.
      for (std::size_t level = breaks_.size(); level-- > changed;) printBands(FormBandKind::BreakFooter, breaks_[level].on);
      // The headers and details that follow belong to the new row, so its values must be back
      // first.
      RESTORECURRENT();
    }
    for (std::size_t level = changed; level < breaks_.size(); ++level)
      printBands(FormBandKind::BreakHeader, breaks_[level].on);
    printBands(FormBandKind::Detail);
  }
  if (RECORDCOUNTER == 0) return;
  // The closing footers and the summary print from the last row stored, whatever the final read
  // left in the buffers.
  RESTORECURRENT();
  for (std::size_t level = breaks_.size(); level-- > 0;) printBands(FormBandKind::BreakFooter, breaks_[level].on);
  printBands(FormBandKind::Summary);
}

void RuntimeForm::PROCESSDATA() {
  using namespace RuntimeFormInternal;
  RECORDCOUNTER = 0;
  PRINTPREVIEWQUEUE.clear();
  try {
    layout_ = std::make_unique<LayoutModule>(ParseLayout(FormLayoutText(form_), CLIP(FILENAME)));
  } catch (const std::exception& error) {
    MESSAGE(std::string(error.what()), NLS("Report", "Caption", "LoadReport"), Icon::Hand);
    // Leaves before REPORT is set, so none of the run's hooks are called and the page queue stays
    // empty.
    return;
  }
  Report report(layout_->definitions.front());
  report.title = form_.name;
  report.copies = COPIES;
  if (auto own = ownPaper(form_.paper)) {
    report.paperWidth = convert(own->first, form_.units);
    report.paperHeight = convert(own->second, form_.units);
  }
  // Points to a local object and is valid only until it is cleared at the end. It must be set
  // before runRows, since refreshItems and printBands reach the report through it.
  REPORT = &report;
  prepareItems();
  report.open(&names_);
  REPORTOPENED();
  OPENVIEW();
  runRows();
  CLOSEVIEW();
  if (RECORDCOUNTER > 0) {
    // Puts the last row's values into the controls once more, for whatever finish still has to
    // print.
    refreshItems();
    report.finish();
    PRINTPREVIEWQUEUE = report.takePageFiles();
    std::string error;
    // Page numbers wait until here because the total is known only once the pages are made. If
    // this fails, the pages stay in the queue and the error is told.
    if (!PRINTPREVIEWQUEUE.empty() && !ASSGNPGOFPG(PRINTPREVIEWQUEUE, error)) MESSAGE(error, "", Icon::Hand);
  }
  for (const std::string& fault : report.faults()) MESSAGE(fault, "", Icon::Exclamation);
  // Both closing hooks run even when no row was read; PRINTPREVIEWQUEUE is then empty.
  PAGESREADY();
  REPORTCLOSED();
  REPORT = nullptr;
}

}  // namespace kv
