/*
 * Answers the import's questions about customers, jobs, accounts, items, prices and the like from
 * caches filled on first use. A lookup that misses its cache clears the file's shared record
 * buffer, sets the key, reads, and stores the outcome, absence included, so a repeated key costs
 * no second read. A read that fails is also answered as absent, and the first such failure is kept
 * in failure, which the caller has to consult before trusting a negative answer. Code that adds or
 * changes a customer, job or equivalency must report it here, or the old answer stands.
 */
#include "invoices/import/ImportLookups.h"

#include "frame/CompanySetUp.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileManager.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/data/Scan.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/GLMASTER.h"
#include "platform/dictionary/INBIN.h"
#include "platform/dictionary/INLOC.h"
#include "platform/dictionary/INPRICE.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/PRTIMX.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Strings.h"

namespace kv {

// A file that cannot be opened fails the reads that follow, which keep the
// first failure.
ImportLookups::ImportLookups()
    : files_({&ACCESS::ARCUST, &ACCESS::JCHEADER, &ACCESS::GLMASTER, &ACCESS::INMASTER, &ACCESS::INPRICE, &ACCESS::INLOC,
              &ACCESS::INBIN, &ACCESS::ARTCODE, &ACCESS::PRTIMX, &ACCESS::ARINV, &ACCESS::SYSTEMS, &ACCESS::USERFILE,
              &ACCESS::JCCOST}) {
  if (ReadCompanySetUpRecord() == SetUpRecord::Read) company = SYS;
  else readFailed("Getting Systems");
  CLEAR(USERFILE);
  USR.USERID = UserID;
  GET(USERFILE, USR.KEYUSERID);
  // The two permissions are taken only from a user record that was read; otherwise they keep their
  // initial values.
  if (ERRORCODE() == 0) {
    mayAddCustomers = USR.ImportAddCustomers == 1;
    mayAddJobs = USR.ImportAddJobs == 1;
  }
}

// Tells a real failure from a plain "no such record", which is an ordinary answer and returns
// false. It must run straight after the read, because the next file operation replaces the error
// state. Later failures return true but do not overwrite the first message.
bool ImportLookups::readFailed(const char* what) {
  if (ERRORCODE() == 0 || ERRORCODE() == ErrorCode::RecordNotFound) return false;
  if (failure.empty()) failure = ERROR() + " " + what;
  return true;
}

// The pointer leads into the cache, not to the shared ARC buffer, so later reads do not disturb
// it. It must not be used after forgetCustomer has erased that id.
const ARCUSTRecord* ImportLookups::customer(ULONG id) {
  auto known = customers_.find(id);
  if (known == customers_.end()) {
    CLEAR(ARCUST);
    ARC.CustomerID = id;
    GET(ARCUST, ARC.KEYCUSTOMERID);
    std::optional<ARCUSTRecord> found;
    if (ERRORCODE() == 0) found = ARC;
    else readFailed("Getting ARCust");
    known = customers_.emplace(id, found).first;
  }
  return known->second ? &*known->second : nullptr;
}

std::optional<ULONG> ImportLookups::customerByExternalID(const std::string& externalID) {
  auto known = external_.find(externalID);
  if (known == external_.end()) {
    CLEAR(ARCUST);
    ARC.ExternalID = externalID;
    GET(ARCUST, ARC.KEYEXTERNALID);
    std::optional<ULONG> found;
    if (ERRORCODE() == 0) {
      found = ULONG(ARC.CustomerID);
      // The record just read also answers a later customer(id) without another read, and the
      // assignment replaces an absence cached earlier for that id.
      customers_[ARC.CustomerID] = ARC;
    } else {
      readFailed("Getting ARCust");
    }
    known = external_.emplace(externalID, found).first;
  }
  return known->second;
}

void ImportLookups::forgetCustomer(ULONG id) {
  customers_.erase(id);
  // This cache is keyed by external number, so the entries touched by one customer cannot be
  // picked out by id. A number cached as unknown may also belong to the customer just added, so
  // the whole cache goes.
  external_.clear();
}

// Null stands for an unknown job as well as for a failed read; both are cached and not tried again
// until forgetJob.
const JCHEADERRecord* ImportLookups::job(const std::string& jobID) {
  auto known = jobs_.find(jobID);
  if (known == jobs_.end()) {
    CLEAR(JCHEADER);
    JCH.JobID = jobID;
    GET(JCHEADER, JCH.KEYJOBID);
    std::optional<JCHEADERRecord> found;
    if (ERRORCODE() == 0) found = JCH;
    else readFailed("Getting JCHeader");
    known = jobs_.emplace(jobID, found).first;
  }
  return known->second ? &*known->second : nullptr;
}

// Needed once a job has been created: the earlier "not found" would otherwise keep answering for
// it.
void ImportLookups::forgetJob(const std::string& jobID) { jobs_.erase(jobID); }

bool ImportLookups::account(const std::string& account) {
  auto known = accounts_.find(account);
  if (known == accounts_.end()) {
    CLEAR(GLMASTER);
    GLM.Account = account;
    GET(GLMASTER, GLM.KEYACCOUNT);
    // Only the existence of the account is kept, none of its fields.
    bool found = ERRORCODE() == 0;
    if (!found) readFailed("Getting GLMaster");
    known = accounts_.emplace(account, found).first;
  }
  return known->second;
}

const INMASTERRecord* ImportLookups::item(const std::string& itemID) {
  auto known = items_.find(itemID);
  if (known == items_.end()) {
    CLEAR(INMASTER);
    INM.ItemID = itemID;
    GET(INMASTER, INM.KEYITEMID);
    std::optional<INMASTERRecord> found;
    if (ERRORCODE() == 0) found = INM;
    else readFailed("Getting INMaster");
    known = items_.emplace(itemID, found).first;
  }
  return known->second ? &*known->second : nullptr;
}

// Cached by item and level together, since an item may have a price at one level and none at
// another. An empty result means no price was found, which differs from a price of zero.
std::optional<Decimal> ImportLookups::price(const std::string& itemID, ULONG level) {
  auto key = std::make_pair(itemID, level);
  auto known = prices_.find(key);
  if (known == prices_.end()) {
    CLEAR(INPRICE);
    INP.ItemID = itemID;
    INP.PriceLevel = static_cast<USHORT>(level);
    GET(INPRICE, INP.KEYITEMLEVEL);
    std::optional<Decimal> found;
    if (ERRORCODE() == 0) found = Decimal(INP.Price);
    else readFailed("Getting INPrice");
    known = prices_.emplace(key, found).first;
  }
  return known->second;
}

bool ImportLookups::jobHasCostCode(const std::string& jobID, const std::string& costCode) {
  auto key = std::make_pair(jobID, costCode);
  auto known = costCodes_.find(key);
  if (known == costCodes_.end()) {
    // A company without job costing has no cost lines, so no line takes a cost code.
    if (!files_.opened()) return false;
    CLEAR(JCCOST);
    JCC.JobID = jobID;
    JCC.CostCode = costCode;
    bool found = false;
    ScanResult scan = ScanMatching(JCC.KEYJOBCODETYPE, 2, [&] {
      found = true;
      // One cost line is enough to prove the code, so the scan ends at the first match and does
      // not read the rest.
      return ScanStep::Stop;
    });
    if (scan.failed()) readFailed("Getting JCCost");
    known = costCodes_.emplace(key, found).first;
  }
  return known->second;
}

// An unknown location is cached as false, so a file that repeats a wrong one on every line causes
// a single read.
bool ImportLookups::location(const std::string& location) {
  auto known = locations_.find(location);
  if (known == locations_.end()) {
    CLEAR(INLOC);
    INL.LocationID = location;
    GET(INLOC, INL.KEYLOCATIONID);
    bool found = ERRORCODE() == 0;
    if (!found) readFailed("Getting INLoc");
    known = locations_.emplace(location, found).first;
  }
  return known->second;
}

bool ImportLookups::area(const std::string& location, const std::string& area) {
  // The tab keeps the two parts apart: without it, location "A1" with area "2" and location "A"
  // with area "12" would both give "A12".
  std::string key = location + '\t' + area;
  auto known = areas_.find(key);
  if (known == areas_.end()) {
    CLEAR(INBIN);
    INBN.LOCATIONID = location;
    INBN.BINID = area;
    GET(INBIN, INBN.KEYLOCBIN);
    bool found = ERRORCODE() == 0;
    if (!found) readFailed("Getting INBin");
    known = areas_.emplace(key, found).first;
  }
  return known->second;
}

// Returns a pointer into the cache, or null when the code is unknown or its read failed.
const ARTCODERecord* ImportLookups::taxCode(const std::string& code) {
  auto known = taxCodes_.find(code);
  if (known == taxCodes_.end()) {
    CLEAR(ARTCODE);
    ART.TAXCODE = code;
    GET(ARTCODE, ART.KEYTAXCODE);
    std::optional<ARTCODERecord> found;
    if (ERRORCODE() == 0) found = ART;
    else readFailed("Getting ARTCode");
    known = taxCodes_.emplace(code, found).first;
  }
  return known->second ? &*known->second : nullptr;
}

// The first question about a source loads all its rows, and later ones are answered from memory.
// Stored numbers are trimmed and compared exactly, so external has to come without trailing
// blanks.
std::optional<std::string> ImportLookups::equivalent(ULONG limitID, const std::string& external) {
  auto source = equivalents_.find(limitID);
  if (source == equivalents_.end()) {
    std::map<std::string, std::string> rows;
    CLEAR(PRTIMX);
    PRTX.PRLIMITID = limitID;
    ScanResult scan = ScanMatching(PRTX.KEYPRLIMITID, 1, [&] {
      // The first row of a number counts.
      rows.emplace(CLIP(PRTX.ImportCode.view()), CLIP(PRTX.TYPE.view()));
    });
    // The scan's own result decides here, so this does not go through readFailed. Rows met before
    // the failure stay cached and the scan is not repeated.
    if (scan.failed() && failure.empty()) failure = ERROR() + " Getting PRTimX";
    source = equivalents_.emplace(limitID, std::move(rows)).first;
  }
  auto row = source->second.find(external);
  if (row == source->second.end()) return std::nullopt;
  return row->second;
}

void ImportLookups::addEquivalent(ULONG limitID, const std::string& external, const std::string& customer) {
  // Called only to load the source's rows. Without it, the next line would create an empty map for
  // the source, and equivalent would take that as loaded and never read the file.
  equivalent(limitID, external);
  // Assignment lets the new customer replace a row already loaded, whereas loading keeps the first
  // row of a number.
  equivalents_[limitID][external] = customer;
}

bool ImportLookups::posted(const std::string& invoiceNumber) {
  if (!posted_) {
    // Created before the scan, so the file is read once even if it is empty or the scan fails. The
    // set is a snapshot from the first question; invoices posted afterwards are not in it.
    posted_.emplace();
    ScanResult scan = ScanFile(ARINV, [&] {
      std::string number = CLIP(ARI.InvoiceNo.view());
      // Invoices without a number are left out, so a blank number never counts as posted.
      if (!number.empty()) posted_->insert(number);
    });
    if (scan.failed() && failure.empty()) failure = ERROR() + " Getting ARInv";
  }
  return posted_->contains(invoiceNumber);
}

}  // namespace kv
