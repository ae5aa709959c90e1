/*
 * Answers the editing tools' questions about the form widgets of one view and carries out their
 * edits through its widget manager. A copy starts with BuildTransformer, which frames the current
 * widget, and goes on to FillRecord, which reads the framed widget into a clipboard record. A
 * paste calls CreateField with the record's kind and fills the new field through the setters it
 * gets back, whose Discard undoes the whole paste. CreateToolField serves the drawing tools and
 * reports only success. The tab order methods pick out the widgets that can be given a place in
 * the order.
 */
#include "main/annots/widgets/view_widget_manager_services.h"

#include "main/annots/widgets/gui_signature_widget_annotation.h"

#include <stdexcept>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/content/color/color.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/forms/fields/choice_form_field.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/fields/text_form_field.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/transformers/annotation_transformer.h"
#include "main/annots/widgets/copied_icons.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/widget_property_pages.h"
#include "main/document/edits/forms/form_edits.h"
#include "main/tools/clipboard/annotation_clipboard_record.h"
#include "main/tools/forms/tab_order_rules.h"

namespace Annots {

namespace {

constexpr wchar_t kPrintScript[] = L"this.print(true);";

// Swaps the outer bytes, because the record keeps red lowest while GetRGB has it highest: 0x112233
// becomes 0x332211. No colour gives 0, the same as black, so for the background the record also
// carries noBackground.
std::uint32_t ToColorRef(const std::shared_ptr<Core::Color>& color) {
  if (!color) return 0;
  const std::uint32_t rgb = color->GetRGB(0);
  return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

// The way back from the record: 0x332211 gives red 0x11, green 0x22 and blue 0x33, each divided by
// 255 to lie between 0 and 1.
std::shared_ptr<Core::Color> FromColorRef(std::uint32_t color) {
  const auto part = [color](int shift) { return static_cast<float>((color >> shift) & 0xFFu) / 255.0f; };
  return Core::Color::CreateRGB(part(0), part(8), part(16));
}

// Null when the frame is of another kind or holds something other than a form widget. FillRecord
// and DeleteWidgetOf both turn that into false.
GUIWidgetAnnotation* Framed(const Tools::Transformer& frame) {
  const auto* shown = dynamic_cast<const WidgetAnnotationsTransformer*>(&frame);
  return shown ? dynamic_cast<GUIWidgetAnnotation*>(shown->GetAnnotation().get()) : nullptr;
}

// The setters of a pasted field change its core objects alone: the creation's step takes the
// whole field back.
class NewFieldSetters : public Tools::PastedFieldSetters {
 public:
  // The shared pointer keeps the new widget alive while the paste is filling it in. The document
  // is held by reference only and has to outlive the setters.
  NewFieldSetters(std::shared_ptr<GUIAnnotation> object, Core::Document& document)
      : object_(std::move(object)), document_(document) {}

  void SetBorderColor(std::uint32_t color) override { Widget().SetBorderColor(color ? FromColorRef(color) : nullptr); }
  void SetBorderWidth(float width) override { Widget().SetBorderWidth(width); }
  void SetBackgroundColor(std::uint32_t color) override { Widget().SetBackgroundColor(FromColorRef(color)); }
  // Only true does anything, and it has to come after SetBackgroundColor: called the other way
  // round, the colour would fill the background again.
  void SetTransparentBackground(bool transparent) override {
    if (transparent) Widget().SetBackgroundColor(nullptr);
  }
  void SetBorderStyle(std::int32_t style) override { Widget().SetBorderStyle(style); }
  void SetVisible(bool visible) override { Widget().SetVisible(visible); }
  void SetRotation(std::int32_t degrees) override { Widget().SetRotation(degrees); }
  void SetTooltip(const std::wstring& tooltip) override { Field().SetAlternateName(tooltip); }
  void SetHighlightMode(std::int32_t mode) override { Widget().SetHighlightMode(mode); }
  // A family the copied field named, then its face; none named keeps the new field's font.
  void SetFontFamily(const std::wstring& family, std::int32_t entry) override {
    if (!family.empty()) WidgetPropertyPages::SetFontFamily(Shown(), Controls::FontList{{}, family, entry});
  }
  void SetFontModifier(std::int32_t face) override { WidgetPropertyPages::SetFontFace(Shown(), face); }
  void SetFontSize(std::int32_t size) override { Widget().SetFontSize(static_cast<float>(size)); }
  // Turns the record's red-lowest colour into opaque 0xAARRGGBB: 0x0000FF becomes 0xFFFF0000,
  // which is red.
  void SetFontColor(std::uint32_t color) override {
    Widget().SetTextColor(
        Core::TextColor(0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu)));
  }
  void SetFieldReadOnly(bool on) override { Widget().SetReadOnly(on); }
  void SetNoExport(bool on) override { Widget().SetNoExport(on); }
  void SetRequired(bool on) override { Widget().SetRequired(on); }
  void SetCaption(const std::wstring& caption) override { Widget().SetCaption(caption); }
  // The copied button's icon, made anew in another document; without one the button keeps its caption.
  void SetIcon(const std::string& icon, std::int32_t scaleWhen, std::int32_t scaleHow, std::int32_t captionPosition,
               bool) override {
    const auto form = CopiedIcons::Find(icon, document_);
    // Leaving here also skips the scaling and the text position, which would otherwise be set for
    // an icon the button does not have.
    if (!form) return;
    Core::WidgetAnnotation& widget = Widget();
    // The record carries the normal icon alone, so the same form serves all three looks.
    for (const auto kind : {Core::WidgetAnnotation::kNormalIcon, Core::WidgetAnnotation::kRolloverIcon,
                            Core::WidgetAnnotation::kDownIcon})
      widget.SetIcon(kind, form);
    widget.SetScaleWhen(static_cast<char>(scaleWhen));
    widget.SetScaleHow(static_cast<char>(scaleHow));
    widget.SetTextPosition(captionPosition);
  }
  void SetPassword(bool on) override { SetFlag(Core::FormField::kPassword, on); }
  void SetMultiline(bool on) override { SetFlag(Core::FormField::kMultiline, on); }
  void SetObjectText(const std::wstring&) override {}
  void SetValueText(const std::wstring& text) override {
    if (!text.empty()) Field().SetValue(text, nullptr);
  }
  void SetTextObjectNumber(std::int32_t) override {}
  // Only text and choice fields take an alignment here; for the other kinds the call changes
  // nothing.
  void SetAlignment(std::int32_t alignment) override {
    if (auto* text = dynamic_cast<Core::TextFormField*>(&Field())) text->SetQuadding(alignment);
    if (auto* choice = dynamic_cast<Core::ChoiceFormField*>(&Field())) choice->SetQuadding(alignment);
  }
  // The value is only remembered here and is set by SetOptions once the choices exist, so this has
  // to be called first. After SetOptions it would have no effect.
  void SetChoiceValue(const std::wstring& value) override { choiceValue_ = value; }
  void SetOptions(const std::wstring&, const std::wstring&,
                  const std::vector<std::pair<std::wstring, std::wstring>>& options) override {
    auto* choice = dynamic_cast<Core::ChoiceFormField*>(&Field());
    if (!choice) return;
    // Each pair is the export value and then the shown text, the order in which FillRecord stored
    // them.
    for (const auto& [exportValue, shown] : options) choice->AddOption({exportValue, shown});
    if (!choiceValue_.empty()) choice->SetValue(choiceValue_, nullptr);
  }
  // Nothing else may be recorded between CreateField and this call, because DropLast takes back
  // whatever step is the newest.
  void Discard() override {
    // The creation is the newest step: undone, it is dropped from the history.
    Documents::Edits::FormEdits(document_).DropLast();
  }

 private:
  // This and the two lookups below throw instead of giving null, so the setters can use the result
  // without a check. They look the object up again on each call and keep no pointer of their own.
  GUIWidgetAnnotation& Shown() {
    auto* shown = dynamic_cast<GUIWidgetAnnotation*>(object_.get());
    if (!shown) throw std::runtime_error("The pasted field has no widget.");
    return *shown;
  }
  Core::WidgetAnnotation& Widget() {
    auto* widget = dynamic_cast<Core::WidgetAnnotation*>(object_->GetCoreAnnotation().get());
    if (!widget) throw std::runtime_error("The pasted field has no widget.");
    return *widget;
  }
  Core::FormField& Field() {
    auto* field = dynamic_cast<Core::FormField*>(Widget().GetField().get());
    if (!field) throw std::runtime_error("The pasted field has no form field.");
    return *field;
  }
  // The flag word is read, changed in one bit and written back, so the field's other flags
  // survive.
  void SetFlag(std::uint32_t flag, bool on) {
    Core::FormField& field = Field();
    field.SetFlags(on ? field.GetFlags() | flag : field.GetFlags() & ~flag);
  }

  std::shared_ptr<GUIAnnotation> object_;
  Core::Document& document_;
  std::wstring choiceValue_;
};

// The widget's page has more than one live widget.
bool SharesPage(const GUIWidgetAnnotation& widget) {
  Core::Page* page = widget.GetPage();
  const auto* annotations = page ? dynamic_cast<const Core::AnnotationsManager*>(&page->GetAnnotations()) : nullptr;
  // The count includes the widget itself, so more than one means that there is another to be
  // ordered with. A widget without a page gives false.
  return annotations && Tools::CountLiveAnnotations(annotations->GetWidgets()) > 1;
}

}  // namespace

// A page's only widget has no order to be put in and is no target, nor is a deleted or invisible
// one. Whether the view shows the widget at the moment is left to the callers.
bool IsTabOrderTarget(const GUIWidgetAnnotation& widget) {
  const Core::WidgetAnnotation* core = widget.GetWidget();
  return core && !widget.IsDeleted() && core->IsVisible() && SharesPage(widget);
}

std::optional<Tools::WidgetManagerServices::WidgetHit> ViewWidgetManagerServices::HitTest(const Math::Point& pagePoint,
                                                                                          int page) {
  auto* hit = dynamic_cast<GUIWidgetAnnotation*>(manager_.HitTest(pagePoint, page));
  if (!hit) return std::nullopt;
  WidgetHit answer;
  // The flags build on each other: an unsigned field leaves both others false, and only a signed
  // one that is not invalid is verifiable. For any other widget all three keep their defaults.
  if (const auto* signature = dynamic_cast<GUISignatureWidgetAnnotation*>(hit)) {
    answer.signature = true;
    answer.signedField = !signature->IsUnsigned();
    answer.verifiable = answer.signedField && signature->IsNotInvalid();
  }
  return answer;
}

// True only when the active widget is a text field on that page and the point is inside it; an
// active check box or list does not count.
bool ViewWidgetManagerServices::IsEditingTextAt(const Math::Point& pagePoint, int page) {
  GUIWidgetAnnotation* active = manager_.GetActive();
  return active && active->GetPageNumber() == page && active->HitTest(pagePoint) &&
         WidgetPropertyPages::KindOf(*active) == WidgetPropertyPages::kText;
}

bool ViewWidgetManagerServices::MakeCurrent(const Math::Point& pagePoint, int page) {
  GUIAnnotation* hit = manager_.HitTest(pagePoint, page);
  // Called on a miss as well, with null, so the manager hears of a point without a widget too.
  manager_.SetCurrent(hit);
  return hit != nullptr;
}

std::unique_ptr<Tools::Transformer> ViewWidgetManagerServices::BuildTransformer() {
  GUIAnnotation* current = manager_.GetCurrent();
  if (!current) return nullptr;
  // The transformer shares ownership of the annotation, so the frame does not point at a dead
  // object if the manager drops the widget.
  return std::make_unique<WidgetAnnotationsTransformer>(current->GetPageNumber(), current->shared_from_this());
}

void ViewWidgetManagerServices::ReleaseActiveWidget() { manager_.Activate(nullptr); }

// Every reason to fail is tested before the record is touched, so on false the caller's record is
// unchanged.
bool ViewWidgetManagerServices::FillRecord(const Tools::Transformer& frame, Tools::AnnotationClipboardRecord& record) {
  GUIWidgetAnnotation* shown = Framed(frame);
  Core::WidgetAnnotation* widget = shown ? shown->GetWidget() : nullptr;
  auto* field = widget ? dynamic_cast<Core::FormField*>(widget->GetField().get()) : nullptr;
  if (!field) return false;
  const auto kind = WidgetPropertyPages::KindOf(*shown);
  if (kind == WidgetPropertyPages::kUnknown) return false;
  // Starting from an empty record matters because several parts are filled for certain kinds only;
  // otherwise they would keep what an earlier copy left.
  record = Tools::AnnotationClipboardRecord{};
  record.kind = kind;
  const Math::Rectangle rect = widget->GetRect();
  record.left = rect.left;
  record.top = rect.top;
  record.right = rect.right;
  record.bottom = rect.bottom;
  record.borderColor = ToColorRef(widget->GetBorderColor());
  record.borderWidth = widget->GetEffectiveBorderWidth();
  record.noBackground = !widget->GetBackgroundColor();
  record.backgroundColor = ToColorRef(widget->GetBackgroundColor());
  record.borderStyle = widget->GetBorderStyle();
  record.visible = widget->IsVisible();
  record.rotation = widget->GetRotation();
  record.tooltip = field->GetAlternateName();
  record.highlightMode = widget->GetHighlightMode();
  // The family and the face are read with the helpers of WidgetPropertyPages, which the paste also
  // uses to set them, so name, entry and face mean the same on both sides.
  const Controls::FontList family = WidgetPropertyPages::FontListOf(*shown);
  record.fontFamily = family.name;
  record.fontEntry = family.id;
  record.fontFace = WidgetPropertyPages::FacesOf(*shown).value;
  record.fontSize = static_cast<std::int32_t>(widget->GetFontSize());
  const Core::TextColor color = widget->GetTextColor();
  // Packed with red lowest, as SetFontColor unpacks it: pure red is 0x0000FF.
  record.fontColor =
      color.Red() | (static_cast<std::uint32_t>(color.Green()) << 8) | (static_cast<std::uint32_t>(color.Blue()) << 16);
  record.readOnly = widget->IsReadOnly();
  record.noExport = widget->IsNoExport();
  record.required = widget->IsRequired();
  record.caption = widget->GetCaption();
  if (kind == WidgetPropertyPages::kPushButton)
    if (Core::Document* document = shown->GetDocument()) {
      // The record takes only the string that Keep returns. SetIcon later passes it to Find
      // together with the target document to get a form for that document.
      record.icon = CopiedIcons::Keep(*document, std::dynamic_pointer_cast<Core::XObjectForm>(
                                                     widget->GetIcon(Core::WidgetAnnotation::kNormalIcon)));
      record.scaleWhen = widget->GetScaleWhen();
      record.scaleHow = widget->GetScaleHow();
      record.captionPosition = widget->GetTextPosition();
    }
  record.alignment = field->GetQuadding();
  if (kind == WidgetPropertyPages::kText) {
    record.password = (field->GetFlags() & Core::FormField::kPassword) != 0;
    record.multiline = (field->GetFlags() & Core::FormField::kMultiline) != 0;
    record.valueText = field->GetValue();
  }
  if (kind == WidgetPropertyPages::kListBox || kind == WidgetPropertyPages::kComboBox) {
    record.choiceValue = field->GetValue();
    // The export value goes first and the shown text second, as SetOptions expects them.
    for (const auto& option : field->GetOptions()) record.options.emplace_back(option.exportValue, option.displayText);
  }
  return true;
}

bool ViewWidgetManagerServices::DeleteWidgetOf(const Tools::Transformer& frame) {
  GUIWidgetAnnotation* shown = Framed(frame);
  return shown && manager_.DeleteWidget(shown);
}

std::shared_ptr<Tools::PastedFieldSetters> ViewWidgetManagerServices::CreateField(std::int32_t kind, int page,
                                                                                  const Math::Point& pagePoint,
                                                                                  float width, float height) {
  // The range relies on the order of the kinds and is tested before the cast below. It ends at the
  // combo box, so the further button kinds that CreateToolField accepts cannot be pasted.
  if (kind < kTextField || kind > kComboBox) return nullptr;
  GUIWidgetAnnotationsManager::NewField request;
  request.kind = static_cast<GUIWidgetAnnotationsManager::NewFieldKind>(kind);
  request.page = page;
  // The caller gives the top left corner, and y grows upwards in page space, so the height is
  // taken off to reach the lower edge: 300 with a height of 56 gives 244.
  request.point = Math::Point(pagePoint.x, pagePoint.y - height);
  request.size = Math::Point(width, height);
  GUIWidgetAnnotation* made = manager_.CreateField(request);
  // A pasted radio button is a field of its own.
  manager_.EndRadioGroup();
  Core::Document* document = made ? made->GetDocument() : nullptr;
  if (!document) return nullptr;
  return std::make_shared<NewFieldSetters>(made->shared_from_this(), *document);
}

bool ViewWidgetManagerServices::CreateToolField(const ToolField& field) {
  if (field.kind < kTextField || field.kind > kEmailButton) return false;
  GUIWidgetAnnotationsManager::NewField request;
  request.kind = static_cast<GUIWidgetAnnotationsManager::NewFieldKind>(field.kind);
  request.page = field.page;
  request.point = field.pagePoint;
  request.size = field.size;
  // A print button gets the built-in script whatever the tool sent; every other kind takes the
  // tool's own.
  request.script = field.kind == kPrintButton ? std::wstring(kPrintScript) : field.script;
  // Unlike the paste, this leaves the radio group open. The tool ends it itself through
  // EndRadioGroup.
  return manager_.CreateField(request) != nullptr;
}

void ViewWidgetManagerServices::EndRadioGroup() { manager_.EndRadioGroup(); }

std::shared_ptr<Core::Annotation> ViewWidgetManagerServices::TabOrderTargetAt(const Math::Point& pagePoint, int page) {
  // Looks through the objects itself instead of asking the manager's HitTest, so a widget under
  // the point that is no target is passed over and another one there can still be found.
  for (const auto& object : manager_.GetObjects()) {
    const auto* widget = dynamic_cast<const GUIWidgetAnnotation*>(object.get());
    if (widget && widget->IsShown() && widget->GetPageNumber() == page && widget->HitTest(pagePoint) &&
        IsTabOrderTarget(*widget))
      return widget->GetCoreAnnotation();
  }
  return nullptr;
}

// Applies the same conditions as TabOrderTargetAt, without the point and for all pages. The result
// follows the manager's list, so its sequence is not the tab order.
std::vector<Tools::WidgetManagerServices::PlacedWidget> ViewWidgetManagerServices::TabOrderTargets() {
  std::vector<PlacedWidget> targets;
  for (const auto& object : manager_.GetObjects()) {
    const auto* widget = dynamic_cast<const GUIWidgetAnnotation*>(object.get());
    if (widget && widget->IsShown() && IsTabOrderTarget(*widget))
      targets.push_back({widget->GetCoreAnnotation(), widget->GetPageNumber()});
  }
  return targets;
}

}  // namespace Annots
