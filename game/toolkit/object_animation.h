/*
 * Declares the animation together with its settings for motion and sound, held separately for
 * showing and hiding. Callers request a change and follow it through the state, the callbacks or
 * an overridden completion hook.
 */
#pragma once
// Slides or scales an object between its shown and hidden places, tracks the
// state and reports start and completion.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/easing.h"
#include "game/audio/audio_types.h"

namespace game {

class ObjectPosition;

// The two progress values also cover the delay before the motion begins, because the state changes
// at the request.
enum class OBJECT_STATE : int { hide = 0, show_progress = 1, show = 2, hide_progress = 3 };

struct ObjectPositionAnimation_ActionStruct {
    // Passed to the tween as its speed, so the travel time depends on the distance.
    float speedValue = 1;
    float delay = 0;
    eng::Ease easeType = eng::Ease::Linear;
};

// A soundType of NONE keeps the action silent.
struct ObjectPositionAnimation_SoundStruct {
    SOUND_TYPE soundType = SOUND_TYPE::NONE;
    bool isPlayOnce = false;
};

class ObjectAnimation : public eng::Component {
public:
    enum class SHOW_TYPE : int { position = 0, scale = 1 };
    enum class OBJECT_ACTION : int { none = 0, show = 1, hide = 2 };
    using Callback = std::function<void(ObjectAnimation&)>;

    eng::Ref<ObjectPosition> script_ObjectPosition;
    SHOW_TYPE showType = SHOW_TYPE::position;
    ObjectPositionAnimation_ActionStruct showStruct, hideStruct;
    ObjectPositionAnimation_SoundStruct showSoundStruct, hideSoundStruct;
    // Chooses local or world coordinates for the slide; scaling ignores it.
    bool isLocal = false;
    // Carried out at the end of Init, after the start visibility has been applied.
    OBJECT_ACTION startButtonAction = OBJECT_ACTION::none;
    OBJECT_STATE objectState = OBJECT_STATE::hide;

    Callback OnObjectAnimation_ShowStart, OnObjectAnimation_ShowComplete, OnObjectAnimation_HideStart,
        OnObjectAnimation_HideComplete;
    // Lists for several listeners. Each list is copied before it is called, so a listener added
    // during a notification is first called at the next one.
    std::vector<Callback> EventObjectAnimation_ShowStart, EventObjectAnimation_ShowComplete,
        EventObjectAnimation_HideStart, EventObjectAnimation_HideComplete;

    OBJECT_STATE ObjectState() const { return objectState; }
    virtual void OnShowComplete_Virtual() {}
    virtual void OnHideComplete_Virtual() {}
    virtual void Init();
    void Show();
    void Hide();
    void SetShow();
    void SetHide();
    // Changes only the record: nothing moves and no event is raised. After setting show, a call to
    // Show() returns at once if a position component is present.
    void SetObjectStateValue(OBJECT_STATE state) { objectState = state; }

private:
    void Animate(bool show);
    void SnapTo(bool shown);
    void ShowStart();
    void ShowComplete();
    void HideStart();
    void HideComplete();
    static void PlaySoundStruct(const ObjectPositionAnimation_SoundStruct& s);
    static void Fire(std::vector<Callback>& event, Callback& slot, ObjectAnimation& self);
};

} // namespace game
