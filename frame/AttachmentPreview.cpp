/*
 * Picks what to show for the attachment in the IMAGES buffer, fits it into an area remembered in
 * GLO, and opens or deletes that attachment. The area must be remembered before the first fit,
 * because each fit overwrites the control's own place and size. The control's text must be set
 * before the fit as well, since the natural size is read from the file it names.
 */
#include "frame/AttachmentPreview.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "frame/AttachmentFiles.h"
#include "frame/RunFileWithShell.h"
#include "platform/data/FileManager.h"
#include "platform/dictionary/IMAGES.h"
#include "platform/kits/ZunMisc.h"
#include "platform/pages/PageImage.h"
#include "platform/runtime/Globals.h"
#include "platform/runtime/Message.h"
#include "platform/runtime/Strings.h"
#include "platform/ui/Control.h"
#include "platform/ui/Window.h"

namespace kv {

namespace AttachmentPreviewInternal {

// The picture a document kind shows in place of its contents; "" for a
// picture, which shows itself.
std::string pictureOfKind(std::string_view kind) {
  static const std::pair<const char*, const char*> pictures[] = {
      {"PDF", "~pdf.png"}, {"DOC", "~worddoc.png"}, {"XL", "~xldoc.png"},      {"PPT", "~ppdoc.png"},
      {"TXT", "~textfile.png"}, {"WebPage", "~web.png"}, {"Other", "~OtherFile.png"}};
  for (const auto& [k, picture] : pictures) {
    if (kind == k) return picture;
  }
  // Bitmap has no entry and ends here, as does a blank or unlisted kind, which is then handled
  // like a picture.
  return {};
}

}  // namespace AttachmentPreviewInternal

PreviewPlace FitPreview(int windowHeight, const PreviewPlace& box, int pictureWidth, int pictureHeight) {
  PreviewPlace fitted{0, 0, pictureWidth, pictureHeight};
  // Without a positive width and height there is no usable ratio, so the result is an empty place
  // at the box's corner.
  if (pictureWidth <= 0 || pictureHeight <= 0) return {box.x, box.y, 0, 0};
  // With a window height of 600 and a box at 10, 20 that is 100 wide and 150 high, the limit is
  // 500. A 400 by 800 picture is first cut to 250 by 500, then to 100 by 200, and lands at x 10
  // and y 250 + 20 - 100 = 170.
  int maxHeight = windowHeight - 250 + box.height;
  double ratio = static_cast<double>(pictureWidth) / pictureHeight;
  if (fitted.height > maxHeight) {
    fitted.height = maxHeight;
    fitted.width = static_cast<int>(fitted.height * ratio);
  }
  // Comes after the height cut and can only make the height smaller, so the first limit still
  // holds.
  if (fitted.width > box.width) {
    fitted.width = box.width;
    fitted.height = static_cast<int>(fitted.width / ratio);
  }
  fitted.x = fitted.width < box.width ? box.width / 2 + box.x - fitted.width / 2 : box.x;
  fitted.y = fitted.height < maxHeight ? maxHeight / 2 + box.y - fitted.height / 2 : box.y;
  return fitted;
}

PreviewPlace PictureSizeInUnits(const Control& picture) {
  constexpr double pixelsAcrossPerUnit = 6.0 / 4.0;
  constexpr double pixelsDownPerUnit = 13.0 / 8.0;
  std::string error;
  std::optional<pages::PictureSize> pixels = pages::pictureSizeOf(std::string(TRIM(picture.text)), error);
  if (!pixels || pixels->width <= 0 || pixels->height <= 0) return {0, 0, picture.width, picture.height};
  // A picture of 300 by 260 pixels becomes 200 by 160 units, from 300 / 1.5 and 260 / 1.625.
  return {0, 0, static_cast<int>(std::lround(pixels->width / pixelsAcrossPerUnit)),
          static_cast<int>(std::lround(pixels->height / pixelsDownPerUnit))};
}

void RememberPictureArea(const Window& window) {
  const Control& area = const_cast<Window&>(window)["?IMAGE"];
  GLO.IMAGEX = static_cast<SHORT>(area.x);
  GLO.IMAGEY = static_cast<SHORT>(area.y);
  GLO.IMAGEWIDTH = static_cast<SHORT>(area.width);
  GLO.IMAGEHEIGHT = static_cast<SHORT>(area.height);
}

std::string AttachmentPicture() {
  using namespace AttachmentPreviewInternal;
  std::string shown = pictureOfKind(CLIP(IMG.IMAGETYPE.view()));
  if (!shown.empty()) return shown;
  std::string file = CLIP(IMG.FILENAME.view());
  std::error_code error;
  if (!file.empty() && std::filesystem::exists(file, error)) return file;
  EXTRACTIMAGEFILE();
  // EXTRACTIMAGEFILE leaves its result in PDFFILENAME; an empty name means there is no extracted
  // file to show.
  return PDFFILENAME.empty() ? std::string("~nophoto.gif") : CLIP(PDFFILENAME.view());
}

// The picture area grows downwards with the window: 300 units less than
// the window's height, plus the area's designed height. The customer
// form's fit leaves 250 units, so the window is handed over 50 units
// shorter.
void FitAttachmentPicture(Window& window, bool attachmentHighlighted) {
  constexpr int marginBeyondCustomerForm = 50;
  Control& picture = window["?IMAGE"];
  PreviewPlace area{GLO.IMAGEX, GLO.IMAGEY, GLO.IMAGEWIDTH, GLO.IMAGEHEIGHT};
  // Measured before the loop below changes the control, because the control's current size is the
  // answer when no picture can be read.
  PreviewPlace natural = PictureSizeInUnits(picture);
  PreviewPlace fitted = FitPreview(window.height - marginBeyondCustomerForm, area, natural.width, natural.height);
  Control* region = window.find("?IMAGEREGION");
  // The click region is optional and may be null; the picture control is required.
  for (Control* c : {&picture, region}) {
    if (!c) continue;
    c->x = fitted.x;
    c->y = fitted.y;
    c->width = fitted.width;
    c->height = fitted.height;
  }
  if (region) region->hidden = !attachmentHighlighted;
}

bool DeleteAttachmentAfterAsking() {
  if (MESSAGE("Are you sure you want to delete the highlighted attachment?", "Confirm Delete", Icon::Question,
              Button::YES | Button::NO, Button::YES) != Button::YES) {
    return false;
  }
  if (ACCESS::IMAGES.Delete() != Level::Benign) return false;
  REMOVEIMAGEFILE();
  return true;
}

void OpenAttachment(Window& window) {
  EXTRACTIMAGEFILE();
  std::string file = CLIP(PDFFILENAME.view());
  if (file.empty()) return;
  // The question goes by the extracted file's name, not by the kind recorded in the row. No is the
  // default button, so a plain Enter opens nothing.
  if (!OpensWithoutAsking(file) &&
      MESSAGE("The attachment " + AttachedFileName(file) +
                  " is not a document.|Opening it may start a program.  Do you want to open it?",
              "Open Attachment?", Icon::Question, Button::YES | Button::NO, Button::NO) != Button::YES) {
    return;
  }
  RunFileWithShell(&window, file);
}

}  // namespace kv
