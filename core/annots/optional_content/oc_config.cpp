/*
 * Turns a configuration dictionary into layer states, sets and copied entries, answers state and
 * lock queries from them, and builds the dictionary again for saving. Loading fills a new state
 * map and publishes it once both state arrays are read. SetState follows the same pattern with a
 * copy of the current map, so a reader holding an older map is undisturbed. Saving starts from a
 * copy of the dictionary kept at load and replaces the entries handled here. A layer with no entry
 * in the map takes its state from the base state.
 */
#include "core/annots/optional_content/oc_config.h"

#include <stdexcept>

#include "core/annots/optional_content/ocg.h"
#include "core/annots/optional_content/ocg_collections.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_string.h"

namespace Core {
namespace {

const PDFObject* Resolved(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file) {
  const PDFObject* value = dictionary.Get(key);
  return value ? value->Resolve(file) : nullptr;
}

// Literal and hexadecimal strings count as text; a missing value or another kind gives an empty
// string, which SaveDictionary later treats as nothing to write.
std::wstring TextOf(const PDFObject* value) {
  if (value && (value->GetType() == EPOT_Literal || value->GetType() == EPOT_HexString))
    return static_cast<const PDFObjectString&>(*value).GetUnicodeText();
  return {};
}

std::unique_ptr<PDFObjectArray> ArrayOf(const OCConfig::ReferenceSet& references) {
  auto array = std::make_unique<PDFObjectArray>();
  for (const PDFObjectReference& reference : references) array->Add(reference);
  return array;
}

}  // namespace

// The state map starts empty rather than null, because GetStates promises a map. Only an object
// passed as a reference gives the configuration an object of its own; for a direct dictionary
// reference_ stays null until the first Save.
OCConfig::OCConfig(PDFFile& file, const PDFObject& object, const OCProperties* properties)
    : file_(file), properties_(properties), states_(std::make_shared<const StateMap>()) {
  if (object.GetType() == EPOT_Reference) reference_ = CloneAs(static_cast<const PDFObjectReference&>(object));
  const PDFObject* resolved = object.Resolve(&file_);
  if (!resolved || resolved->GetType() != EPOT_Dictionary)
    throw CDocument_Exception(ObjectError::WrongKind, "Bad object type");
  LoadDictionary(static_cast<const PDFObjectDictionary&>(*resolved));
}

OCConfig::~OCConfig() = default;

void OCConfig::LoadDictionary(const PDFObjectDictionary& dictionary) {
  name_ = TextOf(Resolved(dictionary, "Name", &file_));
  creator_ = TextOf(Resolved(dictionary, "Creator", &file_));
  if (const PDFObject* base = Resolved(dictionary, "BaseState", &file_); base && base->GetType() == EPOT_Name)
    baseState_ = static_cast<const PDFObjectName&>(*base).GetName();
  auto states = std::make_shared<StateMap>();
  for (const auto& [key, value] : {std::pair<const char*, bool>{"ON", true}, {"OFF", false}}) {
    const PDFObject* array = Resolved(dictionary, key, &file_);
    if (!array) continue;
    if (array->GetType() != EPOT_Array) throw CDocument_Exception(ObjectError::WrongKind, "Bad object type");
    LoadArraysOnOff(static_cast<const PDFObjectArray&>(*array), value, *states);
  }
  // Published after both arrays are read, so an entry that makes LoadArraysOnOff throw leaves the
  // previous map in place.
  states_.store(std::move(states));
  LoadIntent(dictionary);
  if (const PDFObject* as = Resolved(dictionary, "AS", &file_); as && as->GetType() == EPOT_Array)
    usageApplication_ = CloneAs(static_cast<const PDFObjectArray&>(*as));
  // Order is handed on unresolved, unlike the other entries, and is read only when there are
  // properties to look its groups up in.
  if (const PDFObject* order = dictionary.Get("Order"); order && properties_) {
    order_ = std::make_shared<OCGCollections>();
    order_->Load(file_, *order, properties_);
  }
  if (const PDFObject* mode = Resolved(dictionary, "ListMode", &file_); mode && mode->GetType() == EPOT_Name)
    listMode_ = CloneAs(static_cast<const PDFObjectName&>(*mode));
  if (const PDFObject* groups = Resolved(dictionary, "RBGroups", &file_); groups && groups->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*groups);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      // A group of radio buttons may be a direct array or a reference to one; an entry that
      // resolves to another kind is skipped.
      const PDFObject* set = array.Get(i)->Resolve(&file_);
      if (set && set->GetType() == EPOT_Array) radioButtonGroups_.push_back(LoadReferenceSet(set));
    }
  }
  locked_ = LoadReferenceSet(Resolved(dictionary, "Locked", &file_));
  // This copy is the base SaveDictionary builds on, which is how keys not handled here reach the
  // saved file.
  loaded_ = CloneAs(dictionary);
}

void OCConfig::LoadArraysOnOff(const PDFObjectArray& array, bool value, StateMap& states) {
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* entry = array.Get(i);
    if (!entry || entry->GetType() != EPOT_Reference)
      KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, "Core::OCConfig::LoadArraysOnOff",
                      "OCConfig: Object ON or OFF error load");
    // A group in both arrays ends up off: OFF is read last.
    states.insert_or_assign(static_cast<const PDFObjectReference&>(*entry), value);
  }
}

void OCConfig::LoadIntent(const PDFObjectDictionary& dictionary) {
  const PDFObject* intent = Resolved(dictionary, "Intent", &file_);
  // A null object counts as no intent, while another wrong kind ends the load with an exception.
  if (!intent || intent->GetType() == EPOT_Null) return;
  if (intent->GetType() != EPOT_Name && intent->GetType() != EPOT_Array)
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotLoad, "Core::OCConfig::LoadIntent",
                    "Config: Object intent isn't name or array");
  intent_ = intent->Clone();
}

OCConfig::ReferenceSet OCConfig::LoadReferenceSet(const PDFObject* value) const {
  ReferenceSet set;
  if (!value || value->GetType() != EPOT_Array) return set;
  const auto& array = static_cast<const PDFObjectArray&>(*value);
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* entry = array.Get(i);
    if (entry && entry->GetType() == EPOT_Reference) set.insert(static_cast<const PDFObjectReference&>(*entry));
  }
  return set;
}

// An explicit entry wins over the base state. With base state OFF and a map holding only group 5
// as on, group 5 is on and group 7 is off; with an empty base state, group 7 would be on.
bool OCConfig::StateIn(const StateMap& states, const PDFObjectReference& reference) const {
  const auto it = states.find(reference);
  if (it != states.end()) return it->second;
  return baseState_ != "OFF";
}

bool OCConfig::GetState(const OCG* group) const {
  if (!group || !group->GetReference()) return true;
  return StateIn(*GetStates(), *group->GetReference());
}

bool OCConfig::IsGroupVisible(const PDFObjectReference* reference) const {
  if (!reference || !file_.HasObject(*reference)) return true;
  return StateIn(*GetStates(), *reference);
}

void OCConfig::SetState(const OCG* group, bool on, bool keepRadioSets) {
  if (!group || !group->GetReference()) return;
  const PDFObjectReference& reference = *group->GetReference();
  // The lock covers the copy, the change and the store. Without it, two writers could copy the
  // same map and the later store would lose the earlier change.
  std::lock_guard lock(writeLock_);
  auto states = std::make_shared<StateMap>(*GetStates());
  states->insert_or_assign(reference, on);
  for (const ReferenceSet& set : radioButtonGroups_) {
    if (!keepRadioSets) break;
    if (!set.count(reference)) continue;
    // Only switching on affects the other members. In a set of 5, 7 and 9, switching 7 on stores 5
    // and 9 as off; switching 7 off leaves 5 and 9 as they were.
    if (on) {
      for (const PDFObjectReference& member : set) {
        // Two references are the same when neither sorts before the other, the equality the map
        // and the sets use too. This keeps the layer just switched on from being switched off
        // again.
        if (!ReferenceLess()(member, reference) && !ReferenceLess()(reference, member)) continue;
        states->insert_or_assign(member, false);
      }
    }
    break;
  }
  states_.store(std::move(states));
}

bool OCConfig::IsLocked(const OCG* group) const {
  return group && group->GetReference() && locked_.count(*group->GetReference()) != 0;
}

bool OCConfig::IsGroupLocked(const PDFObjectReference* reference) const {
  if (!reference || !file_.HasObject(*reference)) return false;
  return locked_.count(*reference) != 0;
}

// Each entry of the map is written, even one that agrees with the base state. Both old arrays are
// removed first: if the last layer that was off is switched on, no OFF array is set, and the one
// read from the file would otherwise remain.
void OCConfig::WriteOnOff(PDFObjectDictionary& dictionary) const {
  auto on = std::make_unique<PDFObjectArray>();
  auto off = std::make_unique<PDFObjectArray>();
  for (const auto& [reference, state] : *GetStates()) (state ? on : off)->Add(reference);
  dictionary.Detach("ON");
  dictionary.Detach("OFF");
  if (on->Size() != 0) dictionary.Set("ON", std::move(on));
  if (off->Size() != 0) dictionary.Set("OFF", std::move(off));
}

std::unique_ptr<PDFObjectDictionary> OCConfig::SaveDictionary() const {
  auto dictionary = loaded_ ? CloneAs(*loaded_) : std::make_unique<PDFObjectDictionary>();
  // Removes the key before setting it, so a null value means the entry is dropped from the copy.
  const auto put = [&](std::string_view key, std::unique_ptr<PDFObject> value) {
    dictionary->Detach(key);
    if (value) dictionary->Set(key, std::move(value));
  };
  put("Name", name_.empty() ? nullptr : std::make_unique<PDFObjectLiteral>(std::wstring_view(name_)));
  put("Creator", creator_.empty() ? nullptr : std::make_unique<PDFObjectLiteral>(std::wstring_view(creator_)));
  put("BaseState", baseState_.empty() ? nullptr : std::make_unique<PDFObjectName>(baseState_));
  WriteOnOff(*dictionary);
  put("Intent", intent_ ? intent_->Clone() : nullptr);
  put("AS", usageApplication_ ? usageApplication_->Clone() : nullptr);
  put("Order", order_ ? order_->Save() : nullptr);
  put("ListMode", listMode_ ? listMode_->Clone() : nullptr);
  std::unique_ptr<PDFObjectArray> groups;
  if (!radioButtonGroups_.empty()) {
    groups = std::make_unique<PDFObjectArray>();
    // The sets are written in reference order and without duplicates, whatever the order of the
    // array they were read from.
    for (const ReferenceSet& set : radioButtonGroups_) groups->Add(ArrayOf(set));
  }
  put("RBGroups", std::move(groups));
  put("Locked", locked_.empty() ? nullptr : ArrayOf(locked_));
  return dictionary;
}

// The first save of a configuration without an object adds one and remembers its reference; later
// saves replace the object under that same number, so references to it stay good.
std::unique_ptr<PDFObjectReference> OCConfig::Save() {
  std::shared_ptr<PDFObject> dictionary = SaveDictionary();
  if (reference_) {
    file_.SetIndirectObject(std::move(dictionary), reference_->GetNumber());
  } else {
    reference_ = CloneAs(*file_.AddIndirectObject(std::move(dictionary)));
  }
  return CloneAs(*reference_);
}

}  // namespace Core
