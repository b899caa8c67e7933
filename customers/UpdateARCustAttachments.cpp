/*
 * Builds captions for files attached to a customer and hands the files to the shared attaching
 * routine together with a callback that makes each caption.
 */
#include "customers/UpdateARCustAttachments.h"

#include "platform/dictionary/ARCUST.h"
#include "platform/runtime/Strings.h"

namespace kv {

namespace UpdateARCustAttachmentsInternal {

constexpr std::size_t captionSize = 50;

}  // namespace UpdateARCustAttachmentsInternal

std::string AttachmentCaption(std::string_view path, std::string_view captionMode, ULONG customerId,
                              std::string_view customerName) {
  std::string caption = captionMode == "F" ? AttachedFileName(path)
                                           : "Customer (" + std::to_string(customerId) + ") " + CLIP(customerName);
  return caption.substr(0, UpdateARCustAttachmentsInternal::captionSize);
}

int AttachFilesToCustomer(const std::vector<std::string>& files) {
  ULONG customer = ARC.CustomerID;
  // The number and name are copied out of the ARC buffer first, so captions stay the same for the
  // whole batch even if that buffer changes meanwhile.
  std::string name(ARC.CustomerName.view());
  return AttachFiles(files, CustomerOwnerKind, customer, [&](std::string_view path, std::string_view mode) {
    return AttachmentCaption(path, mode, customer, name);
  });
}

}  // namespace kv
