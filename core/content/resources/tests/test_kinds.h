#pragma once
// Generic resource kinds for the resource tests: every kind takes any object and saves as its
// reference (or, made from a direct object, as a copy of it); colour-space names give one shared
// instance per family, as the real colour-space kind does.

#include <map>
#include <memory>
#include <string>

#include "core/content/resources/resource.h"
#include "core/document/document/repository.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_reference.h"

namespace Core::TestKinds {

class TestResource : public Resource {
 public:
  explicit TestResource(std::int32_t kind) : Resource(kind) {}

 protected:
  void DoLoad(const PDFObject&, Repository*) override {}
  std::unique_ptr<PDFObject> DoSave(Repository*) override { return CloneReference(); }
  void DoUnload() override {}
};

inline ResourceFactories Factories() {
  auto shared = std::make_shared<std::map<std::string, std::shared_ptr<TestResource>>>();
  ResourceFactories factories;
  for (std::int32_t kind = 0; kind < kResourceKindCount; ++kind) {
    factories[kind] = [kind, shared](Repository& repository, const PDFObject& object,
                                     const PDFObjectReference* reference) -> std::shared_ptr<IRepositoryResource> {
      if (kind == ERK_ColorSpace && object.GetType() == EPOT_Name) {
        const std::string& name = static_cast<const PDFObjectName&>(object).GetName();
        if (name != "DeviceGray" && name != "DeviceRGB" && name != "DeviceCMYK" && name != "Pattern") return nullptr;
        auto& instance = (*shared)[name];
        if (!instance) instance = std::make_shared<TestResource>(ERK_ColorSpace);
        return instance;
      }
      auto resource = std::make_shared<TestResource>(kind);
      resource->Load(reference ? static_cast<const PDFObject*>(reference) : &object, &repository);
      return resource;
    };
  }
  return factories;
}

}  // namespace Core::TestKinds
