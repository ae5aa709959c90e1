// Searching text for web and e-mail addresses: the time of a search through text without any
// address grows in proportion to its length.

#include <benchmark/benchmark.h>

#include <string>

#include "common/links/link_patterns.h"

namespace {

// Letters only: every place could begin an e-mail address's local part.
std::wstring Letters(std::size_t count) {
  std::wstring text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<wchar_t>(L'a' + i % 26));
  return text;
}

void BM_SearchLettersWithoutMatch(benchmark::State& state) {
  const std::wstring text = Letters(static_cast<std::size_t>(state.range(0)));
  const Common::LinkPattern pattern = Common::GetLinkRegex();
  for (auto _ : state) benchmark::DoNotOptimize(pattern.Search(text));
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SearchLettersWithoutMatch)->Arg(10000)->Arg(100000)->Complexity(benchmark::oN);

// Prose with an address now and then.
void BM_SearchProse(benchmark::State& state) {
  std::wstring text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) {
    text += L"Some words of a page, then a link to https://www.example.com/docs/file.pdf and mail to a.b@example.org. ";
  }
  const Common::LinkPattern pattern = Common::GetLinkRegex();
  for (auto _ : state) {
    std::size_t found = 0;
    for (auto hit = pattern.Search(text); hit; hit = pattern.Search(text, hit->position + hit->length)) ++found;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SearchProse)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
