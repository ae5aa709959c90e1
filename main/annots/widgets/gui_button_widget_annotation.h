#pragma once
// The on-screen push button, check box or radio button: the rollover look while the pointer is
// over it, the down look while the pointer or Space or Enter presses it. Releasing the pointer
// over a check box or radio button moves it to its next state and stores that as the field's
// value, one undo step of the document (the other radio buttons of the group switch off), and
// the form calculates; releasing Space or Enter runs the activation action first. A push button
// keeps no value: its actions are all it does. A check box or radio button that has no state but
// "Off" takes no click and records nothing. GUI thread only.

#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/controls/properties/property_values.h"

namespace Core {
class ButtonWidgetAnnotation;
}

namespace Annots {

class GUIButtonWidgetAnnotation : public GUIWidgetAnnotation {
 public:
  // Shows the normal look: a button made afresh (the view rebuilds its objects after a reset, for
  // one) has no pointer over it until the pointer moves.
  GUIButtonWidgetAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                            std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                            std::shared_ptr<GUIAnnotationHost> host);

  // The shared rows, then Caption; for a push button its Icon, for a check box or radio button
  // the on-state's name as its Value.
  std::shared_ptr<Controls::Properties> GetProperties() override;
  void Enter() override;
  void Exit() override;
  bool OnButtonDown(const Math::Point& point) override;
  bool OnButtonUp(const Math::Point& point) override;
  bool OnKeyDown(int key, bool shift) override;
  bool OnKeyUp(int key) override;
  bool OnChar(char32_t character) override;
  // Buttons are pressed, not typed into.
  int PointerCursor() const override { return kPointingHandCursor; }

  Core::ButtonWidgetAnnotation* GetButtonWidget() const;
  bool IsPushButton() const;
  // Stores the state the widget shows as its field's value when that changes the value; false
  // when nothing was stored (a push button, a field without a form, the same value).
  bool CommitValue();
  // The push button's normal icon with its fit and caption position; SetIcon gives the icon to the
  // normal, rollover and down looks alike (none takes the icon away).
  Controls::IconDialog GetIcon() const;
  void SetIcon(const Controls::IconDialog& icon);

 private:
  // Toggles a check box or radio button that has a state to turn on, then commits it.
  void Operate();
  void ShowMode(int mode);
};

}  // namespace Annots
