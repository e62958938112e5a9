/*
 * Runs a chooser program for a pick and turns what it prints into photos. The returned function
 * starts the process and comes back at once; the process's signals later deliver the answer
 * through one shared handler, then release the process.
 */
#include "platform/qt/device/qt_photo_chooser.hpp"

#include <QCoreApplication>
#include <QProcess>

#include <memory>

namespace hb::qt {

// "a\0b\0" splits into "a", "b" and an empty tail, which is skipped; an empty answer gives an
// empty list.
std::vector<device::PickedPhoto> chosenPhotos(const QByteArray& answer) {
    std::vector<device::PickedPhoto> photos;
    for (const QByteArray& path : answer.split('\0')) {
        if (path.isEmpty()) continue;
        std::string bytes(path.constData(), static_cast<std::size_t>(path.size()));
        photos.push_back({bytes, std::filesystem::path(bytes)});
    }
    return photos;
}

device::FolderPhotoLibrary::Chooser processChooser(log::Log& log, QString program, QStringList leadingArgs) {
    // The log is held by reference and must outlive the returned function.
    return [&log, program = std::move(program), leadingArgs = std::move(leadingArgs)](
               int /*minCount*/, int maxCount, device::PhotoLibrary::PickHandler done) {
        // The library holds the answer to the limits; the program only hears how many are wanted.
        auto* process = new QProcess(QCoreApplication::instance());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        auto answer = std::make_shared<device::PhotoLibrary::PickHandler>(std::move(done));
        // Once, whichever signal comes first.
        auto reply = [answer](std::optional<std::vector<device::PickedPhoto>> picked) {
            if (!*answer) return;
            // Emptied before the call, so a signal arriving during it finds nothing left to
            // answer.
            const auto done = std::move(*answer);
            *answer = nullptr;
            done(std::move(picked));
        };
        QObject::connect(process, &QProcess::finished, process,
                         [process, reply](int code, QProcess::ExitStatus status) {
                             auto photos = chosenPhotos(process->readAllStandardOutput());
                             // Paths printed before a crash or a non-zero exit are dropped, not
                             // returned in part.
                             if (status != QProcess::NormalExit || code != 0 || photos.empty())
                                 reply(std::nullopt);
                             else
                                 reply(std::move(photos));
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, reply, &log, program](QProcess::ProcessError error) {
                             // After a failed start no finished() comes, so this branch must
                             // itself answer and release the process.
                             if (error != QProcess::FailedToStart) return;  // finished() follows the others
                             log.warn("the photo chooser " + program.toStdString() + " could not be started");
                             reply(std::nullopt);
                             process->deleteLater();
                         });
        process->start(program, leadingArgs + QStringList{QStringLiteral("--max"), QString::number(maxCount)});
    };
}

}  // namespace hb::qt
