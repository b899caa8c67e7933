// Helpers of the PDF tests: a scratch folder, report page files and PDF
// files to work on, and the outside tools (poppler-utils, qpdf, openssl)
// that check what was written.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/pages/PageRenderer.h"
#include "platform/pages/PageWriter.h"
#include "tests/support/OutsidePrograms.h"

namespace kv::pdftest {

class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv-pdf-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

struct CommandResult {
  int exitCode = -1;
  std::string output;
};

// Runs a command line the test builds from its own paths; output and exit code.
inline CommandResult run(const std::string& command) {
  CommandResult result;
  if (std::string missing = kv::testsupport::missingProgramMessage(command); !missing.empty()) {
    ADD_FAILURE() << missing;
    return result;
  }
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return result;
}

inline std::string shellQuoted(const std::string& path) { return "'" + path + "'"; }

// The value of one line of pdfinfo ("Pages", "Title", "Page size" ...).
inline std::string pdfInfo(const std::string& pdf, const std::string& field, const std::string& options = "") {
  std::istringstream lines(run("pdfinfo " + options + " " + shellQuoted(pdf)).output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(field + ":", 0) == 0) {
      std::size_t value = line.find_first_not_of(' ', field.size() + 1);
      return value == std::string::npos ? std::string() : line.substr(value);
    }
  }
  return {};
}

inline int pageCount(const std::string& pdf, const std::string& options = "") {
  std::string pages = pdfInfo(pdf, "Pages", options);
  return pages.empty() ? -1 : std::stoi(pages);
}

// "612 x 792 pts (letter)" -> "612 x 792"
inline std::string pageSize(const std::string& pdf, int page) {
  std::string size =
      pdfInfo(pdf, "Page " + std::string(page < 10 ? "   " : "  ") + std::to_string(page) + " size",
              "-f " + std::to_string(page) + " -l " + std::to_string(page));
  return size.substr(0, size.find(" pts"));
}

// The text of each page, in order (pdftotext ends each page with a form feed).
inline std::vector<std::string> pageTexts(const std::string& pdf, const std::string& options = "") {
  std::string text = run("pdftotext -layout " + options + " " + shellQuoted(pdf) + " -").output;
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', start)) {
    pages.push_back(text.substr(start, feed - start));
    start = feed + 1;
  }
  return pages;
}

// qpdf --check finds nothing to complain about.
inline bool checksClean(const std::string& pdf, const std::string& options = "") {
  CommandResult check = run("qpdf --check " + options + " " + shellQuoted(pdf));
  return check.exitCode == 0 && check.output.find("WARNING") == std::string::npos;
}

inline std::string qpdfJson(const std::string& pdf, const std::string& options = "") {
  return run("qpdf --json " + options + " " + shellQuoted(pdf)).output;
}

// The objects of a file, by their "obj:N 0 R" names, as qpdf --json gives them.
inline nlohmann::json pdfObjects(const std::string& pdf, const std::string& options = "") {
  return nlohmann::json::parse(qpdfJson(pdf, options + " --json-key=qpdf"))["qpdf"][1];
}

// The annotation dictionaries of each page, in page order.
inline std::vector<std::vector<nlohmann::json>> pageAnnotations(const std::string& pdf) {
  nlohmann::json objects = pdfObjects(pdf);
  nlohmann::json pages = nlohmann::json::parse(qpdfJson(pdf, "--json-key=pages"))["pages"];
  std::vector<std::vector<nlohmann::json>> annotations;
  for (const nlohmann::json& page : pages) {
    std::vector<nlohmann::json>& onPage = annotations.emplace_back();
    nlohmann::json list = objects["obj:" + page["object"].get<std::string>()]["value"]["/Annots"];
    if (list.is_string()) list = objects["obj:" + list.get<std::string>()]["value"];
    if (!list.is_array()) continue;
    for (const nlohmann::json& reference : list) onPage.push_back(objects["obj:" + reference.get<std::string>()]["value"]);
  }
  return annotations;
}

// A report page file of width x height thousandths of an inch showing `text`.
inline void writePageFile(const std::string& file, const std::string& text, int width = 8500, int height = 11000,
                          std::int16_t top = 1000) {
  pages::PageWriter page(width, height);
  std::uint16_t font = page.createFont({.height = pages::heightForPoints(14), .face = "Arial"});
  page.selectObject(font);
  page.setBkMode(pages::BkMode::Transparent);
  page.textOut({1000, top}, text);
  std::string error;
  page.save(file, error);
}

// A PDF whose pages show the given texts, one Letter page each (the text
// `top` thousandths of an inch down), made by the page renderer, not by the
// classes under test.
inline void writePdf(const ScratchFolder& folder, const std::string& pdf, const std::vector<std::string>& texts,
                     std::int16_t top = 1000) {
  std::vector<std::filesystem::path> files;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string file = folder / ("source-" + std::to_string(i) + ".wmf");
    writePageFile(file, texts[i], 8500, 11000, top);
    files.emplace_back(file);
  }
  std::string error;
  pages::renderPdf(files, pdf, error);
}

// A self-signed certificate with its key in a PKCS#12 file, made with openssl.
inline bool writeCertificate(const ScratchFolder& folder, const std::string& p12, const std::string& password) {
  std::string key = folder / "key.pem";
  std::string certificate = folder / "certificate.pem";
  return run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Billing Office' -keyout " + shellQuoted(key) +
             " -out " + shellQuoted(certificate))
                 .exitCode == 0 &&
         run("openssl pkcs12 -export -inkey " + shellQuoted(key) + " -in " + shellQuoted(certificate) + " -out " + shellQuoted(p12) +
             " -passout pass:" + password)
                 .exitCode == 0;
}

}  // namespace kv::pdftest
