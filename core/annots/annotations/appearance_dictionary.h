#pragma once
// The appearance dictionary of an annotation (its AP entry): normal (N), rollover (R) and down (D)
// appearances, each a map from an appearance-state name to the element that draws the form
// XObject of that state; a single appearance without states sits under the empty name. Lookups
// never fall back to another state or map: the annotation does that.
//
// The forms come from the document's repository, one counted use per form loaded here, given
// back when the dictionary goes; they are loaded deferred (XObjectForm::DeferParsing), so an
// appearance holds its parsed content only while it is drawn. No lock of its own: whoever holds
// the annotation serialises access (the page's annotation lock). Few annotations have rollover
// or down appearances: those two maps are made with their first entry.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Core {

class IRepositoryResource;
class PDFObject;
class PDFObjectDictionary;
class RasterImage;
class Repository;

class AppearanceDictionary {
 public:
  using Element = std::shared_ptr<RasterImage>;
  using StateMap = std::map<std::string, Element>;

  AppearanceDictionary() = default;
  ~AppearanceDictionary();
  AppearanceDictionary(const AppearanceDictionary&) = delete;
  AppearanceDictionary& operator=(const AppearanceDictionary&) = delete;

  Element GetNormal(const std::string& state = {}) const { return Find(normal_, state); }
  Element GetRollover(const std::string& state = {}) const { return Find(GetRolloverMap(), state); }
  Element GetDown(const std::string& state = {}) const { return Find(GetDownMap(), state); }
  void SetNormal(const std::string& state, Element element) { normal_[state] = std::move(element); }
  void SetRollover(const std::string& state, Element element) { Others().rollover[state] = std::move(element); }
  void SetDown(const std::string& state, Element element) { Others().down[state] = std::move(element); }
  void SetNormal(Element element) { SetNormal({}, std::move(element)); }
  void SetRollover(Element element) { SetRollover({}, std::move(element)); }
  void SetDown(Element element) { SetDown({}, std::move(element)); }
  void Clear();
  // Every state name of the three maps, each once, in byte order.
  std::set<std::string> GetStates() const;
  bool IsEmpty() const { return normal_.empty() && GetRolloverMap().empty() && GetDownMap().empty(); }
  const StateMap& GetNormalMap() const { return normal_; }
  // An empty map until the first rollover (or down) entry.
  const StateMap& GetRolloverMap() const;
  const StateMap& GetDownMap() const;

  // Fills the maps from the AP object (a reference is resolved); false when it is no dictionary.
  // Entries of the wrong kind are skipped; a state already held is replaced.
  bool Load(const PDFObject& appearance, Repository* repository);
  // A new AP dictionary: each map that is not empty as N, R or D; a lone appearance without a
  // state name as the form's reference, anything else as a dictionary of state names. Each form
  // is saved and registered with the repository under its object number.
  std::unique_ptr<PDFObjectDictionary> Save(Repository* repository) const;

 private:
  static Element Find(const StateMap& map, const std::string& state);
  void LoadMap(const PDFObject& entry, Repository* repository, StateMap& map);
  Element MakeElement(const std::string& state, const PDFObject& stream, Repository* repository);

  struct OtherMaps {
    StateMap rollover;
    StateMap down;
  };
  OtherMaps& Others();

  StateMap normal_;
  std::unique_ptr<OtherMaps> others_;
  // The uses counted by loading, given back to the repository they came from.
  std::weak_ptr<Repository> owner_;
  std::vector<std::shared_ptr<IRepositoryResource>> counted_;
};

}  // namespace Core
