#pragma once

#include <cstdint>
#include <string>

namespace Quarn {

/// Counts the frames of one interval of scaled time after another.
class FpsStatistic {
public:
    /// In seconds.
    int32_t Interval = 0;
    /// The frames of the last whole interval; 0 until there has been one.
    int32_t Value = 0;

    static FpsStatistic Create(int32_t interval);

    /// Once a frame. True in the frame that ends an interval, which counts for neither.
    bool Update();

    std::string ToString() const { return std::to_string(Value); }
    operator int32_t() const { return Value; }
    operator std::string() const { return ToString(); }

private:
    float mFPSTime = 0;
    int32_t mFPSTemp = 0;
};

} // namespace Quarn
