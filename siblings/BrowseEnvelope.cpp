// BrowseEnvelope: prints names and addresses on #10 envelopes or mailing
// labels, through the report frame: one envelope or label per address.
//
// REPORTFILTER names the record: the file's name padded to 10 characters
// and the record's number ("ARCust    12", "ARShipTo  7", a contact of the
// contact manager "CMMaster  4"), or a job's architect or site by the job's
// ID as stored ("JCArch    102400    ", "JCHeader  102400    "). "CMGroup"
// asks for the recipients of a contact group as GLOGroupQue holds them: each
// row names its record by its source file (contacts, employees, vendors or
// customers) and number, and each recipient with an address gets an
// envelope or label of its own. A form that is editing that very record
// passes it in its buffer, unsaved changes and all, and the envelope shows
// what the form shows; any other record is read from the file, and the
// caller's buffer and current record are put back afterwards. A name that
// is not one of these files, a number that is not a number, or a record
// that is not there tells the user and prints nothing; so does a group of
// which no recipient has an address. GLOBALRESPONSE answers 1 when the
// envelopes or labels were printed or previewed, 2 otherwise.
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/APVENDOR.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/CMMASTER.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/PREMP.h"
#include "platform/expression/Bindings.h"
#include "platform/reportengine/Report.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Procedures.h"
#include "platform/runtime/Strings.h"
#include "siblings/SiblingForms.h"
#include "platform/ui/WindowRuntime.h"

namespace kv {

namespace BrowseEnvelopeInternal {

// Controls of the window "P6$QUICKWINDOW".
constexpr int FormOption = 2;
constexpr int PrintButton = 5;
constexpr int CancelButton = 6;

// The forms, as LOC:Form holds them, and their reports.
constexpr BYTE EnvelopeForm = 1;
constexpr BYTE LabelForm = 2;
constexpr int EnvelopeReport = 7;
constexpr int LabelReport = 8;

constexpr std::size_t addressLines = 5;

struct Address {
  std::string name;
  std::vector<std::string> lines;  // name first; blank lines left out
};

std::string cityLine(std::string_view city, std::string_view state, std::string_view zip) {
  std::string line = CLIP(city);
  if (!CLIP(state).empty()) line += (line.empty() ? "" : ", ") + CLIP(state);
  if (!CLIP(zip).empty()) line += (line.empty() ? "" : "  ") + CLIP(zip);
  return line;
}

Address addressOf(std::initializer_list<std::string> lines) {
  Address a;
  for (const std::string& line : lines) {
    std::string text = CLIP(line);
    if (!text.empty()) a.lines.push_back(text);
  }
  if (!a.lines.empty()) a.name = a.lines.front();
  return a;
}

Address customerAddress() {
  return addressOf({std::string(ARC.CustomerName.view()), std::string(ARC.Address.view()),
                    std::string(ARC.Address2.view()), cityLine(ARC.City.view(), ARC.State.view(), ARC.Zip.view())});
}

Address shipToAddress() {
  return addressOf({std::string(ARS.Name.view()), std::string(ARS.Address1.view()), std::string(ARS.Address2.view()),
                    cityLine(ARS.City.view(), ARS.State.view(), ARS.Zip.view())});
}

// The architect of the job in the JCHEADER buffer.
Address architectAddress() {
  return addressOf({std::string(JCH.ArchitectName.view()), std::string(JCH.ArchitectAddress.view()),
                    std::string(JCH.ArchitectAddress2.view()),
                    cityLine(JCH.ArchitectCity.view(), JCH.ArchitectState.view(), JCH.ArchitectZip.view())});
}

// A contact of the contact manager: the person, then the company.
Address contactAddress() {
  return addressOf({std::string(CMM.Contact.view()), std::string(CMM.Name.view()), std::string(CMM.Address1.view()),
                    std::string(CMM.Address2.view()), cityLine(CMM.City.view(), CMM.State.view(), CMM.Zip.view())});
}

Address employeeAddress() {
  return addressOf({std::string(PRE.FullName.view()), std::string(PRE.Address1.view()),
                    std::string(PRE.Address2.view()), cityLine(PRE.City.view(), PRE.State.view(), PRE.Zip.view())});
}

Address vendorAddress() {
  return addressOf({std::string(APV.VendorName.view()), std::string(APV.Address.view()),
                    std::string(APV.Address2.view()), cityLine(APV.City.view(), APV.State.view(), APV.Zip.view())});
}

// The job's own (site) address.
Address siteAddress() {
  return addressOf({std::string(JCH.JobName.view()), std::string(JCH.Address.view()), std::string(JCH.Address2.view()),
                    cityLine(JCH.City.view(), JCH.State.view(), JCH.Zip.view())});
}

// Keeps a file's buffer and current record while a record is read into it,
// and puts both back when it goes.
class KeptBuffer {
public:
  explicit KeptBuffer(File& file)
      : file_(file), bytes_(static_cast<const unsigned char*>(file.buffer()),
                            static_cast<const unsigned char*>(file.buffer()) + file.layout().recordSize()) {
    opened_ = file.relate().Open() == Level::Benign;
    position_ = opened_ ? POSITION(file) : 0;
  }
  ~KeptBuffer() {
    if (position_) GET(file_, position_);
    std::memcpy(file_.buffer(), bytes_.data(), bytes_.size());
    if (opened_) file_.relate().Close();
  }
  KeptBuffer(const KeptBuffer&) = delete;
  KeptBuffer& operator=(const KeptBuffer&) = delete;

  bool opened() const { return opened_; }

private:
  File& file_;
  std::vector<unsigned char> bytes_;
  std::int64_t position_ = 0;
  bool opened_ = false;
};

// A file whose records are named by a number, and how its address reads.
struct NumberedFile {
  const char* name;  // as REPORTFILTER and the recipients name it, in capitals
  File* file;
  const Key* key;
  ULONG (*number)();  // the number of the record in the buffer
  void (*setNumber)(ULONG);
  Address (*address)();
};

const NumberedFile numberedFiles[] = {
    {"ARCUST", &ARCUST, &ARCUSTRecord::KEYCUSTOMERID, [] { return ULONG(ARC.CustomerID); },
     [](ULONG n) { ARC.CustomerID = n; }, customerAddress},
    {"ARSHIPTO", &ARSHIPTO, &ARSHIPTORecord::KEYRECORDID, [] { return ULONG(ARS.RECORDID); },
     [](ULONG n) { ARS.RECORDID = n; }, shipToAddress},
    {"CMMASTER", &CMMASTER, &CMMASTERRecord::KEYRECORDID, [] { return ULONG(CMM.RecordID); },
     [](ULONG n) { CMM.RecordID = n; }, contactAddress},
    {"PREMP", &PREMP, &PREMPRecord::KEYEMPLOYEEID, [] { return ULONG(PRE.EmployeeID); },
     [](ULONG n) { PRE.EmployeeID = n; }, employeeAddress},
    {"APVENDOR", &APVENDOR, &APVENDORRecord::KEYVENDORID, [] { return ULONG(APV.VendorID); },
     [](ULONG n) { APV.VendorID = n; }, vendorAddress},
};

const NumberedFile* numberedFile(std::string_view name) {
  std::string wanted = UPPER(CLIP(name));
  for (const NumberedFile& f : numberedFiles) {
    if (wanted == f.name) return &f;
  }
  return nullptr;
}

std::optional<ULONG> numberOf(std::string_view text) {
  std::string digits = TRIM(text);
  ULONG number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// The address of the record REPORTFILTER names, or none.
std::optional<Address> namedAddress() {
  std::string request(REPORTFILTER.view());
  std::string file = UPPER(CLIP(request.substr(0, std::min<std::size_t>(10, request.size()))));
  if (file == "JCARCH" || file == "JCHEADER") {
    const std::string job = TRIM(request.size() > 10 ? request.substr(10) : std::string());
    if (job.empty()) return std::nullopt;
    Address (*address)() = file == "JCARCH" ? architectAddress : siteAddress;
    if (UPPER(CLIP(JCH.JobID.view())) == UPPER(job)) return address();
    KeptBuffer kept(JCHEADER);
    JCH.JobID = job;
    if (!kept.opened() || ACCESS::JCHEADER.TryFetch(JCHEADERRecord::KEYJOBID) != Level::Benign) return std::nullopt;
    return address();
  }
  std::optional<ULONG> number = numberOf(request.size() > 10 ? std::string_view(request).substr(10) : "");
  const NumberedFile* numbered = numberedFile(file);
  if (!number || !numbered) return std::nullopt;
  if (numbered->number() == *number) return numbered->address();
  KeptBuffer kept(*numbered->file);
  numbered->setNumber(*number);
  if (!kept.opened() || numbered->file->access().TryFetch(*numbered->key) != Level::Benign) return std::nullopt;
  return numbered->address();
}

// The addresses of the group's recipients, in the list's order; a
// recipient whose record is gone or has no address gets none.
std::vector<Address> groupAddresses() {
  std::vector<Address> addresses;
  std::map<File*, std::unique_ptr<KeptBuffer>> kept;
  for (long row = 1; row <= GLOGroupQue.Records(); ++row) {
    GLOGroupQue.Get(row);
    const NumberedFile* numbered = numberedFile(GLOGroupQue.SourceFile.view());
    if (!numbered || numbered == numberedFile("ARSHIPTO")) continue;
    std::unique_ptr<KeptBuffer>& buffer = kept[numbered->file];
    if (!buffer) buffer = std::make_unique<KeptBuffer>(*numbered->file);
    if (!buffer->opened()) continue;
    CLEAR(*numbered->file);
    numbered->setNumber(static_cast<ULONG>(GLOGroupQue.RecordID));
    if (numbered->file->access().TryFetch(*numbered->key) != Level::Benign) continue;
    Address address = numbered->address();
    if (!address.lines.empty()) addresses.push_back(std::move(address));
  }
  return addresses;
}

// The envelopes or labels: a run of the report frame whose records are the
// addresses, one envelope or label each.
class AddressReport : public ReportFrame {
public:
  AddressReport(const std::vector<Address>& addresses, bool envelope)
      : ReportFrame("BrowseEnvelope", "zunmisc$zunmisc", envelope ? EnvelopeReport : LabelReport),
        addresses_(addresses) {
    PdfName = envelope ? "Envelope.pdf" : "Label.pdf";
    for (std::size_t i = 0; i < addressLines; ++i) Names.bindVariable("LOC:Line" + std::to_string(i + 1), lines_[i]);
    returnName_ = CLIP(CompanyName.view());
    Names.bindVariable("LOC:ReturnName", returnName_);
  }

protected:
  int ReadNext() override {
    if (next_ >= addresses_.size()) return ErrorCode::RecordNotAvailable;
    const Address& address = addresses_[next_++];
    for (std::size_t i = 0; i < addressLines; ++i) lines_[i] = i < address.lines.size() ? address.lines[i] : "";
    return ErrorCode::NoError;
  }
  void TakeRecord() override { report().print("?DETAIL"); }

private:
  const std::vector<Address>& addresses_;
  std::size_t next_ = 0;
  STRING<50> lines_[addressLines];
  STRING<40> returnName_;
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, std::vector<Address> addresses, std::string shownName)
      : FrameWindowManager("BrowseEnvelope"), QuickWindow(window), addresses_(std::move(addresses)),
        shownName_(std::move(shownName)) {
    Names.bindVariable("LOC:AddressName", addressName_);
    Names.bindVariable("LOC:Form", form_);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = FormOption;
    AddItem(CancelButton, RequestCancelled);
    addressName_ = shownName_;
    OpenFrameWindow(QuickWindow, &Names);
    SetUpResizer();
    ApplyUserFont();
    AlertFrameKeys();
    SetUpHelp("BrowseEnvelope");
    return Level::Benign;
  }

  int TAKEACCEPTED() override {
    int level = FrameWindowManager::TAKEACCEPTED();
    if (ACCEPTED() == PrintButton) {
      AddressReport report(addresses_, form_ != LabelForm);
      SETRESPONSE(report.Run() == RequestCompleted ? RequestCompleted : RequestCancelled);
    }
    return level;
  }

private:
  Window& QuickWindow;
  std::vector<Address> addresses_;
  std::string shownName_;
  Bindings Names;
  STRING<50> addressName_;
  BYTE form_ = EnvelopeForm;
};

}  // namespace BrowseEnvelopeInternal

void BrowseEnvelope() {
  using namespace BrowseEnvelopeInternal;
  std::vector<Address> addresses;
  std::string shownName;
  if (UPPER(TRIM(REPORTFILTER.view())) == "CMGROUP") {
    addresses = groupAddresses();
    shownName = addresses.size() == 1 ? addresses.front().name
                                      : "Each of " + std::to_string(addresses.size()) + " recipients";
  } else if (std::optional<Address> address = namedAddress(); address && !address->lines.empty()) {
    shownName = address->name;
    addresses.push_back(std::move(*address));
  }
  if (addresses.empty()) {
    MESSAGE("There is no address to print.", "Print Envelope/Label", Icon::Exclamation);
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  Window QuickWindow("zunmisc$zunmisc", "P6$QUICKWINDOW");
  ThisWindow manager(QuickWindow, std::move(addresses), std::move(shownName));
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(BrowseEnvelope);

}  // namespace kv
