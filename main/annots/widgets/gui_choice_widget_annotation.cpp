#include "main/annots/widgets/gui_choice_widget_annotation.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "core/annots/widgets/choice_widget_annotation.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/document/document/document.h"
#include "core/forms/fields/choice_form_field.h"
#include "graphics/render_target.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/widgets/widget_property_pages.h"
#include "main/controls/properties/property.h"
#include "main/document/edits/forms/form_edits.h"
#include "platform/ui/input_event.h"

namespace Annots {

namespace {

constexpr char32_t kReturnCharacter = U'\r';
constexpr char32_t kNewLineCharacter = U'\n';
constexpr char32_t kSpaceCharacter = 0x20;
constexpr char32_t kRubOutCharacter = 0x7F;
// The bar's room at the right inside the border: at most this, or the inner width / 1.5.
constexpr float kBarWidth = 12.0f;
constexpr float kBarShare = 1.5f;

bool OverRect(const Math::Rectangle& r, const Math::Point& p) {
  return p.x >= std::min(r.left, r.right) && p.x <= std::max(r.left, r.right) && p.y >= std::min(r.top, r.bottom) &&
         p.y <= std::max(r.top, r.bottom);
}

}  // namespace

GUIChoiceWidgetAnnotation::GUIChoiceWidgetAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                                                     std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                                                     std::shared_ptr<GUIAnnotationHost> host)
    : GUIWidgetAnnotation(std::move(annotation), page, std::move(info), view, std::move(host)), scrollBar_(*this) {}

Core::ChoiceWidgetAnnotation* GUIChoiceWidgetAnnotation::GetChoiceWidget() const {
  return dynamic_cast<Core::ChoiceWidgetAnnotation*>(GetCoreAnnotation().get());
}

std::shared_ptr<Core::ChoiceFormField> GUIChoiceWidgetAnnotation::GetChoiceField() const {
  const Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  return std::dynamic_pointer_cast<Core::ChoiceFormField>(choice ? choice->GetField() : nullptr);
}

bool GUIChoiceWidgetAnnotation::IsListBox() const {
  const Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  return choice && !choice->IsComboBox();
}

bool GUIChoiceWidgetAnnotation::IsEditable() const {
  const Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  return choice && choice->IsComboBox() && choice->IsEditable();
}

Core::ChoiceWidgetAnnotation* GUIChoiceWidgetAnnotation::List() const {
  if (open_) return dropDown_.get();
  return IsListBox() ? GetChoiceWidget() : nullptr;
}

int GUIChoiceWidgetAnnotation::GetLineCount() const {
  const Core::ChoiceWidgetAnnotation* list = List();
  return list ? list->GetOptionCount() : 0;
}

void GUIChoiceWidgetAnnotation::SetTopIndex(int index) {
  Core::ChoiceWidgetAnnotation* list = List();
  if (!list) return;
  list->SetTopIndex(index);
  UpdateLayout();
}

std::shared_ptr<Controls::Properties> GUIChoiceWidgetAnnotation::GetProperties() {
  namespace Pages = WidgetPropertyPages;
  auto properties = Pages::Build(*this);
  using Self = GUIChoiceWidgetAnnotation;
  const auto connect = ConnectWeakly<GUIAnnotation>(&GUIAnnotation::Changed);
  if (const auto group = Pages::FindGroup(*properties, *this, Pages::kAppearanceGroup)) {
    // The three alignments are named as they stand in every language.
    group->AddProperty(Controls::MakeProperty<Controls::EnumList>(
        Text(L"IDS_FORM_PROPERTIES_TEXT_ALIGNMENT"), connect, ReadWeakly<Self>([](Self& self) {
          Controls::EnumList list;
          list.value = self.GetChoiceField()->GetQuadding();
          list.items = {{0, L"Left"}, {1, L"Centered"}, {2, L"Right"}};
          return list;
        }),
        WriteWeakly<Controls::EnumList, Self>([](Self& self, const Controls::EnumList& alignment) {
          self.GetChoiceField()->SetQuadding(alignment.value);
          self.GetChoiceWidget()->UpdateAppearance();
          Pages::Refresh(self);
        })));
  }
  const auto group = Pages::FindGroup(*properties, *this, Pages::kValueGroup);
  if (!group) return properties;
  group->AddProperty(Controls::MakeConditionalProperty<bool>(
      Text(L"IDS_FORM_PROPERTIES_EDITABLE"), connect, ReadWeakly<Self>([](Self& self) { return self.IsEditable(); }),
      WriteWeakly<bool, Self>([](Self& self, const bool& on) {
        if (self.IsListBox()) return;
        self.GetChoiceWidget()->SetEditable(on);
        Pages::Refresh(self);
      }),
      TestWeakly<Self>(&Self::IsListBox, true)));
  group->AddProperty(Controls::MakeProperty<std::wstring>(
      Text(L"IDS_FORM_PROPERTIES_DEFAULT_VALUE"), connect, ReadWeakly<Self>([](Self& self) {
        const auto& values = self.GetChoiceField()->GetDefaultValues();
        return values.empty() ? std::wstring() : values.front();
      }),
      WriteWeakly<std::wstring, Self>([](Self& self, const std::wstring& value) {
        self.GetChoiceField()->SetDefaultValue(value);
        Pages::Refresh(self);
      })));
  group->AddProperty(Controls::MakeProperty<Controls::StringPairList>(
      Text(L"ID_FORM_PROPERTIES_VALUE_LIST"), connect, ReadWeakly<Self>([](Self& self) {
        Controls::StringPairList list;
        list.firstHeader = self.Text(L"IDS_NAME");
        list.secondHeader = self.Text(L"IDS_VALUE");
        list.items = self.GetValueList();
        return list;
      }),
      WriteWeakly<Controls::StringPairList, Self>([](Self& self, const Controls::StringPairList& list) {
        self.SetValueList(list.items);
        Pages::Refresh(self);
      })));
  return properties;
}

bool GUIChoiceWidgetAnnotation::HitTest(const Math::Point& point) const {
  if (GUIWidgetAnnotation::HitTest(point)) return true;
  return open_ && dropDown_ && OverRect(dropDown_->GetRect(), point);
}

void GUIChoiceWidgetAnnotation::UpdateLayout() {
  Core::ChoiceWidgetAnnotation* list = List();
  if (!list || !list->HasScrollBar() || !HasFocus()) {
    scrollBar_.SetVisible(false);
    return;
  }
  // The strip at the right inside the border, laid out upright and turned with the list about
  // its (left, top) corner.
  const Math::Rectangle& rect = list->GetRect();
  const auto rotation = static_cast<float>(list->GetRotation());
  Math::Matrix upright;
  upright.RotateAt(-rotation, Math::Point(rect.left, rect.bottom), false);
  Math::Rectangle box = rect;
  upright.TransformRectangle(box);
  box.Normalize();
  const float border = list->GetEffectiveBorderWidth();
  const float left = std::min(box.left, box.right) + border;
  const float right = std::max(box.left, box.right) - border;
  const float low = std::min(box.top, box.bottom) + border;
  const float high = std::max(box.top, box.bottom) - border;
  if (right - left <= 0 || high - low <= 0) {
    scrollBar_.SetVisible(false);
    return;
  }
  const float width = std::min(kBarWidth, (right - left) / kBarShare);
  Math::Point corner(right - width, low);
  upright.GetInverse().TransformPoint(corner);
  scrollBar_.SetRect(Math::Rectangle(corner.x, corner.y, corner.x + width, corner.y + (high - low)), rotation);
  scrollBar_.SetRange(0, list->GetOptionCount() - list->GetVisibleRows());
  scrollBar_.SetPosition(list->GetTopIndex());
  scrollBar_.SetVisible(true);
}

void GUIChoiceWidgetAnnotation::Open() {
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  if (!choice || !choice->IsComboBox()) return;
  // Made afresh from the combo box: its rows, look and current row as they are now.
  dropDown_ = std::make_shared<Core::ChoiceWidgetAnnotation>(*choice);
  open_ = true;
  UpdateLayout();
}

void GUIChoiceWidgetAnnotation::Close() {
  open_ = false;
  dropDown_.reset();
  UpdateLayout();
}

void GUIChoiceWidgetAnnotation::ChooseRow(int index) {
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  if (!choice) return;
  choice->SelectWithUndo(index);
  if (open_ && dropDown_) dropDown_->SetSelection(choice->GetSelectedIndex());
  if (IsEditable()) choice->SelectAll();
  UpdateLayout();
}

void GUIChoiceWidgetAnnotation::Focus() {
  GUIWidgetAnnotation::Focus();
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  const auto field = GetChoiceField();
  if (!choice || !field) return;
  stored_ = field->GetValue();
  // The stored value's option, or a combo box's own text.
  const std::int32_t index = field->GetSelectedIndex();
  if (index >= 0 || !choice->IsComboBox())
    choice->SetSelection(index);
  else
    choice->SetText(stored_);
  if (IsEditable()) choice->MoveCaretToEnd(false);
  choice->ClearUndo();
  choice->ClearRedo();
  UpdateLayout();
}

void GUIChoiceWidgetAnnotation::Blur() {
  Close();
  if (Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget()) {
    choice->CollapseSelection();
    Commit();
    choice->ClearUndo();
    choice->ClearRedo();
  }
  GUIWidgetAnnotation::Blur();
  scrollBar_.SetVisible(false);
}

bool GUIChoiceWidgetAnnotation::Commit() {
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  const auto field = GetChoiceField();
  if (!choice || !field || !GetHost()) return false;
  // The option showing the text stands for its export value; other typed text for itself.
  const std::wstring text = choice->GetCurrentText();
  const std::wstring chosen = text.empty() ? std::wstring() : field->GetExportValue(text).exportValue;
  Core::Document* document = GetDocument();
  if (!document) return false;
  // The document's scripts store it (or refuse it); the undo step takes the value they stored.
  GUIAnnotationHost* host = GetHost().get();
  std::optional<std::wstring> value = Documents::Edits::FormEdits(*document).Commit(
      field, chosen, stored_, GetPageNumber(),
      [host](const auto& target, const std::wstring& typed) { return host->CommitFieldText(target, typed); });
  if (!value) return false;
  stored_ = std::move(*value);
  MarkModified();
  return true;
}

std::vector<GUIChoiceWidgetAnnotation::Option> GUIChoiceWidgetAnnotation::GetValueList() const {
  std::vector<Option> options;
  if (const auto field = GetChoiceField())
    for (std::int32_t i = 0; i < field->GetOptionCount(); ++i)
      options.emplace_back(field->GetOption(i).displayText, field->GetOption(i).exportValue);
  return options;
}

void GUIChoiceWidgetAnnotation::SetValueList(const std::vector<Option>& options) {
  const auto field = GetChoiceField();
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  if (!field || !choice) return;
  Close();
  while (field->GetOptionCount() > 0) field->RemoveOption(field->GetOptionCount() - 1);
  for (const auto& [display, exported] : options) field->AddOption({exported, display});
  // Every widget of the field shows the new rows.
  for (const auto& widget : field->GetWidgets()) widget->ShowFieldValue(field->GetValue());
  choice->UpdateAppearance();
  UpdateLayout();
  MarkModified();
}

bool GUIChoiceWidgetAnnotation::OnButtonDown(const Math::Point& point) {
  GUIWidgetAnnotation::OnButtonDown(point);
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  if (!choice) return true;
  if (scrollBar_.IsVisible() && scrollBar_.OnMouseDown(point) != ScrollBar::kNotTaken) return true;
  if (choice->IsComboBox()) {
    if (open_ && dropDown_ && OverRect(dropDown_->GetRect(), point) && !GUIWidgetAnnotation::HitTest(point)) {
      // The row under the press is taken and the list closes.
      dropDown_->ClickAt(point);
      const int row = dropDown_->GetSelectedIndex();
      Close();
      if (row >= 0) ChooseRow(row);
    } else if (!choice->IsEditable() || choice->IsOnDropButton(point)) {
      if (open_)
        Close();
      else
        Open();
    } else {
      choice->SetCaretAtPagePoint(point);
    }
    return true;
  }
  choice->ClickAt(point);
  UpdateLayout();
  return true;
}

bool GUIChoiceWidgetAnnotation::OnButtonUp(const Math::Point& point) {
  scrollBar_.OnMouseUp(point);
  return GUIWidgetAnnotation::OnButtonUp(point);
}

bool GUIChoiceWidgetAnnotation::OnDrag(const Math::Point& point) {
  if (scrollBar_.IsDragging()) return scrollBar_.OnMouseMove(point, 1) != ScrollBar::kNotTaken;
  if (!IsEditable()) return false;
  GetChoiceWidget()->ExtendSelectionToPagePoint(point);
  return true;
}

bool GUIChoiceWidgetAnnotation::OnHover(const Math::Point& point) {
  // The highlight of an open list follows the pointer.
  if (!open_ || !dropDown_ || !OverRect(dropDown_->GetRect(), point) || GUIWidgetAnnotation::HitTest(point))
    return false;
  dropDown_->ClickAt(point);
  dropDown_->ClearUndo();
  return true;
}

bool GUIChoiceWidgetAnnotation::OnWheel(float notches, const Math::Point& point) {
  Core::ChoiceWidgetAnnotation* list = List();
  if (!list || !list->HasScrollBar()) return false;
  if (open_ && !OverRect(list->GetRect(), point)) return false;
  if (notches != 0) {
    const int top = list->GetTopIndex() + (notches > 0 ? -1 : 1);
    list->SetTopIndex(std::clamp(top, 0, list->GetOptionCount() - list->GetVisibleRows()));
    UpdateLayout();
  }
  return true;
}

bool GUIChoiceWidgetAnnotation::OnKeyDown(int key, bool shift) {
  namespace Key = Platform::Ui::VirtualKey;
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  if (!choice) return false;
  const int row = choice->GetSelectedIndex();
  const int count = choice->GetOptionCount();
  if (key == Key::Up || key == Key::Down) {
    if (key == Key::Up && row > 0) ChooseRow(row - 1);
    // From no row Down starts at the first.
    if (key == Key::Down && count > 0) ChooseRow(std::min(row + 1, count - 1));
    return true;
  }
  if (IsEditable()) {
    switch (key) {
      case Key::Back: choice->Delete(true); break;
      case Key::Delete: choice->Delete(false); break;
      case Key::Left: choice->MoveCaretLeft(shift); break;
      case Key::Right: choice->MoveCaretRight(shift); break;
      case Key::Home: choice->MoveCaretToStart(shift); break;
      case Key::End: choice->MoveCaretToEnd(shift); break;
      default: return false;
    }
    Edited();
    return true;
  }
  if (key == Key::Home && count > 0) {
    ChooseRow(0);
    return true;
  }
  if (key == Key::End) {
    ChooseRow(-1);
    return true;
  }
  return false;
}

bool GUIChoiceWidgetAnnotation::OnChar(char32_t character) {
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  if (!choice) return false;
  // Enter chooses: the list closes and the value is stored.
  if (character == kReturnCharacter || character == kNewLineCharacter) {
    Close();
    Commit();
    choice->ClearUndo();
    choice->ClearRedo();
    return true;
  }
  if (!IsEditable()) return false;
  // Other control characters type nothing, and reach nothing else while the field is edited.
  if (character < kSpaceCharacter || character == kRubOutCharacter) return true;
  choice->Insert(std::wstring(1, static_cast<wchar_t>(character)));
  Edited();
  return true;
}

void GUIChoiceWidgetAnnotation::Edited() {
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  if (!choice) return;
  // A typed text is no option until it is chosen.
  choice->SelectItem(-1);
  choice->UpdateAppearance();
}

bool GUIChoiceWidgetAnnotation::Undo() {
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  if (!choice || !choice->CanUndo()) return false;
  choice->Undo();
  choice->UpdateAppearance();
  UpdateLayout();
  return true;
}

bool GUIChoiceWidgetAnnotation::Redo() {
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  if (!choice || !choice->CanRedo()) return false;
  choice->Redo();
  choice->UpdateAppearance();
  UpdateLayout();
  return true;
}

bool GUIChoiceWidgetAnnotation::CanUndo() const {
  const Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  return choice && choice->CanUndo();
}

bool GUIChoiceWidgetAnnotation::CanRedo() const {
  const Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  return choice && choice->CanRedo();
}

void GUIChoiceWidgetAnnotation::Draw(Graphics::RenderTarget& target) {
  GUIWidgetAnnotation::Draw(target);
  Core::ChoiceWidgetAnnotation* choice = GetChoiceWidget();
  if (!choice) return;
  target.PushState();
  Graphics::Matrix transform;
  target.SetTransform(Core::ToGraphicsMatrix(transform, GetPageToViewMatrix()));
  if (choice->IsComboBox()) choice->DrawDropButton(target, open_, false);
  if (open_ && dropDown_) {
    // Shares the target without owning it: the view keeps it.
    Core::DrawContext context(std::shared_ptr<Graphics::RenderTarget>(std::shared_ptr<void>(), &target));
    dropDown_->DrawIfVisible(context, true);
  }
  scrollBar_.Draw(target);
  target.PopState();
}

}  // namespace Annots
