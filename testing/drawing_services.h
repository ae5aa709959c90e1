#pragma once
// The document services a test needs to draw pages: colour spaces, graphics states, XObjects,
// simple fonts and the page support it is given.

#include <memory>
#include <utility>

#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/document/document/document_services.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/page/page/page_support.h"

namespace KeloTest {

inline Core::DocumentServices DrawingServices(Core::PageSupport support = {}) {
  Core::DocumentServices services;
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
  services.resourceFactories[Core::ERK_XObject] = Core::MakeXObjectFactory();
  services.resourceFactories[Core::ERK_Font] =
      Core::FontRepository::MakeFactory(std::make_shared<Core::FontRepository>(Core::SimpleFontConstructors()));
  Core::PageSupport::Install(services, std::move(support));
  return services;
}

}  // namespace KeloTest
