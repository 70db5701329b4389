// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The model's results in the precision it is built with, against another
// build's: every pose from 0 to 180 in each angle and a set of wide and
// extreme ones, each pose's two readout texts and five pixel points. One
// build writes them (--write, to the standard output), another compares its
// own with them (--compare, from the standard input) and prints how many
// poses differ and by how much; the two may run on different machines, or
// one of them under qemu-user, joined by a pipe:
//
//   model_precision --write | qemu-aarch64-static model_precision-arm64 --compare
//
// For the test suite, each row of poses from 0 to 180 (one A and B, every
// C) as one checksum of its texts and points: --write-rows writes them,
// --check-rows FILE compares its own with FILE's and fails where any row
// differs (a file, so that a build under node reads it as well as one
// under qemu-user).
#include "arm/arm_geometry.h"
#include "tests/support/readout_reference.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Record {
    char x[16];
    char z[16];
    int32_t points[10];
};

std::vector<arm::JointAngles> poses()
{
    std::vector<arm::JointAngles> all;
    for (int32_t a = 0; a <= 180; ++a)
        for (int32_t b = 0; b <= 180; ++b)
            for (int32_t c = 0; c <= 180; ++c)
                all.push_back({a, b, c});
    const int32_t wide[] = {-1, -90, -180, -360, 181, 270, 359, 360, 361, 500, 720, 1000, 3600, 100000, -100000,
                            1 << 20, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max() - 89, std::numeric_limits<int32_t>::min() + 90};
    for (int32_t a : wide)
        for (int32_t b : wide)
            for (int32_t c : wide)
                all.push_back({a, b, c});
    return all;
}

void fill(char (&out)[16], arm::Real value)
{
    std::memset(out, 0, sizeof out);
    const std::string text = readout_reference::text(value).value_or("(huge)");
    std::memcpy(out, text.c_str(), std::min(text.size(), sizeof out - 1));
}

Record recordOf(arm::JointAngles angles)
{
    Record r{};
    const arm::TipReadout tip = arm::computeTipReadout(angles);
    fill(r.x, tip.X);
    fill(r.z, tip.Z);
    const arm::ArmPicture p = arm::computeArmPicture(angles);
    const arm::PixelPoint points[] = {p.foot, p.jointA, p.jointB, p.jointC, p.tip};
    for (int i = 0; i < 5; ++i) {
        r.points[2 * i] = points[i].x;
        r.points[2 * i + 1] = points[i].y;
    }
    return r;
}

const char *precision()
{
    if (std::numeric_limits<arm::Real>::digits == 64)
        return "x87 extended (64-bit significand)";
    if (std::numeric_limits<arm::Real>::digits == 113)
        return "binary128 (113-bit significand)";
    return "double (53-bit significand)";
}

}  // namespace

uint64_t checksum(uint64_t hash, const Record &r)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(&r);
    for (size_t i = 0; i < sizeof r; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211u;  // FNV-1a
    return hash;
}

uint64_t rowChecksum(int32_t a, int32_t b)
{
    uint64_t hash = 14695981039346656037u;
    for (int32_t c = 0; c <= 180; ++c)
        hash = checksum(hash, recordOf({a, b, c}));
    return hash;
}

int writeRows()
{
    for (int32_t a = 0; a <= 180; ++a)
        for (int32_t b = 0; b <= 180; ++b)
            std::printf("%d %d %016llx\n", a, b, static_cast<unsigned long long>(rowChecksum(a, b)));
    return 0;
}

int checkRows(const char *path)
{
    std::FILE *file = std::fopen(path, "r");
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 2;
    }
    long rows = 0, differing = 0;
    int a = 0, b = 0;
    unsigned long long theirs = 0;
    while (std::fscanf(file, "%d %d %llx", &a, &b, &theirs) == 3) {
        ++rows;
        if (rowChecksum(a, b) == theirs)
            continue;
        if (++differing <= 5) {
            for (int32_t c = 0; c <= 180; ++c) {
                const Record r = recordOf({a, b, c});
                std::printf("  row %d %d differs; at C %d: %s %s, points", a, b, c, r.x, r.z);
                for (int32_t v : r.points)
                    std::printf(" %d", v);
                std::printf(" (the first C of the row)\n");
                break;
            }
        }
    }
    std::fclose(file);
    std::printf("%s against the reference: %ld of %ld rows of poses from 0 to 180 differ\n", precision(), differing, rows);
    return rows == 181 * 181 && differing == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--write-rows") == 0)
        return writeRows();
    if (argc == 3 && std::strcmp(argv[1], "--check-rows") == 0)
        return checkRows(argv[2]);
    const bool write = argc == 2 && std::strcmp(argv[1], "--write") == 0;
    const bool compare = argc == 2 && std::strcmp(argv[1], "--compare") == 0;
    if (!write && !compare) {
        std::fprintf(stderr, "usage: model_precision --write | model_precision --compare\n"
                             "       model_precision --write-rows > FILE; model_precision --check-rows FILE\n");
        return 2;
    }
    const std::vector<arm::JointAngles> all = poses();
    long textPoses = 0, pixelPoses = 0, textPosesNominal = 0, pixelPosesNominal = 0;
    int32_t largestPixel = 0;
    const auto started = std::chrono::steady_clock::now();
    for (size_t i = 0; i < all.size(); ++i) {
        const Record mine = recordOf(all[i]);
        if (write) {
            if (std::fwrite(&mine, sizeof mine, 1, stdout) != 1)
                return 1;
            continue;
        }
        Record theirs;
        if (std::fread(&theirs, sizeof theirs, 1, stdin) != 1) {
            std::fprintf(stderr, "the reference ends at pose %zu of %zu\n", i, all.size());
            return 1;
        }
        const bool nominal = i < 181u * 181u * 181u;
        if (std::memcmp(mine.x, theirs.x, sizeof mine.x) != 0 || std::memcmp(mine.z, theirs.z, sizeof mine.z) != 0) {
            ++textPoses;
            textPosesNominal += nominal;
            if (textPoses <= 5)
                std::printf("  text differs at %d %d %d: %s %s, reference %s %s\n", all[i].A, all[i].B, all[i].C, mine.x,
                            mine.z, theirs.x, theirs.z);
        }
        bool pixels = false;
        for (int k = 0; k < 10; ++k) {
            const int32_t d = std::abs(mine.points[k] - theirs.points[k]);
            pixels |= d != 0;
            largestPixel = std::max(largestPixel, d);
        }
        pixelPoses += pixels;
        pixelPosesNominal += pixels && nominal;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (compare) {
        std::printf("%s against the reference, %zu poses (%u from 0 to 180):\n", precision(), all.size(), 181u * 181u * 181u);
        std::printf("  readout texts differ at %ld poses (%ld of them from 0 to 180)\n", textPoses, textPosesNominal);
        std::printf("  pixel points differ at %ld poses (%ld of them from 0 to 180), by at most %d pixel(s)\n", pixelPoses,
                    pixelPosesNominal, largestPixel);
    }
    std::fprintf(stderr, "%s: %.2f us per pose (readout and picture)\n", precision(), seconds * 1e6 / double(all.size()));
    return 0;
}
