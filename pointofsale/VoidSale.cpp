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
// Each line's release of stock and its removal are one transaction: a
// failed write rolls both back and is told, and the header stays listed, so
// that voiding again never releases the same stock twice.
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
constexpr int HeaderForm = 1;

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

// Gives back the stock of one line at its own location and area and
// removes the line, all or nothing; false (told) when a write failed.
bool removeLine(const CSDETBRecord& line) {
  LOGOUT(LockWait, {&CSDETB, &INMASTER, &INITEM, &INPURCH});
  if (ERRORCODE() != 0) {
    MESSAGE(ERROR() + " Starting the void of a line");
    return false;
  }
  bool written = true;
  if (line.RelieveInventory == 1) {
    std::string failure;
    const Decimal quantity = Decimal::fromDouble(-line.QUANTITY, 4);
    if (!MoveCommittedQuantity(line.ItemID.view(), line.LocationID.view(), line.BinID.view(), quantity, failure)) {
      MESSAGE(failure);
      written = false;
    }
    written = written && releaseSerialUnits(line);
  }
  if (written) {
    CLEAR(CSDETB);
    CSDB.DETAILID = line.DETAILID;
    GET(CSDETB, CSDB.KEYDETAILID);
    if (ERRORCODE() == 0) DELETE(CSDETB);
    if (ERRORCODE() != 0) {
      MESSAGE(ERROR() + " Deleting CSDetB");
      written = false;
    }
  }
  if (!written) {
    ROLLBACK();
    return false;
  }
  COMMIT();
  if (ERRORCODE() == 0) return true;
  MESSAGE(ERROR() + " Committing the void of a line");
  return false;
}

enum class VoidOutcome { Kept, Voided, Held, Incomplete };

// Voids the sale in the CSHEADBALIAS buffer.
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
  bool linesGone = true;
  for (const CSDETBRecord& line : lines) {
    if (isGiftCardLine(line) && !ReverseGiftCardLine(line, true)) {
      ++failures;
      continue;
    }
    linesGone = removeLine(line) && linesGone;
  }
  CardQuietMode = 0;

  static_cast<CSHEADBRecord&>(CSHA) = sale;
  if (failures > 0) {
    MESSAGE(SaleCardReversal::FailureMessage(failures));
    CSHA.BATCHID = HoldingRegister;
    PUT(CSHEADBALIAS);
    if (ERRORCODE() != 0) MESSAGE(errorText("CSHeadBAlias Write Error"));
    return VoidOutcome::Held;
  }
  return linesGone ? VoidOutcome::Voided : VoidOutcome::Incomplete;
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

  int setUpOwn() override {
    Browse.AskProcedure = HeaderForm;
    return Level::Benign;
  }

  void takeButton(int control) override {
    // A double click on a row voids as the Void button does.
    if (control == QuickWindow.number("?Void") || control == FirstField) voidHighlighted();
  }

public:
  // The header of a voided sale goes through its form's delete.
  int Run(int number, int request) override {
    if (number != HeaderForm) return RequestCancelled;
    GLOBALREQUEST = static_cast<BYTE>(request);
    GLOBALRESPONSE = RequestCancelled;
    CallProcedure("UpdateCSHeadBAlias");
    return GLOBALRESPONSE;
  }
  using FrameWindowManager::Run;

private:
  void voidHighlighted() {
    if (Browse.Records() == 0 || !Browse.UpdateViewRecord()) return;
    OpenedFor files({&ACCESS::CSAUTHB, &ACCESS::CSDETB, &ACCESS::INMASTER, &ACCESS::INITEM, &ACCESS::INPURCH,
                     &ACCESS::SYSTEMS});
    if (!files.opened()) return;
    ReadCompanySetUp();
    switch (voidSale()) {
      case VoidOutcome::Voided: Browse.Ask(DeleteRecord); break;
      case VoidOutcome::Held:
      case VoidOutcome::Incomplete: Browse.Reset(true); break;
      case VoidOutcome::Kept: break;
    }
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
