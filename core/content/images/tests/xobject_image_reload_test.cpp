// An image XObject given a new image keeps it when its last user lets it go and a new user has it
// read again (as a page does when it rewrites its content for a save); an unchanged one is read
// from the file again.

#include <gtest/gtest.h>

#include "core/content/color/color_space.h"
#include "core/content/images/xobject_image.h"
#include "core/document/document/document_services.h"
#include "core/objects/model/pdf_object_reference.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace xobject_image_reload_test {
namespace {

TEST(XObjectImageReloadTest, AChangedImageOutlivesItsReleaseAndAnUnchangedOneIsReadAgain) {
  KeloTest::ScratchFolder scratch;
  KeloTest::WriteFile(scratch / "image.pdf",
                      KeloTest::BuildPdf({
                          "<< /Type /Catalog /Pages 2 0 R >>",
                          "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                          "<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 "
                          "/ColorSpace /DeviceGray /SMask 5 0 R /Length 2 >>\nstream\nab\nendstream",
                          "<< /Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 "
                          "/ColorSpace /DeviceGray /Length 2 >>\nstream\ncd\nendstream",
                      }));
  DocumentServices services;
  services.resourceFactories[ERK_ColorSpace] = ColorSpace::Factory();
  services.resourceFactories[ERK_XObject] = XObjectImage::Factory();
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(scratch / "image.pdf"));
  const std::shared_ptr<Repository> store = document.GetRepository();
  const PDFObjectReference reference(4, 0);

  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "changed" : "unchanged");
    const auto image = store->GetResourceAs<XObjectImage>(ERK_XObject, &reference);
    ASSERT_TRUE(image);
    const auto mask = image->GetSoftMask();
    const auto replacement = std::make_shared<Image>(1, 1, 8, image->GetImage()->GetColorSpace());
    if (change) image->SetImage(replacement);
    store->ReleaseResource(image);
    EXPECT_FALSE(image->IsLoaded());

    const auto again = store->GetResourceAs<XObjectImage>(ERK_XObject, &reference);
    ASSERT_EQ(again, image);
    EXPECT_EQ(again->IsChanged(), change);
    EXPECT_EQ(again->GetImage()->GetWidth(), change ? 1 : 2);
    if (change) {
      EXPECT_EQ(again->GetSoftMask(), mask);
    }
    store->ReleaseResource(again);
  }
}

}  // namespace
}  // namespace xobject_image_reload_test
}  // namespace Core
