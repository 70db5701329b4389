// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The x87's extended format in software, for the platforms without it: a
// 64-bit significand, every product and sum rounded to nearest, ties to
// even, as the x87 rounds under Linux's default precision. Only what the
// arm's drawing needs: finite, normal or zero values well inside the
// format's exponent range (no subnormals, infinities or NaNs arise there).
#pragma once

#include <bit>
#include <cstdint>

namespace arm {

// GCC's and Clang's 128-bit integer, on every platform they build for.
__extension__ using Wide = unsigned __int128;

class Extended {
public:
    constexpr Extended() = default;
    /// Exactly, as the x87 loads a double (a normal one, or zero).
    static Extended fromDouble(double value)
    {
        const auto bits = std::bit_cast<uint64_t>(value);
        const bool negative = (bits >> 63) != 0;
        const int biased = static_cast<int>((bits >> 52) & 0x7ff);
        if (biased == 0)
            return {negative, 0, 0};
        // 1.fraction * 2^(biased - 1023), as a 64-bit significand times 2^exponent.
        return {negative, biased - 1023 - 63, ((bits & 0xfffffffffffffu) | (uint64_t{1} << 52)) << 11};
    }
    /// Exactly, from its parts: significand * 2^exponent, the significand's
    /// top bit set (or zero).
    static constexpr Extended fromParts(bool negative, int exponent, uint64_t significand)
    {
        return {negative, exponent, significand};
    }

    /// Rounded to nearest, ties to even, as a store of the x87 to a double
    /// (the result a normal double, as every result of the drawing is).
    double toDouble() const
    {
        if (significand_ == 0)
            return negative_ ? -0.0 : 0.0;
        uint64_t kept = significand_ >> 11;
        const uint64_t dropped = significand_ & 0x7ff;
        int exponent = exponent_ + 63;  // of the top bit
        if (dropped > 0x400 || (dropped == 0x400 && (kept & 1))) {
            if (++kept == uint64_t{1} << 53) {
                kept >>= 1;
                ++exponent;
            }
        }
        const uint64_t bits = (uint64_t{negative_} << 63) | (static_cast<uint64_t>(exponent + 1023) << 52) |
                              (kept & 0xfffffffffffffu);
        return std::bit_cast<double>(bits);
    }

    /// The smallest integer not below the value (|value| < 2^31).
    int ceilToInt() const
    {
        if (significand_ == 0)
            return 0;
        uint64_t whole = 0;
        bool fraction = false;
        if (exponent_ >= 0) {
            whole = significand_ << exponent_;
        } else if (exponent_ > -64) {
            whole = significand_ >> -exponent_;
            fraction = (significand_ & ((uint64_t{1} << -exponent_) - 1)) != 0;
        } else {
            fraction = true;
        }
        const int64_t truncated = negative_ ? -static_cast<int64_t>(whole) : static_cast<int64_t>(whole);
        return static_cast<int>(truncated + (fraction && !negative_ ? 1 : 0));
    }

    friend Extended operator*(Extended a, Extended b)
    {
        if (a.significand_ == 0 || b.significand_ == 0)
            return {a.negative_ != b.negative_, 0, 0};
        // The product of two significands has its top bit at 127 or 126.
        Wide product = static_cast<Wide>(a.significand_) * b.significand_;
        int exponent = a.exponent_ + b.exponent_ + 64;
        if (!(product >> 127)) {
            product <<= 1;
            --exponent;
        }
        uint64_t kept = static_cast<uint64_t>(product >> 64);
        const auto dropped = static_cast<uint64_t>(product);
        constexpr uint64_t kHalf = uint64_t{1} << 63;
        if (dropped > kHalf || (dropped == kHalf && (kept & 1))) {
            if (++kept == 0) {
                kept = kHalf;
                ++exponent;
            }
        }
        return {a.negative_ != b.negative_, exponent, kept};
    }

    friend Extended operator+(Extended a, Extended b)
    {
        if (b.significand_ == 0)
            return a.significand_ == 0 ? Extended{a.negative_ && b.negative_, 0, 0} : a;
        if (a.significand_ == 0)
            return b;
        if (b.exponent_ > a.exponent_ || (b.exponent_ == a.exponent_ && b.significand_ > a.significand_)) {
            const Extended larger = b;
            b = a;
            a = larger;
        }
        // Both significands at bits 126..63, a bit free above for a carry and
        // 63 below for what the smaller one's alignment moves there; what it
        // moves past them is kept as one sticky bit.
        const Wide wide = static_cast<Wide>(a.significand_) << 63;
        Wide other = static_cast<Wide>(b.significand_) << 63;
        const int shift = a.exponent_ - b.exponent_;
        if (shift >= 127) {
            other = 1;
        } else if (shift > 0) {
            const bool lost = (other & ((static_cast<Wide>(1) << shift) - 1)) != 0;
            other = (other >> shift) | (lost ? 1 : 0);
        }
        const Wide sum = a.negative_ == b.negative_ ? wide + other : wide - other;
        if (sum == 0)
            return {};  // x - x is +0 when rounding to nearest
        return rounded(a.negative_, a.exponent_ - 63, sum);
    }

    friend Extended operator-(Extended a, Extended b)
    {
        b.negative_ = !b.negative_;
        return a + b;
    }

    bool negative() const { return negative_; }
    int exponent() const { return exponent_; }
    uint64_t significand() const { return significand_; }

private:
    constexpr Extended(bool negative, int exponent, uint64_t significand)
        : negative_(negative), exponent_(exponent), significand_(significand)
    {
    }

    // value * 2^exponent, value nonzero, rounded to a 64-bit significand.
    static Extended rounded(bool negative, int exponent, Wide value)
    {
        const auto high = static_cast<uint64_t>(value >> 64);
        const int top = high != 0 ? 127 - std::countl_zero(high) : 63 - std::countl_zero(static_cast<uint64_t>(value));
        if (top < 63) {
            return {negative, exponent - (63 - top), static_cast<uint64_t>(value) << (63 - top)};
        }
        const int below = top - 63;  // bits that do not fit
        uint64_t kept = static_cast<uint64_t>(value >> below);
        if (below > 0) {
            const Wide half = static_cast<Wide>(1) << (below - 1);
            const Wide dropped = value & ((half << 1) - 1);
            if (dropped > half || (dropped == half && (kept & 1))) {
                ++kept;
                if (kept == 0) {  // 2^64: one more bit
                    kept = uint64_t{1} << 63;
                    ++exponent;
                }
            }
        }
        return {negative, exponent + below, kept};
    }

    bool negative_ = false;
    int exponent_ = 0;
    uint64_t significand_ = 0;
};

}  // namespace arm
