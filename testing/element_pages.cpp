/*
 * Turns an element tree into something that can be looked at, either a one-page PDF file or a
 * bitmap. For the file, the tree is written as content text, wrapped in a minimal document and
 * passed through the engine's load and save. For the bitmap, the tree draws itself straight onto a
 * software render target, with no file between.
 */
#include "testing/element_pages.h"

#include <cmath>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/page_element.h"
#include "core/content/resources/page_repository.h"
#include "core/document/document/repository.h"
#include "core/objects/base/critical_section.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/write/file_writer.h"
#include "core/objects/write/save_context.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/pdf_builder.h"
#include "testing/whole_file.h"

namespace KeloTest {
namespace {

// Uses the engine's own number writing, so the media box is spelled like the numbers in the
// content.
std::string Number(float value) {
  Core::CMemory_Output_Buffer out;
  out.WriteReal(value);
  return out.GetString();
}

}  // namespace

std::string WriteTreeAsPdf(Core::PageElement& root, float width, float height, const std::filesystem::path& path) {
  auto store = std::make_shared<Core::Repository>(nullptr);
  Core::PageRepository resources(store);
  Core::GraphicsStateStack written;
  Core::CMemory_Output_Buffer out;
  // The tree is written before the resources dictionary is built, because writing is what
  // registers the resources. WriteEnd then finishes the content before its text is taken.
  root.Write(out, resources, written, nullptr);
  written.WriteEnd(out);
  const std::string content = out.GetString();

  std::string resourcesText = "<< >>";
  if (auto dictionary = resources.BuildResourcesDictionary()) {
    Core::CMemory_Output_Buffer text;
    dictionary->Save(text);
    resourcesText = text.GetString();
  }
  PdfBuilder pdf("%PDF-1.7\n");
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(width) + " " + Number(height) +
                       "] /Resources " + resourcesText + " /Contents 4 0 R >>");
  pdf.AddStream(4, "", content);
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");

  // Through the file writer, as a saved page would be.
  const std::filesystem::path draft = path.string() + ".draft";
  WriteFile(draft, pdf.Bytes());
  {
    Core::CriticalSection lock;
    Core::PDFFile file(lock);
    // The inner block closes the draft before it is removed below.
    file.Load(draft);
    Core::SaveContext context;
    Core::FileWriter(file).SaveTo(path, context);
  }
  std::filesystem::remove(draft);
  return content;
}

std::shared_ptr<Graphics::Bitmap> DrawTree(Core::PageElement& root, float width, float height, int dpi) {
  const float scale = static_cast<float>(dpi) / 72.0f;
  // The small deduction keeps rounding noise from adding a pixel: 612 points at 100 dpi are 850
  // pixels, and 850.0001 must not become 851.
  const int pixelsWide = static_cast<int>(std::ceil(width * scale - 0.001f));
  const int pixelsHigh = static_cast<int>(std::ceil(height * scale - 0.001f));
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(pixelsWide, pixelsHigh), Graphics::PixelFormat::PARGB32,
                                         static_cast<float>(dpi), static_cast<float>(dpi));
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(0xFFFFFFFFu);
  // Flips the y axis: page y 0 lands on the bottom edge at height * scale, and y = height lands on
  // 0.
  target->SetTransform(Graphics::Matrix(scale, 0, 0, -scale, 0, height * scale));
  const bool cancel = false;
  root.Draw(Core::DrawContext(target), cancel);
  target->EndPaint();
  return bitmap;
}

}  // namespace KeloTest
