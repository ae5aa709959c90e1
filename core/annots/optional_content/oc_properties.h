#pragma once
// The document's optional-content properties: the catalog's OCProperties dictionary with every
// group (OCGs), the default configuration (D) and the alternative configurations (Configs).
// The document builds them while it loads and writes them back on every save; the groups and
// configurations keep their object numbers, the properties dictionary is new each time.

#include <map>
#include <memory>
#include <vector>

#include "core/annots/optional_content/reference_less.h"
#include "core/document/document/document_services.h"

namespace Core {

class OCConfig;
class OCG;
class PDFFile;
class PDFObject;
class Repository;

class OCProperties : public IDocumentOptionalContent {
 public:
  using GroupMap = std::map<PDFObjectReference, std::shared_ptr<OCG>, ReferenceLess>;

  // Raises CObjects_Exception (22) without OCGs or D, std::runtime_error "Bad object type" for
  // a configuration that is not a dictionary. A group that cannot be read (not a dictionary, a
  // Type other than OCG, no reference to key it by) is left out and the rest load.
  OCProperties(PDFFile& file, const PDFObject& object);
  ~OCProperties() override;
  OCProperties(const OCProperties&) = delete;
  OCProperties& operator=(const OCProperties&) = delete;

  // Writes every group, D and Configs, then a new properties dictionary; its reference.
  std::shared_ptr<PDFObjectReference> Save() override;

  std::shared_ptr<OCG> FindOCG(const PDFObjectReference& reference) const;
  std::shared_ptr<OCConfig> GetDefaultConfig() const { return defaultConfig_; }
  const std::vector<std::shared_ptr<OCConfig>>& GetConfigs() const { return configs_; }
  // The groups in reference order.
  const GroupMap& GetGroups() const { return groups_; }
  // The groups in the order OCGs lists them, each once (where it first appears).
  const std::vector<std::shared_ptr<OCG>>& GetGroupsInFileOrder() const { return fileOrder_; }
  // The first group in reference order; null without groups.
  OCG* GetFirstOCG() const;
  // The group after this one in reference order; null after the last or for an unknown group.
  OCG* GetNextOCG(const OCG* group) const;

  // The properties of the repository's document; null when it has none.
  static std::shared_ptr<OCProperties> Of(const Repository* repository);
  // The document service that builds the properties from the catalog's entry.
  static std::function<std::shared_ptr<IDocumentOptionalContent>(Document&, const PDFObject&)> Factory();

 private:
  PDFFile& file_;
  GroupMap groups_;
  std::vector<std::shared_ptr<OCG>> fileOrder_;
  std::shared_ptr<OCConfig> defaultConfig_;
  std::vector<std::shared_ptr<OCConfig>> configs_;
};

}  // namespace Core
