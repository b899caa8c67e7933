// BrowseARStatementLimits: "Customer Statements", the list of the saved
// statement formats; Print starts a statement run on the highlighted
// format. Opening the list clears the user's own rows of the statement
// work files, so that the user's next run starts from empty ones.
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "reports/formats/FormatKinds.h"
#include "reports/formats/FormatListWindow.h"
#include "reports/statements/StatementRun.h"
#include "reports/statements/StatementWorkRows.h"

namespace kv {

namespace BrowseARStatementLimitsInternal {

void clearOwnWorkRows() {
  for (std::string_view label : StatementWorkFiles) RemoveUserWorkRows(label, UserID.view());
}

const FormatFamily statementFamily{
    .procedure = "BrowseARStatementLimits",
    .kind = StatementKind,
    .form = "UpdateARStatementLimits",
    .favoriteName = "A/R Statement",
    .helpTopic = "html/AR_Customer_Statements.htm",
    .runReport = RunStatements,
    .viewMode = 0,
    .beforeOpening = clearOwnWorkRows,
};

}  // namespace BrowseARStatementLimitsInternal

void BrowseARStatementLimits() {
  using namespace BrowseARStatementLimitsInternal;
  RunFormatList(statementFamily, "zunar$zunarrpt", "P6$QUICKWINDOW");
}

KV_EXPORTED_PROCEDURE(BrowseARStatementLimits);

}  // namespace kv
