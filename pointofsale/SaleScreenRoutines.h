// The routines of the sale screen (UpdateCSHeader) that read and write the
// sale in the CSHEADB buffer and its CSDETB lines: the line for a scanned or
// picked item, the text line of an item's print message, the cancellation
// of a sale, the notes shown for an item or a customer, the customer that a
// typed phone number, number or name stands for, the stock a sale holds,
// and the user-log rows. The screen decides when each runs and refreshes
// itself afterwards.
//
// A sale holds stock at each line's own location and area (CSDB:LocationID,
// CSDB:BinID), where the line sells from, never at the item's default one.
// A write that fails is told ("<error> Inserting CSDetB" and the like) and
// the routine goes on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/AttachmentPreview.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/runtime/Types.h"
#include "pointofsale/PointOfSaleItems.h"
#include "pointofsale/SaleHandOver.h"

namespace kv::SaleScreen {

// A note's text broken for a message box: "|" at the first blank at or
// after each 50 characters.
std::string WrapNoteText(std::string_view text);

// Where an item picture of the given size shows in the picture region,
// keeping its proportions: one wider than the region takes the region's
// width, and then one still taller takes its height; it is centred there.
PreviewPlace FitItemPicture(const PreviewPlace& region, int pictureWidth, int pictureHeight);

// The information text of the item in the INMASTER buffer ("Item
// Information") and its notes marked "D" ("Important Item Note").
void ShowItemNotes();
// The notes of the customer marked "A" ("Important Customer Note").
void ShowCustomerNotes(ULONG customerID);

enum class AutoInsertOutcome {
  Added,          // the line (and its text line) is on file
  NeedsLineForm,  // no price, or too little at the location: the line form confirms it
};
// A line of the sale for the item in the INMASTER buffer. `picked` is the
// row of "Lookup Multiple Items" being added (multiple mode: its quantity
// and place, no line form), or null for a scanned or single item. A
// serialised stock item asks for its serial units once the line is on
// file. A line whose amount, or the sale's sums with it, would not fit its
// field is refused by name and limit and not added.
AutoInsertOutcome AutoInsert(const PointOfSaleItems::ItemToInsert* picked);

// Why the sale in the CSHB buffer could not take `line`, in place of its
// line of the same detail ID when it has one: the sale's sums and taxes
// with the line, tried and put back, would not fit their fields ("Subtotal
// would be ..., more than it can hold (at most ...)."); "" when they fit.
// The CSDETB buffer is kept as it was.
std::string SaleRefusalOfLine(const CSDETBRecord& line);

// A text line of the sale holding `message`.
void AddPrintMessage(std::string_view message);

// Lets go of the serial units the line holds (status "C" with its detail
// ID); false when a write failed (told).
bool ReleaseLineSerials(const CSDETBRecord& line);

// Reverses the gift-card line in the CSDETB buffer through the card
// procedures' one gift-card reversal; true when it was reversed, or when
// the company has no gift-card processing; false also when the company's
// set-up cannot be read (told). `quiet` keeps the processor's messages back
// (a cancellation).
bool VoidGiftCardLine(bool quiet);

// Cancels the sale in the CSHEADB buffer: asks "Confirm Cancel" unless it
// went on account, releases the serial units, voids gift cards and deletes
// the lines. False when the cashier kept the sale or a gift-card void
// failed (that line and the lines after it stay).
bool CancelSale(SaleHandOver& handOver);

// Renumbers the new sale in the CSHEADB buffer (its header held on file)
// to `first` when its own number is not past it yet. A number another
// register took meanwhile is passed over for the next free one. When the
// header cannot be rewritten for another reason the failure is told and
// the sale keeps the number it has on file; false then.
bool NumberFromFirstSale(ULONG first);

// The tax code a new sale takes: the company's for its registers, filled in
// once from the installation's RegisterTaxCodeFill when the company names
// none (a failed write of the company's record is told). SYSTEMS must be open.
std::string RegisterSaleTaxCode();

// The mark (CSHB:Suspended) of a sale that a sale screen has open: on file
// from the moment the screen primes or takes it, so that no listing,
// summary or posting takes it for a finished or suspended sale, and so
// that the register's start can tell one a program left behind when it
// died. Saving the sale replaces it with 0 (finished) or 1 (suspended).
inline constexpr BYTE SaleBeingRungUp = 2;

// The sale in the CSHEADB buffer written whole, in one transaction: its
// sums and taxes worked out again from its lines (a drawer row has none),
// the committed quantities of its stock lines moved by `stockSign` (0
// none), and its header, with the mark it has in the buffer, over the one
// on file. A failed write is told and nothing of it holds; false then.
// CSHEADBALIAS, CSDETB, INMASTER and INITEM must be open.
[[nodiscard]] bool WriteSaleWhole(int stockSign);

// What the register's start repairs: the sales of `registerID` still
// marked as open on a sale screen that no screen has open (the current
// user's own, or those of a user no longer signed on in the company),
// other than `ownSale`. One with lines is kept as a suspended sale with
// its sums, taxes and stock, to recall; one without lines goes. Each is
// repaired in a transaction of its own. The texts of the sales kept
// ("Sale #5003 of 8.50").
std::vector<std::string> RepairUnfinishedSales(USHORT registerID, ULONG ownSale);

// The customer a typed entry stands for: a 7- or 10-digit phone number of
// an active customer, another number as the customer's number, else the
// start of an active customer's name. None when nobody matches (the pick
// list then opens). `entry` becomes the customer's number when found.
std::optional<ULONG> CustomerFromEntry(std::string& entry);

// The bill-to lines and tax code of the customer in the ARCUST buffer into
// the sale.
void TakeCustomer();

// The user-log row of a sale event ("Suspended Sale #", "Recalled Sale #",
// "Added Sale #", "Canceled Sale #") when activity logging is on, with the
// register's counts in front.
void LogSaleEvent(std::string_view event);
// The counts put in front of a user-log text: the lines on file and the
// sales of every register (suspended ones too) with a total but no line,
// read in one pass over each file; the whole cut at 100 characters.
// CSDETB and CSHEADBALIAS must be open.
std::string AppendRegisterCounts(std::string_view text);

}  // namespace kv::SaleScreen
