#include "core/engine/engine_services.h"

#include <memory>
#include <utility>

#include "core/analysis/copy/selection_copy.h"
#include "core/analysis/text/text_block_builder.h"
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
#include "core/forms/fields/acro_form.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page_support.h"
#include "core/text/caret.h"
#include "core/text/colontitle_text_finder.h"

namespace Core {

DocumentServices EngineServices() {
  DocumentServices services;
  services.createOptionalContent = OCProperties::Factory();
  services.createForm = AcroForm::Factory();
  services.resourceFactories[ERK_Properties] = OCMembership::Factory();
  services.resourceFactories[ERK_ColorSpace] = ColorSpace::Factory();
  services.resourceFactories[ERK_ExtGState] = ExtGStateResource::Factory();
  services.resourceFactories[ERK_XObject] = MakeXObjectFactory();
  services.resourceFactories[ERK_Shading] = Shading::Factory();
  services.resourceFactories[ERK_Pattern] = Pattern::Factory();
  FontConstructors fonts;
  AddSimpleFontConstructors(fonts);
  AddCompositeFontConstructors(fonts);
  Type3FontResource::AddConstructor(fonts);
  services.resourceFactories[ERK_Font] =
      FontRepository::MakeFactory(std::make_shared<FontRepository>(std::move(fonts)));
  // The program gives its own report of built stamps (the stamps gallery redraws).
  services.createPredefinedAppStreams = PredefinedAppStreamsMan::Factory();
  // Each document gets its own header/footer manager.
  services.createColontitles = CoreColontitleMng::Factory(std::make_shared<ColontitleTextFinder>());
  // Each document gets its text caret.
  services.createCaret = CCaret::Factory();
  PageSupport support;
  support.createAnnotations = AnnotationsManager::PageFactory();
  support.buildTextBlocks = &BuildContentTextBlocks;
  support.buildMergedTextBlock = &BuildMergedTextBlock;
  support.copySelection = SelectionCopy::Make();
  PageSupport::Install(services, std::move(support));
  return services;
}

}  // namespace Core
