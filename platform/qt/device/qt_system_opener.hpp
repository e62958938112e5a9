#pragma once
// Opens http:, https:, tel: and mailto: links with the desktop's handlers.
#include "platform/device/system_opener.hpp"

namespace hb::qt {

class QtSystemOpener final : public device::SystemOpener {
public:
    bool open(const std::string& url) override;
};

}  // namespace hb::qt
