/*
 * Turns command-line words into field changes and one method call, working from the member table
 * of the object's type. Execute applies the words in order but holds the method name back until
 * the loop ends, so the method sees all assignments wherever they stand in the line. SetField and
 * Invoke report trouble by throwing, and Execute logs it.
 */
#include "base/reflection/CommandLineHelper.h"

#include <optional>

#include "base/Errors.h"
#include "base/logging/FDebug.h"
#include "base/reflection/FieldOrPropertyInfo.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "base/text/IgnoreCase.h"

namespace Quarn {
namespace {

// An empty comment name hides a member from the help and also keeps a method from being called.
bool IsListed(const MemberInfo& member, EMemberKind kind) {
    return member.Kind == kind && !member.Options.Comment.Name.empty();
}

void SetField(AnyRef handler, std::string_view assignment) {
    // Only the first '=' splits, so "-path=a=b" hands on the value "a=b", and "-path=" an empty
    // one.
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        throw ArgumentError(fmt::format("-{} has no value", assignment));
    }
    const std::string_view name = assignment.substr(0, equals);
    const FieldOrPropertyInfo field(*handler.Type, name, {.IgnoreCase = true});
    // The look-up gives an invalid handle when nothing matches, so this one test turns away
    // unknown names and properties alike.
    if (!field.IsField()) {
        throw KeyNotFoundError(fmt::format("not found field[{}]", name));
    }
    SystemMethodExtensions::ChangeType(assignment.substr(equals + 1), field.Ref(handler));
}

void Invoke(AnyRef handler, const std::string& command) {
    for (const MemberInfo& member : handler.Type->Members()) {
        if (IsListed(member, EMemberKind::Method) && EqualsIgnoreCase(member.Name, command)) {
            member.Invoke(handler.Address);
            return;
        }
    }
    throw KeyNotFoundError("not found method: " + command);
}

} // namespace

void CommandLineHelper::Execute(AnyRef commandHandler, std::span<const std::string> args) {
    try {
        std::optional<std::string> command;
        for (const std::string_view argument : args) {
            if (EqualsIgnoreCase(argument, "help")) {
                // Printed at once, so "-count=5 help" shows 5 as the default, and "help -count=5"
                // the value before it.
                FDebug::Print(GetHelp(commandHandler));
            } else if (argument.starts_with('-')) {
                SetField(commandHandler, argument.substr(1));
            } else {
                command = ToLowerAscii(argument);
            }
        }
        if (!command) {
            throw ArgumentError("not found method");
        }
        Invoke(commandHandler, *command);
    } catch (const std::exception& error) {
        // Assignments made before the failure stay in the object.
        FDebug::Error(FDebug::Describe(error));
    }
}

std::string CommandLineHelper::GetHelp(AnyView commandHandler) {
    std::string fields;
    std::string methods;
    for (const MemberInfo& member : commandHandler.Type->Members()) {
        if (IsListed(member, EMemberKind::Field)) {
            const std::string value =
                SystemMethodExtensions::ValueText({member.Type, member.In(commandHandler.Address)});
            fields += fmt::format("\t-{}\t{}[Default: {}]\n", member.Name, member.Options.Comment.Name, value);
        } else if (IsListed(member, EMemberKind::Method)) {
            methods += fmt::format("\t-{}\t{}\n", member.Name, member.Options.Comment.Name);
        }
    }
    return "\nfields:\n" + fields + "\nmethods:\n" + methods;
}

} // namespace Quarn
