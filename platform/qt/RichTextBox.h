// The rich-text (RTF) control as the user sees it: the letter with its
// fonts, sizes, colours, alignment, indents, tab stops, bullets and
// numbering, edited as such. The runtime keeps the text as RTF; the box
// shows that RTF and, once the user has changed it, gives RTF back (its
// characters in code page 1252). Positions the box reports count in the
// RTF it gives, as the runtime counts a selection.
#pragma once

#include <QTextEdit>

#include <string>

namespace kv::desktop {

class RichTextBox : public QTextEdit {
  Q_OBJECT

public:
  explicit RichTextBox(QWidget* parent = nullptr);

  // Shows the runtime's text: RTF, or plain text as it stands.
  void showRtf(const std::string& rtf);
  // The runtime's text is what the box holds already: it stays as it is,
  // the cursor and the user's changes counted as shown.
  void takeAsShown(const std::string& rtf);
  // The text as RTF: what was shown while the user changed nothing.
  std::string rtf() const;
  // The selection in rtf(): the first character from 1 and the last
  // selected (0 when nothing is selected); the cursor's place when none.
  int storedSelectionStart() const;
  int storedSelectionEnd() const;

private:
  std::string shown_;
};

}  // namespace kv::desktop
