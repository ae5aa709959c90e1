#pragma once
// What the commands use of a document view's comments: hiding them, markups, the pencil, lines and
// shapes, links, and the selected comment of a family.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Core {
class Document;
class FormField;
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

  // The signature field selected among the view's form fields; each of these does nothing
  // without one. Its signature checked again against the file, the view and the signatures pane
  // then show the new state.
  virtual void ValidateSelectedSignature() {}
  // The revision the signature covers, written to a temporary file and opened as a document of
  // its own under the revision's title; a failed write shows the save-failed message.
  virtual void ViewSignedVersion() {}
  // The signed revision written to a temporary ".pdf" for a comparison: its file, the revision's
  // title and the document's own. None without a signed field, or when the write failed (the
  // save-failed message was shown then).
  struct SignedVersion {
    std::filesystem::path file;
    std::wstring revisionTitle;
    std::wstring documentTitle;
  };
  virtual std::optional<SignedVersion> WriteSignedVersion() { return std::nullopt; }
  // Deletes the field's widget as one undo step.
  virtual void DeleteSelectedSignature() {}
  // Shows the field in the properties pane.
  virtual void ShowSignatureProperties() {}
  // The stored signature (its PDF) that the next signature field placed shows; empty: none.
  virtual void SetSignatureImagePath(const std::filesystem::path& /*pdf*/) {}
  // The selected signature field; null without one.
  virtual std::shared_ptr<Core::FormField> GetSelectedSignatureFormField() const { return nullptr; }
  // Whether the form field the view frames is locked (a signature field that is signed, or any
  // under the hand tool); none when the view frames no form field.
  virtual std::optional<bool> IsFramedFieldLocked() const { return std::nullopt; }
};

}  // namespace Command
