#include "sdk/ui/fader.h"

namespace zanu {
namespace {
class InstantFader : public IFader {
public:
    void StartingTo50(OnFader _onFader50) override {
        if (_onFader50) _onFader50();
    }
    void StartingFrom50(OnFader _onFader100) override {
        if (_onFader100) _onFader100();
    }
    void StartingTo100(OnFader _onFader50, OnFader _onFader100) override {
        if (_onFader50) _onFader50();
        if (_onFader100) _onFader100();
    }
    void BlackToTransparent(OnFader _onFader) override {
        if (_onFader) _onFader();
    }
};
InstantFader g_instant;
IFader* g_registered = nullptr;
} // namespace

IFader* Fader::_this() { return g_registered ? g_registered : &g_instant; }

void Fader::Register(IFader* fader) {
    if (!g_registered) g_registered = fader;
}

void Fader::Unregister(IFader* fader) {
    if (g_registered == fader) g_registered = nullptr;
}

} // namespace zanu
