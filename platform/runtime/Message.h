// Message boxes: the runtime's MESSAGE and the seam that shows them.
//
// A procedure asks; whoever presents messages on the calling thread (the
// scripted driver, the null driver, the desktop front-end, a test) answers.
// Button answers are the runtime's codes; where a message gives its own
// button texts ("&Yes|&No") the answer is the button's position (1, 2, 3).
// A "|" in a message text is a line break.
#pragma once

#include <string>
#include <string_view>

namespace kv {

namespace Button {
constexpr int OK = 1;
constexpr int YES = 2;
constexpr int NO = 4;
constexpr int ABORT = 8;
constexpr int RETRY = 16;
constexpr int IGNORE = 32;
constexpr int CANCEL = 64;
constexpr int HELP = 128;
}  // namespace Button

namespace Icon {
inline constexpr std::string_view None = "";
inline constexpr std::string_view Question = "Question";
inline constexpr std::string_view Exclamation = "Exclamation";  // warning
inline constexpr std::string_view Hand = "Hand";                // stop
inline constexpr std::string_view Asterisk = "Asterisk";        // information
inline constexpr std::string_view Success = "Success";
}  // namespace Icon

struct MessageRequest {
  std::string text;
  std::string caption;
  std::string icon;
  int buttons = Button::OK;   // a set of Button codes, when customButtons is empty
  std::string customButtons;  // "&Yes|&No": the answer is then a position
  int defaultButton = 0;      // a Button code, or a position; 0 = the first
};

// Presents a message and returns the answer.
class MessagePresenter {
public:
  virtual ~MessagePresenter() = default;
  virtual int present(const MessageRequest& request) = 0;
};

// The presenter of the calling thread; when a thread has none, the process's
// default presenter answers (at start: the default button, with the message
// written to standard error, as a batch run would).
void SetThreadMessagePresenter(MessagePresenter* presenter);
void SetDefaultMessagePresenter(MessagePresenter* presenter);
MessagePresenter& CurrentMessagePresenter();

int MESSAGE(std::string_view text, std::string_view caption = "", std::string_view icon = Icon::None,
            int buttons = Button::OK, int defaultButton = 0);
int MESSAGE(std::string_view text, std::string_view caption, std::string_view icon, std::string_view customButtons,
            int defaultButton = 1);

// The answer a presenter gives when nobody can be asked: the default button,
// or the first of the set (OK, YES, NO, ABORT, RETRY, IGNORE, CANCEL, HELP order).
int DefaultAnswer(const MessageRequest& request);

}  // namespace kv
