// PdfMergeList: PDF files listed in order and joined into one, each file's
// first page optionally marked with a bookmark.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

struct PdfMergeFile {
  std::string PDFFILENAME;
  LONG PDFPAGECOUNT = 0;
  LONG PDFPASSOMITTED = 1;  // 1: no password
  std::string PDFPASSWORD;  // held for the merge only, never shown
  std::string PDFBOOKMARK;  // bookmark title of the file's first page
};

class PdfMergeList {
public:
  LONG Init(BYTE addBookmarks);
  // Lists a file that reads (with its password when given); -1 when the list
  // is not initialised or the file is not there, else the read's result.
  LONG AddFile(std::string_view fileName, std::optional<std::string> password = std::nullopt,
               std::optional<std::string> bookmark = std::nullopt);
  // Joins the listed files in order into the target; 0, -1 when there is
  // nothing to join, or the failing step's status.
  LONG Merge(std::string_view targetFileName);
  // Empties the list; with deleteFiles 1 the listed files are deleted.
  void Kill(BYTE deleteFiles);

  BYTE DONEINIT = 0;
  BYTE ADDBOOKMARKS = 0;
  std::vector<PdfMergeFile> FNQ;
};

}  // namespace kv
