#pragma once
// The pages of a PDF file as poppler's pdftoppm renders them, for comparing two files page by page.

#include <filesystem>
#include <map>
#include <string>

namespace KeloTest {

// Page images by file name ("page-1.ppm", ...), each a binary PPM.
using PageImages = std::map<std::string, std::string>;

// Every page of the file rendered at `dpi`, opened with the user password when one is given;
// empty when pdftoppm cannot render the file.
PageImages RenderPages(const std::filesystem::path& pdf, int dpi, const std::string& password = {});

// How two renderings differ: the pages that one lacks or whose images are not the same, one per
// line; "" when they are alike.
std::string PageDifferences(const PageImages& expected, const PageImages& actual);

}  // namespace KeloTest
