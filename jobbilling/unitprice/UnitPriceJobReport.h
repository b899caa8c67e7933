// The reports of one unit-price job (the statement of work done, the
// subcontract payment vouchers): the job whose ID starts REPORTFILTER,
// printed once, at the company record, with the company's footer message
// and the user's report appearance; never mailed from here, and nothing
// written. A member binds its own fields, reads what it prints and prints.
#pragma once

#include <initializer_list>
#include <string>

#include "frame/ReportFrame.h"
#include "platform/runtime/FixedString.h"

namespace kv {

class RELATIONMANAGER;
struct SYSTEMSRecord;

class UnitPriceJobReport : public ReportFrame {
protected:
  // The member's procedure, its report's layout module and number.
  UnitPriceJobReport(const char* procedure, const char* module, int number, const char* pdfName,
                     std::initializer_list<RELATIONMANAGER*> files);

  bool Start() override;
  void OpenReport() override;
  void TakeRecord() override;

  // ---- what a member adds ----
  // What the member takes before the report opens.
  virtual void startRun() {}
  // Prints the whole report; `company` is the company record.
  virtual void printFor(const SYSTEMSRecord& company) = 0;

  // The job read into JCH (cleared when it is not on file); its title,
  // "ID - name".
  std::string readJob() const;

  std::string JobID;

private:
  bool printed_ = false;
  STRING<100> footerMessage_;
};

}  // namespace kv
