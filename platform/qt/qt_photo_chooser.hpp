#pragma once
// The desktop's photo chooser: a file dialog over the picture formats Qt reads.
#include "platform/device/folder_photo_library.hpp"

namespace hb::qt {

// The dialog opens as a loop task of its own, never inside the pick() call.
// Needs a QApplication (file dialogs are widgets).
device::FolderPhotoLibrary::Chooser fileDialogChooser(loop::Loop& loop);

}  // namespace hb::qt
