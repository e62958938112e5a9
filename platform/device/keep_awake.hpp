#pragma once
// The device's idle mode: normal, or kept awake while the application is in front.
namespace hb::device {

class KeepAwake {
public:
    virtual ~KeepAwake() = default;
    virtual void set(bool keepAwake) = 0;
    virtual bool awake() const = 0;
};

// Remembers the mode; the front end applies it where the platform has one.
class KeepAwakeFlag : public KeepAwake {
public:
    void set(bool keepAwake) override { awake_ = keepAwake; }
    bool awake() const override { return awake_; }

private:
    bool awake_ = false;
};

}  // namespace hb::device
