#include "scroll_bar_widget.h"

#include <algorithm>

namespace Panekit {

namespace {

std::optional<int> IntegerOf(const Engine::HtmlValue& value) {
  if (const auto* number = std::get_if<int>(&value)) return *number;
  if (const auto* wide = std::get_if<std::int64_t>(&value)) {
    return static_cast<int>(std::clamp<std::int64_t>(*wide, INT32_MIN, INT32_MAX));
  }
  return std::nullopt;
}

}  // namespace

ScrollBarWidget::ScrollBarWidget(std::weak_ptr<Engine::HtmlDocument> document, ElementProcedure* procedure)
    : document_(std::move(document)), procedure_(procedure) {}

int ScrollBarWidget::Highest() const { return std::max(values_.minimum, values_.maximum - values_.page); }

ScrollBarWidget::Geometry ScrollBarWidget::Measure(int height, int width) const {
  Geometry g;
  g.arrow = std::min(width, height / 4);
  g.track = std::max(height - 2 * g.arrow, 0);
  const int range = values_.maximum - values_.minimum;
  g.thumbLength =
      range > 0 ? static_cast<int>(static_cast<long long>(g.track) * std::max(values_.page, 0) / range) : g.track;
  g.thumbLength = std::clamp(g.thumbLength, std::min(8, g.track), g.track);
  const int travel = Highest() - values_.minimum;
  const int room = g.track - g.thumbLength;
  g.thumbTop =
      g.arrow +
      (travel > 0 ? static_cast<int>(static_cast<long long>(room) * (values_.value - values_.minimum) / travel) : 0);
  return g;
}

void ScrollBarWidget::MoveTo(Engine::HtmlDocument& document, Engine::ElementId self, int value) {
  values_.value = std::clamp(value, values_.minimum, Highest());
  document.SetValue(self, values_.value);
}

void ScrollBarWidget::Command(Engine::ElementId self, unsigned command, int position) {
  const auto document = document_.lock();
  if (document == nullptr || !document->Exists(self)) return;
  ScrollParams params;
  params.cmd = command;
  params.target = Engine::Element(document, self);
  params.pos = position;
  params.vertical = true;
  if (procedure_ != nullptr && *procedure_ && (*procedure_)(params.target, EventGroupCode::Scroll, &params) != 0) {
    return;
  }
  const int step = std::max(values_.step, 1), page = std::max(values_.page, 1);
  switch (command) {
    case ScrollCommand::Home: MoveTo(*document, self, values_.minimum); break;
    case ScrollCommand::End: MoveTo(*document, self, Highest()); break;
    case ScrollCommand::StepPlus: MoveTo(*document, self, values_.value + step); break;
    case ScrollCommand::StepMinus: MoveTo(*document, self, values_.value - step); break;
    case ScrollCommand::PagePlus: MoveTo(*document, self, values_.value + page); break;
    case ScrollCommand::PageMinus: MoveTo(*document, self, values_.value - page); break;
    case ScrollCommand::Position: MoveTo(*document, self, position); break;
    default: break;
  }
}

bool ScrollBarWidget::OnMouse(Engine::HtmlDocument& document, Engine::ElementId self, const Engine::MouseEvent& event) {
  if (event.phase != Engine::EventPhase::Sinking || event.target != self) return false;
  const Engine::ElementRect box = document.Location(self);
  const Geometry g = Measure(box.height, box.width);
  const int y = event.y - box.y;
  constexpr unsigned kMove = 2, kUp = 3, kDown = 4, kDoubleClick = 5;
  if (event.command == kMove) {
    if (grip_ < 0) return false;
    const int room = std::max(g.track - g.thumbLength, 1);
    const int travel = Highest() - values_.minimum;
    const int at = std::clamp(y - grip_ - g.arrow, 0, room);
    Command(self, ScrollCommand::Position,
            values_.minimum + static_cast<int>((static_cast<long long>(travel) * at + room / 2) / room));
    return true;
  }
  if (event.command == kUp) {
    if (grip_ < 0) return false;
    grip_ = -1;
    document.SetCapture(Engine::kNoElement);
    return true;
  }
  if ((event.command != kDown && event.command != kDoubleClick) || (event.buttons & 1) == 0) return false;
  if (y < g.arrow) {
    Command(self, ScrollCommand::StepMinus, 0);
  } else if (y >= box.height - g.arrow) {
    Command(self, ScrollCommand::StepPlus, 0);
  } else if (y < g.thumbTop) {
    Command(self, ScrollCommand::PageMinus, 0);
  } else if (y >= g.thumbTop + g.thumbLength) {
    Command(self, ScrollCommand::PagePlus, 0);
  } else {
    grip_ = y - g.thumbTop;
    document.SetCapture(self);
  }
  return true;
}

bool ScrollBarWidget::OnCall(Engine::HtmlDocument& document, Engine::ElementId self, const std::string& name,
                             std::span<const Engine::HtmlValue> arguments, Engine::HtmlValue& result) {
  if (name != kSetScrollBarValues || arguments.size() < 5) return false;
  int numbers[5];
  for (int i = 0; i < 5; ++i) {
    const auto number = IntegerOf(arguments[i]);
    if (!number) return false;
    numbers[i] = *number;
  }
  values_.minimum = numbers[0];
  values_.maximum = std::max(numbers[1], numbers[0]);
  values_.page = std::max(numbers[2], 0);
  values_.step = std::max(numbers[3], 1);
  MoveTo(document, self, numbers[4]);
  result = values_.value;
  return true;
}

void ScrollBarWidget::Paint(Platform::Ui::PaintSurface& surface, const Engine::ElementRect& box) const {
  if (box.width <= 0 || box.height <= 0) return;
  const Geometry g = Measure(box.height, box.width);
  const int right = box.x + box.width, bottom = box.y + box.height;
  surface.Fill({box.x, box.y, right, bottom}, 0xFFF0F0F0);
  surface.Fill({box.x, box.y, right, box.y + g.arrow}, 0xFFDADADA);
  surface.Fill({box.x, bottom - g.arrow, right, bottom}, 0xFFDADADA);
  surface.Fill({box.x + 2, box.y + g.thumbTop + 1, right - 2, box.y + g.thumbTop + g.thumbLength - 1},
               grip_ >= 0 ? 0xFF909090 : 0xFFC0C0C0);
}

}  // namespace Panekit
