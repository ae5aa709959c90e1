#pragma once
// One optional-content configuration: the D dictionary of the properties or an entry of their
// Configs. It holds each layer's on/off state, the base state, the radio-button groups, the
// locked layers and the presentation order. The default configuration is the live one: every
// state query and change of the program goes to it.
//
// Threads. Rendering threads read states (GetState, IsGroupVisible, GetStates) while the GUI
// thread changes them (SetState). The states are an immutable map behind an atomic shared
// pointer: a reader takes the current map in one load and a change publishes a new map whole,
// so readers never lock and never see a half-made change. Everything else is fixed after load.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "common/atomic_shared_ptr.h"
#include "core/annots/optional_content/reference_less.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core {

class OCG;
class OCGCollections;
class OCProperties;
class PDFFile;

class OCConfig {
 public:
  using StateMap = std::map<PDFObjectReference, bool, ReferenceLess>;
  using ReferenceSet = std::set<PDFObjectReference, ReferenceLess>;

  // A reference becomes the configuration's own; the object must resolve to a dictionary, else
  // std::runtime_error "Bad object type". The properties, when given, let Order find its groups.
  OCConfig(PDFFile& file, const PDFObject& object, const OCProperties* properties);
  ~OCConfig();
  OCConfig(const OCConfig&) = delete;
  OCConfig& operator=(const OCConfig&) = delete;

  void LoadDictionary(const PDFObjectDictionary& dictionary);
  // The dictionary as read with every entry this class knows set from it (and removed when it
  // has nothing to write), so other keys survive a save.
  std::unique_ptr<PDFObjectDictionary> SaveDictionary() const;
  // Replaces the configuration's own object, or adds a new one that becomes its own.
  std::unique_ptr<PDFObjectReference> Save();

  // Whether the layer is on: on for a null group or one without a reference; else its entry in
  // ON/OFF; else off only when the base state is OFF.
  bool GetState(const OCG* group) const;
  // Switches a layer. With `keepRadioSets`, a member of a radio-button set switched on switches
  // the set's other members off (only the first set holding it counts).
  void SetState(const OCG* group, bool on, bool keepRadioSets = true);
  bool IsLocked(const OCG* group) const;

  // The same queries by reference: a null reference, or one that names no object, is visible
  // and not locked.
  bool IsGroupVisible(const PDFObjectReference* reference) const;
  bool IsGroupLocked(const PDFObjectReference* reference) const;
  // Stores the ON and OFF arrays (each only when it has entries) in reference order.
  void WriteOnOff(PDFObjectDictionary& dictionary) const;

  // The current states, for a reader that asks about many groups at once; never null.
  std::shared_ptr<const StateMap> GetStates() const { return states_.load(); }
  // A layer's state in a map taken from GetStates.
  bool StateIn(const StateMap& states, const PDFObjectReference& reference) const;

  std::shared_ptr<OCGCollections> GetOrder() const { return order_; }
  const PDFObjectReference* GetReference() const { return reference_.get(); }
  const std::wstring& GetName() const { return name_; }
  const std::wstring& GetCreator() const { return creator_; }
  const std::string& GetBaseState() const { return baseState_; }
  const std::vector<ReferenceSet>& GetRadioButtonGroups() const { return radioButtonGroups_; }
  const ReferenceSet& GetLocked() const { return locked_; }
  const PDFObject* GetIntent() const { return intent_.get(); }
  const PDFObjectArray* GetUsageApplication() const { return usageApplication_.get(); }
  const PDFObjectName* GetListMode() const { return listMode_.get(); }

 private:
  void LoadArraysOnOff(const PDFObjectArray& array, bool value, StateMap& states);
  void LoadIntent(const PDFObjectDictionary& dictionary);
  // The references of a Locked array or an RBGroups entry; entries of other kinds are skipped.
  ReferenceSet LoadReferenceSet(const PDFObject* value) const;

  PDFFile& file_;
  const OCProperties* properties_;
  std::unique_ptr<PDFObjectReference> reference_;
  std::wstring name_;
  std::wstring creator_;
  std::shared_ptr<OCGCollections> order_;
  Common::AtomicSharedPtr<const StateMap> states_;
  // Serialises writers; readers do not take it.
  std::mutex writeLock_;
  std::string baseState_;
  std::vector<ReferenceSet> radioButtonGroups_;
  ReferenceSet locked_;
  std::unique_ptr<PDFObject> intent_;
  std::unique_ptr<PDFObjectArray> usageApplication_;
  std::unique_ptr<PDFObjectName> listMode_;
  std::unique_ptr<PDFObjectDictionary> loaded_;
};

}  // namespace Core
