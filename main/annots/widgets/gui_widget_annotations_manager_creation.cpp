// The widget manager's creation of new fields of every kind.

#include <memory>

#include "core/annots/annotation_actions/annotation_deleted_flag_action.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/widgets/button_widget_annotation.h"
#include "core/annots/widgets/choice_widget_annotation.h"
#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/content/color/color.h"
#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/fields/new_field_widget_action.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/document/edits/forms/form_edits.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/base_document_view.h"

namespace Annots {

namespace {

// Border styles and highlight modes of the new widgets.
constexpr std::int32_t kBeveled = 2;
constexpr std::int32_t kInset = 3;

std::shared_ptr<Core::Color> White() { return Core::Color::CreateGray(1.0f); }
std::shared_ptr<Core::Color> Black() { return Core::Color::CreateGray(0.0f); }
// The push buttons' light blue.
std::shared_ptr<Core::Color> ButtonBlue() { return Core::Color::CreateRGB(0xBF / 255.0f, 0xDB / 255.0f, 1.0f); }

// The box of `size` hanging from the point to the right and down as the page is shown: turned
// counter-clockwise by the page's rotation about the point.
Math::Rectangle DefaultBox(const Math::Point& at, const Math::Point& size, int rotation) {
  // For a size of 73 by 20 at (100, 700), rotation 0 gives x 100 to 173 and y 680 to 700. Rotation
  // 90 swaps the sides and gives x 100 to 120 and y 700 to 773.
  const float w = size.x;
  const float h = size.y;
  // The double remainder brings negative rotations into 0 to 359, so -90 is handled as 270. An
  // angle that is no quarter turn falls to the unturned box.
  switch (((rotation % 360) + 360) % 360) {
    case 90: return Math::Rectangle(at.x, at.y + w, at.x + h, at.y);
    case 180: return Math::Rectangle(at.x - w, at.y + h, at.x, at.y);
    case 270: return Math::Rectangle(at.x - h, at.y, at.x, at.y - w);
    default: return Math::Rectangle(at.x, at.y, at.x + w, at.y - h);
  }
}

// Null means there is no ready-made caption, as for the plain push button, and CreateField then
// leaves the widget's caption alone.
const wchar_t* ReadyMadeCaption(GUIWidgetAnnotationsManager::NewFieldKind kind) {
  switch (kind) {
    case GUIWidgetAnnotationsManager::kNewPrintButton: return L"Print";
    case GUIWidgetAnnotationsManager::kNewSubmitButton: return L"Submit";
    case GUIWidgetAnnotationsManager::kNewEmailButton: return L"E-mail";
    default: return nullptr;
  }
}

}  // namespace

// Width and height as the page is shown; DefaultBox swaps them on a quarter turn. The default
// branch serves the combo box and the push button kinds, so a new kind gets 73 by 20 until it has
// a case here.
Math::Point GUIWidgetAnnotationsManager::DefaultSize(NewFieldKind kind) {
  switch (kind) {
    case kNewText: return {151, 20};
    case kNewCheckBox:
    case kNewRadioButton: return {15, 15};
    case kNewListBox: return {100, 73};
    case kNewSignature: return {180, 140};
    default: return {73, 20};
  }
}

// Ends the run of radio buttons that share one field: with radioGroup_ empty, the next
// kNewRadioButton makes a new group and numbers its states from 1 again. The form itself is not
// touched.
void GUIWidgetAnnotationsManager::EndRadioGroup() { radioGroup_.reset(); }

// Delete puts the widget's removal into the step, then the widget leaves its field, and both enter
// the history together, so a single undo covers them. False means there was no document or Delete
// refused, and nothing is recorded. A widget without a form field still gets its deletion
// recorded.
bool GUIWidgetAnnotationsManager::DeleteWidget(GUIWidgetAnnotation* widget) {
  Core::Document* document = widget ? widget->GetDocument() : nullptr;
  if (!document) return false;
  auto step = std::make_unique<Core::MultipleAction>();
  if (!Delete(widget, step.get())) return false;
  const auto core = std::dynamic_pointer_cast<Core::WidgetAnnotation>(widget->GetCoreAnnotation());
  if (const auto field = std::dynamic_pointer_cast<Core::FormField>(core ? core->GetField() : nullptr)) {
    // The false asks for leaving the field; CreateField omits that argument when a widget joins.
    // The action is applied by hand because Record is given steps whose work is already done, as
    // in CreateField.
    auto leaving = std::make_unique<Core::NewFieldWidgetAction>(widget->GetPageNumber(), field, core, false);
    leaving->Apply(document);
    step->Add(std::move(leaving));
  }
  // The panes that list such widgets follow at once; the step's undo and redo tell them again.
  const std::function<void()> refresh = MakePaneRefresh(*widget);
  Documents::Edits::FormEdits(*document).Record(std::move(step));
  if (refresh) refresh();
  return true;
}

// Builds the field and its core widget, puts the widget on the page, gives it an on-screen object
// and records one undo step. Null comes back for a bad page, a missing view, document or form, or
// a failure while building. It also comes back when just the on-screen object could not be made,
// and then the field exists and is recorded all the same.
GUIWidgetAnnotation* GUIWidgetAnnotationsManager::CreateField(const NewField& request) {
  Core::Document* document = GetHost() ? GetHost()->GetDocument() : nullptr;
  if (!view_ || !document || request.page < 0 || request.page >= document->GetPageCount()) return nullptr;
  auto* page = dynamic_cast<Core::Page*>(document->GetPage(request.page));
  auto* form = dynamic_cast<Core::AcroForm*>(document->GetAcroForm());
  if (!page || !form) return nullptr;
  page->LoadAnnotations();
  auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations());
  if (!annotations) return nullptr;

  const int rotation = page->GetRotation();
  // With a size given, the point is the box's lower left corner and the page's rotation plays no
  // part; without one, the default box hangs from the point. At (100, 700) a given 73 by 20 covers
  // y 700 to 720, the default on an unturned page y 680 to 700.
  Math::Rectangle rect = request.size ? Math::Rectangle(request.point.x, request.point.y + request.size->y,
                                                        request.point.x + request.size->x, request.point.y)
                                      : DefaultBox(request.point, DefaultSize(request.kind), rotation);
  rect.Normalize();

  Core::Repository* repository = document->GetRepository().get();
  std::shared_ptr<Core::FormField> field;
  std::shared_ptr<Core::WidgetAnnotation> widget;
  try {
    switch (request.kind) {
      case kNewText:
        field = form->CreateTextField(nullptr, 0);
        widget = std::make_shared<Core::TextWidgetAnnotation>(repository);
        break;
      case kNewListBox:
      case kNewComboBox:
        field = form->CreateChoiceField(nullptr,
                                        request.kind == kNewComboBox ? std::uint32_t{Core::FormField::kCombo} : 0u);
        widget = std::make_shared<Core::ChoiceWidgetAnnotation>(repository);
        break;
      case kNewCheckBox:
        field = form->CreateButtonField(nullptr, 0);
        widget = std::make_shared<Core::ButtonWidgetAnnotation>(repository);
        break;
      case kNewRadioButton:
        // Counted up first and set back to 1 when a group starts, so successive buttons of a group
        // get the state names "1", "2", "3" below. The lookup by full name notices a group whose
        // field has since left the form; a new group is then begun instead of adding to a detached
        // field.
        ++radioCounter_;
        if (!radioGroup_ || !form->FindField(radioGroup_->GetFullName())) {
          radioGroup_ = form->CreateButtonField(nullptr, Core::FormField::kRadio);
          radioCounter_ = 1;
        }
        field = radioGroup_;
        widget = std::make_shared<Core::ButtonWidgetAnnotation>(repository);
        break;
      // The push button kinds leave widget empty here and get the common ButtonWidgetAnnotation
      // after the switch.
      case kNewPushButton: field = form->CreateButtonField(nullptr, Core::FormField::kPushButton); break;
      case kNewPrintButton: field = form->CreatePrintButton(nullptr, Core::FormField::kPushButton); break;
      case kNewSubmitButton: field = form->CreateSubmitButton(nullptr, Core::FormField::kPushButton); break;
      case kNewEmailButton: field = form->CreateEmailButton(nullptr, Core::FormField::kPushButton); break;
      case kNewSignature:
        field = form->CreateSignatureField(nullptr);
        // A stored signature's widget comes made a widget of the field.
        if (!storedSignature_.empty() && placer_) widget = placer_(storedSignature_, *document, *field, rect);
        // Reached when no signature is stored, no placer is set, or the placer gives nothing back.
        if (!widget) widget = std::make_shared<Core::SignatureWidgetAnnotation>(repository, rect);
        break;
    }
    if (!field) return nullptr;
    if (!widget) widget = std::make_shared<Core::ButtonWidgetAnnotation>(repository);
    widget->SetRect(rect);
    // A widget from placer_ already belongs to the field and must not be added a second time.
    if (widget->GetField() != field) field->AddWidget(widget);
    // Turned with the page, so the content reads upright as the page is shown.
    widget->SetRotation(rotation);
    if (request.kind != kNewCheckBox && request.kind != kNewRadioButton) {
      // The platform's default font, as the caret gives new text.
      if (auto* caret = dynamic_cast<Core::CCaret*>(&document->GetCaret()))
        widget->SetFont(caret->GetFontLookup().GetDefaultFont());
    }
    auto* button = dynamic_cast<Core::ButtonWidgetAnnotation*>(widget.get());
    switch (request.kind) {
      // A border colour of their own: without one the box would be seen only while a form tool
      // draws every field's outline.
      case kNewText:
        widget->SetBorderColor(Black());
        widget->SetBorderStyle(kInset);
        break;
      case kNewListBox:
      case kNewComboBox:
        widget->SetBackgroundColor(White());
        widget->SetBorderColor(Black());
        widget->SetBorderStyle(kInset);
        break;
      case kNewCheckBox:
      case kNewRadioButton:
        // In ZapfDingbats, the usual PDF font for such marks, "4" is a check mark and "l" a filled
        // circle. These two kinds get no default text font above, in which the same characters
        // would be a digit and a letter.
        widget->SetCaption(request.kind == kNewCheckBox ? L"4" : L"l");
        // The number tells a radio button apart from the others sharing its field; a check box has
        // its field to itself, so a fixed name is enough.
        if (button) button->SetOnStateName(request.kind == kNewCheckBox ? "Yes" : std::to_string(radioCounter_));
        widget->SetBackgroundColor(White());
        widget->SetBorderColor(Black());
        widget->SetBorderStyle(kInset);
        widget->SetHighlightMode(Core::WidgetAnnotation::kInvert);
        break;
      case kNewPushButton:
      case kNewPrintButton:
      case kNewSubmitButton:
      case kNewEmailButton:
        if (const wchar_t* caption = ReadyMadeCaption(request.kind)) widget->SetCaption(caption);
        widget->SetBackgroundColor(ButtonBlue());
        widget->SetBorderColor(Black());
        widget->SetBorderStyle(kBeveled);
        widget->SetHighlightMode(Core::WidgetAnnotation::kPush);
        // The request's script counts for the push button kinds; the other branches ignore it.
        if (!request.script.empty()) widget->SetActivationScript(request.script);
        break;
      case kNewSignature: break;
    }
    annotations->AddWidget(widget);
    // Comes after the rectangle, font, colours, border and caption are set, so the appearance is
    // built from the final values.
    widget->UpdateAppearance();
  } catch (const Core::CCore_Exception&) {
    // The field is removed from the form if taking out the widget leaves it empty. A radio group
    // with earlier buttons therefore stays when a later one fails.
    if (field && widget) {
      field->RemoveWidget(widget);
      if (field->GetWidgets().empty()) form->RemoveField(field);
    }
    return nullptr;
  }

  auto info = view_->GetPageManager().GetVisiblePage(request.page);
  // A page without a visible entry gets one with an empty rectangle, so the on-screen object can
  // still be made.
  if (!info) info = std::make_shared<View::PageInfo>(request.page, Math::Rectangle());
  Object object;
  try {
    object = Make(widget, *page, info, *view_);
  } catch (const Core::CCore_Exception&) {
    // This does not cancel the creation: the core widget is already on its page, so the code goes
    // on without an on-screen object or a pane refresh.
    object = nullptr;
  }
  std::function<void()> refresh;
  if (object) {
    Adopt(object);
    object->SetShown(true);
    refresh = MakePaneRefresh(*object);
  }
  // The two actions are recorded without being applied, since the widget is already on the page
  // and in its field. One undo takes back both.
  auto step = std::make_unique<Core::MultipleAction>();
  step->Add(std::make_unique<Core::CAdd_Annotation_Action>(1, request.page, widget, refresh));
  step->Add(std::make_unique<Core::NewFieldWidgetAction>(request.page, field, widget));
  Documents::Edits::FormEdits(*document).Record(std::move(step));
  if (refresh) refresh();
  page->SetModified(true);
  document->OnModified();
  view_->Invalidate();
  // The cast holds as long as Make gives a GUIWidgetAnnotation for a core widget, as MakeGUIWidget
  // does.
  return static_cast<GUIWidgetAnnotation*>(object.get());
}

}  // namespace Annots
