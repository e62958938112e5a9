#pragma once
// What every subsystem object has: the application it belongs to, through
// which it reaches the platform services and the other subsystems.
namespace hb::app {

class App;

class Subsystem {
public:
    explicit Subsystem(App& app) : app_(app) {}

protected:
    App& app_;
};

}  // namespace hb::app
