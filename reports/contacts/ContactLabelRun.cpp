/*
 * Prints contact labels from a table that pairs each procedure name with a sheet's geometry and a
 * layout number. RunContactLabels finds the row and runs a LabelReport on it. The report accepts
 * the one ARLIMITS record whose ID stood in REPORTFILTER and hands it to SelectListContacts, which
 * calls back with each contact in the CMMASTER buffer. Each time the values are copied out of that
 * buffer, put into the variables bound to the layout and passed to PrintLabelCell with the lines'
 * positions.
 */
#include "reports/contacts/ContactLabelRun.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "frame/ReportFrame.h"
#include "platform/data/FileStatements.h"
#include "platform/data/RelationManager.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/CMACT.h"
#include "platform/dictionary/CMGROUP.h"
#include "platform/dictionary/CMGRPMEM.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/LIMLIST.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "reports/contacts/ContactListSelection.h"

namespace kv {

namespace ContactLabelRunInternal {

struct Sheet {
  LabelStock stock;
  int layout;  // the report's number: "P39$REPORT"
};

// The lines' left offset and width, line height and tops come from the
// sheets' own layouts; the card's tops are those of its left column.
const std::vector<Sheet>& sheets() {
  // The static table keeps its rows in place for the whole program, which matters because
  // LabelReport holds a reference into it and FindContactLabelSheet hands out pointers to it. The
  // last braces of a row's stock list the line tops, and cellLines indexes them unchecked: a card
  // row needs seven, an address label five, and a row with one prints the company alone.
  static const std::vector<Sheet> table{
      {{"CMAvery5160Alpha", LabelPaper::Letter, 250, 500, 8500, 10000, 2750, 1000, 344, 2375, 156,
        {156, 313, 469, 625, 792}},
       39},
      {{"CMAvery5161Alpha", LabelPaper::Letter, 250, 500, 8500, 10104, 4000, 1000, 615, 3083, 155,
        {146, 302, 469, 625, 792}},
       20},
      {{"CMAvery5162Alpha", LabelPaper::Letter, 250, 833, 8500, 10104, 4000, 1333, 802, 3083, 155,
        {385, 542, 708, 865, 1031}},
       118},
      {{"CMAvery5366Alpha", LabelPaper::Letter, 250, 500, 8500, 10104, 4000, 666, 31, 3917, 155, {229}, true}, 99},
      {{"CMAvery5385Alpha", LabelPaper::Letter, 375, 1396, 7750, 10104, 3875, 2167, 167, 2625, 167,
        {0, 167, 333, 500, 740, 906, 1073}, false, false, false, true},
       58},
  };
  return table;
}

const Sheet* findSheet(std::string_view procedure) {
  for (const Sheet& sheet : sheets()) {
    if (sheet.stock.procedure == procedure) return &sheet;
  }
  return nullptr;
}

// The values of one label, from the contact in the buffer.
struct LabelValues {
  std::string name, contact, address, address2, city;
  std::string phone, fax, email, website, person;
};

// Must run while the walk stands on the contact, as it reads the CMMASTER buffer directly. The
// contact person is taken twice: plain for the address labels, and with its "Contact: " prefix for
// the card.
LabelValues labelOfContact() {
  LabelValues v;
  v.name = CLIP(CMM.Name.view());
  v.contact = CLIP(CMM.Contact.view());
  v.address = CLIP(CMM.Address1.view());
  v.address2 = CLIP(CMM.Address2.view());
  v.city = ContactLabelCityLine(CMM.City.view(), CMM.State.view(), CMM.Zip.view());
  v.phone = CardLine("Ph: ", CMM.Phone.view(), 22);
  v.fax = CardLine("Fx: ", CMM.Fax.view(), 22);
  v.email = CardLine("Email: ", CMM.Email.view(), 60);
  v.website = CardLine("Website: ", CMM.Web.view(), 60);
  v.person = CardLine("Contact: ", CMM.Contact.view(), 60);
  return v;
}

class LabelReport : public ReportFrame {
public:
  LabelReport(const Sheet& sheet, std::string_view module)
      : ReportFrame(std::string(sheet.stock.procedure), std::string(module), sheet.layout), stock_(sheet.stock) {
    Primary = &ARLIMITS;
    RecordsPerTick = 25;
    Preview = PreviewChoice::FollowSetting;
    PdfName = "Contact Labels.pdf";
    OffersExport = false;
    // Taken once at construction, so a later change of REPORTFILTER does not affect the run. Blank
    // or non-numeric text gives 0.
    wanted_ = static_cast<ULONG>(std::strtoul(TRIM(REPORTFILTER.view()).c_str(), nullptr, 10));
    AddFile(RELATE::CMMASTER);
    AddFile(RELATE::CMGRPMEM);
    AddFile(RELATE::CMGROUP);
    AddFile(RELATE::CMACT);
    AddFile(RELATE::LIMLIST);
    const char* names[] = {"LINE1",     "LINE2",   "LINE3",     "LINE4",       "CITYSTATEZIP",
                           "LOC:PHONE", "LOC:FAX", "LOC:EMAIL", "LOC:WEBSITE", "LOC:CONTACT"};
    // Names and variables pair up by position, so this order must match both value lists in fill.
    // CITYSTATEZIP is the fifth name, for example, and the city is the fifth value in each list.
    for (std::size_t i = 0; i < std::size(names); ++i) Names.bindVariable(names[i], lines_[i]);
  }

protected:
  bool ValidateRecord() override { return ARL.LimitID == wanted_; }

  void TakeRecord() override {
    // The walk gets its own copy of the format, so nothing that alters the ARL buffer meanwhile
    // can change the selection. The buffer is put back afterwards.
    ARLIMITSRecord format = ARL;
    SelectListContacts(format, ContactDateLimit::Ignored, [this] { printLabel(labelOfContact()); });
    ARL = format;
  }

  bool TellNothingToPrint() override {
    MESSAGE(NothingToPrintText(RECORDS(CMMASTER)), "Nothing to Print...", Icon::Exclamation,
            std::string_view(prompts().ButtonOk));
    return true;
  }

private:
  // The lines of a cell and the uses that show them, top to bottom.
  std::vector<LabelLine> cellLines(const LabelValues& v, std::vector<std::string>& uses) {
    const std::vector<int>& tops = stock_.tops;
    int h = stock_.lineHeight;
    // One top marks the label with a single line, so this test comes before the branches that
    // index further tops.
    if (tops.size() == 1) {
      uses = {"?LINE1"};
      return {{v.name, tops[0], h, false}};
    }
    if (stock_.card) {
      // The names in uses run parallel to the returned lines, so both lists need the same length
      // and order. Phone and fax are left out because the tops are those of the card's left
      // column.
      uses = {"?LINE1", "?LINE2", "?LINE3", "?CITYSTATEZIP", "?LOC:EMAIL", "?LOC:WEBSITE", "?LOC:CONTACT"};
      return {{v.name, tops[0], h, false},    {v.address, tops[1], h, true}, {v.address2, tops[2], h, true},
              {v.city, tops[3], h, true},     {v.email, tops[4], h, true},   {v.website, tops[5], h, true},
              {v.person, tops[6], h, true}};
    }
    uses = {"?LINE1", "?LINE2", "?LINE3", "?LINE4", "?CITYSTATEZIP"};
    return {{v.name, tops[0], h, false},
            {v.contact, tops[1], h, true},
            {v.address, tops[2], h, true},
            {v.address2, tops[3], h, true},
            {v.city, tops[4], h, false}};
  }

  void fill(const LabelValues& v) {
    // The card has no contact person in its second line, so its address moves up one place
    // compared with the other labels. The city fills both LINE4 and CITYSTATEZIP.
    if (stock_.card) {
      const std::string* values[] = {&v.name, &v.address, &v.address2, &v.city, &v.city,
                                     &v.phone, &v.fax, &v.email, &v.website, &v.person};
      for (std::size_t i = 0; i < std::size(values); ++i) lines_[i] = *values[i];
      return;
    }
    const std::string* values[] = {&v.name, &v.contact, &v.address, &v.address2, &v.city};
    // Sets the first five variables only. The other five belong to the card and stay empty, since
    // a report keeps one stock for its whole run.
    for (std::size_t i = 0; i < std::size(values); ++i) lines_[i] = *values[i];
  }

  void printLabel(const LabelValues& v) {
    fill(v);
    std::vector<std::string> uses;
    std::vector<LabelLine> lines = cellLines(v, uses);
    Report& r = report();
    // Set for every contact, both ways: the flag stays on the report's control, so a contact
    // without a fax would otherwise hide the line for those after it.
    if (stock_.card) r["?LOC:FAX"].hidden = TRIM(v.fax).empty();
    PrintLabelCell(r, stock_, printed_, lines, uses);
  }

  const LabelStock& stock_;
  ULONG wanted_ = 0;
  long printed_ = 0;
  STRING<60> lines_[10];
};

}  // namespace ContactLabelRunInternal

const LabelStock* FindContactLabelSheet(std::string_view procedure) {
  const ContactLabelRunInternal::Sheet* sheet = ContactLabelRunInternal::findSheet(procedure);
  return sheet ? &sheet->stock : nullptr;
}

void RunContactLabels(std::string_view procedure, std::string_view module) {
  using namespace ContactLabelRunInternal;
  const Sheet* sheet = findSheet(procedure);
  // An unknown procedure name ends here, before any report is built.
  if (!sheet) return;
  LabelReport report(*sheet, module);
  report.Run();
}

}  // namespace kv
