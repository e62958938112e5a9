// horse-photo-chooser: the desktop's file dialog over the picture formats Qt
// reads, in a process of its own, so that the application itself starts
// without loading the widgets.
//
//   horse-photo-chooser --max <count> [--start <folder>]
//
// Prints the chosen files' paths (the file system's bytes), each followed by a
// NUL byte, and exits 0; prints nothing when the dialog is cancelled.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>

#include <cstdio>

namespace {

QString pictureFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Pictures (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser args;
    const QCommandLineOption maxOption(QStringLiteral("max"), QStringLiteral("How many photos at most."),
                                       QStringLiteral("count"), QStringLiteral("1"));
    const QCommandLineOption startOption(QStringLiteral("start"), QStringLiteral("The folder shown first."),
                                         QStringLiteral("folder"));
    args.addOptions({maxOption, startOption});
    args.process(app);

    const int maxCount = args.value(maxOption).toInt();
    const QString start = args.isSet(startOption) ? args.value(startOption)
                                                  : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString title = maxCount <= 1 ? QStringLiteral("Choose a photo")
                                        : QStringLiteral("Choose up to %1 photos").arg(maxCount);
    const QStringList files = maxCount <= 1 ? QStringList{QFileDialog::getOpenFileName(nullptr, title, start, pictureFilter())}
                                            : QFileDialog::getOpenFileNames(nullptr, title, start, pictureFilter());
    for (const QString& f : files) {
        if (f.isEmpty()) continue;
        const QByteArray path = QFile::encodeName(f);
        std::fwrite(path.constData(), 1, static_cast<std::size_t>(path.size()), stdout);
        std::fputc('\0', stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
