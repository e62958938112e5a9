#pragma once
// The window of the application and the bridge between Qt's event loop and
// the application's one thread.
//
// - The loop runs on Qt's thread: its wakeup queues a call that runs turns of
//   the loop for at most a quarter of a frame and re-arms one timer for the next due
//   task, so Qt's input and painting come between (the first expose runs all
//   that is due before it paints).
// - Pointer, key and resize events become loop tasks that feed the scene, in
//   drawing-area units (the window's logical pixels). The mouse stands for the
//   finger: moves count only while the button is held. Touch reaches us as the
//   mouse events Qt makes of it.
// - Keys: typed text, the editing keys (arrows left and right, Home, End,
//   Backspace, Delete, Tab, Back-tab, Enter) and paste (the paste shortcut,
//   Ctrl+V, Shift+Insert: the clipboard's text, as one line). The input
//   method's commits (composed and dead-key characters, corrections) go to the
//   focused field too; the input method is on while a field has the focus, and
//   the scene's text is measured by QtTextMetrics.
// - After every batch of loop tasks (tween frames included) the scene's damage
//   is taken and only that part of the window is repainted (clipped); nothing
//   when nothing changed, all of it after a size change or an expose.
// - With HB_QUIT_AFTER_FIRST_FRAME set in the environment, the application
//   quits after the first frame painted once the start-up callback ran (for
//   timing a start of the whole process).
// - The window's first expose runs the start-up callback once, as a loop task,
//   and the loop's due tasks, before it paints: the first frame shows the
//   screens the start-up built. Once that frame is painted, the after-first-
//   frame callback (when given) is posted on the loop, once: start-up work
//   the first frame does not need waits for it. The first frame paints the
//   cached layers as they are (no pictures yet) and asks for a second, whole
//   frame at once, which paints their pictures; after it, and after later
//   frames while nothing moves, the pictures of the layers no frame shows
//   (faded out, or under an opaque screen) are painted, so that no cross-fade
//   or screen leaving waits for them.
// - The application coming to the front or going to the back fires
//   Activate / Deactivate on the runtime.
// Needs a QGuiApplication (or QApplication) for its whole life.
#include <QImage>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>

#include "platform/device/runtime.hpp"
#include "platform/loop/loop.hpp"
#include "platform/qt/paint/qt_renderer.hpp"
#include "platform/qt/text/qt_text.hpp"
#include "platform/ui/scene.hpp"

class QWindow;

namespace hb::qt {

class FrontEnd {
public:
    FrontEnd(loop::Loop& loop, ui::Scene& scene, const QtRenderer& renderer, device::Runtime& runtime,
             std::function<void()> onFirstShow, std::function<void()> afterFirstFrame = nullptr);
    // Detaches from the loop first, so no wakeup reaches a destroyed window.
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    void show(int width, int height, const QString& title);
    QWindow& window();

    // Keeps a copy of every painted frame (for --screenshot); off by default.
    void keepFrames(bool keep);
    // The last painted frame while keepFrames is on, else a fresh paint of the scene.
    QImage lastFrame() const;
    int framesPainted() const;
    // Called as each frame has been painted (for measuring their pace).
    void onFramePainted(std::function<void()> observer);

    // Runs turns of the loop within the budget, re-arms the timer and repaints if needed.
    void pump();

private:
    class Window;
    // Nothing to paint and no loop work due within two frames: a moment for
    // work no frame waits for.
    bool idle() const;
    void arm();
    void followFocus();

    loop::Loop& loop_;
    ui::Scene& scene_;
    const QtRenderer& renderer_;
    device::Runtime& runtime_;
    QObject context_;  // receiver of queued wakeups; destroying it drops them
    QTimer timer_;
    std::unique_ptr<Window> window_;
    struct Gate {
        std::mutex mutex;
        QObject* target = nullptr;
        bool pending = false;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    bool pumping_ = false, pumpAgain_ = false;
    bool active_ = false;
    QtTextMetrics textMetrics_;
    // The field, text and caret the input method was last told of.
    ui::TextNode* imFocus_ = nullptr;
    std::string imText_;
    std::size_t imCaret_ = 0;
};

}  // namespace hb::qt
