/*
 * Signs a PDF in two stages around its writing. PrepareSignatureField adds a signature field to
 * the document, with placeholders of fixed length for the byte range and the signature, and draws
 * its box when the rectangle has an area. Once the document has been written to bytes,
 * SignWrittenBytes finds the placeholders by their text, fills in the range, signs everything
 * outside the signature's place and puts the result there without moving a byte. Certificates come
 * from PKCS#12 files and can be kept in a process-wide list, where they are known by number.
 */
#include "platform/pdf/PdfSigner.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <vector>

#include "platform/pdf/PdfDrawing.h"
#include "platform/pdf/PdfFiles.h"

namespace kv::pdf {

// Owns the three OpenSSL objects and frees them together. Any of them may still be null, as after
// a failed parse, because OpenSSL's free functions accept null.
struct SigningCertificate::Keys {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  STACK_OF(X509)* chain = nullptr;
  ~Keys() {
    EVP_PKEY_free(key);
    X509_free(certificate);
    sk_X509_pop_free(chain, X509_free);
  }
};

namespace {

// PKCS#12 files made by older programs protect their keys with ciphers that
// OpenSSL keeps in its legacy provider; it is loaded (with the default one,
// which an explicit load would otherwise switch off) the first time such a
// file is met.
// The providers stay loaded until the process ends.
OSSL_PROVIDER* defaultProvider = nullptr;
OSSL_PROVIDER* legacyProvider = nullptr;

void loadLegacyCiphers() {
  static std::once_flag once;
  std::call_once(once, [] {
    defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
    legacyProvider = OSSL_PROVIDER_load(nullptr, "legacy");
    std::atexit([] {
      if (legacyProvider) OSSL_PROVIDER_unload(legacyProvider);
      if (defaultProvider) OSSL_PROVIDER_unload(defaultProvider);
    });
  });
}

// True only when the file yields both a key and a certificate; a PKCS#12 file can parse well and
// still lack one of them. The chain is optional. The error queue is emptied so that a failed
// attempt is not mistaken for an error of a later OpenSSL call on this thread.
bool parsePkcs12(const std::string& bytes, const std::string& password, SigningCertificate::Keys& keys) {
  BIO* in = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
  PKCS12* p12 = d2i_PKCS12_bio(in, nullptr);
  BIO_free(in);
  if (!p12) return false;
  bool parsed = PKCS12_parse(p12, password.c_str(), &keys.key, &keys.certificate, &keys.chain) == 1;
  PKCS12_free(p12);
  ERR_clear_error();
  return parsed && keys.key && keys.certificate;
}

std::mutex installedMutex;
// Guarded by installedMutex. Entries are only appended, so a number once given out keeps meaning
// the same certificate.
std::vector<std::shared_ptr<const SigningCertificate>> installed;

std::string pdfDate(std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &utc);
  return text;
}

std::string shownDate(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[48];
  std::strftime(text, sizeof text, "%Y.%m.%d %H:%M:%S %z", &local);
  return text;
}

// This has to equal, blanks included, the text that the writer prints for the array, since
// SignWrittenBytes searches the file for it. The three large numbers reserve the room for the real
// offsets.
std::string rangePlaceholder() {
  std::string n = std::to_string(SignaturePlaceholder::RangeNumber);
  return "[ 0 " + n + " " + n + " " + n + " ]";
}

// Each reserved byte takes two hex digits, and the angle brackets add two more characters. It is
// the hex form of the zero bytes that signatureDictionary stores under /Contents.
std::string contentsPlaceholder() { return "<" + std::string(2 * SignaturePlaceholder::ContentsBytes, '0') + ">"; }

// The one place `text` stands in `bytes`; npos when it is missing or not unique.
std::size_t uniquePosition(const std::string& bytes, const std::string& text) {
  // With two matches it would be unclear which one belongs to the signature being made, so that
  // counts as a failure just like none.
  std::size_t first = bytes.find(text);
  if (first == std::string::npos || bytes.find(text, first + 1) != std::string::npos) return std::string::npos;
  return first;
}

std::string hexOf(const unsigned char* data, int length) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(static_cast<std::size_t>(length) * 2);
  for (int i = 0; i < length; ++i) {
    hex += digits[data[i] >> 4];
    hex += digits[data[i] & 0x0F];
  }
  return hex;
}

// Takes the lowest free number: with Signature1 and Signature3 present the answer is Signature2.
std::string uniqueFieldName(QPDFObjectHandle fields) {
  for (int n = 1;; ++n) {
    std::string name = "Signature" + std::to_string(n);
    bool taken = false;
    if (fields.isArray()) {
      for (QPDFObjectHandle field : fields.aitems()) {
        QPDFObjectHandle title = field.getKey("/T");
        if (title.isString() && title.getUTF8Value() == name) taken = true;
      }
    }
    if (!taken) return name;
  }
}

void drawSignatureBox(cairo_t* cr, double width, double height, const SignatureRequest& request,
                      const std::string& signer, const std::string& date) {
  // Without an image, or when it cannot be loaded, the text starts at the left margin and has the
  // whole width.
  double textLeft = 2;
  if (cairo_surface_t* image = request.imageFile.empty() ? nullptr : LoadPng(request.imageFile)) {
    double boxWidth = width / 2 - 4;
    // The smaller ratio keeps the image's proportions and fits it into the left half. In a box of
    // 200 by 50, an image of 400 by 100 gets min(96 / 400, 46 / 100) = 0.24 and is drawn 96 by 24.
    double scale = std::min(boxWidth / cairo_image_surface_get_width(image),
                            (height - 4) / cairo_image_surface_get_height(image));
    cairo_save(cr);
    cairo_translate(cr, 2, 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
    textLeft = width / 2;
  }
  std::string text = "Digitally signed by " + signer + "\nDate: " + date;
  if (!request.reason.empty()) text += "\nReason: " + request.reason;
  if (!request.location.empty()) text += "\nLocation: " + request.location;
  int lines = 2 + (request.reason.empty() ? 0 : 1) + (request.location.empty() ? 0 : 1);
  // Each line is reckoned at 1.25 times the font size. With a height of 50, four lines give 46 / 5
  // = 9.2, while two lines would give 18.4 and are held to 10.
  double size = std::min(10.0, (height - 4) / (lines * 1.25));

  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans");
  // An absolute size is in cairo's units, here points, and does not depend on the font resolution
  // Pango assumes.
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_width(layout, static_cast<int>((width - textLeft - 2) * PANGO_SCALE));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, textLeft, 2);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

QPDFObjectHandle signatureDictionary(QPDF& qpdf, const SignatureRequest& request, const std::string& signer,
                                     std::time_t now) {
  QPDFObjectHandle signature = QPDFObjectHandle::newDictionary();
  signature.replaceKey("/Type", QPDFObjectHandle::newName("/Sig"));
  signature.replaceKey("/Filter", QPDFObjectHandle::newName("/Adobe.PPKLite"));
  signature.replaceKey("/SubFilter", QPDFObjectHandle::newName("/adbe.pkcs7.detached"));
  signature.replaceKey("/ByteRange", QPDFObjectHandle::parse(rangePlaceholder()));
  // The string only holds the place for the signature; its length sets the most that
  // SignWrittenBytes can put in.
  signature.replaceKey("/Contents",
                       QPDFObjectHandle::newString(std::string(SignaturePlaceholder::ContentsBytes, '\0')));
  signature.replaceKey("/M", QPDFObjectHandle::newString(pdfDate(now)));
  if (!signer.empty()) signature.replaceKey("/Name", QPDFObjectHandle::newUnicodeString(signer));
  const std::pair<const char*, const std::string*> texts[] = {
      {"/Reason", &request.reason}, {"/Location", &request.location}, {"/ContactInfo", &request.contact}};
  for (const auto& [key, value] : texts) {
    if (!value->empty()) signature.replaceKey(key, QPDFObjectHandle::newUnicodeString(*value));
  }
  return qpdf.makeIndirectObject(signature);
}

}  // namespace

SigningCertificate::SigningCertificate(std::unique_ptr<Keys> keys) : keys_(std::move(keys)) {}
SigningCertificate::~SigningCertificate() = default;

Status SigningCertificate::load(const std::string& pkcs12Path, const std::string& password,
                                std::shared_ptr<const SigningCertificate>& certificate) {
  std::optional<std::string> bytes = ReadWholeFile(pkcs12Path);
  if (!bytes) return status::FileNotFound;
  auto keys = std::make_unique<Keys>();
  if (!parsePkcs12(*bytes, password, *keys)) {
    // The first failure does not tell a wrong password from a cipher the default provider lacks,
    // so either leads to a second attempt. That one starts with fresh Keys, so nothing left by the
    // first is carried over or leaked.
    loadLegacyCiphers();
    keys = std::make_unique<Keys>();
    if (!parsePkcs12(*bytes, password, *keys)) return status::CertificateFailed;
  }
  certificate.reset(new SigningCertificate(std::move(keys)));
  return status::Ok;
}

// Takes the first common name of the subject as UTF-8. The result is empty when there is none or
// it cannot be converted, and the signature dictionary then gets no /Name.
std::string SigningCertificate::commonName() const {
  X509_NAME* subject = X509_get_subject_name(keys_->certificate);
  int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
  if (index < 0) return {};
  ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
  unsigned char* utf8 = nullptr;
  int length = ASN1_STRING_to_UTF8(&utf8, data);
  if (length < 0) return {};
  std::string name(reinterpret_cast<char*>(utf8), static_cast<std::size_t>(length));
  OPENSSL_free(utf8);
  return name;
}

// Numbers start at 1, so 0 never stands for a certificate; InstalledCertificate answers null for
// it as for any other number outside the list.
long InstallCertificate(std::shared_ptr<const SigningCertificate> certificate) {
  std::lock_guard lock(installedMutex);
  installed.push_back(std::move(certificate));
  return static_cast<long>(installed.size());
}

std::shared_ptr<const SigningCertificate> InstalledCertificate(long number) {
  std::lock_guard lock(installedMutex);
  if (number < 1 || number > static_cast<long>(installed.size())) return nullptr;
  return installed[static_cast<std::size_t>(number - 1)];
}

// Has to run before the document is written, because the placeholders must be part of the written
// bytes. It makes no signature itself; the certificate is used here only for the signer's name.
Status PrepareSignatureField(PdfDocument& document, const SignatureRequest& request, std::string& message) {
  if (!request.certificate) {
    message = "no certificate to sign with";
    return status::CertificateFailed;
  }
  PdfDocument::Impl& impl = document.impl();
  int pageCount = document.pageCount();
  // -1 asks for the last page. Other values count from 0, which is why the message adds 1.
  int pageIndex = request.page == -1 ? pageCount - 1 : request.page;
  std::optional<QPDFPageObjectHelper> page = impl.page(pageIndex);
  if (!page) {
    message = "no page " + std::to_string(pageIndex + 1) + " to sign on";
    return status::SigningFailed;
  }
  QPDF& qpdf = *impl.qpdf;
  // One reading of the clock serves both /M and the date drawn in the box, so the two name the
  // same moment.
  std::time_t now = std::time(nullptr);
  std::string signer = request.certificate->commonName();

  QPDFObjectHandle root = qpdf.getRoot();
  QPDFObjectHandle form = root.getKey("/AcroForm");
  if (!form.isDictionary()) {
    form = qpdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    root.replaceKey("/AcroForm", form);
  }
  if (!form.getKey("/Fields").isArray()) form.replaceKey("/Fields", QPDFObjectHandle::newArray());

  // A rectangle without area makes an invisible signature: the field is still added to the page,
  // but with an empty rectangle and no appearance.
  bool visible = request.rect.width() > 0 && request.rect.height() > 0;
  QPDFObjectHandle field = QPDFObjectHandle::newDictionary();
  field.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
  field.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
  field.replaceKey("/FT", QPDFObjectHandle::newName("/Sig"));
  field.replaceKey("/T", QPDFObjectHandle::newUnicodeString(uniqueFieldName(form.getKey("/Fields"))));
  field.replaceKey("/F", QPDFObjectHandle::newInteger(132));  // printed and locked
  field.replaceKey("/Rect", visible ? RectangleArray(request.rect) : RectangleArray({}));
  field.replaceKey("/P", page->getObjectHandle());
  field.replaceKey("/V", signatureDictionary(qpdf, request, signer, now));
  if (visible) {
    // This document is gone at the end of the block, while its page is needed until the target is
    // written; ImportPageAsForm keeps the underlying QPDF alive in impl.sources.
    PdfDocument box;
    double width = request.rect.width();
    double height = request.rect.height();
    std::string date = shownDate(now);
    Status drawn = DrawSinglePage(
        width, height, [&](cairo_t* cr) { drawSignatureBox(cr, width, height, request, signer, date); }, box,
        message);
    if (drawn != status::Ok) return drawn;
    QPDFObjectHandle appearance = QPDFObjectHandle::newDictionary();
    appearance.replaceKey("/N", ImportPageAsForm(impl, box, 0));
    field.replaceKey("/AP", appearance);
  }
  // As an indirect object the field can be listed under the page's /Annots and the form's /Fields
  // and still be one and the same object.
  field = qpdf.makeIndirectObject(field);

  QPDFObjectHandle pageObject = page->getObjectHandle();
  if (!pageObject.getKey("/Annots").isArray()) pageObject.replaceKey("/Annots", QPDFObjectHandle::newArray());
  // The field is attached only now that drawing its box has succeeded, so a failed drawing leaves
  // no half-made field on the page or in the form.
  pageObject.getKey("/Annots").appendItem(field);
  form.getKey("/Fields").appendItem(field);
  // 1 says that the document holds signatures, 2 that it should be changed only by appending, as
  // rewriting the file would break them.
  form.replaceKey("/SigFlags", QPDFObjectHandle::newInteger(3));
  return status::Ok;
}

// Works in place and keeps the length of bytes. A failure after the range is filled in leaves them
// changed but unsigned, so they are of use only when the answer is Ok.
Status SignWrittenBytes(std::string& bytes, const SigningCertificate& certificate, std::string& message) {
  std::string range = rangePlaceholder();
  std::string contents = contentsPlaceholder();
  std::size_t rangeAt = uniquePosition(bytes, range);
  std::size_t contentsAt = uniquePosition(bytes, contents);
  if (rangeAt == std::string::npos || contentsAt == std::string::npos) {
    message = "the signature's placeholders are not in the written file";
    return status::SigningFailed;
  }
  std::size_t afterContents = contentsAt + contents.size();
  char numbers[96];
  // The two ranges cover everything except the /Contents text with its brackets. If that text ran
  // from 1000 up to 5002 in a file of 6000 bytes, the result would be [ 0 1000 5002 998 ].
  std::snprintf(numbers, sizeof numbers, "[ 0 %zu %zu %zu", contentsAt, afterContents, bytes.size() - afterContents);
  std::string filled = numbers;
  // Blanks fill the array up to the placeholder's length, so that the offsets just computed stay
  // true. RangeNumber needs at least as many digits as the offsets, since resize would also cut.
  filled.resize(range.size() - 1, ' ');
  filled += ']';
  bytes.replace(rangeAt, range.size(), filled);

  // Taken after the range is filled in, because the range is itself part of the signed bytes.
  std::string signedPart = bytes.substr(0, contentsAt) + bytes.substr(afterContents);
  const SigningCertificate::Keys& keys = certificate.keys();
  BIO* data = BIO_new_mem_buf(signedPart.data(), static_cast<int>(signedPart.size()));
  // Detached leaves the document's bytes out of the signature, and binary keeps OpenSSL from
  // converting line endings, which would change what is signed.
  CMS_ContentInfo* cms = CMS_sign(keys.certificate, keys.key, keys.chain, data, CMS_DETACHED | CMS_BINARY);
  BIO_free(data);
  if (!cms) {
    ERR_clear_error();
    message = "the signature could not be made with this certificate";
    return status::SigningFailed;
  }
  unsigned char* der = nullptr;
  int length = i2d_CMS_ContentInfo(cms, &der);
  CMS_ContentInfo_free(cms);
  if (length <= 0 || static_cast<std::size_t>(length) > SignaturePlaceholder::ContentsBytes) {
    OPENSSL_free(der);
    message = "the signature does not fit its place in the file";
    return status::SigningFailed;
  }
  std::string hex = hexOf(der, length);
  OPENSSL_free(der);
  // The digits start after the opening bracket. A signature shorter than its place overwrites only
  // the first digits, and the zeros behind it stay as padding.
  bytes.replace(contentsAt + 1, hex.size(), hex);
  return status::Ok;
}

}  // namespace kv::pdf
