#pragma once

namespace boost::asio {
class io_context;
} // namespace boost::asio

namespace Quarn {

/// The one thread that serves every socket of the process. It starts at the first use and is never stopped, so a link
/// may end at any time, even among the static destructors.
boost::asio::io_context& NetworkThread();

} // namespace Quarn
