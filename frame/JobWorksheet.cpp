#include "frame/JobWorksheet.h"

#include <string>

#include "frame/FileErrorWarning.h"
#include "platform/data/FileStatements.h"
#include "platform/data/Levels.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/runtime/WriteFailures.h"
#include "platform/ui/Requests.h"
#include "platform/ui/WINDOWMANAGER.h"
#include "platform/ui/Window.h"

namespace kv {

bool OpensJobForChange(WINDOWMANAGER& manager) {
  if (manager.Request == InsertRecord || manager.Request == DeleteRecord) {
    FileErrorWarning(manager.Request == InsertRecord ? 19 : 21);
    return false;
  }
  manager.CanInsert = manager.CanDelete = false;
  return true;
}

bool PrimeJobWorksheet(WINDOWMANAGER& manager, Window& window) {
  manager.AddItem(window.number("?CANCEL"), RequestCancelled);
  manager.AddUpdateFile(RELATE::JCHEADER);
  manager.OkControl = window.number("?OK");
  if (manager.Request == ViewRecord) {
    manager.CanChange = false;
    manager.CancelAsks = false;
    return true;
  }
  return manager.PRIMEUPDATE() == Level::Benign;
}

bool WriteJobOverItsRecord(std::string_view step, std::string_view title) {
  const JCHEADERRecord job = JCH;
  CLEAR(JCHEADER);
  JCH.JobID = job.JobID;
  GET(JCHEADER, JCHEADERRecord::KEYJOBID);
  const bool found = ERRORCODE() == 0;
  JCH = job;
  if (found) PUT(JCHEADER);
  if (!found || ERRORCODE() != 0) {
    TellWriteFailure(ERROR() + std::string(step), title);
    return false;
  }
  return true;
}

}  // namespace kv
