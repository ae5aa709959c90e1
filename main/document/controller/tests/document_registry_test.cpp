/*
 * Checks which controller a registry gives out while a document is loading and what it keeps
 * afterwards. Open gets a controller from the factory, passes it to a callback and files it under
 * the document that the callback returns. During the callback the new controller is found under
 * nullptr, and that slot must be empty again however the open ends.
 */
#include "main/document/controller/document_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "main/document/controller/document_controller.h"
#include "main/document/files/pdf_document.h"
#include "main/document/tests/fake_document_ui.h"

namespace document_registry_test {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  DocumentTest::FakeUi ui;
  // The factory lambda reads ui through this each time it runs, so ui is declared before the
  // registry and outlives it.
  Documents::DocumentRegistry registry{[this] { return Documents::DocumentController::Create(ui, {}); }};
  Documents::PDFDocument first{ui};
};

TEST_F(RegistryTest, TheOpeningSlotHoldsTheNewControllerOnlyDuringTheOpen) {
  std::shared_ptr<Documents::DocumentController> seen;
  const auto controller = registry.Open([&](const std::shared_ptr<Documents::DocumentController>& opening) {
    seen = registry.GetDocumentController(nullptr);
    EXPECT_EQ(seen, opening);
    return &first;
  });
  EXPECT_EQ(controller, seen);
  EXPECT_EQ(registry.GetDocumentController(nullptr), nullptr);
  EXPECT_EQ(registry.GetDocumentController(&first), controller);

  // A document registered already keeps its controller; the new one is dropped.
  EXPECT_EQ(registry.Open([&](const auto&) { return &first; }), controller);
  EXPECT_EQ(registry.Documents().size(), 1u);
  registry.Unregister(&first);
  EXPECT_TRUE(registry.Documents().empty());
}

TEST_F(RegistryTest, AFailedOrNestedOpenLeavesNoControllerBehind) {
  EXPECT_EQ(registry.Open([](const auto&) { return nullptr; }), nullptr);
  EXPECT_THROW(registry.Open([](const auto&) -> Documents::PDFDocument* { throw std::runtime_error("load"); }),
               std::runtime_error);
  // The inner Open starts while the outer one still occupies the slot and throws std::logic_error,
  // which leaves through the outer callback. The checks below then cover all three failures at
  // once: null result, exception and nesting.
  EXPECT_THROW(registry.Open([&](const auto&) {
    return registry.Open([&](const auto&) { return &first; }).get() ? &first : nullptr;
  }),
               std::logic_error);
  EXPECT_EQ(registry.GetDocumentController(nullptr), nullptr);
  EXPECT_TRUE(registry.Documents().empty());
}

}  // namespace
}  // namespace document_registry_test
