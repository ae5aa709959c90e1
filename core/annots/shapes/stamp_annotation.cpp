/*
 * Gives a stamp its appearance in one of three ways: a predefined drawing chosen by index, a form
 * handed in by the caller, or a dynamic drawing built here from text, author and date. All three
 * end in SetCurrentAppearance, which ignores null, so a failed build keeps the old picture.
 * stampKind_ steers how a colour change is handled and which Name is written. A dynamic drawing
 * nests forms, with author and date in tagged sections, and RefreshDateField later finds the date
 * section by its tag and replaces its content.
 */
#include "core/annots/shapes/stamp_annotation.h"

#include <algorithm>
#include <map>
#include <mutex>
#include "core/annots/appearance_streams/standard_stamp_table.h"

#include "core/content/color/color.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/document_services.h"
#include "core/document/document/repository.h"
#include "core/document/document/resource_kind.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/text_state.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

constexpr char kAuthorTag[] = "KeloPDF_Author";
// RefreshDateField looks for this exact tag in existing forms, so stamps already made with it
// would keep their old date if it changed.
constexpr char kDateTag[] = "KeloPDF_Date";

// Expects a bottom-up box, since the top comes down and the bottom goes up. A box 200 by 100 at
// the origin, inset by 10, gives left 10, top 90, right 190, bottom 10.
Math::Rectangle Inset(const Math::Rectangle& box, float by) {
  return Math::Rectangle(box.left + by, box.top - by, box.right - by, box.bottom + by);
}

}  // namespace

StampAnnotation::StampAnnotation(Repository* repository, IPredefinedAppStreams* predefined)
    : MarkupAnnotation(repository, kStamp), predefined_(predefined) {
  SetModified(false);
}

bool StampAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!MarkupAnnotation::Load(dictionary, reference)) return false;
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  if (const PDFObject* subtype = dictionary.Get("Subtype")) {
    const PDFObject* resolved = subtype->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Name &&
        static_cast<const PDFObjectName&>(*resolved).GetName() != "Stamp")
      return false;
  }
  // Starts as custom; only a Name found in the table of standard stamps makes it a standard one.
  // Another name is kept in loadedName_ so that WriteOwnEntries can put it back.
  stampKind_ = kCustom;
  standardIndex_ = 0;
  loadedName_.clear();
  if (const PDFObject* name = dictionary.Get("Name")) {
    const PDFObject* resolved = name->Resolve(file);
    if (resolved && resolved->GetType() == EPOT_Name) {
      loadedName_ = static_cast<const PDFObjectName&>(*resolved).GetName();
      const int index = StandardStamps::IndexOf(loadedName_);
      if (index >= 0) {
        standardIndex_ = index;
        stampKind_ = kStandard;
        if (!GetAppearance()) {
          // Our drawing stands in for the one the file lacks; reading is no edit.
          const PDFDate date = *Annotation::GetModificationDate();
          LoadPredefinedAppearance();
          *Annotation::GetModificationDate() = date;
          // Has to follow the drawing, because SetCurrentAppearance sets the flag.
          SetModified(false);
        }
      }
    }
  }
  return true;
}

void StampAnnotation::SetColor(std::uint32_t packed) {
  MarkupAnnotation::SetColor(packed);
  // A dynamic drawing has the colour built into its paths and text, so it must be built anew.
  if (stampKind_ == kDynamic) RegenerateDynamicAppearance();
}

void StampAnnotation::SetStandardStamp(std::int32_t index) {
  // Set before SetColor, which would otherwise see a former kDynamic and build a drawing that is
  // replaced at once.
  stampKind_ = kStandard;
  standardIndex_ = index;
  loadedName_.clear();
  SetColor(StandardStamps::At(index).color);
  if (index >= 0 && index < StandardStamps::kCount)
    SetSubject(std::wstring(StandardStamps::At(index).name.begin(), StandardStamps::At(index).name.end()));
  LoadPredefinedAppearance();
  Touch();
}

void StampAnnotation::SetCustomAppearance(const std::shared_ptr<XObjectForm>& form, bool refreshDate) {
  stampKind_ = kCustom;
  loadedName_.clear();
  // A colour must be there before the date line is redrawn; AdoptDateStyle may then replace this
  // default with the colour of the old date.
  if (!MarkupAnnotation::GetColor()) MarkupAnnotation::SetColor(StandardStamps::kBlue);
  if (refreshDate && form) RefreshDateField(*form);
  SetAppearanceForm(form);
  Touch();
}

void StampAnnotation::MakeDynamic() {
  stampKind_ = kDynamic;
  loadedName_.clear();
  // Set through the base class, because the stamp is already dynamic here and its own SetColor
  // would build the drawing a second time.
  if (!MarkupAnnotation::GetColor()) MarkupAnnotation::SetColor(StandardStamps::kBlue);
  RegenerateDynamicAppearance();
  Touch();
}

void StampAnnotation::SetText(const std::wstring& text) {
  text_ = text;
  RegenerateDynamicAppearance();
}

void StampAnnotation::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  RegenerateDynamicAppearance();
}

void StampAnnotation::SetStampKind(std::int32_t kind) {
  stampKind_ = kind;
  SetModified(true);
}

void StampAnnotation::SetCurrentAppearance(std::shared_ptr<RasterImage> element) {
  // Null comes from a builder that could not do its work; the appearance in place then stays, and
  // the stamp is not marked modified.
  if (!element) return;
  GetAppearanceDictionary().SetNormal(std::move(element));
  SetAppearanceStateName({});
  SetAppearanceMode(kNormal);
  SetModified(true);
}

void StampAnnotation::LoadPredefinedAppearance() {
  if (!predefined_) return;
  SetCurrentAppearance(predefined_->GetStampAppearance(standardIndex_));
}

void StampAnnotation::SetAppearanceForm(const std::shared_ptr<XObjectForm>& form) {
  if (!form) return;
  SetCurrentAppearance(std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams()));
}

Math::Rectangle StampAnnotation::GetPredefinedStampBBox(std::int32_t index) {
  return Math::Rectangle(0.0f, StandardStamps::kHeight, StandardStamps::At(index).width, 0.0f);
}

Math::Rectangle StampAnnotation::GetStandardStampRect(const Math::Point& point, std::int32_t index) {
  return GetStampRectAt(point, GetPredefinedStampBBox(index));
}

Math::Rectangle StampAnnotation::GetStampRectAt(const Math::Point& point, const Math::Rectangle& size) {
  // The point becomes the top left corner: (100, 700) with a size of 200 by 50 gives left 100, top
  // 700, right 300, bottom 650.
  return Math::Rectangle(point.x, point.y, point.x + size.GetWidth(), point.y - size.GetHeight());
}

std::shared_ptr<XObjectForm> StampAnnotation::NewForm(const Math::Rectangle& box) const {
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  const std::shared_ptr<Repository> repository = document ? document->GetRepository() : nullptr;
  // The form's resources are built on the document's shared repository, so without a document
  // there is no form and nothing is drawn.
  if (!repository) return nullptr;
  auto form = std::make_shared<XObjectForm>();
  form->SetFormBBox(box);
  form->SetResources(std::make_shared<PageRepository>(repository));
  form->SetContent(std::make_shared<PageElementSequence>());
  form->MarkChanged();
  return form;
}

void StampAnnotation::RegenerateDynamicAppearance() { SetCurrentAppearance(BuildDynamicAppearance()); }

std::shared_ptr<XObjectForm> StampAnnotation::MakeDynamicBackground() {
  const Math::Rectangle box = DynamicStampBox();
  std::shared_ptr<XObjectForm> form = NewForm(box);
  if (!form) return nullptr;
  GraphicsStateParams params;
  params.strokeColor = MarkupAnnotation::GetColor();
  params.fillColor = params.strokeColor;
  params.lineWidth = 10.0f;
  auto path = std::make_unique<VectorImage>(params);
  // The stroke, 10 wide, is centred on a path 5 inside the box, so along the sides it covers the
  // outer 10 units and is not cut off at the form's edge. The text and line forms are inset by 10
  // and begin where the border ends.
  const Math::Rectangle inner = Inset(box, 5.0f);
  // One eighth of the inner height: a box 100 high leaves 90, and corners of 11.25.
  const float r = 0.125f * inner.GetHeight();
  const float l = inner.left;
  const float t = inner.top;
  const float ri = inner.right;
  const float b = inner.bottom;
  path->MoveTo(l, t - r);
  // The first control point repeats the current point and the second is the corner itself; the
  // other three corners follow the same pattern, clockwise.
  path->CurveTo(l, t - r, l, t, l + r, t);
  path->LineTo(ri - r, t);
  path->CurveTo(ri - r, t, ri, t, ri, t - r);
  path->LineTo(ri, b + r);
  path->CurveTo(ri, b + r, ri, b, ri - r, b);
  path->LineTo(l + r, b);
  path->CurveTo(l + r, b, l, b, l, b + r);
  path->LineTo(l, t - r);
  path->ClosePath();
  path->SetPaintKind(EPK_Stroke);
  auto section = std::make_unique<BMCElement>("Dynamic Background");
  section->Append(std::move(path));
  form->GetContent()->Append(std::move(section));
  return form;
}

std::shared_ptr<RasterImage> StampAnnotation::BuildDynamicAppearance() {
  const Math::Rectangle box = DynamicStampBox();
  std::shared_ptr<XObjectForm> outer = NewForm(box);
  std::shared_ptr<XObjectForm> background = MakeDynamicBackground();
  std::shared_ptr<XObjectForm> text = NewForm(Inset(box, 10.0f));
  // NewForm fails only for want of a document repository, so this test also covers the forms that
  // addLine makes and uses without asking again.
  if (!outer || !background || !text) return nullptr;
  DrawStampText(*text);
  outer->GetContent()->Append(std::make_unique<RasterImage>(std::string(), background, GraphicsStateParams()));
  outer->GetContent()->Append(std::make_unique<RasterImage>(std::string(), text, GraphicsStateParams()));
  // Each line gets a form of its own inside a tagged section, so that it can be replaced without
  // touching the rest of the drawing.
  const auto addLine = [&](const char* tag, const std::wstring& line, bool right) {
    std::shared_ptr<XObjectForm> form = NewForm(Inset(box, 10.0f));
    DrawLine(*form, line, right);
    auto section = std::make_unique<BMCElement>(tag);
    section->Append(std::make_unique<RasterImage>(std::string(), form, GraphicsStateParams()));
    outer->GetContent()->Append(std::move(section));
  };
  if (showAuthorAndDate_ && !GetAuthor().empty()) addLine(kAuthorTag, GetAuthor(), false);
  const std::wstring date = FormatDateLine();
  if (showAuthorAndDate_ && !date.empty()) addLine(kDateTag, date, true);
  return std::make_shared<RasterImage>(std::string(), outer, GraphicsStateParams());
}

std::wstring StampAnnotation::FormatDateLine() const {
  // Uses the creation date, not the date of the last change; without one the result is empty and
  // BuildDynamicAppearance leaves the line out.
  const std::shared_ptr<PDFDate> created = GetCreationDate();
  return created ? created->ToLocalString() : std::wstring();
}

std::shared_ptr<FontResource> StampAnnotation::GetStampFont() {
  // A font given by SetFont or adopted from an old date line takes precedence over the shared one.
  if (font_) return font_;
  Document* document = GetRepository() ? GetRepository()->GetDocument() : nullptr;
  const std::shared_ptr<Repository> repository = document ? document->GetRepository() : nullptr;
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  if (!file) return nullptr;
  // One Times-Roman object per document, shared by its stamps. Keyed by the repository's owner:
  // while an entry exists its address cannot be reused by another document.
  static std::mutex mutex;
  // Both sides are weak, so the map keeps neither a document nor a font alive.
  static std::map<std::weak_ptr<Repository>, std::weak_ptr<FontResource>, std::owner_less<>> shared;
  // Held until the new font is entered, so that two stamps asking at once do not each add a font
  // object to the same file.
  std::lock_guard lock(mutex);
  if (const auto found = shared.find(repository); found != shared.end()) {
    std::shared_ptr<FontResource> font = found->second.lock();
    // A live font is not enough: its object may have gone from the file, in which case a new one
    // is added and takes over the entry.
    if (font && font->GetReference() && file->HasObject(*font->GetReference())) return font_ = std::move(font);
  }
  std::erase_if(shared, [](const auto& entry) { return entry.first.expired() || entry.second.expired(); });
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  dictionary->Set("Type", std::make_unique<PDFObjectName>("Font"));
  dictionary->Set("Subtype", std::make_unique<PDFObjectName>("Type1"));
  dictionary->Set("BaseFont", std::make_unique<PDFObjectName>("Times-Roman"));
  dictionary->Set("Encoding", std::make_unique<PDFObjectName>("WinAnsiEncoding"));
  const std::shared_ptr<PDFObjectReference> reference = file->AddIndirectObject(dictionary);
  font_ = repository->GetResourceAs<FontResource>(ERK_Font, reference.get());
  if (font_) shared[repository] = font_;
  return font_;
}

void StampAnnotation::SetFont(std::shared_ptr<FontResource> font) {
  if (font == font_) return;
  font_ = std::move(font);
  RegenerateDynamicAppearance();
}

namespace {

// One phrase of `text` in `font` and the annotation colour, at the origin, in a new text object.
std::unique_ptr<TextObject> MakeText(const std::wstring& text, const std::shared_ptr<FontResource>& font, float size,
                                     const std::shared_ptr<Color>& color) {
  // The phrase is added even if every character is skipped, so DrawStampText and DrawLine can take
  // the first phrase without asking.
  auto object = std::make_unique<TextObject>();
  TextState state;
  state.font = CCore_Font(font, std::string());
  state.font.SetSize(size);
  GraphicsStateParams params;
  params.fillColor = color;
  params.strokeColor = color;
  auto phrase = std::make_unique<CPhrase>(object.get(), Math::Matrix(), state, params);
  for (const wchar_t c : text) {
    // Outside the 16-bit range a character has no code in a simple font.
    if (static_cast<std::uint32_t>(c) > 0xFFFF) continue;
    phrase->GetChars().push_back(TextChar(state, font, static_cast<std::uint16_t>(c)));
  }
  object->AddPhrase(std::move(phrase));
  return object;
}

// Scales the phrase by `scale` and moves it so that its box's lower left corner lands on
// (x, y) + the offset `place` computes from the scaled box.
template <typename Place>
void Arrange(CPhrase& phrase, float scale, Place place) {
  // Scaled first and measured at the origin, so that `place` works with the final size and only
  // the shift remains to be added.
  phrase.EditParams().matrix = Math::Matrix(scale, 0.0f, 0.0f, scale, 0.0f, 0.0f);
  const Math::Rectangle measured = phrase.GetBoundingRect();
  const Math::Point origin = place(measured);
  phrase.EditParams().matrix = Math::Matrix(scale, 0.0f, 0.0f, scale, origin.x, origin.y);
}

}  // namespace

void StampAnnotation::DrawStampText(XObjectForm& form) {
  if (text_.empty()) return;
  const std::shared_ptr<FontResource> font = GetStampFont();
  if (!font) return;
  Math::Rectangle box = form.GetFormBBox();
  box.Normalize();
  const float size = fontSize_ > 0.0f ? fontSize_ : box.GetHeight();
  std::unique_ptr<TextObject> object = MakeText(text_, font, size, MarkupAnnotation::GetColor());
  CPhrase& phrase = *object->GetPhrases().front();
  const Math::Rectangle natural = phrase.GetBoundingRect();
  if (natural.GetWidth() <= 0.0f || natural.GetHeight() <= 0.0f) return;
  // Room for the author line under the text.
  const float reserve = showAuthorAndDate_ && !GetAuthor().empty() ? 0.15f : 0.0f;
  // Shrinks but never enlarges. For a box 180 by 80, text measuring 360 by 90 and an author line
  // it is min(1, 180 / 360, 80 * 0.85 / 90) = 0.5.
  const float scale =
      std::min({1.0f, box.GetWidth() / natural.GetWidth(), box.GetHeight() * (1.0f - reserve) / natural.GetHeight()});
  Arrange(phrase, scale, [&](const Math::Rectangle& t) {
    // Taking off t.left and t.bottom positions the measured box and not the text origin, which
    // need not coincide with its corner.
    return Math::Point(box.left + (box.GetWidth() - t.GetWidth()) / 2.0f - t.left,
                       box.bottom + (box.GetHeight() - t.GetHeight()) / 2.0f + box.GetHeight() * reserve - t.bottom);
  });
  form.GetContent()->Append(std::move(object));
}

void StampAnnotation::DrawLine(XObjectForm& form, const std::wstring& text, bool right) {
  if (text.empty()) return;
  const std::shared_ptr<FontResource> font = GetStampFont();
  if (!font) return;
  Math::Rectangle box = form.GetFormBBox();
  box.Normalize();
  std::unique_ptr<TextObject> object = MakeText(text, font, 16.0f, MarkupAnnotation::GetColor());
  CPhrase& phrase = *object->GetPhrases().front();
  const Math::Rectangle natural = phrase.GetBoundingRect();
  if (natural.GetWidth() <= 0.0f || natural.GetHeight() <= 0.0f) return;
  // Keeps the line within 15 percent of the box height: one measuring 100 by 16 in a box 180 by 80
  // is scaled by 12 / 16 = 0.75.
  const float scale =
      std::min({1.0f, box.GetWidth() / natural.GetWidth(), 0.15f * box.GetHeight() / natural.GetHeight()});
  // The baseline 5 above the box's bottom, 10 in from its side.
  Arrange(phrase, scale, [&](const Math::Rectangle& t) {
    return Math::Point(right ? box.right - t.GetWidth() - 10.0f : box.left + 10.0f, box.bottom + 5.0f);
  });
  form.GetContent()->Append(std::move(object));
}

// Walks down the nesting that BuildDynamicAppearance produces: section, image, form, text object,
// first phrase. A break in that chain leaves font and colour as they are. The results go into
// font_ and the annotation colour because DrawLine draws with those.
void StampAnnotation::AdoptDateStyle(const BMCElement& section) {
  // The new date keeps the font and colour of the one it replaces.
  auto* image = section.GetCount() > 0 ? dynamic_cast<RasterImage*>(section.GetChild(0)) : nullptr;
  const auto form = image ? std::dynamic_pointer_cast<XObjectForm>(image->GetXObject()) : nullptr;
  if (!form || !form->GetContent() || form->GetContent()->GetCount() == 0) return;
  auto* text = dynamic_cast<TextObject*>(form->GetContent()->GetChild(0));
  if (!text || text->GetPhrases().empty()) return;
  const CPhrase& phrase = *text->GetPhrases().front();
  if (const std::shared_ptr<FontResource>& font = phrase.GetTextState().font.GetFont()) font_ = font;
  const std::shared_ptr<Color>& color = phrase.GetParams().fillColor;
  // The font has been taken over by now, even if the colour does not have the three components
  // needed for packing.
  if (!color || color->GetComponents().size() != 3) return;
  const auto channel = [](float value) {
    return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  const std::vector<float>& rgb = color->GetComponents();
  // Red goes into the lowest byte: (1, 0.5, 0) becomes 255, 128, 0 and is packed as 0x0080FF.
  MarkupAnnotation::SetColor(channel(rgb[0]) | channel(rgb[1]) << 8 | channel(rgb[2]) << 16);
}

void StampAnnotation::RefreshDateField(XObjectForm& form) {
  const std::shared_ptr<PageElementSequence>& content = form.GetContent();
  if (!content) return;
  // Looks only at the form's direct children and stops at the first date section; a form without
  // one is left unchanged.
  for (std::size_t i = 0; i < content->GetCount(); ++i) {
    auto* section = dynamic_cast<BMCElement*>(content->GetChild(i));
    if (!section || section->GetTag() != kDateTag) continue;
    // Must run before the section is emptied, since the style is read from its old content.
    AdoptDateStyle(*section);
    std::shared_ptr<XObjectForm> date = NewForm(Inset(form.GetFormBBox(), 10.0f));
    if (!date) return;
    DrawLine(*date, FormatDateLine(), true);
    while (section->GetCount() > 0) section->Remove(section->GetChild(0));
    section->Append(std::make_unique<RasterImage>(std::string(), date, GraphicsStateParams()));
    form.MarkChanged();
    return;
  }
}

void StampAnnotation::WriteOwnEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("Subtype", std::make_unique<PDFObjectName>("Stamp"));
  if (stampKind_ == kStandard) {
    // An index outside the table writes no Name.
    if (standardIndex_ >= 0 && standardIndex_ < StandardStamps::kCount)
      dictionary.Set("Name", std::make_unique<PDFObjectName>(std::string(StandardStamps::At(standardIndex_).name)));
    return;
  }
  // A name read from the file stays; our own custom and dynamic stamps say Custom.
  dictionary.Set("Name", std::make_unique<PDFObjectName>(loadedName_.empty() ? std::string("Custom") : loadedName_));
}

}  // namespace Core
