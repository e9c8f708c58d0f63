#pragma once

#include <exception>
#include <string>

namespace Testing {

/// The text of the exception that `action` throws, or "(no error)".
template <class Action>
std::string ErrorText(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

} // namespace Testing
