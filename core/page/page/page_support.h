#pragma once
// What the pages of a document are made with, and how a document's services are set up to make
// them: the parser that turns content into page elements and each page's annotation list. The
// header and footer items are the document's own (DocumentServices::createColontitles).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/textmodel/symbol.h"

namespace Core {

class CPhrase;
class IPageAnnotations;
class Page;
class PageElementSequence;
class PageRepository;
class PDFObject;
struct DocumentServices;
class TextBlock;
class TextPosition;

// One run of a running-text copy: the phrase the walk is in and whether the run ends a paragraph.
struct CopiedRun {
  CPhrase* phrase = nullptr;
  bool paragraphEnd = false;
};

// The writers of copied page text (core/analysis/copy), which the caret's copy hands its walk to.
class ISelectionCopy {
 public:
  using Range = std::pair<TextPosition, TextPosition>;
  virtual ~ISelectionCopy() = default;
  // The RTF of the runs; `start` and `end` are the first and the last selected character.
  virtual std::string WriteRTF(const std::vector<CopiedRun>& runs, const Symbol& start, const Symbol& end) const = 0;
  // The plain text and the RTF of the ranges laid out as a table: text side by side on a page in
  // separate columns, lines that overlap vertically in one row.
  virtual void CopyAsTable(const std::vector<Range>& ranges, std::wstring& text, std::string& rtf) const = 0;
};

struct PageSupport {
  // Appends the elements of `contents` (a reference, stream or array) to the sequence.
  using ContentParser = std::function<void(PageElementSequence&, const PDFObject&, PageRepository&)>;

  // Without one, pages load without content and never rewrite the content they have.
  ContentParser parseContent;
  // The same content as parseContent gives it, its painted paths left out (nothing that text reads
  // is in them): what Page::ReadTextBlocks builds the blocks of a page that is not loaded from.
  // Without one, such a page is loaded for them.
  ContentParser parseContentText;
  // Without one, pages keep their /Annots as read (NoPageAnnotations).
  std::function<std::unique_ptr<IPageAnnotations>(Page&)> createAnnotations;
  // Appends the editable text blocks of the content to the vector, reporting progress in per
  // cent; the page holds its content lock. Without one, pages have no text blocks.
  using TextBlockBuilder =
      std::function<void(PageElementSequence&, std::vector<TextBlock>&, const std::function<void(float)>&)>;
  TextBlockBuilder buildTextBlocks;
  // One block of one paragraph of the phrases in reading order (the text merge). Without one,
  // blocks cannot be merged.
  using MergedTextBlockBuilder = std::function<TextBlock(std::vector<CPhrase*>)>;
  MergedTextBlockBuilder buildMergedTextBlock;
  // The writers of copied text; without them a copy gives its plain text and no RTF.
  std::shared_ptr<const ISelectionCopy> copySelection;

  // Makes the services create Core::Page objects with this support (the content parsers default
  // to the standard ones when no parser is given), a page loader, a page
  // renderer (one worker per processor) and a thumbnail renderer.
  static void Install(DocumentServices& services, PageSupport support);
};

}  // namespace Core
