// The trade invoice layout of the plain-paper form over a large print run:
// 1,000 one-page invoices of this user's print rows, each with two lines,
// printed into one document and written as a PDF with nobody at the screen
// (the null driver). Rendering has no SQL twin, so the run is held to a
// stated bound instead: it fails when it takes 15 seconds or more or when
// the PDF is missing or smaller than its pages can be.
// KV_BENCH_RECORDS sets another number of invoices.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <string>

#include "frame/ReportFrame.h"
#include "invoices/printing/PrintRoad.h"
#include "platform/data/DataFolder.h"
#include "platform/data/FileStatements.h"
#include "platform/dictionary/ARCUST.h"
#include "platform/dictionary/ARDETPRT.h"
#include "platform/dictionary/ARINVPRT.h"
#include "platform/dictionary/CONTACT.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/dictionary/JCHEADER.h"
#include "platform/dictionary/SYSTEMS.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Procedures.h"

namespace kv {
namespace {


constexpr double BoundSeconds = 15.0;

std::size_t invoiceCount() {
  const char* n = std::getenv("KV_BENCH_RECORDS");
  return n ? std::strtoul(n, nullptr, 10) : 1000;
}

std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / ("kv-bench-invoice-layouts-" + std::to_string(::getpid()));
}

Decimal amount(const char* text) { return *Decimal::parse(text); }

void makeRows(std::size_t invoices) {
  for (File* f : {&ARCUST, &ARINVPRT, &ARDETPRT, &SYSTEMS, &JCHEADER, &CONTACT, &IMAGES}) {
    CREATE(*f);
    OPEN(*f);
  }
  CLEAR(SYSTEMS);
  SYS.MarkTaxableLines = 1;
  ADD(SYSTEMS);
  CLEAR(ARCUST);
  ARC.CustomerID = 1;
  ARC.CustomerName = "Baker Supply";
  ADD(ARCUST);
  ULONG line = 0;
  for (std::size_t i = 1; i <= invoices; ++i) {
    CLEAR(ARINVPRT);
    ARIP.RecordID = static_cast<ULONG>(i);
    ARIP.InvoiceID = static_cast<ULONG>(i);
    ARIP.UserID = "BEN";
    ARIP.CustomerID = 1;
    ARIP.InvoiceNo = std::to_string(1000 + i);
    ARIP.InvoiceDate = DATE(6, 1, 2025);
    ARIP.DueDate = DATE(7, 1, 2025);
    ARIP.AddressLine1 = "Baker Supply";
    ARIP.TaxRate1 = 6.25;
    ARIP.Tax1 = amount("6.25");
    ARIP.PreTaxAmount = amount("120.00");
    ARIP.Freight = amount("10.00");
    ADD(ARINVPRT);
    for (const auto& [quantity, price, lineAmount, taxable] :
         {std::tuple{"2", "50.00", "100.00", 1}, std::tuple{"1", "20.00", "20.00", 0}}) {
      CLEAR(ARDETPRT);
      ARDP.RecordID = ++line;
      ARDP.InvoiceID = static_cast<ULONG>(i);
      ARDP.UserID = "BEN";
      ARDP.Description = "Gravel, per ton";
      ARDP.Quantity = amount(quantity);
      ARDP.UnitPrice = amount(price);
      ARDP.Amount = amount(lineAmount);
      ARDP.Taxable = static_cast<BYTE>(taxable);
      ADD(ARDETPRT);
    }
  }
}

double seconds = 0;
bool written = false;
std::uintmax_t pdfBytes = 0;

void TradeLayoutRun(benchmark::State& state) {
  for (auto _ : state) {
    ThisThreadPrintRun() = PrintRun();
    UserID = "BEN";
    PDFPATH = folder().string();
    UNIVERSALREPORT = 1;
    auto start = std::chrono::steady_clock::now();
    CallProcedure("ART13006C");
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    UNIVERSALREPORT = 0;
  }
  std::filesystem::path pdf = folder() / "Invoice BEN.pdf";
  written = std::filesystem::exists(pdf);
  pdfBytes = written ? std::filesystem::file_size(pdf) : 0;
  state.counters["pdf_kb"] = static_cast<double>(pdfBytes) / 1024.0;
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  using namespace kv;
  std::filesystem::remove_all(folder());
  std::filesystem::create_directories(folder());
  SetDataFolder(folder().string());
  std::size_t invoices = invoiceCount();
  makeRows(invoices);
  benchmark::RegisterBenchmark("TradeLayoutRun", TradeLayoutRun)->Iterations(1)->UseManualTime()->Unit(
      benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseIdleConnections();
  std::filesystem::remove_all(folder());
  std::printf("invoice-layouts (%zu invoices) %.2f s, bound %.0f s, pdf %s (%ju bytes)\n", invoices, seconds,
              BoundSeconds, written ? "written" : "missing", pdfBytes);
  // A page of this invoice takes well over 500 bytes of PDF.
  if (!written || pdfBytes < invoices * 500 || seconds >= BoundSeconds) {
    std::printf("invoice-layouts: the run missed its bound\n");
    return 1;
  }
  return 0;
}
