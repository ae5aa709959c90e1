#pragma once
// The text caret of one document: where the caret stands in the page text, where its selection
// was started, the attributes the next typed text gets and the places of the quick find. The
// document owns it (made through DocumentServices::createCaret) and tells it when its page list
// changes (IDocumentCaret: ResetSelection collapses the selection, RefreshSelection shows it).
//
// Binding: a thread works on the document's text only after BindPageContainer and ends with
// Detach. The binding is per thread and per caret; every operation but the binding ones works
// through the calling thread's binding, and the queries answer false on a thread without one. A
// thread that ends without Detach takes its bindings with it.
//
// The selection is the half-open range of symbols between the anchor and the position (in
// reverse mode, the reverse anchor and reverse position), whichever is smaller first. It is shown
// in the page text itself: the selected flag of each symbol's character, written under the
// page's content lock so that renderers may draw meanwhile.
//
// The selection fields have no lock: the GUI thread leaves them alone while a quick-find pass,
// which holds the quick-find lock, moves them.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "common/math/point.h"
#include "core/document/document/document_services.h"
#include "core/text/page_container.h"
#include "core/text/text_position.h"
#include "core/textmodel/font_attributes.h"

namespace Core {

class CPhrase;
class Document;

class CCaret : public IDocumentCaret {
 public:
  explicit CCaret(Document& document);
  ~CCaret() override;
  CCaret(const CCaret&) = delete;
  CCaret& operator=(const CCaret&) = delete;

  // The document's services make one caret per document with this.
  static std::function<std::unique_ptr<IDocumentCaret>(Document&)> Factory();

  Document& GetDocument() const { return document_; }
  const PageContainer& GetPageContainer() const { return pages_; }

  // --- Binding to the calling thread ---
  // False, changing nothing, when this thread is bound already.
  bool BindPageContainer();
  // This thread has no binding, or its binding is `container`.
  bool IsUsableWith(const PageContainer& container) const;
  // Binds, then whether the document has a text block.
  bool HasText();
  // Clears the highlight, then this thread's binding.
  void Detach() override;
  // This thread's binding, or null.
  const PageContainer* GetBoundContainer() const;
  // This thread's binding becomes `container` (another page set, such as a header or footer's),
  // or none for null; the highlight is the caller's.
  void SetBoundContainer(const PageContainer* container);

  // --- Typing attributes ---
  // The default family for the interface language (TrueType), regular, 14 points, opaque black.
  void ResetTypingAttributes(std::int32_t interfaceLanguage = 0);
  void MergeTypingAttributes(const FontAttributes& attributes) { attributes.ApplyTo(typing_); }
  const FontAttributes& GetTypingAttributes() const { return typing_; }

  // --- Selection queries (false on an unbound thread) ---
  bool HasSelection() const;
  // Forward: the position is not End; reverse: the reverse position is not Begin.
  bool HasPosition() const;
  // The two ends of the selection, smaller first.
  std::pair<TextPosition, TextPosition> GetSelectionRange() const;
  bool IsSelectionOnOnePage() const;
  // Nothing selected and the position on the separator that ends its text block.
  bool IsAtBlockEndWithoutSelection() const;
  // The symbol under the point is selected.
  bool IsPointSelected(int page, const Math::Point& point) const;
  // Where the view draws the caret, in page space: the top-left and then the bottom-left corner
  // of the box of the symbol at the position. False when there is no such symbol.
  bool GetCaretLine(Math::Point& top, Math::Point& bottom) const;
  CPhrase* GetAnchorPhrase() const;

  const TextPosition& GetAnchor() const { return reverse_ ? reverseAnchor_ : anchor_; }
  const TextPosition& GetPosition() const { return reverse_ ? reversePosition_ : position_; }
  const TextPosition& GetSearchCursor() const { return reverse_ ? reverseSearchCursor_ : searchCursor_; }
  const TextPosition& GetSearchOrigin() const { return reverse_ ? reverseSearchOrigin_ : searchOrigin_; }

  // --- Placing and selecting ---
  // The anchor, and the typing attributes from the text there.
  void SetAnchor(const TextPosition& anchor);
  void SetReverseAnchor(const TextPosition& anchor);
  // The position of the current mode; the highlight is the caller's.
  void SetPosition(const TextPosition& position);
  // Sets every symbol of the selection to shown or not.
  void SetSelectionHighlight(bool shown);
  void ShowSelection() { SetSelectionHighlight(true); }
  // Clears the highlight and moves the anchor to the position.
  void CollapseSelection();
  // From the start of the first page to the last symbol of the last page (rebinds this thread).
  void SelectPages(int firstPage, int lastPage);
  // From the start of the anchor's text block to the last symbol of the position's.
  void SelectAll();
  // The word at the position, without its separator.
  void SelectWord();
  // The word at the position with the words that touch it across line wraps.
  void SelectWordAcrossLines();
  // Calls `function` with each symbol from `from` up to, not including, `to`.
  void ForEachSymbol(const TextPosition& from, const TextPosition& to,
                     const std::function<void(const TextPosition&)>& function) const;

  // --- Search state ---
  void SetCurrentPage(int page) { currentPage_ = page; }
  void SetReverseMode() { reverse_ = true; }
  void ClearReverseMode() { reverse_ = false; }
  bool IsReverseMode() const { return reverse_; }
  void SetExtendSelection() { extendSelection_ = true; }
  void ClearExtendSelection() { extendSelection_ = false; }
  bool IsExtendingSelection() const { return extendSelection_; }
  // The page the caret stands on (the last page at End).
  int GetCurrentPageIndex() const { return GetPosition().ClampedPage(); }
  int GetBlockIndex() const { return position_.GetBlockIndex(); }
  // Places the search: on a reset (no placed position, or just bound, and not continuing) the
  // position goes to the start (reverse: the end) of the current page; then anchor, search cursor
  // and search origin go to the position.
  void BeginSearch(bool justBound, bool continuing);
  // The four forward places take the reverse ones.
  void RestoreFromReverse();
  std::mutex& GetQuickFindLock() { return quickFindLock_; }
  const std::wstring& GetQuickFindText() const { return quickFindText_; }
  void SetQuickFindText(std::wstring text) { quickFindText_ = std::move(text); }

  // --- IDocumentCaret ---
  void ResetSelection() override { CollapseSelection(); }
  void RefreshSelection() override { ShowSelection(); }

 private:
  TextPosition& Anchor() { return reverse_ ? reverseAnchor_ : anchor_; }
  TextPosition& Position() { return reverse_ ? reversePosition_ : position_; }
  void SetSearchPlaces(const TextPosition& at);
  // The anchor of the current mode, with the typing attributes.
  void PlaceAnchor(const TextPosition& anchor);
  void LoadTypingAttributes(const TextPosition& at);

  Document& document_;
  PageContainer pages_;
  // Keys this caret's bindings (an address may be reused by a later caret).
  const std::uint64_t serial_;
  TextPosition anchor_;
  TextPosition position_;
  TextPosition searchCursor_;
  TextPosition searchOrigin_;
  std::wstring quickFindText_;
  TextPosition reverseAnchor_;
  TextPosition reversePosition_;
  TextPosition reverseSearchCursor_;
  TextPosition reverseSearchOrigin_;
  std::mutex quickFindLock_;
  int currentPage_ = 0;
  bool reverse_ = false;
  bool extendSelection_ = false;
  FontAttributes typing_;
};

}  // namespace Core
