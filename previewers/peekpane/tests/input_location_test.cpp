/*
 * Runs LocalPathOfInput over a table of inputs and compares each result with the expected path, or
 * with nothing where the input names no local file.
 */
#include "previewers/peekpane/input_location.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace input_location_test {
namespace {

struct Case {
  const char* input;
  std::optional<std::string> path;  // nothing: no local file
};

// What the thumbnail services pass, and what the thumbnailer must not read.
const Case kCases[] = {
    {"/home/ann/report.pdf", "/home/ann/report.pdf"},
    {"relative/report.pdf", "relative/report.pdf"},
    {"file:///tmp/a%20b.pdf", "/tmp/a b.pdf"},
    {"file:///tmp/%C3%A9t%C3%A9.wwf", "/tmp/\xC3\xA9t\xC3\xA9.wwf"},
    {"FILE://localhost/tmp/x.pdf", "/tmp/x.pdf"},
    {"file:///tmp/x.pdf?page=2#top", "/tmp/x.pdf"},
    {"file://fileserver/share/x.pdf", std::nullopt},
    {"file://localhostile/x.pdf", std::nullopt},
    {"file:relative.pdf", std::nullopt},
    {"file:///tmp/a%2", std::nullopt},
    {"file:///tmp/a%zzb.pdf", std::nullopt},
    {"file:///tmp/a%00b.pdf", std::nullopt},
    {"http://example.com/x.pdf", std::nullopt},
    {"smb://server/x.pdf", std::nullopt},
    {"-", std::nullopt},
    {"", std::nullopt},
};

TEST(InputLocationTest, LocalFilesOnly) {
  for (const Case& c : kCases) {
    const auto path = Peekpane::LocalPathOfInput(c.input);
    if (!c.path) {
      // The streamed operands are evaluated only when the expectation fails, which is when `path`
      // holds a value, so an empty result is not dereferenced.
      EXPECT_FALSE(path) << c.input << " gave " << path->string();
    } else {
      // ASSERT rather than EXPECT, because the next line dereferences the result; a missing path
      // ends the test and the remaining cases are not run.
      ASSERT_TRUE(path) << c.input;
      EXPECT_EQ(path->string(), *c.path) << c.input;
    }
  }
}

}  // namespace
}  // namespace input_location_test
