#pragma once

#include "screens/MsgBox/MsgBoxContentUI.h"

namespace Game {

/// The page that introduces an actor: its card and its story.
class MsgBoxActorUI : public MsgBoxContentUI {
public:
    uint32_t Sid = 0;

    explicit MsgBoxActorUI(uint32_t sid) : Sid(sid) {}

    std::string_view AssetName() const override { return "Actor"; }

protected:
    void OnBegin() override;
};

} // namespace Game
