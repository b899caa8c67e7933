// BrowseEnvelope: prints the name and address of a customer or a ship-to
// address on a #10 envelope or a mailing label, through the report frame.
//
// REPORTFILTER names the record: the file's name padded to 10 characters
// and the record's number ("ARCust    12", "ARShipTo  7"), or a job's
// architect or site by the job's ID as stored ("JCArch    102400    ",
// "JCHeader  102400    "). A form that is
// editing that very record passes it in its buffer, unsaved changes and all,
// and the envelope shows what the form shows; any other record is read from
// the file, and the caller's buffer and current record are put back
// afterwards. A name that is not one of the two files, a number that is not
// a number, or a record that is not there tells the user and prints nothing.
// GLOBALRESPONSE answers 1 when the envelope or label was printed or
// previewed, 2 otherwise.
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/FrameWindowManager.h"
#include "frame/ReportFrame.h"
#include "platform/data/FileErrors.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARSHIPTO.h"
#include "platform/dictionary/JCHEADER.h"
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

constexpr std::size_t addressLines = 4;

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
  if (!number) return std::nullopt;
  if (file == "ARCUST") {
    if (ARC.CustomerID == *number) return customerAddress();
    KeptBuffer kept(ARCUST);
    ARC.CustomerID = *number;
    if (!kept.opened() || ACCESS::ARCUST.TryFetch(ARCUSTRecord::KEYCUSTOMERID) != Level::Benign) return std::nullopt;
    return customerAddress();
  }
  if (file == "ARSHIPTO") {
    if (ARS.RECORDID == *number) return shipToAddress();
    KeptBuffer kept(ARSHIPTO);
    ARS.RECORDID = *number;
    if (!kept.opened() || ACCESS::ARSHIPTO.TryFetch(ARSHIPTORecord::KEYRECORDID) != Level::Benign) return std::nullopt;
    return shipToAddress();
  }
  return std::nullopt;
}

// One envelope or label: a run of the report frame over one address.
class AddressReport : public ReportFrame {
public:
  AddressReport(const Address& address, bool envelope)
      : ReportFrame("BrowseEnvelope", "zunmisc$zunmisc", envelope ? EnvelopeReport : LabelReport) {
    PdfName = envelope ? "Envelope.pdf" : "Label.pdf";
    for (std::size_t i = 0; i < addressLines; ++i) {
      if (i < address.lines.size()) lines_[i] = address.lines[i];
      Names.bindVariable("LOC:Line" + std::to_string(i + 1), lines_[i]);
    }
    returnName_ = CLIP(CompanyName.view());
    Names.bindVariable("LOC:ReturnName", returnName_);
  }

protected:
  // The one address is the run's only record.
  int ReadNext() override { return std::exchange(printed_, true) ? ErrorCode::RecordNotAvailable : ErrorCode::NoError; }
  void TakeRecord() override { report().print("?DETAIL"); }

private:
  STRING<50> lines_[addressLines];
  STRING<40> returnName_;
  bool printed_ = false;
};

class ThisWindow : public FrameWindowManager {
public:
  ThisWindow(Window& window, Address address)
      : FrameWindowManager("BrowseEnvelope"), QuickWindow(window), address_(std::move(address)) {
    Names.bindVariable("LOC:AddressName", addressName_);
    Names.bindVariable("LOC:Form", form_);
  }

  int Init() override {
    if (int level = InitFrame()) return level;
    FirstField = FormOption;
    AddItem(CancelButton, RequestCancelled);
    addressName_ = address_.name;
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
      AddressReport report(address_, form_ != LabelForm);
      SETRESPONSE(report.Run() == RequestCompleted ? RequestCompleted : RequestCancelled);
    }
    return level;
  }

private:
  Window& QuickWindow;
  Address address_;
  Bindings Names;
  STRING<50> addressName_;
  BYTE form_ = EnvelopeForm;
};

}  // namespace BrowseEnvelopeInternal

void BrowseEnvelope() {
  using namespace BrowseEnvelopeInternal;
  std::optional<Address> address = namedAddress();
  if (!address || address->lines.empty()) {
    MESSAGE("There is no address to print.", "Print Envelope/Label", Icon::Exclamation);
    GLOBALRESPONSE = RequestCancelled;
    return;
  }
  Window QuickWindow("zunmisc$zunmisc", "P6$QUICKWINDOW");
  ThisWindow manager(QuickWindow, *address);
  GLOBALRESPONSE = static_cast<BYTE>(manager.Run());
}

KV_INTERNAL_PROCEDURE(BrowseEnvelope);

}  // namespace kv
