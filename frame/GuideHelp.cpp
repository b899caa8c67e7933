/*
 * Tells the topic first, then opens the guide for the stored procedure.
 */
#include "frame/GuideHelp.h"

#include "frame/OpenGuide.h"

namespace kv {

void GuideHelp::ShowTopic() {
  tagHTMLHelp::ShowTopic();
  OpenGuide(procedure_);
}

}  // namespace kv
