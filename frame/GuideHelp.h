// GuideHelp: the help of the library's windows. Its topic is told as the
// framework's help kit tells it, and the user's guide opens at the section of
// the window's procedure (frame/OpenGuide.h): F1 and the Help buttons, which
// press F1 or show the topic, both come here.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/tagHTMLHelp.h"

namespace kv {

class GuideHelp : public tagHTMLHelp {
public:
  void SetProcedure(std::string_view procedure) { procedure_ = std::string(procedure); }
  void ShowTopic() override;

private:
  std::string procedure_;
};

}  // namespace kv
