/*
 * Runs an outside program on a file and takes its output as the stream's bytes, or nothing when
 * the run fails. The qpdf and mutool functions differ only in their arguments. Jbig2decPage first
 * writes its input to a scratch file, then turns the resulting image into bare rows.
 */
#include "testing/oracle_stream_data.h"

#include <string>
#include <vector>

#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace KeloTest {

namespace {

std::optional<Bytes> OutputOf(std::string_view tool, const std::vector<std::string>& arguments) {
  const ToolResult result = RunTool(tool, arguments);
  if (!result.Succeeded()) return std::nullopt;
  return Bytes(result.output.begin(), result.output.end());
}

}  // namespace

std::optional<Bytes> QpdfRawStream(const std::filesystem::path& pdf, int object) {
  return OutputOf("qpdf", {"--show-object=" + std::to_string(object), "--raw-stream-data", pdf.string()});
}

std::optional<Bytes> QpdfDecodedStream(const std::filesystem::path& pdf, int object) {
  return OutputOf("qpdf", {"--show-object=" + std::to_string(object), "--filtered-stream-data", "--decode-level=all",
                           pdf.string()});
}

std::optional<Bytes> MutoolDecodedStream(const std::filesystem::path& pdf, int object) {
  return OutputOf("mutool", {"show", "-b", pdf.string(), std::to_string(object)});
}

std::optional<Bytes> Jbig2decPage(const Bytes& embedded) {
  // Must outlive the run, since the program reads its input from this folder.
  ScratchFolder folder("kelo_jbig2_");
  const auto input = folder / "page.jb2";
  WriteFile(input, embedded);
  auto pbm = OutputOf("jbig2dec", {"-q", "-e", "-t", "pbm", "-o", "-", input.string()});
  if (!pbm) return std::nullopt;
  // A PBM: "P4\n<width> <height>\n", then rows with 1 for black.
  std::size_t lines = 0, i = 0;
  // Stops just past the second newline: "P4\n16 2\n" leaves i at 8, where the rows begin.
  while (i < pbm->size() && lines < 2) {
    if ((*pbm)[i++] == '\n') ++lines;
  }
  Bytes rows(pbm->begin() + static_cast<std::ptrdiff_t>(i), pbm->end());
  // Flips whole bytes, so 0x80 becomes 0x7F; the padding bits that fill up a row's last byte are
  // flipped too.
  for (auto& b : rows) b = static_cast<std::uint8_t>(~b);
  return rows;
}

}  // namespace KeloTest
