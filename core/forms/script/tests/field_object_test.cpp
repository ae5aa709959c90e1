// Field objects against a small form: the members that work, the stubs, and a Field that outlives
// its field.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/annots/annotations/widget_annotation.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/tests/script_test_support.h"
#include "core/forms/script/widget_text_color.h"
#include "testing/oracle_suite.h"
#include "testing/qpdf_json.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace JavaScript {
namespace field_object_test {
namespace {

using ScriptTest::ExpectAll;

// Runs scripts against the fields of a small form and checks both what the scripts read back and
// what the C++ field model holds afterwards. Each test opens an engine scope, has a form set up in
// a scratch folder and builds a DocumentScriptContext on the host holding the document. Locals are
// destroyed in reverse, so the context goes before its host and the engine goes last. State set by
// one script is visible to the next in the same context, which several tests build on. The last
// test saves the document and lets qpdf read the field.
TEST(FieldObjectTest, MembersReadAndChangeTheFieldAndItsWidgets) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  // The rows share one context and run in order, so t, r and none live on from the row that
  // declares them, and a value set in one row is the starting point of the next. The CMYK row
  // relies on this: that colour is not taken, and the grey of the row before is read again. Border
  // style names are matched by exact case, so 'Beveled' turns the beveled border solid. A name
  // without a field still gives an object, whose members read undefined and whose setters throw
  // nothing.
  ExpectAll(context, {
                         {L"var t = getField('txt'); t.borderStyle", L"dashed"},
                         {L"t.borderStyle = 'beveled'; t.borderStyle", L"beveled"},
                         {L"t.borderStyle = 'Beveled'; t.borderStyle", L"solid"},
                         {L"t.borderStyle = 'underline'; t.borderStyle = 'solid'; t.borderStyle", L"solid"},
                         {L"t.textColor.join()", L"RGB,0,0,1"},
                         {L"t.textColor = ['RGB', 1, 0, 0]; t.textColor.join()", L"RGB,1,0,0"},
                         {L"t.textColor = ['G', 0.5]; t.textColor.map(String).join()",
                          L"RGB,0.4980392156862745,0.4980392156862745,0.4980392156862745"},
                         {L"t.textColor = ['CMYK', 0, 0, 0, 1]; t.textColor.join()",
                          L"RGB,0.4980392156862745,0.4980392156862745,0.4980392156862745"},
                         {L"getField('a.b').name", L"b"},
                         {L"getField('a').name", L"a"},
                         {L"getField('radio').getArray().length + ',' + getField('txt').getArray()[0].name", L"1,txt"},
                         {L"getField('a').getArray().map(f => f.value).join()", L"bee"},
                         {L"t.charLimit = 4; t.charLimit", L"4"},
                         {L"[t.multiline, t.editable, t.commitOnSelChange].join()", L"false,false,false"},
                         {L"t.multiline = true; t.multiline", L"true"},
                         {L"t.value = 12; t.value", L"12"},
                         {L"[t.print, t.required, t.display, t.fillColor, t.strokeColor].join() === ',,,,'", L"true"},
                         {L"t.print = true; t.fillColor = ['RGB', 1, 1, 1]; typeof t.print", L"undefined"},
                         {L"[t.readonly, getField('a.b').readonly].join()", L"false,false"},
                         {L"t.readonly = 1; t.readonly", L"true"},
                         {L"getField('a').readonly = true; getField('a.b').readonly", L"false"},
                         {L"typeof t.setFocus() + typeof t.type", L"undefinedundefined"},
                         {L"var r = getField('radio'); r.hidden", L"false"},
                         {L"r.hidden = true; r.hidden", L"true"},
                         {L"var none = getField('nothing'); [typeof none, typeof none.value, typeof none.getArray()]"
                          L".join()",
                          L"object,undefined,undefined"},
                         {L"none.value = 'x'; none.borderStyle = 'inset'; typeof none.name", L"undefined"},
                     });
  // The checks below read the C++ form, so a setter that merely kept its value on the script
  // object would fail here.
  auto& form = FormTest::FormOf(*host->document);
  const auto text = form.FindField(L"txt");
  EXPECT_EQ(text->GetValue(), L"12");
  // Masked, because by now the read-only bit is set on the same field and a plain comparison would
  // fail.
  EXPECT_EQ(text->GetFlags() & Core::FormField::kMultiline, Core::FormField::kMultiline);
  EXPECT_EQ(text->GetFlags() & Core::FormField::kReadOnly, Core::FormField::kReadOnly);
  // 0.5 * 255 is 127.5, cut to 127, which is 0x7F in each channel under a full alpha byte. Read
  // back, 127 / 255 gives the 0.498 the script saw.
  EXPECT_EQ(WidgetTextColor::Get(*text->GetFirstWidget()), 0xFF7F7F7Fu);
  // One assignment to r.hidden has to reach each widget of the field.
  for (const auto& widget : form.FindField(L"radio")->GetWidgets())
    EXPECT_EQ(widget->GetFlags() & Core::Annotation::kHidden, Core::Annotation::kHidden);
}

// Forms keep state on their fields' objects between scripts and events (a Focus script marks the
// target, the Blur script reads the mark): each document has one object per field.
TEST(FieldObjectTest, AFieldsObjectKeepsWhatScriptsSetOnItForTheDocument) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  // A second document in the same engine with a field of the same name, to show that the per-field
  // objects are not shared across documents.
  const auto other = ScriptTest::FormHost(folder / "other.pdf");
  ASSERT_TRUE(host->document && other->document);
  DocumentScriptContext context(*host);
  DocumentScriptContext otherContext(*other);
  // f from the first row is compared by identity in the second. A child reached through getArray
  // is the same object as the one getField returns, while a name without a field gets a new object
  // on each call.
  ExpectAll(context, {
                         {L"var f = getField('txt'); f.foo = 1; getField('txt').foo", L"1"},
                         {L"getField('txt').foo + ',' + (getField('txt') === f)", L"1,true"},
                         {L"getField('a').getArray()[0] === getField('a.b')", L"true"},
                         {L"getField('nothing') === getField('nothing')", L"false"},
                     });
  EXPECT_EQ(otherContext.RunScript(L"typeof getField('txt').foo").text, L"undefined");
  const auto field = FormTest::FormOf(*host->document).FindField(L"txt");
  FieldEvent focus;
  focus.kind = FieldEventKind::kFocus;
  FieldEvent blur;
  blur.kind = FieldEventKind::kBlur;
  // The mark is set on event.target in one event and read in another, so it survives only if both
  // events hand out the same object.
  context.RaiseFieldEvent(field, focus, L"event.target.mark = 'focused'");
  context.RaiseFieldEvent(field, blur, L"var seen = event.target.mark");
  // `seen` was declared by the Blur script and is read here by a document script, so both run in
  // one global scope. The second half shows that event.target and getField('txt') are one object.
  EXPECT_EQ(context.RunScript(L"seen + ',' + getField('txt').mark").text, L"focused,focused");
}

TEST(FieldObjectTest, AFieldKeptAfterItsDocumentCloseReadsUndefined) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  // Takes one field directly and one through getArray while the document is open; reading "hello"
  // proves that the kept object worked before the close.
  EXPECT_EQ(context.RunScript(L"var kept = getField('txt'); var kids = getField('a').getArray(); kept.value").text,
            L"hello");
  // Only the document goes; the host and the context stay, and scripts must still run in it.
  host->document.reset();
  EXPECT_EQ(context
                .RunScript(L"[typeof kept.value, typeof kids[0].value, typeof kept.getArray(), typeof "
                           L"getField('txt'), typeof numPages].join()")
                .text,
            L"undefined,undefined,undefined,undefined,undefined");
  // An exception from either setter or the method would end the script before its last expression,
  // so the text 'still here' proves that none was thrown.
  EXPECT_EQ(context.RunScript(L"kept.value = 'x'; kept.hidden = true; kept.buttonSetCaption('c'); 'still here'").text,
            L"still here");
}

// The host's file dialog: a text field takes the chosen path, a cancelled dialog and other kinds
// keep their values, and a document gone while the dialog ran is left alone.
TEST(FieldObjectTest, BrowseForFileToSubmitStoresTheChosenPathInATextField) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  auto& form = FormTest::FormOf(*host->document);
  // The accented letters and the space check that the path reaches the field as text without loss.
  host->chosenFile = std::filesystem::path(u8"/home/user/r\u00e9sum\u00e9 1.pdf");
  EXPECT_EQ(context.RunScript(L"typeof getField('txt').browseForFileToSubmit()").text, L"undefined");
  EXPECT_EQ(form.FindField(L"txt")->GetValue(), L"/home/user/r\u00e9sum\u00e9 1.pdf");
  EXPECT_EQ(host->fileDialogs, 1);
  // An empty chosenFile plays the cancelled dialog.
  host->chosenFile.reset();
  context.RunScript(L"getField('a.b').browseForFileToSubmit()");
  EXPECT_EQ(form.FindField(L"a.b")->GetValue(), L"bee") << "a cancelled dialog changes nothing";
  // The count went up, so the value stayed because of the cancel and not because the dialog was
  // skipped.
  EXPECT_EQ(host->fileDialogs, 2);
  // A file is on offer again, so the unchanged values below cannot come from a cancel.
  host->chosenFile = std::filesystem::path("/tmp/x.pdf");
  context.RunScript(L"getField('radio').browseForFileToSubmit(); getField('nothing').browseForFileToSubmit()");
  EXPECT_EQ(host->fileDialogs, 2) << "only a text field asks";
  EXPECT_EQ(form.FindField(L"radio")->GetValue(), L"Off");
}

TEST(FieldObjectOracleTest, MultilineAndValueAreSaved) {
  KELO_REQUIRE_TOOL("qpdf");
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = ScriptTest::FormHost(folder / "form.pdf");
  ASSERT_TRUE(host->document);
  {
    // The context lives in this block alone and is gone before the document is saved.
    DocumentScriptContext context(*host);
    EXPECT_EQ(context.RunScript(L"getField('txt').multiline = true; getField('txt').value = 'saved'; 1").text, L"1");
  }
  ASSERT_TRUE(AnnotationTest::Save(*host->document, folder / "saved.pdf"));
  const auto report = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=acroform", (folder / "saved.pdf").string()});
  ASSERT_TRUE(report.QpdfSucceeded()) << report;
  const auto json = KeloTest::Json::parse(report.output);
  bool found = false;
  for (const auto& field : json["acroform"]["fields"]) {
    if (field["fullname"] != "txt") continue;
    found = true;
    // 4096 is bit 13 of the field flags, Multiline in the PDF standard; other bits are left out of
    // the comparison.
    EXPECT_EQ(field["fieldflags"].get<int>() & 4096, 4096);
    // qpdf's JSON puts "u:" before text strings.
    EXPECT_EQ(field["value"], "u:saved");
  }
  // Without this, a report that lacks the field would pass, since the loop would check nothing.
  EXPECT_TRUE(found) << report.output;
}

}  // namespace
}  // namespace field_object_test
}  // namespace JavaScript
