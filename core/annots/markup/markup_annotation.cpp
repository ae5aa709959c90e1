/*
 * Holds a comment's text, dates, pop-up and thread links, and moves them between the PDF
 * dictionary and the object. Load fills the fields but finds no parents: SetGroupParent,
 * SetReplyParent and AddReply link the annotations afterwards. Author, subject, contents, dates
 * and colour go through the group root, while opacity and rich text stay on the annotation. Save
 * works in the order the references need: a new parent, then the annotation, then its pop-up. A
 * missing pop-up is kept as a rectangle until OwnPopup turns it into an object.
 */
#include "core/annots/markup/markup_annotation.h"

#include <unordered_set>
#include <utility>

#include "core/annots/markup/dropped_from_file.h"
#include "core/annots/markup/markup_text_string.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/annots/markup/rewritten_dictionary.h"
#include "core/content/color/color.h"
#include "core/content/elements/draw_context.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/repository.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_date.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

// The markup entries every markup type writes itself.
constexpr std::string_view kMarkupKeys[] = {"CreationDate", "T", "RC", "IRT", "CA", "Subj", "RT", "Popup"};

// PDF text may be written as a literal or a hexadecimal string, so both pass. Null and other types
// answer null, which lets Load hand over a missing or mistyped entry without testing it first.
const PDFObjectString* AsString(const PDFObject* object) {
  if (!object) return nullptr;
  if (object->GetType() != EPOT_Literal && object->GetType() != EPOT_HexString) return nullptr;
  return static_cast<const PDFObjectString*>(object);
}

// Null on either side never matches, so an annotation not yet written cannot be taken for the
// target of an IRT.
bool SameReference(const PDFObjectReference* a, const PDFObjectReference* b) {
  return a && b && a->GetNumber() == b->GetNumber() && a->GetGeneration() == b->GetGeneration();
}

}  // namespace

// The creation date starts as a copy of the modification date, not a shared pointer to it, so a
// later edit of the one does not move the other.
MarkupAnnotation::MarkupAnnotation(Repository* repository, std::int32_t kind)
    : Annotation(repository, kind), creationDate_(std::make_shared<PDFDate>(*Annotation::GetModificationDate())) {}

MarkupAnnotation::~MarkupAnnotation() {
  // A thread of thousands of replies would otherwise go by recursion, one frame per reply.
  if (!extras_) return;
  Replies pending = std::move(extras_->replies);
  while (!pending.empty()) {
    std::shared_ptr<MarkupAnnotation> reply = std::move(pending.back());
    pending.pop_back();
    // A count of 1 means this loop holds the last owner, so the reply dies at the end of the pass
    // with its list already emptied. A reply still held elsewhere keeps its replies. In a chain A,
    // B, C, destroying A queues B, B hands over C, and each goes in its own pass.
    if (reply && reply.use_count() == 1 && reply->extras_) {
      for (auto& next : reply->extras_->replies) pending.push_back(std::move(next));
      reply->extras_->replies.clear();
    }
  }
}

bool MarkupAnnotation::Load(const PDFObjectDictionary& dictionary, const PDFObjectReference* reference) {
  if (!Annotation::Load(dictionary, reference)) return false;
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  const auto resolved = [&](std::string_view key) -> const PDFObject* {
    const PDFObject* value = dictionary.Get(key);
    return value ? value->Resolve(file) : nullptr;
  };
  // The qualified call reaches the text the base has just loaded; the override would answer this
  // class's own contents_ instead.
  contents_ = Annotation::GetContents();
  LoadPopup(dictionary.Get("Popup"));

  // Without CreationDate the markup keeps the date it was made with: now, by the annotations'
  // clock, which reads the local time once a second rather than once per markup.
  if (const PDFObjectString* text = AsString(resolved("CreationDate")))
    creationDate_ = std::make_shared<PDFDate>(text->GetBytes());
  const PDFObject* irt = dictionary.Get("IRT");
  // The reference is kept unresolved: AddReply compares it with the references of annotations in
  // the thread, and Save writes it back when no parent was found.
  if (irt && irt->GetType() == EPOT_Reference)
    MakeExtras().inReplyTo = CloneAs(static_cast<const PDFObjectReference&>(*irt));
  if (const PDFObjectString* subject = AsString(resolved("Subj"))) MakeExtras().subject = subject->GetUnicodeText();
  if (const PDFObjectString* author = AsString(resolved("T"))) author_ = author->GetUnicodeText();
  if (const PDFObjectString* rich = AsString(resolved("RC"))) MakeExtras().richText = rich->GetUnicodeText();
  // Without a usable number the opacity stays at 1, and the next rewrite writes that out as CA.
  if (const PDFObject* opacity = dictionary.Get("CA")) {
    if (const PDFObjectNumber* number = opacity->ToNumber(file)) opacity_ = number->AsReal();
  }
  const PDFObject* type = resolved("RT");
  // RT /Group alone makes IsGroupMember true, but the annotation remains its own group root until
  // SetGroupParent links it.
  if (type && type->GetType() == EPOT_Name) MakeExtras().replyType = static_cast<const PDFObjectName&>(*type).GetName();
  return true;
}

// Ends with either popup_ or pendingPopupRect_ set, which Save and BuildMarkupDictionary require.
// An entry of the wrong type, a target that is no dictionary and a pop-up that refuses to load all
// end in the pending rectangle.
void MarkupAnnotation::LoadPopup(const PDFObject* entry) {
  PDFFile* file = GetRepository() ? GetRepository()->GetPDFFile() : nullptr;
  const PDFObjectDictionary* dictionary = nullptr;
  const PDFObjectReference* reference = nullptr;
  if (entry && entry->GetType() == EPOT_Reference && file) {
    reference = static_cast<const PDFObjectReference*>(entry);
    const PDFObject* target = file->LoadObjByRef(*reference);
    if (target && target->GetType() == EPOT_Dictionary) dictionary = static_cast<const PDFObjectDictionary*>(target);
  } else if (entry && entry->GetType() == EPOT_Dictionary) {
    dictionary = static_cast<const PDFObjectDictionary*>(entry);
  }
  // Most markups name no popup: only one that does is loaded into a popup of its own.
  if (dictionary) {
    auto popup = std::make_shared<PopupAnnotation>(GetRepository());
    if (popup->Load(*dictionary, reference)) {
      SetPopup(std::move(popup));
      return;
    }
  }
  popup_.reset();
  pendingPopupRect_ = GetRect();
}

const std::shared_ptr<PopupAnnotation>& MarkupAnnotation::OwnPopup() const {
  // Const callers may trigger the making, hence the mutable fields. Clearing the rectangle makes
  // it happen once, so later calls answer the same pop-up.
  if (pendingPopupRect_) {
    popup_ = std::make_shared<PopupAnnotation>(GetRepository(), *pendingPopupRect_);
    pendingPopupRect_.reset();
  }
  return popup_;
}

bool MarkupAnnotation::IsOwnPopupModified() const { return pendingPopupRect_ || (popup_ && popup_->IsModified()); }

// Writes the annotation's own fields, not the group root's: a member keeps the author and contents
// it was loaded with.
std::unique_ptr<PDFObjectDictionary> MarkupAnnotation::BuildMarkupDictionary(const PDFObjectReference* inReplyTo) {
  std::unique_ptr<PDFObjectDictionary> dictionary = BuildDictionary();
  if (!popup_ && !pendingPopupRect_) {
    KELO_CORE_THROW(CAnnotations_Exception, AnnotationError::MissingPopup,
                    "Core::MarkupAnnotation::BuildMarkupDictionary", "Missing markup annotation Popup");
  }
  // The base wrote the contents it read; these are the ones edited since.
  if (contents_.empty()) {
    dictionary->Detach("Contents");
  } else {
    dictionary->Set("Contents", MakeTextString(contents_));
  }
  if (creationDate_) dictionary->Set("CreationDate", *creationDate_->ToPDFObject());
  // Empty text sets no entry, and Save then detaches the loaded key: clearing the author removes T
  // from the file.
  if (!author_.empty()) dictionary->Set("T", MakeTextString(author_));
  if (!GetRichText().empty()) dictionary->Set("RC", MakeTextString(GetRichText()));
  if (inReplyTo) dictionary->Set("IRT", *inReplyTo);
  dictionary->Set("CA", std::make_unique<PDFObjectReal>(opacity_));
  // The default subject goes to the file only; GetSubject still answers an empty string.
  std::wstring subject = extras_ && !extras_->subject.empty() ? extras_->subject : DefaultSubject();
  if (!subject.empty()) dictionary->Set("Subj", MakeTextString(subject));
  if (!GetReplyType().empty()) dictionary->Set("RT", std::make_unique<PDFObjectName>(GetReplyType()));
  return dictionary;
}

std::unique_ptr<PDFObject> MarkupAnnotation::Save(PDFObjectArray* array, const PDFObjectReference* inReplyTo) {
  // Tested before the parent or the annotation is written, so a call that raises here has put
  // nothing in the file.
  if (!popup_ && !pendingPopupRect_) {
    KELO_CORE_THROW(CAnnotations_Exception, AnnotationError::MissingPopup, "Core::MarkupAnnotation::Save",
                    "Missing markup annotation Popup");
  }
  if (!inReplyTo) {
    // A reply names the annotation it hangs under; one whose target was not found keeps its IRT.
    const std::shared_ptr<MarkupAnnotation> parent = IsGroupMember() ? GetGroupParent() : GetReplyParent();
    // A new parent is written first, so that IRT can name it.
    if (parent && !parent->GetReference()) parent->Save(nullptr, nullptr);
    // The linked parent goes before the loaded IRT, so an annotation moved under another parent
    // names the new one. With neither, this is null and IRT is left out.
    inReplyTo = parent && parent->GetReference() ? parent->GetReference() : GetInReplyTo().get();
  }
  const bool dropped = IsDroppedFromFile(*this, GetRepository() ? GetRepository()->GetPDFFile() : nullptr);
  if (dropped) MarkAppearancesChanged(*this);
  if (!GetReference() || IsModified() || dropped) {
    std::unique_ptr<PDFObjectDictionary> built = BuildMarkupDictionary(inReplyTo);
    WriteOwnEntries(*built);
    std::shared_ptr<PDFObjectDictionary> dictionary = RewrittenDictionary(GetSourceDictionary(), *built, {});
    // The merge would bring back loaded entries that have been cleared since. Popup goes out here
    // as well unless it was built, and is set again below once the pop-up has been saved.
    for (const std::string_view key : kMarkupKeys) {
      if (!built->Get(key)) dictionary->Detach(key);
    }
    for (const std::string_view key : OwnKeys()) {
      if (!built->Get(key)) dictionary->Detach(key);
    }
    // Has to come before the pop-up's save, which takes this annotation's reference as its Parent.
    // The pointer is not moved, because the dictionary still gets its Popup entry.
    WriteObject(dictionary);
    // The file holds the dictionary itself: the pop-up's reference lands in the written object.
    dictionary->Set("Popup", OwnPopup()->Save(array, GetReference()));
  } else if (popup_ && popup_->GetReference()) {
    // A pop-up made in place of a missing one waits for its annotation to be rewritten: written
    // now, it would stand in the file with nothing naming it.
    popup_->Save(array, GetReference());
  }
  if (array) array->Add(*GetReference());
  SetModified(false);
  return nullptr;
}

void MarkupAnnotation::SetColor(std::uint32_t packed) {
  MarkupAnnotation& root = GetGroupRoot();
  // The root is its own root, so the call is passed on at most once. Asking OwnPopup for the
  // colour below makes a pending pop-up real.
  if (&root != this) return root.SetColor(packed);
  Annotation::SetColor(packed);
  if (const std::shared_ptr<PopupAnnotation>& popup = OwnPopup()) popup->SetColor(packed);
}

void MarkupAnnotation::Draw(const DrawContext& context, bool force) {
  // Without an appearance nothing is drawn; none is built here.
  if (const std::shared_ptr<RasterImage> appearance = GetAppearance())
    DrawAppearance(context, *appearance, force, opacity_);
}

// Never null, since the walk starts at this annotation. A deleted parent ends it: with A under B
// under C, and C deleted, both A and B answer B. Members hold their parents weakly, so the pointer
// is good only while something else owns the root and should not be stored.
MarkupAnnotation* MarkupAnnotation::GroupRootOrNull() const {
  auto* current = const_cast<MarkupAnnotation*>(this);
  std::unordered_set<const MarkupAnnotation*> visited{current};
  for (;;) {
    const std::shared_ptr<MarkupAnnotation> parent = current->GetGroupParent();
    if (!parent || parent->IsDeleted() || !visited.insert(parent.get()).second) return current;
    current = parent.get();
  }
}

MarkupAnnotation& MarkupAnnotation::GetGroupRoot() { return *GroupRootOrNull(); }

const MarkupAnnotation& MarkupAnnotation::GetGroupRoot() const { return *GroupRootOrNull(); }

std::wstring MarkupAnnotation::GetAuthor() const { return GetGroupRoot().author_; }

void MarkupAnnotation::SetAuthor(const std::wstring& author) {
  MarkupAnnotation& root = GetGroupRoot();
  root.author_ = author;
  // The root is touched because the text is written from there; the member it was set through
  // stays unmodified.
  root.Touch();
}

// Answers what was loaded or set, empty when there is none, without the subtype's default.
std::wstring MarkupAnnotation::GetSubject() const {
  const MarkupAnnotation& root = GetGroupRoot();
  return root.extras_ ? root.extras_->subject : std::wstring();
}

void MarkupAnnotation::SetSubject(const std::wstring& subject) {
  MarkupAnnotation& root = GetGroupRoot();
  root.MakeExtras().subject = subject;
  root.Touch();
}

// The reference points into the root, so it follows later edits and lasts no longer than the root
// does.
const std::wstring& MarkupAnnotation::GetContents() const { return GetGroupRoot().contents_; }

void MarkupAnnotation::SetContents(const std::wstring& contents) {
  MarkupAnnotation& root = GetGroupRoot();
  root.contents_ = contents;
  root.Touch();
}

std::shared_ptr<PDFDate> MarkupAnnotation::GetModificationDate() const {
  // The base's method has to be named: an unqualified call on the root would come back to this one
  // without end. GetColor does the same.
  return GetGroupRoot().Annotation::GetModificationDate();
}

void MarkupAnnotation::SetModificationDate(const PDFDate& date) {
  MarkupAnnotation& root = GetGroupRoot();
  // The date is assigned after Touch, so the given date stands whatever Touch does to it. It is
  // changed in place, and holders of the shared pointer see it.
  root.Touch();
  *root.Annotation::GetModificationDate() = date;
}

std::shared_ptr<PDFDate> MarkupAnnotation::GetCreationDate() const { return GetGroupRoot().creationDate_; }

std::shared_ptr<Color> MarkupAnnotation::GetColor() const { return GetGroupRoot().Annotation::GetColor(); }

// Creates the root's pending pop-up when there is one, so members of a group share a single
// pop-up.
std::shared_ptr<PopupAnnotation> MarkupAnnotation::GetPopup() const { return GetGroupRoot().OwnPopup(); }

// Only code about to store something calls this; the getters below answer a static empty value
// instead, so reading a plain markup allocates nothing and still returns a reference that stays
// valid.
MarkupAnnotation::Extras& MarkupAnnotation::MakeExtras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

const std::wstring& MarkupAnnotation::GetRichText() const {
  static const std::wstring none;
  return extras_ ? extras_->richText : none;
}

const std::shared_ptr<PDFObjectReference>& MarkupAnnotation::GetInReplyTo() const {
  static const std::shared_ptr<PDFObjectReference> none;
  return extras_ ? extras_->inReplyTo : none;
}

const std::string& MarkupAnnotation::GetReplyType() const {
  static const std::string none;
  return extras_ ? extras_->replyType : none;
}

const MarkupAnnotation::Replies& MarkupAnnotation::GetReplies() const {
  static const Replies none;
  return extras_ ? extras_->replies : none;
}

void MarkupAnnotation::SetOpacity(float opacity) {
  opacity_ = opacity;
  Touch();
}

void MarkupAnnotation::SetRichText(const std::wstring& richText) {
  MakeExtras().richText = richText;
  Touch();
}

// Walks up from `parent`: meeting this annotation means the link would close a loop, meeting
// another one twice means a loop is already there. With B under A, putting A under B visits B,
// then A, and is refused. A null parent passes and clears the link. The annotation is not touched,
// so linking loaded members does not cause a rewrite.
bool MarkupAnnotation::SetGroupParent(const std::shared_ptr<MarkupAnnotation>& parent) {
  std::unordered_set<const MarkupAnnotation*> visited;
  for (auto current = parent; current; current = current->GetGroupParent()) {
    if (current.get() == this || !visited.insert(current.get()).second) return false;
  }
  MakeExtras().groupParent = parent;
  return true;
}

bool MarkupAnnotation::JoinGroup(const std::shared_ptr<MarkupAnnotation>& parent) {
  // The link is tried first, so a refusal leaves the reply type and the modified mark alone. IRT
  // needs no setting: the type "Group" makes Save take it from the group parent.
  if (!parent || !SetGroupParent(parent)) return false;
  MakeExtras().replyType = "Group";
  Touch();
  return true;
}

bool MarkupAnnotation::SetReplyParent(const std::shared_ptr<MarkupAnnotation>& parent) {
  if (!parent) return false;
  // Only an annotation with replies can be above its new parent.
  if (parent.get() == this) return false;
  // An annotation without replies cannot close a loop, so hanging a new reply deep in a thread
  // costs no walk to the top.
  if (!GetReplies().empty()) {
    std::unordered_set<const MarkupAnnotation*> visited;
    for (auto current = parent; current; current = current->GetReplyParent()) {
      if (current.get() == this || !visited.insert(current.get()).second) return false;
    }
  }
  // Leaving the old list first keeps a reply in one list only; naming the same parent again just
  // moves it to the end. The caller has to hold a shared pointer to this annotation, since the old
  // list may have been its only other owner and shared_from_this below needs a live one.
  if (const std::shared_ptr<MarkupAnnotation> previous = GetReplyParent()) {
    std::erase_if(previous->MakeExtras().replies, [this](const auto& reply) { return reply.get() == this; });
  }
  // The parent's list owns the reply while the link upwards is weak, so the two do not keep each
  // other alive.
  MakeExtras().replyParent = parent;
  parent->MakeExtras().replies.push_back(shared_from_this());
  return true;
}

bool MarkupAnnotation::AddReply(const std::shared_ptr<MarkupAnnotation>& reply) {
  // A reply without an IRT has nothing to be matched by and is refused.
  if (!reply || !reply->GetInReplyTo()) return false;
  // Depth first, without recursion: a thread may be thousands deep.
  std::vector<MarkupAnnotation*> pending{this};
  std::unordered_set<const MarkupAnnotation*> visited;
  while (!pending.empty()) {
    MarkupAnnotation* current = pending.back();
    pending.pop_back();
    if (!visited.insert(current).second) continue;
    // The first match settles the result: if SetReplyParent refuses it as a loop, the search does
    // not go on.
    if (SameReference(current->GetReference(), reply->GetInReplyTo().get()))
      return reply->SetReplyParent(current->shared_from_this());
    const Replies& replies = current->GetReplies();
    // Pushed in reverse because the stack pops from the end: replies B, C go on as C, B, so B and
    // all below it are searched before C.
    for (auto it = replies.rbegin(); it != replies.rend(); ++it) pending.push_back(it->get());
  }
  return false;
}

bool MarkupAnnotation::IsThreadModified() const {
  // A pending pop-up counts, so a markup in no group that was just loaded without a usable Popup
  // answers true. For a group member the root's pop-up is tested, as it is the one that shows the
  // comment.
  if (IsModified() || GetGroupRoot().IsOwnPopupModified()) return true;
  std::vector<const MarkupAnnotation*> pending;
  for (const auto& reply : GetReplies()) pending.push_back(reply.get());
  // Starting with this annotation in the set keeps a thread that leads back to it from being
  // walked again.
  std::unordered_set<const MarkupAnnotation*> visited{this};
  while (!pending.empty()) {
    const MarkupAnnotation* current = pending.back();
    pending.pop_back();
    if (!visited.insert(current).second) continue;
    if (current->IsModified() || current->IsOwnPopupModified()) return true;
    for (const auto& reply : current->GetReplies()) pending.push_back(reply.get());
  }
  return false;
}

void MarkupAnnotation::CreatePopup() {
  // SetPopup also drops a pending rectangle; left in place, it would make OwnPopup replace this
  // pop-up on the next call.
  SetPopup(std::make_shared<PopupAnnotation>(GetRepository(), DefaultPopupRect()));
}

// PDF's vertical axis points up, so below means smaller values. For a rectangle with right 100 and
// bottom 700 the pop-up runs from 150 to 330 across and from 650 down to 530.
Math::Rectangle MarkupAnnotation::DefaultPopupRect() const {
  const Math::Rectangle& rect = GetRect();
  Math::Rectangle popup;
  popup.left = rect.right + 50.0f;
  popup.right = rect.right + 230.0f;
  popup.top = rect.bottom - 50.0f;
  popup.bottom = rect.bottom - 170.0f;
  return popup;
}

void MarkupAnnotation::RefreshNormalAppearance() {
  const std::shared_ptr<RasterImage> normal = GetAppearanceDictionary().GetNormal();
  if (!normal) return;
  if (const std::shared_ptr<XObject> xobject = normal->GetXObject()) {
    // Only a form is refreshed: with no normal appearance, or another kind of XObject, the
    // annotation is not marked modified.
    if (std::dynamic_pointer_cast<XObjectForm>(xobject)) {
      xobject->DropCache();
      SetModified(true);
    }
  }
}

}  // namespace Core
