/*
 * Maps a subtype name to a function that builds its annotation, and falls back to a plain
 * annotation for names that have none. Default fills the table and Shared runs it once behind a
 * const pointer, so lookups from different pages read one table that no longer changes.
 */
#include "core/annots/annotations/annotation_factory.h"

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/trap_net_annotation.h"
#include "core/annots/markup/markup_annotation_types.h"
#include "core/annots/shapes/shape_annotation_types.h"

namespace Core {

AnnotationFactory AnnotationFactory::Default() {
  AnnotationFactory factory;
  factory.Register("TrapNet", [](Repository* repository, const PDFObjectDictionary&) {
    return std::make_shared<TrapNetAnnotation>(repository);
  });
  RegisterMarkupAnnotations(factory);
  RegisterShapeAnnotations(factory);
  return factory;
}

std::shared_ptr<const AnnotationFactory> AnnotationFactory::Shared() {
  static const std::shared_ptr<const AnnotationFactory> shared = std::make_shared<const AnnotationFactory>(Default());
  return shared;
}

void AnnotationFactory::Register(const std::string& subtype, Create create, bool ownsPopup) {
  // Replaces the whole entry, so registering a subtype again also resets its pop-up flag to the
  // value passed, false when omitted.
  entries_[subtype] = Entry{std::move(create), ownsPopup};
}

std::shared_ptr<Annotation> AnnotationFactory::Make(const std::string& subtype, Repository* repository,
                                                    const PDFObjectDictionary& dictionary) const {
  const auto it = entries_.find(subtype);
  if (it != entries_.end() && it->second.create) {
    // An empty creator or a null result falls through to the plain annotation, so callers can use
    // what Make answers without a null test.
    if (std::shared_ptr<Annotation> annotation = it->second.create(repository, dictionary)) return annotation;
  }
  return std::make_shared<Annotation>(repository, Annotation::kOther);
}

bool AnnotationFactory::OwnsPopup(const std::string& subtype) const {
  const auto it = entries_.find(subtype);
  return it != entries_.end() && it->second.ownsPopup;
}

}  // namespace Core
