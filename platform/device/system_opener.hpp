#pragma once
// The system browser, dialler and mail client. Only http:, https:, tel: and
// mailto: links are opened; anything else is refused (false), and the caller
// logs it.
#include <string>
#include <vector>

namespace hb::device {

class SystemOpener {
public:
    virtual ~SystemOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

// The scheme is compared without regard to letter case; the URL may hold no
// blank or control character, and something must follow the scheme (for
// http: and https: a host after "//").
bool openableLink(const std::string& url);

// Opens nothing: records what it was asked to open, for tests and the harness.
// It answers as a real opener would, by openableLink().
class RecordingOpener : public SystemOpener {
public:
    bool open(const std::string& url) override;
    const std::vector<std::string>& asked() const { return asked_; }
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }
    void clear();

private:
    std::vector<std::string> asked_;
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

}  // namespace hb::device
