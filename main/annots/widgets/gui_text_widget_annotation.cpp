#include "main/annots/widgets/gui_text_widget_annotation.h"

#include <memory>
#include <utility>

#include "core/annots/annotation_actions/form_field_change_action.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/forms/fields/form_field.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "platform/ui/input_event.h"

namespace Annots {

namespace {

constexpr char32_t kCarriageReturn = U'\r';
constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDeleteCharacter = 0x7F;

}  // namespace

Core::TextWidgetAnnotation* GUITextWidgetAnnotation::GetTextWidget() const {
  return dynamic_cast<Core::TextWidgetAnnotation*>(GetCoreAnnotation().get());
}

void GUITextWidgetAnnotation::Focus() {
  GUIWidgetAnnotation::Focus();
  Core::TextWidgetAnnotation* text = GetTextWidget();
  const auto field = text ? text->GetField() : nullptr;
  if (!text || !field) return;
  // The raw value is edited, not what the format action shows.
  stored_ = field->GetValue();
  text->SetText(stored_);
  text->UpdateAppearance();
  text->ClearUndo();
  text->ClearRedo();
  text->MoveCaretToEnd(false);
}

void GUITextWidgetAnnotation::Blur() {
  if (Core::TextWidgetAnnotation* text = GetTextWidget()) {
    Commit();
    text->ClearUndo();
    text->ClearRedo();
    // Back to what the document holds, formatted.
    if (const auto field = text->GetField()) text->ShowFieldValue(field->GetShownValue());
  }
  GUIWidgetAnnotation::Blur();
}

bool GUITextWidgetAnnotation::Commit() {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  const auto field = std::dynamic_pointer_cast<Core::FormField>(text ? text->GetField() : nullptr);
  if (!text || !field || !GetHost()) return false;
  const std::wstring typed = text->GetText();
  if (typed == stored_) return false;
  // The document's scripts store it (or refuse it); the undo step takes the value they stored.
  if (!GetHost()->CommitFieldText(field, typed)) return false;
  const std::wstring value = field->GetValue();
  if (value == stored_) return false;
  if (Core::Document* document = GetDocument())
    document->GetActionHistory().Push(
        std::make_unique<Core::FormFieldChangeAction>(field, value, stored_, GetPageNumber()));
  stored_ = value;
  MarkModified();
  return true;
}

bool GUITextWidgetAnnotation::OnButtonDown(const Math::Point& point) {
  GUIWidgetAnnotation::OnButtonDown(point);
  if (Core::TextWidgetAnnotation* text = GetTextWidget()) text->SetCaretAtPagePoint(point);
  return true;
}

bool GUITextWidgetAnnotation::OnDrag(const Math::Point& point) {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return false;
  text->ExtendSelectionToPagePoint(point);
  return true;
}

bool GUITextWidgetAnnotation::OnKeyDown(int key, bool shift) {
  namespace Key = Platform::Ui::VirtualKey;
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return false;
  const bool multiline = text->IsMultilineField();
  switch (key) {
    case Key::Back:
      text->Delete(true);
      Edited();
      return true;
    case Key::Delete:
      text->Delete(false);
      Edited();
      return true;
    case Key::Left: text->MoveCaretLeft(shift); return true;
    case Key::Right: text->MoveCaretRight(shift); return true;
    case Key::Up:
      if (multiline) text->MoveCaretUp(shift);
      return true;
    case Key::Down:
      if (multiline) text->MoveCaretDown(shift);
      return true;
    case Key::Home:
      if (multiline)
        text->MoveCaretToLineStart(shift);
      else
        text->MoveCaretToStart(shift);
      return true;
    case Key::End:
      if (multiline)
        text->MoveCaretToLineEnd(shift);
      else
        text->MoveCaretToEnd(shift);
      return true;
    default: return false;
  }
}

bool GUITextWidgetAnnotation::OnChar(char32_t character) {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return false;
  if (character == kCarriageReturn || character == kLineFeed) {
    if (text->IsMultilineField()) {
      text->Insert(L"\r");
      Edited();
    } else {
      Commit();
    }
    return true;
  }
  // Other control characters type nothing, and reach nothing else while the field is edited.
  if (character < kFirstPrintable || character == kDeleteCharacter) return true;
  text->Insert(std::wstring(1, static_cast<wchar_t>(character)));
  Edited();
  return true;
}

void GUITextWidgetAnnotation::Edited() {
  if (Core::TextWidgetAnnotation* text = GetTextWidget()) text->UpdateAppearance();
}

bool GUITextWidgetAnnotation::Undo() {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text || !text->CanUndo()) return false;
  text->Undo();
  Edited();
  return true;
}

bool GUITextWidgetAnnotation::Redo() {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text || !text->CanRedo()) return false;
  text->Redo();
  Edited();
  return true;
}

bool GUITextWidgetAnnotation::CanUndo() const {
  const Core::TextWidgetAnnotation* text = GetTextWidget();
  return text && text->CanUndo();
}

bool GUITextWidgetAnnotation::CanRedo() const {
  const Core::TextWidgetAnnotation* text = GetTextWidget();
  return text && text->CanRedo();
}

}  // namespace Annots
