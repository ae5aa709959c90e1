#pragma once
// The optional-content test of a piece of content: the object behind an OC entry (of a form or
// image XObject, of an annotation) or behind the property name of a marked-content sequence.
// In the file it is a membership dictionary (Type OCMD: groups, policy P, expression VE) or a
// single group (Type OCG). It is the Properties kind of page resource; a Properties resource
// of any other type loads nothing, is visible and is written back as it was read.
//
// IsVisible reads the current states of the default configuration on every call, without a
// lock (see oc_config.h), so that switching a layer shows at the next drawing.

#include <memory>
#include <mutex>
#include <vector>

#include "core/annots/optional_content/oc_config.h"
#include "core/content/elements/content_visibility.h"
#include "core/content/resources/resource.h"
#include "core/document/document/resource_repository.h"
#include "core/objects/model/pdf_object_array.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {

class OCG;
class OCProperties;
class Repository;

class OCMembership : public Resource, public IContentVisibility {
 public:
  // Expressions nested deeper than this count as absent.
  static constexpr int kMaxExpressionDepth = 64;

  OCMembership();
  ~OCMembership() override;

  void LoadDictionary(const PDFObject& object, Repository* repository);
  // Writes the membership as an OCMD dictionary over its saved reference, or as a new object
  // whose reference becomes the saved one; the saved reference.
  std::unique_ptr<PDFObjectReference> WriteObject(Repository* repository);
  void Clear();

  // Without properties every membership is visible; with an expression its value; otherwise the
  // policy over the groups (AnyOn without one); no groups is visible.
  bool IsVisible() const;
  bool IsContentVisible() const override { return IsVisible(); }

  const std::vector<std::shared_ptr<OCG>>& GetGroups() const { return groups_; }
  const PDFObjectName* GetPolicy() const { return policy_.get(); }
  const PDFObjectArray* GetVisibilityExpression() const { return expression_.get(); }
  const PDFObjectReference* GetSavedReference() const { return savedReference_.get(); }

  // The factory of the Properties kind for a document's repository.
  static ResourceFactory Factory();

 protected:
  void DoLoad(const PDFObject& object, Repository* repository) override;
  std::unique_ptr<PDFObject> DoSave(Repository* repository) override;
  void DoUnload() override { Clear(); }

 private:
  enum class Source { kNone, kMembership, kGroup };

  bool EvaluateVE(const PDFObjectArray& expression, const OCConfig& config, const OCConfig::StateMap& states,
                  int depth) const;
  void AddGroup(const PDFObject& entry);

  std::unique_ptr<PDFObjectReference> savedReference_;
  std::shared_ptr<OCProperties> properties_;
  std::vector<std::shared_ptr<OCG>> groups_;
  std::unique_ptr<PDFObjectName> policy_;
  std::unique_ptr<PDFObjectArray> expression_;
  Source source_ = Source::kNone;
  std::mutex lock_;
};

}  // namespace Core
