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
// The selection fields have no lock of their own: a quick-find pass holds the quick-find lock
// while it moves them, and the entry points the GUI calls for moves, selection commands,
// selection queries and search results take the same lock.
//
// Searches (caret_find.cpp): a quick-find pass runs on a thread the view starts per command and
// reports through the find notification; find all runs on the caret's own thread (its Thread
// base) and reports to its listener.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"
#include "core/document/document/document_services.h"
#include "core/objects/base/thread.h"
#include "core/text/page_container.h"
#include "core/text/quick_find_context.h"
#include "core/text/search_result.h"
#include "core/text/text_position.h"
#include "core/textmodel/font_attributes.h"

namespace Core {

class CPhrase;
class CaretSelectionAction;
struct CaretState;
class Document;
class FIFOMultipleAction;
class FontResource;
class SystemFontTable;
class FontLookup;
class GraphicsStateParams;
class MultipleAction;
class Repository;
class RollableAction;

class CCaret : public IDocumentCaret, public Thread {
 public:
  explicit CCaret(Document& document);
  ~CCaret() override;
  CCaret(const CCaret&) = delete;
  CCaret& operator=(const CCaret&) = delete;

  // The document's services make one caret per document with this.
  static std::function<std::unique_ptr<IDocumentCaret>(Document&)> Factory();

  Document& GetDocument() const { return document_; }
  const PageContainer& GetPageContainer() const { return pages_; }
  // The layout container over a header or footer's own page: made once and kept with the caret,
  // so that the undo steps that address the page through it outlive the tool that made them.
  const PageContainer& GetLayoutContainer(Page& layoutPage);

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

  // The document's fonts by family and style, made on first use and kept with the caret (made
  // again when the document has read another file, which brings another repository).
  FontLookup& GetFontLookup();
  // The installed fonts new text may take its faces from (null: the machine's); must outlive the
  // caret.
  void SetSystemFonts(const SystemFontTable* fonts);

  // --- Typing attributes ---
  // The default family for the interface language (TrueType), regular, 14 points, opaque black.
  void ResetTypingAttributes(std::int32_t interfaceLanguage = 0);
  void MergeTypingAttributes(const FontAttributes& attributes) { attributes.ApplyTo(typing_); }
  const FontAttributes& GetTypingAttributes() const { return typing_; }

  // --- Attributes of the text (caret_attributes.cpp) ---
  using Range = std::pair<TextPosition, TextPosition>;
  // What every word part the selection touches has in common (a part the selection ends at the
  // start of is not touched); without a position and a selection, the typing attributes. A
  // selection made backwards answers the attributes at the caret.
  FontAttributes GetTextProperties() const;
  // What the word parts of every range have in common.
  FontAttributes GetRangesTextProperties(const std::vector<Range>& ranges) const;
  // Whether an edit with these attributes can keep to the style asked for at the position: true
  // when they keep the style or change the family, else whether the family of the text there has
  // a font of the style. std::logic_error "Wrong FontFamily style" for a style outside -1 to 3.
  bool IsStyleAvailable(const FontAttributes& attributes, const TextPosition& at);
  // Sets the flag of each style (regular, bold, italic, bold italic) the family has; the others
  // stay as they were. Nothing when the family is unknown.
  void GetFontStyles(const FontFamily& family, bool& regular, bool& bold, bool& italic, bool& boldItalic);
  // The fill colour of new text: the attributes' colour in RGB when they have one, else black.
  static void ApplyFillColor(const FontAttributes& attributes, GraphicsStateParams& params);
  // The attributes given to every word part of [start, end) whose family has the style, the word
  // parts at the two ends split first; one group per text block, each ending with a layout.
  // Applied while built; the caller pushes the result on the undo history. The anchor and the
  // position are moved to the range's ends as split.
  std::unique_ptr<MultipleAction> ApplyFontToRange(const FontAttributes& attributes, const PageContainer& container,
                                                   TextPosition start, TextPosition end);
  // The same with one rung of the size ladder; sizes of 1 point or less are not stepped down.
  std::unique_ptr<MultipleAction> StepFontSizeInRange(const PageContainer& container, bool increase, TextPosition start,
                                                      TextPosition end);
  // The size step over the selection, pushed on the document's undo history with the caret
  // steps that put caret and highlight back; nothing without a selection.
  void StepSelectionFontSize(bool increase);
  // The size step over each range, pushed as one undo step.
  void StepFontSizeInRanges(const std::vector<Range>& ranges, const PageContainer& container, bool increase);

  // --- Typing and deletion (caret_typing.cpp, caret_breaks.cpp) ---
  // Each entry point that changes the text does nothing while a find all runs, resets the search
  // state first, applies its steps as it builds them and ends with one compound: pushed on the
  // undo history, or handed back by the Make forms. One that fails reverts what it applied, puts
  // the caret back and pushes nothing.
  // One code point at the caret: 13 a paragraph break, 32 a word break, anything else (a tab too)
  // a character; a selection is deleted first. AbsentProperSystemFontException when neither the
  // text's font nor an installed font of its family can show the character.
  void TypeCharacter(char32_t character);
  // The caret or the other end of the selection stands in text placed on the page from a form
  // (TextBlock::IsPlacedCopy), which is not in the page content: the entry points that type,
  // delete or restyle do nothing there.
  bool IsInPlacedText() const;
  // The string at the caret (a selection deleted first): tab and space word breaks, carriage
  // return a paragraph break, line feed dropped. Null while a find all runs.
  std::unique_ptr<RollableAction> MakeInsertTextAction(const std::wstring& text);
  void InsertText(const std::wstring& text);
  // One character at the caret, in the word part it continues or one of its own (typing
  // attributes that differ, a word start, another font); the steps applied.
  std::unique_ptr<MultipleAction> InsertSymbol(char32_t character);
  // An installed font of the family of `font` in its style and format that can show the
  // character (metric aliases included); the typing attributes take `attributes` and its family
  // and style. False when there is none.
  bool FindFontForSymbol(const std::shared_ptr<FontResource>& font, const FontAttributes& attributes,
                         char32_t character, std::shared_ptr<FontResource>& found);
  // With it on, a character that no face of the font's family shows is typed in any installed
  // face that has it (fontconfig's choice near the family, embedded as a subset), as form fields
  // do; AbsentProperSystemFontException then only when no installed face has it. Off by default:
  // text typed by the user keeps to its family.
  void SetAnyFaceFallback(bool on) { anyFaceFallback_ = on; }
  bool HasAnyFaceFallback() const { return anyFaceFallback_; }
  // A new word part with the attributes at `at`, the part there split when `at` is inside it;
  // `insertion` becomes the new part's first symbol.
  void InsertFormattedPart(TextIndices& insertion, TextPosition at, const FontAttributes& attributes,
                           MultipleAction& edit);
  // Backspace and Delete.
  void DeleteBackward();
  void DeleteForward();
  // A word break at the caret, and with `paragraph` a paragraph break; the caret ends on the first
  // symbol after the break, without selection.
  std::unique_ptr<MultipleAction> InsertBreak(bool paragraph);
  std::unique_ptr<MultipleAction> DeleteSymbolInPart();
  // Takes the word gap at the caret out: the next word's parts (and its paragraph's or block's
  // text) join the caret's word.
  std::unique_ptr<MultipleAction> JoinWithNextWord();
  std::unique_ptr<MultipleAction> DeleteAtCaret();
  // The selection deleted at its start, one symbol at a time.
  std::unique_ptr<MultipleAction> DeleteSelectionSymbols();
  void DeleteOneSymbol(bool backward);
  void DeleteSelection();
  std::unique_ptr<MultipleAction> RefreshPagesUpToSelection();
  // When the caret's line has grown wider than its block, the block is widened (applied, added).
  void WidenBlockToLine(MultipleAction& edit);

  // --- Cutting and merging text blocks (caret_block_edits.cpp) ---
  // Each applies its steps as it builds them; one that fails reverts what it applied, puts the
  // caret back and hands back or pushes nothing.
  // Cuts the block of `p` before `p` into a new block after it, whose top is the top of the symbol
  // at `p` (a paragraph cut first when `p` is inside one, its first line kept where `p` stood);
  // `p` moves to the start of the new block.
  std::unique_ptr<FIFOMultipleAction> SplitBlockAt(TextPosition& p);
  // The same cut with the new block's origin and width given and no indents.
  std::unique_ptr<FIFOMultipleAction> SplitBlockAtTo(TextPosition& p, const Math::Point& origin, float width);
  // Cuts the block of [start, end) (one block) so that the range is a block of its own, as wide as
  // its text where it lies on one line; the ends then bound that block.
  std::unique_ptr<MultipleAction> SplitTextBlockAtRange(TextPosition& start, TextPosition& end);
  // The selection cut out as a block of its own, then selected; pushed on the undo history.
  void SplitTextBlock();
  // A selection inside one block that is not the whole block.
  bool CanSplitTextBlock() const;
  // The blocks the selection touches merged into one (up to the page's end when the selection
  // ends at the next page's start), then selected; pushed on the undo history.
  void MergeTextBlocks();
  // A selection over at least two blocks of one page.
  bool CanMergeTextBlocks() const;
  // Cuts the blocks at both ends of [start, end) so that the range covers whole blocks; `end`
  // follows the cuts. The calling thread works on the document's pages meanwhile and gets its
  // binding back.
  std::unique_ptr<MultipleAction> IsolateRange(TextPosition& start, TextPosition& end);
  // Removes the blocks of start's page from start's block up to, not including, end's block.
  std::unique_ptr<MultipleAction> RemoveTextBlocksBetween(const TextPosition& start, const TextPosition& end);

  // --- New text blocks and attributes (caret_text_blocks.cpp) ---
  // A new text block at the point (page space) of the page, after the page's blocks, turned as
  // the page is, in the attributes' font and size (14 points without one) and colour; the caret
  // at its start. Applied; null while a find all runs.
  std::unique_ptr<MultipleAction> MakeCreateTextBlockAction(const PageContainer& container, int page,
                                                            const Math::Point& point, const FontAttributes& attributes);
  // The same in the typing attributes, pushed on the undo history.
  void CreateTextBlock(const PageContainer& container, int page, const Math::Point& point);
  // The attributes join the typing attributes, then go to the selection (or, at a block's end
  // without one, to the empty range there), pushed as one step.
  void ApplyTextProperties(const FontAttributes& attributes);
  // The attributes over every range, one step; the typing attributes and the selection stay.
  void ApplyTextPropertiesToRanges(const FontAttributes& attributes, const PageContainer& container,
                                   const std::vector<Range>& ranges);
  // Sets the flag of each style some family used in the selection has; never clears one.
  void GetAvailableFontStyles(bool& regular, bool& bold, bool& italic, bool& boldItalic);
  // The same over the text of the ranges (the text blocks of a multi-selection).
  void GetRangesFontStyles(const std::vector<Range>& ranges, bool& regular, bool& bold, bool& italic, bool& boldItalic);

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

  // --- Quick find and find all (caret_find.cpp) ---
  // The body of a quick-find thread: one pass under the quick-find lock, forward or backward by
  // the context's direction (a backward pass wants reverse mode set).
  void QuickFind(std::shared_ptr<QuickFindContext> context);
  // One pass each; the caller holds the quick-find lock. Each ends by raising the find
  // notification once, with whether a match is now selected.
  void QuickFindForward(const QuickFindContext& context);
  void QuickFindBackward(const QuickFindContext& context);
  // Slots run on the search thread with the quick-find lock held: they must only post (a slot
  // that calls back into the caret would wait for itself).
  boost::signals2::connection ConnectFindNotification(const std::function<void(bool)>& slot);
  // Asks a running quick-find pass to end now (it then reports nothing found); the view clears it
  // before it starts the next pass.
  void SetQuickFindCancelled(bool cancelled) { quickFindCancel_.store(cancelled); }
  // Starts a find all on the caret's thread, the previous results dropped; false (nothing done)
  // while one runs or without a listener.
  bool StartFindAll(std::wstring text, bool matchCase, ISearchAll* listener);
  // Asks a running find all to end and waits for it; its listener hears Finished.
  void StopFindAll() { Stop(); }
  bool IsFindAllRunning() const { return findAllListener_.load() != nullptr; }
  // The find-all walk (the caret's worker body); answers 0.
  std::uint32_t FindAll();
  std::vector<std::shared_ptr<SearchResult>> GetFindAllResults() const;
  // Selects the result's text (binding the calling thread to the document's pages).
  void SelectSearchResult(const std::shared_ptr<SearchResult>& result);
  // The text may have changed: every find-all result is marked invalid and dropped, and the
  // search cursor and origin go to the position. Editing and page-list changes call it.
  void ResetSearchState();

  // --- Moves (caret_moves.cpp); each takes the quick-find lock ---
  // The one step every move goes through: extends the selection while the extend flag is set,
  // else collapses it at the target; the typing attributes follow the anchor.
  void MoveTo(const TextPosition& target);
  void MoveLeft();
  void MoveRight();
  void MoveLineUp();
  void MoveLineDown();
  void MoveWordLeft();
  void MoveWordRight();
  void MoveLineStart();
  void MoveLineEnd();
  void MoveBlockStart();
  void MoveBlockEnd();
  void MovePageStart();
  void MovePageEnd();
  // At the symbol nearest the point (page space) in the word of the page that shows the phrase,
  // the calling thread bound to `container`. Where no word shows it the calling thread's binding
  // goes and the caret keeps its fields.
  void PlaceAtPhrasePoint(const PageContainer& container, int page, const CPhrase* phrase, const Math::Point& point);

  // --- Selection queries (caret_selection_queries.cpp); each takes the quick-find lock ---
  // What the toolbar shows for the selection: the attributes of the text at the caret; when it
  // has no family, with the largest style code of the word parts selected.
  void GetSelectionFontAttributes(FontAttributes& attributes);
  // The selected characters without the separators; a character without a code point is a space.
  void GetSelectedCharacters(std::wstring& text);
  // The selected text with its separators, "\r\n" for the separator that ends a paragraph.
  void GetSelectedText(std::wstring& text);
  // The text blocks of the page the selection touches, in text order.
  void GetSelectedBlocksOnPage(int page, std::vector<int>& blocks);
  // Page-space quadrilaterals of the selected symbols of one page, one per stretch of a phrase's
  // characters (kind 0 their boxes, 1 an underline band, 2 a strike-out band), and the box of
  // the symbols themselves. Nothing for a page the selection does not reach.
  void GetSelectionQuads(int page, Math::Rectangle& bound, std::vector<Math::Tetragon>& quads, int kind);
  // The same for the symbols from one position up to, not including, the other (either order),
  // appended to `quads`.
  void GetRangeQuads(const TextPosition& from, const TextPosition& to, int page, Math::Rectangle& bound,
                     std::vector<Math::Tetragon>& quads, int kind);

  // --- Copy (caret_copy.cpp); each takes the quick-find lock ---
  // The plain text and the RTF of the ranges (each in either order), in list order: "\r\n" at
  // each paragraph end and between ranges, a space for a character without a code point. The
  // RTF comes from the pages' copy writers, empty without them. Nothing changes when it fails.
  void CopySelection(const std::vector<Range>& ranges, std::wstring& text, std::string& rtf);
  // The same with the text laid out as a table: text side by side on a page in columns, lines
  // that overlap vertically in rows; both texts empty without copy writers.
  void CopySelectionAsTable(const std::vector<Range>& ranges, std::wstring& text, std::string& rtf);

  // --- IDocumentCaret ---
  // The document calls it before its page list changes: a find all walking the pages ends first
  // (its results would be void, and it would read the list while it changes).
  void ResetSelection() override {
    StopFindAll();
    ResetSearchState();
    CollapseSelection();
  }
  void RefreshSelection() override { ShowSelection(); }

 protected:
  std::uint32_t Run() override { return FindAll(); }

 private:
  // GetRangeQuads under the quick-find lock the caller holds.
  void RangeQuads(const TextPosition& from, const TextPosition& to, int page, Math::Rectangle& bound,
                  std::vector<Math::Tetragon>& quads, int kind) const;
  // MoveTo's work, under the quick-find lock the caller holds.
  void MoveWithinLock(const TextPosition& target);
  // Under the lock: `step` gives the target from the position (false: no move), then the move;
  // nothing on an unbound thread or without a position.
  void MoveBy(const std::function<bool(const TextPosition& position, TextPosition& target)>& step);
  // The end of a pass that found nothing: the caret at `at`, no selection left (a backward pass
  // sets the reverse fields and copies them over).
  void EndPassAt(const TextPosition& at, bool backward);
  TextPosition& Anchor() { return reverse_ ? reverseAnchor_ : anchor_; }
  TextPosition& Position() { return reverse_ ? reversePosition_ : position_; }
  void SetSearchPlaces(const TextPosition& at);
  // The anchor of the current mode, with the typing attributes.
  void PlaceAnchor(const TextPosition& anchor);
  void LoadTypingAttributes(const TextPosition& at);
  // The range edits' frame: the ends split, the walk by word parts, the groups per block.
  std::unique_ptr<MultipleAction> EditRange(
      const PageContainer& container, TextPosition start, TextPosition end,
      const std::function<std::unique_ptr<RollableAction>(const TextPosition&)>& step);
  // Cuts the word part at `at` in two there, applied and added to `edit`; `at` moves to the start
  // of the new part.
  void SplitPartAt(TextPosition& at, MultipleAction& edit);
  // After a failed edit whose steps are reverted: the caret and the typing attributes as the edit
  // found them, then the selection marked again when `hidden` had taken the marking off.
  void RestoreAfterFailedEdit(const CaretState& found, const FontAttributes& typing, CaretSelectionAction* hidden);
  // The block cut of SplitBlockAt, with the new block's origin, width and indents given or found.
  std::unique_ptr<FIFOMultipleAction> CutBlockAt(TextPosition& p, const Math::Point* origin, float width);
  // The frame of the split and merge commands: the selection hidden, the placements of the blocks
  // from `recordFrom`'s to `recordTo`'s recorded, `body` (applied as it builds, filling in where the
  // caret goes), the caret placed and the selection shown; pushed as one step, or on a failure
  // everything reverted and the caret put back.
  void RunBlockCommand(const TextPosition& recordFrom, const TextPosition& recordTo,
                       const std::function<std::unique_ptr<RollableAction>(CaretState& after)>& body);
  // Pushes [record, edit] with the position's page: the record's placements come back last.
  void PushRecorded(std::unique_ptr<MultipleAction> record, std::unique_ptr<RollableAction> edit);

  Document& document_;
  PageContainer pages_;
  std::mutex layoutsLock_;
  std::map<const Page*, std::unique_ptr<PageContainer>> layouts_;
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
  std::mutex fontLookupLock_;
  // The repository the lookup works on, kept alive as long as the lookup.
  std::shared_ptr<Repository> fontRepository_;
  std::unique_ptr<FontLookup> fontLookup_;
  const SystemFontTable* systemFonts_ = nullptr;
  boost::signals2::signal<void(bool)> findNotification_;
  std::atomic<bool> quickFindCancel_{false};
  // Set exactly while a find all runs (read by the editing entry points on other threads).
  std::atomic<ISearchAll*> findAllListener_{nullptr};
  // Guards the result list, which the find-all thread fills while the GUI reads and resets it.
  mutable std::mutex findAllResultsLock_;
  std::vector<std::shared_ptr<SearchResult>> findAllResults_;
  std::wstring findAllText_;
  bool matchCase_ = false;
  int currentPage_ = 0;
  bool reverse_ = false;
  bool extendSelection_ = false;
  FontAttributes typing_;
  bool anyFaceFallback_ = false;
};

}  // namespace Core
