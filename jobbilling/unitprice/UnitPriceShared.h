// What the unit-price billing procedures share: the values the worksheet,
// its line form and the invoice run hand each other (one set per thread),
// the cost record of a unit-price line, the reading of a job's lines, and
// the company's "Unit Price Billing" options record with its two
// agreement texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/File.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/JCCOST.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/runtime/Types.h"

namespace kv {

struct UnitPriceHandOff {
  // Set by the line form's OK: the worksheet goes on with the next line.
  BYTE EditNextLine = 0;
  // The customer and the payables batch last chosen in the invoice run.
  ULONG CUSTOMERID = 0;
  USHORT APBATCHID = 0;
};

UnitPriceHandOff& UnitPriceBillingState();

// The cost record a line's cost code names (the first 14 characters: the
// cost code in 10, its type and group in 4), read into the JCCOST buffer;
// nothing when the job has none. JCCOST must be open; a failed read is
// told by `failed`.
std::optional<JCCOSTRecord> UnitPriceCostRecord(std::string_view jobID, std::string_view lineCostCode,
                                                bool* failed = nullptr);

// The job's lines in the key's order (KEYJOBID: the sort number;
// KEYJOBPHASE: the phase number). JCPHASE must be open. `failed` tells a
// read that failed before the end of the job's lines.
std::vector<JCPHASERecord> UnitPriceLines(std::string_view jobID, const Key& order, bool* failed = nullptr);

// Inside a billing transaction: the current figures of the job line
// `recordID` move into its prior ones and are kept as its last billed; a
// failed read or write stops the transaction (CheckBillingStep).
void MoveUnitPriceLineToPrior(ULONG recordID);

// The batch of the job's unposted unit-price billing, found by the job
// whatever its customer; nothing when it has none. ARINVB must be open; a
// failed read stops the billing transaction (CheckBillingStep). While such
// a billing stands, its undo in the batch list needs the figures it moved,
// so neither a second billing nor a move to prior may run.
std::optional<std::string> UnpostedUnitPriceBillingBatch(std::string_view jobID);
// Tells the user that the unposted billing in `batch` must be posted or
// deleted first.
void TellUnitPriceBillingExists(const std::string& batch);

// The name of the options record.
inline constexpr std::string_view UnitPriceOptionsName = "Unit Price Billing";

// The agreement texts a new options record starts with.
std::string DefaultFirstAgreementText();
std::string DefaultSecondAgreementText();

// The first (1) or second (2) agreement text of the options record, as
// stored: leading blanks kept, trailing blanks dropped.
std::string AgreementText(const ARLIMITSRecord& options, int which);

// Both texts into the record, each padded to its 500 characters.
void SetAgreementTexts(ARLIMITSRecord& options, std::string_view first, std::string_view second);

// Reads the options record into the ARLIMITS buffer; false when the
// company has none (ARLIMITS must be open).
bool FindUnitPriceOptions();

// An address block of three lines as the unit-price reports print it.
struct AddressLines {
  std::string line1, line2, line3;
};

// The statement's city line: "City, ST  ZIP", or "ST  ZIP" without a city.
std::string UnitPriceCityLine(std::string_view city, std::string_view state, std::string_view zip);
// Two address lines and a city line, the city line moving up into a blank
// second line.
AddressLines StatementAddress(std::string_view address1, std::string_view address2, std::string_view cityLine);
// The voucher's block: the address lines that are set, then the city line,
// blanks after them.
AddressLines VoucherAddress(std::string_view address1, std::string_view address2, std::string_view cityLine);

}  // namespace kv
