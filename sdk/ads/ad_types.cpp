/*
 * Turns an ad unit status into its enumerator's name as a static string the caller must not free.
 */
#include "sdk/ads/ad_types.h"

namespace zanu {

const char* GetName(EAdUnitStatus s) {
    switch (s) {
    case EAdUnitStatus::_NULL: return "_NULL";
    case EAdUnitStatus::_NOT_USED: return "_NOT_USED";
    case EAdUnitStatus::_LOADING: return "_LOADING";
    case EAdUnitStatus::_FAILED: return "_FAILED";
    case EAdUnitStatus::_WAIT_PERIOD: return "_WAIT_PERIOD";
    case EAdUnitStatus::_READY: return "_READY";
    case EAdUnitStatus::_SHOWED: return "_SHOWED";
    case EAdUnitStatus::_CLOSED: return "_CLOSED";
    }
    // Reached by numbers without an enumerator, such as 5, which the numbering skips.
    return "_NULL";
}

} // namespace zanu
