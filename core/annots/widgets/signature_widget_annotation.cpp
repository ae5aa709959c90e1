#include "core/annots/widgets/signature_widget_annotation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/path_helpers.h"
#include "core/annots/annotations/widget_field_state.h"
#include "core/annots/widgets/widget_appearance.h"
#include "core/content/color/color.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"

namespace Core {

namespace {

// The caption's font size when the DA asks for an automatic one.
constexpr float kAutomaticCaptionSize = 14.0f;
// The smallest size a caption beside or below a stored look is drawn at; below it the look shows
// alone (the signature's own entries still name the signer and the time).
constexpr float kSmallestCaptionSize = 5.0f;
// The gap between a stored look and the caption beside or below it.
constexpr float kLookCaptionGap = 2.0f;

// The template is ours and opens without a password; one that asks for one is not opened.
class AuthenticatedDocument : public Document {
 public:
  using Document::Document;

 protected:
  bool RequestPassword() override { return true; }
};

}  // namespace

SignatureWidgetAnnotation::SignatureWidgetAnnotation(Repository* repository) : WidgetAnnotation(repository) {}

SignatureWidgetAnnotation::SignatureWidgetAnnotation(Repository* repository, const Math::Rectangle& rect,
                                                     const std::filesystem::path& folder)
    : WidgetAnnotation(repository), created_(true) {
  SetRect(rect);
  LoadTemplate(folder);
}

SignatureWidgetAnnotation::~SignatureWidgetAnnotation() = default;

void SignatureWidgetAnnotation::LoadTemplate(const std::filesystem::path& folder) {
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  if (!document) return;
  // Any failure leaves the widget without an icon: its appearance shows the caption alone.
  try {
    const std::filesystem::path path = (folder.empty() ? PathHelpers::GetModuleFolder() : folder) / kTemplatePath;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    AuthenticatedDocument source;
    if (!source.Load(path)) return;
    if (std::shared_ptr<XObjectForm> form = document->CreateFormXObjectFromPage(source, 0))
      SetIcon(kNormalIcon, std::move(form));
  } catch (const std::exception&) {}
}

bool SignatureWidgetAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!WidgetAnnotation::Load(dictionary, reference)) return false;
  const auto field = GetField();
  if (field && !field->GetSignatureValue()) SetBorderWidth(0);
  if (!GetAppearance() && field) UpdateAppearance();
  // Made for drawing only: an untouched widget is written as read.
  SetModified(false);
  return true;
}

void SignatureWidgetAnnotation::SetStoredLook(std::shared_ptr<XObjectForm> look) {
  storedLook_ = look != nullptr;
  SetIcon(kNormalIcon, std::move(look));
}

void SignatureWidgetAnnotation::SetSignerSource(std::shared_ptr<const ISignatureSignerSource> source) {
  signerSource_ = std::move(source);
}

std::wstring SignatureWidgetAnnotation::FormatTime(const PDFDate& time) {
  const std::int32_t offset = time.GetTimeZoneMinutes();
  char text[64];
  std::snprintf(text, sizeof text, "%04d.%02d.%02d %02d:%02d:%02d %c%02d", time.GetYear(), time.GetMonth(),
                time.GetDay(), time.GetHour(), time.GetMinute(), time.GetSecond(), offset < 0 ? '-' : '+',
                std::abs(offset) / 60);
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

std::wstring SignatureWidgetAnnotation::GetCaptionText() const {
  const auto field = GetField();
  if (!field || !signerSource_) return {};
  const std::optional<ISignatureSignerSource::Signer> signer = signerSource_->GetSigner(*field);
  if (!signer) return {};
  return L"Signed by: " + signer->name + L"\rDate: " + FormatTime(signer->time);
}

std::unique_ptr<PDFObject> SignatureWidgetAnnotation::Save(PDFObjectArray* array, const PDFObjectReference* reference) {
  const auto field = GetField();
  if (field && signerSource_) {
    const std::optional<ISignatureSignerSource::Signer> signer = signerSource_->GetSigner(*field);
    if (signer && signer->pending && GetCaptionText() != drawnCaption_) UpdateAppearance();
  }
  return WidgetAnnotation::Save(array, reference);
}

void SignatureWidgetAnnotation::UpdateAppearance() {
  const auto field = GetField();
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  if (!field || !document) return;
  const std::wstring caption = GetCaptionText();
  // What the file shows stays until a verified signer is known.
  if (!created_ && caption.empty() && GetAppearanceDictionary().GetNormal()) return;
  drawnCaption_ = caption;
  std::shared_ptr<XObjectForm> form = WidgetAppearance::NewForm(*this, document->GetRepository(), DefaultResources());
  WidgetAppearance::DrawBackgroundAndBorder(*this, *form);
  const Math::Rectangle box = WidgetAppearance::RotatedBox(*this);
  const float inset = (HasVisibleBorder() ? GetEffectiveBorderWidth() : 0.0f) + 1.0f;
  Math::Rectangle area(inset, box.GetHeight() - inset, box.GetWidth() - inset, inset);
  if (area.GetWidth() > 0 && area.GetHeight() > 0) {
    if (storedLook_ && GetIcon(kNormalIcon)) {
      DrawLookAndCaption(*form, area);
    } else {
      if (!caption.empty()) DrawCaption(*form, area);
      if (GetIcon(kNormalIcon) && area.GetWidth() > 0 && area.GetHeight() > 0) DrawIcon(*form, area);
    }
  }
  GetAppearanceDictionary().SetNormal(std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams()));
  SetAppearanceStateName({});
  SetAppearanceMode(GetAppearanceMode());
  InvalidateAppearanceCache();
  Touch();
}

namespace {

// The largest size, up to `largest`, at which the caption's lines fit a strip of `width` by
// `height`: each line no wider than the strip (with a little slack so that the layout does not
// wrap it) and all of them, ascent to descent, no higher.
float CaptionSizeFor(const std::wstring& caption, const VariableText::Metrics& metrics, float width, float height,
                     float largest) {
  if (width <= 0 || height <= 0) return 0;
  float widest = 0;
  std::size_t count = 0;
  std::size_t from = 0;
  while (from <= caption.size()) {
    const std::size_t end = std::min(caption.find(L'\r', from), caption.size());
    float line = 0;
    for (std::size_t i = from; i < end; ++i) line += metrics.advance ? metrics.advance(caption[i]) : 0.5f;
    widest = std::max(widest, line);
    ++count;
    from = end + 1;
  }
  const float tall = static_cast<float>(count - 1) + metrics.ascent - metrics.descent;
  float size = largest;
  if (widest > 0) size = std::min(size, width * 0.97f / widest);
  if (tall > 0) size = std::min(size, height / tall);
  return size;
}

}  // namespace

void SignatureWidgetAnnotation::DrawCaption(XObjectForm& form, Math::Rectangle& area, float size) {
  const auto field = GetField();
  const std::string da = GetDefaultAppearance().empty() ? field->GetTextAppearance() : GetDefaultAppearance();
  const WidgetAppearance::TextSettings settings = WidgetAppearance::ParseDefaultAppearance(da, *form.GetResources());
  if (!settings.state.font.GetFont()) return;
  if (size <= 0) size = settings.state.font.GetSize();
  if (size <= 0) size = kAutomaticCaptionSize;
  // Each character measured in the font that shows it: a signer's name beyond the DA font's
  // characters is drawn through the fallback fonts.
  const VariableText::Metrics metrics = WidgetAppearance::MetricsOf(settings);
  Attach(area, size, metrics, true, 1);
  SetMaximumLength(kNoLimit);
  // The caption's lines end with carriage returns; the layout breaks lines at line feeds.
  std::wstring caption = GetCaptionText();
  std::replace(caption.begin(), caption.end(), L'\r', L'\n');
  VariableText::SetText(caption);
  Layout();
  const auto& lines = GetLines();
  if (lines.empty()) return;
  // The lines move down until the last one's descent rests on the area's bottom.
  const float lastBottom = lines.back().baseline + metrics.descent * size;
  const float shift = area.bottom - lastBottom;
  const float firstTop = lines.front().baseline + metrics.ascent * size + shift;

  auto text = std::make_unique<TextObject>();
  TextState state = settings.state;
  state.font.SetSize(size);
  const std::shared_ptr<Color> fill = settings.params.fillColor ? settings.params.fillColor : Color::CreateGray(0);
  const std::wstring& source = GetText();
  for (const Line& line : lines) {
    std::wstring run = source.substr(line.start, line.count);
    while (!run.empty() && (run.back() == L'\r' || run.back() == L'\n' || run.back() == L' ')) run.pop_back();
    if (run.empty()) continue;
    WidgetAppearance::AppendRuns(*text, settings, state, fill, run, line.x, line.baseline + shift, line.scale,
                                 *form.GetResources());
  }
  if (!text->GetPhrases().empty()) form.GetContent()->Append(std::move(text));
  // The picture goes above the caption.
  area.bottom = std::min(area.top, firstTop + 3.0f);
}

void SignatureWidgetAnnotation::DrawLookAndCaption(XObjectForm& form, const Math::Rectangle& area) {
  const std::wstring caption = GetCaptionText();
  Math::Rectangle b = GetIcon(kNormalIcon)->GetBBox();
  b.Normalize();
  const float W = area.GetWidth();
  const float H = area.GetHeight();
  if (caption.empty() || b.GetWidth() <= 0 || b.GetHeight() <= 0) {
    DrawIcon(form, area);
    return;
  }
  // The look's size fitted whole into the area; the room it leaves is below or beside it.
  const float s = std::min(W / b.GetWidth(), H / b.GetHeight());
  const float below = H - s * b.GetHeight() - kLookCaptionGap;
  const float beside = W - s * b.GetWidth() - kLookCaptionGap;
  const auto field = GetField();
  const std::string da = GetDefaultAppearance().empty() ? field->GetTextAppearance() : GetDefaultAppearance();
  const WidgetAppearance::TextSettings settings = WidgetAppearance::ParseDefaultAppearance(da, *form.GetResources());
  float largest = settings.state.font.GetSize();
  if (largest <= 0) largest = kAutomaticCaptionSize;
  const VariableText::Metrics metrics = WidgetAppearance::MetricsOf(settings);
  const float belowSize = CaptionSizeFor(caption, metrics, W, below, largest);
  const float besideSize = CaptionSizeFor(caption, metrics, beside, H, largest);
  const float size = std::max(belowSize, besideSize);
  if (!settings.state.font.GetFont() || size < kSmallestCaptionSize) {
    DrawIcon(form, area);
    return;
  }
  const float lineBreaks = static_cast<float>(std::count(caption.begin(), caption.end(), L'\r'));
  const float tall = size * (lineBreaks + metrics.ascent - metrics.descent);
  Math::Rectangle look = area;
  if (belowSize >= besideSize) {
    // The look at the top, the caption right under it.
    look.bottom = area.top - s * b.GetHeight();
    Math::Rectangle strip = area;
    strip.bottom = look.bottom - kLookCaptionGap - tall;
    DrawCaption(form, strip, size);
  } else {
    // The look on the left, the caption right of it, centred in the height.
    look.right = area.left + s * b.GetWidth();
    const float bottom = area.bottom + (H - tall) * 0.5f;
    Math::Rectangle strip(look.right + kLookCaptionGap, bottom + tall, area.right, bottom);
    DrawCaption(form, strip, size);
  }
  DrawIcon(form, look);
}

void SignatureWidgetAnnotation::DrawIcon(XObjectForm& form, const Math::Rectangle& area) {
  const std::shared_ptr<XObject> icon = GetIcon(kNormalIcon);
  Math::Rectangle b = icon->GetBBox();
  b.Normalize();
  const float w = b.GetWidth();
  const float h = b.GetHeight();
  const float W = area.GetWidth();
  const float H = area.GetHeight();
  if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return;
  float s = 0;
  float x = 0;
  float y = 0;
  if (h / H > w / W) {
    s = H / h;
    x = area.left + (W - s * w) * 0.5f;
    y = area.bottom;
  } else {
    s = W / w;
    x = area.left;
    y = area.bottom + (H - s * h) * 0.5f;
  }
  GraphicsStateParams params;
  params.matrix = Math::Matrix(s, 0, 0, s, x - s * b.left, y - s * b.bottom);
  form.GetContent()->Append(std::make_unique<RasterImage>(std::string(), icon, params));
}

}  // namespace Core
