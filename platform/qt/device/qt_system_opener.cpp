/*
 * Passes a link to the desktop only if device::openableLink accepts it; otherwise returns false.
 */
#include "platform/qt/device/qt_system_opener.hpp"

#include <QDesktopServices>
#include <QUrl>

namespace hb::qt {

bool QtSystemOpener::open(const std::string& url) {
    if (!device::openableLink(url)) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

}  // namespace hb::qt
