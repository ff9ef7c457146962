/*
 * Plays the part of an outside network's ad object: Call() takes commands by name and answers
 * later through the proxy. Loads and proxy callbacks run on the unit's worker, and everything that
 * touches DesktopAdView is posted to the main thread. A Load has to fill before Show does
 * anything, and a closed card uses that fill up. m_mutex guards the loaded flag, the gravity and
 * the call log, and is released before the proxy is invoked.
 */
#include "plugins/zanu/simulated_ad_unit.h"

#include "engine/core/log.h"
#include "engine/flow/main_thread.h"
#include "plugins/zanu/desktop_ad_view.h"
#include "sdk/ads/ad_network_type.h"

namespace zanu {

SimulatedAdUnit::SimulatedAdUnit(EAdUnitType::E _type, int _network, std::shared_ptr<eng::IDeviceProxy> _proxy,
                                 std::shared_ptr<SimulatedNetworkSource> _settings, EGravity _eGravity)
    : m_type(_type), m_network(_network), m_proxy(std::move(_proxy)), m_settings(std::move(_settings)),
      m_gravity(_eGravity) {}

// The worker is stopped first because its jobs hold a bare pointer to this unit.
SimulatedAdUnit::~SimulatedAdUnit() {
    m_worker.Stop();
    ClearScreen(this);
}

// The address serves only as a key and is never dereferenced, so the posted job may run after the
// unit is gone. OnMain() wouldn't do here: from the destructor its weak pointer could no longer be
// locked.
void SimulatedAdUnit::ClearScreen(const void* _owner) {
    eng::MainThread::post([_owner] {
        if (DesktopAdView* view = DesktopAdView::Find()) {
            view->HideBanner(_owner);
            view->DropCard(_owner);
        }
    });
}

// The action is dropped if the unit has died by the time the main thread gets to it; otherwise the
// lock keeps it alive during the action.
void SimulatedAdUnit::OnMain(std::function<void(SimulatedAdUnit&)> _action) {
    std::weak_ptr<SimulatedAdUnit> self = weak_from_this();
    eng::MainThread::post([self, action = std::move(_action)] {
        if (auto unit = self.lock()) action(*unit);
    });
}

std::string SimulatedAdUnit::Label() const {
    return "TEST AD - simulated " + EAdNetworkType::GetString(EAdNetworkType::GetName(m_network)).substr(1);
}

void SimulatedAdUnit::DoLoad() {
    // Works on a copy, so settings replaced during the wait below don't affect this load.
    const SimulatedNetworks settings = m_settings->Current();
    const SimulatedNetwork& net = settings.For(m_network);
    // The same settings give the same fills in the same order on every run.
    if (!m_seeded || m_seed != settings.seed) {
        m_seed = settings.seed;
        m_seeded = true;
        // Network and type go into the seed so that units draw different sequences: seed 1 and
        // network 3 give 97 + 39 = 136 plus the type.
        m_random.seed(m_seed * 97u + static_cast<unsigned>(m_network) * 13u + static_cast<unsigned>(m_type));
        m_failureTurn = 0;
    }
    // An interrupted wait ends the load with neither callback.
    if (!m_worker.Sleep(net.latencyMs)) return;
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // A fill of 1 or more, or of 0 or less, is decided without drawing a number. In between, 0.25
    // fills when the draw is below 0.25.
    const bool filled = net.fill >= 1.0 || (net.fill > 0.0 && draw(m_random) < net.fill);
    if (filled) {
        {
            std::lock_guard lock(m_mutex);
            // Set before OnLoaded goes out, so a Show made from inside that callback already finds
            // the ad loaded.
            m_loaded = true;
        }
        m_proxy->Invoke("OnLoaded", {});
        return;
    }
    // Failures step through the codes in turn and wrap: with three codes the fourth failure
    // reports the first again.
    const int code = net.failureCodes[m_failureTurn++ % net.failureCodes.size()];
    {
        std::lock_guard lock(m_mutex);
        // A failed load also cancels an earlier fill that wasn't shown.
        m_loaded = false;
    }
    m_proxy->Invoke("OnFailedToLoad", {code, std::string("simulated failure ") + std::to_string(code)});
}

void SimulatedAdUnit::ShowOnScreen() {
    const SimulatedNetworks settings = m_settings->Current();
    std::weak_ptr<SimulatedAdUnit> weak = weak_from_this();
    // Turns proxy method names into a callback for the view. It fires on the main thread and
    // passes the calls to the worker, in the order given. The job keeps a bare pointer: a shared
    // one could be the last, and the destructor would then run on the worker it has to stop.
    auto callback = [weak](std::vector<std::string> methods) {
        return [weak, methods] {
            if (auto unit = weak.lock())
                unit->m_worker.Post([unit = unit.get(), methods] {
                    for (const auto& m : methods) unit->m_proxy->Invoke(m, {});
                });
        };
    };
    if (m_type == EAdUnitType::E::_BANNER) {
        const EGravity gravity = [&] {
            std::lock_guard lock(m_mutex);
            return m_gravity;
        }();
        OnMain([label = Label(), gravity, onClick = callback({"OnClicked"})](SimulatedAdUnit& unit) {
            DesktopAdView::Get().ShowBanner(&unit, label, gravity, onClick);
        });
        return;
    }
    const bool reward = m_type == EAdUnitType::E::_REWARD;
    DesktopAdView::Card card;
    card.title = "TEST AD";
    card.subtitle = EAdNetworkType::GetString(EAdNetworkType::GetName(m_network)).substr(1) +
                    (reward ? " - rewarded (simulated)" : " - interstitial (simulated)");
    card.closeDelaySeconds = settings.closeDelaySeconds;
    card.rewardSeconds = reward ? settings.rewardSeconds : 0;
    if (reward) card.onRewarded = callback({"OnRewarded"});
    // The unit is spent once closed: the next Show needs a new Load.
    std::weak_ptr<SimulatedAdUnit> self = weak;
    auto closed = callback({"OnClosed", "OnDestroy"});
    // The flag is cleared before OnClosed is queued, so a Show made in answer to it is refused
    // until a new Load fills.
    card.onClosed = [self, closed] {
        if (auto unit = self.lock()) {
            std::lock_guard lock(unit->m_mutex);
            unit->m_loaded = false;
        }
        closed();
    };
    OnMain([card = std::move(card)](SimulatedAdUnit& unit) { DesktopAdView::Get().ShowCard(&unit, card); });
}

eng::DeviceValue SimulatedAdUnit::Call(const std::string& _method, const eng::DeviceArgs& _args) {
    bool loaded = false;
    {
        // Each call is logged, even an unknown one, and the loaded flag is read under the same
        // lock.
        std::lock_guard lock(m_mutex);
        m_log.push_back(_method);
        loaded = m_loaded;
    }
    if (_method == "Load") {
        m_worker.Post([this] { DoLoad(); });
    } else if (_method == "Show") {
        if (!loaded) {
            eng::Log::warning("SimulatedAdUnit: Show before a load filled; nothing shown");
            return std::monostate{};
        }
        ShowOnScreen();
        // OnShowing is queued without waiting for the main thread to put the ad up.
        m_worker.Post([this] { m_proxy->Invoke("OnShowing", {}); });
    } else if (_method == "Hide") {
        if (m_type == EAdUnitType::E::_BANNER)
            eng::MainThread::post([owner = static_cast<const void*>(this)] {
                if (DesktopAdView* view = DesktopAdView::Find()) view->HideBanner(owner);
            });
    } else if (_method == "Destroy") {
        {
            std::lock_guard lock(m_mutex);
            // The unit itself lives on and can load again. ClearScreen() drops a card without
            // reporting OnClosed.
            m_loaded = false;
        }
        ClearScreen(this);
    } else if (_method == "SetGravity") {
        const auto gravity = static_cast<EGravity>(eng::DeviceInt(_args, 0, 1));
        {
            std::lock_guard lock(m_mutex);
            // Stored even when nothing is up, so the next Show uses it; the view ignores the
            // change unless this unit owns the banner.
            m_gravity = gravity;
        }
        OnMain([gravity](SimulatedAdUnit& unit) {
            if (DesktopAdView* view = DesktopAdView::Find()) view->SetBannerGravity(&unit, gravity);
        });
    } else {
        eng::Log::error("SimulatedAdUnit: unknown call ", _method);
    }
    return std::monostate{};
}

std::vector<std::string> SimulatedAdUnit::CallLog() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

} // namespace zanu
