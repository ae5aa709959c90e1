#pragma once
// A document for the printing tests, opened with what drawing its pages needs: colour spaces,
// graphics states, XObjects, simple fonts and the page support.

#include <filesystem>
#include <memory>
#include <utility>

#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/page/page/page_support.h"
#include "testing/open_document.h"

namespace PrintTest {

inline std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  Core::DocumentServices services;
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
  services.resourceFactories[Core::ERK_XObject] = Core::MakeXObjectFactory();
  services.resourceFactories[Core::ERK_Font] =
      Core::FontRepository::MakeFactory(std::make_shared<Core::FontRepository>(Core::SimpleFontConstructors()));
  Core::PageSupport::Install(services, {});
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  document->Load(path);
  return document;
}

}  // namespace PrintTest
