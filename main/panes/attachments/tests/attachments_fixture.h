/*
 * Builds small PDFs in memory, loads them into a real document and shows a pane over it, so that a
 * test can drive the pane and look at both the list and the document. Document() turns entries
 * into PDF bytes; Bench writes those to a scratch folder, loads that file and wires the pane's
 * services to its own counters and vectors. The services capture the bench's `this`, so a bench
 * has to stay at the address where it was built. Tests then act on the pane, its report or the
 * history, and save the document again when another tool is to read the result.
 */
#pragma once
// Documents with attachments open in an attachments pane offscreen, with the program around it
// recorded: what was handed on to open, the modified mark and the save command's refreshes.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "main/panes/attachments/attachment_pane_view.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace AttachmentsTest {

namespace fs = std::filesystem;
using Pane = Panes::AttachmentPaneView;

// A key without an entry comes back unchanged, so a test can recognise such a message by its key,
// as it does with IDS_DEST_FILE_LOCKED.
inline std::wstring English(const std::wstring& key) {
  static const std::map<std::wstring, std::wstring> texts = {
      {L"IDS_OPEN", L"Open"},
      {L"IDS_SAVE", L"Save"},
      {L"IDS_ADD", L"Add"},
      {L"IDS_DELETE", L"Delete"},
      {L"IDS_FILE_NAME", L"File name"},
      {L"IDS_DESCRIPTION", L"Description"},
      {L"IDS_MODIFIED", L"Modified"},
      {L"IDS_SIZE", L"Size"},
      {L"IDS_REPORT_CONTROL_NO_ITEM", L"There are no items to show."},
      {L"ID_ALREADY_EXISTS_REPLACE", L"already exists. Do you want to replace it?"},
      {L"IDF_ALL_FILES", L"All files"}};
  const auto found = texts.find(key);
  return found == texts.end() ? key : found->second;
}

// A document with one attachment per entry: key, file name, content, description.
struct Entry {
  std::string key, fileName, content, description;
};
// Entry i takes two object numbers, 5 + 2i for the file specification and the next one for its
// stream: two entries fill 5 to 8. Entries must come in key order, because a PDF name tree has to
// be sorted and nothing sorts here. The texts go into PDF literal strings without escaping, so a
// backslash or an unbalanced parenthesis in them would break the object.
inline std::string Document(const std::vector<Entry>& entries) {
  KeloTest::PdfBuilder pdf;
  std::string names;
  for (std::size_t i = 0; i < entries.size(); ++i)
    names += "(" + entries[i].key + ") " + std::to_string(5 + 2 * i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles 4 0 R >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddObject(4, "<< /Names [" + names + "] >>");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int spec = static_cast<int>(5 + 2 * i);
    const Entry& e = entries[i];
    pdf.AddObject(spec, "<< /Type /Filespec /F (" + e.fileName + ") /UF (" + e.fileName + ") /EF << /F " +
                            std::to_string(spec + 1) + " 0 R >> /Desc (" + e.description + ") >>");
    pdf.AddStream(spec + 1, "/Type /EmbeddedFile /Params << /Size " + std::to_string(e.content.size()) + " >>",
                  e.content);
  }
  // /Size is one more than the highest object number: 9 for two entries, and 5 for none, where
  // objects 1 to 4 are left.
  pdf.AddXrefSection("/Size " + std::to_string(5 + 2 * entries.size()) + " /Root 1 0 R");
  return pdf.Bytes();
}

// Members are destroyed in reverse order: the pane goes before the document it shows, and the
// scratch folder goes last.
struct Bench {
  KeloTest::ScratchFolder folder;
  std::unique_ptr<KeloTest::OpenDocument> document;
  std::shared_ptr<Pane> pane;
  std::vector<fs::path> opened;
  // The pane's service calls through this member each time, so a test may assign another function
  // after the bench is built.
  std::function<void(const fs::path&)> open = [this](const fs::path& path) { opened.push_back(path); };
  int modified = 0;
  int refreshed = 0;
  std::vector<int> refreshedCommands;

  explicit Bench(const std::string& pdf) {
    KeloTest::WriteFile(folder / "in.pdf", pdf);
    Open(folder / "in.pdf");
  }
  explicit Bench(const fs::path& path) { Open(path); }

  void Open(const fs::path& path) {
    // The program's services: its pages read their annotations.
    document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
    if (!document->Load(path)) throw std::runtime_error("the fixture does not load");
    Pane::Services services;
    services.document = [this]() -> Core::Document* { return document.get(); };
    services.markModified = [this] { ++modified; };
    services.isAllowed = [](unsigned, bool) { return true; };
    services.isOffered = [](unsigned) { return true; };
    // `refreshed` grows by 1 for the save command and by 0 for others, while the vector keeps each
    // command in order.
    services.refresh = [this](int command) {
      refreshed += command == CommandId::kSaveFile;
      refreshedCommands.push_back(command);
    };
    services.openOrLaunch = [this](const fs::path& opened) { open(opened); };
    services.text = English;
    services.textById = [](int) { return std::wstring(L"Created:"); };
    // A posted refill runs later, which is why tests wait for the rows after an undo or redo
    // instead of reading them at once.
    services.post = [](std::function<void()> task) { Platform::Ui::GuiThread::Post(std::move(task)); };
    pane = std::make_shared<Pane>(services);
    pane->Resize(600, 200);
    pane->Show();
    KeloTest::WaitUntil([this] { return pane->ClientRect().bottom > 0; });
  }

  Controls::ReportControl& Report() { return pane->Report(); }
  Core::EmbeddedFileManager& Manager() { return *document->GetEmbeddedFileManager(); }
  Core::ActionHistory& History() { return document->GetActionHistory(); }
  std::vector<std::wstring> Column(int column) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < Report().RowCount(); ++row) texts.push_back(Report().GetItem(row, column).text);
    return texts;
  }
  // Selects in ascending row order; the pane works through its selection in the order it was made,
  // so row 0 is handled first.
  void SelectAll() {
    std::vector<int> rows;
    for (int row = 0; row < Report().RowCount(); ++row) rows.push_back(row);
    Report().SelectRows(rows);
  }
  // Throws on any result but kSaved, so a failed save ends the test here and not in a tool that
  // reads the file.
  fs::path Save(const std::string& name) {
    Core::SaveContext context;
    const fs::path path = folder / name;
    if (document->SaveTo(path, false, context) != Core::Document::kSaved) throw std::runtime_error("the save failed");
    return path;
  }
};

}  // namespace AttachmentsTest
