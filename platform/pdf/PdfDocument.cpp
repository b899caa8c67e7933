#include "platform/pdf/PdfDocument.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/pdf/PdfDocumentImpl.h"
#include "platform/pdf/PdfFiles.h"

namespace kv::pdf {

namespace {

const char* infoKey(InfoEntry entry) {
  switch (entry) {
    case InfoEntry::Title: return "/Title";
    case InfoEntry::Subject: return "/Subject";
    case InfoEntry::Author: return "/Author";
    case InfoEntry::Keywords: return "/Keywords";
    case InfoEntry::Creator: return "/Creator";
    case InfoEntry::Producer: return "/Producer";
  }
  return "/Title";
}

const char* layoutName(PageLayout layout) {
  switch (layout) {
    case PageLayout::SinglePage: return "/SinglePage";
    case PageLayout::OneColumn: return "/OneColumn";
    case PageLayout::TwoColumnLeft: return "/TwoColumnLeft";
    case PageLayout::TwoColumnRight: return "/TwoColumnRight";
    case PageLayout::TwoPageLeft: return "/TwoPageLeft";
    case PageLayout::TwoPageRight: return "/TwoPageRight";
    case PageLayout::Default: break;
  }
  return nullptr;
}

const char* modeName(PageMode mode) {
  switch (mode) {
    case PageMode::UseNone: return "/UseNone";
    case PageMode::UseOutlines: return "/UseOutlines";
    case PageMode::UseThumbs: return "/UseThumbs";
    case PageMode::FullScreen: return "/FullScreen";
    case PageMode::UseOC: return "/UseOC";
    case PageMode::UseAttachments: return "/UseAttachments";
    case PageMode::Default: break;
  }
  return nullptr;
}

Status statusOfReadFailure(const QPDFExc& e) {
  return e.getErrorCode() == qpdf_e_password ? status::PasswordNeeded : status::FileDamaged;
}

struct WriteChoices {
  bool encrypt = true;
  bool packObjects = false;
};

void applyProtection(QPDFWriter& writer, const Protection& p) {
  // Each permission bit of the PDF format maps to one switch of the writer.
  auto allowed = [&](std::uint32_t bit) { return (p.permissions & bit) != 0; };
  qpdf_r3_print_e print = allowed(2048) ? qpdf_r3p_full : (allowed(4) ? qpdf_r3p_low : qpdf_r3p_none);
  bool accessibility = allowed(512);
  bool extract = allowed(16);
  bool assemble = allowed(1024);
  bool annotate = allowed(32);
  bool fillForms = allowed(256);
  bool modify = allowed(8);
  if (p.method == Encryption::Aes256) {
    writer.setR6EncryptionParameters(p.userPassword.c_str(), p.ownerPassword.c_str(), accessibility, extract,
                                     assemble, annotate, fillForms, modify, print, true);
  } else {
    writer.setR4EncryptionParametersInsecure(p.userPassword.c_str(), p.ownerPassword.c_str(), accessibility,
                                             extract, assemble, annotate, fillForms, modify, print, true, true);
  }
}

std::string writeQpdf(QPDF& qpdf, const PdfDocument::Impl& impl, const WriteChoices& choices) {
  QPDFWriter writer(qpdf);
  writer.setOutputMemory();
  if (!impl.minimumVersion.empty()) writer.setMinimumPDFVersion(impl.minimumVersion);
  if (choices.packObjects) {
    writer.setObjectStreamMode(qpdf_o_generate);
    writer.setRecompressFlate(true);
  } else {
    writer.setObjectStreamMode(qpdf_o_disable);
  }
  if (choices.encrypt && impl.protection) applyProtection(writer, *impl.protection);
  writer.write();
  std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

}  // namespace

std::shared_ptr<QPDF> NewQpdf() {
  auto qpdf = std::make_shared<QPDF>();
  qpdf->setSuppressWarnings(true);
  return qpdf;
}

QPDFObjectHandle ColourArray(std::uint32_t colour) {
  auto part = [&](int shift) { return QPDFObjectHandle::newReal(((colour >> shift) & 0xFF) / 255.0, 4); };
  return QPDFObjectHandle::newArray({part(0), part(8), part(16)});
}

QPDFObjectHandle RectangleArray(const Box& box) {
  return QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(box.left, box.bottom, box.right, box.top));
}

std::vector<QPDFPageObjectHelper> PdfDocument::Impl::pages() const { return QPDFPageDocumentHelper(*qpdf).getAllPages(); }

std::optional<QPDFPageObjectHelper> PdfDocument::Impl::page(int index) const {
  std::vector<QPDFPageObjectHelper> all = pages();
  if (index < 0 || index >= static_cast<int>(all.size())) return std::nullopt;
  return all[static_cast<std::size_t>(index)];
}

Status PdfDocument::Impl::fail(Status status, std::string message) const {
  lastMessage = std::move(message);
  return status;
}

PdfDocument::PdfDocument() : impl_(std::make_unique<Impl>()) {
  impl_->qpdf = NewQpdf();
  impl_->qpdf->emptyPDF();
}

PdfDocument::~PdfDocument() = default;
PdfDocument::PdfDocument(PdfDocument&&) noexcept = default;
PdfDocument& PdfDocument::operator=(PdfDocument&&) noexcept = default;

Status PdfDocument::read(const std::string& path, const std::optional<std::string>& password) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return impl_->fail(status::FileNotFound, "no such file: " + path);
  }
  std::shared_ptr<QPDF> qpdf = NewQpdf();
  try {
    qpdf->processFile(path.c_str(), password ? password->c_str() : nullptr);
    qpdf->getAllPages();  // a page tree that cannot be read fails here, not later
  } catch (const QPDFExc& e) {
    return impl_->fail(statusOfReadFailure(e), e.getMessageDetail());
  } catch (const std::exception& e) {
    return impl_->fail(status::FileNotFound, e.what());
  }
  impl_->qpdf = std::move(qpdf);
  impl_->sources.clear();
  return status::Ok;
}

Status PdfDocument::readBytes(std::string bytes, const std::string& description) {
  // qpdf reads from the buffer while the document lives, so the bytes are
  // kept in a holder that the document owns through its deleter.
  auto held = std::make_shared<std::string>(std::move(bytes));
  std::shared_ptr<QPDF> qpdf = NewQpdf();
  try {
    qpdf->processMemoryFile(description.c_str(), held->data(), held->size());
    qpdf->getAllPages();
  } catch (const QPDFExc& e) {
    return impl_->fail(statusOfReadFailure(e), e.getMessageDetail());
  } catch (const std::exception& e) {
    return impl_->fail(status::FileDamaged, e.what());
  }
  impl_->qpdf = std::shared_ptr<QPDF>(qpdf.get(), [qpdf, held](QPDF*) mutable {
    qpdf.reset();
    held.reset();
  });
  impl_->sources.clear();
  return status::Ok;
}

int PdfDocument::pageCount() const { return static_cast<int>(impl_->qpdf->getAllPages().size()); }

Box PdfDocument::pageBox(int page) const {
  std::optional<QPDFPageObjectHelper> helper = impl_->page(page);
  if (!helper) return {};
  QPDFObjectHandle box = helper->getMediaBox();
  if (!box.isRectangle()) return {};
  QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
  return {r.llx, r.lly, r.urx, r.ury};
}

Status PdfDocument::removePage(int page) {
  std::optional<QPDFPageObjectHelper> helper = impl_->page(page);
  if (!helper) return impl_->fail(status::Failed, "no page " + std::to_string(page + 1));
  try {
    QPDFPageDocumentHelper(*impl_->qpdf).removePage(*helper);
  } catch (const std::exception& e) {
    return impl_->fail(status::Failed, e.what());
  }
  return status::Ok;
}

Status PdfDocument::insertPages(const PdfDocument& source, int first, int last, int before) {
  std::vector<QPDFPageObjectHelper> from = source.impl_->pages();
  int count = static_cast<int>(from.size());
  if (first < 0 || last < first || last >= count) return impl_->fail(status::Failed, "page range outside the source");
  std::vector<QPDFPageObjectHelper> to = impl_->pages();
  if (before != -1 && (before < 0 || before >= static_cast<int>(to.size()))) {
    return impl_->fail(status::Failed, "insert position outside the document");
  }
  bool sameDocument = source.impl_->qpdf.get() == impl_->qpdf.get();
  try {
    QPDFPageDocumentHelper target(*impl_->qpdf);
    for (int i = first; i <= last; ++i) {
      // A page of this very document is copied first, as a page may stand in
      // the page tree only once.
      QPDFPageObjectHelper page = sameDocument ? from[static_cast<std::size_t>(i)].shallowCopyPage()
                                               : from[static_cast<std::size_t>(i)];
      if (before == -1) {
        target.addPage(page, false);
      } else {
        target.addPageAt(page, true, to[static_cast<std::size_t>(before)]);
      }
    }
  } catch (const std::exception& e) {
    return impl_->fail(status::Failed, e.what());
  }
  if (!sameDocument) {
    impl_->sources.push_back(source.impl_->qpdf);
    impl_->sources.insert(impl_->sources.end(), source.impl_->sources.begin(), source.impl_->sources.end());
  }
  return status::Ok;
}

void PdfDocument::setInfo(InfoEntry entry, std::string_view text) {
  QPDFObjectHandle trailer = impl_->qpdf->getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  if (!info.isDictionary()) {
    info = impl_->qpdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  if (text.empty()) {
    info.removeKey(infoKey(entry));
  } else {
    info.replaceKey(infoKey(entry), QPDFObjectHandle::newUnicodeString(std::string(text)));
  }
}

void PdfDocument::setMinimumVersion(std::string version) { impl_->minimumVersion = std::move(version); }

void PdfDocument::setPageLayout(PageLayout layout) {
  QPDFObjectHandle root = impl_->qpdf->getRoot();
  if (const char* name = layoutName(layout)) {
    root.replaceKey("/PageLayout", QPDFObjectHandle::newName(name));
  } else {
    root.removeKey("/PageLayout");
  }
}

void PdfDocument::setPageMode(PageMode mode) {
  QPDFObjectHandle root = impl_->qpdf->getRoot();
  if (const char* name = modeName(mode)) {
    root.replaceKey("/PageMode", QPDFObjectHandle::newName(name));
  } else {
    root.removeKey("/PageMode");
  }
}

void PdfDocument::setViewerPreferences(std::uint32_t switches) {
  QPDFObjectHandle root = impl_->qpdf->getRoot();
  if (switches == 0) {
    root.removeKey("/ViewerPreferences");
    return;
  }
  QPDFObjectHandle preferences = QPDFObjectHandle::newDictionary();
  const std::pair<std::uint32_t, const char*> names[] = {
      {viewer::HideToolbar, "/HideToolbar"},   {viewer::HideMenubar, "/HideMenubar"},
      {viewer::HideWindowUI, "/HideWindowUI"}, {viewer::FitWindow, "/FitWindow"},
      {viewer::CenterWindow, "/CenterWindow"}, {viewer::DisplayDocTitle, "/DisplayDocTitle"}};
  for (const auto& [bit, name] : names) {
    if (switches & bit) preferences.replaceKey(name, QPDFObjectHandle::newBool(true));
  }
  root.replaceKey("/ViewerPreferences", preferences);
}

void PdfDocument::setCompactOutput(bool on) { impl_->compact = on; }

void PdfDocument::protect(const Protection& protection) { impl_->protection = protection; }

void PdfDocument::clearProtection() { impl_->protection.reset(); }

void PdfDocument::signOnWrite(const SignatureRequest& request) { impl_->signature = request; }

Status PdfDocument::writeBytes(std::string& bytes) const {
  try {
    if (!impl_->signature) {
      bytes = writeQpdf(*impl_->qpdf, *impl_, {.encrypt = true, .packObjects = impl_->compact});
      return status::Ok;
    }
    // The signature field goes into a copy, so that writing twice never signs
    // twice; the copy is written without packed objects, as the signature's
    // placeholders must stand in the file as plain text to be filled in.
    std::string plain = writeQpdf(*impl_->qpdf, *impl_, {.encrypt = false, .packObjects = false});
    PdfDocument copy;
    Status read = copy.readBytes(std::move(plain), "signed copy");
    if (read != status::Ok) return impl_->fail(read, copy.lastMessage());
    Status prepared = PrepareSignatureField(copy, *impl_->signature, impl_->lastMessage);
    if (prepared != status::Ok) return prepared;
    bytes = writeQpdf(*copy.impl_->qpdf, *impl_, {.encrypt = true, .packObjects = false});
    return SignWrittenBytes(bytes, *impl_->signature->certificate, impl_->lastMessage);
  } catch (const std::exception& e) {
    return impl_->fail(status::WriteFailed, e.what());
  }
}

Status PdfDocument::write(const std::string& path) const {
  std::string bytes;
  Status made = writeBytes(bytes);
  if (made != status::Ok) return made;
  std::string message;
  Status written = WriteFileAtomically(path, bytes, message);
  if (written != status::Ok) return impl_->fail(written, message);
  return status::Ok;
}

const std::string& PdfDocument::lastMessage() const { return impl_->lastMessage; }

}  // namespace kv::pdf
