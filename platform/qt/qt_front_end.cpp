/*
 * Connects a Qt window to the task loop and the scene. Input and resize events become tasks posted
 * on the loop; pump() runs the due tasks, sets the timer for the next one and asks for a repaint,
 * and the paint event draws the scene and clears its dirty mark. A wakeup from another thread goes
 * through the gate, which queues a pump on the thread of context_. Destruction closes the gate
 * before the members go.
 */
#include "platform/qt/qt_front_end.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>

#include <algorithm>
#include <cmath>

namespace hb::qt {

namespace {

// Typed text without the control characters that keys such as Enter, Tab or
// Ctrl+letter produce.
std::string printable(const QString& text) {
    QString out;
    // Surrogate halves pass the test, so characters outside the basic plane survive. Line breaks
    // go too: pasted "ab\ncd" becomes "abcd".
    for (QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f) out.append(c);
    return out.toStdString();
}

}  // namespace

// Posted tasks capture the scene and not the window, so they need only the scene to be alive when
// they run.
class FrontEnd::Window final : public QRasterWindow {
public:
    Window(FrontEnd& owner, std::function<void()> onFirstShow)
        : owner_(owner), onFirstShow_(std::move(onFirstShow)) {}

    bool keep = false;
    QImage last;
    int frames = 0;

    // Paints the current scene into a new image in device pixels: 400 x 300 units at a ratio of
    // 1.5 give 600 x 450. It leaves the dirty mark and the frame count alone.
    QImage render() const {
        const qreal dpr = devicePixelRatio();
        QImage frame((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(dpr);
        frame.fill(Qt::black);
        QPainter p(&frame);
        owner_.renderer_.paintFrame(p, owner_.scene_);
        return frame;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (keep) {
            // Painted to the image first, so that the kept frame is the very picture the window
            // shows.
            last = render();
            p.drawImage(QPointF(0, 0), last);
        } else {
            p.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
            owner_.renderer_.paintFrame(p, owner_.scene_);
        }
        // Left set, the mark would make every later pump on a visible window ask for another
        // frame.
        owner_.scene_.clearDirty();
        ++frames;
    }

    void exposeEvent(QExposeEvent* e) override {
        QRasterWindow::exposeEvent(e);
        if (isExposed() && onFirstShow_) {
            owner_.loop_.post(std::move(onFirstShow_));
            // Expose events recur, and a moved-from std::function may still hold something; the
            // reset makes the callback run once.
            onFirstShow_ = nullptr;
        }
    }

    void resizeEvent(QResizeEvent* e) override {
        QRasterWindow::resizeEvent(e);
        const double w = width(), h = height();
        ui::Scene& scene = owner_.scene_;
        owner_.loop_.post([&scene, w, h] { scene.setSize(w, h); });
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        pressed_ = true;
        feed(e, &ui::Scene::press);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (pressed_) feed(e, &ui::Scene::move);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A release counts only after a press seen here, so the scene gets them in pairs.
        if (e->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        feed(e, &ui::Scene::release);
    }

    void keyPressEvent(QKeyEvent* e) override {
        ui::Scene& scene = owner_.scene_;
        // Backspace is caught by its key, since printable() would strip its control character.
        if (e->key() == Qt::Key_Backspace) {
            owner_.loop_.post([&scene] { scene.keyBackspace(); });
            return;
        }
        std::string text = e->matches(QKeySequence::Paste) ? printable(QGuiApplication::clipboard()->text())
                                                           : printable(e->text());
        if (!text.empty()) owner_.loop_.post([&scene, text = std::move(text)] { scene.keyText(text); });
    }

private:
    void feed(QMouseEvent* e, void (ui::Scene::*what)(ui::Point)) {
        // The position is taken now because the event is gone by the time the task runs.
        const ui::Point p{e->position().x(), e->position().y()};
        ui::Scene& scene = owner_.scene_;
        owner_.loop_.post([&scene, what, p] { (scene.*what)(p); });
        e->accept();
    }

    FrontEnd& owner_;
    std::function<void()> onFirstShow_;
    bool pressed_ = false;
};

FrontEnd::FrontEnd(loop::Loop& loop, ui::Scene& scene, const QtRenderer& renderer, device::Runtime& runtime,
                   std::function<void()> onFirstShow)
    : loop_(loop), scene_(scene), renderer_(renderer), runtime_(runtime),
      window_(std::make_unique<Window>(*this, std::move(onFirstShow))) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { pump(); });

    // Any thread: at most one queued call waits at a time. The gate closes
    // before the window goes, so a worker that calls in late reaches nothing.
    auto gate = gate_;
    gate->target = &context_;
    // A waiting call will run whatever is due, so further wakeups add nothing. Queuing under the
    // lock keeps the destructor from clearing the target between the check and the call.
    loop_.setWakeup([this, gate] {
        std::lock_guard lock(gate->mutex);
        if (!gate->target || gate->pending) return;
        gate->pending = true;
        QMetaObject::invokeMethod(gate->target, [this] { pump(); }, Qt::QueuedConnection);
    });

    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &context_,
                     [this](Qt::ApplicationState state) {
                         const bool active = state == Qt::ApplicationActive;
                         // Several states count as not active; moving between them, as from
                         // inactive to hidden, fires nothing.
                         if (active == active_) return;
                         active_ = active;
                         const auto event = active ? device::RuntimeEvent::Activate : device::RuntimeEvent::Deactivate;
                         device::Runtime& runtime = runtime_;
                         loop_.post([&runtime, event] { runtime.fire(event); });
                     });
    // Whatever was scheduled before we took over the wakeup.
    QMetaObject::invokeMethod(&context_, [this] { pump(); }, Qt::QueuedConnection);
}

FrontEnd::~FrontEnd() {
    {
        // Waits for a worker that is inside the wakeup; later ones find no target.
        std::lock_guard lock(gate_->mutex);
        gate_->target = nullptr;
    }
    loop_.setWakeup(nullptr);
    timer_.stop();
}

void FrontEnd::show(int width, int height, const QString& title) {
    // Set directly, so the scene has its size before the first paint; the resize event's task
    // would come later.
    scene_.setSize(width, height);
    window_->setTitle(title);
    window_->resize(width, height);
    window_->show();
}

QWindow& FrontEnd::window() { return *window_; }

void FrontEnd::keepFrames(bool keep) { window_->keep = keep; }

// Without a kept frame this renders the scene as it is now, which may include changes the window
// has not painted yet.
QImage FrontEnd::lastFrame() const {
    if (window_->keep && !window_->last.isNull()) return window_->last;
    return window_->render();
}

int FrontEnd::framesPainted() const { return window_->frames; }

void FrontEnd::pump() {
    // A modal dialog opened by a task spins a nested event loop; the loop's
    // tasks wait for the task that opened it instead of running inside it.
    if (pumping_) {
        pumpAgain_ = true;
        return;
    }
    pumping_ = true;
    std::size_t ran = 0;
    do {
        pumpAgain_ = false;
        {
            std::lock_guard lock(gate_->mutex);
            // Cleared before the tasks run: a wakeup that arrives during runDue() then queues
            // another pump instead of being lost.
            gate_->pending = false;
        }
        ran += loop_.runDue();
    } while (pumpAgain_);
    pumping_ = false;
    arm();
    if ((ran > 0 || scene_.dirty()) && window_->isVisible()) window_->update();
}

void FrontEnd::arm() {
    const auto due = loop_.nextDue();
    if (!due) {
        timer_.stop();
        return;
    }
    const double wait = std::max(0.0, *due - loop_.now());
    // Rounded up, as the timer takes whole milliseconds: 0.4 ms cut to 0 would fire before the
    // task is due and pump in vain until it was.
    timer_.start(static_cast<int>(std::ceil(wait * 1000)));
}

}  // namespace hb::qt
