// A signature field signed with the mouse alone under a reparenting window manager: the edit tool
// from the ribbon, a click on the field, the Properties pane slid out from its tab, a digital ID
// picked in the Certificate Name row's drop-down list, a Reason typed into its row, then Ctrl+S.
// The pane stays out all the while; pdfsig finds the signature valid with that signer, and qpdf
// reads the reason in it.
// Runs only under scripts/screenshot (Xvfb, xcb) with openbox.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/signatures/signature_certificate.h"
#include "core/forms/signatures/signature_certificate_list.h"
#include "core/forms/signatures/signature_toolkit.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/tests/gui/filled_form.h"
#include "main/app/tests/screenshot/in_process_program.h"
#include "main/app/tests/screenshot/program_with_document.h"
#include "main/app/tests/screenshot/window_manager.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/command/command_ids.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_binding.h"
#include "main/frame/windows/main_frame.h"
#include "main/panes/lists/pane_manager.h"
#include "main/panes/lists/properties_view.h"
#include "platform/child_process.h"
#include "platform/ui/property_grid_window.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/qpdf_json.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/tool_runner.h"

namespace signing_with_the_mouse_xvfb_test {
namespace {

using namespace std::chrono_literals;
using XdotoolDriver::Xdo;

// make_signature_fixture.py's field "approval", in points.
const Math::Rectangle kApproval(72, 660, 272, 600);

void ClickAt(int x, int y) {
  Xdo({"mousemove", std::to_string(x), std::to_string(y)});
  KeloTest::ProcessEvents();
  Xdo({"click", "1"});
}

void ClickMiddle(const Math::RECT& rect) { ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

// The control with the command id anywhere below `parent` in the ribbon; 0 when there is none.
int FindDeep(const Platform::Ui::RibbonHost& host, int parent, int id) {
  for (const int handle : host.Children(parent)) {
    if (host.GetId(handle) == id) return handle;
    if (const int found = FindDeep(host, handle, id)) return found;
  }
  return 0;
}

// The pane's row named `name` under the category `category`; null when it shows none.
Controls::PropertyRow* RowNamed(Panes::PropertiesView& pane, const std::wstring& category, const std::wstring& name) {
  for (const int group : pane.Grid().Categories()) {
    if (pane.Grid().GetCaption(group) != category) continue;
    for (const int handle : pane.Grid().Children(group))
      if (Controls::PropertyRow* row = pane.RowOf(handle); row && row->GetProperty().name == name) return row;
  }
  return nullptr;
}

// Where the row's value shows on the desktop.
Math::RECT ValueOnScreen(Panes::PropertiesView& pane, const Controls::PropertyRow& row) {
  const Math::RECT local = pane.Grid().ValueRect(row.Handle());
  const Math::IntegerPoint topLeft = Platform::Ui::ClientToScreen(pane.Grid(), {local.left, local.top});
  return {topLeft.x, topLeft.y, topLeft.x + (local.right - local.left), topLeft.y + (local.bottom - local.top)};
}

TEST(SigningWithTheMouseXvfbOracleTest, AnIdentityPickedAndAReasonTypedInTheSlidOutPaneSignAtCtrlS) {
  if (!XdotoolDriver::ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
  KELO_REQUIRE_TOOL("xdotool");
  KELO_REQUIRE_TOOL("openbox");
  KELO_REQUIRE_TOOL("pdfsig");
  KELO_REQUIRE_TOOL("qpdf");
  const XdotoolDriver::WindowManager manager;
  ASSERT_TRUE(manager.Running()) << "openbox did not take the screen";
  XdotoolDriver::ProgramHome home;
  KeloTest::ScopedEnv homeVariable{"HOME", home.scratch.Path().string()};
  const auto file = home.scratch / "Contrato.pdf";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/annots/widgets/tests/make_signature_fixture.py").string(), file.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";
  // A digital ID of the store beside the one made for an empty store.
  auto& identities = Core::SignatureCertificateList::Instance();
  auto identity = std::make_shared<Core::SignatureCertificate>();
  identity->SetName(L"Zoë Signer");
  ASSERT_TRUE(Core::SignatureToolkit::Instance().CreateCertificate(identity));
  const int picked = identities.Add(identity);
  ASSERT_GE(picked, 1);

  InProcessProgram::ProgramWithDocument program;
  ASSERT_TRUE(program.Open(file));
  Documents::DocumentViewBinding* binding = program.binding;
  View::DocumentView& view = binding->GetView();
  ASSERT_TRUE(InProcessProgram::PagesShown(view)) << "the page was not shown";
  Frame::MainFrame& frame = *program.frame;
  Panes::PaneManager& panes = *frame.GetPaneManager();
  const auto pane = std::dynamic_pointer_cast<Panes::PropertiesView>(
      program.services.Documents()->Documents().front()->GetPropertiesView());
  ASSERT_NE(pane, nullptr);
  auto* form = dynamic_cast<Core::AcroForm*>(binding->GetCoreDocument()->GetAcroForm());
  ASSERT_NE(form, nullptr);
  const auto signature = std::dynamic_pointer_cast<Core::SignatureFormField>(form->FindField(L"approval"));
  ASSERT_NE(signature, nullptr);

  // The edit tool from the ribbon's first tab.
  auto* ribbon = dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
  ASSERT_NE(ribbon, nullptr);
  const int editButton =
      FindDeep(*ribbon, ribbon->Children(Platform::Ui::RibbonHost::kTabs).front(), CommandId::kEditMode);
  ASSERT_NE(editButton, 0);
  InProcessProgram::ClickControl(*ribbon, editButton);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return view.IsEditTool(); }, 10s)) << "the edit tool did not come on";

  // A click on the field selects it.
  const Math::IntegerPoint field =
      Platform::Ui::ClientToScreen(view.GetWindow(), FormFillTest::Middle(view, kApproval));
  ClickAt(field.x, field.y);
  auto& widgets = *binding->GetAnnotationManagers().widget;
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return widgets.GetCurrent() != nullptr; }, 10s))
      << "the field was not selected";

  // The Properties pane from its tab; it shows the field's rows.
  if (panes.GetSlidOut() != Panes::PaneManager::kProperties) {
    const Math::RECT tab = KeloTest::ButtonScreenRect(frame.Window(), L"Properties");
    ASSERT_LT(tab.left, tab.right) << "no Properties tab";
    ClickMiddle(tab);
  }
  const auto out = [&] { return panes.GetSlidOut() == Panes::PaneManager::kProperties; };
  ASSERT_TRUE(KeloTest::WaitUntil(out, 10s)) << "the pane did not slide out";
  Controls::PropertyRow* name = nullptr;
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return (name = RowNamed(*pane, L"Certificate", L"Name")) != nullptr; }, 10s));
  ASSERT_TRUE(InProcessProgram::ShownSettled(pane->Grid()));

  // Name: a click on the value opens its drop-down; a click on the ID's row picks it.
  const Math::RECT nameValue = ValueOnScreen(*pane, *name);
  ASSERT_LT(nameValue.left, nameValue.right);
  ClickMiddle(nameValue);
  if (!KeloTest::WaitUntil([] { return KeloTest::IsPopupOpen(); }, 3s)) {
    // The first click made the editor: its arrow at the right end opens the list.
    ClickAt(nameValue.right - 6, (nameValue.top + nameValue.bottom) / 2);
  }
  ASSERT_TRUE(KeloTest::WaitUntil([] { return KeloTest::IsPopupOpen(); }, 10s)) << "the list did not open";
  EXPECT_TRUE(out()) << "the pane went back as the list opened";
  Math::RECT entry;
  ASSERT_TRUE(KeloTest::WaitUntil(
      [&] {
        entry = KeloTest::PopupRowScreenRect(picked);
        return entry.left < entry.right;
      },
      10s));
  ClickMiddle(entry);
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return signature->GetCertificate() == identity; }, 10s))
      << "the ID was not picked";
  EXPECT_TRUE(out()) << "the pane went back as the ID was picked";

  // Reason: clicked and typed; Return ends the edit and the row keeps the text.
  const std::wstring reasonText = L"Approved by the board";
  Controls::PropertyRow* reason = RowNamed(*pane, L"Signature", L"Reason");
  ASSERT_NE(reason, nullptr);
  ASSERT_TRUE(InProcessProgram::ShownSettled(pane->Grid()));
  ClickMiddle(ValueOnScreen(*pane, *reason));
  KeloTest::ProcessEvents();
  Xdo({"type", "--delay", "30", "Approved by the board"});
  Xdo({"key", "Return"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return signature->GetReason() == reasonText; }, 10s))
      << "the reason is \"" << std::string(signature->GetReason().begin(), signature->GetReason().end()) << "\"";
  reason = RowNamed(*pane, L"Signature", L"Reason");
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ(pane->Grid().GetValueText(reason->Handle()), reasonText) << "the row does not show what was typed";
  EXPECT_TRUE(out()) << "the pane went back as the reason was typed";

  // Ctrl+S signs at the save.
  Xdo({"key", "ctrl+s"});
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return !binding->GetDocument()->IsModified(); }, 30s)) << "not saved";
  EXPECT_TRUE(out()) << "the pane went back at the save";
  const auto checked = KeloTest::RunTool("pdfsig", {"-nocert", file.string()});
  EXPECT_NE(checked.output.find("Signature is Valid."), std::string::npos) << checked;
  EXPECT_NE(checked.output.find("Signer Certificate Common Name: Zoë Signer"), std::string::npos) << checked;
  // pdfsig does not print the reason: the signature dictionary holds it, as qpdf reads it.
  std::string stored;
  const KeloTest::Json objects = KeloTest::QpdfObjectsReport(file);
  for (const auto& [key, object] : objects.items())
    if (object.contains("value") && object["value"].is_object() && object["value"].value("/Type", "") == "/Sig")
      stored = object["value"].value("/Reason", "");
  EXPECT_EQ(stored, "u:Approved by the board");
  program.Close();
}

}  // namespace
}  // namespace signing_with_the_mouse_xvfb_test
