#include "core/annots/markup/text_markup_annotation.h"

#include <algorithm>
#include <cmath>

#include "common/localization/localization_manager.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/content/color/color.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/blend_mode.h"

namespace Core {

namespace {

struct TypeName {
  std::int32_t type;
  const char* name;
};
constexpr TypeName kTypeNames[] = {{TextMarkupAnnotation::kHighlight, "Highlight"},
                                   {TextMarkupAnnotation::kUnderline, "Underline"},
                                   {TextMarkupAnnotation::kSquiggly, "Squiggly"},
                                   {TextMarkupAnnotation::kStrikeOut, "StrikeOut"}};

std::shared_ptr<Repository> SharedRepository(Repository* repository) {
  Document* document = repository ? repository->GetDocument() : nullptr;
  return document ? document->GetRepository() : nullptr;
}

// `point` moved by `distance` in the direction from `from` to `to`.
Math::Point Toward(const Math::Point& point, const Math::Point& from, const Math::Point& to, float distance) {
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  const float length = std::hypot(dx, dy);
  if (length <= 0.0f) return point;
  return Math::Point(point.x + dx / length * distance, point.y + dy / length * distance);
}

// How far a quad's ends bulge, as shares of its height: `out` beyond each corner along the side
// that runs into it, `in` along the end towards the end's other corner.
struct QuadEnds {
  float out = 0.1f;
  float in = 0.0f;
};

// The ends other readers give a highlight without an appearance: control points a quarter of
// the height out and a quarter in, so the ends reach 3/16 of the height beyond the quad.
constexpr QuadEnds kReaderEnds{0.25f, 0.25f};

// Each quad (P0 lower left, P1 upper left, P2 upper right, P3 lower right for one made from a
// rectangle) as a filled shape whose left and right ends bulge out as `ends` says (by default a
// tenth of its height), all in one path; the points are moved by -origin. `reach`, when given,
// gains every point the shapes can reach.
std::unique_ptr<VectorImage> QuadsPath(const std::vector<Math::Tetragon>& quads, const Math::Point& origin,
                                       const GraphicsStateParams& params, std::vector<Math::Point>* reach,
                                       QuadEnds ends = {}) {
  auto path = std::make_unique<VectorImage>(params);
  for (Math::Tetragon quad : quads) {
    quad.Offset(-origin.x, -origin.y);
    const auto& p = quad.q;
    const float height = quad.GetVertexDistance(0, 1);
    const float out = ends.out * height;
    const float in = ends.in * height;
    // Each control point lies beyond a corner on the side that runs into it, and moved along the end.
    const Math::Point c1 = Toward(Toward(p[0], p[3], p[0], out), p[0], p[1], in);
    const Math::Point c2 = Toward(Toward(p[1], p[2], p[1], out), p[1], p[0], in);
    const Math::Point c3 = Toward(Toward(p[2], p[1], p[2], out), p[2], p[3], in);
    const Math::Point c4 = Toward(Toward(p[3], p[0], p[3], out), p[3], p[2], in);
    path->MoveTo(p[0].x, p[0].y);
    path->CurveTo(c1.x, c1.y, c2.x, c2.y, p[1].x, p[1].y);
    path->LineTo(p[2].x, p[2].y);
    path->CurveTo(c3.x, c3.y, c4.x, c4.y, p[3].x, p[3].y);
    path->LineTo(p[0].x, p[0].y);
    path->ClosePath();
    if (reach) reach->insert(reach->end(), {p[0], p[1], p[2], p[3], c1, c2, c3, c4});
  }
  path->SetPaintKind(EPK_Fill);
  return path;
}

// A form of the box's size holding `content` (when given), resources on the document's repository.
std::shared_ptr<XObjectForm> MarkupForm(std::unique_ptr<PageElement> content, const Math::Rectangle& box,
                                        const std::shared_ptr<Repository>& repository) {
  auto form = std::make_shared<XObjectForm>();
  form->SetFormBBox(Math::Rectangle(0.0f, box.GetHeight(), box.GetWidth(), 0.0f));
  form->SetResources(std::make_shared<PageRepository>(repository));
  form->SetContent(std::make_shared<PageElementSequence>());
  if (content) form->GetContent()->Append(std::move(content));
  form->MarkChanged();
  return form;
}

// The path in an isolated knockout group: painted under Multiply, it tints what lies below once.
std::shared_ptr<XObjectForm> MarkupGroup(std::unique_ptr<VectorImage> path, const Math::Rectangle& box,
                                         const std::shared_ptr<Repository>& repository) {
  std::shared_ptr<XObjectForm> group = MarkupForm(std::move(path), box, repository);
  group->SetGroup(std::make_shared<XObjectForm::Group>(XObjectForm::Group{nullptr, true, true}));
  return group;
}

// The strokes other readers draw for an underline, strike-out or squiggly read without an
// appearance, one run per quad (read as upper left, upper right, lower left, lower right): a line
// along the lower edge, a line through the middle, or a zigzag on the lower edge a sixth of the
// quad's height high that turns every kSquiggleStep along it. The points are moved by -origin;
// `reach`, when given, gains every point the strokes pass through.
constexpr float kSquiggleStep = 2.0f;

std::unique_ptr<VectorImage> MarkLines(const std::vector<Math::Tetragon>& quads, std::int32_t type,
                                       const Math::Point& origin, const GraphicsStateParams& params,
                                       std::vector<Math::Point>* reach) {
  auto path = std::make_unique<VectorImage>(params);
  const auto add = [&](const Math::Point& point, bool move) {
    if (move) {
      path->MoveTo(point.x, point.y);
    } else {
      path->LineTo(point.x, point.y);
    }
    if (reach) reach->push_back(point);
  };
  const auto middle = [](const Math::Point& a, const Math::Point& b) {
    return Math::Point((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
  };
  for (Math::Tetragon quad : quads) {
    quad.Offset(-origin.x, -origin.y);
    const Math::Point& upperLeft = quad.q[0];
    const Math::Point& upperRight = quad.q[1];
    const Math::Point& lowerRight = quad.q[2];
    const Math::Point& lowerLeft = quad.q[3];
    if (type == TextMarkupAnnotation::kStrikeOut) {
      add(middle(lowerLeft, upperLeft), true);
      add(middle(lowerRight, upperRight), false);
    } else if (type == TextMarkupAnnotation::kSquiggly) {
      const float length = std::hypot(lowerRight.x - lowerLeft.x, lowerRight.y - lowerLeft.y);
      const float height = std::hypot(upperLeft.x - lowerLeft.x, upperLeft.y - lowerLeft.y) / 6.0f;
      bool up = true;
      for (float along = 0.0f;; along = std::min(along + kSquiggleStep, length)) {
        const Math::Point onEdge = Toward(lowerLeft, lowerLeft, lowerRight, along);
        add(up ? Toward(onEdge, lowerLeft, upperLeft, height) : onEdge, along == 0.0f);
        up = !up;
        if (along >= length) break;
      }
    } else {
      add(lowerLeft, true);
      add(lowerRight, false);
    }
  }
  path->SetPaintKind(EPK_Stroke);
  return path;
}

GraphicsStateParams MarkupParams(const std::shared_ptr<Color>& color) {
  GraphicsStateParams params;
  params.strokeColor = color;
  params.fillColor = color;
  params.blendMode = Graphics::BlendMode::Multiply;
  return params;
}

}  // namespace

TextMarkupAnnotation::TextMarkupAnnotation(Repository* repository) : MarkupAnnotation(repository, kTextMarkup) {}

TextMarkupAnnotation::TextMarkupAnnotation(const Creation& creation)
    : MarkupAnnotation(creation.repository, kTextMarkup), quads_(creation.quads), type_(creation.type) {
  if (quads_.empty()) quads_.emplace_back(creation.bounds);
  const float widen = creation.quads.empty() ? 0.0f : 0.1f * creation.quads.front().GetVertexDistance(0, 1);
  Math::Rectangle rect = creation.bounds;
  rect.left -= widen;
  rect.bottom -= widen;
  rect.right += widen;
  rect.top += widen;
  SetRect(rect);
  CreatePopup();
  SetContents(creation.contents);
  SetName(creation.name);
  SetAuthor(creation.author);
  SetColor(creation.color);
  SetSubject(DefaultSubject());
  UpdateAppearance();
}

bool TextMarkupAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!MarkupAnnotation::Load(dictionary, reference)) return false;
  AppearanceDictionary& appearances = GetAppearanceDictionary();
  for (const auto& element : {appearances.GetNormal(), appearances.GetRollover(), appearances.GetDown()}) {
    if (element) element->EditParams().blendMode = Graphics::BlendMode::Multiply;
  }
  for (const TypeName& entry : kTypeNames) {
    if (GetSubtype() == entry.name) type_ = entry.type;
  }
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  const PDFObject* points = dictionary.Get("QuadPoints");
  points = points ? points->Resolve(file) : nullptr;
  if (points && points->GetType() == EPOT_Array) {
    const std::vector<float> values = static_cast<const PDFObjectArray&>(*points).GetFloats(file);
    for (std::size_t i = 0; i + 8 <= values.size(); i += 8) {
      Math::Tetragon quad;
      quad.q[0] = Math::Point(values[i], values[i + 1]);
      quad.q[1] = Math::Point(values[i + 2], values[i + 3]);
      quad.q[3] = Math::Point(values[i + 4], values[i + 5]);
      quad.q[2] = Math::Point(values[i + 6], values[i + 7]);
      quads_.push_back(quad);
    }
  }
  return true;
}

std::unique_ptr<PDFObject> TextMarkupAnnotation::Save(PDFObjectArray* array, const PDFObjectReference* inReplyTo) {
  if (SubtypeOf(type_).empty() && (!GetReference() || IsModified())) return nullptr;
  return MarkupAnnotation::Save(array, inReplyTo);
}

void TextMarkupAnnotation::WriteOwnEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("Subtype", std::make_unique<PDFObjectName>(SubtypeOf(type_)));
  auto points = std::make_unique<PDFObjectArray>();
  for (const Math::Tetragon& quad : quads_) {
    for (const int index : {0, 1, 3, 2}) {
      points->Add(std::make_unique<PDFObjectReal>(quad.q[index].x));
      points->Add(std::make_unique<PDFObjectReal>(quad.q[index].y));
    }
  }
  dictionary.Set("QuadPoints", std::move(points));
}

std::string TextMarkupAnnotation::SubtypeOf(std::int32_t type) {
  for (const TypeName& entry : kTypeNames) {
    if (entry.type == type) return entry.name;
  }
  return {};
}

std::wstring TextMarkupAnnotation::DefaultSubject() const {
  const std::string name = SubtypeOf(type_);
  return std::wstring(name.begin(), name.end());
}

void TextMarkupAnnotation::SetQuads(std::vector<Math::Tetragon> quads) {
  quads_ = std::move(quads);
  Touch();
}

std::wstring TextMarkupAnnotation::GetDisplayName() const {
  // A squiggly shows the highlight's name.
  const wchar_t* key = L"IDS_FORM_PROPERTIES_HIGHLIGHT";
  const wchar_t* english = L"Highlight";
  if (type_ == kUnderline) {
    key = L"IDS_TEXT_MARKUP_ANNOT_UNDERLINE_NAME";
    english = L"Underline";
  } else if (type_ == kStrikeOut) {
    key = L"IDS_TEXT_MARKUP_ANNOT_STRIKEOUT_NAME";
    english = L"Strikeout";
  }
  std::wstring text = Common::LocalizationManager::Instance().LoadString(key);
  return text.empty() ? std::wstring(english) : text;
}

void TextMarkupAnnotation::UpdateAppearance() {
  const std::shared_ptr<Repository> repository = SharedRepository(GetRepository());
  if (!repository) return;
  const Math::Rectangle& box = GetRect();
  const GraphicsStateParams params = MarkupParams(GetColor());
  // The group inside an outer form of the same box, each painted under the same state.
  const std::shared_ptr<XObjectForm> inner =
      MarkupGroup(QuadsPath(quads_, Math::Point(box.left, box.bottom), params, nullptr), box, repository);
  const std::shared_ptr<XObjectForm> outer = MarkupForm(nullptr, box, repository);
  const std::string innerName = outer->GetResources()->AddResource(inner);
  outer->GetContent()->Append(std::make_unique<RasterImage>(innerName, inner, params));
  GetAppearanceDictionary().SetNormal(std::make_shared<RasterImage>(std::string(), outer, params));
  SetAppearanceStateName({});
  SetAppearanceMode(kNormal);
  SetModified(true);
}

void TextMarkupAnnotation::Draw(const DrawContext& context, bool force) {
  if (GetAppearance() || SubtypeOf(type_).empty()) {
    MarkupAnnotation::Draw(context, force);
    return;
  }
  // Without a colour there is nothing to tint with.
  const std::shared_ptr<Color> color = GetColor();
  if (!color || quads_.empty()) return;
  const std::uint32_t rgb = color->GetRGB(0);
  const auto sameQuad = [](const Math::Tetragon& a, const Math::Tetragon& b) { return a.q == b.q; };
  const bool current = drawn_.element && drawn_.color == color && drawn_.rgb == rgb &&
                       std::equal(drawn_.quads.begin(), drawn_.quads.end(), quads_.begin(), quads_.end(), sameQuad);
  if (!current) {
    const std::shared_ptr<Repository> repository = SharedRepository(GetRepository());
    if (!repository) return;
    if (type_ != kHighlight) {
      GraphicsStateParams params;
      params.strokeColor = color;
      params.lineWidth = 1.0f;
      std::vector<Math::Point> reach;
      MarkLines(quads_, type_, Math::Point(), params, &reach);
      Math::Rectangle box(reach);
      // Room for the stroke's width on every side: a straight line alone has no height.
      box.left -= params.lineWidth;
      box.bottom -= params.lineWidth;
      box.right += params.lineWidth;
      box.top += params.lineWidth;
      drawn_ = {
          std::make_shared<RasterImage>(
              std::string(),
              MarkupForm(MarkLines(quads_, type_, Math::Point(box.left, box.bottom), params, nullptr), box, repository),
              params),
          box, quads_, color, rgb};
      DrawAppearance(context, *drawn_.element, drawn_.box, force, GetOpacity());
      return;
    }
    // Read as upper left, upper right, lower left, lower right: the shape's P1, P2, P0, P3.
    std::vector<Math::Tetragon> shapes;
    for (const Math::Tetragon& read : quads_) {
      Math::Tetragon shape;
      shape.q = {read.q[3], read.q[0], read.q[1], read.q[2]};
      shapes.push_back(shape);
    }
    std::vector<Math::Point> reach;
    QuadsPath(shapes, Math::Point(), GraphicsStateParams(), &reach, kReaderEnds);
    const Math::Rectangle box(reach);
    if (box.IsEmpty()) return;
    const GraphicsStateParams params = MarkupParams(color);
    drawn_ = {// Only the group: a form around it would be drawn as a layer of its own, and a non-isolated
              // layer under Multiply tints what lies below twice.
              std::make_shared<RasterImage>(
                  std::string(),
                  MarkupGroup(QuadsPath(shapes, Math::Point(box.left, box.bottom), params, nullptr, kReaderEnds), box,
                              repository),
                  params),
              box, quads_, color, rgb};
  }
  DrawAppearance(context, *drawn_.element, drawn_.box, force, GetOpacity());
}

}  // namespace Core
