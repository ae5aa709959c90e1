// The colour stops of axial and radial shadings: how many, where, and in which colours; the
// brush cache; the loaders' errors.

#include <gtest/gtest.h>

#include <vector>

#include "core/content/color/color.h"
#include "core/content/shadings/shading_axial.h"
#include "core/content/shadings/shading_function.h"
#include "core/content/shadings/shading_radial.h"
#include "core/content/shadings/tests/shading_fixture.h"
#include "core/objects/base/core_exception.h"
#include "graphics/gradient_brush.h"
#include "graphics/gradient_stop_collection.h"
#include "graphics/linear_gradient.h"
#include "graphics/radial_gradient.h"

namespace axial_radial_shading_test {
namespace {

using ShadingPages::ShadingFile;
using ShadingPages::TargetWith;

// With N 1 the colour runs linearly from red at 0 to blue at 1, so the end stops must be exactly
// 0xFFFF0000 and 0xFF0000FF.
const std::string kRedToBlue = "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>";

std::string Axial(const std::string& coords, const std::string& extra = "") {
  return "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords " + coords + " /Function " + kRedToBlue + " " + extra +
         " >>";
}

// Both casts are used unchecked, so the brush must be a gradient brush over a linear or radial
// gradient. The reference points into the stop collection and holds only while a brush or a cache
// still owns that collection.
const std::vector<Graphics::GradientStopCollection::Stop>& StopsOf(const std::shared_ptr<Graphics::Brush>& brush) {
  auto gradient = std::dynamic_pointer_cast<Graphics::GradientBrush>(brush)->GetGradient();
  return std::dynamic_pointer_cast<Graphics::LinearGradientBase>(gradient)->GetGradientStopCollection()->GetStops();
}

// Between the limits the expected count is the device length in pixels plus one: 300 units at zoom
// 2 are 600 pixels and 601 stops. At 0.001 the axis is 0.3 pixels long and keeps only its two
// ends; a zero-length axis gets steps of 1/1000, hence 1001.
TEST(AxialShadingTest, StopsFollowTheDeviceLengthOfTheAxis) {
  ShadingFile file(
      {Axial("[0 0 300 0]"), Axial("[5 5 5 5]"), Axial("[0 0 100 0]", "/Domain [1 0] /Extend [true false]")});
  ASSERT_TRUE(file.IsLoaded());
  struct Case {
    const char* what;
    int shading;
    Graphics::Matrix transform;
    std::size_t stops;
  } cases[] = {
      {"300 device pixels: one stop a pixel and the end", 0, Graphics::Matrix(), 301},
      {"the same drawn flipped", 0, Graphics::Matrix(1, 0, 0, -1, 0, 64), 301},
      {"twice the zoom", 0, Graphics::Matrix(2, 0, 0, 2, 0, 0), 601},
      {"an axis below one pixel: both ends only", 0, Graphics::Matrix(0.001f, 0, 0, 0.001f, 0, 0), 2},
      {"a point for an axis: the finest step", 1, Graphics::Matrix(), 1001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto shading = file.Get<Core::ShadingAxial>(c.shading);
    ASSERT_TRUE(shading);
    const auto& stops = StopsOf(shading->CreateBrush(TargetWith(c.transform), 0.01f));
    ASSERT_EQ(stops.size(), c.stops);
    // The end stops must sit exactly at 0 and 1 whatever the spacing, so no tolerance is given.
    EXPECT_EQ(stops.front().position, 0.0f);
    EXPECT_EQ(stops.back().position, 1.0f);
    EXPECT_EQ(stops.front().argb, 0xFFFF0000u);
    EXPECT_EQ(stops.back().argb, 0xFF0000FFu);
  }
  // 1/300 apart, below 0.9999.
  const auto& fine = StopsOf(file.Get<Core::ShadingAxial>(0)->CreateBrush(TargetWith(Graphics::Matrix()), 0.01f));
  EXPECT_NEAR(fine[1].position, 1.0f / 300, 1e-6);

  // Position 0 stands for the first Domain number, here 1, where the function gives C1, blue. The
  // unequal Extend values would show the two flags being swapped.
  auto reversed = file.Get<Core::ShadingAxial>(2);
  const auto brush = reversed->CreateBrush(TargetWith(Graphics::Matrix()), 0.01f);
  EXPECT_EQ(StopsOf(brush).front().argb, 0xFF0000FFu) << "Domain [1 0] starts with the colour at 1";
  auto gradient = std::dynamic_pointer_cast<Graphics::LinearGradient>(
      std::dynamic_pointer_cast<Graphics::GradientBrush>(brush)->GetGradient());
  EXPECT_TRUE(gradient->IsExtendStart());
  EXPECT_FALSE(gradient->IsExtendEnd());
}

// Each function in the array yields one colour component. At 1 the first shading gives (1, 0, 1),
// magenta; in the second the number and the name are passed over, which leaves (1, 1) and a blue
// of 0, yellow.
TEST(AxialShadingTest, AFunctionArrayGivesOneComponentPerFunctionAndSkipsWhatIsNoFunction) {
  const std::string one = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";
  const std::string zero = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0] /N 1 >>";
  ShadingFile file(
      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function [" + one + " " + zero + " " + one + "] >>",
       "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function [" + one + " 7 /Name " + one + "] >>"});
  ASSERT_TRUE(file.IsLoaded());
  EXPECT_EQ(file.Get<Core::ShadingAxial>(0)->GetColorAt(1), 0xFFFF00FFu);
  EXPECT_EQ(file.Get<Core::ShadingAxial>(1)->GetColorAt(1), 0xFFFFFF00u) << "two functions: red and green";
}

// The circles are concentric with radii 0 and 50, so the outer radius measures from 0.05 to 2000
// device pixels over these zooms, a range in which an axial shading goes from 2 stops to 1001.
TEST(RadialShadingTest, AlwaysHas512StopsWhateverTheZoom) {
  ShadingFile file({"<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [0 0 0 0 0 50] /Extend [true true] /Function " +
                    kRedToBlue + " >>"});
  auto shading = file.Get<Core::ShadingRadial>(0);
  ASSERT_TRUE(shading);
  for (float zoom : {0.001f, 1.0f, 40.0f}) {
    const auto& stops = StopsOf(shading->CreateBrush(TargetWith(Graphics::Matrix(zoom, 0, 0, zoom, 0, 0)), 0.01f));
    EXPECT_EQ(stops.size(), 512u) << zoom;
  }
}

// The brushes are compared as pointers, so equal means the very same object. One miss for the
// first request and 99 hits in the loop make up the 100 requests; the counters are read before the
// other zoom makes its request.
TEST(ShadingBrushCacheTest, ManyFillsAtOneTransformBuildOneBrush) {
  ShadingFile file({Axial("[0 0 300 0]")});
  auto shading = file.Get<Core::ShadingAxial>(0);
  ASSERT_TRUE(shading);
  const auto context = TargetWith(Graphics::Matrix(2, 0, 0, -2, 0, 64));
  const auto first = shading->CreateBrush(context, 0.01f);
  for (int i = 1; i < 100; ++i) EXPECT_EQ(shading->CreateBrush(context, 0.01f), first);
  EXPECT_EQ(shading->GetBrushCache().GetHits(), 99u);
  EXPECT_EQ(shading->GetBrushCache().GetMisses(), 1u);
  EXPECT_NE(shading->CreateBrush(TargetWith(Graphics::Matrix(3, 0, 0, -3, 0, 64)), 0.01f), first)
      << "another zoom has other stops";
}

// Brushes made for transforms that differ only in where they place the shading (the bands of a
// page, one placement after another) space their stops alike and share one collection; another
// zoom spaces them otherwise. A radial shading's stops never depend on the transform.
TEST(ShadingBrushCacheTest, BrushesWithEquallySpacedStopsShareThem) {
  ShadingFile file({Axial("[0 0 300 0]"),
                    "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [0 0 0 0 0 50] "
                    "/Function " +
                        kRedToBlue + " >>"});
  ASSERT_TRUE(file.IsLoaded());
  // Returns the collection itself and not its stops, since separate collections with equal stops
  // would look shared.
  const auto collection = [](const std::shared_ptr<Graphics::Brush>& brush) {
    auto gradient = std::dynamic_pointer_cast<Graphics::GradientBrush>(brush)->GetGradient();
    return std::dynamic_pointer_cast<Graphics::LinearGradientBase>(gradient)->GetGradientStopCollection();
  };
  // The 300 unit axis at zooms 5 and 9 is 1500 and 2700 pixels long, beyond the finest spacing of
  // 1/1000, so both get the same stops; zooms 2 and 3 ask for 600 and 900 steps and differ.
  struct Case {
    const char* what;
    int shading;
    Graphics::Matrix first;
    Graphics::Matrix second;
    bool shared;
  } cases[] = {
      {"axial, moved along the page", 0, Graphics::Matrix(2, 0, 0, -2, 0, 64), Graphics::Matrix(2, 0, 0, -2, 17, -40),
       true},
      {"axial, flipped", 0, Graphics::Matrix(2, 0, 0, 2, 0, 0), Graphics::Matrix(2, 0, 0, -2, 0, 64), true},
      {"axial, another zoom", 0, Graphics::Matrix(2, 0, 0, -2, 0, 64), Graphics::Matrix(3, 0, 0, -3, 0, 64), false},
      {"axial, both zooms finer than the finest step", 0, Graphics::Matrix(5, 0, 0, 5, 0, 0),
       Graphics::Matrix(9, 0, 0, 9, 1, 1), true},
      {"radial, any zoom", 1, Graphics::Matrix(0.01f, 0, 0, 0.01f, 0, 0), Graphics::Matrix(40, 0, 0, 40, 3, 3), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto shading = file.Get<Core::Shading>(c.shading);
    ASSERT_TRUE(shading);
    const auto one = shading->CreateBrush(TargetWith(c.first), 0.01f);
    const auto two = shading->CreateBrush(TargetWith(c.second), 0.01f);
    // Were both requests answered with one brush, the comparison of collections below would hold
    // trivially and prove nothing.
    ASSERT_NE(one, two) << "each transform has a brush of its own";
    EXPECT_EQ(collection(one) == collection(two), c.shared);
    EXPECT_EQ(collection(one)->GetStops().front().argb, 0xFFFF0000u);
    EXPECT_EQ(collection(two)->GetStops().back().argb, 0xFF0000FFu);
  }
}

// LoadInto fills a shading directly, so the exception reaches the test; asking for the same object
// through Get just returns null.
TEST(ShadingLoadTest, MissingRequiredEntriesRaiseTheLoadError) {
  ShadingFile file({"<< /ShadingType 2 /Function " + kRedToBlue + " >>", "<< /ShadingType 2 /Coords [0 0 1 1] >>",
                    "<< /ShadingType 3 /Coords [0 0 1 1] /Function " + kRedToBlue + " >>",
                    "<< /ShadingType 1 /Domain [0 1 0 1] >>"});
  ASSERT_TRUE(file.IsLoaded());
  // Each case has a shading of its own, declared before the table because the lambdas hold
  // references to them.
  Core::ShadingAxial noCoords, noFunction;
  Core::ShadingRadial shortCoords;
  Core::ShadingFunction noSampler;
  struct Case {
    const char* what;
    std::function<void()> load;
  } cases[] = {
      {"axial without Coords", [&] { file.LoadInto(noCoords, 0); }},
      {"axial without Function", [&] { file.LoadInto(noFunction, 1); }},
      {"radial with four Coords", [&] { file.LoadInto(shortCoords, 2); }},
      {"function-based without Function", [&] { file.LoadInto(noSampler, 3); }},
  };
  for (const auto& c : cases) {
    // A try block in place of EXPECT_THROW lets the message be checked too. An exception of
    // another type leaves the test body and fails the test.
    try {
      c.load();
      ADD_FAILURE() << c.what << " loaded";
    } catch (const Core::CObjects_Exception& error) {
      EXPECT_NE(std::string(error.what()).find("Error while loading shading"), std::string::npos) << c.what;
    }
  }
  EXPECT_FALSE(noCoords.IsLoaded());
  EXPECT_FALSE(file.Get<Core::Shading>(0)) << "the repository gets no shading";
}

// The corners in BBox [10 20 0 5] come in reverse and must be sorted into left 0, bottom 5, right
// 10, top 20. The single Background number is filled up to the three components of DeviceRGB.
TEST(ShadingBoundsTest, CommonEntriesAndBounds) {
  ShadingFile file({Axial("[0 0 1 0]", "/BBox [10 20 0 5] /Background [0.5] /AntiAlias true"),
                    "<< /ShadingType 1 /ColorSpace /DeviceRGB /BBox [0 0 1 1] /Matrix [100 0 0 50 10 20] "
                    "/Function " +
                        kRedToBlue + " >>",
                    Axial("[0 0 1 0]", "/BBox /Wrong /AntiAlias 3 /Background 4")});
  ASSERT_TRUE(file.IsLoaded());
  auto axial = file.Get<Core::Shading>(0);
  ASSERT_TRUE(axial);
  EXPECT_TRUE(axial->HasBBox());
  const Math::Rectangle box = axial->GetBBox();
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.bottom, 5);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.top, 20);
  EXPECT_TRUE(axial->IsAntiAlias());
  ASSERT_TRUE(axial->GetBackground());
  EXPECT_EQ(axial->GetBackground()->GetComponents(), (std::vector<float>{0.5f, 0, 0})) << "missing at their minimum";
  // The matrix takes the unit square to x from 10 to 1 * 100 + 10 = 110, and to y from 20 to 1 *
  // 50 + 20 = 70.
  const Math::Rectangle mapped = file.Get<Core::Shading>(1)->GetBounds();
  EXPECT_EQ(mapped.left, 10);
  EXPECT_EQ(mapped.bottom, 20);
  EXPECT_EQ(mapped.right, 110);
  EXPECT_EQ(mapped.top, 70);
  // Here BBox is a name and Background a plain number: the load must still succeed and leave both
  // unset.
  auto odd = file.Get<Core::Shading>(2);
  ASSERT_TRUE(odd) << "entries of the wrong type are ignored";
  EXPECT_FALSE(odd->HasBBox());
  EXPECT_FALSE(odd->GetBackground());
}

}  // namespace
}  // namespace axial_radial_shading_test
