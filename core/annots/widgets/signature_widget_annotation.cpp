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
    if (!caption.empty()) DrawCaption(*form, area);
    if (GetIcon(kNormalIcon) && area.GetWidth() > 0 && area.GetHeight() > 0) DrawIcon(*form, area);
  }
  GetAppearanceDictionary().SetNormal(std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams()));
  SetAppearanceStateName({});
  SetAppearanceMode(GetAppearanceMode());
  InvalidateAppearanceCache();
  Touch();
}

void SignatureWidgetAnnotation::DrawCaption(XObjectForm& form, Math::Rectangle& area) {
  const auto field = GetField();
  const std::string da = GetDefaultAppearance().empty() ? field->GetTextAppearance() : GetDefaultAppearance();
  const WidgetAppearance::TextSettings settings = WidgetAppearance::ParseDefaultAppearance(da, *form.GetResources());
  if (!settings.state.font.GetFont()) return;
  float size = settings.state.font.GetSize();
  if (size <= 0) size = kAutomaticCaptionSize;
  const VariableText::Metrics metrics = WidgetAppearance::MetricsOf(settings.state);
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
    std::unique_ptr<CPhrase> phrase = CPhrase::CreateFromText(text.get(), state, fill, run);
    phrase->GetParams().matrix = Math::Matrix(line.scale, 0, 0, line.scale, line.x, line.baseline + shift);
    text->AddPhrase(std::move(phrase));
  }
  if (!text->GetPhrases().empty()) form.GetContent()->Append(std::move(text));
  // The picture goes above the caption.
  area.bottom = std::min(area.top, firstTop + 3.0f);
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
