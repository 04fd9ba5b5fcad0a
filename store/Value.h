#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace norvane::store {

// One field's value as the store hands it out: null, a whole number, a real or text.
class Value {
public:
    Value() = default;
    Value(std::int64_t v) : v_(v) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(bool v) : v_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // Null reads as 0, empty text and false; text that is not a number reads as 0. A real beyond
    // the whole-number range (or not a number) is a StoreError.
    std::int64_t toInt() const;
    double toReal() const;
    std::string toText() const;
    // A Yes/No flag: any non-zero number is Yes.
    bool toBool() const { return toInt() != 0; }

    bool operator==(const Value& other) const = default;

    using Storage = std::variant<std::monostate, std::int64_t, double, std::string>;
    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

} // namespace norvane::store
