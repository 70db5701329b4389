// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// What one pose costs the arm model, against the floor of the sines and
// cosines it cannot do without: three directions, sine and cosine of each,
// once for the readout and once for the picture.
#include "arm/arm_geometry.h"
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

std::vector<arm::JointAngles> poses()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> angle(0, 180);
    std::vector<arm::JointAngles> all(4096);
    for (auto &p : all)
        p = {angle(random), angle(random), angle(random)};
    return all;
}

void BM_Model(benchmark::State &state)
{
    const std::vector<arm::JointAngles> all = poses();
    size_t i = 0;
    for (auto _ : state) {
        const arm::JointAngles &p = all[i++ & (all.size() - 1)];
        benchmark::DoNotOptimize(arm::computeTipReadout(p));
        benchmark::DoNotOptimize(arm::computeArmPicture(p));
    }
}

void BM_TrigFloor(benchmark::State &state)
{
    struct Radians {
        arm::Real a, b, c;
    };
    std::vector<Radians> all;
    for (const arm::JointAngles &p : poses()) {
        const arm::LinkDirections d = arm::computeLinkDirections(p);
        all.push_back({d.a * arm::kRadiansPerDegree, d.b * arm::kRadiansPerDegree, d.c * arm::kRadiansPerDegree});
    }
    size_t i = 0;
    for (auto _ : state) {
        const Radians &r = all[i++ & (all.size() - 1)];
        for (int model = 0; model < 2; ++model) {  // the readout's and the picture's
            // Both of one angle before either is used, as in the model, so
            // the compiler may fuse them into one sincos just the same.
            Radians c{std::cos(r.a), std::cos(r.b), std::cos(r.c)};
            Radians s{std::sin(r.a), std::sin(r.b), std::sin(r.c)};
            benchmark::DoNotOptimize(c);
            benchmark::DoNotOptimize(s);
            benchmark::ClobberMemory();
        }
    }
}

BENCHMARK(BM_Model)->Repetitions(5);
BENCHMARK(BM_TrigFloor)->Repetitions(5);

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(RatioReporter::Ratios{{"BM_Model", "BM_TrigFloor"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
