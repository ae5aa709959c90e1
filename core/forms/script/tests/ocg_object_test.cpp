// Layers as document scripts see them: getOCGs in the order of the group list, names as the
// script's own text both ways, states of the default configuration, and the host told of changes.

#include "core/forms/script/ocg_object.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/tests/script_test_support.h"
#include "testing/pdf_builder.h"

namespace JavaScript {
namespace ocg_object_test {
namespace {

using ScriptTest::ExpectAll;

// Groups 5, 6 and 7, listed 7, 5, 6; the name of 6 in three scripts and beyond the BMP. `config`
// is the default configuration.
std::string Layers(const std::string& config) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [7 0 R 5 0 R 6 0 R] /D " + config + " >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddObject(5, "<< /Type /OCG /Name (A) >>");
  // "Слой 中😀" as UTF-16BE.
  pdf.AddObject(6, "<< /Type /OCG /Name <FEFF0421043B043E043900204E2DD83DDE00> >>");
  pdf.AddObject(7, "<< /Type /OCG /Name (C) >>");
  pdf.AddXrefSection("/Size 8 /Root 1 0 R");
  return pdf.Bytes();
}

std::unique_ptr<ScriptTest::FakeHost> HostOf(const std::filesystem::path& path, const std::string& config) {
  auto host = std::make_unique<ScriptTest::FakeHost>();
  host->document = FormTest::OpenBytes(path, Layers(config));
  return host;
}

TEST(OCGObjectTest, NamesAndStatesOfTheDefaultConfiguration) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  struct Case {
    const char* config;
    const wchar_t* states;  // of C, A and the third, in list order
  };
  // Groups the configuration does not list take its base state.
  const Case cases[] = {
      {"<< /OFF [5 0 R] >>", L"true|false|true"},
      {"<< /BaseState /OFF /ON [5 0 R] >>", L"false|true|false"},
      {"<< /BaseState /Unchanged /OFF [7 0 R] >>", L"false|true|true"},
  };
  for (const Case& c : cases) {
    const auto host = HostOf(folder / "layers.pdf", c.config);
    ASSERT_TRUE(host->document) << c.config;
    DocumentScriptContext context(*host);
    ExpectAll(context, {
                           {L"getOCGs().length", L"3"},
                           {L"getOCGs().map(function (l) { return l.name; }).join('|')",
                            L"C|A|\u0421\u043B\u043E\u0439 \u4E2D\U0001F600"},
                           {L"getOCGs().map(function (l) { return l.state; }).join('|')", c.states},
                           {L"getOCGs()[0] instanceof Object && typeof getOCGs()[0].getIntent()", L"undefined"},
                       });
    EXPECT_TRUE(host->layerChanges.empty()) << c.config;
  }
}

TEST(OCGObjectTest, AssignmentsChangeTheLayerAndTellTheHost) {
  ScriptTest::EngineScope engine;
  KeloTest::ScratchFolder folder;
  const auto host = HostOf(folder / "layers.pdf", "<< /OFF [5 0 R] >>");
  ASSERT_TRUE(host->document);
  DocumentScriptContext context(*host);
  ExpectAll(context, {
                         // The boolean conversion of the value: 0 and '' are off.
                         {L"var l = getOCGs(); l[1].state = 'yes'; l[1].state", L"true"},
                         {L"l[1].state = 0; getOCGs()[1].state", L"false"},
                         {L"l[0].state = ''; l[0].state", L"false"},
                         {L"l[2].name = '\u03A9 \U0001F600'; getOCGs()[2].name", L"\u03A9 \U0001F600"},
                     });
  EXPECT_EQ(host->layerChanges, (std::vector<bool>{true, true, true, false}));
  const auto properties = std::dynamic_pointer_cast<Core::OCProperties>(host->document->GetOCProperties());
  ASSERT_TRUE(properties);
  const Core::OCConfig& config = *properties->GetDefaultConfig();
  EXPECT_FALSE(config.GetState(properties->FindOCG(Core::PDFObjectReference(5, 0)).get()));
  EXPECT_FALSE(config.GetState(properties->FindOCG(Core::PDFObjectReference(7, 0)).get()));
  EXPECT_EQ(properties->FindOCG(Core::PDFObjectReference(6, 0))->GetName(), L"\u03A9 \U0001F600");
  // A layer object outlives its document: it reads as no layer.
  host->document.reset();
  ExpectAll(context, {{L"l[0].state = true; typeof l[0].name + typeof l[0].state", L"undefinedundefined"}});
  EXPECT_EQ(host->layerChanges.size(), 4u);
}

}  // namespace
}  // namespace ocg_object_test
}  // namespace JavaScript
