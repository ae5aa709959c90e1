/*
 * Keeps the drawn form of a text field's widget in step with the field's value and with typing.
 * UpdateAppearance is the centre: it makes a new form, lays the text out through the inherited
 * VariableText and installs the result as the normal appearance. Insert and Delete only mark the
 * text as edited, and Draw and Save rebuild first when that mark is set. The field supplies its
 * text once; after that the text held here is what gets drawn.
 */
#include "core/annots/widgets/text_widget_annotation.h"

#include <algorithm>

#include "core/annots/widgets/widget_appearance.h"
#include "core/content/color/color.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"

namespace Core {

namespace {

constexpr std::uint32_t kMultiline = 0x1000;
constexpr std::uint32_t kPassword = 0x2000;
constexpr std::uint32_t kComb = 0x1000000;

}  // namespace

TextWidgetAnnotation::TextWidgetAnnotation(Repository* repository) : VariableTextWidget(repository) {}

TextWidgetAnnotation::~TextWidgetAnnotation() = default;

bool TextWidgetAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!WidgetAnnotation::Load(dictionary, reference)) return false;
  if (!GetAppearance() && GetField()) {
    UpdateAppearance();
    // Made for drawing only: an untouched widget is written as read.
    SetModified(false);
  }
  return true;
}

bool TextWidgetAnnotation::IsMultilineField() const {
  const auto field = GetField();
  return field && (field->GetFieldFlags() & kMultiline) != 0;
}

bool TextWidgetAnnotation::IsPasswordField() const {
  const auto field = GetField();
  return field && (field->GetFieldFlags() & kPassword) != 0;
}

bool TextWidgetAnnotation::IsCombField() const {
  const auto field = GetField();
  return field && (field->GetFieldFlags() & kComb) != 0;
}

void TextWidgetAnnotation::ShowFieldValue(const std::wstring& value) {
  WidgetAnnotation::ShowFieldValue(value);
  // Set before the rebuild, so that UpdateAppearance draws this value instead of reading the
  // field's again.
  valueTaken_ = true;
  SetText(value);
  UpdateAppearance();
  Touch();
}

void TextWidgetAnnotation::Insert(const std::wstring& text) {
  VariableText::Insert(text);
  edited_ = true;
  Touch();
}

void TextWidgetAnnotation::Delete(bool backward) {
  VariableText::Delete(backward);
  edited_ = true;
  Touch();
}

// Several edits between two draws cost one rebuild, since the first call clears the mark.
void TextWidgetAnnotation::RebuildIfEdited() {
  if (!edited_) return;
  edited_ = false;
  UpdateAppearance();
}

std::unique_ptr<PDFObject> TextWidgetAnnotation::Save(PDFObjectArray* array, const PDFObjectReference* reference) {
  RebuildIfEdited();
  return WidgetAnnotation::Save(array, reference);
}

void TextWidgetAnnotation::Draw(const DrawContext& context, bool force) {
  RebuildIfEdited();
  VariableTextWidget::Draw(context, force);
}

void TextWidgetAnnotation::UpdateAppearance() {
  const auto field = GetField();
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  if (!field || !document) return;
  const std::shared_ptr<Repository> store = document->GetRepository();
  std::shared_ptr<XObjectForm> form = WidgetAppearance::NewForm(*this, store, DefaultResources());
  WidgetAppearance::DrawBackgroundAndBorder(*this, *form);

  const std::string da = GetDefaultAppearance().empty() ? field->GetTextAppearance() : GetDefaultAppearance();
  WidgetAppearance::TextSettings settings = WidgetAppearance::ParseDefaultAppearance(da, *form->GetResources());

  const Math::Rectangle box = WidgetAppearance::RotatedBox(*this);
  const float inset = WidgetAppearance::TextInset(*this);
  float width = box.GetWidth();
  // Room for a scroll bar when the text did not fit last time.
  if (IsAttached() && IsMultiline() && IsOverflowing()) width -= std::min(12.0f, width / 1.5f);
  // An inset too large for the box leaves this empty area; otherwise a 40 by 20 box with inset 2
  // gives left 2, top 18, right 38, bottom 2.
  Math::Rectangle area(inset, inset, inset, inset);
  if (2 * inset <= width && 2 * inset <= box.GetHeight())
    area = Math::Rectangle(inset, box.GetHeight() - inset, width - inset, inset);
  const bool multiline = IsMultilineField();
  float size = settings.state.font.GetSize();
  // A size of 0 is worked out from the area: 20 high gives about 14.1 on a single line, and 320
  // high gives 20 in a multiline field, where 12 is the least.
  if (size <= 0) size = multiline ? std::max(12.0f, area.GetHeight() * 0.0625f) : area.GetHeight() * 0.7058823f;
  if (size <= 0) size = 12.0f;

  const VariableText::Metrics metrics = WidgetAppearance::MetricsOf(settings);
  // Attach resets the scroll position, so it is kept here and restored once the new lines exist.
  const std::uint32_t firstVisible = GetFirstVisibleLine();
  Attach(area, size, metrics, multiline, field->GetQuadding());
  SetPassword(IsPasswordField());
  SetComb(IsCombField());
  const std::int32_t maxLength = field->GetMaxLength();
  // The limit must be in place before the text is set below, because InsertAt cuts to it. Zero or
  // less means no limit.
  SetMaximumLength(maxLength > 0 ? static_cast<std::uint32_t>(maxLength) : kNoLimit);
  // Only the first build reads the field; reading it on later ones would overwrite what was typed.
  if (!valueTaken_) {
    valueTaken_ = true;
    SetText(field->GetShownValue());
  }
  Layout();
  if (firstVisible != 0) ScrollTo(firstVisible);

  WidgetAppearance::AppendText(*this, settings, size, *form);

  GetAppearanceDictionary().SetNormal(std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams()));
  SetAppearanceStateName({});
  SetAppearanceMode(GetAppearanceMode());
  InvalidateAppearanceCache();
  Touch();
}

}  // namespace Core
