/*
 * Turns the chosen pages into text in a temporary file, then copies that file over the target.
 * BeginConversion opens the temporary file, ProcessPage gathers a page's elements and text blocks
 * under its content lock, and ConvertPage extracts the lines, lays them out and appends them with
 * the divider; EndConversion closes the file and delivers it. The pages share one element
 * extractor, one text extractor and one output stream, so the first is reset and the second's
 * metrics are cleared for each page. Cancellation is polled between steps, and write errors come
 * to light when the file is closed.
 */
#include "main/convert/text/txt_converter.h"

#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include "common/files/file_tests.h"
#include "common/math/tetragon.h"
#include "common/text_conversion.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/objects/base/pdf_core.h"
#include "core/page/page/page.h"
#include "main/convert/conversion_port.h"
#include "main/convert/document_statistics.h"
#include "main/convert/preprocessing/classify/extractor_set.h"
#include "main/convert/preprocessing/images/ocr_image_recognizer.h"
#include "main/convert/preprocessing/text/colontitle_items.h"
#include "main/convert/text/page_text_layout.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/atomic_file.h"

namespace Converter::TxtConverter {

namespace {

// The block's frame box on the page.
Math::Rectangle PageBox(const Core::TextBlock& block) {
  // A turned block maps to a tetragon; its upright bounding box is what can be compared with the
  // crop box or joined with other boxes.
  return block.ToPage(Math::Tetragon(block.GetBoundingRect())).GetBound();
}

Math::Rectangle Normalized(Math::Rectangle rect) {
  rect.Normalize();
  return rect;
}

std::string Narrow(const std::filesystem::path& path) { return path.string(); }

// The text a page draws through forms stands in blocks of copies placed on the page, outside the
// content the elements were collected from: their text objects join the elements, painted last.
void AddPlacedText(PageData& data) {
  // Several phrases can belong to one text object; insert reports true just for the first, so an
  // object joins once, in the order it is met.
  std::set<const Core::TextObject*> added;
  for (const TextBlockEntry& entry : data.textBlocks) {
    if (!entry.block->IsPlacedCopy()) continue;
    for (const Core::CPhrase* phrase : entry.block->GetPhrases()) {
      const Core::TextObject* object = phrase->GetTextObject();
      if (object && added.insert(object).second) data.elements.push_back(object);
    }
  }
}

}  // namespace

Converter::Converter(Core::Document& document, std::vector<int> pageIndices, std::wstring targetPath, bool openAfter,
                     bool keepCropped, PageDividerPtr divider,
                     std::shared_ptr<DocumentAnalyzer::DocumentStatistics> statistics, ConversionPort& port,
                     ResultHooks hooks, Preprocessing::ImageRecognizerFactory recognizers)
    : BaseConverter(document, std::move(pageIndices), std::move(statistics), port),
      targetPath_(std::move(targetPath)),
      openAfter_(openAfter),
      keepCropped_(keepCropped),
      divider_(divider ? std::move(divider) : std::make_shared<EmptyDivider>()),
      hooks_(std::move(hooks)) {
  Preprocessing::OcrCallbacks callbacks;
  callbacks.progress = [this](float fraction) { OnOcrProgress(fraction); };
  callbacks.cancelled = [this] { return IsCancelled(); };
  // Without an engine the pages convert without recognition; the recogniser's parameters are
  // the program's settings as they are now.
  if (EnsureOCREngine(hooks_.installOcrEngine) && !recognizers) {
    // A factory passed in by the caller is kept, though EnsureOCREngine is asked first in either
    // case.
    recognizers = MakeImageRecognizerFactory(ConversionRecognitionParameters());
  }
  elements_ = std::make_shared<PageElementExtractor>(std::move(callbacks), std::move(recognizers));
}

void Converter::OnOcrProgress(float fraction) {
  const PageData* page = currentPage_.load();
  // No page is current outside ConvertPage, and a count of zero would be a division by zero below.
  if (page == nullptr || !page->statistics || page->statistics->significantImageCount == 0) return;
  const float done = static_cast<float>(page->recognisedItems);
  // With 4 significant images, 1 recognised and the next half done, this is (0.5 + 1) / 4 = 0.375.
  SetProgress((fraction + done) / static_cast<float>(page->statistics->significantImageCount));
}

// The worker calls this class's overrides and the callbacks hold its address, so the thread must
// end before the members go; the base destructor would run too late for that.
Converter::~Converter() { Join(); }

// The shift comes first, along the page's own x axis, then the turn. The crop box is turned
// without the shift, since only its turned left and bottom edges are wanted, to bring that corner
// to the origin.
Math::Matrix Converter::PageTransform(const Math::Rectangle& crop, int rotation, float shift) {
  Math::Matrix turn;
  turn.Rotate(-static_cast<float>(rotation), false);
  turn.Scale(100.0f, false);
  std::vector<Math::Point> corners{crop.GetTopLeft(), crop.GetTopRight(), crop.GetBottomLeft(), crop.GetBottomRight()};
  for (Math::Point& corner : corners) turn.TransformPoint(corner);
  const Math::Rectangle turned(corners);
  Math::Matrix transform;
  transform.Translate(shift, 0.0f, false);
  transform.Multiply(turn);
  transform.Translate(-turned.left, -turned.bottom, false);
  return transform;
}

bool Converter::BeginConversion() {
  tempPath_ = Core::PDFCore::GetTempDirectory() / (Core::PDFCore::NewUniqueName() + ".txt");
  // A failed open shows at the end: nothing that follows is written.
  output_.Open(Narrow(tempPath_));
  return true;
}

void Converter::ProcessPage(Core::Page& page, int pageIndex, const ProgressCallback& progress) {
  page.PrepareTextBlocks([&](float percent) { progress(percent); });
  PageData data;
  data.pageIndex = pageIndex;
  data.page = &page;
  data.statistics = GetPageStatistics(pageIndex);
  // The blocks stay valid while the content lock is held.
  Core::Page::ContentLock lock(page);
  CollectPageElements(page, data.elements);
  const int count = page.GetTextBlockCount();
  for (int i = 0; i < count; ++i) data.textBlocks.push_back({&page.GetTextBlock(i), {}});
  // Needs both lists filled: it reads the blocks and appends to the elements, whose order is the
  // paint order.
  AddPlacedText(data);
  progress(100.0f);
  if (!IsCancelled()) ConvertPage(data);
}

void Converter::RemoveBlocksOutsideBox(PageData& data, const Math::Rectangle& crop) const {
  // A block goes or stays as a whole: one that reaches into the crop box keeps its text beyond the
  // edge as well.
  std::erase_if(data.textBlocks, [&](const TextBlockEntry& entry) {
    Math::Rectangle box = Normalized(PageBox(*entry.block));
    return !box.Intersect(crop);
  });
}

float Converter::GetLeftShift(const PageData& data, const Math::Rectangle& crop) const {
  if (data.textBlocks.empty()) return 0.0f;
  Math::Rectangle all = Normalized(PageBox(*data.textBlocks.front().block));
  for (const TextBlockEntry& entry : data.textBlocks) all.Union(Normalized(PageBox(*entry.block)));
  // Usually negative: with the crop box starting at 0 and the leftmost text at 72 it is -72, which
  // brings that text to the crop box's left edge.
  return crop.left - all.left;
}

void Converter::ExtractHeaderFooterObjects(PageData& data, const Math::Matrix& transform,
                                           std::vector<std::shared_ptr<ExtractedObject>>& objects) {
  const auto items = Preprocessing::CollectColontitleItems(GetDocument(), data.pageIndex);
  if (items.empty()) return;
  // Must precede the loop: the split by paint order looks up the items' phrases in this result.
  elements_->ExtractItems(data, items);
  const auto& phrases = elements_->GetResult().phrases;
  for (const auto& item : items) {
    if (item.page == nullptr) continue;
    Core::Page::ContentLock lock(*item.page);
    // This converter builds no header or footer blocks of its own.
    if (!item.page->AreTextBlocksBuilt()) continue;
    const int count = item.page->GetTextBlockCount();
    for (int i = 0; i < count; ++i) {
      const TextBlockEntry entry{&item.page->GetTextBlock(i), {}};
      for (const auto& part : Preprocessing::SplitTextBlockByPaintOrder(phrases, entry)) {
        objects.push_back(text_.Extract(part, transform));
      }
    }
  }
}

void Converter::ConvertPage(PageData& data) {
  Core::Page& page = *data.page;
  elements_->Reset();
  // Recognition reports the page's progress while the page is extracted.
  currentPage_ = &data;
  // The page data is a local of ProcessPage, so the pointer has to be cleared on every way out,
  // early returns and exceptions included, or a late progress call would read a dead object.
  struct Clear {
    std::atomic<const PageData*>& page;
    ~Clear() { page = nullptr; }
  } clear{currentPage_};
  const Math::Rectangle crop = Normalized(page.GetCropBox());
  // Done before the left shift is computed, so that dropped blocks do not count towards the common
  // margin.
  if (!keepCropped_) RemoveBlocksOutsideBox(data, crop);
  const Math::Matrix transform = PageTransform(crop, page.GetRotation(), GetLeftShift(data, crop));

  Preprocessing::ExtractorSet<ExtractedObject> set;
  set.scale = 1.0f;
  set.elements = elements_;
  set.Register<Preprocessing::ElementKind::Text>(
      [&](const Preprocessing::TextBlockPart& part) { return text_.Extract(part, transform); });
  std::vector<std::shared_ptr<ExtractedObject>> objects;
  for (auto& [index, object] : set.ExtractObjects(data)) objects.push_back(object);
  ExtractHeaderFooterObjects(data, transform, objects);
  if (IsCancelled()) {
    text_.ClearMetrics();
    SetProgress(1.0f);
    return;
  }

  // The averages are read here, so header and footer text must be extracted by now; it counts in
  // them too.
  PageTextLayout layout(crop, text_.GetAverageCharWidth(), text_.GetAverageHeight(), [this] { return IsCancelled(); });
  for (const auto& object : objects) layout.AddObject(*object);
  if (!IsCancelled()) layout.Run();
  const int maxLength = layout.GetMaxLineLength();
  text_.ClearMetrics();
  // A cancelled layout may have stopped halfway, so none of its lines are written.
  if (IsCancelled()) {
    SetProgress(1.0f);
    return;
  }
  for (const TextLinePtr& line : layout.GetLines()) {
    output_.WriteLine(line->text);
    if (IsCancelled()) break;
  }
  if (!IsCancelled()) output_.Write(divider_->GetText(data.pageIndex + 1, GetDocument().GetPageCount(), maxLength));
  SetProgress(1.0f);
}

void Converter::EndConversion() {
  // Closed before the user is asked, so the file is complete on disk by the time it is copied.
  const bool written = output_.Close();
  if (!ConfirmSaveAfterCancel(true)) {
    openAfter_ = false;
    return;
  }
  if (!written) {
    // A text cut short by a failed write is never handed over as the result.
    openAfter_ = false;
    throw std::runtime_error("The text could not be written to the temporary file " + Narrow(tempPath_));
  }
  DeliverResult();
}

void Converter::CopyToTarget() const {
  std::ifstream in(tempPath_, std::ios::binary);
  if (!in) throw std::runtime_error("The temporary file cannot be read: " + Narrow(tempPath_));
  Platform::AtomicFile file;
  const std::filesystem::path target(Common::WideToUtf8(targetPath_));
  if (file.Create(target) != Platform::Error::Success) throw std::runtime_error("The target cannot be created");
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and sets the fail state, yet its bytes count: 100000
    // bytes arrive as 65536 and then 34464. Hence gcount decides, not the stream's state.
    if (in.gcount() > 0 && file.Write(buffer, static_cast<std::size_t>(in.gcount())) != Platform::Error::Success) {
      throw std::runtime_error("The target cannot be written");
    }
  }
  // Reaching the end also ends the loop; bad tells a real read error from that, before anything is
  // committed.
  if (in.bad()) throw std::runtime_error("The temporary file cannot be read");
  if (file.Commit() != Platform::Error::Success) throw std::runtime_error("The target cannot be written");
}

void Converter::DeliverResult() {
  while (true) {
    try {
      // Each newly chosen name is tested again, so the loops end with a delivered file or a
      // refusal.
      while (Common::GetFileUseState(targetPath_) == Common::FileUseState::Locked) {
        if (!PromptOtherTarget()) {
          openAfter_ = false;
          return;
        }
      }
      const std::filesystem::path target(Common::WideToUtf8(targetPath_));
      if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
      CopyToTarget();
      written_ = true;
      // The overload that does not throw: an exception here would land in the catch below and ask
      // for another name although the text is already delivered.
      std::error_code ignored;
      std::filesystem::remove(tempPath_, ignored);
      return;
    } catch (const std::exception&) {
      if (!PromptOtherTarget()) {
        openAfter_ = false;
        return;
      }
    }
  }
}

bool Converter::PromptOtherTarget() {
  const int answer = Ask(Dialogs::DialogText(L"IDS_DEST_FILE_LOCKED",
                                             L"Destination file is locked. Do you want to specify another file name?"),
                         {ConversionPort::kYes, ConversionPort::kNo}, ConversionPort::kIconWarning);
  if (answer != ConversionPort::kYes || !hooks_.chooseFile) return false;
  const auto chosen = hooks_.chooseFile(L"txt", Dialogs::DialogText(L"IDF_TEXT", L"Text Files"), L"*.txt");
  if (!chosen || chosen->empty()) return false;
  // Changed only for a real choice; OpenResult and GetTargetPath then follow the new name.
  targetPath_ = *chosen;
  return true;
}

void Converter::OpenResult() {
  if (openAfter_ && hooks_.open) hooks_.open(targetPath_);
}

}  // namespace Converter::TxtConverter
