// What the statement e-mail window does with the run's queue, apart from
// the window: which rows may be tagged and are mailed, each customer's own
// PDF cut out of the run's PDF, the PDF of the statements not mailed, and
// the hand-off file of the outside mail program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"
#include "reports/statements/StatementEmailQueue.h"

namespace kv {

// A row may be tagged when it has an address that is not invalid; only
// tagged rows with a valid address are mailed.
bool StatementRowMayBeTagged(const StatementEmailRow& row);
bool IsStatementMailed(const StatementEmailRow& row);

// The customers of the queue: rows whose customer differs from the row
// before (a customer's rows stand together).
std::size_t StatementCustomerCount(const std::vector<StatementEmailRow>& queue);

// A customer's own PDF beside the run's: the run's name less ".pdf", a
// blank, the customer ID and ".pdf" ("Customer Statement 1042.pdf").
std::string StatementAttachmentName(std::string_view runPdf, ULONG customerId);

enum class StatementCut {
  Done,        // every row concerned named; its file is there when it could be cut
  PagesDiffer  // a user-designed form's PDF does not hold one page per customer: nothing cut
};
// Cuts the own PDF of every tagged row's customer, or with `viewCustomer`
// of that one customer only; each customer's file is written once and named
// in all its rows concerned. A queue of one customer gets the whole run's
// PDF. A user-designed form prints one page a customer, the customer's
// place among the queued customers: its PDF is cut only when its pages are
// exactly as many as the customers, else any page could be another's.
StatementCut CutStatementPdfs(std::vector<StatementEmailRow>& queue, std::string_view runPdf, ULONG viewCustomer,
                              bool userDesigned);
// The row's own file has been cut.
bool HasStatementPdf(const StatementEmailRow& row);

// The refusal of a user-designed form's PDF whose pages are not one per
// customer, after the product's name.
std::string PagesDifferText(std::string_view productName);

// The pages of the untagged rows, joined by ","; a customer's pages once
// however many of its rows are untagged. "" when every row is tagged.
std::string UntaggedStatementPages(const std::vector<StatementEmailRow>& queue);
// Writes those pages of the run's PDF to `target`; what went wrong is told
// as it happens. True when the file was written.
bool WriteUntaggedStatementsPdf(const std::string& pages, std::string_view runPdf, const std::string& target);

// The lines of the hand-off file: a Recipient for each mailed row whose PDF
// was cut (the contact as its name, the text, the customer's PDF), every
// value escaped.
std::vector<std::string> StatementHandOffLines(const std::vector<StatementEmailRow>& queue,
                                               std::string_view company, std::string_view subject,
                                               std::string_view text);

}  // namespace kv
