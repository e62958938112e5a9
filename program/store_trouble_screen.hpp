#pragma once
// The one screen shown instead of the application when its data folder
// cannot be used: what is wrong and where, how to go on, and a button that
// quits. Its texts follow the display list's fitting rules, so they stay in
// their boxes at any size. It writes nothing anywhere.
#include <functional>
#include <string>

#include "platform/ui/scene.hpp"

namespace hb::program {

class StoreTroubleScreen {
public:
    // Draws into the scene and lays itself out again at every size change.
    StoreTroubleScreen(ui::Scene& scene, const std::string& dataFolder, const std::string& problem,
                       std::function<void()> quit);
    ~StoreTroubleScreen();
    StoreTroubleScreen(const StoreTroubleScreen&) = delete;
    StoreTroubleScreen& operator=(const StoreTroubleScreen&) = delete;

    static constexpr const char* kName = "STORE_TROUBLE_MC";

private:
    void layout();

    ui::Scene& scene_;
    ui::Node& screen_;
    ui::ListenerId resize_;
};

}  // namespace hb::program
