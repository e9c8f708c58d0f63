#pragma once

#include <span>
#include <string>

#include "base/reflection/AnyValue.h"

namespace Quarn {

/// Runs a command line against an object's table: "-name=value" sets a field, "help" prints the help, and the last
/// other word calls the `Method` of that name, if it has a comment. Letter case is ignored throughout.
class CommandLineHelper {
public:
    /// Never throws: failures are logged as errors.
    static void Execute(AnyRef commandHandler, std::span<const std::string> args);

    /// Lists the fields, with their present values, and the methods that have a comment.
    static std::string GetHelp(AnyView commandHandler);
};

} // namespace Quarn
