// The customer form's lists of phone numbers, contacts and ship-to
// addresses, the tagging of notes, the record-count texts and the fitting of
// an attachment's picture into its preview box.
#include <algorithm>
#include <cmath>
#include <optional>

#include "customers/UpdateARCust.h"
#include "platform/data/FileStatements.h"
#include "platform/pages/PageImage.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/TagQueue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace UpdateARCustListsInternal {

// setUpOtherLists stores these numbers in the lists' AskProcedure, so a changed value ties a list
// to a different form.
constexpr int ContactForm = 4;
constexpr int ShipToForm = 6;
constexpr int PhoneForm = 11;

}  // namespace UpdateARCustListsInternal

// ---- rules ----

std::string LocalContactName(std::string_view first, std::string_view middle, std::string_view last) {
  // First "Ann", middle "B" and last "Lee" give "Ann B. Lee". With a blank middle initial the full
  // stop is left out too, giving "Ann Lee".
  std::string name = TRIM(first) + " ";
  if (!CLIP(middle).empty()) name += CLIP(middle) + ". ";
  name += CLIP(last);
  // Longer names are cut at 50 characters. Shorter ones, even an empty one, come back whole.
  return name.substr(0, 50);
}

std::vector<FieldRef> CustomerPhoneRow::kvFields() { return {fieldRef(Type), fieldRef(Number), fieldRef(RecordID)}; }

std::vector<FieldRef> CustomerContactRow::kvFields() {
  return {fieldRef(Name), fieldRef(Email), fieldRef(Phone), fieldRef(Title), fieldRef(ContactID)};
}

std::vector<FieldRef> CustomerShipToRow::kvFields() {
  return {fieldRef(Name), fieldRef(Address), fieldRef(City),    fieldRef(State),
          fieldRef(Zip),  fieldRef(TaxCode), fieldRef(RecordID)};
}

void CustomerContactBrowse::SETQUEUERECORD() {
  BROWSECLASS::SETQUEUERECORD();
  // Name has no AddField in setUpOtherLists because it is built from three fields of the contact
  // record, so it is filled in here for each row.
  Rows.Name = LocalContactName(CON.FirstName.view(), CON.MiddleInitial.view(), CON.LastName.view());
}

void CustomerNoteBrowse::SETQUEUERECORD() {
  BROWSECLASS::SETQUEUERECORD();
  // The star is worked out only when a row is filled, so a change to TAGQUE2 shows once the list
  // is reset, as both tagging methods do at their end.
  Rows.TagStr = IsTagged(TAGQUE2, static_cast<LONG>(NOTE.RECORDID)) ? "*" : "";
}

// ---- the lists ----

void UpdateARCustWindow::setUpOtherLists() {
  using namespace UpdateARCustListsInternal;
  PhoneBrowse.Init(control("?BROWSE:6"), PhoneRows, PhoneView, *this);
  PhoneBrowse.AddSortOrder(PHO.KEYCUSTOMERID);
  // The range holds the list to the customer on the form, and the reset field ties its refilling
  // to a change of that same ID.
  PhoneBrowse.AddRange("PHO:CUSTOMERID", fieldRef(ARC.CustomerID));
  PhoneBrowse.AddResetField(fieldRef(ARC.CustomerID));
  PhoneBrowse.AddField(fieldRef(PHO.TYPE), fieldRef(PhoneRows.Type));
  PhoneBrowse.AddField(fieldRef(PHO.NUMBER), fieldRef(PhoneRows.Number));
  PhoneBrowse.AddField(fieldRef(PHO.RECORDID), fieldRef(PhoneRows.RecordID));
  PhoneBrowse.AskProcedure = PhoneForm;

  ContactBrowse.Init(control("?LIST"), ContactRows, ContactView, *this);
  ContactBrowse.AddSortOrder(CON.KEYCUSTOMERID);
  ContactBrowse.AddRange("CON:CUSTOMERID", fieldRef(ARC.CustomerID));
  ContactBrowse.AddResetField(fieldRef(ARC.CustomerID));
  ContactBrowse.AddField(fieldRef(CON.EMAIL), fieldRef(ContactRows.Email));
  ContactBrowse.AddField(fieldRef(CON.PHONE), fieldRef(ContactRows.Phone));
  ContactBrowse.AddField(fieldRef(CON.TITLE), fieldRef(ContactRows.Title));
  ContactBrowse.AddField(fieldRef(CON.CONTACTID), fieldRef(ContactRows.ContactID));
  ContactBrowse.AskProcedure = ContactForm;

  ShipToBrowse.Init(control("?LIST:3"), ShipToRows, ShipToView, *this);
  ShipToBrowse.AddSortOrder(ARS.KEYCUSTOMERID);
  ShipToBrowse.AddRange("ARS:CUSTOMERID", fieldRef(ARC.CustomerID));
  ShipToBrowse.AddResetField(fieldRef(ARC.CustomerID));
  ShipToBrowse.AddField(fieldRef(ARS.Name), fieldRef(ShipToRows.Name));
  // Only the first address line is shown in the list.
  ShipToBrowse.AddField(fieldRef(ARS.Address1), fieldRef(ShipToRows.Address));
  ShipToBrowse.AddField(fieldRef(ARS.City), fieldRef(ShipToRows.City));
  ShipToBrowse.AddField(fieldRef(ARS.State), fieldRef(ShipToRows.State));
  ShipToBrowse.AddField(fieldRef(ARS.Zip), fieldRef(ShipToRows.Zip));
  ShipToBrowse.AddField(fieldRef(ARS.TaxCode), fieldRef(ShipToRows.TaxCode));
  ShipToBrowse.AddField(fieldRef(ARS.RECORDID), fieldRef(ShipToRows.RecordID));
  ShipToBrowse.AskProcedure = ShipToForm;
}

// ---- note tags ----

void UpdateARCustWindow::tagNote() {
  Update();
  // With no row chosen the first test ends the method before any record is fetched. The fetch must
  // succeed before the toggle, which reads the ID from NOTE.
  if (NoteBrowse.Choice() == 0 || !NoteBrowse.UpdateViewRecord()) return;
  ToggleTag(TAGQUE2, static_cast<LONG>(NOTE.RECORDID));
  NoteBrowse.Reset(true);
}

// Exactly the customer's notes end up tagged, each once.
void UpdateARCustWindow::tagAllNotes() {
  Update();
  // Emptying the queue first drops tags left from other notes and keeps a note already tagged from
  // being added twice.
  TAGQUE2.Free();
  // The scan below reads through the same NOTE buffer the rest of the window uses, so its contents
  // are saved here and put back before the list is reset.
  NOTESRecord kept = NOTE;
  CLEAR(NOTES);
  NOTE.Filename = NoteOwnerKind;
  NOTE.EntityID = NoteOwner;
  // Starts reading at the first note whose key is not below the owner kind and ID just set.
  SET(NOTE.KEYENTITYID, NOTE.KEYENTITYID);
  for (NEXT(NOTES); ERRORCODE() == 0; NEXT(NOTES)) {
    // Notes of one owner lie together in key order, so the first one of another owner ends the
    // scan. The kind is compared without regard to case, so "Customer" matches "CUSTOMER", but the
    // ID must match in case.
    if (UPPER(CLIP(NOTE.Filename.view())) != UPPER(CLIP(NoteOwnerKind.view())) ||
        CLIP(NOTE.EntityID.view()) != CLIP(NoteOwner.view())) {
      break;
    }
    Tag(TAGQUE2, static_cast<LONG>(NOTE.RECORDID));
  }
  NOTE = kept;
  NoteBrowse.Reset(true);
}

// ---- the attachment preview ----

void UpdateARCustWindow::fitAttachmentPreview() {
  Control& image = QuickWindow["?IMAGE"];
  Control& region = QuickWindow["?ATTACHMENTCLICKREGION"];
  // The box comes from the stored globals, not from the image control's present size, so repeated
  // fitting starts from the same limits.
  PreviewPlace box{GLO.IMAGEX, GLO.IMAGEY, GLO.IMAGEWIDTH, GLO.IMAGEHEIGHT};
  PreviewPlace natural = PictureSizeInUnits(image);
  PreviewPlace fitted = FitPreview(QuickWindow.height, box, natural.width, natural.height);
  // The click region takes the fitted picture's place, so clicks count on the picture and not on
  // the whole box.
  region.x = fitted.x;
  region.y = fitted.y;
  region.width = fitted.width;
  region.height = fitted.height;
  // A click on the region opens the chosen attachment, so it is hidden while no row is chosen.
  region.hidden = AttachmentBrowse.Choice() == 0;
}

}  // namespace kv
