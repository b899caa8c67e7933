// The parameters block: a saved aging format's selection restated in
// lines, as the aging report's page footer prints them, the on-screen view
// shows them and the export ends with them. The history and open-as-of
// reports build theirs on the same lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dictionary/ARLIMITS.h"
#include "reports/aging/AgingSelection.h"

namespace kv {

// What the lines need besides the format: the state's name, a fiscal
// period's label, and the employee the run is restricted to ("" none).
struct ParameterSources {
  std::string stateName;
  std::function<std::string(ULONG)> periodLabel;
  std::string restrictedManager;
  // The caption of a customer's (job false) or job's user-defined field 1 to 15.
  std::function<std::string(bool job, ULONG number)> userDefinedCaption;
};

// The lines in order, with the ranges as the format holds them (before
// their open ends are closed).
std::vector<std::string> AgingParameterLines(const ARLIMITSRecord& format, const FormatListRows& lists,
                                             const ParameterSources& sources);

// The lines the three reports' blocks share, each added to `lines`: the
// customer range ("Customers from 1 to 8") or list, nothing without a
// customer selection; the same for jobs; the receivables accounts
// ("Receivables Accouts: 1200 to 1300", or "Receivables Account: 1200" for
// one); the fiscal periods ("Fiscal Periods from (4)04/25 to (6)06/25", or
// "Fiscal Period (4)04/25" for one).
void AddCustomerSelectionLine(std::vector<std::string>& lines, const ARLIMITSRecord& format,
                              const FormatListRows& lists);
void AddJobSelectionLine(std::vector<std::string>& lines, const ARLIMITSRecord& format, const FormatListRows& lists);
void AddAccountRangeLine(std::vector<std::string>& lines, const ARLIMITSRecord& format);
void AddFiscalPeriodsLine(std::vector<std::string>& lines, const ARLIMITSRecord& format,
                          const ParameterSources& sources);

// The menu the aging and history reports are run from, as their blocks open.
inline constexpr const char* AgingAndHistoryMenu = "Accounts Receivable > Reports > Aging & History Reports";

// More lines the blocks share, each added to `lines` when the format asks
// for it: the menu and "Report Title: ..." that open every block; the
// project manager ("Project Manager: Dana Ruiz"); the invoice kinds alone
// ("Trade Invoices Only", "Progress Invoices Only"); one "... are excluded"
// line per invoice or receipt kind the format leaves out, invoices first;
// the invoice numbers ("Invoice Numbers from 1001 to 1010", or "Invoice
// Number 1001 only"); the sales representative; the employee the run is
// restricted to ("Jobs managed by Ian Cole only").
void AddHeadingLines(std::vector<std::string>& lines, const std::string& menu, const ARLIMITSRecord& format);
void AddProjectManagerLine(std::vector<std::string>& lines, const ARLIMITSRecord& format);
void AddInvoiceKindsOnlyLine(std::vector<std::string>& lines, const ARLIMITSRecord& format);
void AddExcludedKindLines(std::vector<std::string>& lines, const ARLIMITSRecord& format);
void AddInvoiceNumbersLine(std::vector<std::string>& lines, const ARLIMITSRecord& format);
void AddSalesRepresentativeLine(std::vector<std::string>& lines, const ARLIMITSRecord& format);
void AddRestrictedManagerLine(std::vector<std::string>& lines, const ParameterSources& sources);

// "Invoice Date between 04/01/25 and 04/30/25": the format's date range
// after the date it limits.
std::string DateRangeLine(const std::string& limited, const ARLIMITSRecord& format);

// "Job User Defined: Region = North"; the heading alone for a row that
// names no field.
std::string UserDefinedParameterLine(const UserDefinedListRow& row, const ParameterSources& sources);

// "Customers: 1 2 3 ..." cut at the first blank among positions 90 to 100
// and ended with "..." when longer than 99 characters.
std::string CutListLine(const std::string& line);

// The parameters process-wide: the last run's lines, for the view.
extern std::vector<std::string> LimitStringQueue;

}  // namespace kv
