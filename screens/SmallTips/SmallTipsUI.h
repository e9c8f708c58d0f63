#pragma once

#include <optional>
#include <string>

#include "client/panels/MainUIScript.h"

namespace Game {

struct SmallTipsParam {
    std::string Msg;
    /// In seconds; 2 when absent.
    std::optional<float> Timeout;
};

/// One line that shows for a moment and lets the pointer through. A new tip replaces the one that is shown.
class SmallTipsUI : public MainUIScript, public IUIScriptParamable<SmallTipsParam> {
public:
    using Param = SmallTipsParam;

    Param P;

    /// Opens the `SmallTips` module.
    static void Show(std::string message, std::optional<float> timeout = std::nullopt);
    /// Every text field of a layout says so when it leaves out a character that it cannot draw.
    static void TellOfUndrawable(Node& layout);

    Node& Layer() const override;
    void SetParam(Param param) override { P = std::move(param); }

protected:
    void OnBegin() override;
};

} // namespace Game
