#pragma once
// What running a Hide action needs of the document's interactive form and pages: the widgets of
// a field by its fully qualified name, and an annotation by the reference of its object. The
// form implements it; tests use a fake.

#include <memory>
#include <string>
#include <vector>

namespace Core {

class Annotation;
class PDFObjectReference;

class IFieldWidgetLookup {
 public:
  virtual ~IFieldWidgetLookup() = default;
  // Empty when no field has the name.
  virtual std::vector<std::shared_ptr<Annotation>> FindWidgetsOfField(const std::wstring& fullName) = 0;
  // Null when no loaded annotation is that object.
  virtual std::shared_ptr<Annotation> FindAnnotation(const PDFObjectReference& reference) = 0;
};

}  // namespace Core
