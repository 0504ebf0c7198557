// iUpdate: an object the scheduler calls at regular intervals. Update gets
// the time elapsed since the object's previous call.
#pragma once

class iUpdate
{
public:
    virtual void Update(float elapsed) = 0;

protected:
    // Not deleted through the interface: the scheduler never owns a target.
    ~iUpdate() = default;
};
