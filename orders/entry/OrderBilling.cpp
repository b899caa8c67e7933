/*
 * Brings an order's lines up to date and then judges them, in two passes over the same lines. The
 * first pass notes the positions of lines to mark as shipped, and markShipped writes them in one
 * transaction. The second pass reads the lines afresh, so the answer counts what was just written,
 * and the order's bundles are read last. The ORD and ORA record buffers are overwritten on the
 * way.
 */
#include "orders/entry/OrderBilling.h"

#include <cstdint>
#include <vector>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/OpenedFor.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ORASHD.h"
#include "platform/dictionary/ORDETAIL.h"
#include "platform/runtime/Message.h"

namespace kv {

namespace OrderBillingInternal {

bool needsNoFilling() { return ORD.TEXTFLAG != 1 && (ORD.ITEMID.empty() || ORD.LOCATIONID.empty()); }

// The plain lines that need no filling but do not show their quantity as
// shipped get it, in one transaction; false when a write failed (told).
bool markShipped(const std::vector<std::int64_t>& positions) {
  // With nothing to mark no transaction is opened, so an order already marked is only read.
  if (positions.empty()) return true;
  LOGOUT(1, ORDETAIL);
  if (ERRORCODE() != ErrorCode::NoError) {
    MESSAGE(ERROR() + " Saving ORDetail");
    return false;
  }
  for (std::int64_t position : positions) {
    GET(ORDETAIL, position);
    if (ERRORCODE() == ErrorCode::NoError) {
      ORD.QUANTITYSHIPPED = ORD.EXTQUANTITY;
      PUT(ORDETAIL);
    }
    // Catches both steps: a failed GET skips the PUT and leaves its error set. One failure rolls
    // back the marks already made.
    if (ERRORCODE() != ErrorCode::NoError) {
      MESSAGE(ERROR() + " Saving ORDetail");
      ROLLBACK();
      return false;
    }
  }
  COMMIT();
  if (ERRORCODE() == ErrorCode::NoError) return true;
  MESSAGE(ERROR() + " Saving ORDetail");
  return false;
}

}  // namespace OrderBillingInternal

std::optional<OrderBillingState> PrepareOrderBilling(ULONG orderID) {
  using namespace OrderBillingInternal;
  // The order list has the order's lines and bundles closed.
  OpenedFor files({&ACCESS::ORDETAIL, &ACCESS::ORASHD});
  if (!files.opened()) return std::nullopt;
  std::vector<std::int64_t> toMark;
  CLEAR(ORDETAIL);
  ORD.ORDERID = orderID;
  if (ScanMatching(ORD.KEYORDERID, 1, [&] {
        // Positions are only collected here, so no line is rewritten while the scan is still
        // walking the file.
        if (needsNoFilling() && ORD.QUANTITYSHIPPED != ORD.EXTQUANTITY) toMark.push_back(POSITION(ORDETAIL));
      }).failed()) {
    FileErrorWarningText(35, NAME(ORDETAIL));
    return std::nullopt;
  }
  if (!markShipped(toMark)) return std::nullopt;
  OrderBillingState state;
  CLEAR(ORDETAIL);
  ORD.ORDERID = orderID;
  if (ScanMatching(ORD.KEYORDERID, 1, [&] {
        if (ORD.TEXTFLAG == 1) return;
        // With a status other than 2, shipped 5 and billed 3 is billable; shipped 5, billed 5 and
        // back-ordered 2 is not, but counts as unfilled.
        if (ORD.Status == 2 || ORD.QUANTITYBILLED != ORD.QUANTITYSHIPPED) state.billable = true;
        if (ORD.Status != 2 && (ORD.QUANTITYSHIPPED == 0 || ORD.QUANTITYBACKORDERED != 0)) state.unfilled = true;
      }).failed()) {
    FileErrorWarningText(35, NAME(ORDETAIL));
    return std::nullopt;
  }
  CLEAR(ORASHD);
  ORA.ORDERID = orderID;
  if (ScanMatching(ORA.KEYORDERID, 1, [&] {
        // A bundle can only make the order billable; it never sets unfilled.
        if (ORA.FILLSTATUS == 1 || ORA.FILLSTATUS == 2) state.billable = true;
      }).failed()) {
    FileErrorWarningText(35, NAME(ORASHD));
    return std::nullopt;
  }
  return state;
}

}  // namespace kv
