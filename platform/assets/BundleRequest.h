#pragma once

#include <memory>
#include <string>

#include "platform/AsyncOperation.h"
#include "platform/Files.h"
#include "platform/assets/Bundle.h"

namespace Platform {

/// Loads a bundle from a file, in the first poll: assets are made on the main thread, and a load that always takes the
/// same number of frames keeps runs repeatable. A missing or damaged file is thrown by that poll.
class BundleRequest final : public AsyncOperation {
public:
    explicit BundleRequest(std::string file) : mFile(std::move(file)) {}

    bool Poll() override {
        if (!mBundle) {
            mBundle = Bundle::Load(Files::Read(mFile));
        }
        return true;
    }

    const std::shared_ptr<Bundle>& Result() const { return mBundle; }

private:
    std::string mFile;
    std::shared_ptr<Bundle> mBundle;
};

} // namespace Platform
