/*
 * Edits a text field in place on the page. Focus loads the field's raw value and remembers it in
 * stored_; keys, characters and the clipboard then move the caret or change the text. Typing and
 * deleting first pass OnKeystroke, which can refuse or replace the change, and then end in Edited,
 * which redraws the field and reports text not yet stored. Commit hands the text to the document
 * through the host, and takes into stored_ what was really stored. Blur commits, drops the field's
 * own undo steps and shows the formatted value again.
 */
#include "main/annots/widgets/gui_text_widget_annotation.h"

#include <memory>
#include <optional>
#include <utility>

#include "core/annots/widgets/text_widget_annotation.h"
#include "core/document/document/document.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/field_event.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/widgets/widget_property_pages.h"
#include "main/controls/properties/property.h"
#include "main/document/edits/forms/form_edits.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input_event.h"

namespace Annots {

namespace {

constexpr char32_t kCarriageReturn = U'\r';
constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDeleteCharacter = 0x7F;

// Every line break (CR LF, a lone CR, a lone LF) as CR LF, as other programs paste it.
std::wstring WithCrLfBreaks(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' || text[i] == L'\n') {
      // The LF of a CR LF pair is stepped over, so the pair yields one break. For example, a CR LF
      // b LF c comes out as a CR LF b CR LF c.
      if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      out += L"\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

void PutOnClipboard(const std::wstring& text) {
  Platform::Ui::ClipboardContent content;
  content.text = text;
  Platform::Ui::Clipboard::Set(content);
}

}  // namespace

std::shared_ptr<Controls::Properties> GUITextWidgetAnnotation::GetProperties() {
  return WidgetPropertyPages::Build(*this);
}

Core::TextWidgetAnnotation* GUITextWidgetAnnotation::GetTextWidget() const {
  return dynamic_cast<Core::TextWidgetAnnotation*>(GetCoreAnnotation().get());
}

// Only a multi-line field has a strip; for others the empty one is returned.
ScrollBarStrip GUITextWidgetAnnotation::GetScrollBarStrip() const {
  const Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text || !text->IsMultilineField()) return {};
  return ScrollBarStrip::Of(text->GetRect(), text->GetBorderWidth(), text->GetRotation());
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
  // Cleared after the value is loaded, so that undo inside the field goes back no further than the
  // text found at focus.
  text->ClearUndo();
  text->ClearRedo();
  text->MoveCaretToEnd(false);
}

// Commit comes first, while the widget still holds the typed text. Its result is not needed:
// whether the text was stored or refused, the value shown afterwards is read from the field, so
// refused text disappears here.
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

// Returns whether the focus may go. Unchanged text needs no commit and lets it go at once.
bool GUITextWidgetAnnotation::CommitBeforeLeaving() {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  const auto field = text ? text->GetField() : nullptr;
  if (!text || !field || text->GetText() == stored_) return true;
  // A copy, because Commit overwrites stored_. Refusal is then judged by the field itself: with 5
  // stored and abc typed, a field that still holds 5 gives false and abc stays for correction. A
  // script that turns the text back into the old value counts as a refusal too.
  const std::wstring before = stored_;
  Commit();
  // Refused: the document holds what it held before, and the typed text stays in the field.
  if (field->GetValue() == before) return false;
  // The format action may have shown the stored value in the field: the raw value is edited
  // until the focus goes, as after Focus.
  text->SetText(stored_);
  return true;
}

bool GUITextWidgetAnnotation::Commit() {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  const auto field = std::dynamic_pointer_cast<Core::FormField>(text ? text->GetField() : nullptr);
  if (!text || !field || !GetHost()) return false;
  Core::Document* document = GetDocument();
  if (!document) return false;
  // The document's scripts store it (or refuse it); the undo step takes the value they stored.
  GUIAnnotationHost* host = GetHost().get();
  // stored_ is passed as the value before the edit. An empty result means nothing was stored, and
  // stored_ then keeps the old value. Otherwise it takes the returned value, which scripts may
  // have made different from the typed text.
  std::optional<std::wstring> value = Documents::Edits::FormEdits(*document).Commit(
      field, text->GetText(), stored_, GetPageNumber(),
      [host](const auto& target, const std::wstring& typed) { return host->CommitFieldText(target, typed); });
  if (!value) return false;
  stored_ = std::move(*value);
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

// Returns true for the keys the field takes, even when they have no effect, such as Up in a
// single-line field or Delete at the end of the text. Other keys return false.
bool GUITextWidgetAnnotation::OnKeyDown(int key, bool shift) {
  namespace Key = Platform::Ui::VirtualKey;
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return false;
  const bool multiline = text->IsMultilineField();
  switch (key) {
    case Key::Back: Erase(true); return true;
    case Key::Delete: Erase(false); return true;
    case Key::Left: text->MoveCaretLeft(shift); return true;
    case Key::Right: text->MoveCaretRight(shift); return true;
    case Key::Up:
      if (multiline) text->MoveCaretUp(shift);
      return true;
    case Key::Down:
      if (multiline) text->MoveCaretDown(shift);
      return true;
    case Key::Home:
      // In a multi-line field these keys stay on the caret's line; the whole text is reached with
      // the Control key, through OnControlKey.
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

bool GUITextWidgetAnnotation::OnControlKey(int key, bool shift) {
  namespace Key = Platform::Ui::VirtualKey;
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return false;
  const bool selected = text->GetSelectionBegin() != text->GetSelectionEnd();
  switch (key) {
    case Key::Home: text->MoveCaretToStart(shift); return true;
    case Key::End: text->MoveCaretToEnd(shift); return true;
    case Key::Left: text->MoveCaretWordLeft(shift); return true;
    case Key::Right: text->MoveCaretWordRight(shift); return true;
    // A word goes, unless a selection does.
    case Key::Back:
      // Selecting the word first lets Erase treat it like any other selection, as one change with
      // one keystroke check. At the start of the text nothing gets selected, and Erase finds
      // nothing to remove. If the change is refused, the word stays selected.
      if (!selected) text->MoveCaretWordLeft(true);
      Erase(true);
      return true;
    case Key::Delete:
      if (!selected) text->MoveCaretWordRight(true);
      Erase(false);
      return true;
    default: return false;
  }
}

bool GUITextWidgetAnnotation::SelectAll() {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return false;
  text->SelectAll();
  return true;
}

bool GUITextWidgetAnnotation::OnChar(char32_t character) {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return false;
  if (character == kCarriageReturn || character == kLineFeed) {
    if (text->IsMultilineField()) {
      // A line break is held as a single CR; Copy widens it to CR LF. In a single-line field the
      // same key stores the value instead and leaves the focus where it is.
      Type(L"\r");
    } else {
      Commit();
    }
    return true;
  }
  // Other control characters type nothing, and reach nothing else while the field is edited.
  if (character < kFirstPrintable || character == kDeleteCharacter) return true;
  Type(std::wstring(1, static_cast<wchar_t>(character)));
  return true;
}

// Taken by value, because OnKeystroke may rewrite it before it goes in. An empty result removes
// the selection if there is one, and otherwise changes nothing, so Edited is not called.
void GUITextWidgetAnnotation::Type(std::wstring typed) {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text || !OnKeystroke(typed, false)) return;
  if (!typed.empty())
    text->Insert(typed);
  else if (text->GetSelectionBegin() != text->GetSelectionEnd())
    text->Delete(true);  // the script typed nothing over the selection
  else
    return;
  Edited();
}

void GUITextWidgetAnnotation::Erase(bool backward) {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return;
  // The keystroke sees what goes (the selection, else the character) replaced by nothing.
  std::uint32_t from = text->GetSelectionBegin();
  std::uint32_t to = text->GetSelectionEnd();
  if (from == to) {
    // Nothing lies before position 0 or after the last character. The positions are unsigned, so
    // the first test also keeps the decrement below from wrapping around.
    if (backward ? from == 0 : to >= text->GetText().size()) return;
    // With the caret at 2 in abc, Backspace gives the range 1 to 2 and takes b; Delete gives 2 to
    // 3 and takes c.
    backward ? --from : ++to;
  }
  // DescribeEdit reports this range in place of the selection, so the real selection need not move
  // before the change is accepted. It is reset before the result is looked at, so that a refused
  // deletion leaves no stale range for the next keystroke.
  erasing_ = {from, to};
  std::wstring change;
  const bool accepted = OnKeystroke(change, false);
  erasing_.reset();
  if (!accepted) return;
  // From here the character counts as a selection as well, so a replacement supplied by the script
  // goes in exactly where the deleted text was.
  text->SetSelection(from, to);
  if (change.empty())
    text->Delete(backward);
  else
    text->Insert(change);
  Edited();
}

// Describes the state before the change: the full text, and the range that is about to be
// replaced, with an empty range for plain typing at the caret.
void GUITextWidgetAnnotation::DescribeEdit(JavaScript::FieldEvent& event) const {
  const Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return;
  event.value = text->GetText();
  const auto [from, to] = erasing_.value_or(std::pair{text->GetSelectionBegin(), text->GetSelectionEnd()});
  event.selection = {static_cast<int>(from), static_cast<int>(to)};
}

void GUITextWidgetAnnotation::Edited() {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return;
  text->UpdateAppearance();
  // Text that has come back to the stored value, by undo or by retyping, is not reported as
  // pending.
  if (text->GetText() != stored_ && GetHost()) GetHost()->FieldTextPending();
}

// Steps back through the field's own edits, not the document's. It goes through Edited like typing
// does, so the appearance and the pending report follow, but the keystroke check is not run again.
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

bool GUITextWidgetAnnotation::CanCopy() const {
  const Core::TextWidgetAnnotation* text = GetTextWidget();
  return text && !text->IsPasswordField() && text->GetSelectionBegin() != text->GetSelectionEnd();
}

bool GUITextWidgetAnnotation::Copy() {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return false;
  // Taken, so that nothing else copies instead; a password never leaves the field.
  if (text->IsPasswordField()) return true;
  const std::wstring selected = WithCrLfBreaks(text->GetSelectedText());
  // An empty selection leaves the clipboard as it was.
  if (!selected.empty()) PutOnClipboard(selected);
  return true;
}

bool GUITextWidgetAnnotation::Cut() {
  Core::TextWidgetAnnotation* text = GetTextWidget();
  if (!text) return false;
  if (text->IsPasswordField()) return true;
  const std::wstring selected = text->GetSelectedText();
  if (selected.empty()) return true;
  // The text is on the clipboard before the keystroke check runs, so a refused cut still acts as a
  // copy and leaves the field unchanged.
  PutOnClipboard(selected);
  std::wstring change;
  if (!OnKeystroke(change, false)) return true;
  if (change.empty())
    text->Delete(true);
  else
    text->Insert(change);
  Edited();
  return true;
}

bool GUITextWidgetAnnotation::Paste() {
  if (!GetTextWidget()) return false;
  const std::optional<std::wstring> pasted = Platform::Ui::Clipboard::Text();
  // The whole text goes in as one typed change, so the keystroke check sees it once and not
  // character by character.
  if (pasted && !pasted->empty()) Type(*pasted);
  return true;
}

}  // namespace Annots
