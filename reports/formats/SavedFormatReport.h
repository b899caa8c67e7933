// A report printed under one saved report format: the run's one record is
// the format (ARLIMITS) whose ID REPORTFILTER holds, and the format says
// what the listing takes, in which order and on which orientation. The
// proof listings of the batch lists, the sales and use tax reports and the
// customer listings are its members: each keeps its own files, bands and
// reading, and prints its listing in TakeFormat.
//
// The base starts the run with the PDF and mail choices off, opens the
// report with the appearance settings and the run's date, time and footer
// message (REPORTRUNDATE, REPORTRUNTIME, REPORTFOOTERMESSAGE), turns the
// page for a landscape format (unless the member lays out its landscape
// page itself), and binds the printed parameter lines (LIMIT1 to LIMIT12)
// a member fills.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ReportFrame.h"
#include "platform/dictionary/ARLIMITS.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Types.h"

namespace kv {

class SavedFormatReport : public ReportFrame {
public:
  static constexpr std::size_t PrintedParameterLines = 12;
  static constexpr std::size_t ExportedParameterLines = 9;

  SavedFormatReport(std::string procedure, std::string module, int number, std::string pdfName);

protected:
  // A run that offers the export starts with it off, as with the PDF and
  // the mail.
  bool Start() override;
  bool ValidateRecord() override;
  void OpenReport() override;
  void TakeRecord() override;
  // With the preview on, "Nothing to Print..." counts RecordsAsked.
  bool TellNothingToPrint() override;

  // Prints the listing under the format, which format() holds.
  virtual void TakeFormat() = 0;
  // The records the run was asked to list, for "Nothing to Print...".
  virtual long long RecordsAsked() = 0;

  const ARLIMITSRecord& format() const { return format_; }
  // Prints the band of that use.
  void print(const std::string& band);
  // The lines print in the footer (the first twelve) and end the export
  // (the first nine), as printed.
  void setParameterLines(const std::vector<std::string>& lines);
  // The batch IDs of the rows tagged in the batch list (TAGQUE), in the
  // order they were tagged.
  static std::vector<USHORT> TaggedBatchIds();

  // What the printed parameter lines show.
  STRING<150> parameterLines_[PrintedParameterLines];
  // A format of landscape orientation turns the page before TakeFormat; a
  // member that lays out its landscape page itself turns this off.
  bool TurnsLandscapeFormats = true;
  // The icon of "Nothing to Print...".
  std::string_view NothingToPrintIcon = Icon::Exclamation;

private:
  ULONG wanted_ = 0;
  ARLIMITSRecord format_{};
  LONG runDate_ = 0, runTime_ = 0;
  STRING<100> footerMessage_;
};

}  // namespace kv
