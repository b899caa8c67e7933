// SiblingRecordForm: the form of one record of a sibling file on its quick
// window (a note, an attachment, a contact, a phone number). It opens the
// file, primes the record for the request (PrimeForm), shows its fields
// read-only when it deletes or views, titles the window for the request
// ("Adding a Note") and closes the file again. Each form gives its names and
// controls and keeps its own steps (priming a new record, checking a field).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/FrameWindowManager.h"

namespace kv {

class RELATIONMANAGER;

struct SiblingFormLayout {
  std::string_view procedure;  // "UpdateNotes": the frame's name and the help topic
  std::string_view record;     // "a Note", as the title names it
  int firstField = 0;
  int okButton = 0;
  int cancelButton = 0;
  std::vector<int> shownFields;  // what a delete or a view only shows
  bool adds = true;              // false: the form refuses to add a record
};

class SiblingRecordForm : public FrameWindowManager {
public:
  SiblingRecordForm(Window& window, RELATIONMANAGER& file, SiblingFormLayout layout);

  int Init() override;
  int Kill() override;
  int Ask() override;

protected:
  Window& QuickWindow;

private:
  RELATIONMANAGER& file_;
  SiblingFormLayout layout_;
  bool fileOpened_ = false;
};

}  // namespace kv
