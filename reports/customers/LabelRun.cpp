/*
 * Prints one label for each selected customer, with a single report class driven by a table of
 * sheet measurements. RunCustomerLabels looks the stock up by procedure name and runs a
 * LabelReport whose primary record is the customer-list format, not the customer: ValidateRecord
 * lets the wanted format through and TakeRecord walks its customers. Each customer's texts go into
 * the bound lines_ and on to PrintLabelCell, which fills the next cell. The running count printed_
 * alone decides the cell and the page break.
 */
#include "reports/customers/LabelRun.h"

#include <cstdlib>

#include "frame/ReportFrame.h"
#include "invoices/printing/InvoicePrintRows.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "reports/customers/CustomerListSelection.h"
#include "reports/statements/StatementCustomerLines.h"

namespace kv {

namespace LabelRunInternal {

// The table is static, so the pointer FindLabelStock returns and the reference LabelReport keeps
// stay valid. The braces hold each line's top within the cell: sheetLines needs one or four of
// them, cardLines seven.
const std::vector<LabelStock>& stocks() {
  static const std::vector<LabelStock> table{
      {"ARAvery5160", LabelPaper::Letter, 250, 500, 8500, 10000, 2750, 1000, 323, 2375, 156, {240, 406, 573, 740}},
      {"ARAvery5161", LabelPaper::Printers, 250, 500, 8500, 10104, 3750, 1000, 615, 3083, 155, {177, 333, 500, 656}},
      {"ARAvery5162", LabelPaper::Printers, 250, 833, 8500, 10104, 4000, 1333, 719, 3083, 155, {385, 542, 708, 865}},
      {"ARAvery5196", LabelPaper::Printers, 250, 500, 8250, 9000, 2750, 3000, 52, 2406, 155,
       {1542, 1698, 1865, 2021}, false, true},
      {"ARAvery5366", LabelPaper::Letter, 250, 500, 8500, 10104, 4000, 666, 31, 3854, 155, {229}, true},
      {"ARAvery4143", LabelPaper::Printers, 0, 0, 8104, 11000, 4000, 1000, 50, 3771, 155, {50, 210, 370, 530}, false,
       false, true},
      {"ARAvery4144", LabelPaper::Printers, 0, 0, 7604, 11000, 2500, 1000, 50, 2396, 155, {50, 210, 370, 530}},
      {"ARAvery4145", LabelPaper::Printers, 0, 0, 3604, 11000, 3500, 1000, 50, 3396, 155, {50, 210, 370, 530}},
      {"ARAveryL7163", LabelPaper::A4, 125, 625, 8104, 10500, 4000, 1500, 50, 3729, 155, {50, 210, 370, 530}},
      {"ARAvery5385", LabelPaper::Printers, 375, 1396, 7750, 10104, 3875, 2167, 167, 2625, 167,
       {0, 167, 333, 500, 740, 906, 1073}, false, false, false, true},
  };
  return table;
}

// A4 is 210 by 297 mm, here in thousandths of an inch.
constexpr int A4Width = 8268;
constexpr int A4Height = 11693;

std::string cut(std::string_view text, std::size_t length) {
  return std::string(text.substr(0, std::min(text.size(), length)));
}

// The values of one label, worked out from the customer in the buffer.
struct LabelValues {
  std::string name, address, address2, city;
  std::string phone, fax, email, website, contact;
};

// The phone to contact texts are worked out for every stock, but only the card branch of
// printLabel uses them.
LabelValues labelOfCustomer() {
  LabelValues v;
  v.name = PrintedCustomerName(ARC.CustomerName.view());
  v.address = CLIP(ARC.Address.view());
  v.address2 = CLIP(ARC.Address2.view());
  v.city = StatementPrintedCityLine(ARC.City.view(), ARC.State.view(), ARC.Zip.view());
  v.phone = CardLine("Ph: ", ARC.Phone.view(), 22);
  v.fax = CardLine("Fx: ", ARC.Fax.view(), 22);
  v.email = CardLine("Email: ", ARC.Email.view(), 60);
  v.website = CardLine("Website: ", ARC.WebSite.view(), 60);
  v.contact = CardLine("Contact: ", ARC.Contact.view(), 60);
  return v;
}

// The previewer's PDF button: the 5161, 5162 and 5366 sheets' previewers
// spell it "Generate PDF FIle", as they always have.
std::string pdfCaption(std::string_view procedure) {
  for (std::string_view spelt : {"ARAvery5161", "ARAvery5162", "ARAvery5366"}) {
    if (procedure == spelt) return "Generate PDF FIle";
  }
  return "Generate PDF File";
}

class LabelReport : public ReportFrame {
public:
  LabelReport(const LabelStock& stock, std::string_view module)
      : ReportFrame(std::string(stock.procedure), std::string(module), stock.card ? 5385 : 5160), stock_(stock) {
    Primary = &ARLIMITS;
    RecordsPerTick = 25;
    Preview = PreviewChoice::Always;
    PdfName = "Customer Labels.pdf";
    PdfCaption = pdfCaption(stock.procedure);
    OffersExport = false;
    // A blank or non-numeric REPORTFILTER gives 0, so only a format with ID 0 could then match.
    wanted_ = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
    AddFile(RELATE::ARCUST);
    AddFile(RELATE::LIMLIST);
    AddFile(RELATE::USERDEF);
    const char* names[] = {"LINE1", "LINE2", "LINE3", "LINE4", "LOC:PHONE", "LOC:FAX", "LOC:EMAIL", "LOC:WEBSITE",
                           "LOC:CONTACT"};
    // The report reads lines_ through these names, so printLabel must fill them in this same
    // order: LOC:PHONE is lines_[4], LOC:CONTACT lines_[8].
    for (std::size_t i = 0; i < std::size(names); ++i) Names.bindVariable(names[i], lines_[i]);
  }

protected:
  bool ValidateRecord() override { return ARL.LimitID == wanted_; }

  void OpenReport() override {
    ReportFrame::OpenReport();
    Report& r = report();
    r.area = {stock_.areaX, stock_.areaY, stock_.areaWidth, stock_.areaHeight};
    if (stock_.paper == LabelPaper::A4) {
      r.paperWidth = A4Width;
      r.paperHeight = A4Height;
    }
    // The card keeps the line positions and sizes of its own layout; only the sheets take theirs
    // from the table.
    if (!stock_.card) shapeSheetLines(r);
  }

  void TakeRecord() override {
    // The customers are chosen from this copy, and the ARLIMITS buffer gets it back afterwards, so
    // the record stands as it was read when the selection is over.
    ARLIMITSRecord format = ARL;
    FormatListRows lists = ReadFormatListRows(format.LimitID);
    SelectListCustomers(format, lists, [this] { printLabel(labelOfCustomer()); });
    ARL = format;
  }

  bool TellNothingToPrint() override {
    MESSAGE(NothingToPrintText(RECORDS(ARCUST)), "Nothing to Print...", Icon::Exclamation,
            std::string_view(prompts().ButtonOk));
    return true;
  }

  // The stock that asks before mailing asks whenever a PDF is to be written;
  // without a yes nothing is mailed.
  void TakeOutputChoice() override {
    if (!stock_.asksBeforeMailing || (ReportPdfRequest == 0 && EMAILME == 0)) return;
    // A request for mail alone also turns the PDF on: with EMAILME 1 and ReportPdfRequest 0, the
    // answer No still leaves a PDF to be written but no mail.
    ReportPdfRequest = 1;
    int answer = MESSAGE("Do you want to EMAIL this PDF?", "Email Report PDF?", Icon::Question,
                         Button::YES | Button::NO, Button::NO);
    EMAILME = answer == Button::YES ? 1 : 0;
  }

private:
  void shapeSheetLines(Report& r) {
    for (std::size_t i = 0; i < 4; ++i) {
      ReportControl& line = r["?LINE" + std::to_string(i + 1)];
      line.x = stock_.lineX;
      line.width = stock_.lineWidth;
      line.height = stock_.lineHeight;
      line.hidden = i >= stock_.tops.size();
      if (stock_.nameCentred) line.align = ReportAlign::Center;
    }
    r["?LABELFRAME"].hidden = !stock_.greyFrame;
  }

  // Only the two address lines close up. A stock with one top prints the name alone.
  std::vector<LabelLine> sheetLines(const LabelValues& v) const {
    if (stock_.tops.size() == 1) return {{v.name, stock_.tops[0], stock_.lineHeight, false}};
    return {{v.name, stock_.tops[0], stock_.lineHeight, false},
            {v.address, stock_.tops[1], stock_.lineHeight, true},
            {v.address2, stock_.tops[2], stock_.lineHeight, true},
            {v.city, stock_.tops[3], stock_.lineHeight, false}};
  }

  // The card's left column: the name, then the address, city and mail
  // lines, each closing up when blank.
  std::vector<LabelLine> cardLines(const LabelValues& v) const {
    std::vector<LabelLine> lines{{v.name, stock_.tops[0], stock_.lineHeight, false}};
    const std::string* values[] = {&v.address, &v.address2, &v.city, &v.email, &v.website, &v.contact};
    for (std::size_t i = 0; i < std::size(values); ++i) {
      lines.push_back({*values[i], stock_.tops[i + 1], stock_.lineHeight, true});
    }
    return lines;
  }

  void printLabel(const LabelValues& v) {
    Report& r = report();
    if (stock_.card) {
      lines_[0] = v.name;
      lines_[1] = v.address;
      lines_[2] = v.address2;
      lines_[3] = v.city;
      lines_[4] = v.phone;
      lines_[5] = v.fax;
      lines_[6] = v.email;
      lines_[7] = v.website;
      lines_[8] = v.contact;
      // Phone and fax are not among cardLines, so they never move when other lines close up; a
      // blank fax has to be hidden here.
      r["?LOC:FAX"].hidden = TRIM(v.fax).empty();
      PrintLabelCell(r, stock_, printed_, cardLines(v),
                     {"?LINE1", "?LINE2", "?LINE3", "?LINE4", "?LOC:EMAIL", "?LOC:WEBSITE", "?LOC:CONTACT"});
      return;
    }
    std::vector<LabelLine> lines = sheetLines(v);
    for (std::size_t i = 0; i < 4; ++i) lines_[i] = i < lines.size() ? lines[i].value : "";
    std::vector<std::string> uses{"?LINE1", "?LINE2", "?LINE3", "?LINE4"};
    // PrintLabelCell pairs uses with lines by index, so both are kept the same length.
    uses.resize(lines.size());
    PrintLabelCell(r, stock_, printed_, lines, uses);
  }

  const LabelStock& stock_;
  ULONG wanted_ = 0;
  long printed_ = 0;
  STRING<60> lines_[9];
};

}  // namespace LabelRunInternal

const LabelStock* FindLabelStock(std::string_view procedure) {
  using namespace LabelRunInternal;
  for (const LabelStock& stock : stocks()) {
    if (stock.procedure == procedure) return &stock;
  }
  return nullptr;
}

// Whole-number division drops a part cell: ARAvery5160 has 8500 / 2750 = 3 across and 10000 / 1000
// = 10 down, 30 labels a page.
int LabelsAcross(const LabelStock& stock) { return stock.areaWidth / stock.cellWidth; }
int LabelsDown(const LabelStock& stock) { return stock.areaHeight / stock.cellHeight; }

// Gives one top per line, -1 for a line to hide. On ARAvery5160 a blank second address turns 240,
// 406, 573, 740 into 240, 406, -1, 584, the city line moving up by the line height of 156. A blank
// line that does not close up keeps its place.
std::vector<int> ClosedUpTops(const std::vector<LabelLine>& lines) {
  std::vector<int> tops;
  int shift = 0;
  for (const LabelLine& line : lines) {
    if (line.closesUp && TRIM(line.value).empty()) {
      tops.push_back(-1);
      shift += line.height;
      continue;
    }
    tops.push_back(line.top - shift);
  }
  return tops;
}

void PrintLabelCell(Report& r, const LabelStock& stock, long& printed, const std::vector<LabelLine>& lines,
                    const std::vector<std::string>& uses) {
  int across = LabelsAcross(stock);
  int perPage = across * LabelsDown(stock);
  // The page is ended only when another label follows a full one, so exactly 30 labels on
  // ARAvery5160 end no page here.
  if (printed > 0 && printed % perPage == 0) r.endPage();
  int cell = printed % perPage;
  std::vector<int> tops = ClosedUpTops(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ReportControl& control = r[uses[i]];
    // The controls are reused from label to label, so hidden is set both ways; otherwise a line
    // blank for one customer would stay hidden for the next.
    control.hidden = tops[i] < 0;
    if (tops[i] >= 0) control.y = tops[i];
  }
  ReportControl& band = r["?LABEL"];
  // Cells fill across, then down. On ARAvery5160 the count 34 gives cell 4, column 1 and row 1, so
  // the band stands at x 250 + 2750 = 3000 and y 500 + 1000 = 1500.
  band.x = r.area.x + (cell % across) * stock.cellWidth;
  band.y = r.area.y + (cell / across) * stock.cellHeight;
  r.print(band.number());
  ++printed;
}

// The length includes the caption: 22 with "Ph: " leaves 18 characters of the number. A blank
// field gives no caption either, so that the line can close up or be hidden.
std::string CardLine(std::string_view caption, std::string_view field, std::size_t length) {
  if (TRIM(field).empty()) return "";
  return LabelRunInternal::cut(std::string(caption) + std::string(field), length);
}

void RunCustomerLabels(std::string_view procedure, std::string_view module) {
  using namespace LabelRunInternal;
  const LabelStock* stock = FindLabelStock(procedure);
  // A procedure name that is not in the table ends the run without a message.
  if (!stock) return;
  LabelReport report(*stock, module);
  report.Run();
}

}  // namespace kv
