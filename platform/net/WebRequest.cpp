/*
 * Fetches a web address with libcurl, or reads a file, behind one interface that is polled. `Get`
 * attaches a `Transfer`, which each `Poll` moves on without waiting; `GetFile` attaches none, so
 * `Poll` takes the address as a path. The outcome is settled once, as bytes or as an error text.
 */
#include "platform/net/WebRequest.h"

#include <array>
#include <optional>

#include <curl/curl.h>

#include "platform/Files.h"

namespace Platform {

namespace {

// These are `long` because `curl_easy_setopt` is variadic and reads its numbers as that type.
constexpr long SILENCE_SECONDS = 30;
constexpr long MAX_REDIRECTS = 5;
constexpr float MILLISECONDS = 1000;

} // namespace

// Owns one curl transfer. Curl keeps pointers to this object and its error buffer, so it must not
// be copied or moved.
class WebRequest::Transfer {
public:
    Transfer(const std::string& url, const WebOptions& options) : mMaxBytes(options.MaxBytes) {
        for (const std::string& header : options.Headers) {
            mHeaders = curl_slist_append(mHeaders, header.c_str());
        }
        curl_easy_setopt(mEasy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(mEasy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(mEasy, CURLOPT_HTTPHEADER, mHeaders);
        curl_easy_setopt(mEasy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(mEasy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        // An HTTP status of 400 or more fails the transfer instead of delivering the error page as
        // the answer.
        curl_easy_setopt(mEasy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(mEasy, CURLOPT_NOSIGNAL, 1L);
        // Limits the whole transfer; 0 means no limit to curl. The low speed options below end one
        // that stalls for 30 seconds.
        curl_easy_setopt(mEasy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.TimeoutSeconds * MILLISECONDS));
        curl_easy_setopt(mEasy, CURLOPT_CONNECTTIMEOUT, SILENCE_SECONDS);
        curl_easy_setopt(mEasy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(mEasy, CURLOPT_LOW_SPEED_TIME, SILENCE_SECONDS);
        curl_easy_setopt(mEasy, CURLOPT_ERRORBUFFER, mErrorText.data());
        curl_easy_setopt(mEasy, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
        curl_easy_setopt(mEasy, CURLOPT_WRITEDATA, this);
        curl_multi_add_handle(mMulti, mEasy);
    }

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    ~Transfer() {
        // The easy handle has to leave the multi handle before either is cleaned up. The headers
        // go last, since curl does not copy the list.
        curl_multi_remove_handle(mMulti, mEasy);
        curl_easy_cleanup(mEasy);
        curl_multi_cleanup(mMulti);
        curl_slist_free_all(mHeaders);
    }

    /// The answer once it is whole. Throws an `IOError` when the transfer has failed.
    std::optional<std::vector<uint8_t>> Advance() {
        int count = 0;
        if (const CURLMcode code = curl_multi_perform(mMulti, &count); code != CURLM_OK) {
            throw Quarn::IOError(curl_multi_strerror(code));
        }
        // There is a message only once the transfer has ended, well or badly.
        const CURLMsg* const message = curl_multi_info_read(mMulti, &count);
        if (message == nullptr) {
            return std::nullopt;
        }
        // This is how curl reports that `OnData` took fewer bytes than it was offered.
        if (message->data.result == CURLE_WRITE_ERROR) {
            throw Quarn::IOError("the answer is longer than " + std::to_string(mMaxBytes) + " bytes");
        }
        if (message->data.result != CURLE_OK) {
            // Curl does not fill the buffer for every error, so the general text stands in.
            throw Quarn::IOError(mErrorText[0] != 0 ? mErrorText.data() : curl_easy_strerror(message->data.result));
        }
        return std::move(mReceived);
    }

private:
    static size_t OnData(char* data, size_t /*one*/, size_t size, void* transfer) {
        Transfer& self = *static_cast<Transfer*>(transfer);
        // With a limit of 10 and 8 bytes received, 2 more fit, but 3 are refused whole.
        if (self.mReceived.size() + size > self.mMaxBytes) {
            return 0;
        }
        self.mReceived.insert(self.mReceived.end(), data, data + size);
        return size;
    }

    CURL* mEasy = curl_easy_init();
    CURLM* mMulti = curl_multi_init();
    curl_slist* mHeaders = nullptr;
    std::array<char, CURL_ERROR_SIZE> mErrorText{};
    std::vector<uint8_t> mReceived;
    size_t mMaxBytes;
};

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, const WebOptions& options) {
    std::unique_ptr<WebRequest> request(new WebRequest(std::move(url)));
    // `url` has been moved from by now, so the address is read from the request.
    request->mTransfer = std::make_unique<Transfer>(request->mAddress, options);
    return request;
}

std::unique_ptr<WebRequest> WebRequest::GetFile(std::string path) {
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(path)));
}

WebRequest::WebRequest(std::string address) : mAddress(std::move(address)) {}

// Defined here, where `Transfer` is complete and can be deleted.
WebRequest::~WebRequest() = default;

// True means finished, not successful: a failure also ends the request, with its text in `mError`.
// Further calls change nothing.
bool WebRequest::Poll() {
    if (mIsDone) {
        return true;
    }
    try {
        std::optional<std::vector<uint8_t>> bytes = mTransfer ? mTransfer->Advance() : Files::Read(mAddress);
        if (!bytes) {
            return false;
        }
        mBytes = std::move(*bytes);
    } catch (const Quarn::IOError& error) {
        mError = error.what();
    }
    // Frees the curl handles at once, and not only when the request is destroyed.
    mTransfer.reset();
    mIsDone = true;
    return true;
}

} // namespace Platform
