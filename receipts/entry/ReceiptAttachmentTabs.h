// The Attachments and Notes tabs of a receipt form: the receipt's files,
// attached with Add or dropped on the Attachments tab, opened and deleted,
// and its notes through the note form, sent to a file, and on the invoice
// receipt form tagged and printed. Both receipt forms hold one; it
// works on the receipt in the ARRB buffer. The attaching, opening and
// deleting are the invoice forms' own routines, given the receipt as owner.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/SendToList.h"
#include "frame/DocumentTabRows.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/RelationManager.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/Queue.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Window.h"

namespace kv {

// The owner kind of a receipt's attachments and notes.
inline constexpr std::string_view ReceiptOwnerKind = "ARRcptB";

// The caption of a new attachment of a receipt: with the caption mode "F"
// the file's name, otherwise "Receipt from Customer (12) Name"; cut to 50.
std::string ReceiptAttachmentCaption(std::string_view path, std::string_view captionMode, ULONG customerId,
                                     std::string_view customerName);

// Which receipt form holds the tabs: the invoice receipt form also tags and
// prints the notes.
enum class ReceiptFormKind { Invoice, Miscellaneous };

// What the send-to window gets of a receipt's notes: "Notes for Receipt
// DEP-7 from Customer (12) Name" from the invoice receipt form, "Notes for
// Miscellaneous Receipt from Customer Name" from the other; offered in "AR
// Receipt Notes" under the application data folder `dataFolder`.
SendToTarget ReceiptNotesSendTo(ReceiptFormKind form, std::string_view depositRef, ULONG customerId,
                                std::string_view customerName, std::string_view dataFolder);

class ReceiptAttachmentTabs {
public:
  // The form's run numbers of the attachment form and the note form.
  ReceiptAttachmentTabs(WINDOWMANAGER& manager, Window& window, ReceiptFormKind kind, int attachmentForm,
                        int noteForm);
  ReceiptAttachmentTabs(const ReceiptAttachmentTabs&) = delete;
  ReceiptAttachmentTabs& operator=(const ReceiptAttachmentTabs&) = delete;

  // After the window opened: opens IMAGES and NOTES for the form's life;
  // `viewOnly` turns the lists' buttons off. False when they could not be
  // opened (the failed open was told): the tabs are not set up.
  bool SetUp(bool viewOnly);
  // The event when it is one of the tabs' (a drop, a button, a new
  // attachment highlighted): the level it ends with; -1 otherwise. The
  // customer's number and name caption an attachment under the caption mode
  // that does not use the file's name.
  int TakeEvent(ULONG customerID, std::string_view customerName);
  // Whether the receipt has attachments / notes, read from the files.
  bool HasAttachments() const;
  bool HasNotes() const;
  // The tab captions in bold while the receipt has attachments / notes.
  void ShowTabCaptions();
  // A form that stays open for the next receipt: the lists show the new
  // receipt's attachments and notes (none), no longer the saved one's, and
  // no note is tagged.
  void FollowReceipt();
  // The attachments and notes of a new receipt that is not saved, in one
  // transaction; the stored copies once it is committed. A failure is told.
  void RemoveAll();

  SendToTarget SendTo;  // the last list of notes sent

private:
  int takeCommand(int field, ULONG customerID, std::string_view customerName);
  void attachDroppedFiles(const std::string& dropId, ULONG customerID, std::string_view customerName);
  void attachChosenFiles(ULONG customerID, std::string_view customerName);
  void addAttachments(const std::vector<std::string>& files, ULONG customerID, std::string_view customerName);
  void showAttachmentPicture();
  template <class Row>
  void setUpNoteList(Queue<Row>& rows);
  int takeNoteCommand(int field, ULONG customerID, std::string_view customerName);
  void sendNotes(ULONG customerID, std::string_view customerName);
  void tagNote();
  void afterNoteTags();
  int control(std::string_view use) const { return Form.number(use); }

  WINDOWMANAGER& Manager;
  Window& Form;
  ReceiptFormKind Kind;
  int AttachmentFormNumber;
  int NoteFormNumber;
  bool ViewOnly = false;
  STRING<15> AttachmentOwnerKind;
  STRING<10> NoteOwnerKind;
  STRING<20> NoteOwner;
  Queue<DocumentAttachmentRow> AttachmentRows;
  Queue<UntaggedNoteRow> NoteRows;        // the miscellaneous receipt form's list
  Queue<DocumentNoteRow> TaggedNoteRows;  // the invoice receipt form's list, with its tags
  VIEWMANAGER AttachmentView{IMAGES};
  VIEWMANAGER NoteView{NOTES};
  BROWSECLASS AttachmentBrowse;
  ComputedColumnsBrowse NoteBrowse;
  std::optional<OpenedFor> files_;
};

}  // namespace kv
