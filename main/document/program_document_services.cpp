#include "main/document/program_document_services.h"

#include <memory>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/appearance_streams/predefined_app_streams_man.h"
#include "core/annots/optional_content/oc_membership.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/patterns/pattern.h"
#include "core/content/shadings/shading.h"
#include "core/content/xobjects/type3_font_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/cid/composite_font_constructors.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/page/page/page_support.h"

Core::DocumentServices ProgramDocumentServices() {
  Core::DocumentServices services;
  services.createOptionalContent = Core::OCProperties::Factory();
  services.resourceFactories[Core::ERK_Properties] = Core::OCMembership::Factory();
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
  services.resourceFactories[Core::ERK_XObject] = Core::MakeXObjectFactory();
  services.resourceFactories[Core::ERK_Shading] = Core::Shading::Factory();
  services.resourceFactories[Core::ERK_Pattern] = Core::Pattern::Factory();
  Core::FontConstructors fonts;
  Core::AddSimpleFontConstructors(fonts);
  Core::AddCompositeFontConstructors(fonts);
  Core::Type3FontResource::AddConstructor(fonts);
  services.resourceFactories[Core::ERK_Font] =
      Core::FontRepository::MakeFactory(std::make_shared<Core::FontRepository>(std::move(fonts)));
  // The built-in note icons and stamps; no stamp gallery waits for the background loader yet.
  services.createPredefinedAppStreams = Core::PredefinedAppStreamsMan::Factory();
  // Pages with their annotations and loader, one renderer worker per processor and the
  // thumbnail renderer.
  Core::PageSupport support;
  support.createAnnotations = Core::AnnotationsManager::PageFactory();
  Core::PageSupport::Install(services, std::move(support));
  return services;
}
