#pragma once
// What the document's repository needs of a resource it shares: its kind, whether its data is
// loaded, the reference it is shared under, and dropping and reloading its data. Core::Resource
// (core/content/resources) implements it; the repository sits below the content layer and sees
// resources only through this interface.

#include <cstdint>

namespace Core {

class PDFObjectReference;
class Repository;

class IRepositoryResource {
 public:
  virtual ~IRepositoryResource() = default;

  virtual std::int32_t GetKind() const = 0;
  virtual bool IsLoaded() const = 0;
  // The reference the resource was loaded from or last saved to; null for a resource made from
  // a direct object or in memory.
  virtual const PDFObjectReference* GetReference() const = 0;
  // Keeps a copy of the reference (none for null).
  virtual void SetReference(const PDFObjectReference* reference) = 0;
  // Loads the data again from the reference when it is not loaded; a failure leaves the resource
  // unloaded and is not reported.
  virtual void Reload(Repository& repository) = 0;
  // Drops the loaded data when the resource has a reference to load it from again.
  virtual void Release() = 0;

 protected:
  IRepositoryResource() = default;
  IRepositoryResource(const IRepositoryResource&) = default;
  IRepositoryResource& operator=(const IRepositoryResource&) = default;
};

}  // namespace Core
