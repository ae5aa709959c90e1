#pragma once
// How a page's annotation manager asks the interactive form for the field that owns a widget, and
// for that field's widget object, so that field and page share one widget. The form implements
// it (the document's form is asked for it); without it every widget loads unbound.

#include <cstdint>
#include <memory>

namespace Core {

class PDFObjectDictionary;
class PDFObjectReference;
class WidgetAnnotation;

class IWidgetField {
 public:
  virtual ~IWidgetField() = default;
  // The field's widget whose reference has this object number; null when it has none.
  virtual std::shared_ptr<WidgetAnnotation> FindWidget(std::int32_t objectNumber) = 0;
  // A new widget of the field, loaded from the dictionary, kept by the field.
  virtual std::shared_ptr<WidgetAnnotation> CreateWidget(const PDFObjectDictionary& dictionary,
                                                         const PDFObjectReference& reference) = 0;
};

class IWidgetFieldBinding {
 public:
  virtual ~IWidgetFieldBinding() = default;
  // The field whose widget this is (among the fields and their descendants); null when none.
  virtual std::shared_ptr<IWidgetField> FindFieldOfWidget(const PDFObjectReference& widget) = 0;
};

}  // namespace Core
