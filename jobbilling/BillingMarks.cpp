#include "jobbilling/BillingMarks.h"

#include <algorithm>
#include <cctype>

#include "jobbilling/JobBillingShared.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APINV.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/INMASTER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace BillingMarksInternal {

bool employee(ULONG id) {
  CLEAR(PREMP);
  PRE.EmployeeID = id;
  GET(PREMP, PRE.KEYEMPLOYEEID);
  return ERRORCODE() == 0;
}

// The number written between "EMP(" and the next ")".
std::optional<ULONG> employeeNamed(const std::string& description) {
  std::size_t at = description.find("EMP(");
  if (at == std::string::npos) return std::nullopt;
  std::size_t close = description.find(')', at + 4);
  std::string digits = description.substr(at + 4, close == std::string::npos ? std::string::npos : close - at - 4);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return std::nullopt;
  }
  return static_cast<ULONG>(std::stoul(digits));
}

}  // namespace BillingMarksInternal

bool BillableTransaction(const GLTRANSRecord& cost) {
  const std::string code = CLIP(cost.CostCode.view());
  return CLIP(cost.SubsidiaryID.view()) == "J" && !code.empty() && code != "0000000000";
}

std::optional<std::vector<GLTRANSRecord>> MarkedTransactions(const std::string& jobID) {
  using namespace BillingMarksInternal;
  std::vector<GLTRANSRecord> rows;
  CLEAR(GLTRANS);
  GLT.JobID = jobID;
  SET(GLT.KEYJOBID, GLT.KEYJOBID);
  for (;;) {
    NEXT(GLTRANS);
    if (ERRORCODE() == ErrorCode::RecordNotAvailable) break;
    if (ERRORCODE() != 0) return std::nullopt;
    if (UPPER(CLIP(GLT.JobID.view())) != UPPER(CLIP(jobID))) break;
    if (BillableTransaction(GLT) && GLT.BILLED != 0) rows.push_back(GLT);
  }
  return rows;
}

std::string TransactionDescription(const GLTRANSRecord& cost) {
  using namespace BillingMarksInternal;
  const std::string own = TRIM(cost.Description.view());
  std::string text;
  bool append = true;
  if (cost.EmployeeID != 0) {
    if (employee(cost.EmployeeID)) {
      text = "(" + std::to_string(cost.EmployeeID) + ") " + TRIM(PRE.LastName.view()) + ", " +
             TRIM(PRE.FirstName.view()) + " - ";
    } else {
      append = false;
    }
  } else if (cost.VendorID != 0) {
    CLEAR(APVENDOR);
    APV.VendorID = cost.VendorID;
    GET(APVENDOR, APV.KEYVENDORID);
    if (ERRORCODE() == 0) {
      text = "(" + std::to_string(cost.VendorID) + ") " + TRIM(APV.VendorName.view()).substr(0, 10) + " - ";
    }
  } else if (cost.CustomerID != 0) {
    CLEAR(ARCUST);
    ARC.CustomerID = cost.CustomerID;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    if (ERRORCODE() == 0) {
      text = "(" + std::to_string(cost.CustomerID) + ") " + TRIM(ARC.CustomerName.view()).substr(0, 10) + " - ";
    }
  }
  if (append) text = CLIP(text) + " " + own;
  if (std::optional<ULONG> named = employeeNamed(own); named && employee(*named)) {
    const std::string first = TRIM(PRE.FirstName.view());
    text = own + " " + TRIM(PRE.LastName.view()) + ", " + first.substr(0, std::min<std::size_t>(1, first.size())) + ".";
  }
  if (cost.APInvoiceID != 0) {
    CLEAR(APINV);
    API.InvoiceID = cost.APInvoiceID;
    GET(APINV, API.KEYINVOICEID);
    if (ERRORCODE() == 0 && !TRIM(API.InvoiceNo.view()).empty()) {
      text = ("APInv#" + TRIM(API.InvoiceNo.view()) + " - " + text).substr(0, 100);
    }
  }
  if (CLIP(cost.JOURNALID.view()) == "INV" && !CLIP(cost.ItemID.view()).empty() &&
      LTRIM(text).starts_with("Item:")) {
    const std::size_t comma = text.find(',');
    const std::size_t i = comma == std::string::npos ? CLIP(text).size() + 1 : comma + 1;
    CLEAR(INMASTER);
    INM.ItemID = cost.ItemID;
    GET(INMASTER, INM.KEYITEMID);
    if (ERRORCODE() == 0) {
      const std::string code = i > 7 ? text.substr(6, i - 7) : std::string();
      text = "(" + code + ")" + TRIM(INM.Description.view()) + (i - 1 < text.size() ? text.substr(i - 1) : "");
    }
  }
  return text.substr(0, 100);
}

bool BilledByUnpostedInvoice(const GLTRANSRecord& cost) {
  if (cost.BILLED != 2 || cost.BILLINGINVOICEID == 0) return false;
  CLEAR(ARINVB);
  ARIB.InvoiceID = cost.BILLINGINVOICEID;
  GET(ARINVB, ARIB.KEYINVOICEID);
  return ERRORCODE() == 0;
}

bool SaveBillingMarks(const std::vector<MarkChange>& changes, std::string& failure) {
  BillingFiles files{&GLTRANS, &ARINVB};
  if (!files.failure.empty()) {
    failure = files.failure;
    return false;
  }
  LOGOUT(5, GLTRANS);
  if (ERRORCODE() != 0) {
    failure = ERROR() + " Starting the save of the billed marks";
    return false;
  }
  try {
    for (const MarkChange& change : changes) {
      CLEAR(GLTRANS);
      GLT.RECORDID = change.recordID;
      GET(GLTRANS, GLT.KEYRECORDID);
      CheckBillingStep("Getting GLTrans");
      // Another station changed the mark since it was read: theirs stands.
      if ((GLT.BILLED != 0) != (change.billedWhenRead != 0)) continue;
      if (change.marked && GLT.BILLED == 0) {
        GLT.BILLED = 1;
      } else if (!change.marked && GLT.BILLED != 0 && !BilledByUnpostedInvoice(GLT)) {
        GLT.BILLED = 0;
        GLT.BILLINGINVOICEID = 0;
        GLT.AMOUNTBILLED = 0;
      } else {
        continue;
      }
      PUT(GLTRANS);
      CheckBillingStep("Saving GLTrans");
    }
    COMMIT();
    CheckBillingStep("Committing the billed marks");
  } catch (const BillingFailed& failed) {
    if (InTransaction()) ROLLBACK();
    failure = failed.what;
    return false;
  }
  return true;
}

}  // namespace kv
