// Result codes of the PDF layer: 0 is success, every failure is negative.
//
// The document classes of the library frame keep these in their last-error
// field and callers show them after their own message text, so each reason
// keeps one code for good.
#pragma once

#include <cstdint>

namespace kv::pdf {

using Status = std::int32_t;

namespace status {
constexpr Status Ok = 0;
constexpr Status Failed = -1;           // refused argument, no document, nothing to do
constexpr Status FileNotFound = -2;     // the file is not there or cannot be opened
constexpr Status FileDamaged = -3;      // not a PDF, or damaged beyond repair
constexpr Status WriteFailed = -4;      // the output could not be written
constexpr Status Unsupported = -5;      // a kind of input this layer does not take
constexpr Status CertificateFailed = -6;  // the certificate or its key could not be used
constexpr Status SigningFailed = -7;    // the signature could not be made
// The file is encrypted and the password given (or none) does not open it.
constexpr Status PasswordNeeded = static_cast<Status>(0x820F27ADu);
}  // namespace status

}  // namespace kv::pdf
