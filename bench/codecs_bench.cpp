// Decoding throughput of the stream codecs in MB/s of decoded output: Flate through our
// filter (with and without a PNG predictor) and LZW, next to zlib's own uncompress on the
// same data.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/codecs/lzw/lzw_filter.h"
#include "core/objects/filters/flate_filter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Page-content-like text: words from a small vocabulary, numbers and operators.
const Bytes& Content() {
  static const Bytes content = [] {
    static const char* kWords[] = {"BT",       "ET", "Tf",  "Td", "Tj",    "TJ",         "re",
                                   "f",        "q",  "Q",   "cm", "/F1",   "(the)",      "(PDF)",
                                   "(stream)", "12", "0.5", "72", "-14.4", "[(A)120(B)]"};
    std::mt19937 engine(42);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
    std::string text;
    while (text.size() < (8u << 20)) {
      text += kWords[pick(engine)];
      text += pick(engine) % 6 == 0 ? '\n' : ' ';
    }
    return Bytes(text.begin(), text.end());
  }();
  return content;
}

Bytes Deflate(const Bytes& data) {
  uLongf length = compressBound(static_cast<uLong>(data.size()));
  Bytes out(length);
  compress2(out.data(), &length, data.data(), static_cast<uLong>(data.size()), 6);
  out.resize(length);
  return out;
}

// Rows of 1024 bytes, each preceded by the PNG Up filter byte.
Bytes PngUpRows(const Bytes& data) {
  Bytes out;
  const std::size_t row = 1024;
  for (std::size_t i = 0; i + row <= data.size(); i += row) {
    out.push_back(2);
    for (std::size_t k = 0; k < row; ++k) {
      out.push_back(static_cast<std::uint8_t>(data[i + k] - (i >= row ? data[i - row + k] : 0)));
    }
  }
  return out;
}

// A plain LZW encoder (early change 1, clearing the table before it is full).
Bytes LzwEncode(const Bytes& data) {
  Bytes out;
  std::uint32_t bits = 0;
  int count = 0, width = 9, decoderNext = 258;
  bool afterClear = true;
  auto emit = [&](int code) {
    bits = (bits << width) | static_cast<std::uint32_t>(code);
    count += width;
    while (count >= 8) {
      count -= 8;
      out.push_back(static_cast<std::uint8_t>(bits >> count));
    }
    if (code == 256) {
      width = 9;
      decoderNext = 258;
      afterClear = true;
      return;
    }
    if (!afterClear && ++decoderNext + 1 >= 512)
      width = decoderNext + 1 >= 2048 ? 12 : decoderNext + 1 >= 1024 ? 11 : 10;
    afterClear = false;
  };
  std::map<std::string, int> table;
  int next = 258;
  auto reset = [&] {
    table.clear();
    for (int i = 0; i < 256; ++i) table[std::string(1, static_cast<char>(i))] = i;
    next = 258;
  };
  reset();
  emit(256);
  std::string w;
  for (std::uint8_t c : data) {
    std::string wc = w + static_cast<char>(c);
    if (table.count(wc)) {
      w = std::move(wc);
      continue;
    }
    emit(table[w]);
    table[wc] = next++;
    w = std::string(1, static_cast<char>(c));
    if (next == 4094) {
      emit(256);
      reset();
    }
  }
  if (!w.empty()) emit(table[w]);
  emit(257);
  if (count > 0) out.push_back(static_cast<std::uint8_t>(bits << (8 - count)));
  return out;
}

void ZlibUncompress(benchmark::State& state) {
  const Bytes compressed = Deflate(Content());
  Bytes out(Content().size());
  for (auto _ : state) {
    uLongf length = static_cast<uLongf>(out.size());
    uncompress(out.data(), &length, compressed.data(), static_cast<uLong>(compressed.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Content().size()));
}

void FlateDecode(benchmark::State& state) {
  const Bytes compressed = Deflate(Content());
  Core::CFlate_Filter check;
  if (Core::InflateToMemory(check, compressed).data != Content())
    state.SkipWithError("Flate data does not decode back");
  for (auto _ : state) {
    Core::CFlate_Filter filter;
    auto result = Core::InflateToMemory(filter, compressed);
    benchmark::DoNotOptimize(result.data.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Content().size()));
}

void FlateDecodePngPredictor(benchmark::State& state) {
  const Bytes rows = PngUpRows(Content());
  const Bytes compressed = Deflate(rows);
  const std::size_t decoded = rows.size() / 1025 * 1024;
  for (auto _ : state) {
    Core::CFlate_Filter filter(12, 1024, 1, 8);
    auto result = Core::InflateToMemory(filter, compressed);
    benchmark::DoNotOptimize(result.data.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * decoded));
}

void ZlibUncompressPngRows(benchmark::State& state) {
  const Bytes rows = PngUpRows(Content());
  const Bytes compressed = Deflate(rows);
  Bytes out(rows.size());
  for (auto _ : state) {
    uLongf length = static_cast<uLongf>(out.size());
    uncompress(out.data(), &length, compressed.data(), static_cast<uLong>(compressed.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * (rows.size() / 1025 * 1024)));
}

void LZWDecode(benchmark::State& state) {
  const Bytes encoded = LzwEncode(Content());
  if (Core::CLZW_Filter(1, 1, 1, 8).Decode(encoded).data != Content())
    state.SkipWithError("LZW data does not decode back");
  for (auto _ : state) {
    Core::CLZW_Filter filter(1, 1, 1, 8);
    auto result = filter.Decode(encoded);
    benchmark::DoNotOptimize(result.data.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Content().size()));
}

BENCHMARK(ZlibUncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(FlateDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibUncompressPngRows)->Unit(benchmark::kMillisecond);
BENCHMARK(FlateDecodePngPredictor)->Unit(benchmark::kMillisecond);
BENCHMARK(LZWDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
