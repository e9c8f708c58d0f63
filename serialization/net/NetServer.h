#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/logging/FDebug.h"
#include "base/text/DemangledName.h"
#include "base/time/FTime.h"
#include "serialization/net/SynchronizationContext.h"

namespace Quarn {

/// What the servers share: they own their peers' links, drive them and remove those that have closed.
///
/// A server belongs to the thread that made it. New peers reach it through that thread's context, so its virtual
/// functions never run anywhere else, nor before its construction is complete.
template <class Client>
class NetServer {
public:
    NetServer(const NetServer&) = delete;
    NetServer& operator=(const NetServer&) = delete;
    virtual ~NetServer() { RemoveAllClients(); }

    const std::vector<std::shared_ptr<Client>>& Clients() const { return mClients; }

    /// Runs what has been posted to this thread, which admits the new peers, and then updates every peer.
    virtual void Update() { Update(std::chrono::seconds(FTime::TimestampUtc())); }

    /// The same on the caller's clock.
    void Update(std::chrono::seconds now) {
        const auto time = static_cast<uint32_t>(now.count());
        mSyncCxt->RunPosted();
        // Walk by index, from the end: a handler may remove peers, its own included.
        for (size_t index = mClients.size(); index-- > 0; index = std::min(index, mClients.size())) {
            const std::shared_ptr<Client> client = mClients[index];
            if (client->IsConnected()) {
                client->Update(time);
            } else {
                RemoveClient(index, {});
            }
        }
    }

    virtual void RemoveClient(Client& client, const std::string& description = {}) {
        const auto found = std::ranges::find(mClients, &client, [](const auto& owned) { return owned.get(); });
        FDebug::Assert(found != mClients.end(), "not found client: {0}", DemangledName(typeid(client)));
        RemoveClient(static_cast<size_t>(found - mClients.begin()), description);
    }

    /// The peer's close hook has run when this returns.
    virtual void RemoveClient(size_t index, const std::string& description) {
        const std::shared_ptr<Client> client = mClients.at(index);
        mClients.erase(mClients.begin() + static_cast<ptrdiff_t>(index));
        client->Close(description);
        client->FinishClose();
    }

protected:
    NetServer() { mClients.reserve(INITIAL_CAPACITY); }

    void AddClient(std::shared_ptr<Client> client) {
        client->StartReceive();
        mClients.push_back(std::move(client));
    }

    /// For the destructor of a server whose peers' close hooks need its members.
    void RemoveAllClients() {
        while (!mClients.empty()) {
            NetServer::RemoveClient(mClients.size() - 1, {});
        }
    }

    /// A callback for the network thread that has `handler` run on the server's, unless the server has ended by then.
    template <class T>
    std::function<void(std::shared_ptr<T>)> OnOwnThread(std::function<void(std::shared_ptr<T>)> handler) const {
        return [context = mSyncCxt, life = std::weak_ptr(mLife), handler](std::shared_ptr<T> value) {
            context->Post([life, handler, value = std::move(value)] {
                if (!life.expired()) {
                    handler(value);
                }
            });
        };
    }

private:
    static constexpr size_t INITIAL_CAPACITY = 1024;

    const std::shared_ptr<SynchronizationContext> mSyncCxt = SynchronizationContext::Current();
    /// Not a `Tracked`, whose watchers may not travel through another thread.
    const std::shared_ptr<bool> mLife = std::make_shared<bool>();
    std::vector<std::shared_ptr<Client>> mClients;
};

} // namespace Quarn
