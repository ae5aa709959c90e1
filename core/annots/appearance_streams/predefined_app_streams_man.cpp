/*
 * Inflates a built-in drawing, blanks its property names, parses the text into a new form and
 * wraps that form in an element, which is then cached. Icons go through Icon, which holds a lock
 * per icon for the whole build. Stamps reach BuildStampAppearance from GetStampAppearance on the
 * caller's thread or from the loader's thread after PeekStampAppearance, and both routes store
 * into stamps_. That map, building_ and stopped_ are touched only under the loader's mutex, on
 * which built_ also waits.
 */
#include "core/annots/appearance_streams/predefined_app_streams_man.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/annots/appearance_streams/predefined_drawings.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/objects/filters/stream_filters.h"
#include "core/objects/model/pdf_object_stream.h"

namespace Core {

namespace {

// The drawings' marked-content sections name property lists that a new form's resources do not
// define; an empty inline list of the same length takes each name's place.
void DropPropertyNames(std::vector<std::uint8_t>& text) {
  // Works on inflated text only. A section opened by "/OC /MC0 BDC" becomes "/OC <<>> BDC": the
  // operator keeps its two operands and the matching end stays balanced.
  for (const std::string_view name : {"/MC0", "/MC1"}) {
    for (auto at = std::search(text.begin(), text.end(), name.begin(), name.end()); at != text.end();
         at = std::search(at, text.end(), name.begin(), name.end())) {
      // Four bytes replace four, so the vector never resizes and the iterators stay valid; copy_n
      // answers the position after the replacement, where the next search starts.
      at = std::copy_n("<<>>", 4, at);
    }
  }
}

std::shared_ptr<XObjectForm> EmptyForm(const std::shared_ptr<Repository>& repository, const Math::Rectangle& box) {
  auto form = std::make_shared<XObjectForm>();
  form->SetFormBBox(box);
  form->SetResources(std::make_shared<PageRepository>(repository));
  form->SetContent(std::make_shared<PageElementSequence>());
  return form;
}

}  // namespace

// The loader receives *this before construction is complete. That works because its constructor
// only stores the reference, and loader_ is declared last, so the members its thread uses exist
// before it and outlive it.
PredefinedAppStreamsMan::PredefinedAppStreamsMan(std::shared_ptr<Repository> repository,
                                                 StampLoader::Report onStampsBuilt)
    : repository_(std::move(repository)), loader_(*this, std::move(onStampsBuilt)) {}

PredefinedAppStreamsMan::~PredefinedAppStreamsMan() {
  // Comes first because the loader's thread and callers still building use the members released
  // below.
  Stop();
  for (int which : {0, 1}) {
    std::lock_guard<std::mutex> hold(iconLocks_[which]);
    icons_[which].reset();
  }
  // This lock is a local, so it is released before loader_, which owns the mutex, is destroyed.
  std::lock_guard<std::mutex> hold(loader_.GetMutex());
  stamps_.clear();
}

std::function<std::unique_ptr<IPredefinedAppStreams>(Document&)> PredefinedAppStreamsMan::Factory(
    StampLoader::Report onStampsBuilt) {
  return [onStampsBuilt = std::move(onStampsBuilt)](Document& document) -> std::unique_ptr<IPredefinedAppStreams> {
    // The report is copied, not moved, so one factory can serve any number of documents.
    return std::make_unique<PredefinedAppStreamsMan>(document.GetRepository(), onStampsBuilt);
  };
}

std::shared_ptr<RasterImage> PredefinedAppStreamsMan::GetNoteIcon() { return Icon(false); }

std::shared_ptr<RasterImage> PredefinedAppStreamsMan::GetNoteIconDown() { return Icon(true); }

std::shared_ptr<RasterImage> PredefinedAppStreamsMan::Icon(bool down) {
  const int which = down ? 1 : 0;
  // Built under the icon's own lock: callers at the same time wait for the one build.
  std::lock_guard<std::mutex> hold(iconLocks_[which]);
  if (!icons_[which]) {
    try {
      icons_[which] = BuildForm(GetNoteIconData(down), GetNoteIconBox(), true);
    } catch (const std::exception&) {
      // Stays missing: the next caller tries again.
      return nullptr;
    }
  }
  return icons_[which];
}

std::shared_ptr<RasterImage> PredefinedAppStreamsMan::GetStampAppearance(std::int32_t index) {
  {
    std::unique_lock<std::mutex> hold(loader_.GetMutex());
    for (;;) {
      // Tested before stopped_, so stamps already kept are still handed out after Stop.
      if (const auto found = stamps_.find(index); found != stamps_.end()) return found->second;
      if (stopped_) return nullptr;
      // building_ holds only the builds of GetStampAppearance callers. A stamp the loader is
      // working on is not in it, so the caller builds its own instead of waiting.
      if (!building_.contains(index)) break;
      // Each wake-up goes through the tests again: after a good build the stamp is found, after a
      // failed one the first waiter to get the mutex becomes the next builder.
      built_.wait(hold);
    }
    building_.insert(index);
  }
  std::shared_ptr<RasterImage> element;
  try {
    element = BuildStampAppearance(index);
  } catch (const std::exception&) {
    // Stays missing; the callers waiting try for themselves.
  }
  // Notified under the mutex: once Stop sees no build left, the manager may go.
  std::lock_guard<std::mutex> hold(loader_.GetMutex());
  // Done after a failure too; an index left here would block its waiters and Stop for good.
  building_.erase(index);
  built_.notify_all();
  return element;
}

std::shared_ptr<RasterImage> PredefinedAppStreamsMan::PeekStampAppearance(std::int32_t index) {
  {
    std::lock_guard<std::mutex> hold(loader_.GetMutex());
    if (const auto found = stamps_.find(index); found != stamps_.end()) return found->second;
  }
  // Request locks the same mutex, which is not recursive, so the block above has to release it
  // first.
  loader_.Request(index);
  return nullptr;
}

void PredefinedAppStreamsMan::Stop() {
  {
    std::lock_guard<std::mutex> hold(loader_.GetMutex());
    // Set before any waiting: from here on no caller can add to building_, so the wait below has a
    // set that only shrinks.
    stopped_ = true;
  }
  loader_.Stop();
  std::unique_lock<std::mutex> hold(loader_.GetMutex());
  built_.wait(hold, [&] { return building_.empty(); });
}

std::shared_ptr<RasterImage> PredefinedAppStreamsMan::BuildStampAppearance(std::int32_t index) {
  {
    std::lock_guard<std::mutex> hold(loader_.GetMutex());
    // Checked only at the start: a build already past this point runs to its end and its stamp is
    // kept.
    if (stopped_) return nullptr;
  }
  auto element = BuildForm(GetPredefinedStampData(index), GetPredefinedStampBBox(index), false);
  std::lock_guard<std::mutex> hold(loader_.GetMutex());
  return stamps_.emplace(index, std::move(element)).first->second;
}

bool PredefinedAppStreamsMan::IsKeptOrBuildingLocked(std::int32_t index) const {
  return stamps_.contains(index) || building_.contains(index);
}

std::shared_ptr<RasterImage> PredefinedAppStreamsMan::BuildForm(std::span<const std::uint8_t> drawing,
                                                                const Math::Rectangle& box, bool withOverlays) const {
  PDFObjectStream stream(std::vector<std::uint8_t>(drawing.begin(), drawing.end()), FilterCode::Flate);
  std::string error;
  if (!DecodeStreamData(stream, repository_->GetPDFFile(), {}, &error)) {
    throw std::runtime_error("A built-in drawing does not inflate: " + error);
  }
  std::vector<std::uint8_t> text = stream.GetBuffer();
  DropPropertyNames(text);
  PDFObjectStream content(std::move(text), 0);
  // The text is already inflated, so the state says there is nothing left to decode.
  content.SetState(StreamState::Decoded);

  auto form = EmptyForm(repository_, box);
  ParseContentStream(*form->GetContent(), content, *form->GetResources());
  if (withOverlays) {
    for (int i = 0; i < 2; ++i) {
      auto overlay = EmptyForm(repository_, box);
      // The resources choose the name, and the element appended next must use the same one for its
      // form to be found.
      const std::string name = form->GetResources()->AddResource(overlay);
      form->GetContent()->Append(std::make_unique<RasterImage>(name, overlay, GraphicsStateParams()));
    }
  }
  form->SetGroup(std::make_shared<XObjectForm::Group>(XObjectForm::Group{nullptr, true, false}));
  form->MarkChanged();
  return std::make_shared<RasterImage>(std::string(), form, GraphicsStateParams());
}

}  // namespace Core
