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
  // unusable), CreationDate, IRT, Subj, T, RC, CA and RT.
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
  const std::wstring& GetRichText() const { return richText_; }
  void SetRichText(const std::wstring& richText);
  const std::shared_ptr<PDFObjectReference>& GetInReplyTo() const { return inReplyTo_; }
  const std::string& GetReplyType() const { return replyType_; }
  bool IsGroupMember() const { return replyType_ == "Group"; }
  std::shared_ptr<MarkupAnnotation> GetGroupParent() const { return groupParent_.lock(); }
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
  std::shared_ptr<MarkupAnnotation> GetReplyParent() const { return replyParent_.lock(); }
  const Replies& GetReplies() const { return replies_; }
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
  void SetPopup(std::shared_ptr<PopupAnnotation> popup) { popup_ = std::move(popup); }

 private:
  void LoadPopup(const PDFObject* entry);
  MarkupAnnotation* GroupRootOrNull() const;

  std::shared_ptr<PDFDate> creationDate_;
  std::shared_ptr<PDFObjectReference> inReplyTo_;
  std::wstring subject_;
  std::wstring author_;
  std::wstring richText_;
  // The contents as edited here; the base reads them.
  std::wstring contents_;
  float opacity_ = 1.0f;
  std::string replyType_;
  std::shared_ptr<PopupAnnotation> popup_;
  Replies replies_;
  // Weak: a group or thread never keeps its members alive through a loop.
  std::weak_ptr<MarkupAnnotation> groupParent_;
  std::weak_ptr<MarkupAnnotation> replyParent_;
};

}  // namespace Core
