#pragma once

#include "screens/MsgBox/MsgBoxContentUI.h"

namespace Game {

/// The page of a skill, with its numbers.
class MsgBoxSkillInfoUI : public MsgBoxContentUI {
public:
    uint32_t Sid = 0;

    explicit MsgBoxSkillInfoUI(uint32_t sid) : Sid(sid) {}

    std::string_view AssetName() const override { return "SkillInfo"; }

protected:
    void OnBegin() override;
};

} // namespace Game
