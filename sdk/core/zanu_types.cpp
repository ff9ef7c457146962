/*
 * Gives results and dialog answers their enumerator names as static text.
 */
#include "sdk/core/zanu_types.h"

namespace zanu {

const char* GetName(EZanuResult r) {
    switch (r) {
    case EZanuResult::_INSTA: return "_INSTA";
    case EZanuResult::_ALREADY_INSTALLED: return "_ALREADY_INSTALLED";
    case EZanuResult::_ERROR: return "_ERROR";
    }
    // An integer outside the enum, such as 2, reads as an error.
    return "_ERROR";
}

const char* GetName(EButtonResponse r) {
    switch (r) {
    case EButtonResponse::_YES: return "_YES";
    case EButtonResponse::_NO: return "_NO";
    case EButtonResponse::_LAITER: return "_LAITER";
    case EButtonResponse::_ESC: return "_ESC";
    }
    // Unknown answers read as _ESC.
    return "_ESC";
}

} // namespace zanu
