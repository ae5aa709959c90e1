#pragma once
// A document with a small outline open in a bookmarks pane offscreen, with the program around it
// recorded: the actions sent to the view's action port, the modified mark, the history.
//
// The outline: A (/F 3, /Dest to page 1), B (open, /Count 2) with B1 and B2 (/Dest to page 2 and
// a URI action), C (/C [1 0 0], /F 4).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/localization/localization_manager.h"
#include "core/document/actions/pdf_action.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/history/action_history.h"
#include "core/objects/write/save_context.h"
#include "main/controls/edits/tests/fake_tree.h"
#include "main/dialogs/skin/ui_font_provider.h"
#include "main/panes/bookmarks/bookmarks_pane.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace BookmarksTest {

inline std::string SmallOutline() {
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R /Outlines 5 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /MediaBox [0 0 200 200] >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Type /Page /Parent 2 0 R >>",
      "<< /Type /Outlines /First 6 0 R /Last 8 0 R /Count 5 >>",
      "<< /Title (A) /Parent 5 0 R /Next 7 0 R /F 3 /Dest [3 0 R /Fit] >>",
      "<< /Title (B) /Parent 5 0 R /Prev 6 0 R /Next 8 0 R /First 9 0 R /Last 10 0 R /Count 2 >>",
      "<< /Title (C) /Parent 5 0 R /Prev 7 0 R /C [1 0 0] /F 4 >>",
      "<< /Title (B1) /Parent 7 0 R /Next 10 0 R >>",
      "<< /Title (B2) /Parent 7 0 R /Prev 9 0 R /Dest [4 0 R /Fit] /A << /S /URI /URI (http://example.com/) >> >>",
  });
}

inline std::string NoOutline() {
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 200] >>",
      "<< /Type /Page /Parent 2 0 R >>",
  });
}

// The English texts the pane asks for.
inline std::wstring English(const std::wstring& key) {
  static const std::map<std::wstring, std::wstring> texts = {
      {L"IDS_BOOKMARKS_NEWBOOKMARKNAME", L"Untitled"},
      {L"IDS_REPORT_CONTROL_NO_ITEM", L"There are no items to show."},
      {L"IDS_PLAIN", L"Plain"},
      {L"IDS_ITALIC", L"Italic"},
      {L"IDS_BOLD", L"Bold"},
      {L"IDS_BOLD_AND_ITALIC", L"Bold & Italic"}};
  const auto found = texts.find(key);
  return found == texts.end() ? key : found->second;
}

struct Bench {
  KeloTest::ScratchFolder folder;
  std::unique_ptr<KeloTest::OpenDocument> document;
  std::shared_ptr<Panes::BookmarksPane> pane;
  std::vector<std::vector<std::shared_ptr<Core::PDFAction>>> ran;
  int modified = 0;
  bool allowed = true;
  // The destination picks asked of the view: the tree a click adds to, and the pick's end.
  std::vector<std::pair<std::shared_ptr<Core::PDFActionTree>, std::function<void(bool)>>> picks;

  explicit Bench(const std::string& pdf, std::shared_ptr<Controls::TreeTextPainter> painter = nullptr,
                 Controls::TreeView::Metrics metrics = TreeTest::TestMetrics()) {
    KeloTest::WriteFile(folder / "in.pdf", pdf);
    Open(folder / "in.pdf", std::move(painter), metrics);
  }
  Bench(const std::filesystem::path& path, std::shared_ptr<Controls::TreeTextPainter> painter,
        Controls::TreeView::Metrics metrics = TreeTest::TestMetrics()) {
    Open(path, std::move(painter), metrics);
  }

  void Open(const std::filesystem::path& path, std::shared_ptr<Controls::TreeTextPainter> painter,
            Controls::TreeView::Metrics metrics) {
    document = std::make_unique<KeloTest::OpenDocument>();
    if (!document->Load(path)) throw std::runtime_error("the fixture does not load");
    Panes::BookmarkController::Services services;
    services.document = [this]() -> Core::Document* { return document.get(); };
    services.markModified = [this] { ++modified; };
    services.runActions = [this](const std::vector<std::shared_ptr<Core::PDFAction>>& actions) {
      ran.push_back(actions);
    };
    services.isAllowed = [this](unsigned, bool) { return allowed; };
    services.pickDestination = [this](std::shared_ptr<Core::PDFActionTree> actions, std::function<void(bool)> ended) {
      picks.emplace_back(std::move(actions), std::move(ended));
    };
    services.textOf = English;
    Panes::BookmarksPaneView::Services view;
    view.undo = [this] { document->GetActionHistory().Undo(document.get()); };
    view.redo = [this] { document->GetActionHistory().Redo(document.get()); };
    view.emptyText = [] { return English(L"IDS_REPORT_CONTROL_NO_ITEM"); };
    // The interface language as the program follows it.
    view.connectLanguageChanged = [](std::function<void()> listener) {
      return Common::LocalizationManager::Instance().ConnectLanguageChanged(std::move(listener));
    };
    view.faceName = [] { return Dialogs::UIFontProvider::GetCurrentFaceName(); };
    if (!painter) painter = std::make_shared<TreeTest::FixedTextPainter>();
    pane = std::make_shared<Panes::BookmarksPane>(services, view, painter, metrics);
    pane->View().GetWindow().Resize(240, 160);
    pane->View().GetWindow().Show();
    KeloTest::WaitUntil([this] { return pane->View().GetWindow().ClientRect().bottom > 0; });
    pane->Reattach();
  }

  Panes::BookmarkController& Controller() { return *pane->Controller(); }
  Core::PDFOutlineHierarchy& Outline() { return *document->GetOutlines(); }
  using Item = Panes::BookmarkController::Item;
  // The item at a path of titles from the top level ("B/B2").
  Item* Find(const std::wstring& path) {
    Item* node = Outline().GetRoot();
    std::size_t from = 0;
    while (node && from <= path.size()) {
      const std::size_t slash = path.find(L'/', from);
      const std::wstring title = path.substr(from, slash == std::wstring::npos ? std::wstring::npos : slash - from);
      Item* child = node->GetFirstChild();
      while (child && Outline().GetTitle(child) != title) child = child->GetNext();
      node = child;
      if (slash == std::wstring::npos) break;
      from = slash + 1;
    }
    return node;
  }
  // Saves in place of the file and attaches the pane again, as the document's controller does.
  std::filesystem::path Save(const std::string& name = "out.pdf") {
    pane->Detach();
    Core::SaveContext context;
    const auto path = folder / name;
    const auto result = document->Save(path, false, context);
    pane->Reattach();
    if (result != Core::Document::kSaved) throw std::runtime_error("the save failed");
    return path;
  }
};

// qpdf's outline of a file as one line: titles, with the open state (+ or -) and the children of
// a parent ("A,B+(B1,B2),C").
inline std::string Shape(const nlohmann::json& items) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += ",";
    out += item.value("title", std::string());
    if (item.contains("kids") && !item["kids"].empty())
      out += std::string(item.value("open", false) ? "+" : "-") + "(" + Shape(item["kids"]) + ")";
  }
  return out;
}

inline nlohmann::json QpdfOutlines(const std::filesystem::path& path) {
  const auto result = KeloTest::RunTool("qpdf", {"--json", "--json-key=outlines", "--json-key=pages", path.string()});
  if (!result.QpdfSucceeded()) return nullptr;
  return nlohmann::json::parse(result.output, nullptr, false);
}

}  // namespace BookmarksTest
