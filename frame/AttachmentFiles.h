// Attached files: the IMAGES rows that hold a record's attachments (an
// invoice's, a receipt's, a customer's), the kind of a file, the files a drop
// carries, and which attachments open without asking.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Types.h"

namespace kv {

// The file's name: what follows its last "\" or "/".
std::string AttachedFileName(std::string_view path);
// The kind of a file from its extension ("PDF", "Bitmap", "DOC", "PPT",
// "TXT", "XL", "WebPage", "Other"). The extension is taken from the file's
// name only, so a dot in a folder's name never gives a file a kind.
std::string AttachmentKind(std::string_view path);
// The files of a drop: one per line. A file's name may hold a comma, never
// a line break, so a comma does not split a name.
std::vector<std::string> DroppedFiles(std::string_view dropId);
// Documents open with the desktop's program without a question; any other
// kind of file (a program, a script, a web page) is opened only when the
// user says so.
bool OpensWithoutAsking(std::string_view path);

// Asks whether to attach the files of a drop "to this <owner>" ("invoice",
// "customer"): true when the user says Yes.
bool AskToAttachDropped(std::size_t files, std::string_view owner);
// The files the user chooses to attach in the file dialog, which opens in
// `folder` (the company's attachment folder, or "" for none); none when the
// dialog is cancelled.
std::vector<std::string> ChooseFilesToAttach(std::string_view folder);

// The caption of a new attachment of a file, under the caption mode of the
// installation ("F": the file's name).
using AttachmentCaptionOf = std::function<std::string(std::string_view path, std::string_view captionMode)>;

// Attaches the files to a record (the owner kind, "ARCust" or "ARInvB", and
// its ID): one IMAGES row each, and its stored copy. A file whose row cannot
// be numbered or added is reported and left out (no copy is kept for it);
// the others go on. The number of files attached.
int AttachFiles(const std::vector<std::string>& files, std::string_view ownerKind, ULONG ownerId,
                const AttachmentCaptionOf& captionOf);

}  // namespace kv
