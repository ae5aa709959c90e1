#pragma once
// A document's window in the main frame: a child frame titled after the document that shows the
// document's view, made by the file-open road for each document it opens and destroyed with the
// document's controller. GUI thread only.

#include <memory>

#include "main/document/controller/document_view_binding.h"
#include "main/document/controller/document_window.h"
#include "main/frame/windows/c_child_frame.h"
#include "main/frame/windows/child_document.h"

namespace Frame {

class MainFrame;

class DocumentFrame : public Documents::DocumentWindow, public ChildDocument {
 public:
  DocumentFrame(MainFrame& frame, const std::shared_ptr<Documents::DocumentController>& controller);
  ~DocumentFrame() override;

  // DocumentWindow
  void Activate() override;
  void RefreshTitle() override;

  // ChildDocument
  std::wstring Title() const override;
  bool IsLoaded() const override;
  bool IsSecured() const override;
  void AttachPanes() override {}
  bool QueryClose() override;
  Command::ActiveViewPorts ActiveView() override { return Command::ActiveViewPorts::Of(view_.get()); }
  Panes::ThumbnailPane::Document PaneDocument() const override;
  Platform::Ui::Window* PropertiesWindow() override;
  Platform::Ui::Window* BookmarksWindow() override;
  Platform::Ui::Window* AttachmentsWindow() override;
  Platform::Ui::Window* PaneWindow(int id) override;
  void SetActive(bool active) override;
  // Not before the view exists, nor after it went (the frame moves while it is built and taken down).
  void RelayoutView() override {
    if (view_) view_->Relayout();
  }

  Documents::DocumentViewBinding& View() { return *view_; }
  // The child frame's window and its view's window, as other processes are told them.
  Platform::Ui::WindowId ChildWindowId() const;
  Platform::Ui::WindowId ViewWindowId() const;

 private:
  MainFrame& frame_;
  std::weak_ptr<Documents::DocumentController> controller_;
  std::unique_ptr<CChildFrame> child_;
  // Declared after the child frame: the view goes first and takes its window out of the frame.
  std::unique_ptr<Documents::DocumentViewBinding> view_;
  bool panesAttached_ = false;
};

class DocumentFrameFactory : public Documents::DocumentWindowFactory {
 public:
  explicit DocumentFrameFactory(MainFrame& frame) : frame_(frame) {}
  std::unique_ptr<Documents::DocumentWindow> CreateWindow(
      const std::shared_ptr<Documents::DocumentController>& controller) override {
    return std::make_unique<DocumentFrame>(frame_, controller);
  }

 private:
  MainFrame& frame_;
};

}  // namespace Frame
