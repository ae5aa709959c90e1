#pragma once
// What the commands use of the active document view: its document, tools, pages, zoom,
// fitting, layout and rotation.

#include <array>
#include <optional>
#include <vector>

#include "core/textmodel/font_attributes.h"

class DocumentPort;
class DocumentControllerPort;

class DocumentViewPort {
 public:
  virtual ~DocumentViewPort() = default;
  // Tools that commands test: 23 clipping, 25 crop.
  static constexpr int kClippingTool = 23;
  static constexpr int kCropTool = 25;

  virtual DocumentPort* GetDocument() = 0;
  virtual DocumentControllerPort* GetDocumentController() = 0;
  virtual int GetTool() const = 0;
  // Makes `tool` current: what the old tool left is cleaned up and the commands that depend on the
  // tool are refreshed.
  virtual void SetTool(int tool) = 0;
  // A text search of the document's caret is running.
  virtual bool IsSearching() const = 0;
  // Ends form-field editing (no active widget).
  virtual void EndFieldEditing() = 0;
  // Makes a pending tab-order change one undoable step, then resets the editor.
  virtual void CommitTabOrder() = 0;

  virtual bool IsAtFirstPage() const = 0;
  virtual bool IsAtLastPage() const = 0;
  // The 1-based page at the centre of the window.
  virtual int GetCentralPage() const = 0;
  virtual int GetPageCount() const = 0;
  // The pages shown at once (two in the flipper), or none.
  virtual std::vector<int> GetShownPages() const = 0;
  virtual void PrevPage() = 0;
  virtual void NextPage() = 0;
  // A page of 0 or beyond the count is refused and nothing moves.
  virtual void GoToPage(int page) = 0;
  virtual void UpdateCaret() = 0;
  virtual void UpdateTransformer() = 0;
  virtual void InvalidateAnnotations() = 0;
  // Repaints the whole view (rulers included).
  virtual void Invalidate() = 0;

  virtual float GetZoom() const = 0;
  virtual float GetMinZoom() const = 0;
  virtual float GetMaxZoom() const = 0;
  // A free zoom: the fitting becomes 0.
  virtual void SetZoomFactor(float zoom) = 0;
  virtual void ZoomIn() = 0;
  virtual void ZoomOut() = 0;
  virtual int GetFitting() const = 0;
  // Sets the fitting and relayouts.
  virtual void SetFitting(int fitting) = 0;
  virtual int GetLayout() const = 0;
  virtual void SetLayout(int layout) = 0;
  virtual bool IsFullScreen() const = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual void RotateLeft() = 0;
  virtual void RotateRight() = 0;

  // Text of the loaded document (nothing or none while it is not loaded).
  // Which of regular, bold, italic and bold italic the family has among the document's and the
  // installed fonts; none when neither knows it.
  virtual std::optional<std::array<bool, 4>> GetFontFamilyStyles(const Core::FontFamily& /*family*/) const {
    return std::nullopt;
  }
  virtual bool HasTextSelection() const { return false; }
  // The attributes that are set go to the caret's selection as one undoable step (and to the text
  // typed next); the document is marked modified and the view relaid out. Nothing when none is set.
  virtual void ApplyTextProperties(const Core::FontAttributes& /*attributes*/) {}
};
