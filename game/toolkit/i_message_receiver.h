#pragma once
// A component that takes named messages (the camera fade's completion message).
#include <string>

namespace game {

class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    virtual void OnMessage(const std::string& name) = 0;
};

} // namespace game
