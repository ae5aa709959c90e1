// Searching text for web and e-mail addresses: the time of a search grows in proportion to the
// text's length, also on text made to make a pattern engine backtrack.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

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

// Every address of a text, as link detection asks for them.
std::size_t CountAddresses(const Common::LinkPattern& pattern, std::wstring_view text) {
  std::size_t found = 0;
  for (auto hit = pattern.Search(text); hit; hit = pattern.Search(text, hit->position + hit->length)) ++found;
  return found;
}

// Hostile text: "www." again and again with letters and a slash between, which make one address
// longer than any the patterns accept.
void BM_SearchRepeatedWww(benchmark::State& state) {
  std::wstring text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += L"www.kelo/";
  text.resize(static_cast<std::size_t>(state.range(0)));
  const Common::LinkPattern pattern = Common::GetLinkRegex();
  for (auto _ : state) benchmark::DoNotOptimize(CountAddresses(pattern, text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SearchRepeatedWww)
    ->Arg(100000)
    ->Arg(200000)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

// Hostile text: a path of sub-delimiters that the address cannot end with, closed by "!".
void BM_SearchSubDelimiterPath(benchmark::State& state) {
  constexpr std::wstring_view kSubDelimiters = L"!$&'()*+,;=";
  std::wstring text = L"http://a/";
  for (std::int64_t i = 0; i < state.range(0); ++i) text.push_back(kSubDelimiters[i % kSubDelimiters.size()]);
  text.push_back(L'!');
  const Common::LinkPattern pattern = Common::GetLinkRegex();
  for (auto _ : state) benchmark::DoNotOptimize(CountAddresses(pattern, text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SearchSubDelimiterPath)
    ->Arg(200000)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
