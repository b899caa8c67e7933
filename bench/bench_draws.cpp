// A long draw: a job of 20,000 draw lines opened on its draw form and
// posted into an invoice batch, through the windows as a project manager
// does it (the scripted user of `korvane run`), against the same work done
// straight in SQL:
//
//   open  ours  UpdateAIA opened on the job, until its window shows: the
//               lines' prior retainage brought back to their rate, the
//               cover sheet's figures, the continuation list's first page
//               and the totals under it
//         sql   the same figures: the lines whose prior retainage is to be
//               brought back, one aggregate of the cover's and the list's
//               totals, the list's first page of 25 lines by the job's key
//   post  ours  "Post Application/Generate Billing" answered Yes, the batch
//               chosen, Proceed and Finish: from the question to the
//               message that the billing is complete (the history snapshot
//               of the application, the progress billing, every line's
//               current figures moved into its prior ones, the job's
//               application number moved on, the snapshot linked)
//         sql   one transaction: the snapshot's header and an INSERT ...
//               SELECT of its 20,000 lines, the invoice from an aggregate,
//               one UPDATE of the lines, of the job and of the snapshot
//
// Both sides' statements are prepared inside the timed pass. Each pass of
// either side works on a fresh copy of the company; each figure is the
// median of the passes (BenchPasses.h). A pass fails the run when the two
// posted companies differ (the lines' sums, the snapshot, the invoice, the
// job). The goals: the form open in under 300 ms, the posting at ratio 0.50
// or better. KV_BENCH_RECORDS sets another number of lines.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BatchBenchCompany.h"
#include "bench/BenchPasses.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/data/ViewTotals.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETB.h"
#include "platform/dictionary/ARINV.h"
#include "platform/dictionary/ARINVB.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/dictionary/ARRETRECB.h"
#include "platform/dictionary/ARTCODE.h"
#include "platform/dictionary/ARTITEM.h"
#include "platform/dictionary/JCBILLDET.h"
#include "platform/dictionary/JCBILLHD.h"
#include "platform/dictionary/JCCOD.h"
#include "platform/dictionary/JCCOH.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/JCPHASE.h"
#include "platform/dictionary/NOTES.h"
#include "platform/dictionary/PRBCRAFT.h"
#include "platform/dictionary/PRSTATE.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/dictionary/USERLOG.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "platform/ui/ProcedureRun.h"
#include "platform/ui/Script.h"
#include "platform/ui/ScriptContext.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/TraceRecord.h"
#include "platform/ui/UiSession.h"

namespace kv::drawbench {
namespace {

using batchbench::exec;
using batchbench::fail;
using benchpasses::millisecondsOf;

const std::string Name = "draws";
const char* const Job = "900000";
constexpr ULONG Customer = 1;
constexpr USHORT Batch = 1;
constexpr int PageRows = 25;

std::size_t lineCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 20000;
}

File* const companyFiles[] = {&SYSTEMS, &ARCUST,  &ARBATCH, &ARINV,    &ARINVB,   &ARDETB,  &ARRETRECB,
                              &JCHEADER, &JCPHASE, &JCCOH,   &JCCOD,    &JCBILLHD, &JCBILLDET, &NOTES,
                              &ARTCODE,  &ARTITEM, &PRSTATE, &ARLIMITS, &PRBCRAFT, &USERLOG};

// The job: `lines` contract lines of 1,000.00 scheduled, 400.00 billed
// before with 40.0000 retainage, 100.00 this period with 10.0000, at 10%;
// every tenth with 50.00 of material stored and 5.0000 more retainage.
void makeCompany(std::size_t lines) {
  for (File* f : companyFiles) {
    CREATE(*f);
    OPEN(*f);
  }
  LOGOUT(5, {&SYSTEMS, &ARCUST, &ARBATCH, &JCHEADER, &JCPHASE});
  CLEAR(SYSTEMS);
  SYS.CompanyName = "Larchmont Builders";
  SYS.Address1 = "200 Harbor Way";
  SYS.City = "Portland";
  SYS.State = "OR";
  ADD(SYSTEMS);
  CLEAR(ARCUST);
  ARC.CustomerID = Customer;
  ARC.CustomerName = "Willowbrook Clinic Trust";
  ARC.DueType = "N";
  ARC.DueDays = 30;
  ADD(ARCUST);
  CLEAR(ARBATCH);
  ARB.BatchID = Batch;
  ARB.Description = "Draw billings";
  ARB.UserID = "ADM";
  ADD(ARBATCH);
  Decimal contract, prior;
  for (std::size_t i = 1; i <= lines; ++i) {
    const bool stored = i % 10 == 0;
    CLEAR(JCPHASE);
    JCP.RECORDID = static_cast<ULONG>(i);
    JCP.SORTID = static_cast<USHORT>(i % 65536);
    JCP.JOBID = Job;
    JCP.PHASENUMBER = std::to_string(100000 + i);
    JCP.PHASENUMERIC = static_cast<USHORT>(i % 65536);
    JCP.DESCRIPTION = "Work of line " + std::to_string(i);
    JCP.ORIGINALCONTRACTAMOUNT = JCP.CONTRACTAMOUNT = Decimal(1000);
    JCP.PRIORBILLED = Decimal(400);
    JCP.PRIORRETAINAGE = Decimal(40);
    JCP.PRIORAMOUNTDUE = Decimal(360);
    JCP.CURRENTBILLED = Decimal(100);
    JCP.CURRENTSTOREDMATERIAL = stored ? Decimal(50) : Decimal();
    JCP.CURRENTRETAINAGE = stored ? Decimal(15) : Decimal(10);
    JCP.CURRENTAMOUNTDUE = stored ? Decimal(135) : Decimal(90);
    JCP.AIARETAINAGE = 10;
    ADD(JCPHASE);
    contract = contract + Decimal(1000);
    prior = prior + Decimal(400);
  }
  CLEAR(JCHEADER);
  JCH.RecordID = 1;
  JCH.JobID = Job;
  JCH.JobName = "Long Draw";
  JCH.CustomerID = Customer;
  JCH.Active = 1;
  JCH.BillingType = "A";
  JCH.OriginalContract = JCH.CurrentContract = contract;
  JCH.Billed = prior;
  JCH.AppNo = "5";
  JCH.AIAEndDate = JCH.AIACURRENTAPPDATE = DATE(3, 31, 2026);
  JCH.Latitude = "Include";
  JCH.AIAInvoiceNoPrefix = "Draw-";
  ADD(JCHEADER);
  COMMIT();
  for (File* f : companyFiles) CLOSE(*f);
  CloseIdleConnections();
}

// When each thing the user was shown was shown.
struct Clock : UiObserver {
  using Time = std::chrono::steady_clock::time_point;
  Time started = std::chrono::steady_clock::now();
  std::vector<std::pair<std::string, Time>> shown_;
  void shown(const TraceRecord& record) override {
    std::string text;
    if (const TraceValue* v = record.find(record.kind == "window" ? "title" : "text"))
      if (std::holds_alternative<std::string>(*v)) text = std::get<std::string>(*v);
    shown_.push_back({record.kind + ": " + text, std::chrono::steady_clock::now()});
  }
  // The first record shown whose text holds `what`.
  Time at(const std::string& what) const {
    for (const auto& [text, time] : shown_)
      if (text.find(what) != std::string::npos) return time;
    fail(Name, "nothing shown reads \"" + what + "\"");
    return started;
  }
  static double ms(Time from, Time to) { return std::chrono::duration<double, std::milli>(to - from).count(); }
};

// Runs the draw form of the job by script; the clock of what it showed.
Clock runForm(const std::string& steps) {
  UserID = "ADM";
  ARREADONLY = 0;
  GLO.CONFIRMCANCEL = 0;
  GLO.PRINTPREVIEW = 0;
  const ProcedureInfo* form = ProcedureRegistry::instance().find("UpdateAIA");
  if (!form) fail(Name, "no UpdateAIA");
  Script script = ParseScript("fetch JCHEADER KEYJOBID \"" + std::string(Job) + "\"\n" + steps);
  ScriptedDriver driver(script, ReadNamedValue);
  UiSession session(driver);
  Clock clock;
  session.addObserver(clock);
  clock.started = std::chrono::steady_clock::now();
  ProcedureRunResult result = RunProcedureOnThread(*form, 2, session, &script, &driver);
  if (result.status != 0) fail(Name, result.failure);
  CloseIdleConnections();
  return clock;
}

double openOurs() {
  Clock clock = runForm("window \"Contractor Draw Request\"\npress ?CANCEL\n");
  return Clock::ms(clock.started, clock.at("window: Contractor Draw Request"));
}

double postOurs() {
  Clock clock = runForm(
      "window \"Contractor Draw Request\"\n"
      "press ?PROGRESSBILLING\n"
      "expect message \"Do you wish to create this Accounts Receivable billing?\"\n"
      "answer 1\n"
      "window \"Create an A/R Invoice from a Draw Request\"\n"
      "type ?MOD:BATCHID \"" + std::to_string(Batch) + "\"\n"
      "press ?OKBUTTON\n"
      "expect message \"has been created in\"\n"
      "answer 1\n"
      "expect message \"completed successfully\"\n"
      "answer 1\n"
      "window \"Contractor Draw Request\"\n"
      "press ?CANCEL\n");
  return Clock::ms(clock.at("Do you wish to create this Accounts Receivable billing?"),
                   clock.at("completed successfully"));
}

// The quoted column of a field of a file's buffer, after `alias`.
std::string c(const File& file, const void* field, const char* alias = "") { return SqlColumnOf(file, field, alias); }

struct Statement {
  sqlite3_stmt* statement = nullptr;
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) fail(Name, sqlite3_errmsg(db) + (" in " + sql));
  }
  ~Statement() { sqlite3_finalize(statement); }
  // Steps through every row, reading each column as a program would.
  long rows() {
    long n = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement); ++i) (void)sqlite3_column_text(statement, i);
      ++n;
    }
    return n;
  }
};

const std::string jobIs() { return c(JCPHASE, &JCP.JOBID, "p.") + " = '" + Job + "'"; }

double openSql(const std::filesystem::path& company) {
  sqlite3* db = batchbench::openLikeOurs(Name, company);
  const std::string phases = SqlTableOf(JCPHASE) + " AS p";
  auto col = [](const void* field) { return c(JCPHASE, field, "p."); };
  double ms = millisecondsOf([&] {
    // The prior retainage more than 0 and less than 1.00 away from the
    // prior billed at the rate (4 places, as stored: units of 0.0001).
    Statement corrections(db, "SELECT " + col(&JCP.RECORDID) + " FROM " + phases + " WHERE " + jobIs() +
                                  " AND abs(" + col(&JCP.PRIORRETAINAGE) + " - round(" + col(&JCP.PRIORBILLED) +
                                  " * " + col(&JCP.AIARETAINAGE) + " / 100.0 * 100)) BETWEEN 1 AND 9999");
    corrections.rows();
    Statement totals(db, "SELECT count(*), sum(" + col(&JCP.ORIGINALCONTRACTAMOUNT) + "), sum(" +
                             col(&JCP.CONTRACTAMOUNT) + "), sum(" + col(&JCP.PRIORBILLED) + "), sum(" +
                             col(&JCP.CURRENTBILLED) + "), sum(" + col(&JCP.CURRENTSTOREDMATERIAL) + "), sum(" +
                             col(&JCP.PRIORRETAINAGE) + "), sum(" + col(&JCP.CURRENTRETAINAGE) + "), sum(" +
                             col(&JCP.PRIORAMOUNTDUE) + "), sum(" + col(&JCP.CURRENTAMOUNTDUE) + "), sum(CASE WHEN " +
                             col(&JCP.CURRENTSTOREDMATERIAL) + " = 0 THEN " + col(&JCP.PRIORRETAINAGE) + " + " +
                             col(&JCP.CURRENTRETAINAGE) + " ELSE (" + col(&JCP.PRIORBILLED) + " + " +
                             col(&JCP.CURRENTBILLED) + ") * (" + col(&JCP.PRIORRETAINAGE) + " + " +
                             col(&JCP.CURRENTRETAINAGE) + ") / (" + col(&JCP.PRIORBILLED) + " + " +
                             col(&JCP.CURRENTBILLED) + " + " + col(&JCP.CURRENTSTOREDMATERIAL) + ") END) FROM " +
                             phases + " WHERE " + jobIs());
    totals.rows();
    Statement page(db, "SELECT * FROM " + phases + " WHERE " + jobIs() + " ORDER BY " + col(&JCP.JOBID) + ", " +
                           col(&JCP.SORTID) + " LIMIT " + std::to_string(PageRows));
    page.rows();
  });
  sqlite3_close(db);
  return ms;
}

double postSql(const std::filesystem::path& company, std::size_t lines) {
  sqlite3* db = batchbench::openLikeOurs(Name, company);
  const std::string phases = SqlTableOf(JCPHASE);
  auto p = [](const void* field) { return c(JCPHASE, field, ""); };
  auto d = [](const void* field) { return c(JCBILLDET, field, ""); };
  auto h = [](const void* field) { return c(JCBILLHD, field, ""); };
  auto i = [](const void* field) { return c(ARINVB, field, ""); };
  const std::string job = "'" + std::string(Job) + "'";
  // Retainage of 4 places to a history column of 2: units of 0.01.
  auto cents = [](const std::string& retainage) { return "CAST(round((" + retainage + ") / 100.0) AS INTEGER)"; };
  double ms = millisecondsOf([&] {
    exec(Name, db, "BEGIN IMMEDIATE");
    exec(Name, db, "INSERT INTO " + SqlTableOf(JCBILLHD) + " (" + h(&JCBH.BILLINGID) + ", " + h(&JCBH.JOBID) + ", " +
                       h(&JCBH.AppNo) + ", " + h(&JCBH.APPDATE) + ", " + h(&JCBH.PERIODTO) + ") VALUES (1, " + job +
                       ", 5, " + std::to_string(DATE(3, 31, 2026).serial()) + ", " +
                       std::to_string(DATE(3, 31, 2026).serial()) + ")");
    exec(Name, db, "INSERT INTO " + SqlTableOf(JCBILLDET) + " (" + d(&JCBD.DETAILID) + ", " + d(&JCBD.JOBID) + ", " +
                       d(&JCBD.BILLINGID) + ", " + d(&JCBD.PHASENUMBER) + ", " + d(&JCBD.PHASEID) + ", " +
                       d(&JCBD.SCHEDULEDVALUE) + ", " + d(&JCBD.CURRENTBILLED) + ", " + d(&JCBD.CURRENTRETAINAGE) +
                       ", " + d(&JCBD.CURRENTSTOREDMATERIAL) + ", " + d(&JCBD.PRIORBILLED) + ", " +
                       d(&JCBD.COMPLETEDTODATE) + ", " + d(&JCBD.RETAINAGETODATE) + ", " + d(&JCBD.STOREDTODATE) +
                       ", " + d(&JCBD.BALANCETOFINISH) + ", " + d(&JCBD.AMOUNTDUE) + ") SELECT " + p(&JCP.RECORDID) +
                       ", " + p(&JCP.JOBID) + ", 1, " + p(&JCP.PHASENUMBER) + ", " + p(&JCP.RECORDID) + ", " +
                       p(&JCP.CONTRACTAMOUNT) + ", " + p(&JCP.CURRENTBILLED) + ", " + cents(p(&JCP.CURRENTRETAINAGE)) +
                       ", " + p(&JCP.CURRENTSTOREDMATERIAL) + ", " + p(&JCP.PRIORBILLED) + ", " + p(&JCP.PRIORBILLED) +
                       " + " + p(&JCP.CURRENTBILLED) + " + " + p(&JCP.CURRENTSTOREDMATERIAL) + ", " +
                       cents(p(&JCP.PRIORRETAINAGE) + " + " + p(&JCP.CURRENTRETAINAGE)) + ", " +
                       p(&JCP.PRIORSTOREDMATERIALS) + " + " + p(&JCP.CURRENTSTOREDMATERIAL) + ", " +
                       p(&JCP.CONTRACTAMOUNT) + " - " + p(&JCP.PRIORBILLED) + " - " + p(&JCP.CURRENTBILLED) + " - " +
                       p(&JCP.CURRENTSTOREDMATERIAL) + ", " + p(&JCP.CURRENTAMOUNTDUE) + " FROM " + phases +
                       " WHERE " + p(&JCP.JOBID) + " = " + job + " ORDER BY " + p(&JCP.JOBID) + ", " +
                       p(&JCP.SORTID));
    exec(Name, db, "UPDATE " + SqlTableOf(JCBILLHD) + " SET (" + h(&JCBH.COMPLETEDSTOREDTODATE) + ", " +
                       h(&JCBH.TOTALRETAMT) + ", " + h(&JCBH.PREVIOUSCERTIFICATES) + ") = (SELECT sum(" +
                       p(&JCP.PRIORBILLED) + " + " + p(&JCP.CURRENTBILLED) + " + " + p(&JCP.CURRENTSTOREDMATERIAL) +
                       "), " + cents("sum(" + p(&JCP.PRIORRETAINAGE) + " + " + p(&JCP.CURRENTRETAINAGE) + ")") +
                       ", sum(" + p(&JCP.PRIORAMOUNTDUE) + ") FROM " + phases + " WHERE " + p(&JCP.JOBID) + " = " +
                       job + "), " + h(&JCBH.BILLED) + " = 1, " + h(&JCBH.InvoiceID) + " = 1 WHERE " +
                       h(&JCBH.BILLINGID) + " = 1");
    exec(Name, db, "INSERT INTO " + SqlTableOf(ARINVB) + " (" + i(&ARIB.InvoiceID) + ", " + i(&ARIB.BatchNo) + ", " +
                       i(&ARIB.CustomerID) + ", " + i(&ARIB.TYPE) + ", " + i(&ARIB.AIADRAW) + ", " +
                       i(&ARIB.InvoiceNo) + ", " + i(&ARIB.JobID) + ", " + i(&ARIB.AMOUNT) + ", " +
                       i(&ARIB.RETENTION) + ") SELECT 1, '" + std::to_string(Batch) + "', " +
                       std::to_string(Customer) + ", 2, 1, 'Draw-005', " + job + ", sum(" + p(&JCP.CURRENTBILLED) +
                       " + " + p(&JCP.CURRENTSTOREDMATERIAL) + "), " + cents("sum(" + p(&JCP.CURRENTRETAINAGE) + ")") +
                       " FROM " + phases + " WHERE " + p(&JCP.JOBID) + " = " + job);
    exec(Name, db, "UPDATE " + phases + " SET " + p(&JCP.PRIORBILLED) + " = " + p(&JCP.PRIORBILLED) + " + " +
                       p(&JCP.CURRENTBILLED) + " + " + p(&JCP.CURRENTSTOREDMATERIAL) + ", " +
                       p(&JCP.PRIORSTOREDMATERIALS) + " = " + p(&JCP.PRIORSTOREDMATERIALS) + " + " +
                       p(&JCP.CURRENTSTOREDMATERIAL) + ", " + p(&JCP.LASTSTOREDMATERIAL) + " = " +
                       p(&JCP.CURRENTSTOREDMATERIAL) + ", " + p(&JCP.LASTBILLED) + " = " + p(&JCP.CURRENTBILLED) +
                       " + " + p(&JCP.CURRENTSTOREDMATERIAL) + ", " + p(&JCP.PRIORRETAINAGE) + " = " +
                       p(&JCP.PRIORRETAINAGE) + " + " + p(&JCP.CURRENTRETAINAGE) + ", " + p(&JCP.LASTRETAINAGE) +
                       " = " + p(&JCP.CURRENTRETAINAGE) + ", " + p(&JCP.PRIORAMOUNTDUE) + " = " +
                       p(&JCP.PRIORAMOUNTDUE) + " + " + p(&JCP.CURRENTAMOUNTDUE) + ", " + p(&JCP.LASTAMOUNTDUE) +
                       " = " + p(&JCP.CURRENTAMOUNTDUE) + ", " + p(&JCP.PRIORQUANTITY) + " = " +
                       p(&JCP.PRIORQUANTITY) + " + " + p(&JCP.CURRENTQUANTITY) + ", " + p(&JCP.LASTQUANTITY) + " = " +
                       p(&JCP.CURRENTQUANTITY) + ", " + p(&JCP.CURRENTBILLED) + " = 0, " +
                       p(&JCP.CURRENTSTOREDMATERIAL) + " = 0, " + p(&JCP.CURRENTRETAINAGE) + " = 0, " +
                       p(&JCP.CURRENTAMOUNTDUE) + " = 0, " + p(&JCP.CURRENTQUANTITY) + " = 0, " +
                       p(&JCP.STOREDTOTRANSFER) + " = 0 WHERE " + p(&JCP.JOBID) + " = " + job);
    exec(Name, db, "UPDATE " + SqlTableOf(JCHEADER) + " SET " + c(JCHEADER, &JCH.AppNo) + " = '6', " +
                       c(JCHEADER, &JCH.PrevAppDate) + " = " + c(JCHEADER, &JCH.LastAppDate) + ", " +
                       c(JCHEADER, &JCH.LastAppDate) + " = " + std::to_string(DATE(3, 31, 2026).serial()) +
                       " WHERE " + c(JCHEADER, &JCH.JobID) + " = " + job);
    exec(Name, db, "COMMIT");
  });
  (void)lines;
  sqlite3_close(db);
  return ms;
}

// What both roads must leave: the lines' sums, the snapshot, the invoice,
// the job's application number.
std::vector<std::string> outcome(const std::filesystem::path& company) {
  auto p = [](const void* field) { return c(JCPHASE, field, ""); };
  return batchbench::rowsOf(
      Name, company,
      {"SELECT count(*), sum(" + p(&JCP.PRIORBILLED) + "), sum(" + p(&JCP.CURRENTBILLED) + "), sum(" +
           p(&JCP.PRIORSTOREDMATERIALS) + "), sum(" + p(&JCP.CURRENTSTOREDMATERIAL) + "), sum(" +
           p(&JCP.PRIORRETAINAGE) + "), sum(" + p(&JCP.CURRENTRETAINAGE) + "), sum(" + p(&JCP.PRIORAMOUNTDUE) +
           "), sum(" + p(&JCP.LASTBILLED) + "), sum(" + p(&JCP.LASTRETAINAGE) + "), sum(" + p(&JCP.LASTAMOUNTDUE) +
           ") FROM " + SqlTableOf(JCPHASE),
       "SELECT count(*), sum(" + c(JCBILLDET, &JCBD.CURRENTBILLED) + "), sum(" +
           c(JCBILLDET, &JCBD.COMPLETEDTODATE) + "), sum(" + c(JCBILLDET, &JCBD.RETAINAGETODATE) + ") FROM " +
           SqlTableOf(JCBILLDET),
       "SELECT " + c(JCBILLHD, &JCBH.AppNo) + ", " + c(JCBILLHD, &JCBH.BILLED) + ", " +
           c(JCBILLHD, &JCBH.COMPLETEDSTOREDTODATE) + ", " + c(JCBILLHD, &JCBH.TOTALRETAMT) + ", " +
           c(JCBILLHD, &JCBH.PREVIOUSCERTIFICATES) + ", " + c(JCBILLHD, &JCBH.InvoiceID) + " FROM " +
           SqlTableOf(JCBILLHD),
       "SELECT " + c(ARINVB, &ARIB.TYPE) + ", " + c(ARINVB, &ARIB.AIADRAW) + ", " + c(ARINVB, &ARIB.InvoiceNo) +
           ", " + c(ARINVB, &ARIB.AMOUNT) + ", " + c(ARINVB, &ARIB.RETENTION) + " FROM " + SqlTableOf(ARINVB),
       "SELECT " + c(JCHEADER, &JCH.AppNo) + " FROM " + SqlTableOf(JCHEADER)});
}

void race(std::size_t lines) {
  const auto made = batchbench::folder(Name, "made"), ours = batchbench::folder(Name, "ours"),
             sql = batchbench::folder(Name, "sql");
  std::filesystem::remove_all(made);
  std::filesystem::create_directories(made);
  SetDataFolder(made.string());
  makeCompany(lines);
  std::vector<double> openOursMs, openSqlMs, postOursMs, postSqlMs;
  const int passes = benchpasses::passCount(5);
  for (int pass = 0; pass < passes; ++pass) {
    batchbench::copyCompany(made, ours);
    batchbench::copyCompany(made, sql);
    SetDataFolder(ours.string());
    openOursMs.push_back(openOurs());
    openSqlMs.push_back(openSql(sql));
    postOursMs.push_back(postOurs());
    postSqlMs.push_back(postSql(sql, lines));
    std::vector<std::string> left = outcome(ours), right = outcome(sql);
    if (left != right) {
      batchbench::reportDifference(left, right);
      fail(Name, "the posted draws differ");
    }
  }
  for (const auto& road : {made, ours, sql}) std::filesystem::remove_all(road);
  const std::string size = std::to_string(lines) + " lines";
  benchpasses::printRace("draw form opened, " + size, openOursMs, openSqlMs);
  const double open = benchpasses::median(openOursMs);
  std::printf("  open goal under 300 ms: %s\n", open < 300 ? "met" : "not met");
  benchpasses::printRace("draw posted and billed, " + size, postOursMs, postSqlMs, 0.5);
}

}  // namespace
}  // namespace kv::drawbench

int main() {
  kv::drawbench::race(kv::drawbench::lineCount());
  return 0;
}
