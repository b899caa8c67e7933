// VoidSale: "Select a Sale to Void", the finished, unposted sales of the
// register in the CSBATCH buffer (and those held under its number plus 100
// for a voice authorisation not yet sent). Void (F10, a double click) undoes
// the highlighted sale after the cashier confirms it: every card
// authorisation is reversed through the one reversal routine of the card
// procedures whatever the company's processor, every gift card the sale
// issued, reloaded or refunded is taken back by its gift-card reversal
// (under a company without gift-card processing the line stays owed), the stock its
// lines committed is given back at each line's own location and area with
// its serial units, and the lines and the header go. A reversal that does
// not go through keeps its authorisation or gift-card line, and the header
// then waits under register 100 for the card procedures' retry pass.
//
// Once the card processors have answered, the sale's lines, the stock
// they hold and its header go (or the header waits under register 100) in
// one transaction: a failed write rolls all of it back and is told, and the
// sale stays listed, so that voiding again never releases the same stock
// twice and no sale is left without its lines.
#include <string>
#include <vector>

#include "cards/CardReversal.h"
#include "cards/GiftCardLine.h"
#include "frame/CompanySetUp.h"
#include "frame/FrameWindowManager.h"
#include "invoices/entry/CommittedQuantity.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/data/ViewManager.h"
#include "platform/dictionary/CSAUTHB.h"
#include "platform/dictionary/CSBATCH.h"
#include "platform/dictionary/CSDETB.h"
#include "platform/dictionary/CSHEADB.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/CardGlobals.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/BROWSECLASS.h"
#include "platform/ui/Requests.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowRuntime.h"
#include "pointofsale/RegisterSaleList.h"
#include "pointofsale/SaleCardReversal.h"
#include "pointofsale/SaleScreenRoutines.h"

namespace kv {

namespace VoidSaleInternal {

constexpr ULONG HoldingRegister = 100;
constexpr double LockWait = 5.0;

std::string errorText(const char* what, const char* where = "") {
  return std::string(what) + " " + std::to_string(ERRORCODE()) + where + "||" + ERROR();
}

std::vector<CSDETBRecord> saleLines(ULONG headerID) {
  std::vector<CSDETBRecord> lines;
  CLEAR(CSDETB);
  CSDB.HeaderID = headerID;
  if (ScanMatching(CSDETBRecord::KEYHEADERID, 1, [&] { lines.push_back(CSDB); }).failed())
    MESSAGE(ERROR() + " Reading CSDetB");
  return lines;
}

bool isGiftCardLine(const CSDETBRecord& line) {
  return GiftCardVoidCode(CLIP(line.ItemID.view())) != nullptr;
}

// The questions before a void; false when the cashier answered No to one.
bool voidConfirmed(std::size_t cards, std::size_t giftLines) {
  const auto ask = [](const char* text) {
    return MESSAGE(text, "Confirm Void", Icon::Exclamation, "&Yes|&No", 2) == 1;
  };
  if (cards == 1 &&
      !ask("A card transaction has already been authorized|for this sale. If you void this sale, the |transaction "
           "will be reversed.||Are you sure you want to void this sale?"))
    return false;
  if (cards > 1 &&
      !ask("Multiple card transactions have already been|authorized for this sale. If you void this|sale, the "
           "transactions will be reversed.||Are you sure you want to void this sale?"))
    return false;
  if (giftLines == 1 &&
      !ask("Voiding this sale will cause an issue or|reload of a gift card to be cancelled.|Are you sure you want "
           "to void this sale?"))
    return false;
  if (giftLines > 1 &&
      !ask("Voiding this sale will cause issue or reload|of multiple gift cards to be cancelled.|Are you sure you "
           "want to void this sale?"))
    return false;
  if (cards == 0 && giftLines == 0 && !ask("Are you sure you want to void the highlighted sale?")) return false;
  return true;
}

// Removes an authorisation the processor reversed, or a voice authorisation
// that was never sent. One already gone is done: the card client of
// setting 2 removes what it voided itself.
void dropAuthorisation(const CSAUTHBRecord& row, bool voice) {
  CLEAR(CSAUTHB);
  CSAB.RECORDID = row.RECORDID;
  GET(CSAUTHB, CSAB.KEYRECORDID);
  if (ERRORCODE() == ErrorCode::RecordNotFound) return;
  if (ERRORCODE() == 0) DELETE(CSAUTHB);
  if (ERRORCODE() == 0) return;
  MESSAGE(voice ? errorText("CSAuthB Delete Error") : ERROR() + " Deleting CSAuthB");
}

// The serial units a line holds are let go when its item is serialised and
// kept in stock.
bool releaseSerialUnits(const CSDETBRecord& line) {
  CLEAR(INMASTER);
  INM.ItemID = line.ItemID;
  GET(INMASTER, INM.KEYITEMID);
  if (ERRORCODE() != 0 || INM.Serialized != 1 || INM.NonStock != 0) return true;
  return SaleScreen::ReleaseLineSerials(line);
}

// Gives back the stock of one line at its own location and area, with its
// serial units, and removes the line, inside the void's transaction; false
// (told) when a write failed.
bool removeLine(const CSDETBRecord& line) {
  if (line.RelieveInventory == 1) {
    std::string failure;
    const Decimal quantity = Decimal::fromDouble(-line.QUANTITY, 4);
    if (!MoveCommittedQuantity(line.ItemID.view(), line.LocationID.view(), line.BinID.view(), quantity, failure)) {
      MESSAGE(failure);
      return false;
    }
    if (!releaseSerialUnits(line)) return false;
  }
  CLEAR(CSDETB);
  CSDB.DETAILID = line.DETAILID;
  GET(CSDETB, CSDB.KEYDETAILID);
  if (ERRORCODE() == 0) DELETE(CSDETB);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Deleting CSDetB");
  return false;
}

// What the void leaves of the sale in the CSHEADBALIAS buffer: nothing,
// or the header under the holding register with what is still owed.
bool finishHeader(bool held) {
  if (held) {
    CSHA.BATCHID = HoldingRegister;
    PUT(CSHEADBALIAS);
    if (ERRORCODE() == 0) return true;
    MESSAGE(errorText("CSHeadBAlias Write Error"));
    return false;
  }
  DELETE(CSHEADBALIAS);
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Deleting CSHeadBAlias");
  return false;
}

// The lines whose goods come back, with their stock and serial units, and
// the header, in one transaction: a failed write rolls all of it back and
// is told, and the sale stays listed as it was, so that voiding again never
// releases the same stock twice.
bool removeSale(const CSHEADBRecord& sale, const std::vector<CSDETBRecord>& lines, bool held) {
  LOGOUT(LockWait, {&CSHEADBALIAS, &CSDETB, &INMASTER, &INITEM, &INPURCH});
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Starting the void of the sale");
    return false;
  }
  bool written = true;
  for (const CSDETBRecord& line : lines) written = written && removeLine(line);
  if (written) {
    CLEAR(CSHEADBALIAS);
    CSHA.RECORDID = sale.RECORDID;
    GET(CSHEADBALIAS, CSHA.KEYRECORDID);
    if (ERRORCODE() != 0) {
      MESSAGE(errorText("CSHeadBAlias Read Error"));
      written = false;
    } else {
      written = finishHeader(held);
    }
  }
  if (!written) {
    ROLLBACK();
    static_cast<CSHEADBRecord&>(CSHA) = sale;
    return false;
  }
  COMMIT();
  static_cast<CSHEADBRecord&>(CSHA) = sale;
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Committing the void of the sale");
  return false;
}

enum class VoidOutcome { Kept, Voided, Held, Incomplete };

// Voids the sale in the CSHEADBALIAS buffer. The card processors are asked
// first, each card as it goes; then the sale's records go in one step.
VoidOutcome voidSale() {
  const CSHEADBRecord listed = CSHA;
  CLEAR(CSHEADBALIAS);
  CSHA.RECORDID = listed.RECORDID;
  GET(CSHEADBALIAS, CSHA.KEYRECORDID);
  if (ERRORCODE() != 0) {
    MESSAGE(errorText("CSHeadBAlias Read Error"));
    static_cast<CSHEADBRecord&>(CSHA) = listed;
  }
  const CSHEADBRecord sale = CSHA;
  const std::vector<CSAUTHBRecord> cards = SaleCardReversal::SaleAuthorisations(sale.RECORDID);
  const std::vector<CSDETBRecord> lines = saleLines(sale.RECORDID);
  std::size_t giftLines = 0;
  for (const CSDETBRecord& line : lines) giftLines += isGiftCardLine(line);
  if (!voidConfirmed(cards.size(), giftLines)) return VoidOutcome::Kept;
  if (!Decimal(sale.CASHTENDERED).isZero())
    MESSAGE(SaleCardReversal::CashRefundText(Decimal(sale.CASHTENDERED), Decimal(sale.CHANGE), !cards.empty()),
            "Cancel Sale", Icon::Exclamation);

  int failures = 0;  // CardVoidFailures
  CardQuietMode = 1;
  for (const CSAUTHBRecord& row : cards) {
    if (SaleCardReversal::IsVoiceAuthorisation(row)) dropAuthorisation(row, true);
    else if (SaleCardReversal::ReverseAuthorisation(row)) dropAuthorisation(row, false);
    else ++failures;
  }
  std::vector<CSDETBRecord> returned;
  for (const CSDETBRecord& line : lines) {
    if (isGiftCardLine(line) && !ReverseGiftCardLine(line, true)) ++failures;
    else returned.push_back(line);
  }
  CardQuietMode = 0;

  if (failures > 0) MESSAGE(SaleCardReversal::FailureMessage(failures));
  if (!removeSale(sale, returned, failures > 0)) return VoidOutcome::Incomplete;
  return failures > 0 ? VoidOutcome::Held : VoidOutcome::Voided;
}

class ThisWindow : public RegisterSaleList {
public:
  explicit ThisWindow(Window& window) : RegisterSaleList("VoidSale", window), Register(CSB.BatchID) {}

protected:
  std::string saleFilter() const override {
    const std::string own = std::to_string(Register);
    const std::string held = std::to_string(Register + HoldingRegister);
    // Sales only: a cash movement is undone by the opposite movement, which
    // puts the drawer's float back too.
    return "(CSHA:Suspended=0 AND CSHA:TOTAL>0 AND CSHA:TransitDestination='' AND CSHA:TransitAccount='' AND "
           "(CSHA:BATCHID=" + own + " OR CSHA:BATCHID=" + held + "))";
  }


  void takeButton(int control) override {
    // A double click on a row voids as the Void button does.
    if (control == QuickWindow.number("?Void") || control == FirstField) voidHighlighted();
  }

private:
  void voidHighlighted() {
    if (Browse.Records() == 0 || !Browse.UpdateViewRecord()) return;
    OpenedFor files({&ACCESS::CSAUTHB, &ACCESS::CSDETB, &ACCESS::INMASTER, &ACCESS::INITEM, &ACCESS::INPURCH,
                     &ACCESS::SYSTEMS});
    if (!files.opened()) return;
    ReadCompanySetUp();
    if (voidSale() != VoidOutcome::Kept) Browse.Reset(true);
  }

  const ULONG Register;
};

}  // namespace VoidSaleInternal

void VoidSale() {
  using namespace VoidSaleInternal;
  Window QuickWindow("zunar$zunarpos", "VoidSale$WINDOW");
  ThisWindow manager(QuickWindow);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_EXPORTED_PROCEDURE(VoidSale);

}  // namespace kv
