#pragma once
// The properties pane of a document as the document and the objects that show themselves in it
// see it. GUI thread only.

#include <memory>

namespace Platform::Ui {
class Window;
}

namespace Controls {

class Propertiable;

class PropertiesPanePort {
 public:
  virtual ~PropertiesPanePort() = default;
  // Shows the object's properties; null empties the pane. The pane holds the object weakly.
  virtual void ShowObject(const std::shared_ptr<Propertiable>& object) = 0;
  // Builds the rows again from a new property set of the shown object; nothing when none is shown.
  virtual void Refresh() = 0;
  // The pane's window for the docking pane.
  virtual Platform::Ui::Window* GetWindow() = 0;
};

}  // namespace Controls
