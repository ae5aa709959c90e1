#pragma once
// A widget's text colour as one packed 0xAARRGGBB value, kept in the colour operator of the
// default appearance text the widget draws with (its own DA, else its field's or the form's). A
// new colour becomes the widget's own DA: the text it drew with, its colour operators replaced by
// one "rg", which rebuilds the widget's appearance.

#include <cstdint>
#include <string>

namespace Core {
class WidgetAnnotation;
}

namespace JavaScript {

class WidgetTextColor {
 public:
  // Black (0xFF000000) when the text sets no colour.
  static std::uint32_t Get(const Core::WidgetAnnotation& widget);
  static void Set(Core::WidgetAnnotation& widget, std::uint32_t color);

  // The same on a DA text.
  static std::uint32_t FromAppearance(const std::string& appearance);
  static std::string WithColor(const std::string& appearance, std::uint32_t color);
};

}  // namespace JavaScript
