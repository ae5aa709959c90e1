#pragma once
// An element tree as a page: written into a one-page PDF through the file writer (for the
// oracle tools to render), or drawn at a resolution on white (for comparing with them).
#include <filesystem>
#include <memory>
#include <string>

namespace Core {
class PageElement;
}
namespace Graphics {
class Bitmap;
}

namespace KeloTest {

// Writes the tree as the content of the only page of a new file at `path`, with a media box of
// `width` by `height` points and the resources the writing registered. Answers the content text.
std::string WriteTreeAsPdf(Core::PageElement& root, float width, float height, const std::filesystem::path& path);

// Draws the tree at `dpi` on white, page space y up, as pdftoppm lays out a page of that size.
std::shared_ptr<Graphics::Bitmap> DrawTree(Core::PageElement& root, float width, float height, int dpi);

}  // namespace KeloTest
