#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AsyncOperation.h"

namespace Platform {

struct WebOptions {
    /// Each as "Name: value".
    std::vector<std::string> Headers;
    /// For the whole request. At 0, only a connection that falls silent is given up.
    float TimeoutSeconds = 0;
    /// A longer answer is a failure.
    size_t MaxBytes = size_t{256} << 20;
};

/// Fetches the bytes at an address: `const auto request = WebRequest::Get(url); co_await request->Wait();`.
/// A failure is never thrown; it is the request's result.
class WebRequest final : public AsyncOperation {
public:
    /// Over http or https and nothing else, also after a redirect. A status of 400 or more is a failure.
    static std::unique_ptr<WebRequest> Get(std::string url, const WebOptions& options = {});

    /// The same for a file of this machine. It is a call of its own so that no address from outside can name one.
    static std::unique_ptr<WebRequest> GetFile(std::string path);

    ~WebRequest() override;

    bool Poll() override;

    const std::string& Address() const { return mAddress; }
    bool IsSuccess() const { return mIsDone && mError.empty(); }
    const std::string& Error() const { return mError; }
    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    std::string Text() const { return {mBytes.begin(), mBytes.end()}; }

private:
    class Transfer;

    explicit WebRequest(std::string address);

    std::string mAddress;
    std::string mError;
    std::vector<uint8_t> mBytes;
    std::unique_ptr<Transfer> mTransfer;
    bool mIsDone = false;
};

} // namespace Platform
