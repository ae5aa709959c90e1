#pragma once
// The reportlab form fixture (make_form_fixture.py) opened in a window-less view, with the
// places of its widgets and the values of its fields.

#include <gtest/gtest.h>

#include <string>

#include "common/math/point.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "main/annots/tests/annots_fixture.h"
#include "main/annots/widgets/gui_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace WidgetsTest {

// Written once per test program.
inline const std::string& FormFixture() {
  static const std::string bytes = [] {
    const KeloTest::ScratchFolder folder;
    const auto out = folder / "form.pdf";
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/annots/widgets/tests/make_form_fixture.py").string(), out.string()});
    EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";
    return KeloTest::ReadFile(out);
  }();
  return bytes;
}

// Inside each widget of the fixture, page space.
const Math::Point kOnAgree(81, 709);
const Math::Point kOnSize[] = {{81, 659}, {121, 659}, {161, 659}};
const Math::Point kOnRun(340, 712);
const Math::Point kBeside(500, 300);
// The list box's rows are 12 units high from 2 inside its top; the combo box's button is its
// right 12 units inside the border.
const Math::Rectangle kColourRect(72, 576, 222, 520);
const Math::Point kOnColour(100, 560);
const Math::Point kOnCity(100, 470);
const Math::Point kOnCityButton(215, 470);

struct FormView : AnnotsTest::AnnotatedView {
  FormView() : AnnotatedView(FormFixture()) {
    if (loaded) managers.widget->Rebuild(view);
  }
  Annots::GUIWidgetAnnotationsManager& Widgets() { return *managers.widget; }
  Core::AcroForm& Form() { return dynamic_cast<Core::AcroForm&>(*document.GetAcroForm()); }
  std::wstring Value(const wchar_t* name) {
    const auto field = Form().FindField(name);
    return field ? field->GetValue() : L"(no field)";
  }
  void Click(const Math::Point& point) {
    Widgets().OnButtonDown(point, 0);
    Widgets().OnButtonUp(point, 0);
  }
  // Gives the focus to the widget at the point without clicking it.
  Annots::GUIWidgetAnnotation* Focus(const Math::Point& point) {
    auto* widget = static_cast<Annots::GUIWidgetAnnotation*>(Widgets().HitTest(point, 0));
    Widgets().Activate(widget);
    return widget;
  }
  // The undo steps the document holds.
  int Steps() { return document.GetActionHistory().GetLast() + 1; }
};

}  // namespace WidgetsTest
