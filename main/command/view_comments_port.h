#pragma once
// What the commands use of a document view's comments: hiding them, markups, the pencil, lines and
// shapes, links, and the selected comment of a family. The signature fields have a port of their
// own (view_signatures_port.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Core {
class Document;
class XObjectForm;
}  // namespace Core

namespace Command {

class ViewCommentsPort {
 public:
  virtual ~ViewCommentsPort() = default;
  virtual bool AreCommentsHidden() const { return false; }
  // Hiding drops a selected comment's frame (a form field's stays).
  virtual void SetCommentsHidden(bool /*hidden*/) {}
  // A header or footer of the document is being edited.
  virtual bool HasColontitles() const { return false; }
  // A highlight (1), underline (2) or strike-out (4) over the selected text in the view's colour
  // of the kind; the selection is let go. False when no text is selected.
  virtual bool ApplyTextMarkup(int /*kind*/) { return false; }
  // The colour (0x00BBGGRR) of the markups of a kind made next.
  virtual void SetMarkupColor(std::uint32_t /*color*/, int /*kind*/) {}
  // The pencil's pending strokes become their annotation now; its colour for the strokes to come.
  virtual void FinishPencil() {}
  virtual void SetPencilColor(std::uint32_t /*color*/) {}
  // The families whose last selected comment the popup and delete commands act on.
  enum CommentFamily : int { kNotes = 0, kTextMarkups, kLinks, kStamps, kInk, kShapes, kCarets };
  // Opens or closes the selected comment's pop-up, or deletes the comment, as one undo step;
  // nothing without a selected comment of the family.
  virtual void ToggleSelectedCommentPopup(int /*family*/) {}
  virtual void DeleteSelectedComment(int /*family*/) {}
  // The stamp last selected in the view: its name, whether it is a dynamic stamp, the form it is
  // drawn with and the document that holds that form. None without a selected stamp.
  struct SelectedStamp {
    std::wstring name;
    bool dynamic = false;
    std::shared_ptr<Core::XObjectForm> appearance;
    Core::Document* document = nullptr;
  };
  virtual std::optional<SelectedStamp> GetSelectedStamp() const { return std::nullopt; }
  // A link around the selected text, image or group of objects, which is then let go; false when
  // nothing such is selected.
  virtual bool CanLinkSelection() const { return false; }
  virtual bool LinkSelection() { return false; }
  // What the line and shape tools draw next: the line's two endings ("None", "OpenArrow"), the
  // named shape ("STAR" and the like).
  virtual void SetLineEndings(const std::string& /*first*/, const std::string& /*second*/) {}
  virtual void SetShapeKind(const std::wstring& /*kind*/) {}
};

}  // namespace Command
