// How the customer form looks: the entry-wizard display (one page at a time
// with Back and Next) or ordinary tabs, the caption of the alternate return
// address, the user-defined captions as text or as entries, and how the
// controls follow the window's size.
#include <charconv>

#include "customers/UpdateARCust.h"
#include "platform/data/FileErrors.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/USERDEF.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace UpdateARCustDisplayInternal {

// Stands on the second address choice as long as ARC.QualifierField leads to no ARLIMITS record.
constexpr const char* selectAddressText = "Push Lookup Button to Select ...";

// The order matters: refreshCaptionTexts pairs these names by position with the captions USD.U1 to
// USD.U15.
const char* const captionTexts[] = {"?USD:U1:2",  "?USD:U2:2",  "?USD:U3:2",  "?USD:U4:2",  "?USD:U5:2",
                                    "?USD:U6:2",  "?USD:U7:2",  "?USD:U8:2",  "?USD:U9:2",  "?USD:U10:2",
                                    "?USD:U11:2", "?USD:U12:2", "?USD:U13:2", "?USD:U14:2", "?USD:U15:2"};
const char* const captionEntries[] = {"?USD:U1",  "?USD:U2",  "?USD:U3",  "?USD:U4",  "?USD:U5",
                                      "?USD:U6",  "?USD:U7",  "?USD:U8",  "?USD:U9",  "?USD:U10",
                                      "?USD:U11", "?USD:U12", "?USD:U13", "?USD:U14", "?USD:U15"};

// Lists and sheets grow in height with the window and keep their width.
const char* const growing[] = {"?CURRENTTAB", "?SHEET2",    "?PHONEGROUP", "?BROWSE:6",     "?CONTACTGROUP",
                               "?LIST",       "?NOTESGROUP", "?LIST:2",    "?BROWSE:2",     "?RECEIPTLIST",
                               "?LIST:3",     "?IMAGELIST"};
// Buttons and totals at the right follow the right edge.
const char* const followingRight[] = {
    "?OK",         "?CANCEL",     "?HELP",        "?ENTRYWIZARD", "?BACK",          "?NEXT",
    "?REPRINT",    "?VIEWINVOICE", "?PRINTSTATEMENT", "?SENDTO",  "?SENDTO:2",      "?SENDTO:3",
    "?SENDTO:4",   "?PRINTNOTES", "?INSERTIMAGE", "?DELETEIMAGE", "?OPENIMAGE",     "?TOTALOPENAMOUNT",
    "?TOTALAMOUNT", "?CUSTOMERTOTALOPEN", "?TOTALRECEIPTS", "?TOTALOPENRECEIPTS", "?PROMPT28", "?TOTALSPROMPT",
    "?VOIDPROMPT"};
// Fixed controls keep their place and size.
const char* const fixed[] = {
    "?ARC:CUSTOMERID:PROMPT", "?ADDRESSGROUP", "?PRINTENVELOPE", "?ARC:EMAILSTATEMENT", "?SENDEMAIL", "?GROUP10",
    "?GROUP9", "?POPCALENDAR", "?ARC:WARNADVANCE", "?ARC:TYPE", "?ARC:TYPE:RADIO1", "?ARC:TYPE:RADIO2",
    "?LOC:ALTERNATEADDRESSSELECTOR", "?LOC:ALTERNATEADDRESSSELECTOR:RADIO1", "?LOC:ALTERNATEADDRESSSELECTOR:RADIO2",
    "?ALTADDRESSBUTTON", "?GROUP8", "?ARC:TAXRATE:PROMPT", "?ARC:TAXRATE", "?ARC:FINANCECHARGE:PROMPT",
    "?ARC:FINANCECHARGE", "?ARC:CREDITLIMIT:PROMPT", "?ARC:CREDITLIMIT", "?ARC:DATELASTPAYMENT:PROMPT",
    "?ARC:AMOUNTLASTPAYMENT:PROMPT", "?ARC:AMOUNTLASTPAYMENT", "?RECALC", "?ARC:PRICELEVEL:PROMPT", "?ARC:PRICELEVEL",
    "?CALLLOOKUP:2", "?CALLLOOKUP:3", "?DUEGROUP", "?DISCOUNTGROUP", "?ARC:DISCOUNTTYPE", "?ARC:DISCOUNTTYPE:RADIO1",
    "?ARC:DISCOUNTTYPE:RADIO2", "?UDGROUP", "?EDITUSERDEFINED",
    // The click region lies over the preview, which places it.
    "?ATTACHMENTCLICKREGION"};

}  // namespace UpdateARCustDisplayInternal

// Pages count from 1 and `shown` from 0, hence the p - 1. From page 4, with page 3 hidden and page
// 2 shown, the answer is 2. 0 means that no earlier page is shown.
int WizardPageBefore(int page, const std::array<bool, 7>& shown) {
  for (int p = page - 1; p >= 1; --p) {
    if (shown[static_cast<std::size_t>(p - 1)]) return p;
  }
  return 0;
}

// The mirror of WizardPageBefore: from page 5, with page 6 hidden and page 7 shown, the answer is
// 7; from page 7 it is 0.
int WizardPageAfter(int page, const std::array<bool, 7>& shown) {
  for (int p = page + 1; p <= static_cast<int>(shown.size()); ++p) {
    if (shown[static_cast<std::size_t>(p - 1)]) return p;
  }
  return 0;
}

// The page must be from 1 to 7, and its tab must exist in the window, because the result of find
// is used without a test.
bool UpdateARCustWindow::tabShown(int page) const { return !QuickWindow.find(pageTabs_[page - 1])->hidden; }

// ---- the entry wizard ----

void UpdateARCustWindow::SetDisplay() {
  bool wizard = EntryWizard != 0;
  // The wizard shows one page at a time, without the tab headings.
  QuickWindow["?CURRENTTAB"].wizard = wizard;
  // The selected tab, WizardStep and the title are all put on page 1 here, so that Back and Next
  // start from the page the user sees.
  QuickWindow["?CURRENTTAB"].selected = 1;
  for (const char* use : {"?TABTITLEPANEL", "?TABTITLE", "?BACK", "?NEXT", "?REQUIREDFIELDLEGEND", "?REQUIREDFIELD1"}) {
    QuickWindow[use].hidden = !wizard;
  }
  QuickWindow["?OK"].text = wizard ? "&Finish" : "&OK";
  WizardStep = 1;
  TabTitle = wizard ? PageTitles[0].str() : std::string();
  QuickWindow["?BACK"].disabled = true;
  // Enabled without looking at which later pages are shown; WizardNext disables it when it finds
  // none.
  QuickWindow["?NEXT"].disabled = false;
}

void UpdateARCustWindow::WizardBack() {
  // Which tabs are shown is read again at each press, so a tab hidden or shown since the last step
  // is taken into account.
  int page = WizardPageBefore(WizardStep, {tabShown(1), tabShown(2), tabShown(3), tabShown(4), tabShown(5),
                                           tabShown(6), tabShown(7)});
  // showWizardStep disables Back on page 1 alone. If page 1 is hidden and the user stands on page
  // 2, Back is still enabled; the press then ends here, keeps the page and disables the button.
  if (!page) {
    QuickWindow["?BACK"].disabled = true;
    return;
  }
  WizardStep = page;
  showWizardStep();
}

void UpdateARCustWindow::WizardNext() {
  int page = WizardPageAfter(WizardStep, {tabShown(1), tabShown(2), tabShown(3), tabShown(4), tabShown(5),
                                          tabShown(6), tabShown(7)});
  // The same at the other end: with the last page hidden, Next stays enabled on the page before it
  // until a press finds nothing further.
  if (!page) {
    QuickWindow["?NEXT"].disabled = true;
    return;
  }
  WizardStep = page;
  showWizardStep();
}

// WizardStep must already hold the new page, from 1 to WizardPages: the title, the two buttons and
// the selected tab are all derived from it.
void UpdateARCustWindow::showWizardStep() {
  TabTitle = PageTitles[static_cast<std::size_t>(WizardStep - 1)];
  QuickWindow["?BACK"].disabled = WizardStep == 1;
  QuickWindow["?NEXT"].disabled = WizardStep == WizardPages;
  QuickWindow["?CURRENTTAB"].selected = WizardStep;
  Reset(true);
  // Keeps the file-drop switch in step when the page is changed by Back or Next; TAKENEWSELECTION
  // sets it when a new tab selection is reported.
  AcceptsFileDrops = WizardStep == WizardPages;
}

// ---- the alternate return address ----

void UpdateARCustWindow::ShowAlternateLogoCaption() {
  using namespace UpdateARCustDisplayInternal;
  Control& choice = QuickWindow["?LOC:ALTERNATEADDRESSSELECTOR:RADIO2"];
  // Set before anything is looked up, so that each way out below leaves the prompt standing.
  choice.text = selectAddressText;
  std::string chosen = TRIM(ARC.QualifierField.view());
  ULONG number = 0;
  // The whole trimmed field must be a number: "12" gives 12, while "12A" stops at the A, so that
  // end falls short and the prompt stays. A number too large for ULONG comes back as an error and
  // is treated alike.
  auto [end, error] = std::from_chars(chosen.data(), chosen.data() + chosen.size(), number);
  if (chosen.empty() || error != std::errc() || end != chosen.data() + chosen.size()) return;
  // The lookup goes through the shared ARLIMITS buffer, so whatever record it held before is gone
  // afterwards.
  CLEAR(ARLIMITS);
  ARL.LimitID = number;
  if (ACCESS::ARLIMITS.TryFetch(ARL.KEYLIMITID) == Level::Benign) choice.text = CLIP(ARL.ReportTitle.view());
}

// ---- the user-defined captions ----

void UpdateARCustWindow::showCaptionEntries() {
  using namespace UpdateARCustDisplayInternal;
  // Each caption has an entry and a text, and one of the two is shown at a time; showCaptionTexts
  // is the reverse.
  for (const char* use : captionEntries) QuickWindow[use].hidden = false;
  for (const char* use : captionTexts) QuickWindow[use].hidden = true;
}

void UpdateARCustWindow::showCaptionTexts() {
  using namespace UpdateARCustDisplayInternal;
  for (const char* use : captionEntries) QuickWindow[use].hidden = true;
  for (const char* use : captionTexts) QuickWindow[use].hidden = false;
  // The texts are not kept up while the entries show, so they are filled again from USD when they
  // come back.
  refreshCaptionTexts();
}

// The caption texts show the captions as they are now, edited or not.
void UpdateARCustWindow::refreshCaptionTexts() {
  using namespace UpdateARCustDisplayInternal;
  // Must have as many captions as captionTexts has names, in the same order, since the loop below
  // runs to the size of captionTexts and uses one index for both.
  const STRING<40>* captions[] = {&USD.U1, &USD.U2, &USD.U3,  &USD.U4,  &USD.U5,  &USD.U6,  &USD.U7, &USD.U8,
                                  &USD.U9, &USD.U10, &USD.U11, &USD.U12, &USD.U13, &USD.U14, &USD.U15};
  for (std::size_t i = 0; i < std::size(captionTexts); ++i) QuickWindow[captionTexts[i]].text = CLIP(captions[i]->view());
}

// ---- resizing ----

void UpdateARCustWindow::setUpResizing() {
  using namespace UpdateARCustDisplayInternal;
  using Position = WINDOWRESIZECLASS::Position;
  using Sizing = WINDOWRESIZECLASS::Sizing;
  SetUpResizer();
  // Names that stand in none of the three lists get no strategy here, so a new control on the form
  // has to be added to the list that suits it.
  for (const char* use : growing) Resizer.SetStrategy(control(use), Position::LockLeftTop, Sizing::Height);
  for (const char* use : followingRight) Resizer.SetStrategy(control(use), Position::LockRight, Sizing::Lock);
  for (const char* use : fixed) Resizer.SetStrategy(control(use), Position::LockLeftTop, Sizing::Lock);
  // Comes last, after each listed control has been given its strategy, so that this layout already
  // uses them.
  Resizer.Resize();
}

}  // namespace kv
