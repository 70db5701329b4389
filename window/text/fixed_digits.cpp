#include "window/text/fixed_digits.h"

#include <cmath>
#include <cstdint>
#include <vector>

#if TELMARO_HAVE_FIXED_TO_CHARS && !TELMARO_OWN_FIXED_DIGITS
#include <charconv>
#endif

namespace {

// A non-negative integer in base 10^9, least significant limb first: enough
// to hold any binary value's exact decimal expansion, which is finite.
class Decimal {
public:
    explicit Decimal(uint64_t value)
    {
        do {
            limbs_.push_back(static_cast<uint32_t>(value % kBase));
            value /= kBase;
        } while (value > 0);
    }

    void multiply(uint32_t factor)
    {
        uint64_t carry = 0;
        for (uint32_t &limb : limbs_) {
            const uint64_t product = uint64_t{limb} * factor + carry;
            limb = static_cast<uint32_t>(product % kBase);
            carry = product / kBase;
        }
        // The carry can pass the base (a factor is up to 1.22 * 10^9), and
        // each limb must stay below it, or the top one grows with every
        // step until it overflows.
        for (; carry > 0; carry /= kBase)
            limbs_.push_back(static_cast<uint32_t>(carry % kBase));
    }

    // Multiplies by base^count, in the largest steps that fit one limb.
    void multiplyByPower(uint32_t base, uint32_t bigStep, int stepExponent, int count)
    {
        for (; count >= stepExponent; count -= stepExponent)
            multiply(bigStep);
        for (; count > 0; --count)
            multiply(base);
    }

    std::string digits() const
    {
        std::string text = std::to_string(limbs_.back());
        for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
            const std::string part = std::to_string(*limb);
            text.append(9 - part.size(), '0');
            text.append(part);
        }
        return text;
    }

private:
    static constexpr uint32_t kBase = 1'000'000'000;
    std::vector<uint32_t> limbs_;
};

// Adds one to a string of decimal digits; the carry may add a digit in front.
std::string incremented(std::string digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return digits;
        }
        *digit = '0';
    }
    std::string carried = "1";
    carried.append(digits);
    return carried;
}

std::string zeroPadded(const std::string &digits, size_t length)
{
    if (digits.size() >= length)
        return digits;
    std::string padded(length - digits.size(), '0');
    padded.append(digits);
    return padded;
}

}  // namespace

std::string exactFixedDigits(arm::Real value, int decimals)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return sign + "inf";

    // |value| = mantissa * 2^exponent, with a mantissa of at most 64 bits
    // (the x87 format's), odd unless it is zero.
    int exponent = 0;
    const arm::Real fraction = std::frexp(std::fabs(value), &exponent);
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 64));
    exponent -= 64;
    if (mantissa == 0)
        exponent = 0;
    while (mantissa != 0 && mantissa % 2 == 0) {
        mantissa /= 2;
        ++exponent;
    }

    // Its exact decimal expansion: digits * 10^-places. A negative power of
    // two is a power of five over the same power of ten.
    Decimal exact(mantissa);
    int places = 0;
    if (exponent >= 0) {
        exact.multiplyByPower(2, 1u << 29, 29, exponent);
    } else {
        exact.multiplyByPower(5, 1'220'703'125, 13, -exponent);  // 5^13
        places = -exponent;
    }
    std::string digits = exact.digits();

    if (places > decimals) {
        // Split into copies, not shortened in place: GCC 12 at -O2 takes a
        // resize here for an overlapping copy (a false -Wrestrict).
        const size_t dropped = static_cast<size_t>(places - decimals);
        const std::string padded = zeroPadded(digits, dropped + 1);
        const size_t kept = padded.size() - dropped;
        const std::string rest = padded.substr(kept);
        digits = padded.substr(0, kept);
        const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        const bool tie = rest[0] == '5' && !aboveHalf;
        if (aboveHalf || (tie && (digits.back() - '0') % 2 == 1))
            digits = incremented(digits);
        places = decimals;
    }
    digits.append(static_cast<size_t>(decimals - places), '0');
    digits = zeroPadded(digits, static_cast<size_t>(decimals) + 1);

    std::string text = sign;
    text.append(digits, 0, digits.size() - static_cast<size_t>(decimals));
    if (decimals > 0) {
        text.push_back('.');
        text.append(digits, digits.size() - static_cast<size_t>(decimals));
    }
    return text;
}

std::string fixedDigits(arm::Real value, int decimals)
{
#if TELMARO_HAVE_FIXED_TO_CHARS && !TELMARO_OWN_FIXED_DIGITS
    // The buffer grows for the rare huge value: an extended one can have
    // over 4900 integer digits.
    std::string text(64, '\0');
    for (;;) {
        const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
        if (error == std::errc()) {
            text.resize(static_cast<size_t>(end - text.data()));
            return text;
        }
        text.resize(text.size() * 4);
    }
#else
    return exactFixedDigits(value, decimals);
#endif
}
