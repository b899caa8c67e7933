// Attachments of a customer (IMAGES rows of the owner kind "ARCust"): the
// caption a new attachment gets and attaching files to the customer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/AttachmentFiles.h"
#include "platform/runtime/Types.h"

namespace kv {

// The owner kind of a customer's notes and attachments.
inline constexpr std::string_view CustomerOwnerKind = "ARCust";

// The caption of a new attachment: with the caption mode "F" the file's
// name, otherwise the customer's description "Customer (12) Name"; cut to
// 50 characters.
std::string AttachmentCaption(std::string_view path, std::string_view captionMode, ULONG customerId,
                              std::string_view customerName);
// The same for the customer in the ARCUST buffer.
int AttachFilesToCustomer(const std::vector<std::string>& files);

}  // namespace kv
