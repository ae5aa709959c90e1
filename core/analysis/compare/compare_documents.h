#pragma once
// Compares a range of pages of one document with a range of another on a worker thread of its
// own. The result document (the caller's, made from the empty template) receives the compared
// pages in pairs, a page of the first document followed by the matching page of the second, and
// every difference becomes a highlight annotation on the second page of its pair: text by block,
// line and character attributes, images by their decoded pixels and placement. The result is
// saved to a new file in the temporary folder. Every page of both ranges is in the result: pages
// are paired by their words (PageAlignment), and a page inserted into one range or missing from it
// stands alone with all its text and images marked as inserted or deleted.
//
// The worker waits on the start event before it touches any document; the GUI thread reads the
// progress and may ask the job to stop, which it does between page pairs without saving. When the
// job failed or was stopped the caller deletes the result file (DeleteResultFile).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"
#include "core/analysis/compare/compare_mark.h"
#include "core/analysis/compare/page_alignment.h"
#include "core/document/info/document_author_info.h"
#include "core/objects/base/thread.h"

namespace Platform {
class Event;
}

namespace Core {

class Document;
class Page;
class TextBlock;
struct Symbol;

class CompareDocuments : public Thread {
 public:
  // Called once the job has saved, or failed to save, the result: the result document and
  // whether the file was written.
  using Completion = std::function<void(Document& result, bool saved)>;
  // The result title from the names of the two documents; the default is plain English, the
  // program hands in its translated text.
  using TitleMaker = std::function<std::wstring(const std::wstring& first, const std::wstring& second)>;

  CompareDocuments(Document& result, DocumentAuthorInfo author, Completion completion = {}, TitleMaker titleMaker = {});
  ~CompareDocuments() override;

  using Thread::Start;
  // Stores the documents and the 1-based page ranges (0, 0: the whole document) and starts the
  // worker, which waits for `start` to be signalled. The event must outlive the job.
  bool Start(Platform::Event& start, Document& first, int firstFrom, int firstTo, Document& second, int secondFrom,
             int secondTo);
  // Per cent, written by the worker and read by any thread.
  float GetProgress() const { return progress_.load(); }
  // When the result file exists: closes the result document's file and deletes it.
  void DeleteResultFile();
  const std::filesystem::path& GetResultPath() const { return resultPath_; }
  const std::wstring& GetResultTitle() const { return resultTitle_; }

 protected:
  // Worker body: waits for the start event, then the job; 1 when the result was saved, else -1.
  std::uint32_t Run() override;
  // The text comparison of the current page pair.
  virtual void ComparePageTexts();

 private:
  // One line of a text block: its characters (word parts, and the separators between words) and
  // its text, the characters' Unicode values followed by one space.
  struct Line {
    const TextBlock* block = nullptr;
    std::vector<const Symbol*> chars;
    std::wstring text;
  };
  // The attributes of a run of characters.
  struct CompareFontInfo {
    std::string name;
    std::int32_t style = 0;
    int size = 0;
    std::uint8_t red = 0, green = 0, blue = 0;
  };
  struct AttributeRun {
    std::vector<std::pair<const Symbol*, const TextBlock*>> chars;
    CompareFontInfo oldInfo;
    CompareFontInfo newInfo;
  };
  struct PlacedImage;

  bool RunComparison();
  void BuildResultDocument();
  void MakeResultTitle();
  void CompareImages();
  void AddCompareMark(const CompareMark& mark);

  void MarkWholeBlock(const TextBlock& block, bool inserted);
  void CompareBlockLines(const TextBlock& first, const TextBlock& second);
  void EmitLineChange(std::vector<Line>& inserted, std::vector<Line>& deleted, const Line* reference, bool atEnd,
                      const TextBlock& at);
  void MarkDeletedLines(const std::vector<Line>& deleted, const Line* reference, bool atEnd, const TextBlock& at);
  void MarkReplacedLines(const std::vector<Line>& inserted, const std::vector<Line>& deleted);
  void MarkInsertedLines(const std::vector<Line>& inserted);
  void CompareLineAttributes(const std::vector<Line>& oldLines, const std::vector<Line>& newLines);
  void FlushAttributeRun(AttributeRun& run);
  static void SetRunAttributes(AttributeRun& run, const CompareFontInfo& oldInfo, const CompareFontInfo& newInfo);
  static bool SameTextAttributes(const CompareFontInfo& a, const CompareFontInfo& b);
  static bool RunAttributesDiffer(const AttributeRun& run, const CompareFontInfo& oldInfo,
                                  const CompareFontInfo& newInfo);
  static bool LinesEqual(const Line& a, const Line& b) { return a.text == b.text; }
  static std::vector<Line> LinesOf(const TextBlock& block);
  static CompareFontInfo FontInfoOf(const Symbol& symbol);
  static Math::Tetragon PageQuad(const TextBlock& block, const Symbol& symbol);
  static std::vector<PlacedImage> CollectImages(Page& page);

  Document& result_;
  DocumentAuthorInfo author_;
  Completion completion_;
  TitleMaker titleMaker_;
  std::filesystem::path resultPath_;
  std::wstring resultTitle_;
  // The pages of the result in order: a pair, or a page of one document without a partner.
  std::vector<PageAlignment::Step> places_;
  // The current place's pages; one of them is null for a page without a partner.
  Page* firstPage_ = nullptr;
  Page* secondPage_ = nullptr;
  // While set, marks are kept here instead of being placed.
  std::vector<CompareMark>* collect_ = nullptr;
  std::atomic<float> progress_{0.0f};
  // Set when the job is destroyed before its start event came: the worker ends at once.
  std::atomic<bool> stopping_{false};
  Platform::Event* start_ = nullptr;
  Document* first_ = nullptr;
  Document* second_ = nullptr;
  int firstFrom_ = 0, firstTo_ = 0, secondFrom_ = 0, secondTo_ = 0;
};

}  // namespace Core
