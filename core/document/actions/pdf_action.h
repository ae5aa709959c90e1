#pragma once
// One PDF action, as loaded from its dictionary or built in code: kept, not run (the view runs
// it). Each kind is a class of its own that reads its entries and writes them back.
//
// Writing starts from the dictionary the action was loaded from, so entries no kind models (a
// Launch's Win, a Hide's T and H, a GoToE's target, everything of the kinds kept as stubs) are
// carried over; the entries a kind models are dropped from that copy and written from its
// fields. Every write makes new objects; the loaded dictionary is never changed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/objects/model/object_store.h"
#include "core/objects/wrappers/cpdf_dictionary.h"

namespace Core {

class CPDF_Destination;
class CPDF_Root;
class IObjectStore;
class PDFObject;
class PDFObjectDictionary;
class PDFObjectReference;

class PDFAction {
 public:
  enum Kind : std::int32_t {
    kUnknown = 0,
    kGoTo = 1,
    kGoToR = 2,
    kGoToE = 3,
    kLaunch = 4,
    kThread = 5,
    kURI = 6,
    kSound = 7,
    kMovie = 8,
    kHide = 9,
    kNamed = 10,
    kResetForm = 11,
    kSubmitForm = 12,
    kImportData = 13,
    kJavaScript = 14,
    kSetOCGState = 15,
    kRendition = 16,
    kTrans = 17,
    kGoTo3DView = 18,
  };

  // `loaded` null: an action built in code. The file and catalog must outlive the action; the
  // catalog may be null (no named destinations then).
  PDFAction(IObjectStore& file, CPDF_Root* catalog, const CPDF_Dictionary* loaded, Kind kind = kUnknown);
  virtual ~PDFAction();
  PDFAction(const PDFAction&) = delete;
  PDFAction& operator=(const PDFAction&) = delete;

  Kind GetKind() const { return kind_; }
  // A new dictionary: the loaded one's entries that the kind does not model, Type Action, Next
  // (taken over) when given, then the kind's own entries.
  std::unique_ptr<PDFObjectDictionary> ToDictionary(std::unique_ptr<PDFObject> next) const;
  // ToDictionary as a new indirect object of the file; every call makes a new one.
  std::shared_ptr<PDFObjectReference> WriteIndirect(std::unique_ptr<PDFObject> next) const;

  // The interface text of the kind; empty for kind 0.
  std::wstring GetDisplayName() const;
  // The localisation key of a kind ("IDC_LINK_GO_TO_PAGE"...); empty for 0 and unknown numbers.
  static std::wstring GetDisplayKey(std::int32_t kind);
  // The kind an S name stands for (case matters); kUnknown for any other.
  static Kind KindOfName(std::string_view name);
  static std::string_view NameOfKind(Kind kind);

  // The loaded dictionary (resolved); null for an action built in code.
  const PDFObjectDictionary* GetLoadedDictionary() const;
  bool IsLoaded() const { return !loaded_.IsEmpty(); }

 protected:
  // Adds the kind's own entries after Type and Next.
  virtual void WriteEntries(PDFObjectDictionary& dictionary) const;
  // The entries the kind reads and writes itself: not carried over from the loaded dictionary.
  virtual std::vector<std::string_view> ModelledKeys() const { return {}; }

  // The destination a D entry names (a reference is resolved first); null when none results.
  // Destination failures (COutline_Hierarchy_Exception) pass to the caller.
  std::unique_ptr<CPDF_Destination> ReadDestination(const PDFObject& entry) const;
  // S, the name of the kind.
  void WriteKindName(PDFObjectDictionary& dictionary) const;
  // The loaded dictionary's entry, resolved through the file; null when absent.
  const PDFObject* GetResolved(std::string_view key) const;

  IObjectStore& file_;
  CPDF_Root* catalog_;

 private:
  Kind kind_;
  mutable CPDF_Dictionary loaded_;
};

}  // namespace Core
