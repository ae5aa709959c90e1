#pragma once
// The signature fixture (make_signature_fixture.py: two unsigned signature fields, "approval" with
// /P and "witness" without) opened in a window-less view with its widgets built.

#include <gtest/gtest.h>

#include <string>

#include "common/math/point.h"
#include "main/annots/tests/annots_fixture.h"
#include "main/annots/widgets/gui_signature_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace WidgetsTest {

// Written once per test program.
inline const std::string& SignatureFixture() {
  static const std::string bytes = [] {
    const KeloTest::ScratchFolder folder;
    const auto out = folder / "signature.pdf";
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/annots/widgets/tests/make_signature_fixture.py").string(), out.string()});
    EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";
    return KeloTest::ReadFile(out);
  }();
  return bytes;
}

// Inside the fixture's fields, page space.
const Math::Point kOnApproval(100, 630);
const Math::Point kOnWitness(100, 530);

struct SignatureView : AnnotsTest::AnnotatedView {
  explicit SignatureView(const std::string& bytes = SignatureFixture()) : AnnotatedView(bytes) {
    if (loaded) managers.widget->Rebuild(view);
  }
  Annots::GUISignatureWidgetAnnotation* At(const Math::Point& point) {
    return dynamic_cast<Annots::GUISignatureWidgetAnnotation*>(managers.widget->HitTest(point, 0));
  }
};

}  // namespace WidgetsTest
