// The inside of PdfDocument, shared by the files of this folder that work
// on qpdf objects. Not for use outside platform/pdf.
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfSigner.h"

namespace kv::pdf {

struct PdfDocument::Impl {
  std::shared_ptr<QPDF> qpdf;
  // Documents whose pages were copied in: qpdf reads their stream data only
  // when this one is written, so they must live until then.
  std::vector<std::shared_ptr<QPDF>> sources;
  std::optional<Protection> protection;
  std::optional<SignatureRequest> signature;
  std::string minimumVersion;
  bool compact = false;
  mutable std::string lastMessage;

  std::vector<QPDFPageObjectHelper> pages() const;
  // The page's helper, or nothing when there is no such page.
  std::optional<QPDFPageObjectHelper> page(int index) const;
  Status fail(Status status, std::string message) const;
};

// A new QPDF object that keeps its warnings to itself.
std::shared_ptr<QPDF> NewQpdf();
// A PDF array of numbers for a colour given as 0x00BBGGRR.
QPDFObjectHandle ColourArray(std::uint32_t colour);
QPDFObjectHandle RectangleArray(const Box& box);
// The explicit destination array for a page of the document.
QPDFObjectHandle DestinationArray(QPDF& qpdf, const Destination& destination);

}  // namespace kv::pdf
