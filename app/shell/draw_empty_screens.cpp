// Stand-ins for screens whose subsystem does not draw them yet: the bare
// backing of the screen's kind, so that layout, parking and moves already
// treat them like the real drawings.
#include "app/common/builder.hpp"
#include "app/shell/screens.hpp"

namespace hb::app::shell::empty {

DrawScreen page(std::string name, double designHeight) {
    return [name = std::move(name), designHeight](App&, ui::Node& root) -> ui::Node& {
        return build::page(root, name, designHeight);
    };
}

DrawScreen dialog(std::string name, double width, double height) {
    return [name = std::move(name), width, height](App&, ui::Node& root) -> ui::Node& {
        return build::centredPanel(root, name, width, height);
    };
}

DrawScreen rightPanel(std::string name, double width, double height) {
    return [name = std::move(name), width, height](App&, ui::Node& root) -> ui::Node& {
        return build::rightPanel(root, name, width, height);
    };
}

DrawScreen rightMiddlePanel(std::string name, double width, double height) {
    return [name = std::move(name), width, height](App&, ui::Node& root) -> ui::Node& {
        return build::rightMiddlePanel(root, name, width, height);
    };
}

DrawScreen leftPanel(std::string name, double width, double height) {
    return [name = std::move(name), width, height](App&, ui::Node& root) -> ui::Node& {
        return build::leftPanel(root, name, width, height);
    };
}

}  // namespace hb::app::shell::empty
