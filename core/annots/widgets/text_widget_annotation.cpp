#include "core/annots/widgets/text_widget_annotation.h"

#include <algorithm>
#include <unordered_map>

#include "core/annots/widgets/widget_appearance.h"
#include "core/content/color/color.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/fonts/base/font_resource.h"

namespace Core {

namespace {

constexpr std::uint32_t kMultiline = 0x1000;
constexpr std::uint32_t kPassword = 0x2000;
constexpr std::uint32_t kComb = 0x1000000;

}  // namespace

TextWidgetAnnotation::TextWidgetAnnotation(Repository* repository) : WidgetAnnotation(repository) {}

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

std::shared_ptr<PageRepository> TextWidgetAnnotation::DefaultResources() {
  if (defaultResources_) return defaultResources_;
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  const auto field = GetField();
  if (!document || !field) return nullptr;
  defaultResources_ = std::make_shared<PageRepository>(document->GetRepository());
  defaultResources_->LoadResources(field->GetDefaultResources());
  return defaultResources_;
}

void TextWidgetAnnotation::ShowFieldValue(const std::wstring& value) {
  WidgetAnnotation::ShowFieldValue(value);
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
  WidgetAnnotation::Draw(context, force);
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
  Math::Rectangle area(inset, inset, inset, inset);
  if (2 * inset <= width && 2 * inset <= box.GetHeight())
    area = Math::Rectangle(inset, box.GetHeight() - inset, width - inset, inset);
  const bool multiline = IsMultilineField();
  float size = settings.state.font.GetSize();
  if (size <= 0) size = multiline ? std::max(12.0f, area.GetHeight() * 0.0625f) : area.GetHeight() * 0.7058823f;
  if (size <= 0) size = 12.0f;

  const std::shared_ptr<FontResource> font = settings.state.font.GetFont();
  VariableText::Metrics metrics;
  if (font) {
    TextState unit = settings.state;
    unit.font.SetSize(1.0f);
    auto cache = std::make_shared<std::unordered_map<wchar_t, float>>();
    metrics.advance = [font, unit, cache](wchar_t c) {
      if (auto it = cache->find(c); it != cache->end()) return it->second;
      const float advance = TextChar::ComputeWidth(unit, font.get(), TextChar::EncodeOf(*font, c));
      cache->emplace(c, advance);
      return advance;
    };
    metrics.ascent = unit.font.GetAscent();
    metrics.descent = unit.font.GetDescent();
    if (metrics.ascent - metrics.descent <= 0) {
      metrics.ascent = 0.8f;
      metrics.descent = -0.2f;
    }
  }
  const std::uint32_t firstVisible = GetFirstVisibleLine();
  Attach(area, size, metrics, multiline, field->GetQuadding());
  SetPassword(IsPasswordField());
  SetComb(IsCombField());
  const std::int32_t maxLength = field->GetMaxLength();
  SetMaximumLength(maxLength > 0 ? static_cast<std::uint32_t>(maxLength) : kNoLimit);
  if (!valueTaken_) {
    valueTaken_ = true;
    SetText(field->GetValue());
  }
  Layout();
  if (firstVisible != 0) ScrollTo(firstVisible);

  auto marked = std::make_unique<BMCElement>("Tx");
  if (font) {
    auto text = std::make_unique<TextObject>();
    TextState state = settings.state;
    state.font.SetSize(size);
    const std::wstring shown = GetShownText();
    const auto& lines = GetLines();
    const std::uint32_t first = IsCombActive() ? 0 : GetFirstVisibleLine();
    const std::uint32_t last = IsCombActive() ? static_cast<std::uint32_t>(lines.size())
                                              : std::min<std::uint32_t>(static_cast<std::uint32_t>(lines.size()),
                                                                        first + GetVisibleLineCount());
    const std::shared_ptr<Color> fill = settings.params.fillColor ? settings.params.fillColor : Color::CreateGray(0);
    for (std::uint32_t i = first; i < last; ++i) {
      const Line& line = lines[i];
      std::wstring run = shown.substr(line.start, line.count);
      // The characters that end lines are not shown.
      while (!run.empty() && run.back() == L' ' && line.start + run.size() <= GetText().size() &&
             (GetText()[line.start + run.size() - 1] == L'\n' || GetText()[line.start + run.size() - 1] == L'\r'))
        run.pop_back();
      if (run.empty()) continue;
      std::unique_ptr<CPhrase> phrase = CPhrase::CreateFromText(text.get(), state, fill, run);
      phrase->GetParams().matrix = Math::Matrix(line.scale, 0, 0, line.scale, line.x, line.baseline);
      text->AddPhrase(std::move(phrase));
    }
    if (!text->GetPhrases().empty()) marked->Append(std::move(text));
  }
  form->GetContent()->Append(std::move(marked));

  GetAppearanceDictionary().SetNormal(std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams()));
  SetAppearanceStateName({});
  SetAppearanceMode(GetAppearanceMode());
  InvalidateAppearanceCache();
  Touch();
}

}  // namespace Core
