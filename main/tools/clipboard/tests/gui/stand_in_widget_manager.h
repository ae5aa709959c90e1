#pragma once
// A widget manager for the view's tests: fields are rectangles on pages, each with the record the
// clipboard carries; a new field keeps what its setters were given and logs each setter's name.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "main/tools/clipboard/annotation_clipboard_record.h"
#include "main/tools/transform/transformer.h"
#include "main/tools/widget_manager_services.h"

namespace StandInWidgets {

struct Field {
  int page = 0;
  // Page space, left below right and bottom below top.
  float left = 0, bottom = 0, right = 0, top = 0;
  Tools::AnnotationClipboardRecord record;
  bool signature = false;
  bool signedField = false;
  bool verifiable = false;
  // A text field being typed in.
  bool editing = false;
  // A text-kind widget without its text-field object: it gives no record.
  bool textObject = true;
  bool Contains(const Math::Point& p, int onPage) const {
    return page == onPage && p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
  }
};

// The frame over one field, known by the field's number.
class FieldFrame : public Tools::Transformer {
 public:
  FieldFrame(int page, int number, const Field& field)
      : Transformer(page), number_(number), bound_(field.left, field.top, field.right, field.bottom) {}
  unsigned GetKind() const override { return kWidgetAnnotation; }
  int HitTest(const Math::Point& point) const override { return bound_.Contains(point) ? 0 : -1; }
  void Paint(Graphics::RenderTarget&) override {}
  Math::Point GetCenter() const override {
    return Math::Point((bound_.left + bound_.right) / 2, (bound_.top + bound_.bottom) / 2);
  }
  Math::Rectangle GetBound() const override { return bound_; }
  int Number() const { return number_; }

 private:
  int number_;
  Math::Rectangle bound_;
};

class Manager;

class NewField : public Tools::PastedFieldSetters {
 public:
  NewField(Manager& manager, std::size_t number) : manager_(manager), number_(number) {}
  void SetBorderColor(std::uint32_t v) override { Set("SetBorderColor").borderColor = v; }
  void SetBorderWidth(float v) override { Set("SetBorderWidth").borderWidth = v; }
  void SetBackgroundColor(std::uint32_t v) override { Set("SetBackgroundColor").backgroundColor = v; }
  void SetTransparentBackground(bool v) override { Set("SetTransparentBackground").noBackground = v; }
  void SetBorderStyle(std::int32_t v) override { Set("SetBorderStyle").borderStyle = v; }
  void SetVisible(bool v) override { Set("SetVisible").visible = v; }
  void SetRotation(std::int32_t v) override { Set("SetRotation").rotation = v; }
  void SetTooltip(const std::wstring& v) override { Set("SetTooltip").tooltip = v; }
  void SetHighlightMode(std::int32_t v) override { Set("SetHighlightMode").highlightMode = v; }
  void SetFontFamily(const std::wstring& family, std::int32_t entry) override {
    auto& r = Set("SetFontFamily");
    r.fontFamily = family;
    r.fontEntry = entry;
  }
  void SetFontModifier(std::int32_t v) override { Set("SetFontModifier").fontFace = v; }
  void SetFontSize(std::int32_t v) override { Set("SetFontSize").fontSize = v; }
  void SetFontColor(std::uint32_t v) override { Set("SetFontColor").fontColor = v; }
  void SetFieldReadOnly(bool v) override { Set("SetFieldReadOnly").readOnly = v; }
  void SetNoExport(bool v) override { Set("SetNoExport").noExport = v; }
  void SetRequired(bool v) override { Set("SetRequired").required = v; }
  void SetCaption(const std::wstring& v) override { Set("SetCaption").caption = v; }
  void SetIcon(const std::string& icon, std::int32_t when, std::int32_t how, std::int32_t position,
               bool flag) override {
    auto& r = Set("SetIcon");
    r.icon = icon;
    r.scaleWhen = when;
    r.scaleHow = how;
    r.captionPosition = position;
    r.iconFlag = flag;
  }
  void SetPassword(bool v) override { Set("SetPassword").password = v; }
  void SetMultiline(bool v) override { Set("SetMultiline").multiline = v; }
  void SetObjectText(const std::wstring& v) override { Set("SetObjectText").objectText = v; }
  void SetValueText(const std::wstring& v) override { Set("SetValueText").valueText = v; }
  void SetTextObjectNumber(std::int32_t v) override { Set("SetTextObjectNumber").textObjectNumber = v; }
  void SetAlignment(std::int32_t v) override { Set("SetAlignment").alignment = v; }
  void SetChoiceValue(const std::wstring& v) override { Set("SetChoiceValue").choiceValue = v; }
  void SetOptions(const std::wstring& first, const std::wstring& second,
                  const std::vector<std::pair<std::wstring, std::wstring>>& options) override {
    auto& r = Set("SetOptions");
    r.optionsFirst = first;
    r.optionsSecond = second;
    r.options = options;
  }
  void Discard() override;

 private:
  Tools::AnnotationClipboardRecord& Set(const char* name);

  Manager& manager_;
  std::size_t number_;
};

class Manager : public Tools::WidgetManagerServices {
 public:
  std::optional<WidgetHit> HitTest(const Math::Point& p, int page) override {
    const Field* field = At(p, page);
    if (!field) return std::nullopt;
    return WidgetHit{field->signature, field->signedField, field->verifiable};
  }
  bool IsEditingTextAt(const Math::Point& p, int page) override {
    const Field* field = At(p, page);
    return field && field->editing;
  }
  bool MakeCurrent(const Math::Point& p, int page) override {
    const Field* field = At(p, page);
    current = field ? static_cast<int>(field - fields.data()) : -1;
    return field != nullptr;
  }
  std::unique_ptr<Tools::Transformer> BuildTransformer() override {
    if (current < 0) return nullptr;
    return std::make_unique<FieldFrame>(fields[current].page, current, fields[current]);
  }
  void ReleaseActiveWidget() override { ++releases; }
  bool FillRecord(const Tools::Transformer& frame, Tools::AnnotationClipboardRecord& record) override {
    const Field* field = Framed(frame);
    if (!field || !field->textObject) return false;
    record = field->record;
    record.left = field->left;
    record.bottom = field->bottom;
    record.right = field->right;
    record.top = field->top;
    return true;
  }
  bool DeleteWidgetOf(const Tools::Transformer& frame) override {
    const Field* field = Framed(frame);
    if (!field) return false;
    gone.push_back(static_cast<std::size_t>(field - fields.data()));
    return true;
  }
  std::shared_ptr<Tools::PastedFieldSetters> CreateField(std::int32_t kind, int page, const Math::Point& p, float width,
                                                         float height) override {
    if (refuseCreation) return nullptr;
    Field field;
    field.page = page;
    // New fields hang from the point: their top-left corner there.
    field.left = p.x;
    field.top = p.y;
    field.right = p.x + width;
    field.bottom = p.y - height;
    // What the manager's creator gives before the setters run.
    field.record = Tools::AnnotationClipboardRecord{};
    field.record.kind = kind;
    fields.push_back(field);
    setterLog.clear();
    return std::make_shared<NewField>(*this, fields.size() - 1);
  }

  // The form tools and the tab order are not these tests' part.
  bool CreateToolField(const ToolField&) override { return false; }
  void EndRadioGroup() override {}
  std::shared_ptr<Core::Annotation> TabOrderTargetAt(const Math::Point&, int) override { return nullptr; }
  std::vector<PlacedWidget> TabOrderTargets() override { return {}; }

  // A field on the first page with the record's kind and everything else of it.
  std::size_t Add(const Tools::AnnotationClipboardRecord& record, float left, float bottom, float right, float top) {
    Field field;
    field.left = left;
    field.bottom = bottom;
    field.right = right;
    field.top = top;
    field.record = record;
    field.signature = record.kind == Tools::AnnotationClipboardRecord::kSignature;
    fields.push_back(field);
    return fields.size() - 1;
  }
  bool IsGone(std::size_t number) const { return std::find(gone.begin(), gone.end(), number) != gone.end(); }
  // The fields still on their pages.
  std::size_t Count() const { return fields.size() - gone.size(); }

  std::vector<Field> fields;
  std::vector<std::size_t> gone;
  std::vector<std::string> setterLog;
  int current = -1;
  int releases = 0;
  bool refuseCreation = false;
  // The setter that throws, as a failing widget would.
  std::string failingSetter;

 private:
  const Field* At(const Math::Point& p, int page) const {
    // The last added lies on top.
    for (std::size_t i = fields.size(); i-- > 0;)
      if (!IsGone(i) && fields[i].Contains(p, page)) return &fields[i];
    return nullptr;
  }
  const Field* Framed(const Tools::Transformer& frame) const {
    const auto* shown = dynamic_cast<const FieldFrame*>(&frame);
    if (!shown || IsGone(static_cast<std::size_t>(shown->Number()))) return nullptr;
    return &fields[static_cast<std::size_t>(shown->Number())];
  }
  friend class NewField;
};

inline Tools::AnnotationClipboardRecord& NewField::Set(const char* name) {
  if (manager_.failingSetter == name) throw std::runtime_error(std::string("The field refused ") + name + ".");
  manager_.setterLog.emplace_back(name);
  return manager_.fields[number_].record;
}

inline void NewField::Discard() {
  manager_.setterLog.emplace_back("Discard");
  manager_.gone.push_back(number_);
}

}  // namespace StandInWidgets
