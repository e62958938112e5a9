#pragma once
// The photo library: permission, picking photos, loading a picked photo at a
// given size (filled without crop, orientation left as stored), and adding a
// picture file to the library. Answers arrive later, on the loop.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/image.hpp"

namespace hb::device {

enum class Permission { Authorised, ShouldExplain, NotDetermined, Denied, Unknown, Restricted };
const char* permissionName(Permission p);

struct PickedPhoto {
    std::string id;  // opaque to callers
    std::filesystem::path file;
};

class PhotoLibrary {
public:
    using PermissionHandler = std::function<void(Permission)>;
    // nullopt: the user cancelled.
    using PickHandler = std::function<void(std::optional<std::vector<PickedPhoto>>)>;
    using LoadHandler = std::function<void(std::optional<image::Image>)>;
    using AddHandler = std::function<void(bool ok)>;

    virtual ~PhotoLibrary() = default;
    virtual bool available() const = 0;
    virtual std::string version() const = 0;
    virtual Permission permission() const = 0;
    virtual void requestPermission(PermissionHandler done) = 0;
    virtual void pick(int minCount, int maxCount, PickHandler done) = 0;
    virtual void load(const PickedPhoto& photo, int width, int height, LoadHandler done) = 0;
    virtual void addToLibrary(const std::filesystem::path& file, AddHandler done) = 0;
};

}  // namespace hb::device
