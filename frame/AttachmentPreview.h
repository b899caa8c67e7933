// The preview of an attachment's picture beside a form's attachment list,
// and deleting or opening the highlighted attachment.
#pragma once

#include <string>

namespace kv {

class Control;
class Window;

// Where the picture of an attachment is shown: fitted into the preview box
// (its place and size when the form opened), keeping its proportions.
struct PreviewPlace {
  int x = 0, y = 0, width = 0, height = 0;
};
PreviewPlace FitPreview(int windowHeight, const PreviewPlace& box, int pictureWidth, int pictureHeight);

// The size a picture control's file has of itself, read from the file's
// header (PNG, JPEG, GIF, BMP) and given in window units as the default
// window font draws them (6 by 13 pixels a character); the control's own
// size when its text names no picture that can be read (a kind's icon).
PreviewPlace PictureSizeInUnits(const Control& picture);

// The designed place and size of the picture area ("?IMAGE"), kept in
// GLO:IMAGEX ... GLO:IMAGEHEIGHT for the fit.
void RememberPictureArea(const Window& window);
// What shows the attachment in the IMAGES buffer: the picture of a
// document kind ("~pdf.png" for a PDF), else the picture file itself while
// it is still where it was attached from, else its stored copy extracted,
// else "~nophoto.gif".
std::string AttachmentPicture();
// Fits "?IMAGE" into the picture area, which grows downwards with the
// window, keeping its proportions; the click region "?IMAGEREGION" covers
// it and shows only while an attachment is highlighted.
void FitAttachmentPicture(Window& window, bool attachmentHighlighted);

// Asks whether the attachment in the IMAGES buffer goes; Yes deletes its
// record and then its stored copy (a copy left behind is only a spare
// file, a record without its copy an attachment that cannot be opened).
// True when the record was deleted.
bool DeleteAttachmentAfterAsking();
// Extracts the attachment in the IMAGES buffer and opens it with the
// desktop's program; a file that is not a document (a program, a script, a
// web page) only when the user says so.
void OpenAttachment(Window& window);

}  // namespace kv
