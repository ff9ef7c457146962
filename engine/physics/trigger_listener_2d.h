#pragma once
// Implemented by components that want to hear about trigger contacts of the
// colliders on their node. Each call names the collider on the other node.
namespace eng {

class Collider2D;

class ITriggerListener2D {
public:
    virtual ~ITriggerListener2D() = default;
    virtual void onTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void onTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void onTriggerExit2D(Collider2D& other) { (void)other; }
};

} // namespace eng
