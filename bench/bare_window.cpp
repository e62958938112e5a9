// The yardstick for a start of the whole process: a bare Qt window of the
// application's window size (program/main.cpp) that paints one frame and
// quits; with --text the frame also shows a line of text, so the fonts are
// found and loaded as a first frame with text needs them. Timed against
//   HB_QUIT_AFTER_FIRST_FRAME=1 horse-app --data <folder>
// which quits after its first frame. On a new data folder that frame is the
// background alone (the login panel slides in a second later), so the plain
// window, without --text, is the yardstick that matches it.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {

class OneFrame final : public QRasterWindow {
public:
    bool text = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
        if (text) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(24);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QPointF(20, 60), QStringLiteral("Lónyilvántartás"));
        }
        // Once the frame has gone out to the window.
        QMetaObject::invokeMethod(qGuiApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    OneFrame window;
    window.text = QGuiApplication::arguments().contains(QStringLiteral("--text"));
    window.resize(405, 720);
    window.show();
    return QGuiApplication::exec();
}
