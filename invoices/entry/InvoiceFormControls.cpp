#include "invoices/entry/InvoiceFormControls.h"

#include <algorithm>
#include <filesystem>

#include "customers/UpdateARCust.h"
#include "customers/UpdateARCustAttachments.h"
#include "frame/RunFileWithShell.h"
#include "platform/data/FileManager.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Events.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListHelpers.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "siblings/JobSearch.h"

namespace kv {

namespace InvoiceFormControlsInternal {

constexpr int boldWeight = 700;
constexpr int normalWeight = 400;

// The picture a document kind shows in place of its contents; "" for a
// picture, which shows itself.
std::string pictureOfKind(std::string_view kind) {
  static const std::pair<const char*, const char*> pictures[] = {
      {"PDF", "~pdf.png"}, {"DOC", "~worddoc.png"}, {"XL", "~xldoc.png"},      {"PPT", "~ppdoc.png"},
      {"TXT", "~textfile.png"}, {"WebPage", "~web.png"}, {"Other", "~OtherFile.png"}};
  for (const auto& [k, picture] : pictures) {
    if (kind == k) return picture;
  }
  return {};
}

void showControl(Window& window, const char* use, bool shown) {
  if (Control* c = window.find(use)) c->hidden = !shown;
}

}  // namespace InvoiceFormControlsInternal

// ---- the attachment picture ----

void RememberPictureArea(const Window& window) {
  const Control& area = const_cast<Window&>(window)["?IMAGE"];
  GLO.IMAGEX = static_cast<SHORT>(area.x);
  GLO.IMAGEY = static_cast<SHORT>(area.y);
  GLO.IMAGEWIDTH = static_cast<SHORT>(area.width);
  GLO.IMAGEHEIGHT = static_cast<SHORT>(area.height);
}

std::string AttachmentPicture() {
  using namespace InvoiceFormControlsInternal;
  std::string shown = pictureOfKind(CLIP(IMG.IMAGETYPE.view()));
  if (!shown.empty()) return shown;
  std::string file = CLIP(IMG.FILENAME.view());
  std::error_code error;
  if (!file.empty() && std::filesystem::exists(file, error)) return file;
  EXTRACTIMAGEFILE();
  return PDFFILENAME.empty() ? std::string("~nophoto.gif") : CLIP(PDFFILENAME.view());
}

// The picture area grows downwards with the window: 300 units less than
// the window's height, plus the area's designed height. The customer
// form's fit leaves 250 units, so the window is handed over 50 units
// shorter.
void FitAttachmentPicture(Window& window, bool attachmentHighlighted) {
  constexpr int marginBeyondCustomerForm = 50;
  Control& picture = window["?IMAGE"];
  PreviewPlace area{GLO.IMAGEX, GLO.IMAGEY, GLO.IMAGEWIDTH, GLO.IMAGEHEIGHT};
  PreviewPlace natural = PictureSizeInUnits(picture);
  PreviewPlace fitted = FitPreview(window.height - marginBeyondCustomerForm, area, natural.width, natural.height);
  Control* region = window.find("?IMAGEREGION");
  for (Control* c : {&picture, region}) {
    if (!c) continue;
    c->x = fitted.x;
    c->y = fitted.y;
    c->width = fitted.width;
    c->height = fitted.height;
  }
  if (region) region->hidden = !attachmentHighlighted;
}

// ---- deleting and opening an attachment ----

bool DeleteAttachmentAfterAsking() {
  if (MESSAGE("Are you sure you want to delete the highlighted attachment?", "Confirm Delete", Icon::Question,
              Button::YES | Button::NO, Button::YES) != Button::YES) {
    return false;
  }
  if (ACCESS::IMAGES.Delete() != Level::Benign) return false;
  REMOVEIMAGEFILE();
  return true;
}

void OpenAttachment(Window& window) {
  EXTRACTIMAGEFILE();
  std::string file = CLIP(PDFFILENAME.view());
  if (file.empty()) return;
  if (!OpensWithoutAsking(file) &&
      MESSAGE("The attachment " + AttachedFileName(file) +
                  " is not a document.|Opening it may start a program.  Do you want to open it?",
              "Open Attachment?", Icon::Question, Button::YES | Button::NO, Button::NO) != Button::YES) {
    return;
  }
  RunFileWithShell(&window, file);
}

// ---- date fields ----

void AlertDateKeys(Control& dateField) {
  dateField.alerts.insert(KeyCode::F2);
  for (int key : DateKeys()) dateField.alerts.insert(key);
}

bool TakeDateKey(Window& window, int field, int calendarButton, LONG& date) {
  int key = KEYCODE();
  if (key == KeyCode::F2) {
    window.post(Event::Accepted, calendarButton);
    return true;
  }
  const std::vector<int>& keys = DateKeys();
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) return false;
  date = EDITDATE(date, key);
  DISPLAY(field);
  return true;
}

// ---- a printed new invoice ----

bool KeepPrintedInvoice(std::string_view invoiceNo) {
  std::string number = CLIP(invoiceNo);
  return MESSAGE("Invoice " + number + " has already been printed or e-mailed.|Do you want to keep invoice " + number +
                     " (it is saved as it is now) or delete it?|The number of a deleted invoice is not used again.",
                 "Delete Printed Invoice?", Icon::Question, "&Keep|&Delete", 1) != 2;
}

// ---- sorting a list by its headings ----

void ClickHeading(HeadingSort& sort, int column) {
  if (sort.column != column) {
    sort = {column, false};
  } else if (!sort.descending) {
    sort.descending = true;
  } else {
    sort = {};
  }
}

std::vector<std::string> SortedHeadings(const Control& list, const HeadingSort& sort) {
  std::vector<std::string> headings;
  const auto& columns = list.layout().columns;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::string heading = columns[i].heading;
    if (sort.column == static_cast<int>(i + 1)) heading += sort.descending ? "[-]" : "[+]";
    headings.push_back(heading);
  }
  return headings;
}

// ---- the entry wizard ----

bool ShowWizardStep(Window& window, std::span<const char* const> groups, int step, int plainStep) {
  using namespace InvoiceFormControlsInternal;
  int last = static_cast<int>(groups.size());
  if (step < 1 || step > last) return false;
  for (int i = 0; i < last; ++i) {
    Control& group = window[groups[i]];
    bool current = i + 1 == step;
    group.disabled = !current;
    group.font.style = current && step != plainStep ? boldWeight : normalWeight;
  }
  window["?BACK"].disabled = step == 1;
  window["?NEXT"].disabled = step == last;
  window["?OK"].disabled = step != last;
  window.select(window.number(groups[step - 1]));
  return true;
}

void ShowWizardSwitch(Window& window, bool on, std::span<const char* const> groups, const char* notesTab,
                      bool viewing) {
  using namespace InvoiceFormControlsInternal;
  showControl(window, "?BACK", on);
  showControl(window, "?NEXT", on);
  showControl(window, "?REQUIREDPROMPT", on);
  window["?OK"].text = on ? "&Finish" : "&OK";
  window[notesTab].text = on ? "Notes" : "&Notes";
  if (on) return;
  window["?OK"].disabled = viewing;
  for (const char* group : groups) {
    window[group].disabled = false;
    window[group].font.style = normalWeight;
  }
}

std::vector<JobSearchEntry> EveryJobToSearch() {
  if (JOBSEARCHQ.Records() == 0) FILLJOBSEARCHQ();
  std::vector<JobSearchEntry> jobs;
  for (std::size_t r = 1; r <= JOBSEARCHQ.records(); ++r) {
    const JobSearchRow& row = JOBSEARCHQ.row(r);
    jobs.push_back({row.JobID.str(), row.JobName.str()});
  }
  return jobs;
}

}  // namespace kv
