#include "frame/PdfMergeList.h"

#include <filesystem>

#include "frame/PdfBookmarkList.h"
#include "frame/PdfEditDocument.h"
#include "platform/runtime/PathMap.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace {

std::optional<std::string> passwordOf(const PdfMergeFile& file) {
  if (file.PDFPASSOMITTED == 1) return std::nullopt;
  return file.PDFPASSWORD;
}

}  // namespace

LONG PdfMergeList::Init(BYTE addBookmarks) {
  FNQ.clear();
  ADDBOOKMARKS = addBookmarks;
  DONEINIT = 1;
  return 0;
}

LONG PdfMergeList::AddFile(std::string_view fileName, std::optional<std::string> password,
                           std::optional<std::string> bookmark) {
  if (DONEINIT != 1) return -1;
  std::string name = TRIM(fileName);
  std::error_code error;
  if (name.empty() || !std::filesystem::exists(MapPath(name), error)) return -1;
  PdfEditDocument document;
  document.Init();
  LONG read = document.ReadFile(name, password);
  if (read != 0) return read;
  PdfMergeFile row;
  row.PDFFILENAME = name;
  row.PDFPAGECOUNT = document.GetPageCount();
  row.PDFPASSOMITTED = password ? 0 : 1;
  row.PDFPASSWORD = password.value_or(std::string());
  row.PDFBOOKMARK = bookmark ? TRIM(*bookmark) : std::string();
  FNQ.push_back(row);
  return 0;
}

LONG PdfMergeList::Merge(std::string_view targetFileName) {
  if (DONEINIT != 1 || FNQ.empty()) return -1;
  PdfBookmarkList bookmarks;
  bookmarks.Init(2, 0, 0, 0, 0, 0);
  PdfEditDocument target;
  target.Init();
  if (target.ReadFile(FNQ.front().PDFFILENAME, passwordOf(FNQ.front())) != 0) return target.GetLastError();
  LONG pageTotal = 0;
  for (std::size_t i = 0; i < FNQ.size(); ++i) {
    const PdfMergeFile& file = FNQ[i];
    if (ADDBOOKMARKS == 1 && !file.PDFBOOKMARK.empty()) bookmarks.Add(file.PDFBOOKMARK, pageTotal + 1, 1);
    pageTotal += file.PDFPAGECOUNT;
    if (i == 0) continue;
    PdfEditDocument part;
    part.Init();
    if (part.ReadFile(file.PDFFILENAME, passwordOf(file)) != 0) return part.GetLastError();
    if (target.InsertPagesFrom(part, {.insertBefore = -1, .firstPage = 1, .lastPage = -1}) != 0) {
      return target.GetLastError();
    }
  }
  if (target.Optimize(1, 1, 1) != 0) return target.GetLastError();
  if (ADDBOOKMARKS == 1) bookmarks.Apply(target);
  if (target.WriteFile({.fileName = std::string(targetFileName), .showMode = -1, .writeFlags = 2, .keep = 1}) != 0) {
    return target.GetLastError();
  }
  return 0;
}

void PdfMergeList::Kill(BYTE deleteFiles) {
  if (DONEINIT != 1) return;
  if (deleteFiles == 1) {
    for (const PdfMergeFile& file : FNQ) {
      std::error_code error;
      std::filesystem::remove(MapPath(file.PDFFILENAME), error);
    }
  }
  FNQ.clear();
  DONEINIT = 0;
}

}  // namespace kv
