// The demo company's batch of a trade invoice, a progress billing and a
// retention billing printed on every standard form, the pre-printed forms
// previewed whole: no text of a page runs into another, so every caption
// and figure can be read as printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARBATCH.h"
#include "platform/pages/TextBox.h"
#include "platform/pages/TextDump.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "tests/invoices/InvoiceFormFixture.h"
#include "tests/reports/ReportFrameFixture.h"

namespace kv::testing {
namespace PrintedTextOverlapTestInternal {

// The demo's batch holding one invoice of each kind.
constexpr USHORT Batch = 33;

struct Form {
  const char* code;
  bool preprinted;  // asks whether to print on the form or preview it whole
};

const Form Forms[] = {{"13006C", false}, {"13006PF", false}, {"13006", true},     {"9050", true},
                      {"Blank Page", false}, {"9040", true},  {"13405", true}};

// Texts on neighbouring lines share their line gaps; texts that run into
// each other share more than a quarter of their height and some width.
bool overlap(const pages::TextBox& a, const pages::TextBox& b) {
  double across = std::min(a.right, b.right) - std::max(a.left, b.left);
  double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return across > 1 && down > std::min(a.height(), b.height()) / 4;
}

std::string told(const pages::TextItem& item, const pages::TextBox& box) {
  std::ostringstream out;
  out << '"' << item.text << "\" (" << item.face << ' ' << item.points << "pt, " << static_cast<int>(box.left)
      << ".." << static_cast<int>(box.right) << " x " << static_cast<int>(box.top) << ".."
      << static_cast<int>(box.bottom) << ')';
  return out.str();
}

// Each pair of texts of a page that run into each other.
std::vector<std::string> overlapsOf(const std::vector<std::string>& pageFiles) {
  std::vector<std::filesystem::path> files(pageFiles.begin(), pageFiles.end());
  pages::TextDumpResult dump = pages::collectText(files);
  if (!dump) return {dump.error};
  std::vector<std::string> found;
  for (std::size_t i = 0; i < dump.items.size(); ++i) {
    const pages::TextItem& a = dump.items[i];
    if (a.rotation != 0) continue;
    pages::TextBox boxA = pages::textBoxOf(a);
    for (std::size_t j = i + 1; j < dump.items.size() && dump.items[j].page == a.page; ++j) {
      const pages::TextItem& b = dump.items[j];
      if (b.rotation != 0) continue;
      pages::TextBox boxB = pages::textBoxOf(b);
      if (overlap(boxA, boxB)) {
        found.push_back("page " + std::to_string(a.page) + ": " + told(a, boxA) + " and " + told(b, boxB));
      }
    }
  }
  return found;
}

class PrintedTextOverlap : public InvoiceFormTest {
protected:
  void printOn(const Form& form) {
    open(ARBATCH);
    CLEAR(ARBATCH);
    ARB.BatchID = Batch;
    GET(ARBATCH, ARBATCHRecord::KEYBATCHID);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    ARB.InvoiceFormat = form.code;
    PUT(ARBATCH);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
    close(ARBATCH);
  }

  // Prints the batch through the print driver as the demo's user, the
  // previewer closed; the pages the previewer showed.
  std::vector<std::string> printBatch(const Form& form) {
    AnsweringUser user;
    user.keepFolder = root / "kept" / form.code;
    std::filesystem::create_directories(user.keepFolder);
    // "&Preview": the whole form is drawn.
    if (form.preprinted) user.messageAnswers = {2};
    CloseIdleConnections();
    std::thread worker([&] {
      UiSession session(user);
      ScopedUiSession scope(session);
      UserID = "ADM";
      GLO.PRINTPREVIEW = 1;
      DECIMALVARIABLE = 0;
      TAGQUE.Free();
      TAGQUE.ID = Batch;
      TAGQUE.Add();
      CallProcedure("ARINVOICESERVER");
      for (File* f : File::all()) {
        while (IsOpen(*f)) CLOSE(*f);
      }
      CloseIdleConnections();
    });
    worker.join();
    return user.keptPages;
  }
};

TEST_F(PrintedTextOverlap, NoTwoTextsOfAPrintedPageRunIntoEachOther) {
  for (const Form& form : Forms) {
    SCOPED_TRACE(form.code);
    printOn(form);
    if (HasFatalFailure()) return;
    std::vector<std::string> pages = printBatch(form);
    // The trade invoice's pages and the two billings' pages.
    ASSERT_GE(pages.size(), 3u);
    for (const std::string& found : overlapsOf(pages)) ADD_FAILURE() << found;
  }
}

}  // namespace PrintedTextOverlapTestInternal
}  // namespace kv::testing
