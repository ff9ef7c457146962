#pragma once
// Advertising enumerations and callback types shared by the ads facade and its callers.
#include <functional>
#include <string>

namespace zanu {

/// State of an ad unit.
enum class EAdUnitStatus : int {
    _NULL = 0,
    _NOT_USED = 1,
    _LOADING = 2,
    _FAILED = 3,
    _WAIT_PERIOD = 4,
    _READY = 6,
    _SHOWED = 7,
    _CLOSED = 8,
};
const char* GetName(EAdUnitStatus s);

/// Banner placement.
enum class EGravity : int { TOP = 0, BOTTOM = 1, TOP_LEFT = 2, TOP_RIGHT = 3, BOTTOM_LEFT = 4, BOTTOM_RIGHT = 5 };

enum class EContentRating : int { _CHILDREN = 0, _TEEN = 1, _ADULT = 2 };

using DL_OnInterstitialBeforeShow = std::function<void(bool _isBeforeShowing)>;
using DL_OnInterstitialClosed = std::function<void(EAdUnitStatus _status)>;
using DL_OnRewardFinished = std::function<void(bool _isFinish, const std::string& _key, const std::string& _value)>;

} // namespace zanu
