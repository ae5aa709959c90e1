// A CID font without its descriptor is damage in the file: loading the Type 0 font over it fails
// with a font exception of the core's family that gives the reason.

#include <gtest/gtest.h>

#include "core/document/document/repository.h"
#include "core/engine/engine_services.h"
#include "core/fonts/cid/type0_font_resource.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_object_reference.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace cid_font_descriptor_test {
namespace {

TEST(CidFontDescriptorTest, ADescendantWithoutItsDescriptorFailsAsAFontException) {
  KeloTest::ScratchFolder scratch;
  const auto path = scratch / "cid.pdf";
  KeloTest::WriteFile(
      path, KeloTest::BuildPdf({
                "<< /Type /Catalog /Pages 2 0 R >>",
                "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                "<< /Type /Font /Subtype /Type0 /BaseFont /Bare /Encoding /Identity-H /DescendantFonts [5 0 R] >>",
                "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Bare "
                "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> >>",
            }));
  KeloTest::OpenDocument document(EngineServices());
  ASSERT_TRUE(document.Load(path));
  const PDFObjectReference reference(4, 0);
  try {
    document.GetRepository()->GetResourceAs<Type0FontResource>(ERK_Font, &reference);
    ADD_FAILURE() << "loaded";
  } catch (const CFont_Exception& error) {
    EXPECT_STREQ(error.what(), "CIDFont hasn't standard descriptor");
  }
}

}  // namespace
}  // namespace cid_font_descriptor_test
}  // namespace Core
