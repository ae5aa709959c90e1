// kelo-bench: runs one engine operation on a file and prints a one-line result.
// Each subcommand is a thin shell over the libraries. Exit status: 0 success, 1 failure, 2 bad
// usage, 3 a password is needed or the one given is wrong. Every error is one line on standard
// error, "kelo-bench: FILE: what went wrong"; what was mended to read a damaged file follows as
// "warning: FILE: ..." lines on standard error, unless --quiet is given.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bench/command_line_document.h"
#include "bench/drawings_report.h"
#include "bench/kelo_bench_compare.h"
#include "bench/kelo_bench_print.h"
#include "bench/kelo_bench_usage.h"
#include "bench/page_png_output.h"
#include "bench/phrase_groups_report.h"
#include "bench/recent_page_resources.h"
#include "bench/tables_report.h"
#include "bench/text_blocks_report.h"
#include "common/text_conversion.h"
#include "core/analysis/text/form_text_elements_extractor.h"
#include "core/analysis/text/text_block_builder.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_membership.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"
#include "core/content/color/color_space.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/content/patterns/pattern.h"
#include "core/content/resources/page_repository.h"
#include "core/content/shadings/shading.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/phrase_walker.h"
#include "core/content/xobjects/type3_font_resource.h"
#include "core/content/xobjects/xobject_factory.h"
#include "core/document/document/document.h"
#include "core/document/document/document_services.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/engine/engine_services.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/composite_font_constructors.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/fonts/simple/simple_font_resource.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/page_rendering_callback.h"
#include "core/text/caret.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/startup.h"
#include "platform/allocator_arenas.h"
#include "platform/child_process.h"
#include "platform/error_code.h"
#include "platform/module_path.h"
#include "platform/wide_path.h"
#include "previewers/peekpane/thumbnail_drawer.h"
#include "previewers/peekpane/thumbnail_output.h"

namespace {

using KeloBench::kBadUsage;
using KeloBench::kFailure;
using KeloBench::kPasswordProblem;
using KeloBench::kSuccess;

using KeloBench::kProgram;
using KeloBench::UsageError;

using Command = std::function<int(const std::vector<std::string>&)>;

// One line of text, whatever line breaks a message carries.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The positional arguments and the options of a command line.
struct Arguments {
  std::vector<std::string> paths;
  std::string password;
  bool quiet = false;
  bool valid = true;
};

Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--password") {
      if (i + 1 == args.size()) {
        parsed.valid = false;  // the option without its value
      } else {
        parsed.password = args[++i];
      }
    } else if (args[i] == "--quiet") {
      parsed.quiet = true;
    } else if (args[i].size() > 1 && args[i][0] == '-' && args[i][1] == '-') {
      parsed.valid = false;  // an option this program does not know
    } else {
      parsed.paths.push_back(args[i]);
    }
  }
  return parsed;
}

// Reports one file's repairs and errors: warnings as they are made, then at most one error.
class Reporter {
 public:
  Reporter(std::string file, bool quiet) : file_(std::move(file)), quiet_(quiet) {}

  void Watch(const Core::PDFFile& pdf) { pdf_ = &pdf; }
  // Prints the repairs made since the last call.
  void Flush() {
    if (!pdf_ || quiet_) return;
    const std::vector<Core::FileRepair> repairs = pdf_->GetRepairs();
    for (; printed_ < repairs.size(); ++printed_) {
      std::fprintf(stderr, "warning: %s: %s\n", file_.c_str(), OneLine(repairs[printed_].text).c_str());
    }
    const std::size_t unlisted = pdf_->CountUnlistedRepairs();
    if (unlisted > unlistedPrinted_) {
      std::fprintf(stderr, "warning: %s: %zu further repairs not listed\n", file_.c_str(), unlisted - unlistedPrinted_);
      unlistedPrinted_ = unlisted;
    }
  }
  // One more warning of this run, unless quiet.
  void Warn(const std::string& what) {
    if (!quiet_) std::fprintf(stderr, "warning: %s: %s\n", file_.c_str(), OneLine(what).c_str());
  }
  // Prints the warnings so far and the error about `file`; answers `status`.
  int Fail(const std::string& file, const std::string& what, int status = kFailure) {
    Flush();
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, file.c_str(), OneLine(what).c_str());
    return status;
  }
  int Fail(const std::string& what, int status = kFailure) { return Fail(file_, what, status); }

  // Runs a command, turning any exception into its error line: the system's short message, not
  // the laid-out text kept for logs.
  int Guarded(const std::function<int()>& command) {
    int status = kFailure;
    try {
      status = command();
    } catch (const Core::CCore_Exception& error) {
      return Fail(error.GetShortMessage());
    } catch (const std::exception& error) {
      return Fail(Core::CCore_Exception::ShortMessage(error.what()));
    } catch (...) {
      return Fail("unknown error");
    }
    Flush();
    return status;
  }

 private:
  std::string file_;
  bool quiet_;
  const Core::PDFFile* pdf_ = nullptr;
  std::size_t printed_ = 0;
  std::size_t unlistedPrinted_ = 0;
};

// The text the platform layer gives for the calling thread's last error; empty without one.
std::string LastSystemError() {
  const auto text = Platform::ErrorMessage(Platform::GetLastError());
  if (!text || Platform::GetLastError() == Platform::Error::Success) return {};
  return OneLine(Common::WideToUtf8(*text));
}

// Every reference inside a value (nested arrays, dictionaries and stream dictionaries), without
// recursion so deep nesting in a hostile file cannot exhaust the stack.
void CollectReferences(const Core::PDFObject& root, std::vector<Core::PDFObjectReference>& out) {
  std::vector<const Core::PDFObject*> pending{&root};
  while (!pending.empty()) {
    const Core::PDFObject* object = pending.back();
    pending.pop_back();
    switch (object->GetType()) {
      case Core::EPOT_Reference: out.push_back(static_cast<const Core::PDFObjectReference&>(*object)); break;
      case Core::EPOT_Array: {
        const auto& array = static_cast<const Core::PDFObjectArray&>(*object);
        for (std::size_t i = 0; i < array.Size(); ++i) pending.push_back(array.Get(i));
        break;
      }
      case Core::EPOT_Dictionary:
        for (const auto& [key, value] : static_cast<const Core::PDFObjectDictionary&>(*object))
          pending.push_back(value.get());
        break;
      case Core::EPOT_Stream: {
        const auto& stream = static_cast<const Core::PDFObjectStream&>(*object);
        for (const auto& [key, value] : stream.GetOtherEntries()) pending.push_back(value.get());
        const Core::StreamEntries& slots = stream.GetEntries();
        auto add = [&](const Core::PDFObject* slot) {
          if (slot) pending.push_back(slot);
        };
        add(slots.lengthRef.get());
        add(slots.filterArray.get());
        add(slots.filterRef.get());
        add(slots.decodeParmsDict.get());
        add(slots.decodeParmsArray.get());
        add(slots.decodeParmsRef.get());
        add(slots.fileSpec.get());
        break;
      }
      default: break;
    }
  }
}

// parse FILE: opens the file and loads every object reachable from the trailer and every object
// the cross-reference table lists.
int Parse(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args);
  if (!arguments.valid || arguments.paths.size() != 1) return UsageError("kelo-bench parse FILE");
  const std::string& path = arguments.paths[0];
  Reporter reporter(path, arguments.quiet);
  Core::CriticalSection documentLock;
  Core::PDFFile file(documentLock);
  reporter.Watch(file);
  return reporter.Guarded([&] {
    file.Load(path);
    if (file.IsEncrypted()) {
      const auto handler = file.GetSecurityHandler();
      if (!handler) return reporter.Fail("the file is encrypted and no security handler can read it");
      const std::wstring wide = Common::Utf8ToWide(arguments.password);  // arguments are UTF-8
      if (!handler->AuthenticateUser(wide) && !handler->AuthenticateOwner(wide)) {
        return reporter.Fail(arguments.password.empty() ? "a password is needed" : "the password is wrong",
                             kPasswordProblem);
      }
    }
    const Core::CPDF_Xref_Table& table = *file.GetXrefTable();
    std::vector<Core::PDFObjectReference> pending;
    for (const auto& value : {table.GetRoot(), table.GetInfo(), table.GetEncrypt(), table.GetID()}) {
      if (value) CollectReferences(*value, pending);
    }
    for (const auto& [number, entry] : table.GetEntries()) {
      pending.emplace_back(number, entry.type == 1 ? entry.generation : 0);
    }
    std::set<std::int32_t> seen;
    while (!pending.empty()) {
      const Core::PDFObjectReference reference = pending.back();
      pending.pop_back();
      if (!seen.insert(reference.GetNumber()).second) continue;
      const Core::PDFObject* object = file.LoadObjByRef(reference);
      CollectReferences(*object, pending);
    }
    std::printf("objects=%zu\n", file.GetObjectTable()->GetLoaded().size());
    return static_cast<int>(kSuccess);
  });
}

// The whole engine, with a page renderer of `workers` workers (0: one per processor).
Core::DocumentServices EngineServices(unsigned workers = 0) {
  Core::DocumentServices services = Core::EngineServices();
  services.createPageRenderer = [workers](Core::Document& document) {
    return std::unique_ptr<Core::IPageRenderer>(std::make_unique<Core::PageRenderer>(document.GetPDFFile(), workers));
  };
  return services;
}

// A command-line document whose page renderer has `workers` workers (0: one per processor).
class CommandLineDocument : public KeloBench::CommandLineDocument {
 public:
  explicit CommandLineDocument(std::wstring password, unsigned workers = 0)
      : KeloBench::CommandLineDocument(std::move(password), EngineServices(workers)) {}
};

// info FILE: loads the file as a document and prints its page count.
int Info(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args);
  if (!arguments.valid || arguments.paths.size() != 1) return UsageError("kelo-bench info FILE");
  Reporter reporter(arguments.paths[0], arguments.quiet);
  CommandLineDocument document(Common::Utf8ToWide(arguments.password));  // arguments are UTF-8
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(arguments.paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    std::printf("pages=%d\n", document.GetPageCount());
    return static_cast<int>(kSuccess);
  });
}

// Why a save answered `result`.
std::string SaveFailure(std::uint32_t result, const Core::Document& document) {
  std::string why;
  switch (result) {
    case Core::Document::kCopiedOrTargetNotWritable: why = "the target cannot be written"; break;
    case Core::Document::kNoTemporaryFile: why = "cannot create a new file in the target's folder"; break;
    case Core::Document::kCancelled: why = "the save was cancelled"; break;
    case Core::Document::kWriteFailed: why = "the file could not be written"; break;
    case Core::Document::kReplaceFailed: why = "the written file could not take the target's place"; break;
    case Core::Document::kCopyFailed: why = "the file could not be copied to the target"; break;
    default: why = "the saved file could not be opened again"; break;
  }
  // The core's own words when the writer raised, else the system's reason when there is one.
  const std::string detail = document.GetLastSaveError().empty() ? LastSystemError() : document.GetLastSaveError();
  return detail.empty() ? why : why + ": " + detail;
}

// resave IN OUT: loads IN as a document and saves it whole to OUT.
int Resave(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args);
  const std::vector<std::string>& paths = arguments.paths;
  if (!arguments.valid || paths.size() != 2) return UsageError("kelo-bench resave IN OUT");
  Reporter reporter(paths[0], arguments.quiet);
  CommandLineDocument document(Common::Utf8ToWide(arguments.password));  // arguments are UTF-8
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    Core::SaveContext context;
    Platform::SetLastError(Platform::Error::Success);
    const std::uint32_t result = document.Save(paths[1], false, context);
    if (result != Core::Document::kSaved) return reporter.Fail(paths[1], SaveFailure(result, document));
    return static_cast<int>(kSuccess);
  });
}

// layers FILE [--set N=on|off ...] [--out OUT]: lists the optional-content groups in the order
// OCGs names them, "layer N (on|off): NAME" counting from 1, then switches groups in the default
// configuration (each switch printed as the group's new line) and saves to OUT.
int Layers(const std::vector<std::string>& args) {
  const std::string usage = "kelo-bench layers FILE [--set N=on|off ...] [--out OUT.pdf]";
  std::vector<std::string> rest;
  std::vector<std::pair<std::size_t, bool>> switches;
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--set" || args[i] == "--out") {
      if (i + 1 == args.size()) return UsageError(usage);
      const std::string& value = args[++i];
      if (args[i - 1] == "--out") {
        out = value;
        continue;
      }
      const std::size_t equals = value.find('=');
      const std::string state = equals == std::string::npos ? std::string() : value.substr(equals + 1);
      std::size_t number = 0;
      try {
        std::size_t used = 0;
        number = std::stoul(value.substr(0, equals), &used);
        if (used != equals) number = 0;
      } catch (const std::exception&) {
        number = 0;
      }
      if (number == 0 || (state != "on" && state != "off")) return UsageError(usage);
      switches.emplace_back(number, state == "on");
    } else {
      rest.push_back(args[i]);
    }
  }
  const Arguments arguments = ParseArguments(rest);
  if (!arguments.valid || arguments.paths.size() != 1) return UsageError(usage);
  Reporter reporter(arguments.paths[0], arguments.quiet);
  CommandLineDocument document(Common::Utf8ToWide(arguments.password));  // arguments are UTF-8
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(arguments.paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    const auto properties = std::dynamic_pointer_cast<Core::OCProperties>(document.GetOCProperties());
    if (!properties) {
      if (!switches.empty()) return reporter.Fail("the document has no optional content");
    } else {
      const auto& groups = properties->GetGroupsInFileOrder();
      const Core::OCConfig& config = *properties->GetDefaultConfig();
      const auto print = [&](std::size_t index) {
        std::printf("layer %zu (%s): %s\n", index + 1, config.GetState(groups[index].get()) ? "on" : "off",
                    Common::WideToUtf8(groups[index]->GetName()).c_str());
      };
      for (std::size_t i = 0; i < groups.size(); ++i) print(i);
      for (const auto& [number, on] : switches) {
        if (number > groups.size()) return reporter.Fail("there is no layer " + std::to_string(number));
        properties->GetDefaultConfig()->SetState(groups[number - 1].get(), on);
        print(number - 1);
      }
    }
    if (out.empty()) return static_cast<int>(kSuccess);
    Core::SaveContext context;
    Platform::SetLastError(Platform::Error::Success);
    const std::uint32_t result = document.Save(out, false, context);
    if (result != Core::Document::kSaved) return reporter.Fail(out, SaveFailure(result, document));
    return static_cast<int>(kSuccess);
  });
}

// One page's content as an element tree, with the resource maps its names resolve through.
struct ParsedPage {
  std::unique_ptr<Core::PageRepository> resources;
  Core::PageElementSequence root;
};

std::unique_ptr<ParsedPage> ParsePage(Core::Document& document, int index) {
  Core::PdfPage& leaf = document.GetPage(index)->GetLeaf();
  auto page = std::make_unique<ParsedPage>();
  page->resources = std::make_unique<Core::PageRepository>(document.GetRepository());
  if (Core::CPDF_Dictionary* resources = leaf.GetResources()) {
    page->resources->LoadResources(resources->Get_Dictionary(&document.GetPDFFile()));
  }
  if (const Core::PDFObject* contents = leaf.GetContents()) {
    Core::ParseContentStream(page->root, *contents, *page->resources);
  }
  return page;
}

// A positive whole number, or 0.
int PositiveNumber(const std::string& text) {
  try {
    std::size_t used = 0;
    const long value = std::stol(text, &used);
    return used == text.size() && value > 0 && value < (1L << 20) ? static_cast<int>(value) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// The zoom at which a page's device pixels (96 per inch as the page counts them) become D/72 of
// a PDF unit each.
float ZoomForDpi(int dpi) {
  return static_cast<float>(dpi) / 72.0f / (Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch) * 100.0f;
}

// The size pdftoppm -r D gives a page: the crop box times D/72, rounded up, turned by /Rotate.
Graphics::Size<int> OutputSize(const Core::Page& page, float zoom) {
  const Math::Point size = page.GetRotatedSize();
  const double width = std::ceil(static_cast<double>(size.x) * zoom / 100.0 - 0.01);
  const double height = std::ceil(static_cast<double>(size.y) * zoom / 100.0 - 0.01);
  if (!(width > 0 && height > 0) || width * height > 400e6) return Graphics::Size<int>(0, 0);
  return Graphics::Size<int>(static_cast<int>(width), static_cast<int>(height));
}

// A white page of the output size, ready to be drawn on.
std::shared_ptr<Graphics::Bitmap> WhitePage(const Graphics::Size<int>& size, int dpi) {
  auto bitmap = std::make_shared<Graphics::Bitmap>(size, Graphics::PixelFormat::PARGB32, static_cast<float>(dpi),
                                                   static_cast<float>(dpi));
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  return bitmap;
}

// The output file of page `number`: the pattern with its "%d" replaced.
std::string OutputName(const std::string& pattern, int number) {
  const std::size_t at = pattern.find("%d");
  return at == std::string::npos ? pattern : pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

// Renders every page on the page renderer's workers, a bounded number of pages in flight, each
// page's rendering and content dropped once it is written (or discarded). With `bandBytes` the
// workers draw the pages in bands of about that many bytes, which are written out (or discarded)
// as they come, so that a worker holds a band rather than a whole page bitmap; the files are
// written strip by strip either way, so no whole output page is held.
class AllPagesRun {
 public:
  AllPagesRun(Core::Document& document, int dpi, std::string pattern, std::size_t inFlight, bool annotations,
              Graphics::RuntimeMode::Enum mode, std::size_t bandBytes)
      : document_(document),
        dpi_(dpi),
        zoom_(ZoomForDpi(dpi)),
        pattern_(std::move(pattern)),
        limit_(inFlight),
        annotations_(annotations),
        mode_(mode),
        bandBytes_(bandBytes) {}

  // The bytes of each band when `workers` draw at once: the workers share one budget, each band
  // within [kMinBandBytes, kMaxBandBytes].
  static std::size_t BandBytesFor(unsigned workers) {
    return std::clamp(kBandBudget / std::max(workers, 1u), kMinBandBytes, kMaxBandBytes);
  }

  // Answers the page numbers that could not be drawn.
  std::vector<int> Run() {
    auto& renderer = dynamic_cast<Core::PageRenderer&>(*document_.GetPageRenderer());
    // Only measured: the page's screen area matters to thumbnails, not here.
    Graphics::BitmapRenderTarget screen(WhitePage(Graphics::Size<int>(1, 1), dpi_), Graphics::RuntimeMode::Software);
    const int count = document_.GetPageCount();
    callbacks_.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) callbacks_.push_back(std::make_unique<Callback>(*this, index));
    for (int index = 0; index < count; ++index) {
      {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [this] { return busy_ < limit_; });
        ++busy_;
      }
      auto& page = static_cast<Core::Page&>(*document_.GetPage(index));
      const Math::Point size = page.GetRotatedSize();
      const Math::Rectangle whole(0.0f, 0.0f, size.x * zoom_ / 100.0f, size.y * zoom_ / 100.0f);
      if (!page.PrepareRender(screen, zoom_, 0.0f, whole, mode_)) {
        Finish(index, false);
        continue;
      }
      renderer.Enqueue(page, callbacks_[static_cast<std::size_t>(index)].get());
    }
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return busy_ == 0; });
    std::sort(failed_.begin(), failed_.end());
    return failed_;
  }

 private:
  // Bands lie on whole pages of memory and pass it on to the next band; each band walks the
  // page's content again and moves its memory, which costs more time the smaller the bands. At
  // 150 dpi on text 640 KiB (128 rows) is as fast as bands twice as tall; with eleven workers
  // bands of half that size take about 1.6 times as long and hold 3.5 MiB less, bands of 210 KiB
  // 1.45 times as long as those and 1.5 MiB less again (still half the time of drawing on one
  // thread), 64 KiB ones six times as long. Up to three workers have the largest bands, more
  // share the budget.
  static constexpr std::size_t kMaxBandBytes = std::size_t{640} << 10;
  static constexpr std::size_t kMinBandBytes = std::size_t{192} << 10;
  static constexpr std::size_t kBandBudget = std::size_t{2304} << 10;

  class Callback : public Core::IPageRenderingCallback {
   public:
    Callback(AllPagesRun& run, int index) : run_(run), index_(index) {}
    void BeginRendering() override {}
    // The run may end as soon as Done has counted the page: nothing here comes after it.
    void EndRendering() override { run_.Done(index_, *this); }
    std::size_t GetBandBytes() const override { return run_.bandBytes_; }
    bool WantsAnnotationsOverBands() const override { return run_.annotations_; }
    void BandDrawn(const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top, int bottom) override {
      if (!run_.Band(index_, *this, target, top, bottom)) bandFailed_ = true;
    }

    // The page's file as its bands come (only when written out).
    std::unique_ptr<KeloBench::PagePngOutput> output_;
    bool bandFailed_ = false;

   private:
    AllPagesRun& run_;
    int index_;
  };

  // On a worker, after rows [top, bottom) of the page (and its annotations, when asked) were
  // drawn into the target's bitmap: onto white and into the file when the page is written out.
  bool Band(int index, Callback& callback, const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top,
            int bottom) {
    try {
      if (pattern_.empty()) return true;
      if (!callback.output_) callback.output_ = NewOutput(index);
      callback.output_->Add(target->GetBitmap(), top, bottom);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  std::unique_ptr<KeloBench::PagePngOutput> NewOutput(int index) {
    auto& page = static_cast<Core::Page&>(*document_.GetPage(index));
    const Graphics::Size<int> size = OutputSize(page, zoom_);
    if (size.width == 0) throw std::runtime_error("the page is too large or empty at this resolution");
    return std::make_unique<KeloBench::PagePngOutput>(OutputName(pattern_, index + 1), size, dpi_);
  }

  // On a worker, after the page was drawn (or failed).
  void Done(int index, Callback& callback) {
    auto& page = static_cast<Core::Page&>(*document_.GetPage(index));
    bool drawn = page.IsRendered() && !callback.bandFailed_;
    const bool banded = callback.GetBandBytes() > 0;
    if (drawn && banded && !pattern_.empty()) {
      try {
        if (callback.output_) callback.output_->Finish();
        drawn = callback.output_ != nullptr;
      } catch (const std::exception&) {
        drawn = false;
      }
    }
    if (drawn && !banded && annotations_) {
      // Annotations are not part of the page's rendering: they are drawn over it, into the
      // rendering itself, which goes with this page anyway.
      try {
        const std::shared_ptr<Graphics::Bitmap> rendering = page.GetCurrentRendering().bitmap;
        auto target = std::make_shared<Graphics::BitmapRenderTarget>(rendering, mode_);
        target->BeginPaint();
        page.DrawPage(target, zoom_, 0.0f, Math::Matrix(), false, false, true);
        drawn = target->EndPaint();
      } catch (const std::exception&) {
        drawn = false;
      }
    }
    if (drawn && !banded && !pattern_.empty()) {
      try {
        // Strip by strip as bands are: the rendering is the only whole page held.
        auto output = NewOutput(index);
        const std::shared_ptr<Graphics::Bitmap> rendering = page.GetCurrentRendering().bitmap;
        output->Add(rendering, 0, rendering->GetSize().height);
        output->Finish();
      } catch (const std::exception&) {
        drawn = false;
      }
    }
    callback.output_.reset();
    callback.bandFailed_ = false;
    page.DropRenderings();
    // The page's element tree goes now; its resources stay in use for a while, for the pages
    // after it that share them (fonts, images), which would otherwise be read again.
    auto resources = std::make_unique<Core::PageRepository>(document_.GetRepository());
    for (std::int32_t kind = 0; kind < Core::kResourceKindCount; ++kind) {
      for (const auto& [name, resource] : page.GetRepository().GetEntries(kind)) resources->AddResource(resource);
    }
    page.Unload();
    std::unique_ptr<Core::PageRepository> released;
    {
      std::lock_guard<std::mutex> hold(lock_);
      recent_.push_back(std::move(resources));
      if (recent_.size() > kKeptResources) {
        released = std::move(recent_.front());
        recent_.pop_front();
      }
    }
    released.reset();
    Finish(index, drawn);
  }
  void Finish(int index, bool drawn) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (!drawn) failed_.push_back(index + 1);
      --busy_;
    }
    changed_.notify_all();
  }

  Core::Document& document_;
  const int dpi_;
  const float zoom_;
  const std::string pattern_;
  const std::size_t limit_;
  const bool annotations_;
  const Graphics::RuntimeMode::Enum mode_;
  const std::size_t bandBytes_;
  std::vector<std::unique_ptr<Callback>> callbacks_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::size_t busy_ = 0;
  std::vector<int> failed_;
  static constexpr std::size_t kKeptResources = 16;
  std::deque<std::unique_ptr<Core::PageRepository>> recent_;
};

// Restarts the library in Hardware mode for the rest of the command; false when it cannot draw
// in hardware here. Mesa's software rasteriser counts unless the caller's environment says no.
bool StartHardwareDrawing() {
  setenv("KELO_GRAPHICS_SOFTWARE_GPU", "1", 0);
  Graphics::Shutdown();
  Graphics::RuntimeParameters effective{};
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Hardware, true}, &effective);
  return effective.mode == Graphics::RuntimeMode::Hardware;
}

// render FILE (--page N | --all) --dpi D [--out OUT.png] [--threads N] [--annots]
// [--backend software|hardware]: draws a page on white at the size pdftoppm -r D gives (the crop
// box times D/72, rounded up, turned by /Rotate), with --annots its annotations over it (widgets,
// markups other than notes, the rest). With --all every page is drawn on the page renderer's
// workers (N of them, one per processor by default) and --out takes a pattern whose "%d" becomes
// the page number; more than one worker in software draws each page in bands of rows, which go
// to the output (or are discarded) as they come. Without --out the pixels are discarded.
// --backend hardware draws the pages through the hardware device (the copy onto the white output
// stays in software).
int Render(const std::vector<std::string>& args) {
  const std::string usage =
      "kelo-bench render FILE (--page N | --all) --dpi D [--out OUT.png] [--threads N] [--annots] "
      "[--backend software|hardware]";
  std::vector<std::string> rest;
  int pageNumber = 0, dpi = 0, threads = -1;
  bool all = false, pageGiven = false, annotations = false;
  std::string out;
  Graphics::RuntimeMode::Enum mode = Graphics::RuntimeMode::Software;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--all") {
      all = true;
    } else if (args[i] == "--annots") {
      annotations = true;
    } else if (args[i] == "--backend") {
      if (i + 1 == args.size()) return UsageError(usage);
      const std::string& value = args[++i];
      if (value == "hardware") {
        mode = Graphics::RuntimeMode::Hardware;
      } else if (value != "software") {
        return UsageError(usage);
      }
    } else if (args[i] == "--page" || args[i] == "--dpi" || args[i] == "--out" || args[i] == "--threads") {
      if (i + 1 == args.size()) return UsageError(usage);
      const std::string& value = args[++i];
      if (args[i - 1] == "--page") {
        pageNumber = PositiveNumber(value);
        pageGiven = true;
      }
      if (args[i - 1] == "--dpi") dpi = PositiveNumber(value);
      if (args[i - 1] == "--out") out = value;
      if (args[i - 1] == "--threads") threads = PositiveNumber(value);
    } else {
      rest.push_back(args[i]);
    }
  }
  const Arguments arguments = ParseArguments(rest);
  const bool onePage = pageGiven;
  const bool patternOk = !all || out.empty() || out.find("%d") != std::string::npos;
  if (!arguments.valid || arguments.paths.size() != 1 || onePage == all || (onePage && pageNumber == 0) || dpi == 0 ||
      dpi > 2400 || threads == 0 || (threads > 0 && !all) || threads > 256 || !patternOk)
    return UsageError(usage);
  Reporter reporter(arguments.paths[0], arguments.quiet);
  if (mode == Graphics::RuntimeMode::Hardware && !StartHardwareDrawing())
    return reporter.Fail("hardware drawing is not available here");
  // Each worker holds little at a time, but a heap of its own would keep the pages its pages
  // freed: the workers share two heaps (about 0.8 MiB less with eleven, in the same time). One
  // worker shares the main thread's heap, which grows in larger steps than a heap of its own
  // (a page of 100,000 annotations is drawn 8 % faster); two busy workers on one heap would wait
  // for each other.
  if (all) Platform::LimitAllocatorArenas(threads == 1 ? 1 : 2);
  CommandLineDocument document(Common::Utf8ToWide(arguments.password), threads > 0 ? threads : 0);
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(arguments.paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    const float zoom = ZoomForDpi(dpi);
    if (all) {
      const unsigned workers =
          static_cast<unsigned>(dynamic_cast<Core::PageRenderer&>(*document.GetPageRenderer()).GetWorkerCount());
      // Only as many workers draw at once as there are pages: a short file has the tallest bands.
      const unsigned drawing = std::min(workers, static_cast<unsigned>(std::max(document.GetPageCount(), 1)));
      // Bands cost each page a walk of its content per band (about a fifth more time on text,
      // and a page of many annotations walks them all again per band): worth it where several
      // workers would each hold a page bitmap, not for one, as on a file of one page. The
      // hardware back end writes every row of a band, so there pages are drawn whole.
      const bool bands = drawing > 1 && mode == Graphics::RuntimeMode::Software;
      const std::vector<int> failed = AllPagesRun(document, dpi, out, static_cast<std::size_t>(workers) + 1,
                                                  annotations, mode, bands ? AllPagesRun::BandBytesFor(drawing) : 0)
                                          .Run();
      for (int number : failed) reporter.Warn("page " + std::to_string(number) + " could not be drawn");
      std::printf("pages=%d failed=%zu\n", document.GetPageCount(), failed.size());
      if (failed.empty()) return static_cast<int>(kSuccess);
      return reporter.Fail(std::to_string(failed.size()) + " of " + std::to_string(document.GetPageCount()) +
                           " pages could not be drawn");
    }
    if (pageNumber > document.GetPageCount()) return reporter.Fail("there is no page " + std::to_string(pageNumber));
    auto& page = static_cast<Core::Page&>(*document.GetPage(pageNumber - 1));
    const Graphics::Size<int> size = OutputSize(page, zoom);
    if (size.width == 0) return reporter.Fail("the page is too large or empty at this resolution");
    page.Load();
    auto bitmap = WhitePage(size, dpi);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, mode);
    target->BeginPaint();
    page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, true, annotations);
    if (!target->EndPaint()) return reporter.Fail("the page could not be drawn");
    if (!out.empty()) bitmap->SaveToFile(Platform::FromPath(std::filesystem::path(out)), L"png");
    return static_cast<int>(kSuccess);
  });
}

// Writes the text of the phrases in content order: a line break where the baseline moves, a
// space where a gap is left between two runs on one line, where a run starts behind the one before
// or between two characters of a run (character and word spacing, as some producers space words).
// Each character gives the whole text its font maps it to, ligatures of the presentation forms
// spelt out, U+FFFD for U+0000.
class TextWriter {
 public:
  void Write(const Core::PageElementSequence& sequence) {
    Core::PhraseWalker::Walk(
        sequence, [this](const Core::CPhrase& phrase, const Math::Matrix& toPage) { Write(phrase, toPage); });
  }
  std::string& Text() { return text_; }

 private:
  // A gap wider than this share of the font size separates words.
  static constexpr float kWordGap = 0.15f;
  // So does a step back longer than this share: less is kerning (the A of a LaTeX logo).
  static constexpr float kBackGap = 0.8f;

  void Write(const Core::CPhrase& phrase, const Math::Matrix& toPage) {
    const Core::TextState& state = phrase.GetTextState();
    const Core::FontResource* font = state.font.GetFont().get();
    if (!font || phrase.GetChars().empty()) return;
    const Math::Matrix m = phrase.GetParams().matrix * toPage;
    const auto e = m.GetElements();
    const float scaling = state.horizontalScaling / 100.0f;
    // The next run is measured from the last glyph's end: the character and word spacing after it
    // only move the pen, and a producer that spaces letters places the next run at the glyph.
    const auto last = phrase.GetChars()[phrase.GetChars().size() - 1];
    const float trailing =
        font->IsVertical() ? 0.0f
                           : std::max(0.0f, last.width - font->GetWidth(last.code) * state.font.GetSize() * scaling);
    Math::Point start(0, 0), end(phrase.GetWidth() - trailing, 0);
    m.TransformPoint(start);
    m.TransformPoint(end);
    const float fontSize = std::fabs(state.font.GetSize()) * EmScale(*font);
    const float size = fontSize * std::hypot(e.c, e.d);
    if (started_) {
      // Distances along and across the line's direction. The baselines of one line lie within
      // 0.8 of the smaller run's size of each other: a superscript stays on its line, and a large
      // letter set above small text starts a line of its own whichever of the two comes first.
      const float dx = start.x - lastEnd_.x, dy = start.y - lastEnd_.y;
      const float across = std::fabs(dx * dirY_ - dy * dirX_);
      const float along = dx * dirX_ + dy * dirY_;
      const float unit = std::max(size, 1.0f);
      const float smaller = std::max(std::min(size, lastSize_), 1.0f);
      if (across > 0.8f * smaller) {
        Break('\n');
      } else if (along > kWordGap * unit || along < -kBackGap * unit) {
        // A run that starts behind the end of the one before is another word, as is a gap.
        Break(' ');
      }
    }
    bool gapBefore = false;
    for (const auto c : phrase.GetChars()) {
      if (gapBefore) Break(' ');
      Append(font->GetUnicodeText(c.code));
      // What the character spacing and word spacing add to the glyph's own advance.
      const float gap = c.width - font->GetWidth(c.code) * state.font.GetSize() * scaling;
      gapBefore = !font->IsVertical() && gap > kWordGap * fontSize * std::fabs(scaling);
    }
    const float length = std::hypot(e.a, e.b);
    dirX_ = length > 0 ? e.a / length : 1.0f;
    dirY_ = length > 0 ? e.b / length : 0.0f;
    lastEnd_ = end;
    lastSize_ = size;
    started_ = true;
  }

  // How much larger than the font size the glyphs of a Type 3 font are: its glyph space is its
  // own, so the size is guessed from the widths as other extractors do, taking an "m" for 0.6 of
  // the em, else a letter or any character for 0.5. 1 for every other font.
  float EmScale(const Core::FontResource& font) {
    if (!font.IsType3()) return 1.0f;
    const auto known = emScales_.find(&font);
    if (known != emScales_.end()) return known->second;
    float scale = 1.0f;
    if (const auto* simple = dynamic_cast<const Core::SimpleFontResource*>(&font)) {
      float m = 0, letter = 0, any = 0;
      for (const auto& [code, name] : simple->GetEncoding()) {
        const float width = simple->GetWidth(std::string(1, static_cast<char>(code)));
        if (!(width > 0) || !std::isfinite(width)) continue;
        if (name == "m" && m == 0) m = width / 0.6f;
        if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])) && letter == 0) letter = width / 0.5f;
        if (any == 0) any = width / 0.5f;
      }
      scale = m > 0 ? m : letter > 0 ? letter : any > 0 ? any : 1.0f;
    }
    emScales_.emplace(&font, scale);
    return scale;
  }

  void Break(char separator) {
    if (text_.empty() || text_.back() == '\n' || (separator == ' ' && text_.back() == ' ')) return;
    text_ += separator;
  }

  void Append(const std::u16string& units) {
    std::wstring wide;
    for (std::size_t i = 0; i < units.size(); ++i) {
      char32_t c = units[i];
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
      static const char* const kLigatures[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
      if (c == 0) {
        wide.push_back(0xFFFD);  // a NUL would end the text for most readers
      } else if (c >= 0xFB00 && c <= 0xFB06) {
        for (const char* p = kLigatures[c - 0xFB00]; *p; ++p) wide.push_back(static_cast<wchar_t>(*p));
      } else {
        wide.push_back(static_cast<wchar_t>(c));
      }
    }
    text_ += Common::WideToUtf8(wide);
  }

  std::string text_;
  std::map<const Core::FontResource*, float> emScales_;
  Math::Point lastEnd_;
  float lastSize_ = 0;
  float dirX_ = 1, dirY_ = 0;
  bool started_ = false;
};

// Takes `flag` out of the arguments; answers whether it was there.
bool TakeFlag(std::vector<std::string>& args, const std::string& flag) {
  const auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

// text --blocks FILE: each page's editable text blocks as the page builds them, in order, pages
// ended by a form feed; every page is unloaded once its blocks are out.
int TextBlocks(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args);
  if (!arguments.valid || arguments.paths.size() != 1) return UsageError("kelo-bench text [--blocks] FILE");
  Reporter reporter(arguments.paths[0], arguments.quiet);
  CommandLineDocument document(Common::Utf8ToWide(arguments.password));  // arguments are UTF-8
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(arguments.paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    // As for the plain text, recent pages keep their fonts loaded for the pages after them.
    KeloBench::RecentPageResources recent(document.GetRepository(), 64);
    for (int i = 0; i < document.GetPageCount(); ++i) {
      auto& page = static_cast<Core::Page&>(*document.GetPage(i));
      page.PrepareTextBlocks();
      std::string text;
      for (int b = 0; b < page.GetTextBlockCount(); ++b) text += KeloBench::TextBlockText(page.GetTextBlock(b));
      text += "\f";
      recent.Keep(page);
      page.Unload();
      std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return static_cast<int>(kSuccess);
  });
}

// text FILE: the Unicode text of every page's phrases in content order, those of its forms
// included and those of hidden optional content left out, pages ended by a form feed. A page whose
// text outgrows the page decoding limit ends the command with an error naming the page.
int Text(const std::vector<std::string>& given) {
  std::vector<std::string> args = given;
  if (TakeFlag(args, "--blocks")) return TextBlocks(args);
  const Arguments arguments = ParseArguments(args);
  if (!arguments.valid || arguments.paths.size() != 1) return UsageError("kelo-bench text FILE");
  Reporter reporter(arguments.paths[0], arguments.quiet);
  CommandLineDocument document(Common::Utf8ToWide(arguments.password));  // arguments are UTF-8
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(arguments.paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    // The resource maps of recent pages keep their fonts loaded for the pages after them, which
    // mostly show the same fonts; their element trees go as soon as the text is out.
    constexpr std::size_t kKeptPages = 64;
    std::deque<std::unique_ptr<Core::PageRepository>> recent;
    for (int i = 0; i < document.GetPageCount(); ++i) {
      TextWriter writer;
      std::unique_ptr<ParsedPage> page;
      try {
        page = ParsePage(document, i);
      } catch (const Core::PageDecodingLimitExceeded& error) {
        return reporter.Fail("page " + std::to_string(i + 1) + ": " + error.what());
      }
      writer.Write(page->root);
      recent.push_back(std::move(page->resources));
      if (recent.size() > kKeptPages) recent.pop_front();
      std::string& text = writer.Text();
      text += "\n\f";
      std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return static_cast<int>(kSuccess);
  });
}

// Counts what a find all reports and wakes the command when it is over.
class FindCounter : public Core::ISearchAll {
 public:
  void Started() override {}
  void PageReached(int) override {}
  void ResultFound(std::shared_ptr<Core::SearchResult>) override { ++matches_; }
  void Finished() override {
    std::lock_guard lock(mutex_);
    finished_ = true;
    done_.notify_all();
  }
  std::size_t Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_; });
    return matches_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  // Written by the search thread only; read after Finished.
  std::size_t matches_ = 0;
};

// find FILE WORD [--match-case]: the document's find all, as the search pane runs it on the
// caret's thread, walking every page's editable text once (pages are given back as the walk
// leaves them); prints the number of matches and the walk's time. Without --match-case, case is
// ignored.
int Find(const std::vector<std::string>& given) {
  const std::string usage = "kelo-bench find FILE WORD [--match-case]";
  std::vector<std::string> args = given;
  const bool matchCase = TakeFlag(args, "--match-case");
  const Arguments arguments = ParseArguments(args);
  if (!arguments.valid || arguments.paths.size() != 2 || arguments.paths[1].empty()) return UsageError(usage);
  Reporter reporter(arguments.paths[0], arguments.quiet);
  CommandLineDocument document(Common::Utf8ToWide(arguments.password));  // arguments are UTF-8
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(arguments.paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    auto* caret = dynamic_cast<Core::CCaret*>(&document.GetCaret());
    if (!caret) return reporter.Fail("the document has no text caret");
    FindCounter counter;
    const auto start = std::chrono::steady_clock::now();
    if (!caret->StartFindAll(Common::Utf8ToWide(arguments.paths[1]), matchCase, &counter))
      return reporter.Fail("the search could not be started");
    const std::size_t matches = counter.Wait();
    caret->StopFindAll();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("matches=%zu ms=%.1f\n", matches, took.count());
    return static_cast<int>(kSuccess);
  });
}

// edit FILE --page N --at X,Y --type TEXT --out OUT.pdf: places the caret at the symbol under the
// point (page space) of page N and types TEXT there key by key, as the view does for each key
// pressed ("\n" a carriage return), then saves to OUT. Prints typed=K and the time of a key.
int Edit(const std::vector<std::string>& args) {
  const std::string usage = "kelo-bench edit FILE --page N --at X,Y --type TEXT --out OUT.pdf";
  std::vector<std::string> rest;
  int pageNumber = 0;
  std::string at, typed, out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--page" || args[i] == "--at" || args[i] == "--type" || args[i] == "--out") {
      if (i + 1 == args.size()) return UsageError(usage);
      const std::string& value = args[++i];
      if (args[i - 1] == "--page") pageNumber = PositiveNumber(value);
      if (args[i - 1] == "--at") at = value;
      if (args[i - 1] == "--type") typed = value;
      if (args[i - 1] == "--out") out = value;
    } else {
      rest.push_back(args[i]);
    }
  }
  const Arguments arguments = ParseArguments(rest);
  Math::Point point;
  {
    const std::size_t comma = at.find(',');
    char* end = nullptr;
    if (comma == std::string::npos) return UsageError(usage);
    const std::string x = at.substr(0, comma), y = at.substr(comma + 1);
    point.x = std::strtof(x.c_str(), &end);
    if (x.empty() || *end) return UsageError(usage);
    point.y = std::strtof(y.c_str(), &end);
    if (y.empty() || *end) return UsageError(usage);
  }
  if (!arguments.valid || arguments.paths.size() != 1 || pageNumber == 0 || typed.empty() || out.empty())
    return UsageError(usage);
  Reporter reporter(arguments.paths[0], arguments.quiet);
  CommandLineDocument document(Common::Utf8ToWide(arguments.password));  // arguments are UTF-8
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(arguments.paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    if (pageNumber > document.GetPageCount()) return reporter.Fail("there is no page " + std::to_string(pageNumber));
    auto* caret = dynamic_cast<Core::CCaret*>(&document.GetCaret());
    if (!caret) return reporter.Fail("the document has no text caret");
    caret->BindPageContainer();
    const Core::TextPosition place = caret->GetPageContainer().HitTest(pageNumber - 1, point);
    if (place.IsEnd() || place.GetPageIndex() != pageNumber - 1)
      return reporter.Fail("no text at " + at + " on page " + std::to_string(pageNumber));
    caret->SetAnchor(place);
    caret->SetPosition(place);
    const std::wstring keys = Common::Utf8ToWide(typed);
    const auto start = std::chrono::steady_clock::now();
    try {
      for (const wchar_t key : keys) caret->TypeCharacter(key == L'\n' ? 13 : static_cast<char32_t>(key));
    } catch (const Core::AbsentProperSystemFontException&) {
      return reporter.Fail("no installed font of the text's family can show a character of the text");
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    Core::SaveContext context;
    Platform::SetLastError(Platform::Error::Success);
    const std::uint32_t result = document.Save(out, false, context);
    if (result != Core::Document::kSaved) return reporter.Fail(out, SaveFailure(result, document));
    std::printf("typed=%zu ms_per_key=%.3f\n", keys.size(), took.count() / static_cast<double>(keys.size()));
    return static_cast<int>(kSuccess);
  });
}

// analyse FILE [--page N | --all] [--overlay OUT.png] [--blocks] [--drawings] [--tables [--analyser
// word|sheet|html]]: the phrase groups of each page (its own text and its forms'), one JSON object
// per page in a list (with --blocks, each with the page's text blocks, built after the groups are
// out; with --drawings, each drawing's class, the ruling lines of its pieces and their line grid,
// after the blocks; with --tables, the tables its drawings form, as the table model's dump, and
// with --analyser also the page's table detection as that converter gets it: tables, cells with
// their backgrounds and text, and the free text), and with --overlay their boxes drawn over the
// page rendered at 144 dpi (a pattern whose "%d" becomes the page number with --all; with
// --analyser the detection's cells, tables and free text are drawn too). Pages are taken one at
// a time; their element trees go as soon as their groups are out.
int Analyse(const std::vector<std::string>& args) {
  const std::string usage =
      "kelo-bench analyse FILE [--page N | --all] [--overlay OUT.png] [--blocks] [--drawings] [--tables [--analyser "
      "word|sheet|html]]";
  std::vector<std::string> rest;
  bool blocks = false;
  bool drawings = false;
  bool tables = false;
  int pageNumber = 0;
  bool all = false, pageGiven = false;
  std::string overlay;
  std::string analyserName;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--all") {
      all = true;
    } else if (args[i] == "--blocks") {
      blocks = true;
    } else if (args[i] == "--drawings") {
      drawings = true;
    } else if (args[i] == "--tables") {
      tables = true;
    } else if (args[i] == "--page" || args[i] == "--overlay" || args[i] == "--analyser") {
      if (i + 1 == args.size()) return UsageError(usage);
      if (args[i] == "--page") {
        pageNumber = PositiveNumber(args[++i]);
        pageGiven = true;
      } else if (args[i] == "--analyser") {
        analyserName = args[++i];
      } else {
        overlay = args[++i];
      }
    } else {
      rest.push_back(args[i]);
    }
  }
  const Arguments arguments = ParseArguments(rest);
  if (!arguments.valid || arguments.paths.size() != 1 || (pageGiven && (all || pageNumber == 0)) ||
      (!pageGiven && !overlay.empty() && overlay.find("%d") == std::string::npos) ||
      (!analyserName.empty() && (!tables || !KeloBench::MakeCellTextAnalyser(analyserName))))
    return UsageError(usage);
  Reporter reporter(arguments.paths[0], arguments.quiet);
  CommandLineDocument document(Common::Utf8ToWide(arguments.password));  // arguments are UTF-8
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(arguments.paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    if (pageNumber > document.GetPageCount()) return reporter.Fail("there is no page " + std::to_string(pageNumber));
    const int first = pageGiven ? pageNumber - 1 : 0;
    const int end = pageGiven ? pageNumber : document.GetPageCount();
    constexpr int kDpi = 144;
    constexpr std::size_t kKeptPages = 64;  // their fonts serve the pages after them
    std::deque<std::unique_ptr<Core::PageRepository>> recent;
    std::fputs("[", stdout);
    for (int i = first; i < end; ++i) {
      std::unique_ptr<ParsedPage> parsed;
      try {
        parsed = ParsePage(document, i);
      } catch (const Core::PageDecodingLimitExceeded& error) {
        std::fputs("]\n", stdout);
        return reporter.Fail("page " + std::to_string(i + 1) + ": " + error.what());
      }
      Core::PhraseGroupMap map;
      Core::FormTextElementsExtractor(&map).Extract(parsed->root);
      auto& page = static_cast<Core::Page&>(*document.GetPage(i));
      std::string json = KeloBench::PhraseGroupsJson(i + 1, page.GetCropBox(), page.GetRotation(), map);
      if (blocks) {
        // The groups are out: the builder may split their phrases now.
        std::vector<Core::TextBlock> built;
        Core::BuildContentTextBlocks(parsed->root, built, {});
        json.pop_back();  // the object's closing brace
        json += ", " + KeloBench::TextBlocksJson(built) + "}";
      }
      if (drawings) {
        // The walk splits phrases and replaces drawings: it comes after the groups and blocks.
        json.pop_back();
        json += ", " + KeloBench::DrawingsJson(parsed->root) + "}";
      }
      if (tables) {
        // After --drawings the walk meets the pieces the first walk made, which are drawings too.
        json.pop_back();
        json += ", " + KeloBench::TablesJson(parsed->root) + "}";
      }
      // Detection works on the page itself (it splits the page's phrases at spaces): after the
      // walks of the parsed copy. Its text refers to the page's phrases, so it goes before the
      // page is unloaded.
      std::unique_ptr<Core::PageTableContext> detection;
      if (!analyserName.empty()) {
        page.Load();
        detection = std::make_unique<Core::PageTableContext>(page);
        KeloBench::DetectPageTables(*detection, KeloBench::MakeCellTextAnalyser(analyserName));
        json.pop_back();
        json += ", " + KeloBench::DetectionJson(analyserName, *detection) + "}";
      }
      std::fputs(i == first ? "\n" : ",\n", stdout);
      std::fwrite(json.data(), 1, json.size(), stdout);
      if (!overlay.empty()) {
        const float zoom = ZoomForDpi(kDpi);
        const Graphics::Size<int> size = OutputSize(page, zoom);
        if (size.width == 0) return reporter.Fail("page " + std::to_string(i + 1) + " is too large or empty to draw");
        page.Load();
        auto bitmap = WhitePage(size, kDpi);
        auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
        target->BeginPaint();
        page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, true, false);
        KeloBench::DrawPhraseGroups(*target, page.GetPageToDeviceMatrix(zoom, 0.0f, true), map);
        if (detection) KeloBench::DrawDetection(*target, page.GetPageToDeviceMatrix(zoom, 0.0f, true), *detection);
        if (!target->EndPaint()) return reporter.Fail("page " + std::to_string(i + 1) + " could not be drawn");
        bitmap->SaveToFile(Platform::FromPath(std::filesystem::path(OutputName(overlay, i + 1))), L"png");
        page.DropRenderings();
      }
      if (detection || !overlay.empty()) {
        detection.reset();
        page.Unload();
      }
      map.clear();
      recent.push_back(std::move(parsed->resources));
      if (recent.size() > kKeptPages) recent.pop_front();
    }
    std::fputs("\n]\n", stdout);
    return static_cast<int>(kSuccess);
  });
}

// A command done by a program of its own in this program's folder, with the same arguments; its
// output, errors and exit status are passed on.
int RunBeside(const char* name, const std::vector<std::string>& args) {
  const auto self = Platform::ExecutablePath();
  if (!self) {
    std::fprintf(stderr, "%s: cannot find the folder of this program\n", kProgram);
    return kFailure;
  }
  const std::filesystem::path program = self->parent_path() / name;
  const Platform::ProgramResult result = Platform::RunProgram(program, args);
  if (result.error != Platform::Error::Success) {
    const auto why = Platform::ErrorMessage(result.error);
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, program.c_str(),
                 why ? OneLine(Common::WideToUtf8(*why)).c_str() : "cannot be started");
    return kFailure;
  }
  std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  std::fwrite(result.errors.data(), 1, result.errors.size(), stderr);
  return result.exitStatus;
}

// convert --to txt|png|html|docx|pdf FILE OUT: kelo-bench-convert does the work with the converters of the
// workspace library.
int Convert(const std::vector<std::string>& args) { return RunBeside("kelo-bench-convert", args); }

// extract FILE: kelo-bench-extract does the work with the conversion driver of the workspace library.
int Extract(const std::vector<std::string>& args) { return RunBeside("kelo-bench-extract", args); }

// objects FILE: kelo-bench-objects does the work with the page object builder of the workspace
// library: per page its objects in paint order and each table's grid.
int Objects(const std::vector<std::string>& args) { return RunBeside("kelo-bench-objects", args); }

// layout ...: kelo-bench-layout does the work. The document view it needs brings the workspace and
// GUI libraries, which every other command would otherwise load at its start.
int Layout(const std::vector<std::string>& args) { return RunBeside("kelo-bench-layout", args); }

// script FILE --run JS [--out OUT.pdf]: kelo-bench-script does the work, so that the other
// commands start without the script engine.
int Script(const std::vector<std::string>& args) { return RunBeside("kelo-bench-script", args); }

// thumbnail FILE --size N [--out OUT.png]: draws page 1 as the file manager's thumbnailer does (the
// longer side N pixels, the empty password only) and writes it as PNG when --out is given.
int Thumbnail(const std::vector<std::string>& args) {
  const std::string usage = "kelo-bench thumbnail FILE --size N [--out OUT.png]";
  std::vector<std::string> rest;
  int size = 0;
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--size" || args[i] == "--out") && i + 1 < args.size()) {
      if (args[i] == "--size") size = PositiveNumber(args[i + 1]);
      if (args[i] == "--out") out = args[i + 1];
      ++i;
    } else {
      rest.push_back(args[i]);
    }
  }
  const Arguments arguments = ParseArguments(rest);
  if (!arguments.valid || arguments.paths.size() != 1 || size == 0 || size > Peekpane::ThumbnailDrawer::kMaxSize)
    return UsageError(usage);
  Reporter reporter(arguments.paths[0], arguments.quiet);
  return reporter.Guarded([&] {
    const Peekpane::ThumbnailDrawer::Result drawn = Peekpane::ThumbnailDrawer::Draw(arguments.paths[0], size);
    if (drawn.status == Peekpane::ThumbnailDrawer::Status::PasswordNeeded) return reporter.Fail(drawn.reason, 3);
    if (drawn.status != Peekpane::ThumbnailDrawer::Status::Drawn) return reporter.Fail(drawn.reason);
    if (!out.empty()) {
      const std::string failure = Peekpane::WriteThumbnail(*drawn.picture, out);
      if (!failure.empty()) return reporter.Fail(failure);
    }
    const Graphics::Size<int> pixels = drawn.picture->GetSize();
    std::printf("size=%dx%d\n", pixels.width, pixels.height);
    return static_cast<int>(kSuccess);
  });
}

// verify FILE: loads the file and prints one line per signature field: its full name, status,
// verified, changed and trust texts and its revision of the revisions.
int Verify(const std::vector<std::string>& args) {
  const Arguments arguments = ParseArguments(args);
  if (!arguments.valid || arguments.paths.size() != 1) return UsageError("kelo-bench verify FILE");
  Reporter reporter(arguments.paths[0], arguments.quiet);
  CommandLineDocument document(Common::Utf8ToWide(arguments.password));
  reporter.Watch(document.GetPDFFile());
  return reporter.Guarded([&] {
    if (!document.Load(arguments.paths[0])) return reporter.Fail(document.PasswordProblem(), document.PasswordStatus());
    const auto* form = dynamic_cast<const Core::AcroForm*>(document.GetAcroForm());
    std::function<void(const Core::FormField&)> print = [&](const Core::FormField& field) {
      if (const auto* signature = dynamic_cast<const Core::SignatureFormField*>(&field)) {
        std::int32_t revision = 0;
        std::int32_t count = 0;
        const bool numbered = signature->GetRevision(revision, count);
        std::printf("signature=%s status=%d verified=%s changed=%s trust=%s revision=%s\n",
                    Common::WideToUtf8(field.GetFullName()).c_str(), signature->GetStatus(),
                    Common::WideToUtf8(signature->GetVerifiedText()).c_str(),
                    Common::WideToUtf8(signature->GetChangedText()).c_str(),
                    Common::WideToUtf8(signature->GetTrustText()).c_str(),
                    numbered ? (std::to_string(revision) + "/" + std::to_string(count)).c_str() : "none");
      }
      for (const auto& kid : field.GetKids()) print(*kid);
    };
    if (form) {
      for (const auto& field : form->GetFields()) print(*field);
    }
    return static_cast<int>(kSuccess);
  });
}

const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"analyse", Analyse},     {"compare", KeloBench::Compare},
      {"convert", Convert},     {"edit", Edit},
      {"extract", Extract},     {"find", Find},
      {"info", Info},           {"layers", Layers},
      {"layout", Layout},       {"objects", Objects},
      {"parse", Parse},         {"print", KeloBench::Print},
      {"render", Render},       {"resave", Resave},
      {"script", Script},       {"text", Text},
      {"thumbnail", Thumbnail}, {"verify", Verify},
  };
  return commands;
}

int Usage() {
  std::string names;
  for (const auto& [name, command] : Commands()) names += (names.empty() ? "" : "|") + name;
  return UsageError(std::string(kProgram) + " " + names + " FILE...");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  auto it = Commands().find(argv[1]);
  if (it == Commands().end()) return Usage();
  // Drawing starts as the program starts it: in software, smoothing reduced images, with the
  // processor's SSE2 composites, so that pages come out as the program's view draws them.
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  const int status = it->second(std::vector<std::string>(argv + 2, argv + argc));
  Graphics::Shutdown();
  return status;
}
