#pragma once

#include <cstdint>

#include "protocol/tables/ExpCfg.h"
#include "serialization/configuration/Config.h"

namespace Game {

/// A total of experience seen as a level and the progress within it, over the table of the row type T.
struct ExpLvHelper {
    /// 0 when the table has no row for the total.
    int32_t Lv = 0;
    int32_t CurrentExp = 0;
    /// The span of the level; 0 or less on the last one.
    int32_t UpgradeExp = 0;

    bool IsFullLv() const { return UpgradeExp <= 0; }

    /// The fill of a progress bar, which is full on the last level.
    float Normalized() const {
        return IsFullLv() ? 1.0F : static_cast<float>(CurrentExp) / static_cast<float>(UpgradeExp);
    }

    template <IExpUpgradeable T>
    static ExpLvHelper Create(int32_t exp) {
        int32_t levelStart = 0;
        for (const auto [lv, row] : Quarn::Config<T>::GetIterator()) {
            if (exp < row.UpgradeExp || row.UpgradeExp == 0) {
                return {static_cast<int32_t>(lv), exp - levelStart, row.UpgradeExp - levelStart};
            }
            levelStart = row.UpgradeExp;
        }
        return {};
    }

    /// Throws a `KeyNotFoundError` when the table has no row for the total, and so does `GetConfig`.
    template <IExpUpgradeable T>
    static int32_t GetLv(int32_t exp) {
        const int32_t lv = Create<T>(exp).Lv;
        if (lv == 0) {
            throw Quarn::KeyNotFoundError("not found config " + Quarn::TypeOf<T>().FullName() +
                                          " exp:" + std::to_string(exp));
        }
        return lv;
    }

    template <IExpUpgradeable T>
    static T GetConfig(int32_t exp) {
        return Quarn::Config<T>::Get(GetLv<T>(exp));
    }

    /// What is still missing to the top level; 0 or less once there.
    template <IExpUpgradeable T>
    static int32_t GetFullLvNeedExp(int32_t currentExp) {
        return Quarn::Config<T>::Get(Quarn::Config<T>::BottomKey() - 1).UpgradeExp - currentExp;
    }
};

} // namespace Game
