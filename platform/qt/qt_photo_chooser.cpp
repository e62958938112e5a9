/*
 * Builds the function that asks the user for pictures through Qt's file dialogs. Each call posts a
 * loop task, which blocks in the dialog and then hands the handler the chosen files or nullopt.
 */
#include "platform/qt/qt_photo_chooser.hpp"

#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>

namespace hb::qt {

namespace {

QString pictureFilter() {
    QStringList patterns;
    // Formats png and jpg give "Pictures (*.png *.jpg)".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Pictures (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace

device::FolderPhotoLibrary::Chooser fileDialogChooser(loop::Loop& loop) {
    // The loop is held by reference and must outlive the returned chooser.
    return [&loop](int /*minCount*/, int maxCount, device::PhotoLibrary::PickHandler done) {
        // The library holds the answer to the limits; the dialog only says how many are wanted.
        loop.post([maxCount, done = std::move(done)] {
            const QString title = maxCount == 1 ? QStringLiteral("Choose a photo")
                                                : QStringLiteral("Choose up to %1 photos").arg(maxCount);
            const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
            // Both dialogs run a nested event loop until closed, and the task goes on only then.
            const QStringList files = maxCount == 1
                                          ? QStringList{QFileDialog::getOpenFileName(nullptr, title, start, pictureFilter())}
                                          : QFileDialog::getOpenFileNames(nullptr, title, start, pictureFilter());
            std::vector<device::PickedPhoto> picked;
            // Cancelling gives one empty name from the single-file dialog and an empty list from
            // the other; both end as nullopt.
            for (const QString& f : files)
                if (!f.isEmpty()) picked.push_back({f.toStdString(), std::filesystem::path(f.toStdString())});
            if (picked.empty())
                done(std::nullopt);
            else
                done(std::move(picked));
        });
    };
}

}  // namespace hb::qt
