#include "frame/CompanyLogo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/FileStatements.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace CompanyLogoInternal {

constexpr int TallestLogo = 850;
// Beside the letterhead the logo stands this far left of its designed
// place, and the letterhead moves by the logo's width less this.
constexpr int LogoShiftLeft = 270;
constexpr int LetterheadRoom = 920;

// The company's logo record into the IMAGES buffer; false when it has none.
bool findCompanyLogo(const SYSTEMSRecord& company) {
  CLEAR(IMAGES);
  const bool universal = company.UniversalLogo != 0;
  if (universal) {
    IMG.Type = "UniversalLogo";
    IMG.NUMERICID = 1;
  } else {
    IMG.Type = "ARInvoice";
    IMG.STRINGID = company.InvoiceFormat.str();
  }
  bool found = false;
  ScanResult scan = ScanMatching(universal ? IMG.KEYTYPENUMERICID : IMG.KEYTYPESTRINGID, 2, [&] {
    found = true;
    return ScanStep::Stop;
  });
  return !scan.failed() && found;
}

}  // namespace CompanyLogoInternal

int CompanyLogoHeight(int height, unsigned long percent) {
  const int scale = percent >= 50 && percent <= 250 ? static_cast<int>(percent) : 100;
  return std::min(height, CompanyLogoInternal::TallestLogo) * scale / 100;
}

void PlaceCompanyLogo(Report& report, const SYSTEMSRecord& company, std::string_view logoUse,
                      const std::array<std::string_view, 4>& letterhead) {
  using namespace CompanyLogoInternal;
  ReportControl* logo = report.find(std::string(logoUse));
  if (!logo) return;
  const bool opened = IsOpen(IMAGES);
  if (!opened) OPEN(IMAGES);
  const bool found = findCompanyLogo(company);
  if (!opened) CLOSE(IMAGES);
  if (!found || TRIM(IMG.FILENAME.view()).empty()) return;
  const std::string placement = UPPER(TRIM(IMG.PLACEMENT.view()));
  if (placement == "N" || placement == "B") return;
  // The extraction names the logo's file in PDFFILENAME; the run's own PDF
  // name comes back at once.
  const std::string runPdf = CLIP(PDFFILENAME.view());
  EXTRACTIMAGEFILE();
  const std::string file = CLIP(PDFFILENAME.view());
  PDFFILENAME = runPdf;
  logo->text = file.empty() ? "~nophoto.gif" : file;
  logo->hidden = false;
  int natural = logo->height.value_or(TallestLogo);
  if (!file.empty()) {
    std::string fault;
    if (auto size = NaturalPictureSize(file, fault)) natural = size->height;
  }
  logo->height = CompanyLogoHeight(natural, IMG.SCALE);
  if (placement != "C") return;
  std::vector<ReportControl*> lines;
  for (std::string_view use : letterhead) {
    if (ReportControl* c = report.find(std::string(use))) lines.push_back(c);
  }
  if (UPPER(TRIM(IMG.TEXTPOSITION.view())).rfind('A', 0) == 0) {
    // Above: the letterhead under the logo, keeping its own line spacing.
    if (lines.empty()) return;
    const int firstY = lines.front()->y;
    const int top = *logo->height + 100;
    for (ReportControl* c : lines) {
      c->y = top + (c->y - firstY);
      c->x = logo->x;
    }
    return;
  }
  const int width = logo->width.value_or(LetterheadRoom);
  logo->x -= LogoShiftLeft;
  for (ReportControl* c : lines) c->x += width - LetterheadRoom;
}

}  // namespace kv
