#pragma once
// The actions a widget runs of itself, read from its own dictionary as action trees: activation
// (A) and the additional actions (AA) for the mouse going up and down, entering and leaving, and
// the focus coming and going. A damaged or looping entry leaves its trigger empty; the others are
// read all the same. Field-level actions (keystroke, format, validate, calculate) are the form's.

#include <array>
#include <memory>
#include <string_view>

namespace Core {
class Annotation;
class Document;
class PDFActionTree;
}  // namespace Core

namespace Annots {

class WidgetTriggers {
 public:
  enum Trigger : int { kActivate, kMouseUp, kMouseDown, kEnter, kExit, kFocus, kBlur, kCount };

  WidgetTriggers() = default;
  // Nothing is read for a widget without an object of its own in the file, but a script set as
  // its activation since (a new ready-made button's) is its activation.
  WidgetTriggers(const Core::Annotation& widget, Core::Document& document);

  // Null when the trigger runs nothing.
  const Core::PDFActionTree* Get(Trigger trigger) const;
  // The AA key of a trigger; empty for the activation, which is no AA entry.
  static std::string_view KeyOf(Trigger trigger);

 private:
  std::array<std::shared_ptr<Core::PDFActionTree>, kCount> trees_;
};

}  // namespace Annots
