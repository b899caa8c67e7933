// What the user-designed report forms share (the statement, aging, customer,
// job-status and receipt forms, the order forms, the draw sheets): the print
// step of every designed form (frame/DesignedFormRun.h), with the PDF in
// PDFPATH under the form's title, mailed to the mail globals' recipient.
//
// A procedure derives from it: it lists the names its forms may use (record
// fields and its own variables), collects its rows and puts one row into the
// record buffers. Only the listed names are bound: a form's filter and
// expressions see nothing else, the signed-in user's record least of all.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "frame/DesignedFormRun.h"
#include "platform/reportbuilder/FormNames.h"

namespace kv {

class File;
struct Key;

class DesignedReportForm : public DesignedFormRun {
public:
  using Kind = DesignedFormKind;

  DesignedReportForm(Kind kind, FormNameList names);

protected:
  // Before a written PDF is mailed to the mail globals (MM): a procedure
  // may offer its own recipient there and have the user confirm it; false
  // mails nothing.
  virtual bool confirmMailRecipient() { return true; }

  // The PDF goes to PDFPATH under the form's title; the signed-in user's
  // record is read for the mail's text.
  void beforeCall() override;
  BYTE& pdfWanted() override;
  BYTE pdfOpenAfter() override;
  void mailPdf() override;

private:
  std::string pdfTitle_;
};

// Reads `key`'s records that match the buffer's first `components` and
// calls `visit` for each; a read that fails is told.
void ScanFormRows(const Key& key, std::size_t components, const std::function<void()>& visit);

// The numbers (`id` of the record in the buffer) of every record of the
// file, in ascending order; a read that fails is told.
std::vector<ULONG> FormRecordIds(File& file, const std::function<ULONG()>& id);

// Gets a record by key into its buffer; the buffer is cleared when there is
// none, so that a row never shows the record read before.
void GetFormRecord(File& file, const Key& key);

// A record kept whole for a row, where its file has no key that finds it
// again (lines and links); an empty copy puts a cleared record back.
using FormRecordCopy = std::vector<unsigned char>;
FormRecordCopy CopyFormRecord(File& file);
void PutFormRecord(File& file, const FormRecordCopy& copy);

}  // namespace kv
