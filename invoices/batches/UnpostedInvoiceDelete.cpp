#include "invoices/batches/UnpostedInvoiceDelete.h"

#include <vector>

#include "invoices/entry/CommittedQuantity.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARINVC.h"
#include "platform/dictionary/INITEM.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/INPURCH.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace UnpostedInvoiceDeleteInternal {

struct DeleteFailed {
  std::string what;
};

void check(const char* what) {
  if (ERRORCODE() != 0) throw DeleteFailed{ERROR() + " " + what};
}

std::vector<ARDETBRecord> invoiceLines(ULONG invoiceID) {
  std::vector<ARDETBRecord> lines;
  CLEAR(ARDETB);
  ARDB.INVOICEID = invoiceID;
  SET(ARDB.KEYINVOICEID, ARDB.KEYINVOICEID);
  for (;;) {
    NEXT(ARDETB);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    check("Getting ARDetB");
    if (ARDB.INVOICEID != invoiceID) break;
    lines.push_back(ARDB);
  }
  return lines;
}

// The units of the line's item that the line holds go free, or back to
// the sales order the line came from; each unit once.
void releaseSerialUnits(const ARDETBRecord& line) {
  std::vector<std::int64_t> held;
  CLEAR(INPURCH);
  INPU.ItemID = line.ItemID.view();
  SET(INPU.KEYITEMID, INPU.KEYITEMID);
  for (;;) {
    NEXT(INPURCH);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    check("Getting INPurch");
    if (UPPER(CLIP(INPU.ItemID.view())) != UPPER(CLIP(line.ItemID.view()))) break;
    if (INPU.DetailID == line.DETAILID && CLIP(INPU.Status.view()) == "I") held.push_back(POSITION(INPURCH));
  }
  for (std::int64_t position : held) {
    GET(INPURCH, position);
    check("Getting INPurch");
    if (line.ORDID != 0) {
      INPU.Status = "S";
      INPU.DetailID = line.ORDID;
    } else {
      INPU.Quantity = Decimal();
      INPU.DetailID = 0;
      INPU.Status = "";
    }
    PUT(INPURCH);
    check("Saving INPurch");
  }
}

void deleteCommissions(ULONG invoiceID) {
  for (;;) {
    CLEAR(ARINVC);
    ARIC.INVOICEID = invoiceID;
    GET(ARINVC, ARIC.KEYINVOICEID);
    if (ERRORCODE() == ErrorCode::RecordNotFound) return;
    check("Getting ARInvC");
    DELETE(ARINVC);
    check("Deleting ARInvC");
  }
}

void deleteInvoice(ULONG invoiceID) {
  for (const ARDETBRecord& line : invoiceLines(invoiceID)) {
    if (line.TEXTFLAG == 0 && line.RELIEVEINVENTORY) {
      std::string failure;
      if (!MoveCommittedQuantity(line, -Decimal(line.QUANTITY), failure)) throw DeleteFailed{failure};
    }
    if (!CLIP(line.ItemID.view()).empty()) releaseSerialUnits(line);
    CLEAR(ARDETB);
    ARDB.DETAILID = line.DETAILID;
    GET(ARDETB, ARDB.KEYDETAILID);
    check("Getting ARDetB");
    DELETE(ARDETB);
    check("Deleting ARDetB");
  }
  deleteCommissions(invoiceID);
  CLEAR(ARINVB);
  ARIB.InvoiceID = invoiceID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  check("Getting ARInvB");
  ARINVBRecord invoice = ARIB;
  DELETE(ARINVB);
  check("Deleting ARInvB");
  ARIB = invoice;
}

File* const deleteFiles[] = {&ARINVB, &ARDETB, &ARINVC, &INITEM, &INMASTER, &INPURCH};

}  // namespace UnpostedInvoiceDeleteInternal

bool DeleteUnpostedInvoice(ULONG invoiceID, std::string& failure) {
  using namespace UnpostedInvoiceDeleteInternal;
  std::vector<File*> opened;
  for (File* file : deleteFiles) {
    if (IsOpen(*file)) continue;
    OPEN(*file);
    if (ERRORCODE() != 0) {
      failure = ERROR() + " Opening " + NAME(*file);
      for (File* f : opened) CLOSE(*f);
      return false;
    }
    opened.push_back(file);
  }
  bool deleted = false;
  LOGOUT(5, std::span<File* const>(deleteFiles));
  if (ERRORCODE() != 0) {
    failure = ERROR() + " Starting the delete";
  } else {
    try {
      deleteInvoice(invoiceID);
      COMMIT();
      deleted = ERRORCODE() == 0;
      if (!deleted) failure = ERROR() + " Committing the delete";
    } catch (const DeleteFailed& failed) {
      ROLLBACK();
      failure = failed.what;
    }
  }
  for (File* file : opened) CLOSE(*file);
  return deleted;
}

}  // namespace kv
