// The point text forms and the VR reader beside the C library calls they stand for: snprintf
// with the same patterns, and strtod / sscanf for the reader. Our forms also allocate the
// String they return; the bounds write into a stack buffer and allocate nothing.
#include "core/Points.h"
#include "core/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Coordinates of ordinary magnitude, half of them whole, half with decimals.
const double wholes[][3] = {{3, -4, 1}, {120, 45, -7}, {-2000, 17, 0}, {0, 0, 0}};
const double reals[][3] = {{3.5, -4.25, 0.5}, {0.333, 0.667, 1.5}, {-120.125, 45.5, 9.75}};

template <size_t N> const double* pick(const double (&rows)[N][3], size_t i) { return rows[i % N]; }

void vxText(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const double* c = pick(wholes, i++);
    VX point{static_cast<int>(c[0]), static_cast<int>(c[1])};
    benchmark::DoNotOptimize(point.text());
  }
}

void vxSnprintf(benchmark::State& state) {
  size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    const double* c = pick(wholes, i++);
    std::snprintf(buffer, sizeof buffer, "%lij%li", static_cast<long>(c[0]),
                  static_cast<long>(c[1]));
    benchmark::DoNotOptimize(buffer);
  }
}

template <bool Whole> void vrText(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const double* c = Whole ? pick(wholes, i++) : pick(reals, i++);
    benchmark::DoNotOptimize(VR(c[0], c[1]).text());
  }
}

template <bool Whole> void vrSnprintf(benchmark::State& state) {
  size_t i = 0;
  char buffer[64];
  for (auto _ : state) {
    const double* c = Whole ? pick(wholes, i++) : pick(reals, i++);
    std::snprintf(buffer, sizeof buffer, Whole ? "%.0fj%.0f" : "%.3fj%.3f", c[0], c[1]);
    benchmark::DoNotOptimize(buffer);
  }
}

template <bool Whole> void v3Text(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const double* c = Whole ? pick(wholes, i++) : pick(reals, i++);
    V3 point;
    point.x = c[0], point.y = c[1], point.z = c[2];
    benchmark::DoNotOptimize(point.text());
  }
}

template <bool Whole> void v3Snprintf(benchmark::State& state) {
  size_t i = 0;
  char buffer[96];
  for (auto _ : state) {
    const double* c = Whole ? pick(wholes, i++) : pick(reals, i++);
    std::snprintf(buffer, sizeof buffer, Whole ? "%.0fj%.0fk%.0f" : "%.3fj%.3fk%.3f", c[0], c[1],
                  c[2]);
    benchmark::DoNotOptimize(buffer);
  }
}

// Texts as the applications read them from response lines.
const char* const pointTexts[] = {"3.7j-2.2", "120j45", "-0.333j0.667", "1234.567j-98.5", "5"};
constexpr size_t pointTextCount = sizeof pointTexts / sizeof pointTexts[0];

void vrRead(benchmark::State& state) {
  String texts[pointTextCount];
  for (size_t k = 0; k < pointTextCount; ++k) texts[k] = pointTexts[k];
  size_t i = 0;
  for (auto _ : state) {
    VR point(texts[i++ % pointTextCount]);
    benchmark::DoNotOptimize(point);
  }
}

// The bare bound: two strtod calls and the check for the letter between them.
void vrStrtod(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const char* text = pointTexts[i++ % pointTextCount];
    char* end = nullptr;
    double x = std::strtod(text, &end);
    double y = 0;
    if (*end == 'j') y = std::strtod(end + 1, &end);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
}

void vrSscanf(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    double x = 0, y = 0;
    std::sscanf(pointTexts[i++ % pointTextCount], "%8lfj%8lf", &x, &y);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
}

} // namespace

BENCHMARK(vxText);
BENCHMARK(vxSnprintf);
BENCHMARK(vrText<true>)->Name("vrText/whole");
BENCHMARK(vrSnprintf<true>)->Name("vrSnprintf/whole");
BENCHMARK(vrText<false>)->Name("vrText/decimals");
BENCHMARK(vrSnprintf<false>)->Name("vrSnprintf/decimals");
BENCHMARK(v3Text<true>)->Name("v3Text/whole");
BENCHMARK(v3Snprintf<true>)->Name("v3Snprintf/whole");
BENCHMARK(v3Text<false>)->Name("v3Text/decimals");
BENCHMARK(v3Snprintf<false>)->Name("v3Snprintf/decimals");
BENCHMARK(vrRead);
BENCHMARK(vrStrtod);
BENCHMARK(vrSscanf);

BENCHMARK_MAIN();
