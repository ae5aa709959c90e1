#include "core/content/xobjects/xobject_form.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/elements/content_visibility.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/drawing_bitmap_cache.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/xobjects/kept_form_content.h"
#include "core/document/document/repository.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "graphics/render_state_guard.h"
#include "graphics/render_target.h"

namespace Core {

namespace {

constexpr int kMaxNesting = XObjectForm::kMaxNesting;
// A cached rendering larger than this is drawn in strips of about this many bytes of its rows. A
// strip draws the whole content again, so content of more elements than kFewRenderingElements
// (a drawing rather than an image or two) takes strips of kRenderingStripBytesOfMany.
constexpr std::int64_t kRenderingStripBytes = std::int64_t{1} << 18;
constexpr std::int64_t kRenderingStripBytesOfMany = std::int64_t{1} << 20;
constexpr std::size_t kFewRenderingElements = 64;

int RenderingStripRows(int width, int height, std::size_t elements) {
  const std::int64_t stripBytes = elements <= kFewRenderingElements ? kRenderingStripBytes : kRenderingStripBytesOfMany;
  const std::int64_t rowBytes = std::max<std::int64_t>(width, 1) * 4;
  if (rowBytes * height <= stripBytes) return std::max(height, 1);
  return static_cast<int>(std::clamp<std::int64_t>(stripBytes / rowBytes, 1, std::max(height, 1)));
}

thread_local int loadDepth = 0;
thread_local int deferParsing = 0;
thread_local std::vector<const XObjectForm*> drawing;
// The knockout flag of each layer this thread has opened for a form and not yet ended, innermost
// last. Inside a knockout group each form is one object that knocks out what the group drew
// before it, so there it keeps its layer.
thread_local std::vector<bool> layerKnockout;

// Whether `content` paints at most one object that is not a form: a knockout group of one such
// object composites as any group does, since nothing in it can knock anything else out. A word
// processor puts each translucent text object or picture into a knockout group of its own.
bool PaintsOneObject(const PageElementSequence& content, int& objects) {
  for (std::size_t i = 0; i < content.GetCount(); ++i) {
    const PageElement* child = content.GetChild(i);
    if (!child) continue;
    switch (child->GetKind()) {
      case EPEK_MP:
      case EPEK_DP: break;
      case EPEK_Sequence:
      case EPEK_BMC:
      case EPEK_BDC: {
        const auto* nested = dynamic_cast<const PageElementSequence*>(child);
        if (!nested || !PaintsOneObject(*nested, objects)) return false;
        break;
      }
      case EPEK_RasterImage: {
        const auto xobject = static_cast<const RasterImage*>(child)->GetXObject();
        if (dynamic_cast<const XObjectForm*>(xobject.get())) return false;
        if (++objects > 1) return false;
        break;
      }
      default:
        if (++objects > 1) return false;
    }
  }
  return true;
}
// Above 0 while this thread makes a screen rendering for the cache: the forms drawn into it keep
// their layers, as the renderings' placement on the screen was made for.
thread_local int cachedRenderings = 0;

class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

const PDFObject* Entry(const PDFObjectStream& stream, std::string_view key, IObjectSource* file) {
  const PDFObject* value = stream.Get(key);
  return value ? value->Resolve(file) : nullptr;
}

// Where a screen rendering of the box under `m` lies: on whole device pixels with a one-pixel
// border, so that it is laid on the target pixel for pixel, and the form's origin inside it (the
// fraction of a pixel the content was drawn at).
struct DeviceBox {
  double left = 0, top = 0;
  double originX = 0, originY = 0;
  std::int64_t width = 0, height = 0;
  // The box's own extent with the border, which decides whether it is cached at all.
  std::int64_t spanX = 0, spanY = 0;

  bool Cacheable() const {
    return spanX <= XObjectForm::kMaxCacheSide && spanY <= XObjectForm::kMaxCacheSide &&
           spanX * spanY <= XObjectForm::kMaxCachePixels;
  }
};

DeviceBox MeasureBox(const Math::Rectangle& bbox, const Math::Matrix& m) {
  const auto e = m.GetElements();
  const double xs[2] = {bbox.left, bbox.right};
  const double ys[2] = {bbox.bottom, bbox.top};
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (double x : xs) {
    for (double y : ys) {
      const double dx = e.a * x + e.c * y + e.e, dy = e.b * x + e.d * y + e.f;
      minX = std::min(minX, dx);
      maxX = std::max(maxX, dx);
      minY = std::min(minY, dy);
      maxY = std::max(maxY, dy);
    }
  }
  DeviceBox box;
  const double w = std::ceil(maxX) - std::floor(minX) + 2, h = std::ceil(maxY) - std::floor(minY) + 2;
  // Anything not finite or absurd is simply too large to cache.
  if (!(std::isfinite(w) && w < 1e9 && std::isfinite(h) && h < 1e9)) {
    box.width = box.height = box.spanX = box.spanY = std::int64_t{1} << 40;
    return box;
  }
  box.spanX = static_cast<std::int64_t>(maxX - minX + 2);
  box.spanY = static_cast<std::int64_t>(maxY - minY + 2);
  box.width = static_cast<std::int64_t>(w);
  box.height = static_cast<std::int64_t>(h);
  box.left = std::floor(minX) - 1;
  box.top = std::floor(minY) - 1;
  box.originX = e.e - box.left;
  box.originY = e.f - box.top;
  return box;
}

Graphics::Rect<float> LayerBound(const Math::Rectangle& bbox) {
  return Graphics::Rect<float>(bbox.left, bbox.top, bbox.right, bbox.bottom);
}

// A form's content starts from the graphics state of the "Do" that draws it, which its written
// content cannot know: starting the writing from a state that matches nothing writes every
// colour and line parameter the elements rely on. (The alphas and the blend mode at the "Do"
// apply to the form as a whole, as drawing applies them.)
GraphicsStateEntry UnknownState() {
  constexpr float kUnknown = std::numeric_limits<float>::quiet_NaN();
  auto params = std::make_unique<GraphicsStateParams>();
  params->fillColor.reset();
  params->strokeColor.reset();
  params->lineWidth = params->miterLimit = kUnknown;
  GraphicsStateExtras& extras = params->EditExtras();
  extras.dashPhase = extras.flatness = kUnknown;
  params->lineCap = static_cast<Graphics::LineCap::Enum>(-1);
  params->lineJoin = static_cast<Graphics::LineJoin::Enum>(-1);
  params->renderingIntent = -1;
  GraphicsStateEntry entry;
  entry.graphics = std::move(params);
  return entry;
}

bool MetadataRemovalAsked() {
  const OptimizedSaveSettings& settings = OptimizedSaveManager::Instance();
  return settings.Active && settings.MetadataSettings.IsEnabled() && settings.MetadataSettings.FormXObj;
}

std::unique_ptr<PDFObjectArray> MatrixArray(const Math::Matrix& matrix) {
  const auto e = matrix.GetElements();
  auto array = std::make_unique<PDFObjectArray>();
  for (float value : {e.a, e.b, e.c, e.d, e.e, e.f}) array->Add(std::make_unique<PDFObjectReal>(value));
  return array;
}

}  // namespace

XObjectForm::DeferParsing::DeferParsing() { ++deferParsing; }

XObjectForm::DeferParsing::~DeferParsing() { --deferParsing; }

XObjectForm::XObjectForm(DrawingBitmapCache* cache) : cache_(cache ? cache : &DrawingBitmapCache::Shared()) {}

XObjectForm::~XObjectForm() { cache_->Drop(this); }

ResourceFactory XObjectForm::Factory() {
  return [](Repository& repository, const PDFObject& object,
            const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
    if (object.GetType() != EPOT_Stream) return nullptr;
    const PDFObject* subtype = static_cast<const PDFObjectStream&>(object).Get("Subtype");
    if (subtype && subtype->GetType() == EPOT_Name) {
      const auto& name = static_cast<const PDFObjectName&>(*subtype);
      if (name.Is("Image") || name.Is("Alpha") || name.Is("PS")) return nullptr;
    }
    auto form = std::make_shared<XObjectForm>();
    try {
      form->Load(reference ? static_cast<const PDFObject*>(reference) : &object, &repository);
    } catch (const std::runtime_error&) {
      return nullptr;
    }
    return form;
  };
}

Math::Rectangle XObjectForm::GetBBox() const {
  Math::Tetragon corners = GetTetragon();
  std::vector<Math::Point> points(std::begin(corners.q), std::end(corners.q));
  return Math::Rectangle(points);
}

Math::Tetragon XObjectForm::GetTetragon() const {
  Math::Tetragon corners;
  corners.q = {Math::Point(bbox_.left, bbox_.bottom), Math::Point(bbox_.left, bbox_.top),
               Math::Point(bbox_.right, bbox_.top), Math::Point(bbox_.right, bbox_.bottom)};
  return matrix_.TransformTetragon(corners);
}

void XObjectForm::DropCache() { cache_->Drop(this); }

void XObjectForm::SetFormBBox(const Math::Rectangle& bbox) {
  bbox_ = bbox;
  MarkChanged();
}

void XObjectForm::SetMatrix(const Math::Matrix& matrix) {
  matrix_ = matrix;
  MarkChanged();
}

void XObjectForm::SetGroup(std::shared_ptr<Group> group) {
  group_ = std::move(group);
  MarkChanged();
}

void XObjectForm::SetContent(std::shared_ptr<PageElementSequence> content) {
  ReplaceParsed([&] { content_ = std::move(content); });
}

void XObjectForm::SetResources(std::shared_ptr<PageRepository> resources) {
  ReplaceParsed([&] { resources_ = std::move(resources); });
}

void XObjectForm::ReplaceParsed(const std::function<void()>& replace) {
  // A deferred form keeps what its content would have been parsed with.
  UseContent(true);
  {
    std::lock_guard guard(contentLock_);
    replace();
    ++contentGeneration_;
    changed_ = true;
  }
  DropCache();
}

const std::shared_ptr<PageElementSequence>& XObjectForm::GetContent() const {
  UseContent(true);
  return content_;
}

const std::shared_ptr<PageRepository>& XObjectForm::GetResources() const {
  UseContent(true);
  return resources_;
}

std::shared_ptr<const PageElementSequence> XObjectForm::GetTextContent() const {
  bool parsedWhole = false;
  {
    std::lock_guard guard(contentLock_);
    // Small content kept from the load is parsed whole, as GetContent parses it, and kept.
    parsedWhole = content_ || !deferred_ || changed_ || kept_;
  }
  if (parsedWhole) return GetContent();
  std::shared_ptr<PageRepository> resources;
  std::shared_ptr<PageElementSequence> content;
  if (!ParseDeferredText(resources, content)) return GetContent();
  // The content names its resources through the maps: both go together, the content first.
  struct Parsed {
    std::shared_ptr<PageRepository> resources;
    std::shared_ptr<PageElementSequence> content;
    ~Parsed() {
      content.reset();
      if (resources) resources->ReleaseResources();
    }
  };
  auto parsed = std::make_shared<Parsed>(Parsed{std::move(resources), std::move(content)});
  const PageElementSequence* sequence = parsed->content.get();
  return std::shared_ptr<const PageElementSequence>(std::move(parsed), sequence);
}

bool XObjectForm::HoldsContent() const {
  std::lock_guard guard(contentLock_);
  return content_ != nullptr;
}

std::shared_ptr<PageElementSequence> XObjectForm::UseContent(bool handOut) const {
  std::uint32_t generation = 0;
  {
    std::lock_guard guard(contentLock_);
    if (handOut) handedOut_ = true;
    // Only a deferred form that was not changed parses again what it let go.
    if (content_ || !deferred_ || changed_) {
      if (!handOut) ++drawers_;
      return content_;
    }
    generation = contentGeneration_;
  }
  std::shared_ptr<PageRepository> resources;
  std::shared_ptr<PageElementSequence> content;
  ParseDeferred(resources, content);
  std::lock_guard guard(contentLock_);
  if (!content_ && generation == contentGeneration_) {
    resources_ = std::move(resources);
    content_ = std::move(content);
  }
  if (!handOut) ++drawers_;
  return content_;
}

void XObjectForm::EndDrawing() const {
  std::shared_ptr<PageRepository> resources;
  std::shared_ptr<PageElementSequence> content;
  {
    std::lock_guard guard(contentLock_);
    if (--drawers_ > 0 || !deferred_ || changed_ || handedOut_ || !GetReference()) return;
    resources = std::move(resources_);
    content = std::move(content_);
    ++contentGeneration_;
  }
  // Outside the lock: giving the resources back takes the repository's.
  if (resources) resources->ReleaseResources();
}

void XObjectForm::ParseDeferred(std::shared_ptr<PageRepository>& resources,
                                std::shared_ptr<PageElementSequence>& content) const {
  Repository* repository = store_;
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  // The form's maps lend the store without owning it: the store owns the form.
  resources = std::make_shared<PageRepository>(std::shared_ptr<Repository>(std::shared_ptr<Repository>(), repository));
  content = std::make_shared<PageElementSequence>();
  // The stream and what its parse reads are let go again once parsed: the content keeps what it
  // needs, and the next parse reads them anew.
  std::optional<PDFFile::ShortReads> reads;
  if (file) reads.emplace(*file);
  std::unique_ptr<KeptFormContent> kept;
  {
    std::lock_guard guard(contentLock_);
    kept = std::move(kept_);
  }
  if (kept) {
    if (loadDepth >= kMaxNesting) return;
    DepthGuard depth(loadDepth);
    if (kept->GetResources()) {
      resources->LoadResources(kept->GetResources());
    } else if (inheritedResources_) {
      resources->LoadResources(inheritedResources_.get());
    }
    try {
      ParseContentBytes(*content, kept->GetContent(), *resources);
    } catch (const std::runtime_error&) {
      // As below: what was parsed before the error stays.
    }
    return;
  }
  const PDFObject* object = nullptr;
  if (const PDFObjectReference* reference = GetReference()) {
    if (file) object = file->LoadObjByRef(*reference);
  } else {
    object = GetDirectObject();
  }
  if (!object || object->GetType() != EPOT_Stream || loadDepth >= kMaxNesting) return;
  DepthGuard depth(loadDepth);
  if (const PDFObject* dictionary = static_cast<const PDFObjectStream&>(*object).Get("Resources")) {
    resources->LoadResources(dictionary);
  } else if (inheritedResources_) {
    resources->LoadResources(inheritedResources_.get());
  }
  try {
    ParseContentStream(*content, *object, *resources);
  } catch (const std::runtime_error&) {
    // What was parsed before the error stays: at draw time there is no load left to fail.
  }
}

bool XObjectForm::ParseDeferredText(std::shared_ptr<PageRepository>& resources,
                                    std::shared_ptr<PageElementSequence>& content) const {
  Repository* repository = store_;
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  const PDFObject* object = nullptr;
  std::optional<PDFFile::ShortReads> reads;
  if (file) reads.emplace(*file);
  if (const PDFObjectReference* reference = GetReference()) {
    if (file) object = file->LoadObjByRef(*reference);
  } else {
    object = GetDirectObject();
  }
  if (!object || object->GetType() != EPOT_Stream) return false;
  resources = std::make_shared<PageRepository>(std::shared_ptr<Repository>(std::shared_ptr<Repository>(), repository));
  content = std::make_shared<PageElementSequence>();
  if (loadDepth >= kMaxNesting) return true;
  DepthGuard depth(loadDepth);
  if (const PDFObject* dictionary = static_cast<const PDFObjectStream&>(*object).Get("Resources"))
    resources->LoadResources(dictionary);
  try {
    ParseContentText(*content, *object, *resources);
  } catch (const PageDecodingLimitExceeded&) {
    // Text past the page's limit ends the reading, as it ends a form parsed at its load.
    resources->ReleaseResources();
    throw;
  } catch (const std::runtime_error&) {
    // What was parsed before the error stays, as for a whole parse.
  }
  return true;
}

void XObjectForm::SetOCMembership(std::shared_ptr<Resource> membership) {
  ocMembership_ = std::move(membership);
  MarkChanged();
}

void XObjectForm::MarkChanged() {
  // A deferred form that is changed holds its content from now on.
  UseContent(true);
  {
    std::lock_guard guard(contentLock_);
    changed_ = true;
  }
  DropCache();
}

void XObjectForm::DoLoad(const PDFObject& object, Repository* repository) {
  if (object.GetType() != EPOT_Stream) return;
  if (loadDepth >= kMaxNesting)
    throw CResources_Exception(ObjectError::CannotLoad, "Error while loading form XObject: forms nested too deeply");
  DepthGuard depth(loadDepth);
  const auto& stream = static_cast<const PDFObjectStream&>(object);
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;

  if (const PDFObject* type = Entry(stream, "FormType", file); type && type->ToNumber(file)) {
    formType_ = static_cast<std::int32_t>(type->ToNumber(file)->AsInteger());
  }
  if (const PDFObject* box = Entry(stream, "BBox", file); box && box->GetType() == EPOT_Array) {
    bbox_ = static_cast<const PDFObjectArray&>(*box).GetRectangle(file);
  }
  if (const PDFObject* matrix = Entry(stream, "Matrix", file); matrix && matrix->GetType() == EPOT_Array) {
    matrix_ = static_cast<const PDFObjectArray&>(*matrix).GetMatrix(file);
  }
  if (const PDFObject* group = Entry(stream, "Group", file); group && group->GetType() == EPOT_Dictionary) {
    const auto& dictionary = static_cast<const PDFObjectDictionary&>(*group);
    auto record = std::make_shared<Group>();
    if (const PDFObject* space = dictionary.Get("CS")) record->colorSpace = ColorSpace::Get(repository, space);
    auto flag = [&](std::string_view key, bool& field) {
      const PDFObject* value = dictionary.Get(key);
      if (value) value = value->Resolve(file);
      if (value && value->GetType() == EPOT_Bool) field = static_cast<const PDFObjectBool&>(*value).GetValue();
    };
    flag("I", record->isolated);
    flag("K", record->knockout);
    group_ = std::move(record);
  }
  if (const PDFObject* metadata = stream.Get("Metadata"); metadata && metadata->GetType() == EPOT_Reference) {
    metadata_ = std::make_unique<PDFObjectReference>(static_cast<const PDFObjectReference&>(*metadata));
  }
  if (const PDFObject* oc = stream.Get("OC"); oc && repository) {
    ocMembership_ = std::dynamic_pointer_cast<Resource>(repository->GetResource(ERK_Properties, oc));
  }
  inheritedResources_.reset();
  if (!stream.Get("Resources")) {
    if (const PDFObjectDictionary* painting = PageRepository::PaintingResources()) {
      inheritedResources_ = CloneAs(*painting);
      if (file) {
        const std::int32_t number = GetReference() ? GetReference()->GetNumber() : 0;
        file->AddRepair(FileRepair::Kind::ResourcesInherited, number, -1,
                        "form XObject " + std::to_string(number) +
                            " has no Resources; it draws with those of the content that paints it");
      }
    }
  }
  changed_ = false;
  store_ = repository;
  // Once deferred, reloads defer too. Without a reference or a copy of its object, nothing
  // could be parsed later.
  deferred_ = (deferred_ || deferParsing > 0) && (GetReference() || GetDirectObject());
  // Read now, the content spares its first parse reading the stream object again; a form held
  // directly has its object at hand anyway.
  std::unique_ptr<KeptFormContent> kept = deferred_ && GetReference() ? KeptFormContent::Take(stream, file) : nullptr;
  {
    std::lock_guard guard(contentLock_);
    handedOut_ = false;
    ++contentGeneration_;
    if (deferred_) {
      content_.reset();
      resources_.reset();
    }
    kept_ = std::move(kept);
  }
  DropCache();
  if (deferred_) return;
  // The form's maps lend the store without owning it: the store owns the form.
  auto resources =
      std::make_shared<PageRepository>(std::shared_ptr<Repository>(std::shared_ptr<Repository>(), repository));
  if (const PDFObject* dictionary = stream.Get("Resources")) {
    resources->LoadResources(dictionary);
  } else if (inheritedResources_) {
    resources->LoadResources(inheritedResources_.get());
  }
  auto content = std::make_shared<PageElementSequence>();
  ParseContentStream(*content, object, *resources);
  std::lock_guard guard(contentLock_);
  resources_ = std::move(resources);
  content_ = std::move(content);
}

std::unique_ptr<PDFObject> XObjectForm::DoSave(Repository* repository) {
  // A form that reaches itself through its content while it is being written stands for itself
  // by its reference, when it has one.
  if (saving_) return GetReference() ? CloneReference() : nullptr;
  saving_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{saving_};
  const bool dropMetadata = MetadataRemovalAsked();
  if (!dropMetadata && !changed_ && GetReference()) return CloneReference();
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  // A form is always an indirect stream; without a file there is nowhere to put it.
  if (!file) return nullptr;
  // Written anew, a deferred form's content is parsed and kept.
  UseContent(true);
  if (!resources_) {
    resources_ =
        std::make_shared<PageRepository>(std::shared_ptr<Repository>(std::shared_ptr<Repository>(), repository));
  }
  // The old uses go back only once the content has named its resources again: a resource it
  // still draws stays loaded, and each keeps the name it had. Held here, the maps outlive an
  // unload that giving the uses back may cause.
  const std::shared_ptr<PageRepository> resources = resources_;
  struct Taken {
    PageRepository& resources;
    std::vector<std::shared_ptr<Resource>> uses;
    ~Taken() { resources.ReleaseTaken(uses); }
  } taken{*resources, resources->TakeEntries()};
  CMemory_Output_Buffer out(1024);
  if (content_) {
    GraphicsStateStack written;
    written.Push(UnknownState());
    content_->Write(out, *resources, written, file);
    written.WriteEnd(out);
  }
  const std::string text = out.GetString();
  std::shared_ptr<PDFObjectStream> stream;
  try {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    stream = std::make_shared<PDFObjectStream>(CompressForWriting({bytes, text.size()}), FilterCode::Flate);
  } catch (const std::exception&) {
    stream = std::make_shared<PDFObjectStream>();
  }
  stream->Set("Type", std::make_unique<PDFObjectName>("XObject"));
  stream->Set("Subtype", std::make_unique<PDFObjectName>("Form"));
  stream->Set("BBox", std::make_unique<PDFObjectArray>(bbox_));
  if (auto dictionary = resources->BuildResourcesDictionary(); dictionary && dictionary->Size() > 0) {
    stream->Set("Resources", std::move(dictionary));
  }
  stream->Set("Matrix", MatrixArray(matrix_));
  if (group_) {
    auto group = std::make_unique<PDFObjectDictionary>();
    group->Set("S", std::make_unique<PDFObjectName>("Transparency"));
    if (group_->colorSpace) {
      if (auto space = group_->colorSpace->Save(repository)) group->Set("CS", std::move(space));
    }
    if (group_->isolated) group->Set("I", std::make_unique<PDFObjectBool>(true));
    if (group_->knockout) group->Set("K", std::make_unique<PDFObjectBool>(true));
    stream->Set("Group", std::move(group));
  }
  if (ocMembership_) {
    if (auto oc = ocMembership_->Save(repository)) stream->Set("OC", std::move(oc));
  }
  // Rewritten to shed its metadata, the form keeps none; otherwise the stream stays linked.
  if (dropMetadata) {
    metadata_.reset();
  } else if (metadata_) {
    stream->Set("Metadata", std::make_unique<PDFObjectReference>(*metadata_));
  }
  const auto reference = file->AddIndirectObject(stream);
  if (!reference) return nullptr;
  changed_ = false;
  return std::make_unique<PDFObjectReference>(*reference);
}

void XObjectForm::DoUnload() {
  // Taken out first: giving the resources back may unload this form again (a form its own
  // resources reach), which then finds nothing left to give.
  std::shared_ptr<PageRepository> resources;
  std::shared_ptr<PageElementSequence> content;
  {
    std::lock_guard guard(contentLock_);
    resources = std::move(resources_);
    content = std::move(content_);
    kept_.reset();
    ++contentGeneration_;
  }
  if (resources) resources->ReleaseResources();
  content.reset();
  group_.reset();
  ocMembership_.reset();
  DropCache();
}

bool XObjectForm::MayDraw(const DrawContext& context) const {
  if (!context.GetTarget()) return false;
  if (const auto* visibility = dynamic_cast<const IContentVisibility*>(ocMembership_.get());
      visibility && !visibility->IsContentVisible()) {
    return false;
  }
  // A form that reaches itself through its content (built so in memory, or reloaded after the
  // forms it draws) draws nothing the second time round.
  return std::find(drawing.begin(), drawing.end(), this) == drawing.end() &&
         static_cast<int>(drawing.size()) < kMaxNesting;
}

void XObjectForm::Draw(const DrawContext& context, const GraphicsStateParams& params, const bool& cancel) {
  if (cancel || !MayDraw(context)) return;
  const std::shared_ptr<PageElementSequence> content = UseContent(false);
  struct End {
    const XObjectForm& form;
    ~End() { form.EndDrawing(); }
  } end{*this};
  if (!content || content->GetCount() == 0) return;
  drawing.push_back(this);
  struct Pop {
    ~Pop() { drawing.pop_back(); }
  } pop;

  // The cached rendering holds the form's text; a drawing without text goes direct.
  if (context.IsScreen() && context.DrawsText()) {
    const Math::Matrix device = context.GetTransform();
    bool drawn = false;
    const auto bitmap = CachedRendering(context, params, device, content, cancel, drawn);
    if (drawn) return;
    if (bitmap) {
      // The form's origin lies where it lay in the rendering: on whole pixels the rendering is
      // laid exactly; made at another fraction of a pixel, it lands at most half a pixel away.
      const auto m = (matrix_ * device).GetElements();
      const DeviceBox box = MeasureBox(bbox_, matrix_ * device);
      double originX = box.originX, originY = box.originY;
      if (const auto entry = cache_->Find(this); entry && entry->bitmap == bitmap) {
        originX = entry->originX;
        originY = entry->originY;
      }
      const auto& target = context.GetTarget();
      target->PushState();
      target->SetTransform(Graphics::Matrix(1, 0, 0, 1, static_cast<float>(std::floor(m.e - originX + 0.5)),
                                            static_cast<float>(std::floor(m.f - originY + 0.5))));
      target->SetInterpolationMode(Graphics::InterpolationMode::NearestNeighbor);
      target->DrawBitmap(bitmap, params.fillAlpha);
      target->PopState();
      return;
    }
  }
  DrawDirectly(context, params, content, cancel);
}

std::shared_ptr<Graphics::Bitmap> XObjectForm::CachedRendering(const DrawContext& context,
                                                               const GraphicsStateParams& params,
                                                               const Math::Matrix& device,
                                                               const std::shared_ptr<PageElementSequence>& content,
                                                               const bool& cancel, bool& drawn) {
  std::lock_guard guard(renderLock_);
  const Math::Matrix m = matrix_ * device;
  const DeviceBox box = MeasureBox(bbox_, m);
  if (const auto entry = cache_->Find(this); entry && !entry->key.Differs(device.GetLinearPart())) {
    return box.Cacheable() ? entry->bitmap : nullptr;
  }
  // Forms drawn under a blend mode are never cached: the cache holds them over transparency.
  if (context.GetTarget()->GetBlendMode() != Graphics::BlendMode::Normal) return nullptr;
  if (!box.Cacheable()) return nullptr;
  cache_->Drop(this);
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(static_cast<int>(box.width), static_cast<int>(box.height)),
                                         Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  // The rendering is made opaque and the alpha of each use applied when it is drawn: one form
  // drawn under two alphas at one zoom shares the rendering and keeps its own alpha.
  GraphicsStateParams opaque = params;
  opaque.fillAlpha = 1;
  // The soft mask in force applies when the rendering is drawn, not inside it.
  if (opaque.Extras().softMask) opaque.EditExtras().softMask.reset();
  const auto e = m.GetElements();
  // A large rendering is drawn a strip of rows at a time, each row as in one pass: the layers its
  // content opens then hold one strip's rows rather than the whole rendering's.
  const int height = static_cast<int>(box.height);
  const int strip = RenderingStripRows(static_cast<int>(box.width), height, content->GetCount());
  bool painted = true;
  for (int top = 0; top < height && !cancel; top += strip) {
    target->BeginPaint();
    // Cleared once, the bitmap's fresh pages left untouched.
    if (top == 0) target->Clear(0u);
    if (strip < height) target->SetWrittenRows(top, std::min(height, top + strip));
    target->SetTransform(
        Graphics::Matrix(e.a, e.b, e.c, e.d, static_cast<float>(box.originX), static_cast<float>(box.originY)));
    DrawContext inner(target);
    inner.SetClip(bbox_);
    // Nested forms draw directly into this rendering.
    inner.SetScreen(false);
    {
      DepthGuard rendering(cachedRenderings);
      DrawInLayer(inner, opaque, content, cancel);
    }
    painted = target->EndPaint() && painted;
  }
  if (cancel) {
    drawn = true;
    return nullptr;
  }
  // A rendering whose painting did not complete is drawn this once and made again next time.
  if (painted) cache_->Store(this, DrawingBitmapCache::Entry{device.GetLinearPart(), bitmap, box.originX, box.originY});
  return bitmap;
}

void XObjectForm::DrawDirectly(const DrawContext& context, const GraphicsStateParams& params,
                               const std::shared_ptr<PageElementSequence>& content, const bool& cancel) const {
  const auto& target = context.GetTarget();
  target->PushState();
  Graphics::Matrix matrix;
  target->MultiplyTransform(ToGraphicsMatrix(matrix, matrix_));
  DrawContext child = DrawContext::CreateChild(context);
  child.SetClip(bbox_);
  DrawInLayer(child, params, content, cancel);
  target->PopState();
}

void XObjectForm::DrawContentOnly(const DrawContext& context, bool clipToBox, const bool& cancel) {
  if (cancel || !MayDraw(context)) return;
  const std::shared_ptr<PageElementSequence> content = UseContent(false);
  struct End {
    const XObjectForm& form;
    ~End() { form.EndDrawing(); }
  } end{*this};
  if (!content || content->GetCount() == 0) return;
  drawing.push_back(this);
  struct Pop {
    ~Pop() { drawing.pop_back(); }
  } pop;
  const auto& target = context.GetTarget();
  Graphics::RenderStateGuard guard(target);
  Graphics::Matrix matrix;
  target->MultiplyTransform(ToGraphicsMatrix(matrix, matrix_));
  if (clipToBox) {
    auto box = std::make_shared<Graphics::Geometry>();
    box->Rectangle(LayerBound(bbox_));
    target->ClipGeometry(std::move(box), Graphics::CombineMode::Intersect);
  }
  DrawContext child = DrawContext::CreateChild(context);
  child.SetClip(bbox_);
  child.SetInheritedBlendMode(static_cast<int>(Graphics::BlendMode::Normal));
  content->Draw(child, cancel);
}

bool XObjectForm::NeedsLayer(const DrawContext& context, const GraphicsStateParams& params) const {
  // An alpha or a soft mask applies to the form as a whole, not to each of its objects.
  if (params.fillAlpha != 1.0f || params.Extras().softMask || cachedRenderings > 0) return true;
  if (!layerKnockout.empty() && layerKnockout.back()) return true;
  if (!group_) return false;
  // A group that is neither isolated nor knockout, put down under Normal at full opacity, leaves
  // what its objects painted over the backdrop: the same as painting them there.
  return group_->isolated || group_->knockout || context.GetTarget()->GetBlendMode() != Graphics::BlendMode::Normal;
}

void XObjectForm::DrawInLayer(const DrawContext& context, const GraphicsStateParams& params,
                              const std::shared_ptr<PageElementSequence>& content, const bool& cancel) const {
  const auto& target = context.GetTarget();
  DrawContext inner = DrawContext::CreateChild(context);
  inner.SetClip(context.GetClip());
  Graphics::RenderStateGuard guard(target);
  if (!NeedsLayer(context, params)) {
    // A form without a group paints its objects under the mode in force; a group's start under
    // Normal (which is then the mode in force). The box clips as the layer's bounds would.
    inner.SetInheritedBlendMode(group_ ? static_cast<int>(Graphics::BlendMode::Normal)
                                       : static_cast<int>(target->GetBlendMode()));
    auto box = std::make_shared<Graphics::Geometry>();
    box->Rectangle(LayerBound(bbox_));
    target->ClipGeometry(std::move(box), Graphics::CombineMode::Intersect);
    if (content) content->Draw(inner, cancel);
    return;
  }
  Graphics::LayerParameters layer;
  layer.bound = LayerBound(bbox_);
  layer.opacity = params.fillAlpha;
  layer.isolated = group_ && group_->isolated;
  int objects = 0;
  layer.knockout = group_ && group_->knockout && !(content && PaintsOneObject(*content, objects));
  // A group's objects start under Normal and the group is composited under the mode in force. A
  // form without a group is no group: its objects paint onto what lies below under that mode
  // themselves, and the layer (non-isolated, so equal to painting directly) is put down under
  // Normal, so that the mode is not applied twice.
  if (group_) {
    inner.SetInheritedBlendMode(static_cast<int>(Graphics::BlendMode::Normal));
  } else {
    inner.SetInheritedBlendMode(static_cast<int>(target->GetBlendMode()));
    target->SetBlendMode(Graphics::BlendMode::Normal);
  }
  target->BeginLayer(layer);
  layerKnockout.push_back(layer.knockout);
  struct Pop {
    ~Pop() { layerKnockout.pop_back(); }
  } pop;
  if (content) content->Draw(inner, cancel);
  target->EndLayer();
}

}  // namespace Core
