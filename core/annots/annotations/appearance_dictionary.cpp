/*
 * Holds an annotation's appearance streams by state name in three maps, for the N, R and D
 * entries, and turns them back into a dictionary when saved. Load obtains each stream as an
 * XObject from the repository and notes the shared ones, which the destructor gives back. The R
 * and D maps are allocated together on first need, so readers go through getters that answer an
 * empty map until then.
 */
#include "core/annots/annotations/appearance_dictionary.h"

#include "core/content/elements/graphics_state_params.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/document/document/repository.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// Answers null for an element without an XObject, and the caller then leaves that entry out. A
// form saved as a reference is also registered under its object number, so the repository knows
// the form by it.
std::unique_ptr<PDFObject> SaveForm(const AppearanceDictionary::Element& element, Repository* repository) {
  const std::shared_ptr<XObject> form = element ? element->GetXObject() : nullptr;
  if (!form) return nullptr;
  std::unique_ptr<PDFObject> saved = form->Save(repository);
  if (repository && saved && saved->GetType() == EPOT_Reference)
    repository->RegisterResource(form,
                                 static_cast<std::uint32_t>(static_cast<PDFObjectReference&>(*saved).GetNumber()));
  return saved;
}

}  // namespace

AppearanceDictionary::~AppearanceDictionary() {
  // The weak pointer keeps nothing alive: if the repository went first, there is no count left to
  // give back.
  if (const std::shared_ptr<Repository> repository = owner_.lock()) {
    for (const auto& resource : counted_) repository->ReleaseResource(resource);
  }
}

AppearanceDictionary::Element AppearanceDictionary::Find(const StateMap& map, const std::string& state) {
  const auto it = map.find(state);
  return it == map.end() ? nullptr : it->second;
}

const AppearanceDictionary::StateMap& AppearanceDictionary::GetRolloverMap() const {
  // Reading must not allocate the pair of maps, and the static one gives a reference that stays
  // valid after the call.
  static const StateMap none;
  return others_ ? others_->rollover : none;
}

const AppearanceDictionary::StateMap& AppearanceDictionary::GetDownMap() const {
  static const StateMap none;
  return others_ ? others_->down : none;
}

AppearanceDictionary::OtherMaps& AppearanceDictionary::Others() {
  if (!others_) others_ = std::make_unique<OtherMaps>();
  return *others_;
}

// counted_ is left alone: the repository's counts are given back only in the destructor.
void AppearanceDictionary::Clear() {
  normal_.clear();
  others_.reset();
}

// The union of the three maps, each name once and sorted: N with On and Off plus D with On gives
// Off, On.
std::set<std::string> AppearanceDictionary::GetStates() const {
  std::set<std::string> states;
  for (const StateMap* map : {&normal_, &GetRolloverMap(), &GetDownMap()}) {
    for (const auto& entry : *map) states.insert(entry.first);
  }
  return states;
}

// Does not clear first: a state already present is replaced by one of the same name, and the
// others stay. False means only that the value is no dictionary; single entries that cannot be
// used are passed over.
bool AppearanceDictionary::Load(const PDFObject& appearance, Repository* repository) {
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  const PDFObject* resolved = appearance.Resolve(file);
  if (!resolved || resolved->GetType() != EPOT_Dictionary) return false;
  // A weak pointer cannot be made from the raw one passed in, so the document's shared pointer is
  // used. It is set before the maps load, as they take the resources the destructor must release.
  if (repository && owner_.expired() && repository->GetDocument()) owner_ = repository->GetDocument()->GetRepository();
  const auto& dictionary = static_cast<const PDFObjectDictionary&>(*resolved);
  if (const PDFObject* n = dictionary.Get("N")) LoadMap(*n, repository, normal_);
  // Others() allocates, so it is called only when the entry exists; an annotation with just N
  // never pays for the other two maps.
  if (const PDFObject* r = dictionary.Get("R")) LoadMap(*r, repository, Others().rollover);
  if (const PDFObject* d = dictionary.Get("D")) LoadMap(*d, repository, Others().down);
  return true;
}

void AppearanceDictionary::LoadMap(const PDFObject& entry, Repository* repository, StateMap& map) {
  PDFFile* file = repository ? repository->GetPDFFile() : nullptr;
  const PDFObject* resolved = entry.Resolve(file);
  if (!resolved) return;
  if (resolved->GetType() == EPOT_Stream) {
    // A lone stream has no state and goes under the empty name, by which Save knows to write it
    // without a state dictionary. The unresolved entry is passed on, so that MakeElement can still
    // see whether it was a reference.
    if (Element element = MakeElement({}, entry, repository)) map[{}] = std::move(element);
    return;
  }
  if (resolved->GetType() != EPOT_Dictionary) return;
  for (const auto& [state, value] : static_cast<const PDFObjectDictionary&>(*resolved)) {
    // Streams in a PDF are always indirect objects, so a direct value cannot be a state's
    // appearance.
    if (value->GetType() != EPOT_Reference) continue;
    const PDFObject* target = value->Resolve(file);
    if (!target || target->GetType() != EPOT_Stream) continue;
    if (Element element = MakeElement(state, *value, repository)) map[state] = std::move(element);
  }
}

AppearanceDictionary::Element AppearanceDictionary::MakeElement(const std::string& state, const PDFObject& stream,
                                                                Repository* repository) {
  if (!repository) return nullptr;
  // A page may hold very many appearances: each is parsed when drawn, and let go after.
  XObjectForm::DeferParsing defer;
  const std::shared_ptr<IRepositoryResource> resource = repository->GetResource(ERK_XObject, &stream);
  auto xobject = std::dynamic_pointer_cast<Resource>(resource);
  if (!xobject) return nullptr;
  // Only shared resources (those of a reference) are counted by the repository.
  if (stream.GetType() == EPOT_Reference) counted_.push_back(resource);
  return std::make_shared<RasterImage>(state, xobject, GraphicsStateParams());
}

std::unique_ptr<PDFObjectDictionary> AppearanceDictionary::Save(Repository* repository) const {
  auto dictionary = std::make_unique<PDFObjectDictionary>();
  const std::pair<const char*, const StateMap*> maps[] = {
      {"N", &normal_}, {"R", &GetRolloverMap()}, {"D", &GetDownMap()}};
  for (const auto& [key, map] : maps) {
    if (map->empty()) continue;
    // The short form is for one nameless element only. A single state named On still gets a
    // dictionary, or its name would be lost.
    if (map->size() == 1 && map->begin()->second && map->begin()->second->GetName().empty()) {
      if (std::unique_ptr<PDFObject> saved = SaveForm(map->begin()->second, repository))
        dictionary->Set(key, std::move(saved));
      continue;
    }
    auto states = std::make_unique<PDFObjectDictionary>();
    for (const auto& [state, element] : *map) {
      if (std::unique_ptr<PDFObject> saved = SaveForm(element, repository)) states->Set(state, std::move(saved));
    }
    dictionary->Set(key, std::move(states));
  }
  return dictionary;
}

}  // namespace Core
