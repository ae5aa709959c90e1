/*
 * Builds a widget's appearance form: its box and matrices, the background and border, and the
 * field's text. NewForm makes an empty form, DrawFrame or DrawBackgroundAndBorder append the frame
 * to its content, and AppendText appends the laid-out lines after it. The TextSettings read by
 * ParseDefaultAppearance serve both MetricsOf, which measures for the layout, and AppendRuns,
 * which draws, so both pick the same font for a character. Font lookups and the ZapfDingbats font
 * are shared per document through two static maps, each guarded by its own mutex.
 */
#include "core/annots/widgets/widget_appearance.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

#include "core/annots/annotations/border_style.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/annotations/widget_field_state.h"
#include "core/annots/widgets/fallback_fonts.h"
#include "core/content/color/color.h"
#include "core/content/elements/bmc_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/page_element_sequence_builder.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/document/document/resource_kind.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/fonts/system/system_font_table.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/parsers/content_stream_parser.h"

namespace Core {

namespace {

// One band of a beveled or inset border, one unit wide just inside the border stroke.
void AppendBand(PageElementSequence& content, const GraphicsStateParams& base, std::shared_ptr<Color> color,
                const std::initializer_list<Math::Point>& points) {
  // A copy, because both bands of a border are drawn from the same base parameters.
  GraphicsStateParams params = base;
  params.fillColor = std::move(color);
  params.lineWidth = 0;
  params.EditExtras().dashArray.clear();
  auto band = std::make_unique<VectorImage>(params);
  bool first = true;
  for (const Math::Point& point : points) {
    if (first) {
      band->MoveTo(point.x, point.y);
    } else {
      band->LineTo(point.x, point.y);
    }
    first = false;
  }
  band->ClosePath();
  band->SetPaintKind(EPK_Fill);
  content.Append(std::move(band));
}

}  // namespace

// The box the appearance is drawn in before it is turned: a quarter turn swaps the sides, so a 100
// by 20 widget turned by 90 is drawn in a box 20 wide and 100 high.
Math::Rectangle WidgetAppearance::RotatedBox(const WidgetAnnotation& widget) {
  const float width = widget.GetRect().GetWidth();
  const float height = widget.GetRect().GetHeight();
  // Brings negative angles into 0 to 359, since % keeps the sign: -90 becomes 270.
  const std::int32_t turn = ((widget.GetRotation() % 360) + 360) % 360;
  if (turn == 90 || turn == 270) return Math::Rectangle(0.0f, width, height, 0.0f);
  return Math::Rectangle(0.0f, height, width, 0.0f);
}

Math::Matrix WidgetAppearance::FormMatrix(const WidgetAnnotation& widget) {
  Math::Matrix matrix;
  matrix.Rotate(static_cast<float>(widget.GetRotation()), false);
  Math::Rectangle box(0.0f, widget.GetRect().GetHeight(), widget.GetRect().GetWidth(), 0.0f);
  matrix.TransformRectangle(box);
  box.Normalize();
  matrix.Translate(-box.left, -box.bottom, false);
  return matrix;
}

// Follows the way PDF places an appearance: the form matrix carries the box, the result is moved
// to the origin, then scaled and shifted onto the widget's rectangle. Drawing the selection and
// mapping points to and from the page rely on this one matrix, so it has to agree with the box and
// matrix NewForm stores.
Math::Matrix WidgetAppearance::AppearanceMatrix(const WidgetAnnotation& widget) {
  const Math::Matrix form = FormMatrix(widget);
  Math::Rectangle box = RotatedBox(widget);
  form.TransformRectangle(box);
  box.Normalize();
  const Math::Rectangle& rect = widget.GetRect();
  Math::Matrix place = form;
  place.Translate(-box.left, -box.bottom, false);
  // An empty box keeps the scale at 1 instead of dividing by zero.
  const float sx = box.GetWidth() > 0 ? rect.GetWidth() / box.GetWidth() : 1.0f;
  const float sy = box.GetHeight() > 0 ? rect.GetHeight() / box.GetHeight() : 1.0f;
  place.Multiply(Math::Matrix(sx, 0, 0, sy, rect.left, rect.bottom));
  return place;
}

std::shared_ptr<XObjectForm> WidgetAppearance::NewForm(const WidgetAnnotation& widget,
                                                       const std::shared_ptr<Repository>& store,
                                                       const std::shared_ptr<PageRepository>& defaultResources) {
  auto form = std::make_shared<XObjectForm>();
  form->SetContent(std::make_shared<PageElementSequence>());
  auto resources = std::make_shared<PageRepository>(store);
  // The names of the default resources resolve here; those the appearance uses are written with
  // it, and the default resources themselves stay as read.
  if (defaultResources) resources->LoadResources(defaultResources->GetResourcesDictionary());
  form->SetResources(std::move(resources));
  auto group = std::make_shared<XObjectForm::Group>();
  // An isolated group is composited on a transparent backdrop of its own, so blending inside the
  // appearance does not depend on the page behind it.
  group->isolated = true;
  form->SetGroup(std::move(group));
  form->SetFormBBox(RotatedBox(widget));
  form->SetMatrix(FormMatrix(widget));
  form->MarkChanged();
  return form;
}

// Answers the box size, border width, style and graphics parameters it settled on, so that callers
// can go on drawing inside the frame without working them out again.
WidgetAppearance::Frame WidgetAppearance::DrawFrame(const WidgetAnnotation& widget, XObjectForm& form, bool round) {
  const bool border = widget.HasVisibleBorder();
  const std::shared_ptr<Color>& background = widget.GetBackgroundColor();
  Frame frame;
  GraphicsStateParams& params = frame.params;
  std::int32_t mode = EPK_None;
  if (border) {
    params.strokeColor = widget.GetBorderColor();
    mode = background ? EPK_FillStroke : EPK_Stroke;
  } else if (background) {
    mode = EPK_Fill;
  }
  if (background) params.fillColor = background;
  const Math::Rectangle box = RotatedBox(widget);
  const float width = frame.width = box.GetWidth();
  const float height = frame.height = box.GetHeight();
  float lw = 0;
  if (border) {
    lw = widget.GetEffectiveBorderWidth();
    // Opposite sides of the border may meet but not overlap: a width of 8 in a box 10 high and 100
    // wide becomes 5.
    if (2 * lw > height) lw = height / 2;
    if (2 * lw > width) lw = width / 2;
  }
  params.lineWidth = lw;
  PageElementSequence& content = *form.GetContent();
  const std::int32_t style = frame.style = border ? widget.GetBorderStyle() : 0;
  std::unique_ptr<VectorImage> underline;
  // The border style record wins over the older border array. When there is a record, its dashes
  // count only for style 1, and the array's dashes are not consulted.
  if (border && widget.GetBorderStyleRecord()) {
    if (style == 1) params.EditExtras().dashArray = widget.GetBorderStyleRecord()->GetDashArray();
  } else if (border && widget.GetBorder()) {
    params.EditExtras().dashArray = widget.GetBorder()->dashes;
  }
  if (style == 4) {
    // One line along the bottom and no frame; the background fills the whole box.
    underline = std::make_unique<VectorImage>(params);
    underline->MoveTo(0, lw / 2);
    underline->LineTo(width, lw / 2);
    underline->SetPaintKind(EPK_Stroke);
    // The underline has already taken its copy of the parameters with the real width. From here on
    // the width is 0, so the background is not inset and the caller sees a frame without a border.
    params.lineWidth = 0;
    mode = background ? EPK_Fill : EPK_None;
    lw = 0;
  }
  frame.borderWidth = lw;
  auto shape = std::make_unique<VectorImage>(params);
  if (round && width > lw && height > lw) shape->AddEllipse(lw / 2, lw / 2, width - lw, height - lw);
  // A stroke is centred on its path, so the path lies half a line width inside: with a width of 2
  // it starts at 1 and the stroke covers 0 to 2, just within the box.
  if (!round && width > 0 && height > 0) shape->AppendRectangle(lw / 2, lw / 2, width - lw, height - lw);
  shape->SetPaintKind(mode);
  if (mode != EPK_None) content.Append(std::move(shape));
  // Comes after the background shape, which would otherwise paint over the line.
  if (underline) content.Append(std::move(underline));
  return frame;
}

void WidgetAppearance::DrawBackgroundAndBorder(const WidgetAnnotation& widget, XObjectForm& form) {
  const Frame frame = DrawFrame(widget, form, false);
  // Only styles 2 and 3 have the two shaded bands; for the others the frame is the whole drawing.
  if (frame.style != 2 && frame.style != 3) return;
  const auto light = Color::CreateGray(0.75f);
  const auto dark = Color::CreateGray(0.5f);
  const float w = frame.width;
  const float h = frame.height;
  const float lw = frame.borderWidth;
  PageElementSequence& content = *form.GetContent();
  // The left and top band, an L of six points: up and along the border's inner edge, then back one
  // unit further in. In a box 100 by 20 with a border of 1 it runs (1,1), (1,19), (99,19),
  // (98,18), (2,18), (2,2). Style 2 has it light and style 3 dark.
  AppendBand(
      content, frame.params, frame.style == 2 ? light : dark,
      {{lw, lw}, {lw, h - lw}, {w - lw, h - lw}, {w - lw - 1, h - lw - 1}, {lw + 1, h - lw - 1}, {lw + 1, lw + 1}});
  // The bottom and right band takes the other shade. It meets the first along the diagonals of the
  // two shared corners, so neither covers the other.
  AppendBand(
      content, frame.params, frame.style == 2 ? dark : light,
      {{lw, lw}, {w - lw, lw}, {w - lw, h - lw}, {w - lw - 1, h - lw - 1}, {w - lw - 1, lw + 1}, {lw + 1, lw + 1}});
}

// Runs the default appearance string through the ordinary content stream parser into a scratch
// sequence and keeps only the text and graphics state it leaves behind. Font names resolve in the
// given resources.
WidgetAppearance::TextSettings WidgetAppearance::ParseDefaultAppearance(const std::string& text,
                                                                        PageRepository& resources) {
  PageElementSequence scratch;
  PageElementSequenceBuilder builder(scratch, resources);
  // The empty text show makes the parser take up the text state the DA sets.
  ContentStreamParser::Parse(text + " BT () Tj ET", builder);
  TextSettings settings{builder.GetTextState(), builder.GetGraphicsState(), nullptr};
  builder.Finish();
  // A subset holds only the glyphs its file used: typed text needs the whole face.
  if (const std::shared_ptr<FontResource> font = settings.state.font.GetFont(); font && font->IsSubset()) {
    if (std::shared_ptr<FontResource> installed = InstalledFontFor(resources.GetStore(), *font)) {
      // The replacement is a new font object, so the size has to be carried over. If no installed
      // face is found, the subset stays in use.
      const float size = settings.state.font.GetSize();
      settings.state.font = CCore_Font(installed, resources.AddResource(installed));
      settings.state.font.SetSize(size);
    }
  }
  // Made after the swap above, so that it starts from the whole face rather than the subset. With
  // no font at all the fallback stays null.
  if (std::shared_ptr<FontResource> font = settings.state.font.GetFont())
    settings.fallback = std::make_shared<FallbackFonts>(resources.GetStore(), std::move(font));
  return settings;
}

float WidgetAppearance::TextInset(const WidgetAnnotation& widget) {
  const float width = widget.HasVisibleBorder() ? widget.GetEffectiveBorderWidth() : 0.0f;
  const std::int32_t style = widget.GetBorderStyle();
  // One unit of clearance, and one more for the band of a beveled or inset border: a border of 2
  // gives 3 when solid and 4 when beveled.
  return width + 1.0f + (style == 2 || style == 3 ? 1.0f : 0.0f);
}

std::shared_ptr<FontResource> WidgetAppearance::InstalledFontFor(Repository* repository, FontResource& subset) {
  Document* document = repository ? repository->GetDocument() : nullptr;
  const std::shared_ptr<Repository> store = document ? document->GetRepository() : nullptr;
  if (!store || !subset.IsSubset()) return nullptr;
  const FontFamily family = subset.GetFamily();
  const std::int32_t style = subset.GetStyle();
  std::string_view name = family.name;
  // A subset's name carries a tag of six letters and a plus sign: ABCDEF+Arial is looked up as
  // Arial. The length test keeps a name that is nothing but a tag from becoming empty.
  if (name.size() > 7 && name[6] == '+') name.remove_prefix(7);
  const SystemFontTable& installed = InstalledFonts();
  const SystemFontInfo* face = installed.Find(name, family.programKind);
  // The same family may be installed in the other kind of font program, which is still better than
  // the subset.
  if (!face) face = installed.Find(name, family.programKind == 1 ? 0 : 1);
  if (!face) return nullptr;
  const std::shared_ptr<FontLookup> lookup = DocumentFontLookup(repository);
  if (!lookup) return nullptr;
  // Asking by family and style comes first; the file of the face found above is the last resort.
  if (auto font = lookup->GetSystemFont({face->FamilyName, face->IsTrueType}, style)) return font;
  return lookup->CreateFontFromFile(face->FilePath, face->FaceIndex);
}

std::shared_ptr<FontLookup> WidgetAppearance::DocumentFontLookup(Repository* repository) {
  Document* document = repository ? repository->GetDocument() : nullptr;
  const std::shared_ptr<Repository> store = document ? document->GetRepository() : nullptr;
  if (!store) return nullptr;
  // One lookup per document, so that every widget shares one font per face.
  static std::mutex mutex;
  // The weak keys do not keep a closed document alive, and owner_less still orders them after they
  // expire. Expired entries are swept on the next call.
  static std::map<std::weak_ptr<Repository>, std::shared_ptr<FontLookup>, std::owner_less<>> lookups;
  std::lock_guard lock(mutex);
  std::erase_if(lookups, [](const auto& entry) { return entry.first.expired(); });
  // The first request for a document inserts a null entry, which is filled while the lock is still
  // held, so two threads cannot make two lookups.
  std::shared_ptr<FontLookup>& lookup = lookups[store];
  if (!lookup) lookup = std::make_shared<FontLookup>(*store, &InstalledFonts().GetFonts());
  return lookup;
}

std::shared_ptr<FontResource> WidgetAppearance::ZapfDingbats(Repository* repository) {
  Document* document = repository ? repository->GetDocument() : nullptr;
  const std::shared_ptr<Repository> store = document ? document->GetRepository() : nullptr;
  PDFFile* file = store ? store->GetPDFFile() : nullptr;
  if (!file) return nullptr;
  // Keyed by the repository's owner: while an entry exists its address cannot be reused by
  // another document.
  static std::mutex mutex;
  static std::map<std::weak_ptr<Repository>, std::weak_ptr<FontResource>, std::owner_less<>> shared;
  std::lock_guard lock(mutex);
  if (const auto found = shared.find(store); found != shared.end()) {
    std::shared_ptr<FontResource> font = found->second.lock();
    // The shared font is reused only while its object is still in the file; otherwise the code
    // below adds a new dictionary and overwrites the entry.
    if (font && font->GetReference() && file->HasObject(*font->GetReference())) return font;
  }
  std::erase_if(shared, [](const auto& entry) { return entry.first.expired() || entry.second.expired(); });
  auto dictionary = std::make_shared<PDFObjectDictionary>();
  dictionary->Set("Type", std::make_unique<PDFObjectName>("Font"));
  dictionary->Set("Subtype", std::make_unique<PDFObjectName>("Type1"));
  // One of the standard 14 PDF fonts, so the dictionary can do without an embedded font program or
  // widths.
  dictionary->Set("BaseFont", std::make_unique<PDFObjectName>("ZapfDingbats"));
  const std::shared_ptr<PDFObjectReference> reference = file->AddIndirectObject(dictionary);
  std::shared_ptr<FontResource> font = store->GetResourceAs<FontResource>(ERK_Font, reference.get());
  if (font) shared[store] = font;
  return font;
}

// Measures at size 1, as VariableText expects: an advance of 0.5 here is 6 at size 12. Without a
// font the advance function stays empty and the ascent and descent keep their defaults.
VariableText::Metrics WidgetAppearance::MetricsOf(const TextState& state) {
  VariableText::Metrics metrics;
  const std::shared_ptr<FontResource> font = state.font.GetFont();
  if (!font) return metrics;
  TextState unit = state;
  unit.font.SetSize(1.0f);
  auto cache = std::make_shared<std::unordered_map<wchar_t, float>>();
  // The function owns the font through its shared pointer, and copies of it share one cache, so a
  // character is measured once however often the text is laid out again.
  metrics.advance = [font, unit, cache](wchar_t c) {
    if (auto it = cache->find(c); it != cache->end()) return it->second;
    const float advance = TextChar::ComputeWidth(unit, font.get(), TextChar::EncodeOf(*font, c));
    cache->emplace(c, advance);
    return advance;
  };
  metrics.ascent = unit.font.GetAscent();
  metrics.descent = unit.font.GetDescent();
  // A font that reports no height would leave lines and selection boxes flat, so the usual
  // proportions stand in.
  if (metrics.ascent - metrics.descent <= 0) {
    metrics.ascent = 0.8f;
    metrics.descent = -0.2f;
  }
  return metrics;
}

// Takes the ascent and descent from the main font alone, so a line's height does not change with
// its characters; only the advances come from the font chosen for each character.
VariableText::Metrics WidgetAppearance::MetricsOf(const TextSettings& settings) {
  VariableText::Metrics metrics = MetricsOf(settings.state);
  const std::shared_ptr<FallbackFonts> fallback = settings.fallback;
  if (!fallback) return metrics;
  TextState unit = settings.state;
  unit.font.SetSize(1.0f);
  auto cache = std::make_shared<std::unordered_map<wchar_t, float>>();
  metrics.advance = [fallback, unit, cache](wchar_t c) {
    if (auto it = cache->find(c); it != cache->end()) return it->second;
    const std::shared_ptr<FontResource> font = fallback->FontFor(static_cast<char32_t>(c));
    // A character no font can show has no width, which matches AppendRuns, where it is skipped
    // without moving x.
    const float advance = font ? FallbackFonts::AdvanceOf(unit, *font, static_cast<char32_t>(c)) : 0.0f;
    cache->emplace(c, advance);
    return advance;
  };
  return metrics;
}

void WidgetAppearance::AppendRuns(TextObject& object, const TextSettings& settings, const TextState& state,
                                  const std::shared_ptr<Color>& fill, std::wstring_view line, float x, float baseline,
                                  float scale, PageRepository& resources) {
  // One phrase per run of one font, each starting where the one before ends.
  std::size_t start = 0;
  while (start < line.size()) {
    std::shared_ptr<FontResource> font =
        settings.fallback ? settings.fallback->FontFor(static_cast<char32_t>(line[start])) : state.font.GetFont();
    std::size_t end = start + 1;
    while (end < line.size() && settings.fallback &&
           settings.fallback->FontFor(static_cast<char32_t>(line[end])) == font)
      ++end;
    if (font) {
      TextState runState = state;
      // A font other than the field's own has to be entered in the form's resources to get a name
      // there, and takes over the field's text size.
      if (font != state.font.GetFont()) {
        runState.font = CCore_Font(font, resources.AddResource(font));
        runState.font.SetSize(state.font.GetSize());
      }
      const std::wstring part(line.substr(start, end - start));
      std::unique_ptr<CPhrase> phrase = CPhrase::CreateFromText(&object, runState, fill, part);
      // The scale shrinks the glyphs in both directions, while x and baseline are already in form
      // units and are not scaled.
      phrase->EditParams().matrix = Math::Matrix(scale, 0, 0, scale, x, baseline);
      object.AddPhrase(std::move(phrase));
      // Advances are natural widths at the text size, so they are scaled like the glyphs: three
      // characters of 6 at a scale of 0.5 move x by 9.
      for (const wchar_t c : part) x += scale * FallbackFonts::AdvanceOf(runState, *font, c);
    }
    start = end;
  }
}

// The size passed in replaces the one in the settings and has to be the size the text was laid out
// at, or the glyphs will not fit the line positions.
void WidgetAppearance::AppendText(VariableText& text, const TextSettings& settings, float size, XObjectForm& form) {
  auto marked = std::make_unique<BMCElement>("Tx");
  if (settings.state.font.GetFont()) {
    auto object = std::make_unique<TextObject>();
    PageRepository& resources = *form.GetResources();
    TextState state = settings.state;
    state.font.SetSize(size);
    const std::wstring shown = text.GetShownText();
    const auto& lines = text.GetLines();
    const std::uint32_t first = text.IsCombActive() ? 0 : text.GetFirstVisibleLine();
    const std::uint32_t last = text.IsCombActive() ? static_cast<std::uint32_t>(lines.size())
                                                   : std::min<std::uint32_t>(static_cast<std::uint32_t>(lines.size()),
                                                                             first + text.GetVisibleLineCount());
    const std::shared_ptr<Color> fill = settings.params.fillColor ? settings.params.fillColor : Color::CreateGray(0);
    const std::wstring& source = text.GetText();
    for (std::uint32_t i = first; i < last; ++i) {
      const VariableText::Line& line = lines[i];
      // Line ends appear as spaces in the shown text, so the source decides which trailing spaces
      // go: a line holding "ab", a typed space, then \r\n loses two characters and keeps the typed
      // space.
      std::wstring run = shown.substr(line.start, line.count);
      // The characters that end lines are not shown.
      while (!run.empty() && run.back() == L' ' && line.start + run.size() <= source.size() &&
             (source[line.start + run.size() - 1] == L'\n' || source[line.start + run.size() - 1] == L'\r'))
        run.pop_back();
      if (run.empty()) continue;
      AppendRuns(*object, settings, state, fill, run, line.x, line.baseline, line.scale, resources);
    }
    if (!object->GetPhrases().empty()) marked->Append(std::move(object));
  }
  // The Tx section is added even when it is empty: it marks the place of the field's text for
  // programs that later replace it.
  form.GetContent()->Append(std::move(marked));
}

}  // namespace Core
