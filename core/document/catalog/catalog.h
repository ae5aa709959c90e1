#pragma once
// The document catalog: every entry it knows in a member of its own, the others kept as read,
// and the catalog dictionary rebuilt from them when the document is saved.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/document/names/named_destinations.h"
#include "core/document/names/names_dictionary.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_reference.h"
#include "core/objects/wrappers/cpdf_array.h"
#include "core/objects/wrappers/cpdf_dictionary.h"

namespace Core {

class PDFFile;

class CPDF_Root {
 public:
  // Raises CRoot_Exception (35) for a Type other than Catalog and for a Pages entry that is no
  // reference. Optional entries of the wrong kind, and name trees or destinations that cannot be
  // read, are ignored and recorded among the file's repairs.
  CPDF_Root(PDFFile& file, const PDFObjectDictionary& catalog, const PDFObject& rootReference);
  ~CPDF_Root();
  CPDF_Root(const CPDF_Root&) = delete;
  CPDF_Root& operator=(const CPDF_Root&) = delete;

  // A new catalog dictionary with `pages` as its Pages entry. Direct dictionaries and arrays of
  // the wrapped entries become indirect objects of the file on the way.
  std::shared_ptr<PDFObjectDictionary> BuildDictionary(const PDFObjectReference& pages);
  // Adds the built dictionary to the file as a new indirect object; its reference.
  std::shared_ptr<PDFObjectReference> Save(const PDFObjectReference& pages);

  const std::string& GetType() const { return type_; }
  const std::string& GetVersion() const { return version_; }
  const PDFObjectReference* GetPages() const { return pages_.get(); }
  const std::string& GetPageLayout() const { return pageLayout_; }
  const std::string& GetPageMode() const { return pageMode_; }
  bool GetNeedsRendering() const { return needsRendering_; }
  const PDFObject* GetPageLabelsReference() const { return pageLabelsReference_.get(); }
  NamesDictionary& GetNameTrees() { return *nameTrees_; }
  CPDF_Named_Destinations* GetNamedDestinations() const { return namedDestinations_.get(); }
  const std::map<std::string, std::unique_ptr<PDFObject>, std::less<>>& GetOtherEntries() const { return other_; }
  const PDFObject* GetRootReference() const { return rootReference_.get(); }
  void SetRootReference(const PDFObject& reference) { rootReference_ = reference.Clone(); }

  // The wrapped entries, read and replaced directly by the document. Null when absent.
  std::unique_ptr<CPDF_Dictionary> pageLabels;
  std::unique_ptr<CPDF_Dictionary> names;
  std::unique_ptr<CPDF_Dictionary> dests;
  std::unique_ptr<CPDF_Dictionary> viewerPreferences;
  std::unique_ptr<CPDF_Dictionary> outlines;
  std::unique_ptr<CPDF_Array> threads;
  std::unique_ptr<CPDF_Dictionary> additionalActions;
  std::unique_ptr<CPDF_Dictionary> acroForm;
  std::unique_ptr<CPDF_Dictionary> structTreeRoot;
  std::unique_ptr<CPDF_Dictionary> markInfo;
  std::unique_ptr<CPDF_Dictionary> spiderInfo;
  std::unique_ptr<CPDF_Array> outputIntents;
  std::unique_ptr<CPDF_Dictionary> pieceInfo;
  std::unique_ptr<CPDF_Dictionary> ocProperties;
  std::unique_ptr<CPDF_Dictionary> perms;
  std::unique_ptr<CPDF_Dictionary> legal;
  std::unique_ptr<CPDF_Array> requirements;
  std::unique_ptr<CPDF_Dictionary> collection;

 private:
  void LoadEntry(const std::string& key, const PDFObject& value);
  // Passes over an optional entry and records why.
  void Ignore(std::string_view key, const std::string& why);
  std::unique_ptr<CPDF_Dictionary>* DictionaryMember(const std::string& key);
  std::unique_ptr<CPDF_Array>* ArrayMember(const std::string& key);

  PDFFile& file_;
  std::unique_ptr<NamesDictionary> nameTrees_;
  std::unique_ptr<CPDF_Named_Destinations> namedDestinations_;
  std::string type_;
  std::string version_;
  std::unique_ptr<PDFObjectReference> pages_;
  std::unique_ptr<PDFObject> pageLabelsReference_;
  std::string pageLayout_;
  std::string pageMode_;
  std::unique_ptr<PDFObject> openActionReference_;
  std::unique_ptr<PDFObject> openActionArray_;
  std::unique_ptr<PDFObject> openActionDictionary_;
  std::unique_ptr<PDFObject> uri_;
  std::unique_ptr<PDFObject> metadata_;
  std::unique_ptr<PDFObject> langLiteral_;
  std::unique_ptr<PDFObject> langHex_;
  bool needsRendering_ = false;
  std::map<std::string, std::unique_ptr<PDFObject>, std::less<>> other_;
  std::unique_ptr<PDFObject> rootReference_;
};

}  // namespace Core
