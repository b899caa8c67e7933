// Digital signatures of PDF files (OpenSSL): a certificate with its private
// key from a PKCS#12 file, a signature request, and the step that signs the
// bytes of a written document.
//
// Installed certificates: this system has no certificate store of its own,
// so a program installs a loaded certificate for the session and refers to
// it by the number it gets back, as it would to a certificate of a store.
#pragma once

#include <memory>
#include <string>

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfStatus.h"

namespace kv::pdf {

class SigningCertificate {
public:
  // Loads the certificate, its key and its chain. The password is used for
  // the file only and not kept.
  static Status load(const std::string& pkcs12Path, const std::string& password,
                     std::shared_ptr<const SigningCertificate>& certificate);
  ~SigningCertificate();

  // The subject's common name ("" when it has none).
  std::string commonName() const;

  struct Keys;
  const Keys& keys() const { return *keys_; }

private:
  explicit SigningCertificate(std::unique_ptr<Keys> keys);
  std::unique_ptr<Keys> keys_;
};

// Installs a certificate for this session; returns its number (from 1).
long InstallCertificate(std::shared_ptr<const SigningCertificate> certificate);
// The installed certificate of that number, or nothing.
std::shared_ptr<const SigningCertificate> InstalledCertificate(long number);

struct SignatureRequest {
  std::shared_ptr<const SigningCertificate> certificate;
  int page = -1;  // 0-based; -1 the last page
  Box rect;       // where the signature shows; an empty box signs without showing
  std::string reason;
  std::string location;
  std::string contact;
  std::string imageFile;  // a PNG image shown in the signature box, or ""
};

// Adds the signature field, with its placeholders and its appearance, to a
// document about to be written (write() calls it on a copy).
Status PrepareSignatureField(PdfDocument& document, const SignatureRequest& request, std::string& message);

// Signs a written file in place: `bytes` hold the file with the signature
// dictionary's placeholders (see SignaturePlaceholder). Fills the byte range
// and the signature.
Status SignWrittenBytes(std::string& bytes, const SigningCertificate& certificate, std::string& message);

// The placeholders write() puts in the signature dictionary.
namespace SignaturePlaceholder {
constexpr std::size_t ContentsBytes = 16384;
constexpr long long RangeNumber = 9999999999LL;
}  // namespace SignaturePlaceholder

}  // namespace kv::pdf
