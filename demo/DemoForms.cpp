/*
 * Writes a step's form files into the "forms" folder under the demo's data folder, stopping at the
 * first failure.
 */
#include "demo/DemoForms.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kv {

bool WriteDemoForms(DemoContext& demo, std::string_view what, std::initializer_list<DemoFormFile> forms) {
  const std::filesystem::path folder = std::filesystem::path(demo.folder) / "forms";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    demo.out << "  " << what << ": " << error.message() << '\n';
    return false;
  }
  for (const DemoFormFile& form : forms) {
    // Truncating replaces a form left by an earlier run, and binary mode keeps its line ends as
    // given.
    std::ofstream out(folder / form.name, std::ios::binary | std::ios::trunc);
    out << form.text;
    // Text may still sit in the stream's buffer; flushing first lets the test below catch a failed
    // write as well as a failed open.
    out.flush();
    if (!out) {
      demo.out << "  " << what << ": cannot write " << (folder / form.name).string() << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace kv
