// The font face command in the program with a document open: its gallery lists the document's
// families and the installed ones (each a family fontconfig lists), the command is offered with
// the edit tool only, a pick goes to the selected text as one undoable step (saved, qpdf checks it,
// pdffonts lists the face's subset and pdftotext reads the same words), and the language
// command puts the caret's typing attributes back to the language's defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "common/text_conversion.h"
#include "core/objects/write/save_context.h"
#include "core/text/caret.h"
#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/document/tests/gui/opened_program.h"
#include "main/ribbon/galleries/gallery_item_font_face.h"
#include "main/ribbon/galleries/text_font_selector.h"
#include "platform/ui/gallery_items.h"
#include "testing/samples.h"
#include "testing/tool_runner.h"

namespace program_font_face_test {
namespace {

// Every name fontconfig gives a family ("DejaVu Sans,DejaVu Sans Condensed" names two).
std::set<std::string> FontconfigFamilies() {
  const KeloTest::ToolResult listed = KeloTest::RunTool("fc-list", {":", "family"});
  EXPECT_TRUE(listed.Succeeded()) << listed;
  std::set<std::string> names;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream parts(line);
    for (std::string name; std::getline(parts, name, ',');) names.insert(name);
  }
  return names;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

const Ribbon::TextFontSelector* FontSelector() {
  for (Command::ActionControl* control : Command::ActionRegistry::Get(CommandId::kFontFace)->GetControls())
    if (const auto* selector = dynamic_cast<const Ribbon::TextFontSelector*>(control)) return selector;
  return nullptr;
}

TEST(ProgramFontFaceOracleTest, TheGalleryThePickAndTheTypingAttributes) {
  KELO_REQUIRE_TOOL("fc-list");
  KELO_REQUIRE_TOOL("pdffonts");
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::OpenedProgram program;
  ASSERT_TRUE(program.Open(sample));
  const std::shared_ptr<Command::Action> fontFace = Command::ActionRegistry::Get(CommandId::kFontFace);
  ASSERT_NE(fontFace, nullptr);
  View::DocumentView& view = program.binding->GetView();

  // Offered with the edit tool, not with the hand.
  view.SetTool(Command::Tool::kHand);
  Command::ActionRegistry::Refresh(CommandId::kFontFace);
  EXPECT_FALSE(fontFace->IsEnabled());
  view.SetTool(Command::Tool::kEdit);
  Command::ActionRegistry::Refresh(CommandId::kFontFace);
  EXPECT_TRUE(fontFace->IsEnabled());

  // The document's families under their heading, then the installed ones, every one of which
  // fontconfig lists.
  const std::shared_ptr<Platform::Ui::GalleryItems> gallery = program.Frame().Gallery(CommandId::kFontFaceGallery);
  ASSERT_NE(gallery, nullptr);
  std::vector<std::wstring> labels;
  std::vector<std::string> documentFamilies, systemFamilies;
  const Ribbon::CGallery_Item_Font_Face* installed = nullptr;
  for (std::size_t i = 0; i < gallery->Count(); ++i) {
    const Platform::Ui::GalleryItem& item = *gallery->At(i);
    if (item.IsLabel()) {
      labels.push_back(item.GetCaption());
    } else if (const auto* face = dynamic_cast<const Ribbon::CGallery_Item_Font_Face*>(&item)) {
      (labels.size() == 1 ? documentFamilies : systemFamilies).push_back(face->GetFamily().name);
      if (labels.size() == 2 && !installed) installed = face;
    }
  }
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"Document Fonts", L"System Fonts"}));
  EXPECT_EQ(documentFamilies, std::vector<std::string>{"Times"});  // pdffonts: Times-Roman
  ASSERT_FALSE(systemFamilies.empty());
  const std::set<std::string> listed = FontconfigFamilies();
  for (const std::string& family : systemFamilies) EXPECT_TRUE(listed.count(family)) << family;

  // A pick of an installed family goes to the selected text: one undoable step, the document
  // modified, the selector showing the family at the caret.
  ASSERT_NE(installed, nullptr);
  // A copy: the pick refills the gallery.
  const Core::FontFamily picked = installed->GetFamily();
  auto& caret = dynamic_cast<Core::CCaret&>(program.document->GetCaret());
  caret.SelectPages(0, 0);
  ASSERT_TRUE(caret.HasSelection());
  const int steps = program.document->GetActionHistory().GetLast();
  Command::ActionRegistry::RunWith(CommandId::kFontFace, Command::Params<Core::FontFamily>(picked));
  EXPECT_EQ(program.document->GetActionHistory().GetLast(), steps + 1);
  EXPECT_TRUE(program.document->IsModified());
  EXPECT_EQ(caret.GetTextProperties().family.name, picked.name);
  Command::Params<Core::FontFamily> shown{Core::FontFamily()};
  fontFace->GetValue(shown);
  EXPECT_EQ(shown.value, picked);
  ASSERT_NE(FontSelector(), nullptr);
  EXPECT_EQ(FontSelector()->GetText(), Common::Utf8ToWide(picked.name));
  EXPECT_GE(FontSelector()->GetSelected(), 0);
  {
    // Saved, the text is the same words in an embedded subset of the installed face.
    const std::filesystem::path saved = program.scratch.Path() / "font.pdf";
    Core::SaveContext context;
    ASSERT_EQ(program.document->SaveTo(saved, false, context), Core::Document::kSaved)
        << program.document->GetLastSaveError();
    const KeloTest::ToolResult check = KeloTest::RunTool("qpdf", {"--check", saved.string()});
    EXPECT_TRUE(check.QpdfSucceeded()) << check << check.output;
    const KeloTest::ToolResult fonts = KeloTest::RunTool("pdffonts", {saved.string()});
    std::string postScript = picked.name;
    std::erase(postScript, ' ');
    EXPECT_NE(fonts.output.find("+" + postScript), std::string::npos) << fonts.output;
    // The wider face may wrap the block's line: the words compare.
    EXPECT_EQ(Words(KeloTest::RunTool("pdftotext", {saved.string(), "-"}).output),
              Words(KeloTest::RunTool("pdftotext", {sample.string(), "-"}).output));
  }
  // A family the gallery does not hold clears the selection and leaves the text.
  Command::ActionRegistry::RefreshWith(CommandId::kFontFace,
                                       Command::Params<Core::FontFamily>(Core::FontFamily{"No Such Family", 1}));
  EXPECT_EQ(FontSelector()->GetSelected(), -1);
  EXPECT_EQ(FontSelector()->GetText(), Common::Utf8ToWide(picked.name));

  // Choosing the current language again still resets the typing attributes, and the font
  // controls show them.
  caret.CollapseSelection();
  Core::FontAttributes big;
  big.size = 30;
  caret.MergeTypingAttributes(big);
  caret.SetBoundContainer(nullptr);
  Command::ActionRegistry::RunWith(CommandId::kLanguage, Command::Params<unsigned int>(2431));
  EXPECT_EQ(Common::LocalizationManager::Instance().GetCurrentLanguage(), 0);
  EXPECT_EQ(caret.GetTypingAttributes().size, 14.0f);
  EXPECT_EQ(caret.GetTypingAttributes().family.name, "Times New Roman");
  EXPECT_EQ(FontSelector()->GetText(), L"Times New Roman");
}

}  // namespace
}  // namespace program_font_face_test
