// Rich text laid out at a width, answering what RTF printing asks of a
// rich-edit control: the text's length, the line a character falls on,
// where a character stands, and the character and paragraph format at a
// character.
//
// Characters are counted as the control counts them: each paragraph's
// characters, then "\r" for a paragraph closed by \par; a line break inside
// a paragraph is "\v", a tab "\t". Positions are screen pixels (96 an inch)
// from the top-left corner of the text; lines break where the text's fonts
// make them break on the page, since the layout measures with the fonts the
// pages are drawn in.
#pragma once

#include <memory>
#include <string>

#include "platform/reportengine/RtfDocument.h"

namespace kv {

constexpr double ScreenPixelsPerInch = 96.0;

class RichTextLayout {
public:
  RichTextLayout();
  ~RichTextLayout();
  RichTextLayout(const RichTextLayout&) = delete;
  RichTextLayout& operator=(const RichTextLayout&) = delete;

  // Replaces the content; answers the number of characters it holds.
  int setDocument(RtfDocument document);
  // Lines break within this width (screen pixels).
  void setWidth(int pixels);
  int width() const;

  int textLength() const;
  int lineCount() const;
  // 0-based, as the control counts them; -1 outside the text.
  int lineFromChar(int index) const;
  struct Position {
    int x = 0;
    int y = 0;
  };
  Position positionOfChar(int index) const;
  char charAt(int index) const;
  const RtfCharFormat& charFormat(int index) const;
  const RtfParagraphFormat& paragraphFormat(int index) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kv
