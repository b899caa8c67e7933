/*
 * Small steps around a form run: they build the file name, refuse a form of the wrong type,
 * resolve the filter and keep two generations of record bytes. RecordCopies holds addresses of
 * live memory; areas are registered first, store is called once for each row read, and the restore
 * calls then move the live bytes between the last two rows.
 */
#include "platform/reportbuilder/FormRunSteps.h"

#include <cstring>

#include "platform/data/File.h"
#include "platform/reportbuilder/FormEvaluator.h"
#include "platform/reportbuilder/RuntimeForm.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"

namespace kv {

std::string FormFilePath(std::string_view folder, std::string_view file) {
  std::string path = CLIP(folder);
  std::string name = CLIP(file);
  if (path.empty() || name.empty()) return name;
  return path + (path.back() == '\\' ? "" : "\\") + name;
}

bool RefuseOtherReportType(const std::string& fileName, const std::string& formType,
                           const std::string& requiredType) {
  if (CLIP(formType) == requiredType) return false;
  MESSAGE(CLIP(fileName) +
              RuntimeForm::NLS(" File contain report of type \"", "ReportTypeWarning1", "ReportManager") +
              CLIP(formType) +
              RuntimeForm::NLS("\". Required report type: \"", "ReportTypeWarning2", "ReportManager") +
              requiredType + "\"!",
          RuntimeForm::NLS("Different report type", "ReportTypeCaption", "ReportManager"), Icon::Hand);
  return true;
}

void ResolveViewFilter(std::string& filter, const Bindings& names) {
  if (filter.empty() || filter.front() != '=') return;
  ResolvedFilter resolved = ResolveFormFilter(filter, names);
  filter = resolved.filter;
  if (resolved.ok) return;
  MESSAGE(resolved.error + ":|" + filter, "", Icon::Hand);
  filter = "0 = 1";
}

int PreviewZoomFlags() {
  if (GLO.PREVIEWZOOM == 0) return 0;
  if (GLO.PREVIEWZOOM == 1) return 16;
  if (GLO.PREVIEWZOOM == 2) GLO.PREVIEWZOOM = 100;
  return 8;
}

// Keeps the buffer's address and size, not its contents. The buffer must stay in place as long as
// these copies are used, and nothing is copied before store.
void RecordCopies::addFile(File& file) {
  copies_.push_back({static_cast<unsigned char*>(file.buffer()), file.layout().recordSize(), {}, {}});
}

void RecordCopies::addArea(void* area, std::size_t size) {
  copies_.push_back({static_cast<unsigned char*>(area), size, {}, {}});
}

// After storing rows A, B and C, current holds C and previous holds B. After the first store
// previous is still empty.
void RecordCopies::store() {
  for (Copy& copy : copies_) {
    copy.previous = copy.current;
    copy.current.assign(copy.live, copy.live + copy.size);
  }
}

void RecordCopies::put(Copy& copy, const std::vector<unsigned char>& from) {
  // An empty copy means no row was stored that far back, so the live bytes stay as they are.
  if (!from.empty()) std::memcpy(copy.live, from.data(), copy.size);
}

void RecordCopies::restoreCurrent() {
  for (Copy& copy : copies_) put(copy, copy.current);
}

// Both copies survive a restore, so restoreCurrent can bring the last stored row back afterwards.
void RecordCopies::restorePrevious() {
  for (Copy& copy : copies_) put(copy, copy.previous);
}

}  // namespace kv
