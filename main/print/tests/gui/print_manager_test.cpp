// A print job under its progress window: Stop and Esc both abandon it without a word (the server's
// job is cancelled), and a job left alone is delivered. The print server is a fake.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/page/page/page_support.h"
#include "main/dialogs/progress/worker_progress_dialog.h"
#include "main/print/print_manager.h"
#include "main/print/print_spooler.h"
#include "platform/event.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"

namespace print_manager_test {
namespace {

constexpr int kJob = 7;
// The document's pages this often over: a job that cannot end before the window is acted on.
constexpr int kRounds = 40;
// How long the worker waits for the window to be acted on; it is never reached when all goes well.
constexpr std::uint32_t kActBoundMs = 20000;

class FakeSpooler : public Printing::PrintSpooler {
 public:
  int CreateJob(const std::string&, const std::string& title, const Platform::PrintServer::JobOptions&) override {
    titles.push_back(title);
    return kJob;
  }
  bool SendDocument(const std::string&, int, const std::filesystem::path&) override { return ++sent, true; }
  void CancelJob(const std::string&, int job) override { cancelled.push_back(job); }

  std::vector<std::string> titles;
  std::vector<int> cancelled;
  int sent = 0;
};

std::unique_ptr<KeloTest::OpenDocument> ThreePages(const std::filesystem::path& path) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>");
  for (int page = 3; page <= 5; ++page) pdf.AddObject(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  Core::DocumentServices services;
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
  services.resourceFactories[Core::ERK_XObject] = Core::MakeXObjectFactory();
  Core::PageSupport::Install(services, {});
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  document->Load(path);
  return document;
}

TEST(PrintManagerTest, StopAndEscAbandonTheJobAndALeftJobIsDelivered) {
  enum class Act { Stop, Escape, Nothing };
  struct Row {
    const char* name;
    Act act;
    bool delivered;
  };
  KeloTest::ScratchFolder folder;
  auto document = ThreePages(folder / "Café.pdf");
  for (const Row& row :
       {Row{"stop", Act::Stop, false}, Row{"escape", Act::Escape, false}, Row{"left alone", Act::Nothing, true}}) {
    SCOPED_TRACE(row.name);
    auto spooler = std::make_shared<FakeSpooler>();
    Platform::Event acted(true);
    Printing::PrintManager::Source source;
    source.document = document.get();
    source.title = "Документы Café.pdf";
    // The first page waits until the window has been acted on.
    source.label = [&acted](int) {
      acted.Wait(kActBoundMs);
      return std::wstring();
    };
    Printing::PrintManager manager(source, spooler);
    Printing::PrintSettings settings;
    settings.printer = "Café";
    for (int round = 0; round < kRounds; ++round) settings.pages.insert(settings.pages.end(), {0, 1, 2});
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      // The worker stops before its next page, far from the last: its first page waits until the
      // window has taken the click or the key, however loaded the machine.
      if (row.act == Act::Stop) d.Click(Dialogs::ProgressDialog::StopId);
      if (row.act == Act::Escape) KeloTest::PressKeyWith(d, KeloTest::ToolkitKeyEscape(), 0);
      acted.Set();
    });
    // Stopped or not, nothing is reported as failed.
    EXPECT_TRUE(manager.Print(settings));
    EXPECT_EQ(spooler->titles, std::vector<std::string>{"Документы Café.pdf"});
    EXPECT_EQ(spooler->sent, row.delivered ? 1 : 0);
    EXPECT_EQ(spooler->cancelled, row.delivered ? std::vector<int>{} : std::vector<int>{kJob});
  }
}

}  // namespace
}  // namespace print_manager_test
