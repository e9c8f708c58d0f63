/*
 * Starts one detached thread on first use and has it run a single `io_context` for the rest of the
 * process.
 */
#include "serialization/net/NetworkThread.h"

#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "base/logging/FDebug.h"

namespace Quarn {

namespace {

[[noreturn]] void Serve(boost::asio::io_context& context) {
    // Without this guard `run` would return whenever no work is left, and the loop would spin.
    const auto keepRunning = boost::asio::make_work_guard(context);
    while (true) {
        try {
            // An exception from a handler ends this call, and the loop then resumes with the
            // handlers still queued.
            context.run();
        } catch (const std::exception& error) {
            FDebug::Error(FDebug::Describe(error));
        }
    }
}

} // namespace

boost::asio::io_context& NetworkThread() {
    static boost::asio::io_context* const context = [] {
        auto* started = new boost::asio::io_context(1);
        std::thread(Serve, std::ref(*started)).detach();
        return started;
    }();
    return *context;
}

} // namespace Quarn
