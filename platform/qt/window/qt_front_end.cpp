#include "platform/qt/window/qt_front_end.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/qt/text/qt_text.hpp"

namespace hb::qt {

namespace {

// Loop work between two looks at Qt's input and painting: a quarter of a
// frame, so a frame asked for waits at most about one more batch.
constexpr std::chrono::milliseconds kTurnBudget{4};

// Typed text without the control characters that keys such as Enter, Tab or
// Ctrl+letter produce.
std::string printable(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f) out.append(c);
    return out.toStdString();
}

Qt::KeyboardModifiers held(const QKeyEvent& e) {
    return e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool pastes(const QKeyEvent& e) {
    return e.matches(QKeySequence::Paste) || (e.key() == Qt::Key_V && held(e) == Qt::ControlModifier) ||
           (e.key() == Qt::Key_Insert && held(e) == Qt::ShiftModifier);
}

std::optional<ui::Scene::EditKey> editKey(const QKeyEvent& e) {
    using K = ui::Scene::EditKey;
    switch (e.key()) {
    case Qt::Key_Left: return K::Left;
    case Qt::Key_Right: return K::Right;
    case Qt::Key_Home: return K::Home;
    case Qt::Key_End: return K::End;
    case Qt::Key_Backspace: return K::Backspace;
    case Qt::Key_Delete: return K::Delete;
    case Qt::Key_Tab: return held(e) & Qt::ShiftModifier ? K::BackTab : K::Tab;
    case Qt::Key_Backtab: return K::BackTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return K::Enter;
    default: return std::nullopt;
    }
}

// An input method's commit, replacing `length` UTF-16 units from `start`
// units after the caret (negative: before it) when it corrects what is there.
void commit(ui::Scene& scene, const std::string& text, int start, int length) {
    ui::TextNode* field = scene.focus();
    if (!field || !field->shownInTree()) return;
    if (length <= 0) {
        scene.keyText(text);
        return;
    }
    const int caret = utf16Index(field->text(), field->caret());
    const std::size_t from = utf8Offset(field->text(), caret + start);
    const std::size_t to = utf8Offset(field->text(), caret + start + length);
    field->replaceRange(from, to, text);
    scene.markDirty();
}

}  // namespace

class FrontEnd::Window final : public QRasterWindow {
public:
    Window(FrontEnd& owner, std::function<void()> onFirstShow, std::function<void()> afterFirstFrame)
        : owner_(owner), onFirstShow_(std::move(onFirstShow)), afterFirstFrame_(std::move(afterFirstFrame)) {}

    bool keep = false;
    QImage last;
    int frames = 0;
    bool started = false;  // the start-up callback has run
    bool exposing = false;  // painting all of it follows
    std::function<void()> framePainted;

    QImage render() const {
        const qreal dpr = devicePixelRatio();
        QImage frame((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(dpr);
        owner_.renderer_.repaint(frame, owner_.scene_, QRect(QPoint(0, 0), size()));
        return frame;
    }

protected:
    // Paints what Qt asks for: the scene's damage, or all of an exposed window.
    void paintEvent(QPaintEvent* e) override {
        QRegion area = e->region();
        // The first frame goes out without the layers' pictures; the frame
        // after it paints them, before anything moves over them.
        const auto pictures = frames == 0 ? QtRenderer::Pictures::Later : QtRenderer::Pictures::Now;
        if (frames == 0) update();
        if (keep) {
            const qreal dpr = devicePixelRatio();
            const QSize pixels = (QSizeF(size()) * dpr).toSize();
            if (last.size() != pixels || last.devicePixelRatio() != dpr) {
                last = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
                last.setDevicePixelRatio(dpr);
                area = QRect(QPoint(0, 0), size());
            }
            owner_.renderer_.repaint(last, owner_.scene_, area, pictures);
            QPainter p(this);
            p.setClipRegion(area);
            p.drawImage(QPointF(0, 0), last);
        } else {
            owner_.renderer_.repaint(*this, owner_.scene_, area, pictures);
        }
        ++frames;
        if (framePainted) framePainted();
        // Once the layers in view have their pictures, in a later pass of Qt's
        // event loop: those no frame shows (faded out, or under a screen), so
        // that a cross-fade or the screen leaving paints none; after later
        // frames only while nothing moves, so that no motion waits for them.
        if (frames >= 2 && !preparing_) {
            preparing_ = true;
            QTimer::singleShot(0, &owner_.context_, [this, first = frames == 2] {
                preparing_ = false;
                if (first || owner_.idle()) owner_.renderer_.prepareUnshownLayers(owner_.scene_, devicePixelRatio());
            });
        }
        // Once the frame has gone out to the screen.
        if (started && quitAfterFirstFrame_)
            QMetaObject::invokeMethod(qGuiApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

    // The start-up runs before the first expose is painted, so that the first
    // frame already shows what it built (not an empty frame, then a repaint).
    void exposeEvent(QExposeEvent* e) override {
        const bool first = isExposed() && onFirstShow_;
        if (first) {
            owner_.loop_.post([this, start = std::move(onFirstShow_)] {
                start();
                started = true;
            });
            onFirstShow_ = nullptr;
            exposing = true;
            owner_.pump();
            exposing = false;
        }
        QRasterWindow::exposeEvent(e);  // paints at once
        // In a later pass of Qt's event loop than the frame's.
        if (first && afterFirstFrame_)
            QTimer::singleShot(0, &owner_.context_, [&loop = owner_.loop_, then = std::exchange(afterFirstFrame_, nullptr)] {
                loop.post(then);
            });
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
        if (e->button() != Qt::LeftButton || !pressed_) return;
        pressed_ = false;
        feed(e, &ui::Scene::release);
    }

    void keyPressEvent(QKeyEvent* e) override {
        ui::Scene& scene = owner_.scene_;
        if (pastes(*e)) {
            std::string text = QGuiApplication::clipboard()->text().toStdString();
            if (!text.empty()) owner_.loop_.post([&scene, text = std::move(text)] { scene.keyPaste(text); });
            return;
        }
        if (const auto key = editKey(*e)) {
            owner_.loop_.post([&scene, key = *key] { scene.keyEdit(key); });
            return;
        }
        std::string text = printable(e->text());
        if (!text.empty()) owner_.loop_.post([&scene, text = std::move(text)] { scene.keyText(text); });
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::InputMethod) {
            const auto* im = static_cast<QInputMethodEvent*>(e);
            std::string text = printable(im->commitString());
            const int start = im->replacementStart(), length = im->replacementLength();
            if (!text.empty() || length > 0) {
                ui::Scene& scene = owner_.scene_;
                owner_.loop_.post([&scene, text = std::move(text), start, length] { commit(scene, text, start, length); });
            }
            e->accept();
            return true;
        }
        if (e->type() == QEvent::InputMethodQuery) {
            answer(*static_cast<QInputMethodQueryEvent*>(e));
            return true;
        }
        return QRasterWindow::event(e);
    }

private:
    // What the input method may know of the focused field. Predictive text is
    // off: its words would wait unseen until committed, as no composing text
    // is shown. A masked field tells nothing of its text.
    void answer(QInputMethodQueryEvent& q) const {
        const ui::TextNode* field = owner_.scene_.focus();
        const bool on = field && field->shownInTree();
        q.setValue(Qt::ImEnabled, on);
        if (on) {
            const bool masked = field->password();
            Qt::InputMethodHints hints = Qt::ImhNoPredictiveText;
            if (masked) hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase;
            q.setValue(Qt::ImHints, static_cast<int>(hints));
            const ui::Rect& box = field->box();
            const ui::Point a = field->toStage({box.x, box.y}), z = field->toStage({box.right(), box.bottom()});
            q.setValue(Qt::ImCursorRectangle, QRectF(QPointF(a.x, a.y), QPointF(z.x, z.y)).normalized());
            const int caret = masked ? 0 : utf16Index(field->text(), field->caret());
            q.setValue(Qt::ImSurroundingText, masked ? QString() : QString::fromStdString(field->text()));
            q.setValue(Qt::ImCursorPosition, caret);
            q.setValue(Qt::ImAnchorPosition, caret);
            q.setValue(Qt::ImCurrentSelection, QString());
            if (field->maxChars() > 0) q.setValue(Qt::ImMaximumTextLength, static_cast<int>(field->maxChars()));
        }
        q.accept();
    }

    void feed(QMouseEvent* e, void (ui::Scene::*what)(ui::Point)) {
        const ui::Point p{e->position().x(), e->position().y()};
        ui::Scene& scene = owner_.scene_;
        owner_.loop_.post([&scene, what, p] { (scene.*what)(p); });
        e->accept();
    }

    FrontEnd& owner_;
    std::function<void()> onFirstShow_, afterFirstFrame_;
    bool pressed_ = false;
    bool preparing_ = false;
    const bool quitAfterFirstFrame_ = qEnvironmentVariableIsSet("HB_QUIT_AFTER_FIRST_FRAME");
};

FrontEnd::FrontEnd(loop::Loop& loop, ui::Scene& scene, const QtRenderer& renderer, device::Runtime& runtime,
                   std::function<void()> onFirstShow, std::function<void()> afterFirstFrame)
    : loop_(loop), scene_(scene), renderer_(renderer), runtime_(runtime),
      window_(std::make_unique<Window>(*this, std::move(onFirstShow), std::move(afterFirstFrame))) {
    scene_.setTextMetrics(&textMetrics_);
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &context_, [this] { pump(); });
    scene_.setTextMeasure([&renderer](const ui::TextNode& text) { return renderer.textInk(text); });

    // Any thread: at most one queued call waits at a time. The gate closes
    // before the window goes, so a worker that calls in late reaches nothing.
    auto gate = gate_;
    gate->target = &context_;
    loop_.setWakeup([this, gate] {
        std::lock_guard lock(gate->mutex);
        if (!gate->target || gate->pending) return;
        gate->pending = true;
        QMetaObject::invokeMethod(gate->target, [this] { pump(); }, Qt::QueuedConnection);
    });

    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &context_,
                     [this](Qt::ApplicationState state) {
                         const bool active = state == Qt::ApplicationActive;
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
        std::lock_guard lock(gate_->mutex);
        gate_->target = nullptr;
    }
    loop_.setWakeup(nullptr);
    timer_.stop();
    scene_.setTextMetrics(nullptr);
    scene_.setTextMeasure(nullptr);
}

void FrontEnd::show(int width, int height, const QString& title) {
    scene_.setSize(width, height);
    window_->setTitle(title);
    window_->resize(width, height);
    window_->show();
}

QWindow& FrontEnd::window() { return *window_; }

void FrontEnd::keepFrames(bool keep) { window_->keep = keep; }

QImage FrontEnd::lastFrame() const {
    if (window_->keep && !window_->last.isNull()) return window_->last;
    return window_->render();
}

int FrontEnd::framesPainted() const { return window_->frames; }

void FrontEnd::onFramePainted(std::function<void()> observer) { window_->framePainted = std::move(observer); }

void FrontEnd::pump() {
    // A modal dialog opened by a task spins a nested event loop; the loop's
    // tasks wait for the task that opened it instead of running inside it.
    if (pumping_) {
        pumpAgain_ = true;
        return;
    }
    pumping_ = true;
    // Turns of the loop until the budget is spent; then Qt takes the input and
    // paints, and the timer armed for "now" comes back for the rest. The first
    // frame waits for all the start-up has due.
    const bool whole = window_->exposing;
    const auto until = std::chrono::steady_clock::now() + kTurnBudget;
    // What is posted meanwhile queues no call of its own: a chain of queued
    // calls would keep Qt from its timers, painting's among them. The timer
    // armed below comes back for it.
    do {
        pumpAgain_ = false;
        {
            std::lock_guard lock(gate_->mutex);
            gate_->pending = true;
        }
        while (loop_.runTurn() > 0 && (whole || std::chrono::steady_clock::now() < until)) {
        }
    } while (pumpAgain_);
    {
        std::lock_guard lock(gate_->mutex);
        gate_->pending = false;
    }
    pumping_ = false;
    arm();
    followFocus();
    // Only what changed is repainted, and nothing when nothing did.
    if (!scene_.dirty() || !window_->isVisible()) return;
    const QRegion area = frameRegion(scene_.takeDamage(), QRect(QPoint(0, 0), window_->size()));
    if (!area.isEmpty() && !window_->exposing) window_->update(area);
}

void FrontEnd::followFocus() {
    ui::TextNode* focus = scene_.focus();
    QInputMethod* im = QGuiApplication::inputMethod();
    if (!im) return;
    const bool moved = focus != imFocus_;
    if (!moved && (!focus || (focus->text() == imText_ && focus->caret() == imCaret_))) return;
    imFocus_ = focus;
    imText_ = focus ? focus->text() : std::string();
    imCaret_ = focus ? focus->caret() : 0;
    im->update(Qt::ImQueryAll);
    // The keyboard comes and goes with the focus.
    if (moved && focus)
        im->show();
    else if (moved)
        im->hide();
}

bool FrontEnd::idle() const {
    if (scene_.dirty()) return false;
    const auto due = loop_.nextDue();
    return !due || *due - loop_.now() > 1.0 / 30;
}

void FrontEnd::arm() {
    const auto due = loop_.nextDue();
    if (!due) {
        timer_.stop();
        return;
    }
    const double wait = std::max(0.0, *due - loop_.now());
    timer_.start(static_cast<int>(std::ceil(wait * 1000)));
}

}  // namespace hb::qt
