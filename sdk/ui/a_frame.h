#pragma once
// A page of the settings panel. Init deactivates it; Show activates it; Hide deactivates it.
// Pages fill in OnShow / OnHide and run their own slide routines.
#include "engine/core/ref.h"
#include "sdk/ui/a_view.h"

namespace zanu {

class IAFrame {
public:
    virtual ~IAFrame() = default;
    virtual void Show() = 0;
};

class AFrame : public AView, public IAFrame {
public:
    /// The page's moving root (this node when unset).
    eng::Ref<eng::Node> mh_trans;

    virtual void Init() { node().setActive(false); }
    virtual void InitLocal() {}
    void Show() override { node().setActive(true); }
    void Hide() override { node().setActive(false); }
    bool _isRoutineRunning() const { return isRoutineRunning(m_routine); }

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
    eng::Node& Trans() const { return mh_trans ? *mh_trans.get() : node(); }

    eng::RoutineHandle m_routine;
};

} // namespace zanu
