/*
 * Keeps one Qt application alive for tests and pumps its events with a time limit.
 */
#include "tests/testkit/gui_session.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdlib>

namespace hb::testkit {

void ensureGuiSession() {
    if (QGuiApplication::instance()) return;
    // Tests never open a window.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QGuiApplication keeps using argc and argv after construction, so they are static.
    static int argc = 1;
    static char name[] = "hb-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

bool spinUntil(const std::function<bool()>& done, double seconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // `done` is tested before the deadline, so a condition already true succeeds even with
        // zero seconds.
        if (timer.elapsed() > seconds * 1000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace hb::testkit
