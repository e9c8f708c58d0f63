#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "base/Delegate.h"
#include "base/Errors.h"
#include "base/reflection/AnyValue.h"

namespace Quarn {

/// The one front for logging and assertions. It owns no output: finished lines go to the listeners of `OnOutputEvent`.
/// Any thread may log.
///
/// A message is one value, `FDebug::Info(position)`, or a pattern with arguments, `FDebug::Info("uid:{0}", uid)`.
/// Either way it becomes text only when it is needed, so an assertion that holds costs no more than its condition.
/// A value's text is that of the value writer: texts as they stand, an absent value (a null pointer of any kind, an
/// empty optional) as two double quotes, and records and containers in the writer's form for people.
class FDebug {
public:
    /// The bits of a mask.
    enum class ELevel : uint8_t { None = 0, Print = 1, Info = 2, Warn = 4, Error = 8, All = 255 };

    friend constexpr ELevel operator|(ELevel left, ELevel right) {
        return static_cast<ELevel>(static_cast<uint8_t>(left) | static_cast<uint8_t>(right));
    }

    using Listener = Delegate<void(ELevel, std::string_view)>;
    /// Gives a present value its text.
    using ValueWriter = std::string (*)(AnyView value);

    /// Listeners are called in the order of adding, on the thread that logs, one line at a time. Once `Remove` has
    /// returned, no other thread is inside the listener.
    struct OutputEvent {
        void Add(const Listener& listener) const;
        void Remove(const Listener& listener) const;
    };
    static constexpr OutputEvent OnOutputEvent{};

    /// The mask of the levels that are output.
    static ELevel Level();
    static void SetLevel(ELevel level);
    static bool IsPrint() { return IsEnabled(ELevel::Print); }

    static bool IsAppendDate();
    static void SetIsAppendDate(bool isAppendDate);

    /// The text form of values lives in a higher layer, which plugs it in here at start. Without one, or after null,
    /// a value logs as its plain text: a number, a name, or its own `ToString`.
    static void SetValueWriter(ValueWriter writer);

    template <class... Message>
    static void Print(const Message&... message) {
        Write(ELevel::Print, message...);
    }

    template <class... Message>
    static void Info(const Message&... message) {
        Write(ELevel::Info, message...);
    }

    template <class... Message>
    static void Warn(const Message&... message) {
        Write(ELevel::Warn, message...);
    }

    template <class... Message>
    static void Error(const Message&... message) {
        Write(ELevel::Error, message...);
    }

    template <class T>
    static void Push(const T& value, ELevel level) {
        Write(level, value);
    }

    /// The four soft assertions log when the condition is false, and are all switched off with the `Info` level.
    template <class... Message>
    static void AssertLog(bool condition, const Message&... message) {
        WriteUnless(condition, ELevel::Print, message...);
    }

    template <class... Message>
    static void AssertInfo(bool condition, const Message&... message) {
        WriteUnless(condition, ELevel::Info, message...);
    }

    template <class... Message>
    static void AssertWarn(bool condition, const Message&... message) {
        WriteUnless(condition, ELevel::Warn, message...);
    }

    template <class... Message>
    static void AssertError(bool condition, const Message&... message) {
        WriteUnless(condition, ELevel::Error, message...);
    }

    /// Throws an `AssertionError` when the condition is false, whatever the level. Logs nothing.
    template <class... Message>
    static void Assert(bool condition, const Message&... message) {
        if (!condition) [[unlikely]] {
            Fail(LogText(message...));
        }
    }

    /// Throws a `NullReferenceError` when the value is absent, whatever the level. Logs nothing.
    template <class Pointer, class... Message>
    static void NotNull(const Pointer& value, const Message&... message) {
        if (!static_cast<bool>(value)) [[unlikely]] {
            throw NullReferenceError(LogText(message...));
        }
    }

    /// The line that listeners would get for this message.
    template <class... Message>
    static std::string Format(const Message&... message) {
        std::string line = LinePrefix();
        line += LogText(message...);
        return line;
    }

    /// The local time as "HH:mm:ss.fff".
    static std::string GetNowDate();

    static std::string_view LevelName(ELevel level);

    /// An exception's type and message.
    static std::string Describe(const std::exception& error);

    /// Pairs nest, on each thread by themselves. The end prints the label and the seconds that have passed.
    static void BeginTestExecTime();
    static void EndTestExecTime(std::string_view label);

    /// Replaces every listener by one that writes to the standard output.
    static void RegisterToConsole();

    /// Back to the state at start-up: all levels, dates on, no listener. The value writer stays.
    static void Reset();

private:
    static constexpr const char* NULL_TEXT = "\"\"";

    static std::string LogText() { return "assertion failed"; }
    static std::string LogText(std::nullptr_t) { return NULL_TEXT; }

    template <class T>
    static std::string LogText(const T& value) {
        if constexpr (std::is_pointer_v<T>) {
            if (value == nullptr) {
                return NULL_TEXT;
            }
            if constexpr (std::convertible_to<T, std::string_view>) {
                return value;
            } else {
                return LogText(*value);
            }
        } else if constexpr (std::convertible_to<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (requires {
                                 static_cast<bool>(value);
                                 *value;
                             }) {
            // Optionals, smart pointers and weak handles, which the value writer need not know.
            return value ? LogText(*value) : NULL_TEXT;
        } else if constexpr (requires { value.what(); }) {
            return value.what();
        } else {
            return ValueText(AnyView::Of(value));
        }
    }

    template <class First, class... Rest>
    static std::string LogText(std::string_view pattern, const First& first, const Rest&... rest) {
        return Fill(pattern, fmt::make_format_args(Formattable(first), Formattable(rest)...));
    }

    // Numbers reach the pattern raw, so that the form the pattern gives them ("{:.2f}") applies. A pattern gives a
    // boolean no form, so it is written as it is when logged alone, "True" and not "true".
    template <class T>
    static auto Formattable(const T& value) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            return value;
        } else {
            return LogText(value);
        }
    }

    template <class... Message>
    static void Write(ELevel level, const Message&... message) {
        if (IsEnabled(level) && HasListener()) {
            Raise(level, Format(message...));
        }
    }

    template <class... Message>
    static void WriteUnless(bool condition, ELevel level, const Message&... message) {
        if (!condition && IsEnabled(ELevel::Info)) {
            Write(level, message...);
        }
    }

    static bool IsEnabled(ELevel level);
    static bool HasListener();
    static std::string LinePrefix();
    static std::string ValueText(AnyView value);
    static std::string Fill(std::string_view pattern, fmt::format_args arguments);
    static void Raise(ELevel level, std::string_view line);
    [[noreturn]] static void Fail(const std::string& text);
};

} // namespace Quarn
