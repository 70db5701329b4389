// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// A console reporter that also prints how a benchmark compares with its floor.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using Ratios = std::vector<std::pair<std::string, std::string>>;

    /// Each pair names a benchmark and the floor it is measured against.
    explicit RatioReporter(Ratios ratios)
        : ratios_(std::move(ratios))
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The median of the repetitions, or the single run without them.
        for (const Run &run : runs)
            if ((run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") ||
                (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
                nanoseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[measured, floor] : ratios_) {
            const auto m = nanoseconds_.find(measured), f = nanoseconds_.find(floor);
            if (m != nanoseconds_.end() && f != nanoseconds_.end() && f->second > 0)
                std::printf("%s / %s = %.3f (medians of the real time)\n", measured.c_str(), floor.c_str(), m->second / f->second);
        }
    }

private:
    Ratios ratios_;
    std::map<std::string, double> nanoseconds_;
};
