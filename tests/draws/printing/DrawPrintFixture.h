// A draw job ready to print, on the ground of the report tests: job 102400
// of the draw tests (three contract lines, a text line, two change-order
// lines) with its printout prepared, "today" and the locale fixed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "draws/entry/DrawPrintout.h"
#include "draws/entry/PREPAREDRAWPRINTOUT.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/NOTES.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"
#include "tests/draws/entry/DrawJobFixture.h"
#include "tests/support/ReportDumps.h"
#include "tests/frame/ReportFrameFixture.h"

namespace kv::testing {

// The draw tests' job, built without their data fixture.
struct DrawJobRows : DrawJobTest {
  using DrawJobTest::addChangeOrder;
  using DrawJobTest::addCustomer;
  using DrawJobTest::addJob;
  using DrawJobTest::addLine;
  using DrawJobTest::fetchJob;
};

class DrawPrintTest : public ReportFrameTest {
protected:
  void SetUp() override {
    ReportFrameTest::SetUp();
    clock::fixToday(DATE(4, 2, 2025));
    clock::fixNow(*clock::parseIsoTime("09:30"));
    for (File* f : {&JCHEADER, &JCPHASE, &JCCOH, &JCCOD, &JCBILLHD, &JCBILLDET, &SYSTEMS, &CONTACT, &NOTES, &IMAGES}) {
      CREATE(*f);
      ASSERT_EQ(f->access().Open(), 0) << ERROR();
    }
    CompanyName = "Larchmont Builders";
    CLEAR(SYSTEMS);
    SYS.CompanyName = "Larchmont Builders";
    SYS.Address1 = "200 Harbor Way";
    SYS.City = "Portland";
    SYS.State = "OR";
    SYS.Zip = "97201";
    ADD(SYSTEMS);
    DrawJobRows::addCustomer();
    DrawJobRows::addJob();
    const DrawLineRow lines[] = {
        {"01", "", 0, "40000.00", "30000.00", "6000.00", "0", "3000", "600", "27000.00", 0},
        {"02", "", 0, "60000.00", "15000.00", "9000.00", "4000.00", "1500", "1300", "13500.00", 0},
        {"03", "", 0, "25000.00", "0", "0", "2500.00", "0", "250", "0", 0},
        {"04", "", 0, "0", "0", "0", "0", "0", "0", "0", 1},
        {"CO-02", "CO-02", 2, "2000.00", "2000.00", "0", "0", "200", "0", "1800.00", 0},
        {"CO-01", "CO-01", 1, "8000.00", "0", "4000.00", "0", "0", "400", "0", 0},
    };
    USHORT sort = 0;
    for (const DrawLineRow& l : lines) DrawJobRows::addLine(l, ++sort);
    DrawJobRows::addChangeOrder(1, "CO-01", DATE(3, 10, 2025), "8000.00", 1);
    DrawJobRows::addChangeOrder(2, "CO-02", DATE(1, 15, 2025), "2000.00", 1);
    DrawJobRows::addChangeOrder(3, "CO-03", DATE(4, 5, 2025), "3000.00", 0);
    GLO.TEMPPATH = (root / "current").string();
  }

  void TearDown() override {
    ThisThreadDrawPrintout() = DrawPrintout{};
    clock::reset();
    ReportFrameTest::TearDown();
    for (File* f : File::all()) {
      f->relate().Kill();
      f->access().Kill();
      while (IsOpen(*f)) CLOSE(*f);
    }
  }

  // The job's fields as a test changes them, saved, then the printout prepared.
  template <class Change>
  void changeJob(Change change) {
    DrawJobRows::fetchJob();
    change(JCH);
    PUT(JCHEADER);
    ASSERT_EQ(ERRORCODE(), 0) << ERROR();
  }

  DrawPrintout& prepare(BYTE scheduledOnly = 0) {
    DrawJobRows::fetchJob();
    DrawPrintout& d = ThisThreadDrawPrintout();
    d = DrawPrintout{};
    d.ScheduledValuesOnly = scheduledOnly;
    d.PreviewOnly = 1;
    PREPAREDRAWPRINTOUT();
    d.PreviewOnly = 0;
    return d;
  }

  // Runs the named printout as the previewer answers; the dump of the pages shown.
  std::string print(const char* procedure, PreviewAnswer answer = PreviewAnswer::Close) {
    user.previewAnswer = answer;
    EXPECT_TRUE(CallProcedure(procedure));
    return pageDumpOf(user.keptPages);
  }

  // The cells of each sheet of a workbook, as openpyxl reads them: texts as
  // texts, numbers as numbers.
  nlohmann::json readWorkbook(const std::filesystem::path& file) {
    static constexpr const char* reader = R"PY(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
out = []
for ws in book.worksheets:
    out.append({c.coordinate: (c.value if isinstance(c.value, str) else float(c.value))
                for row in ws.iter_rows() for c in row if c.value is not None})
print(json.dumps(out))
)PY";
    std::filesystem::path script = root / "read_workbook.py";
    std::ofstream(script) << reader;
    std::filesystem::path out = root / "workbook.json";
    std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' > '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out);
    return nlohmann::json::parse(in, nullptr, false);
  }

  std::vector<std::filesystem::path> workbooks() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(root / "current")) {
      if (entry.path().extension() == ".xlsx") found.push_back(entry.path());
    }
    return found;
  }
};

}  // namespace kv::testing
