/*
 * Converts a field between whole-number, real and text forms by testing which alternative the
 * variant holds, with null falling through to 0 or empty text.
 */
#include "store/Value.h"

#include "store/StoreError.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace norvane::store {

std::int64_t Value::toInt() const
{
    if (auto i = std::get_if<std::int64_t>(&v_))
        return *i;
    if (auto d = std::get_if<double>(&v_)) {
        // Converting a real outside the whole-number range is undefined; 2^63 itself is outside.
        constexpr double limit = 9223372036854775808.0;
        // The negated test also catches NaN, which fails both comparisons; -2^63 is allowed, 2^63
        // is not.
        if (!(*d >= -limit && *d < limit))
            throw StoreError("", "", "the number " + toText() + " is too large for a whole number");
        // Truncates toward zero: 2.9 gives 2, -2.9 gives -2.
        return static_cast<std::int64_t>(*d);
    }
    if (auto s = std::get_if<std::string>(&v_)) {
        std::int64_t out = 0;
        const char* b = s->data();
        // from_chars rejects leading spaces, so they are skipped; it stops at the first non-digit,
        // so "12abc" gives 12, while "abc" or an out-of-range number leaves out at 0.
        while (b < s->data() + s->size() && *b == ' ')
            ++b;
        std::from_chars(b, s->data() + s->size(), out);
        return out;
    }
    return 0;
}

double Value::toReal() const
{
    if (auto i = std::get_if<std::int64_t>(&v_))
        return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v_))
        return *d;
    if (auto s = std::get_if<std::string>(&v_)) {
        try {
            // stod throws when nothing converts or the number is out of range; both read as 0.0.
            return std::stod(*s);
        } catch (...) {
            return 0.0;
        }
    }
    return 0.0;
}

std::string Value::toText() const
{
    if (auto i = std::get_if<std::int64_t>(&v_))
        return std::to_string(*i);
    if (auto d = std::get_if<double>(&v_)) {
        std::ostringstream out;
        // Default stream precision is six significant digits, so 3.14159265 becomes "3.14159".
        out << *d;
        return out.str();
    }
    if (auto s = std::get_if<std::string>(&v_))
        return *s;
    return {};
}

} // namespace norvane::store
