// Signing a session on to the company of the data folder, as the desktop
// does at sign-on, so that a run starts where a person at the desktop starts:
//
// - the folders: DATAPATH (the current folder when blank), PDFPATH, INIPATH
//   and CONTROLPATH are named by their absolute paths from then on, so that
//   a company opened as "--data ../acme" stays that folder wherever a name
//   is built on it;
// - the user: the one named, else the company's first user (USERFILE);
// - the company: CompanyName, COMPANYID and the job-number length JOBIDLEN
//   (10 when the company chose none) from its set-up record (SYSTEMS),
//   which report headers, envelopes and the posting alert print;
// - the fiscal period: CurrentFiscalPeriod, the ledger's period (GLFISCAL)
//   whose first and last day hold today's date, 0 when none does; postings
//   stamp their documents with it, and the engine refuses to post into no
//   period or a locked or closed one (LedgerPeriods.h);
// - the product's variant: Generic from the installation's "Korvane.ini"
//   (section "Blenmar Korvane", entry "Generic"; 1 the unbranded product);
// - PDFPATH, when blank: "Korvane" in the user's documents folder
//   (platform/runtime/UserFolders.h), made when it is not there, so that
//   the files written there unasked are found again, and an unset output
//   folder never sends files into the settings folder.
#pragma once

#include <string_view>

namespace kv {

class SessionSignOn {
public:
  explicit SessionSignOn(std::string_view user);
  SessionSignOn(const SessionSignOn&) = delete;
  SessionSignOn& operator=(const SessionSignOn&) = delete;
};

}  // namespace kv
