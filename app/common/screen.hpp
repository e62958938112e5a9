#pragma once
// A screen of the screen table (a page, a dialog, a side panel, a bar): one
// class per screen. The table makes the screen's backing from its row (name,
// kind, design size) and hands it to draw(), once, at start-up; the class
// draws its nodes into it, keeps typed handles to the ones it uses, wires its
// taps where it creates the controls, and offers intent methods to the rest
// of the application. Nothing outside the class looks its nodes up by path.
#include "platform/ui/node.hpp"

namespace hb::app {

class Screen {
public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen() = default;

    void draw(ui::Node& backing) {
        node_ = &backing;
        build(backing);
    }
    // The screen's own node, the one the table sizes, parks and moves.
    ui::Node& node() const { return *node_; }

protected:
    virtual void build(ui::Node& backing) = 0;

private:
    ui::Node* node_ = nullptr;
};

}  // namespace hb::app
