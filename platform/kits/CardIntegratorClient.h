// The card device server of card-processor setting 2's integrator: our own
// client in the place of the card device vendor's integrator control. Its
// calls are the control's: the setup document is loaded, the transaction
// fields are set, one transaction method runs, and the results are read.
// The setup and the fields go to the device server together, as one XML
// document, when the method runs:
//
//   <IntegratorRequest>
//     <Document><Params MachineNameIP=".." Port="9010" ... /></Document>
//     <Method>CreditSale</Method>
//     <TransFields><AmountTotal>12.50</AmountTotal><Cashier>JD</Cashier>
//       <UniqueTransRef>..</UniqueTransRef></TransFields>
//   </IntegratorRequest>
//
// and the server answers
//
//   <IntegratorReply><LoadSetup>-1</LoadSetup><Result>-1</Result>
//     <ResultsFields><ApprovalNumberResult>..</ApprovalNumberResult>
//       <UniqueTransId>..</UniqueTransId><CVVResponseCode>..</CVVResponseCode>
//       <MaskedAccount>..</MaskedAccount></ResultsFields></IntegratorReply>
//
// LoadSetup and Result are the control's return values: -1 ready, -1
// approved.
//
// Settings, in the section "Blenmar Korvane" of the installation's set-up
// file: "CardIntegratorHost" (the device server's host name or address; no
// default: blank names no server), "CardIntegratorPort" (default 9010),
// "CardIntegratorServerID" (default "48395"); the device server is reached
// over HTTPS, its certificate verified against "CardCABundle" (blank: the
// system's), host names pinned by "CardServerResolve" as for the device
// client (CardDeviceClient.h). Neither requests nor replies are logged.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct CardIntegratorSettings {
  std::string host;
  std::string port = "9010";
  std::string serverID = "48395";
  std::string caBundle;
  std::vector<std::string> resolve;
  // The device shows its own screens and waits for the card: the cashier
  // and the customer take their time.
  long replySeconds = 180;
};

CardIntegratorSettings ReadCardIntegratorSettings(std::string_view iniFile);
// The settings of the installation's set-up file, "\QXSetup.ini" in INIPATH.
CardIntegratorSettings InstallationCardIntegratorSettings();

// The setup document the control loads: one line, the attributes in the
// control's order.
std::string IntegratorSetupDocument(const CardIntegratorSettings& settings);

class CardIntegratorClient {
public:
  explicit CardIntegratorClient(CardIntegratorSettings settings);

  // Whether a device server is named at all; without one nothing can be sent.
  bool HasServer() const { return !settings_.host.empty(); }

  // Keeps the setup document for the transaction; -1 when it is a document
  // the control can load, 0 otherwise (the server's own answer to it comes
  // with the transaction, see SetupResult).
  long LoadSetup(std::string_view setup);
  // Sets one of the transaction fields ("AmountTotal", "Cashier",
  // "UniqueTransRef").
  void SetTransField(std::string_view name, std::string_view value);
  // Runs a transaction method (CreditSale, GiftRedeem, GiftAddValue,
  // GiftBalance, GenericVoid): its result, -1 approved. Nothing is approved
  // when the server did not answer or could not load the setup.
  long Run(std::string_view method);
  // The server's answer to the setup: -1 loaded; when nothing answered, the
  // transfer library's error number.
  long SetupResult() const { return setupResult_; }
  // Whether the last transaction's request reached the server whole and no
  // reply it could read came back: the server may have carried it out.
  bool LastRequestUnanswered() const { return unanswered_; }
  // A results field of the last transaction ("ApprovalNumberResult",
  // "UniqueTransId", "CVVResponseCode", "MaskedAccount"); "" when absent.
  std::string ResultsField(std::string_view name) const;

private:
  std::string requestDocument(std::string_view method) const;

  CardIntegratorSettings settings_;
  std::string setup_;
  std::vector<std::pair<std::string, std::string>> fields_;
  std::map<std::string, std::string, std::less<>> results_;
  long setupResult_ = 0;
  bool unanswered_ = false;
};

}  // namespace kv
