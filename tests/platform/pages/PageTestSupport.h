// Helpers shared by the page-file tests: a scratch folder, running the
// outside tools that check our files, and pages holding every record kind.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pages/PageFormat.h"
#include "platform/pages/PageImage.h"
#include "platform/pages/PageWriter.h"
#include "tests/support/OutsidePrograms.h"

namespace kv::pages {

// Pixels as the renderer writes them (ARGB).
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Red = 0xFFFF0000;

// Where the first record of a page file starts: after the placeable and the
// metafile headers and the two records every page begins with.
constexpr std::size_t FirstRecordAt = PlaceableHeaderBytes + MetafileHeaderBytes + 10 + 10;

}  // namespace kv::pages

namespace kv::pages::testing {

class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv-pages-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

// Standard output of a command line the test builds from its own paths.
inline std::string commandOutput(const std::string& command) {
  std::string output;
  if (std::string missing = kv::testsupport::missingProgramMessage(command); !missing.empty()) {
    ADD_FAILURE() << missing;
    return output;
  }
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// A 2 x 1 bitmap, 24 bits, bottom-up: a red pixel, then a blue one.
inline std::vector<std::uint8_t> twoPixelDib() {
  std::vector<std::uint8_t> dib = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                   8,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0};
  std::vector<std::uint8_t> pixels = {0, 0, 255, 255, 0, 0, 0, 0};  // blue, green, red order; row padded
  dib.insert(dib.end(), pixels.begin(), pixels.end());
  return dib;
}

// One record of every kind the writer knows, as a report page might hold them.
inline std::vector<PageRecord> everyKindOfRecord() {
  Font font;
  font.height = heightForPoints(10);
  font.escapement = 900;
  font.weight = FontWeight::Bold;
  font.italic = true;
  font.underline = true;
  font.strikeOut = true;
  font.charset = 0;
  font.pitchAndFamily = FontFamily::VariablePitch | FontFamily::Swiss;
  font.face = "Arial";
  StretchDib picture;
  picture.destination = {100, 200, 1100, 700};
  picture.sourceWidth = 2;
  picture.sourceHeight = 1;
  picture.dib = twoPixelDib();
  return {
      SetWindowOrg{{0, 0}},
      SetWindowExt{{8500, 11000}},
      CreateFont{font},
      CreatePen{{PenStyle::Dash, 20, {0, 0, 255}}},
      CreateBrush{{BrushStyle::Hatched, {255, 0, 0}, Hatch::DiagonalCross}},
      SelectObject{0},
      SelectObject{1},
      SetTextColor{{0x12, 0x34, 0x56}},
      SetBkColor{{255, 255, 0}},
      SetBkMode{BkMode::Transparent},
      SetTextAlign{TextAlign::Right | TextAlign::Baseline},
      ExtTextOut{{1000, 1200}, 0, std::nullopt, "Caf\xE9 \x80 5", {}},
      ExtTextOut{{1000, 1400}, TextOption::Clipped | TextOption::Opaque, Rect{900, 1300, 3000, 1500}, "Odd", {}},
      ExtTextOut{{1000, 1600}, 0, std::nullopt, "Spaced", {60, 60, 60, 60, 60, 60}},
      MoveTo{{100, 100}},
      LineTo{{8400, 100}},
      Rectangle{{500, 2000, 4000, 2500}},
      RoundRect{{500, 3000, 4000, 3500}, 200, 100},
      Ellipse{{500, 4000, 1500, 5000}},
      Polygon{{{500, 6000}, {1500, 6000}, {1000, 5500}}},
      Polyline{{{500, 7000}, {1500, 7200}, {2500, 7000}}},
      picture,
      Escape{CommentEscape, {'n', 'o', 't', 'e'}},
      DeleteObject{2},
      OtherRecord{0x001E, {}},  // a record this layer only passes through
  };
}

inline PageWriter pageWithEveryRecord() {
  PageWriter page(8500, 11000);
  for (const PageRecord& record : everyKindOfRecord()) page.append(record);
  return page;
}

}  // namespace kv::pages::testing
