#pragma once
// The base of the annotations that carry a comment (notes, text markups, carets, lines, stamps,
// ink, shapes): author, subject, rich text, creation date, opacity, the reply it is (IRT, RT),
// the pop-up that shows the comment, the replies hung under it and the group it belongs to.
// A group member (RT /Group) reads and writes its comment on the group's root, so the group
// behaves as one comment.
//
// Author, subject, contents and rich text are text: read from and written as PDF text strings.
// Every walk over groups and reply threads keeps a visited set, so a file whose IRT entries form
// a loop, or a chain thousands deep, ends.
//
// No lock of its own: the page's annotation lock serialises loading, editing, saving and drawing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/annots/annotations/annotation.h"

namespace Core {

class PopupAnnotation;

class MarkupAnnotation : public Annotation, public std::enable_shared_from_this<MarkupAnnotation> {
 public:
  using Replies = std::vector<std::shared_ptr<MarkupAnnotation>>;

  MarkupAnnotation(Repository* repository, std::int32_t kind);
  // Lets a deep reply chain go one link at a time rather than by recursion.
  ~MarkupAnnotation() override;

  // The base entries, the pop-up (a new one on the rectangle when the entry is missing or
  // unusable, made when first asked for), CreationDate, IRT, Subj, T, RC, CA and RT.
  bool Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) override;
  // The markup save: writes the annotation over its loaded dictionary when new or modified (see
  // WriteOwnEntries), then its pop-up naming it as Parent; appends the pop-up's reference and its
  // own to `array`. IRT is `inReplyTo` when given, else the one loaded. Answers null.
  std::unique_ptr<PDFObject> Save(PDFObjectArray* array, const PDFObjectReference* inReplyTo) override;
  // The group root's colour, and its pop-up's.
  void SetColor(std::uint32_t packed) override;
  // The appearance at the annotation's opacity (CA), on a copy of the element.
  void Draw(const DrawContext& context, bool force) override;

  // The base dictionary with the markup entries. Raises CAnnotations_Exception (60) without a
  // pop-up.
  virtual std::unique_ptr<PDFObjectDictionary> BuildMarkupDictionary(const PDFObjectReference* inReplyTo);
  // Nothing here; the types that build their appearance do it here, never while drawing.
  virtual void UpdateAppearance() {}

  // --- On the group root (the annotation itself when it is in no group) ---
  std::wstring GetAuthor() const;
  void SetAuthor(const std::wstring& author);
  std::wstring GetSubject() const;
  void SetSubject(const std::wstring& subject);
  const std::wstring& GetContents() const override;
  void SetContents(const std::wstring& contents);
  std::shared_ptr<PDFDate> GetModificationDate() const;
  void SetModificationDate(const PDFDate& date);
  std::shared_ptr<PDFDate> GetCreationDate() const;
  std::shared_ptr<Color> GetColor() const;
  std::shared_ptr<PopupAnnotation> GetPopup() const;

  // --- On the annotation itself ---
  float GetOpacity() const { return opacity_; }
  void SetOpacity(float opacity);
  const std::wstring& GetRichText() const;
  void SetRichText(const std::wstring& richText);
  const std::shared_ptr<PDFObjectReference>& GetInReplyTo() const;
  const std::string& GetReplyType() const;
  bool IsGroupMember() const { return GetReplyType() == "Group"; }
  std::shared_ptr<MarkupAnnotation> GetGroupParent() const { return extras_ ? extras_->groupParent.lock() : nullptr; }
  // Refused (false) when it would close a loop of groups.
  bool SetGroupParent(const std::shared_ptr<MarkupAnnotation>& parent);
  // Makes this annotation a member of `parent`'s group (RT /Group, IRT its reference); false when
  // that would close a loop.
  bool JoinGroup(const std::shared_ptr<MarkupAnnotation>& parent);
  // The group root: the group parent followed while it exists and is not deleted.
  MarkupAnnotation& GetGroupRoot();
  const MarkupAnnotation& GetGroupRoot() const;
  // Makes this annotation a reply to `parent` (IRT is written as its reference). Refused (false)
  // when it would make a loop.
  bool SetReplyParent(const std::shared_ptr<MarkupAnnotation>& parent);
  std::shared_ptr<MarkupAnnotation> GetReplyParent() const { return extras_ ? extras_->replyParent.lock() : nullptr; }
  const Replies& GetReplies() const;
  // Hangs `reply` under this annotation when its IRT names this one's reference, else under the
  // first reply (depth first) it names; false when none does.
  bool AddReply(const std::shared_ptr<MarkupAnnotation>& reply);
  // This annotation, its group root's pop-up or any reply (depth first) is modified.
  bool IsThreadModified() const;
  // A new pop-up on DefaultPopupRect.
  void CreatePopup();
  // 180 × 120 beside the right edge and below the bottom edge.
  Math::Rectangle DefaultPopupRect() const;
  // Drops what the stored normal appearance's form has cached and marks the annotation modified.
  void RefreshNormalAppearance();

 protected:
  // The subtype's own entries, set on `dictionary` after the markup entries.
  virtual void WriteOwnEntries(PDFObjectDictionary& dictionary) = 0;
  // The keys WriteOwnEntries writes or drops (Subtype is always among them).
  virtual std::vector<std::string_view> OwnKeys() const = 0;
  // The subject written when the user gave none.
  virtual std::wstring DefaultSubject() const { return {}; }
  // Stored when the annotation was read or made without a pop-up.
  void SetPopup(std::shared_ptr<PopupAnnotation> popup) {
    popup_ = std::move(popup);
    pendingPopupRect_.reset();
  }

 private:
  void LoadPopup(const PDFObject* entry);
  MarkupAnnotation* GroupRootOrNull() const;
  // The annotation's own pop-up, made now when it is still pending; null when it has none.
  const std::shared_ptr<PopupAnnotation>& OwnPopup() const;
  // A pending pop-up counts as modified, as a new one is until it is written.
  bool IsOwnPopupModified() const;

  // What most markups lack (a subject, rich text, a reply or group, replies): made with the first
  // of them, so that a page of many plain markups does not hold them empty.
  struct Extras {
    std::shared_ptr<PDFObjectReference> inReplyTo;
    std::wstring subject;
    std::wstring richText;
    std::string replyType;
    Replies replies;
    // Weak: a group or thread never keeps its members alive through a loop.
    std::weak_ptr<MarkupAnnotation> groupParent;
    std::weak_ptr<MarkupAnnotation> replyParent;
  };
  Extras& MakeExtras();

  std::shared_ptr<PDFDate> creationDate_;
  std::wstring author_;
  // The contents as edited here; the base reads them.
  std::wstring contents_;
  float opacity_ = 1.0f;
  // Most markups in a file name no pop-up: the one made in its place waits, as the rectangle it
  // would be made on, until something asks for it (a page of many markups would otherwise hold a
  // pop-up each).
  mutable std::shared_ptr<PopupAnnotation> popup_;
  mutable std::optional<Math::Rectangle> pendingPopupRect_;
  std::unique_ptr<Extras> extras_;
};

}  // namespace Core
