#pragma once
// The desktop's photo chooser: the file dialog of a chooser program (see
// program/photo_chooser.cpp), run as a process of its own so that the
// application needs no widgets. The program is asked with `--max <count>` and
// answers with the chosen paths on its standard output, each ended by a NUL.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/device/folder_photo_library.hpp"
#include "platform/log/log.hpp"

namespace hb::qt {

// The chooser program's answer as photos: one per non-empty NUL-ended path, in
// its order; a last path without its NUL still counts.
std::vector<device::PickedPhoto> chosenPhotos(const QByteArray& answer);

// Each pick starts `program` with `leadingArgs` then `--max <count>`, and
// answers once it ends: the chosen photos, or none when it was cancelled,
// failed, could not be started or chose nothing. Nothing waits for it: the
// answer comes from Qt's event loop, on its thread. Needs a Q(Gui)Application;
// the log says when the program cannot be started.
device::FolderPhotoLibrary::Chooser processChooser(log::Log& log, QString program, QStringList leadingArgs = {});

}  // namespace hb::qt
