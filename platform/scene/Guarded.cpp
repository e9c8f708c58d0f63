/*
 * Logs a failed callback under the given name; the cast also recognises classes derived from
 * `CanceledError`, which stay silent.
 */
#include "platform/scene/Guarded.h"

#include <string>

#include "base/Errors.h"
#include "base/logging/FDebug.h"

namespace Platform {

void ReportFailure(std::string_view culprit, const std::exception& error) {
    if (dynamic_cast<const Quarn::CanceledError*>(&error) == nullptr) {
        Quarn::FDebug::Error(std::string(culprit) + " failed: " + error.what());
    }
}

} // namespace Platform
