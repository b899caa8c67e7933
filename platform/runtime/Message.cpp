/*
 * Both MESSAGE forms pack their arguments into one request, pass it to the calling thread's
 * presenter or else the process default, and return the answer unchanged.
 */
#include "platform/runtime/Message.h"

#include <atomic>
#include <iostream>

namespace kv {

namespace {

class BatchPresenter : public MessagePresenter {
public:
  int present(const MessageRequest& request) override {
    std::cerr << "[" << request.caption << "] " << request.text << '\n';
    return DefaultAnswer(request);
  }
};

BatchPresenter batchPresenter;
// Atomic because one thread may replace it while others read it. Not owned: a presenter must
// outlive its registration.
std::atomic<MessagePresenter*> defaultPresenter{&batchPresenter};
thread_local MessagePresenter* threadPresenter = nullptr;

}  // namespace

// Null puts the thread back on the process default.
void SetThreadMessagePresenter(MessagePresenter* presenter) { threadPresenter = presenter; }

void SetDefaultMessagePresenter(MessagePresenter* presenter) {
  // Null restores the batch presenter, so CurrentMessagePresenter() can dereference the pointer
  // unchecked.
  defaultPresenter = presenter ? presenter : &batchPresenter;
}

MessagePresenter& CurrentMessagePresenter() { return threadPresenter ? *threadPresenter : *defaultPresenter.load(); }

int MESSAGE(std::string_view text, std::string_view caption, std::string_view icon, int buttons, int defaultButton) {
  return CurrentMessagePresenter().present(
      {std::string(text), std::string(caption), std::string(icon), buttons, {}, defaultButton});
}

int MESSAGE(std::string_view text, std::string_view caption, std::string_view icon, std::string_view customButtons,
            int defaultButton) {
  return CurrentMessagePresenter().present(
      {std::string(text), std::string(caption), std::string(icon), 0, std::string(customButtons), defaultButton});
}

int DefaultAnswer(const MessageRequest& request) {
  if (!request.customButtons.empty()) return request.defaultButton > 0 ? request.defaultButton : 1;
  if (request.defaultButton != 0) return request.defaultButton;
  // The lowest set bit wins: YES with NO is 6, so 1 misses and 2 is returned.
  for (int code = Button::OK; code <= Button::HELP; code <<= 1) {
    if (request.buttons & code) return code;
  }
  // Reached when no known bit is set, as with 0.
  return Button::OK;
}

}  // namespace kv
