#pragma once

#include <cstdint>

#include "screens/ActorBrowser/ActorBrowserAction.h"

namespace Game {

struct PlayerDataChangeEvent;

/// Feeds an experience item to the clicked hero. The hero's page stays open for more, and loses its buttons when the
/// item runs out or the hero can learn no more.
class ActorBrowserAddExpAction final : public ActorBrowserAction {
public:
    const uint32_t ExpItemSid;

    explicit ActorBrowserAddExpAction(uint32_t expItemSid) : ExpItemSid(expItemSid) {}

    /// Whether the bag holds the item.
    bool CheckItemValid() const;
    static bool CheckIsFullLv(uint32_t actorSid);

    void OnBegin() override;
    void OnEnd() override {}
    bool OnClickActorBoxHook(ActorBoxUI& box) override;

private:
    bool CanFeed(uint32_t actorSid) const { return CheckItemValid() && !CheckIsFullLv(actorSid); }
    int32_t UsefulCount(uint32_t actorSid) const;
    void Feed(uint32_t actorSid, int32_t button);
    void OnPlayerDataChangeData(const PlayerDataChangeEvent& event);
};

} // namespace Game
