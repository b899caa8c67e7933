/*
 * Replays page records into drawing state. apply() takes records in file order and updates the
 * window, the object table or the current settings; the getters then answer what a drawing record
 * at that point uses. Slot numbers follow only from the order of creates and deletes, so a record
 * left out would shift the numbers that later selects rely on.
 */
#include "platform/pages/PageState.h"

#include <algorithm>
#include <type_traits>

namespace kv::pages {

// With the extent equal to the bounds the scale is 1 until a window record arrives. The page is
// held by reference and must outlive this object.
PageState::PageState(const Page& page)
    : page_(page),
      windowOrigin_{page.bounds.left, page.bounds.top},
      windowExtent_{static_cast<std::int16_t>(page.bounds.right - page.bounds.left),
                    static_cast<std::int16_t>(page.bounds.bottom - page.bounds.top)} {
  brush_.color = {255, 255, 255};  // players start with a white brush and a black pen
}

double PageState::scaleX() const {
  // Bounds 8500 wide under a window 850 wide give 10; a zero extent falls back to 1 to avoid a
  // division by zero.
  return windowExtent_.x == 0 ? 1.0 : static_cast<double>(page_.bounds.right - page_.bounds.left) / windowExtent_.x;
}

double PageState::scaleY() const {
  return windowExtent_.y == 0 ? 1.0 : static_cast<double>(page_.bounds.bottom - page_.bounds.top) / windowExtent_.y;
}

// With origin 100 and scale 10, a logical 150 lands at 500.
double PageState::pageX(double x) const { return (x - windowOrigin_.x) * scaleX(); }
double PageState::pageY(double y) const { return (y - windowOrigin_.y) * scaleY(); }

void PageState::create(Object object) {
  // The lowest free slot is reused first, the same rule as PageWriter::takeSlot.
  auto free = std::find_if(objects_.begin(), objects_.end(), [](const auto& slot) { return !slot.has_value(); });
  if (free != objects_.end()) {
    *free = std::move(object);
  } else {
    objects_.emplace_back(std::move(object));
  }
}

void PageState::select(std::uint16_t index) {
  if (index >= objects_.size() || !objects_[index]) return;
  const Object& object = *objects_[index];
  // The tool is copied, so it stays in force when its slot is deleted later. A monostate matches
  // none of the three and leaves the selection as it was.
  if (const auto* f = std::get_if<Font>(&object)) font_ = *f;
  if (const auto* p = std::get_if<Pen>(&object)) pen_ = *p;
  if (const auto* b = std::get_if<Brush>(&object)) brush_ = *b;
}

bool PageState::apply(const PageRecord& record) {
  return std::visit(
      [this](const auto& r) -> bool {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, SetWindowOrg>) windowOrigin_ = r.origin;
        else if constexpr (std::is_same_v<R, SetWindowExt>) windowExtent_ = r.extent;
        else if constexpr (std::is_same_v<R, CreateFont>) create(r.font);
        else if constexpr (std::is_same_v<R, CreatePen>) create(r.pen);
        else if constexpr (std::is_same_v<R, CreateBrush>) create(r.brush);
        else if constexpr (std::is_same_v<R, SelectObject>) select(r.index);
        else if constexpr (std::is_same_v<R, DeleteObject>) {
          // The slot is emptied, not erased, because erasing would renumber the objects behind it.
          if (r.index < objects_.size()) objects_[r.index].reset();
        } else if constexpr (std::is_same_v<R, SetTextColor>) textColor_ = r.color;
        else if constexpr (std::is_same_v<R, SetBkColor>) bkColor_ = r.color;
        else if constexpr (std::is_same_v<R, SetBkMode>) bkMode_ = r.mode;
        else if constexpr (std::is_same_v<R, SetTextAlign>) textAlign_ = r.align;
        else if constexpr (std::is_same_v<R, MoveTo>) current_ = r.to;
        else if constexpr (std::is_same_v<R, Escape>) return true;  // notes for other readers, nothing drawn
        else if constexpr (std::is_same_v<R, OtherRecord>) {
          // An object kind that is not drawn still takes a slot, which keeps later numbers in
          // step.
          if (createsObject(r.function)) create(std::monostate{});
        } else return false;
        return true;
      },
      record);
}

}  // namespace kv::pages
