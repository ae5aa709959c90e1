#pragma once
// The document view handed to the side panes, which need the interface only for shared code:
// the base behaviour for documents, layout, zoom and pages, neutral answers for the window.

#include <memory>

#include "main/view/window/base_document_view.h"

namespace View {

class StubbedDocumentView : public BaseDocumentView {
 public:
  explicit StubbedDocumentView(std::weak_ptr<ViewDocumentController> controller)
      : BaseDocumentView(std::move(controller), PageManager::kNone, PageManager::kContinuous) {}

  Math::Point GetClientSize() const override { return {}; }
  Math::Point GetTrueClientSize() const override { return {}; }
  Math::Rectangle GetClientRect() const override { return {}; }
  ScrollBarState CheckScrollBars() const override { return {}; }
  void Invalidate() override {}
  void Paint() override {}
  void GetLayoutAnchor(int&, Math::Point&) override {}
  void OnLayoutChanged() override {}
  void SetScrollPosition(int, int) override {}
  void SetScrollRanges(const Math::Point&) override {}
  void SetScrollSizes(const Math::Point&) override {}
  void ShowHorzScrollBar(bool) override {}
  void ShowVertScrollBar(bool) override {}
  bool IsFlipperZoomed() const override { return false; }
  Math::Point GetCursorPosition() const override { return {}; }
  bool IsEditTool() const override { return false; }
};

}  // namespace View
